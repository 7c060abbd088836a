/*
 * Turns a resolved shot into the geometry and the plain words of a card. The shot's screen
 * position is brought back to clip pixels, the zone record of that moment is read from the
 * hit-zone file, and the first slot under the shot is named. The judged result picks the effect,
 * with HitFlags standing in where a tag result has replaced it. The result also decides whether a
 * reason or a note is given, and the verdict line is joined last from these parts, so they must be
 * set before it.
 */
#include "core/hunt/shot_card.h"

#include "core/hunt/shot_outcome.h"
#include "core/paths.h"
#include "core/reference.h"

#include <QStringList>

#include <algorithm>

namespace rw {

namespace {

// The slot the hit test stops at: the first filled one that holds the shot
// (x and y relative to the clip's corner, in screen pixels, `s` its scale).
int slotHolding(const ZoneTable& z, double x, double y, int s)
{
    for (int k = 0; k < kZoneSlots; ++k) {
        if (z.ZoneCode[k] <= 0)
            continue;
        // Both edges count as inside. The zone is scaled up instead of the shot being scaled down:
        // with s 2, a zone from X 100 to 150 holds x from 200 to 300.
        if (x >= z.ZoneX1[k] * s && x <= z.ZoneX2[k] * s && y >= z.ZoneY1[k] * s && y <= z.ZoneY2[k] * s)
            return k;
    }
    return -1;
}

// Joins the set bits, the vertical part first: 5 (4 + 1) gives "high and left", and 0 gives an
// empty string.
QString missDirection(int flags)
{
    QStringList d;
    if (flags & 4)
        d << QStringLiteral("high");
    if (flags & 8)
        d << QStringLiteral("low");
    if (flags & 1)
        d << QStringLiteral("left");
    if (flags & 2)
        d << QStringLiteral("right");
    return d.join(QStringLiteral(" and "));
}

// Tells from HitFlags what the shot did when a tag result hides it. A wound that was turned into a
// miss has left 0 in the flags, so it comes out as a miss here too.
ShotEffect effectOfFlags(int flags)
{
    if (hitFlagsKill(flags))
        return ShotEffect::Kill;
    if (flags == hit::Wound || flags == hit::GraveWound)
        return ShotEffect::Wound;
    if (flags == hit::NotAllowed)
        return ShotEffect::Refused;
    return ShotEffect::Miss;
}

}  // namespace

// Codes 1 to 4 share one name, as do 9 and above; 0 and below give an empty string.
QString zoneName(int code)
{
    if (code == 7)
        return QStringLiteral("heart");
    if (code == 6)
        return QStringLiteral("lungs");
    if (code == 5)
        return QStringLiteral("shoulder");
    if (code >= 1 && code <= 4)
        return QStringLiteral("forward body");
    if (code == 8)
        return QStringLiteral("neck and spine");
    if (code >= 9)
        return QStringLiteral("gut and hindquarters");
    return {};
}

QString rangeBandName(int band)
{
    if (band <= 0)
        return QStringLiteral("close");
    if (band == 1)
        return QStringLiteral("middle");
    return QStringLiteral("far");
}

QString ShotCardClipFile(const GameState& gs, const ShotCard& card)
{
    if (card.clip.isEmpty())
        return {};
    const QString folder = isGameSpecies(card.species) ? QStringLiteral("Vmain\\") : QStringLiteral("VProt\\");
    return ContentPath(gs, folder + card.clip + QStringLiteral(".avi"));
}

ShotCard MakeShotCard(const GameState& gs, const ShotVerdict& v, const ShotPlace& place, double clipMs)
{
    ShotCard c;
    c.species = v.species;
    if (isGameSpecies(v.species)) {
        c.speciesName = SpeciesNameOf(v.species).toLower();
    } else {
        c.speciesName = strangerShotResult(v.species) == shot::NonGame ? QStringLiteral("non-game animal")
                                                                        : QStringLiteral("protected animal");
    }
    c.clip = gs.ClipMain;
    // Kept as given, even when it is 0 or past the last record; only the reading below is clamped.
    c.zoneRecord = place.HitFrame;
    c.clipMs = clipMs;
    // A scale of 0 would divide by zero below, so it counts as 1.
    const int s = std::max(1, place.VidScale);
    // x and y stay in screen pixels for slotHolding, while the reticle is divided down: ShotX 420
    // with VidLeft 100 and scale 2 gives x 320 and reticleX 160.
    const double x = place.ShotX - place.VidLeft;
    const double y = place.ShotY - place.VidTop;
    c.reticleX = x / s;
    c.reticleY = y / s;
    c.rangeBand = std::clamp(int(gs.RangeBand), 0, 2);
    c.rangeYards = gs.RangeYards;
    c.rangeName = rangeBandName(c.rangeBand);
    c.weapon = gs.Weapon;
    c.weaponName = WeaponName(gs, gs.Weapon);
    // With weapon 4 a refused shot (9) becomes a clean kill (2) here, as Aftershot will count it.
    // That change of result is also what sets the rating to 7 on the next line; otherwise the
    // state's own rating is shown.
    c.result = judgedShotResult(gs.Weapon, v.result);
    c.weaponRating = c.result != v.result ? kAnyAnimalRating : int(gs.WeaponRating);

    if (v.hitTested) {
        // The record the hit test read: 0 reads the first, past the end the last.
        const std::vector<ZoneTable> records = ReadZoneRecords(hostPath(hitZoneFile(gs)));
        if (!records.empty()) {
            // Records are numbered from 1 and the vector from 0: with 40 records, HitFrame 55
            // reads number 40, at index 39.
            const auto n = std::clamp<long long>(place.HitFrame, 1, static_cast<long long>(records.size()));
            const ZoneTable& z = records[static_cast<std::size_t>(n - 1)];
            for (int k = 0; k < kZoneSlots; ++k) {
                if (z.ZoneCode[k] <= 0)
                    continue;
                // A QRect made from two corner points includes both, so X 100 to 150 is 51 pixels
                // wide, which agrees with the inclusive edges of slotHolding.
                c.zones.push_back({z.ZoneCode[k], QRect(QPoint(z.ZoneX1[k], z.ZoneY1[k]), QPoint(z.ZoneX2[k], z.ZoneY2[k])),
                                   zoneName(z.ZoneCode[k])});
            }
            // Where zones overlap, the lowest slot wins. A zone can be named here although the
            // effect is a miss, since a wound may have been turned into one after the hit test.
            const int k = slotHolding(z, x, y, s);
            if (k >= 0) {
                c.zoneStruck = z.ZoneCode[k];
                c.zoneName = zoneName(c.zoneStruck);
            }
        }
    }

    switch (c.result) {
    case shot::KillClean:
    case shot::KillSpine:
        c.effect = ShotEffect::Kill;
        break;
    case shot::Wound:
    case shot::GraveWound:
        c.effect = ShotEffect::Wound;
        break;
    case shot::Miss:
        c.effect = ShotEffect::Miss;
        break;
    case shot::NotAllowed:
        c.effect = ShotEffect::Refused;
        break;
    case shot::NoTag:
    case shot::TagFilled:
        // Results 7 and 8 say nothing of the animal, but HitFlags outlive them: a killing shot
        // without a tag still shows as a kill, and is unlawful.
        c.effect = effectOfFlags(v.hitFlags);  // the tag overrides what the shot did
        break;
    default:
        c.effect = ShotEffect::Untested;
        break;
    }

    switch (c.effect) {
    case ShotEffect::Kill:
        // The flags are asked as well because a tag result may stand in c.result: 7 with the spine
        // flags still gives the longer text.
        c.effectText = c.result == shot::KillSpine || v.hitFlags == hit::KillSpine ? QStringLiteral("Kill (neck and spine)")
                                                                                   : QStringLiteral("Kill");
        break;
    case ShotEffect::Wound:
        c.effectText = c.result == shot::GraveWound || v.hitFlags == hit::GraveWound ? QStringLiteral("Grave wound")
                                                                                     : QStringLiteral("Wound");
        break;
    case ShotEffect::Miss: {
        // Only flags 1 to 15 carry a direction: 6 gives "Miss, high and right", while 0 gives
        // plain "Miss".
        const QString d = v.hitFlags > 0 && v.hitFlags <= 15 ? missDirection(v.hitFlags) : QString();
        c.effectText = d.isEmpty() ? QStringLiteral("Miss") : QStringLiteral("Miss, ") + d;
        break;
    }
    case ShotEffect::Refused:
        c.effectText = QStringLiteral("Not counted");
        break;
    case ShotEffect::Untested:
        c.effectText = QStringLiteral("Shot");
        break;
    }

    // Only a protected animal and a shot without a tag, or on a filled one,
    // break the law (the warden comes); a non-game animal and a weapon that
    // is not allowed only spook the stand.
    switch (c.result) {
    case shot::NonGame:
        c.note = QStringLiteral("not a game animal: the stand is spooked");
        break;
    case shot::Protected:
        c.reason = QStringLiteral("a protected species");
        break;
    case shot::NoTag:
        c.reason = QStringLiteral("no tag held for it");
        break;
    case shot::TagFilled:
        c.reason = QStringLiteral("no tag left: its tag is filled");
        break;
    case shot::NotAllowed:
        c.note = QStringLiteral("a weapon not allowed for it at this range: the animal is spooked");
        break;
    default:
        break;
    }
    // A reason alone makes the shot unlawful; a note leaves it lawful. A new unlawful result must
    // therefore fill the reason above this line.
    c.lawful = c.reason.isEmpty();
    // Gives, for example, "Miss, low. Lawful." or "Kill. Not lawful: no tag held for it."
    c.verdict = c.effectText + QStringLiteral(". ")
                + (!c.lawful           ? QStringLiteral("Not lawful: ") + c.reason + QStringLiteral(".")
                   : c.note.isEmpty() ? QStringLiteral("Lawful.")
                                      : QStringLiteral("Lawful, but ") + c.note + QStringLiteral("."));
    return c;
}

}  // namespace rw

/*
 * Keeps the hunt's diary in gs.Journal and stores it as a text file beside the saved game. A shot
 * is noted first with the verdict as it fell; NoteJudgement then goes back to that entry, puts in
 * the result the game settled on and may add a follow-up entry for a wound or the warden.
 * ShotCardOf works the other way, building a shot card again from the values kept in an entry. On
 * disk an entry is one line of tab-separated fields, so the writer and the parser must agree on
 * the order and number of fields. A damaged journal is reported to the player but does not stop
 * the game from loading.
 */
#include "core/hunt/hunt_journal.h"

#include "core/errors.h"
#include "core/game_state.h"
#include "core/hunt/shot_card.h"
#include "core/hunt/shot_outcome.h"
#include "core/hunt/shot_steps.h"
#include "core/names.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/services.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>

namespace rw {

namespace {

// The first line of the file must be exactly this, or ParseJournal refuses the whole file.
constexpr const char* kHeader = "RWJ1";
constexpr int kOldFields = 12;  // a journal written before the shot card's fields were kept
// Fields 0 to 10 are common to both layouts. The short one has the text at 11; the long one has
// the card's nine fields at 11 to 19 and the text at 20. The count alone tells the parser which
// layout a line has, so a further layout needs a count of its own.
constexpr int kFields = 21;
const QString kCrLf = QStringLiteral("\r\n");
// Whole seconds only: a fraction of a second in the entry's time is lost on saving.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// These words are what stands in saved files, so changing one makes older journals unreadable. A
// kind missing from the table would be written as an empty word, which kindOf then refuses on
// loading.
constexpr std::array<std::pair<JournalKind, const char*>, 9> kKindWords = {{
    {JournalKind::Heard, "heard"},
    {JournalKind::Came, "came"},
    {JournalKind::Call, "call"},
    {JournalKind::Moved, "moved"},
    {JournalKind::Shot, "shot"},
    {JournalKind::Kill, "kill"},
    {JournalKind::Wound, "wound"},
    {JournalKind::TrailEnd, "trail"},
    {JournalKind::Warden, "warden"},
}};

QString kindWord(JournalKind k)
{
    for (const auto& [kind, word] : kKindWords)
        if (kind == k)
            return QString::fromLatin1(word);
    return {};
}

// An unknown word leaves `out` untouched and gives false; capitals count, so "Shot" is not "shot".
bool kindOf(const QString& word, JournalKind& out)
{
    for (const auto& [kind, w] : kKindWords)
        if (word == QLatin1String(w)) {
            out = kind;
            return true;
        }
    return false;
}

// One field of a line: no tab or line break inside it.
QString flat(QString t)
{
    // A tab left in a text would add a field and a line break would cut the entry in two, and the
    // parser would refuse the line. Each such character becomes one blank, so a "\r\n" comes back
    // from the file as two blanks.
    t.replace('\t', ' ');
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}

// The shot card's fields of a line (fields 11 to 19, the text last).
bool readCardFields(const QStringList& f, JournalEntry& e)
{
    // One flag for each of the eight numbers; the clip at field 12 is text and cannot fail. The
    // entry is filled even when a number is bad, so the caller must drop it when this gives false.
    bool ok[8] = {};
    const int kept = f[11].toInt(&ok[0]);
    e.clip = f[12];
    e.clipMs = f[13].toDouble(&ok[1]);
    e.reticleX = f[14].toDouble(&ok[2]);
    e.reticleY = f[15].toDouble(&ok[3]);
    e.zoneRecord = f[16].toLongLong(&ok[4]);
    const int tested = f[17].toInt(&ok[5]);
    e.shotResult = f[18].toInt(&ok[6]);
    e.shotRating = f[19].toInt(&ok[7]);
    e.cardKept = kept != 0;
    e.hitTested = tested != 0;
    return std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
}

// Builds the sentence from the entry's own values, so both NoteShot and NoteJudgement can call it,
// the second time after the result has changed. The sentence itself is saved and is not made anew
// on loading.
QString shotText(const GameState& gs, const JournalEntry& e)
{
    QString t = QStringLiteral("Shot at a %1 with the %2 at %3 yards (range band %4): %5")
                    .arg(SpeciesNameOf(e.species), WeaponName(gs, e.weapon))
                    .arg(e.rangeYards)
                    .arg(e.rangeBand)
                    .arg(ShotVerdictText(e.result));
    // A zone is named only for a hit: a wound in zone 3 ends "Wound, zone 3", while a miss says
    // nothing of a zone even if the entry holds one.
    if (e.zone > 0 && e.result != shot::Miss)
        t += QStringLiteral(", zone %1").arg(e.zone);
    return t;
}

}  // namespace

// A result without words of its own is shown by its number, so an odd value in a loaded journal
// still gives a readable line.
QString ShotVerdictText(int result)
{
    switch (result) {
    case shot::NoShot: return QStringLiteral("No shot");
    case shot::Miss: return QStringLiteral("Miss");
    case shot::KillClean: return QStringLiteral("Clean kill");
    case shot::KillSpine: return QStringLiteral("Kill, a spine shot");
    case shot::Wound: return QStringLiteral("Wound");
    case shot::GraveWound: return QStringLiteral("Grave wound");
    case shot::NonGame: return QStringLiteral("Not a game animal: the stand is spooked");
    case shot::Protected: return QStringLiteral("Unlawful: a protected species");
    case shot::NoTag: return QStringLiteral("Unlawful: no tag for this animal");
    case shot::TagFilled: return QStringLiteral("Unlawful: the tag is already filled");
    case shot::NotAllowed: return QStringLiteral("Not counted: a weapon not allowed for this animal");
    default: return QStringLiteral("Result %1").arg(result);
    }
}

// Only these bring the warden; a non-game animal or a refused weapon spooks the stand.
bool ShotWasLawful(int result) { return result != shot::Protected && result != shot::NoTag && result != shot::TagFilled; }

QString JournalPlace(const GameState& gs)
{
    switch (int(gs.LocKind)) {
    case place::Lodge: return QStringLiteral("Lodge");
    case place::Camp: return QStringLiteral("Camp");
    case place::Stand: return QStringLiteral("Stand %1").arg(int(gs.StandNum));
    case place::Range: return QStringLiteral("Target range");
    default: return QStringLiteral("On the way");
    }
}

// At a stand the equipment adds to the sentence: with both scents and lures it reads "Reached
// stand 3, scent laid out, lure set". Away from the four known kinds of place the text is empty.
QString ArrivalText(const GameState& gs)
{
    switch (int(gs.LocKind)) {
    case place::Lodge:
    case place::Camp:
    case place::Range: return QStringLiteral("Reached the ") + JournalPlace(gs).toLower();
    case place::Stand: {
        QString text = QStringLiteral("Reached stand %1").arg(int(gs.StandNum));
        if (gs.Equip[slot::Scents] > 0)
            text += QStringLiteral(", scent laid out");
        if (gs.Equip[slot::Lures] > 0)
            text += QStringLiteral(", lure set");
        return text;
    }
    default: return {};
    }
}

// Stamps the entry with the game's time and the place as they are at the call, so call it before
// either moves on. The shot fields keep their defaults.
void NoteInJournal(GameState& gs, JournalKind kind, const QString& text, int species)
{
    JournalEntry e;
    e.species = species;
    e.when = gs.GameTime;
    e.place = JournalPlace(gs);
    e.kind = kind;
    e.text = text;
    gs.Journal.append(e);
}

// The weapon, range and clip come from the game state, not from the verdict, so this must run
// while `gs` still stands as it did at the shot.
void NoteShot(GameState& gs, const ShotVerdict& v)
{
    JournalEntry e;
    e.when = gs.GameTime;
    e.place = JournalPlace(gs);
    e.kind = JournalKind::Shot;
    e.species = v.species;
    e.result = v.result;
    e.zone = v.zone;
    e.hitFlags = v.hitFlags;
    e.weapon = gs.Weapon;
    e.weaponRating = gs.WeaponRating;
    e.rangeBand = gs.RangeBand;
    e.rangeYards = gs.RangeYards;
    e.cardKept = true;
    e.clip = gs.ClipMain;
    e.clipMs = v.place.ClipMs;
    // Screen position to clip pixels: with the clip's left edge at 100, scale 2 and the shot at
    // 420, the reticle is at (420 - 100) / 2 = 160. The floor of 1 keeps a scale of 0 from
    // dividing by zero.
    const int s = std::max(1, v.place.VidScale);
    e.reticleX = (v.place.ShotX - v.place.VidLeft) / s;
    e.reticleY = (v.place.ShotY - v.place.VidTop) / s;
    e.zoneRecord = v.place.HitFrame;
    e.hitTested = v.hitTested;
    // A second copy of result and rating, kept for the card. NoteJudgement overwrites `result` and
    // `weaponRating` but leaves these two as they were at the shot.
    e.shotResult = v.result;
    e.shotRating = gs.WeaponRating;
    e.text = shotText(gs, e);
    gs.Journal.append(e);
}

ShotCard ShotCardOf(const GameState& gs, const JournalEntry& e)
{
    // The game as it stood at the shot, as far as the card reads it.
    GameState then = gs;
    // Changes go to a copy, so showing an old card does not disturb the game being played.
    then.Weapon = e.weapon;
    then.RangeBand = e.rangeBand;
    then.RangeYards = e.rangeYards;
    ShotVerdict v;
    v.species = e.species;
    v.zone = e.zone;
    v.hitFlags = e.hitFlags;
    if (!e.cardKept) {
        // An old entry: its texts from the judged result; no clip, no outlines.
        then.ClipMain.clear();
        then.WeaponRating = e.weaponRating;
        v.result = e.result;
        ShotCard c = MakeShotCard(then, v, ShotPlace{}, 0);
        c.zoneStruck = e.result == shot::Miss ? 0 : e.zone;
        c.zoneName = zoneName(c.zoneStruck);
        return c;
    }
    // The card takes `shotResult` and `shotRating`, the values from the moment of the shot, not
    // the ones settled later.
    then.ClipMain = e.clip;
    then.WeaponRating = e.shotRating;
    v.result = e.shotResult;
    v.hitTested = e.hitTested;
    ShotPlace place;  // the reticle is kept in clip pixels: the clip at the corner, scale 1
    place.ShotX = e.reticleX;
    place.ShotY = e.reticleY;
    place.HitFrame = e.zoneRecord;
    place.ClipMs = e.clipMs;
    return MakeShotCard(then, v, place, e.clipMs);
}

// Call it after NoteShot and once the game state holds the final result. A wound's text takes its
// stand from `gs.StandNum`, so that must already be the stand the animal ran to.
void NoteJudgement(GameState& gs)
{
    // Other entries may have been added since the shot, so the search runs back from the end to
    // the newest shot; a journal without one is left as it is.
    int last = int(gs.Journal.size()) - 1;
    while (last >= 0 && gs.Journal[last].kind != JournalKind::Shot)
        --last;
    if (last < 0)
        return;
    JournalEntry& s = gs.Journal[last];
    s.result = gs.ShotResult;
    s.weaponRating = gs.WeaponRating;
    s.text = shotText(gs, s);
    const QString animal = SpeciesNameOf(s.species);
    const QString shotPlace = s.place;
    const int result = s.result;  // `s` may move once an entry is added
    const int species = s.species;
    const auto follow = [&](JournalKind kind, const QString& text) {
        // Told where the shot was taken, though a wounded animal sent the hunter on.
        NoteInJournal(gs, kind, text, species);
        gs.Journal.back().place = shotPlace;
    };
    switch (result) {
    case shot::Wound:
    case shot::GraveWound:
        follow(JournalKind::Wound, QStringLiteral("The %1 ran off wounded; tracking it to stand %2").arg(animal).arg(int(gs.StandNum)));
        break;
    // The same three results that ShotWasLawful refuses; a change to one list belongs in the other
    // too.
    case shot::Protected:
    case shot::NoTag:
    case shot::TagFilled:
        follow(JournalKind::Warden, QStringLiteral("The warden came for the %1: %2").arg(animal, ShotVerdictText(result)));
        break;
    default:
        break;
    }
}

// Turns entries into lines for display. A day's heading carries -1 and an entry's line its index
// in `journal`, so a line can be traced back to its entry: two entries on one day give -1, 0, 1.
QList<JournalLine> JournalLines(const QList<JournalEntry>& journal)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<JournalLine> lines;
    QDate day;
    for (int i = 0; i < journal.size(); ++i) {
        const JournalEntry& e = journal[i];
        const QDate d = e.when.date();
        // The test for the first entry matters when its date is invalid: it would equal the empty
        // `day` and get no heading.
        if (i == 0 || d != day) {
            day = d;
            lines.append({english.toString(d, QStringLiteral("dddd, MMMM d")), -1});
        }
        // One arg() call with all three strings fills them in a single pass, so a "%1" inside a
        // place or text stays as written.
        lines.append({QStringLiteral("%1  %2: %3").arg(english.toString(e.when.time(), QStringLiteral("h:mm AP")), e.place, e.text), i});
    }
    return lines;
}

QString JournalPathFor(const QString& gamePath)
{
    // "JOHN.RWG" -> "JOHN.RWJ"; an ending in small letters keeps them.
    if (gamePath.isEmpty())
        return {};
    const QChar last = gamePath.back();
    return gamePath.chopped(1) + (last.isLower() ? QLatin1Char('j') : QLatin1Char('J'));
}

QByteArray JournalFileText(const QList<JournalEntry>& journal)
{
    QString out = QString::fromLatin1(kHeader) + kCrLf;
    for (const JournalEntry& e : journal) {
        // The order here is the file format: ParseJournal and readCardFields pick fields by
        // position. Entries read from the short layout are written back in the long one. The
        // shortest floating-point form still reads back as the same number.
        const QStringList f = {e.when.toString(kTimeFormat), kindWord(e.kind), flat(e.place),
                               QString::number(e.species), QString::number(e.zone), QString::number(e.result),
                               QString::number(e.hitFlags), QString::number(e.weapon), QString::number(e.weaponRating),
                               QString::number(e.rangeBand), QString::number(e.rangeYards),
                               QString::number(int(e.cardKept)), flat(e.clip), QString::number(e.clipMs, 'g', QLocale::FloatingPointShortest),
                               QString::number(e.reticleX, 'g', QLocale::FloatingPointShortest), QString::number(e.reticleY, 'g', QLocale::FloatingPointShortest),
                               QString::number(e.zoneRecord), QString::number(int(e.hitTested)),
                               QString::number(e.shotResult), QString::number(e.shotRating), flat(e.text)};
        out += f.join('\t') + kCrLf;
    }
    return out.toUtf8();
}

// On failure `out` keeps the entries read before the bad line, and `problem`, if given, names the
// line counted from 1. A file with nothing but the header is a valid, empty journal.
bool ParseJournal(const QByteArray& text, QList<JournalEntry>& out, QString* problem)
{
    out.clear();
    const auto fail = [&](int line, const QString& why) {
        if (problem)
            *problem = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    };
    const QString all = QString::fromUtf8(text);
    if (!all.endsWith(kCrLf))
        return fail(1 + int(all.count(kCrLf)), QStringLiteral("the file ends in the middle of a line"));
    QStringList lines = all.split(kCrLf);
    // Splitting after the last line break leaves an empty piece at the end, which would otherwise
    // be taken for an entry with too few fields.
    lines.removeLast();
    if (lines.isEmpty() || lines.front() != QLatin1String(kHeader))
        return fail(1, QStringLiteral("not a hunt journal"));
    for (int n = 1; n < lines.size(); ++n) {
        const QStringList f = lines[n].split('\t');
        if (f.size() != kFields && f.size() != kOldFields)
            return fail(n + 1, QStringLiteral("%1 fields where %2 belong").arg(f.size()).arg(kFields));
        JournalEntry e;
        e.when = QDateTime::fromString(f[0], kTimeFormat);
        if (!e.when.isValid())
            return fail(n + 1, QStringLiteral("no time"));
        if (!kindOf(f[1], e.kind))
            return fail(n + 1, QStringLiteral("no kind of entry"));
        e.place = f[2];
        // Fields 3 to 10, in the order JournalFileText writes them.
        int* numbers[] = {&e.species, &e.zone, &e.result, &e.hitFlags, &e.weapon, &e.weaponRating, &e.rangeBand, &e.rangeYards};
        for (int i = 0; i < 8; ++i) {
            bool ok = false;
            *numbers[i] = f[3 + i].toInt(&ok);
            if (!ok)
                return fail(n + 1, QStringLiteral("no number"));
        }
        if (f.size() == kFields && !readCardFields(f, e))
            return fail(n + 1, QStringLiteral("no number"));
        // The text is last in both layouts, so this holds for 12 fields and for 21.
        e.text = f.back();
        out.append(e);
    }
    return true;
}

void LoadJournalFor(GameState& gs, Messages& messages, const QString& gamePath)
{
    // Cleared before anything can fail, so the journal of a game played earlier is not carried
    // into this one.
    gs.Journal.clear();
    const QString path = hostPath(JournalPathFor(gamePath));
    QFile file(path);
    if (!file.exists())
        return;  // a game saved before the journal was kept, or without one
    QString problem;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (ParseJournal(file.readAll(), gs.Journal, &problem))
        return;
    // Reached when the file would not open or would not parse. The entries kept stay in
    // `gs.Journal`, and the next WriteJournalFor for this game writes those in place of the
    // damaged file.
    messages.show(QStringLiteral("The hunt journal %1 could not be read (%2).\r\nThe game is loaded; the journal keeps "
                                 "the %3 entries read before the damage and goes on from here.")
                      .arg(QDir::toNativeSeparators(path), problem)
                      .arg(gs.Journal.size()),
                  mb::OKOnly | mb::Exclamation, QStringLiteral("Hunt journal"));
}

// Writes the whole journal each time rather than adding to the file, under the same name
// LoadJournalFor looks for.
void WriteJournalFor(const GameState& gs, const QString& gamePath)
{
    WriteFileAtomically(hostPath(JournalPathFor(gamePath)), JournalFileText(gs.Journal));
}

}  // namespace rw

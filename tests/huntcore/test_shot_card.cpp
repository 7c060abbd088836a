// The shot card: for a table of shots through the hunt session's own shot
// steps (each zone, a miss, every unlawful reason), the card's zone and
// verdict agree with the result the session told, and making a card changes
// nothing in the game state.
#include "mechanics_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_journal.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_card.h"
#include "core/hunt/shot_outcome.h"
#include "core/reference.h"

#include <optional>

namespace rw::test {
namespace {

using Box = ZoneBox;

// Record 1 in search order: the heart inside the lungs, the neck, the gut,
// a forward body box. Record 2: the heart alone, 100 pixels to the right.
const std::vector<Box> kFirst = {{100, 100, 110, 110, 7}, {90, 90, 130, 120, 6}, {140, 60, 160, 90, 8},
                                 {40, 90, 85, 120, 9},    {86, 121, 130, 140, 3}};
// The two heart boxes don't overlap, so one click tells the records apart: 105, 105 is in the
// heart of record 1 and in no box of record 2, and 205, 105 the other way round.
const std::vector<Box> kSecond = {{200, 100, 210, 110, 7}};

// One row holds what is set before the shot and what the card must show after it. The tag goes to
// species 16 whatever species the row names, and the draws are the random values the shot may use,
// in order.
struct CardCase {
    const char* what;
    int species;
    int tag;
    int weapon;
    int rating;
    double x, y;  // the click, in clip pixels
    long long record;
    std::vector<double> draws;
    // Not always the code the session tells: the row with weapon 4 and a rating of -10 expects a
    // kill here, since the judgement turns that weapon's refusal into one.
    int result;  // as the judgement reads it
    int zone;    // the card's zone struck
    ShotEffect effect;
    const char* verdict;
};

// Drives a real session over the faked services of the base fixture. A member is built in the
// order it is declared, and the rules take the clock and the conversation while the session takes
// the rules, so this order has to stay.
class Card : public MechanicsFixture {
protected:
    void SetUp() override
    {
        // The base must be set up first: the lines below change its game state and write into its
        // folder.
        MechanicsFixture::SetUp();
        gs.ClipMain = QStringLiteral("P16a");
        gs.ClipEscape = QStringLiteral("P16aE");
        gs.ClipHit = QStringLiteral("P16aH");
        gs.ClothingScore = 60;
        gs.Skill = 0;
        gs.RangeBand = 1;
        gs.RangeYards = 85;
        // The file bears the name in ClipMain, which is how the hit test comes to these boxes. The
        // records lie one after the other and are counted from 1.
        folder.write(QStringLiteral("Vmain/P16a.dat"), zoneRecord(kFirst) + zoneRecord(kSecond));
        // Keeps a copy of the verdict, so that a test can compare the card with what the session
        // told its listeners.
        session.events().shotResolved = [this](const ShotVerdict& v) { told = v; };
    }

    FakeClock clock;
    Conversation conversation{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
    // Empty until the session tells a result, so a shot that tells nothing can be noticed.
    std::optional<ShotVerdict> told;

    // The player fires at the heart of the first record's frame, at clipMs
    // into the clip: the card the shot scene would show.
    ShotCard cardOfAHeartShot(double clipMs)
    {
        ShotSteps& s = session.shot();
        s.begin();
        s.start();
        // An EXPECT, not an ASSERT: the fatal checks of the test library return without a value,
        // and so can't stand in a function that returns a card.
        EXPECT_TRUE(s.trigger());
        ShotPlace place;
        place.ShotX = 105;
        place.ShotY = 105;
        place.HitFrame = 1;
        place.ClipMs = clipMs;
        ZoneTable zones;
        s.resolve(place, zones);
        // Takes the verdict from the shot steps themselves, so this helper doesn't depend on the
        // event that fills told.
        return MakeShotCard(gs, s.lastVerdict(), place, clipMs);
    }
};

TEST_F(Card, ZoneAndVerdictMatchTheSessionsResult)
{
    using E = ShotEffect;
    // Boxes overlap and the first that holds the click wins: 105, 105 is in both heart and lungs
    // and counts as heart (7), while 125, 95 is past the heart's right edge of 110 and counts as
    // lungs (6). In the gut a draw of 0.9 leaves the wound and 0.1 makes it a miss, yet the card
    // still names zone 9. Against record 2, 105, 105 is level with the heart box but left of it,
    // hence "Miss, left".
    const std::vector<CardCase> cases = {
        {"heart", 16, 128, 3, 7, 105, 105, 1, {}, shot::KillClean, 7, E::Kill, "Kill. Lawful."},
        {"lungs", 16, 128, 3, 7, 125, 95, 1, {}, shot::KillClean, 6, E::Kill, "Kill. Lawful."},
        {"neck and spine", 16, 128, 3, 7, 150, 75, 1, {}, shot::KillSpine, 8, E::Kill, "Kill (neck and spine). Lawful."},
        {"forward body", 16, 128, 3, 7, 100, 130, 1, {}, shot::KillClean, 3, E::Kill, "Kill. Lawful."},
        {"gut, the wound holds", 16, 128, 3, 7, 60, 100, 1, {0.9}, shot::Wound, 9, E::Wound, "Wound. Lawful."},
        {"gut, the wound becomes a miss", 16, 128, 3, 7, 60, 100, 1, {0.1}, shot::Miss, 9, E::Miss, "Miss. Lawful."},
        {"too light a weapon wounds gravely", 16, 128, 3, -12, 105, 105, 1, {0.9}, shot::GraveWound, 7, E::Wound,
         "Grave wound. Lawful."},
        {"miss above and left of everything", 16, 128, 3, 7, 10, 10, 1, {}, shot::Miss, 0, E::Miss,
         "Miss, high and left. Lawful."},
        {"the heart of the second record", 16, 128, 3, 7, 205, 105, 2, {}, shot::KillClean, 7, E::Kill, "Kill. Lawful."},
        {"the first record's heart is empty in the second", 16, 128, 3, 7, 105, 105, 2, {}, shot::Miss, 0, E::Miss,
         "Miss, left. Lawful."},
        {"a kill with no tag held", 16, 64, 3, 7, 105, 105, 1, {}, shot::NoTag, 7, E::Kill,
         "Kill. Not lawful: no tag held for it."},
        {"a kill where the species is not hunted", 16, 255, 3, 7, 105, 105, 1, {}, shot::NoTag, 7, E::Kill,
         "Kill. Not lawful: no tag held for it."},
        {"a kill with the tag filled", 16, 32, 3, 7, 105, 105, 1, {}, shot::TagFilled, 7, E::Kill,
         "Kill. Not lawful: no tag left: its tag is filled."},
        {"a miss with the tag filled", 16, 32, 3, 7, 10, 10, 1, {}, shot::TagFilled, 0, E::Miss,
         "Miss, high and left. Not lawful: no tag left: its tag is filled."},
        {"a weapon not allowed", 16, 128, 3, -10, 105, 105, 1, {}, shot::NotAllowed, 7, E::Refused,
         "Not counted. Lawful, but a weapon not allowed for it at this range: the animal is spooked."},
        {"the weapon that may take any animal", 16, 128, 4, -10, 105, 105, 1, {}, shot::KillClean, 7, E::Kill,
         "Kill. Lawful."},
        {"a protected species", 30, 128, 3, 7, 105, 105, 1, {}, shot::Protected, 0, E::Untested,
         "Shot. Not lawful: a protected species."},
        {"a non-game animal", 20, 128, 3, 7, 105, 105, 1, {}, shot::NonGame, 0, E::Untested,
         "Shot. Lawful, but not a game animal: the stand is spooked."},
    };
    // The rows share one session and one game state, so each row sets again whatever an earlier
    // one may have left behind.
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        gs.Species = c.species;
        gs.TagState[16] = c.tag;
        gs.Weapon = c.weapon;
        gs.WeaponRating = c.rating;
        gs.HitZone = 0;
        random.draws.assign(c.draws.begin(), c.draws.end());
        // Without this a verdict from the row before would satisfy the check after the shot.
        told.reset();
        ShotSteps& s = session.shot();
        s.begin();
        s.start();
        ASSERT_TRUE(s.trigger());
        ShotPlace place;
        place.VidLeft = 27;
        place.VidTop = -57;
        place.VidScale = 3;
        // Turns clip pixels into a screen position in a video shown at three times its size. For x
        // = 105 this is 27 + 315 + 1 = 343, and back again (343 - 27) / 3 = 105.333, which is why
        // the reticle is expected a third of a pixel beyond the row's click.
        place.ShotX = place.VidLeft + c.x * 3 + 1;
        place.ShotY = place.VidTop + c.y * 3 + 1;
        place.HitFrame = c.record;
        // A time 100 ms into the stretch that belongs to the row's record, so that the frame and
        // the clip time name the same record.
        place.ClipMs = c.record * kZoneRecordMs + 100.0;
        ZoneTable zones;
        // The journal grows from row to row, so the new entry is checked against the size before
        // the shot.
        const qsizetype noted = gs.Journal.size();
        s.resolve(place, zones);
        ASSERT_TRUE(told.has_value());

        // A full copy taken just before the card is made; the fields compared below are ones that
        // judging the shot could change.
        const GameState before = gs;
        const ShotCard card = MakeShotCard(gs, *told, place, place.ClipMs);
        EXPECT_EQ(int(gs.ShotResult), int(before.ShotResult));
        EXPECT_EQ(int(gs.HitFlags), int(before.HitFlags));
        EXPECT_EQ(gs.TrophyUnit, before.TrophyUnit);
        EXPECT_EQ(int(gs.WeaponRating), int(before.WeaponRating));

        // What the session told, as the judgement will read it.
        EXPECT_EQ(card.result, judgedShotResult(gs.Weapon, told->result));
        EXPECT_EQ(card.result, c.result);
        // For a miss or an untested shot the told zone isn't compared; there only the table says
        // what the card must show.
        if (card.effect == E::Kill || card.effect == E::Wound || card.effect == E::Refused) {
            EXPECT_EQ(card.zoneStruck, told->zone);
        }
        EXPECT_EQ(card.zoneStruck, c.zone);
        EXPECT_EQ(card.zoneName, zoneName(c.zone));
        EXPECT_EQ(card.effect, c.effect);
        EXPECT_EQ(card.verdict, QString::fromLatin1(c.verdict));
        EXPECT_EQ(card.lawful, card.reason.isEmpty());
        EXPECT_EQ(card.zoneRecord, c.record);
        EXPECT_NEAR(card.reticleX, c.x + 1.0 / 3, 1e-9);
        EXPECT_NEAR(card.reticleY, c.y + 1.0 / 3, 1e-9);
        EXPECT_EQ(card.speciesName, c.species == 16 ? QStringLiteral("whitetail deer")
                                    : c.species == 20 ? QStringLiteral("non-game animal")
                                                      : QStringLiteral("protected animal"));
        EXPECT_EQ(card.rangeName, QStringLiteral("middle"));
        EXPECT_EQ(card.rangeYards, 85);
        EXPECT_EQ(card.weaponName, WeaponName(gs, c.weapon));
        // The card shows the rating as judged: weapon 4 at -10 appears as 7, while weapon 3 at -10
        // keeps its -10.
        EXPECT_EQ(card.weaponRating, c.weapon == 4 && c.rating == -10 ? 7 : c.rating);
        // The outlines of the record the hit test read; none without a hit test.
        const std::vector<Box>& boxes = c.species > 16 ? std::vector<Box>{} : c.record == 1 ? kFirst : kSecond;
        ASSERT_EQ(card.zones.size(), boxes.size());
        for (size_t k = 0; k < boxes.size(); ++k) {
            EXPECT_EQ(card.zones[k].code, boxes[k].code);
            // A QRect made from two points includes both corners, so the box from 100 to 110 is 11
            // pixels wide. Building it from a width of x2 - x1 would come out one pixel short.
            EXPECT_EQ(card.zones[k].box, QRect(QPoint(boxes[k].x1, boxes[k].y1), QPoint(boxes[k].x2, boxes[k].y2)));
            EXPECT_EQ(card.zones[k].name, zoneName(boxes[k].code));
        }
        // The same values make the same card again.
        const ShotCard again = MakeShotCard(gs, *told, place, c.record * kZoneRecordMs + 100.0);
        EXPECT_EQ(again.verdict, card.verdict);
        EXPECT_EQ(again.zoneStruck, card.zoneStruck);

        // The journal's entry of the shot makes the same card again, also
        // once the game has moved on (another weapon, range and clip).
        ASSERT_EQ(gs.Journal.size(), noted + 1);
        const JournalEntry entry = gs.Journal.back();
        ASSERT_EQ(entry.kind, JournalKind::Shot);
        // A copy with other values for weapon, range, clip and result. Where the kept card still
        // equals the first one, the value came from the entry and not from the state passed along
        // with it.
        GameState later = gs;
        later.Weapon = 1;
        later.WeaponRating = 2;
        later.RangeBand = 2;
        later.RangeYards = 140;
        later.ClipMain = QStringLiteral("P09b");
        later.ShotResult = shot::NoShot;
        const ShotCard kept = ShotCardOf(later, entry);
        EXPECT_EQ(kept.verdict, card.verdict);
        EXPECT_EQ(kept.effect, card.effect);
        EXPECT_EQ(kept.result, card.result);
        EXPECT_EQ(kept.zoneStruck, card.zoneStruck);
        EXPECT_EQ(kept.zoneName, card.zoneName);
        EXPECT_EQ(kept.clip, card.clip);
        EXPECT_EQ(kept.clipMs, card.clipMs);
        EXPECT_EQ(kept.zoneRecord, card.zoneRecord);
        // The reticle may differ by rounding, so it gets a tolerance; the clip time above must
        // match exactly.
        EXPECT_NEAR(kept.reticleX, card.reticleX, 1e-9);
        EXPECT_NEAR(kept.reticleY, card.reticleY, 1e-9);
        EXPECT_EQ(kept.weaponName, card.weaponName);
        EXPECT_EQ(kept.weaponRating, card.weaponRating);
        EXPECT_EQ(kept.rangeName, card.rangeName);
        EXPECT_EQ(kept.rangeYards, card.rangeYards);
        EXPECT_EQ(kept.speciesName, card.speciesName);
        ASSERT_EQ(kept.zones.size(), card.zones.size());
        for (size_t k = 0; k < card.zones.size(); ++k) {
            EXPECT_EQ(kept.zones[k].code, card.zones[k].code);
            EXPECT_EQ(kept.zones[k].box, card.zones[k].box);
        }
        // ... and so does the entry read back from the side file.
        QList<JournalEntry> read;
        // The entry goes through the file's text and back, and must then equal the one written, so
        // a field lost or rounded on the way would show here if the comparison covers it.
        ASSERT_TRUE(ParseJournal(JournalFileText({entry}), read));
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0], entry);
    }
}

TEST_F(Card, TheJudgementLeavesTheShotsCardAsItWasMade)
{
    // A weapon not allowed: the judgement reads the shot again and sets the
    // rating it stood at; the card of the journal is the one made at the shot.
    gs.Species = 16;
    gs.TagState[16] = 128;
    gs.Weapon = 3;
    gs.WeaponRating = -10;
    const ShotCard card = cardOfAHeartShot(500);
    // Stands in for what a judgement leaves in the state. Both values differ from those at the
    // shot, so a card that took them from the state would show a miss or a rating of 3.
    gs.ShotResult = shot::Miss;
    gs.WeaponRating = 3;
    NoteJudgement(gs);
    const ShotCard kept = ShotCardOf(gs, gs.Journal.back());
    EXPECT_EQ(kept.verdict, card.verdict);
    EXPECT_EQ(kept.weaponRating, card.weaponRating);
    EXPECT_EQ(kept.zoneStruck, 7);
}

TEST_F(Card, AnOldJournalsShotGivesTheCardsTextsOnly)
{
    // The entry sets no clip, click or zones. SetUp has named a clip and written its zone file, so
    // the empty clip and outlines below also show that the card doesn't borrow them from the
    // current state.
    JournalEntry e;
    e.kind = JournalKind::Shot;
    e.species = 16;
    e.zone = 6;
    e.result = shot::KillClean;
    e.hitFlags = 64;
    e.weapon = 3;
    e.weaponRating = 7;
    e.rangeBand = 1;
    e.rangeYards = 85;
    const ShotCard c = ShotCardOf(gs, e);
    EXPECT_TRUE(c.zones.empty());
    EXPECT_TRUE(c.clip.isEmpty());
    EXPECT_EQ(c.zoneStruck, 6);
    EXPECT_EQ(c.zoneName, QStringLiteral("lungs"));
    EXPECT_EQ(c.verdict, QStringLiteral("Kill. Lawful."));
    EXPECT_EQ(c.rangeYards, 85);
    EXPECT_EQ(c.weaponRating, 7);
    EXPECT_EQ(c.speciesName, QStringLiteral("whitetail deer"));
}

TEST_F(Card, AZoneFileThatCannotBeReadDrawsNoOutlines)
{
    // SetUp wrote this file. With it gone the heart shot finds no box to strike and counts as a
    // miss, and with no box to be left of or above, the verdict names no direction.
    QFile::remove(folder.file(QStringLiteral("Vmain/P16a.dat")));
    gs.Species = 16;
    gs.TagState[16] = 128;
    gs.WeaponRating = 7;
    const ShotCard card = cardOfAHeartShot(400);
    EXPECT_TRUE(card.zones.empty());
    EXPECT_EQ(card.zoneStruck, 0);
    EXPECT_EQ(card.result, shot::Miss);
    EXPECT_EQ(card.verdict, QStringLiteral("Miss. Lawful."));
}

}  // namespace
}  // namespace rw::test

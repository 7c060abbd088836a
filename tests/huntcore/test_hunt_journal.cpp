// The hunt journal as a scripted hunt fills it: what each of the session's
// events writes (with the game's time and the place), the shot's fields a
// shot card is drawn from, and the screen's lines by day.
#include "mechanics_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_journal.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_outcome.h"
#include "core/reference.h"

namespace rw::test {
namespace {

class Journal : public MechanicsFixture {
protected:
    void SetUp() override
    {
        MechanicsFixture::SetUp();
        gs.ClipMain = QStringLiteral("wtdeer1");
        gs.ClipEscape = QStringLiteral("wtesc1");
        gs.ClipHit = QStringLiteral("wtgun1");
        gs.VideoOff = 1;
        folder.write(QStringLiteral("Vmain/wtdeer1.dat"), zoneRecord(5));
        QByteArray cost;
        for (int s = 0; s <= 16; ++s)
            cost += QByteArray::number(100) + "\r\n";
        folder.write(QStringLiteral("data/tagcost.csv"), cost);
    }
    // A shot in the shot scene at (x, 120) of the zone box (100..200, 80..160).
    void shootAt(double x)
    {
        ShotSteps& s = session.shot();
        ZoneTable zones;
        s.begin();
        s.start();
        ASSERT_TRUE(s.trigger());
        ShotPlace p;
        p.ShotX = x;
        p.ShotY = 120;
        p.HitFrame = 1;
        s.resolve(p, zones);
    }
    // "<h:mm> <place> <kind> <text>" of every entry.
    QStringList entries() const
    {
        QStringList out;
        for (const JournalEntry& e : gs.Journal)
            out << QStringLiteral("%1 %2: %3").arg(e.when.toString("ddd h:mm"), e.place, e.text);
        return out;
    }

    FakeClock clock;
    Conversation conversation{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
};

TEST_F(Journal, AScriptedHuntWritesEveryEventWithItsTimeAndPlace)
{
    gs.TagState[16] = 128;
    gs.WeaponRating = 12;  // quality 5 in zone 5: a clean kill
    gs.RangeBand = 1;
    gs.RangeYards = 85;
    gs.Equip[slot::Calls] = 3;
    view.main.hotspots[QStringLiteral("~PPOI37")] = 1800;
    view.setEncounterTimer(true);

    // Monday at stand 3: a call heard, the hunter's own call, a whitetail comes, a kill.
    script({pick(5, 121), pick(30, 50)});
    session.tick();
    rules.Callbutton_Click();
    script({pick(60, 121), pick(7, 10), pick(99, 100), pick(0, 2)});
    session.tick();
    gs.Species = 16;
    shootAt(150);
    script({0.9, 0.5});
    rules.hooks().judgeShot();

    // Tuesday: a wound and its lost trail, then a protected animal and the warden.
    gs.GameTime = QDateTime(QDate(1997, 12, 23), QTime(7, 0, 0));
    gs.LocKind = place::Stand;
    gs.StandNum = 3;
    gs.TagState[16] = 128;
    gs.Species = 16;
    shootAt(10);
    gs.ShotResult = shot::Wound;  // the miss taken for a wound, as the wound draw may make it
    script({0.0, 0.0, 0.0});
    rules.hooks().judgeShot();
    script({pick(90, 100), pick(45, 121)});
    session.tick();
    gs.Species = 30;
    shootAt(150);
    rules.hooks().judgeShot();

    EXPECT_EQ(entries(), (QStringList{
                             "Mon 10:00 Stand 3: Heard a Whitetail Deer call",
                             "Mon 10:05 Stand 3: Blew a call",
                             "Mon 10:05 Stand 3: A Whitetail Deer came into range",
                             "Mon 10:10 Stand 3: Shot at a Whitetail Deer with the " + WeaponName(gs, 1)
                                 + " at 85 yards (range band 1): Clean kill, zone 5",
                             "Mon 10:10 Stand 3: Took a Whitetail Deer: 8.00 Points, 213 lbs",
                             "Tue 7:00 Stand 3: Shot at a Whitetail Deer with the " + WeaponName(gs, 1)
                                 + " at 85 yards (range band 1): Wound, zone 5",
                             "Tue 7:30 Stand 3: The Whitetail Deer ran off wounded; tracking it to stand 1",
                             "Tue 7:30 Stand 1: Lost the wounded animal's trail",
                             "Tue 7:35 Stand 1: Shot at a Non-Game Animal with the " + WeaponName(gs, 1)
                                 + " at 85 yards (range band 1): Unlawful: a protected species",
                             "Tue 7:35 Stand 1: The warden came for the Non-Game Animal: Unlawful: a protected species",
                         }));
    ASSERT_EQ(gs.Journal.size(), 10);

    // The shot card's fields of the kill.
    const JournalEntry& kill = gs.Journal[3];
    EXPECT_EQ(kill.kind, JournalKind::Shot);
    EXPECT_EQ(kill.species, 16);
    EXPECT_EQ(kill.zone, 5);
    EXPECT_EQ(kill.result, shot::KillClean);
    EXPECT_EQ(kill.hitFlags, 64);
    EXPECT_EQ(kill.weapon, 1);
    EXPECT_EQ(kill.weaponRating, 136);  // the table's rating the shot used: 100 w + 20 b + s
    EXPECT_EQ(kill.rangeBand, 1);
    EXPECT_EQ(kill.rangeYards, 85);
    const QList<JournalKind> kinds = {JournalKind::Heard, JournalKind::Call, JournalKind::Came, JournalKind::Shot,
                                      JournalKind::Kill,  JournalKind::Shot, JournalKind::Wound, JournalKind::TrailEnd,
                                      JournalKind::Shot,  JournalKind::Warden};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(gs.Journal[i].kind, kinds[i]) << i;
    // The animal each entry is about (the call the hunter blew is about none).
    const QList<int> species = {16, 0, 16, 16, 16, 16, 16, 0, 30, 30};
    for (int i = 0; i < species.size(); ++i)
        EXPECT_EQ(gs.Journal[i].species, species[i]) << i;

    // The screen's lines: a heading for each day, the entries under it.
    const QList<JournalLine> lines = JournalLines(gs.Journal);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0].text, "Monday, December 22");
    EXPECT_EQ(lines[0].entry, -1);
    EXPECT_EQ(lines[1].text, "10:00 AM  Stand 3: Heard a Whitetail Deer call");
    EXPECT_EQ(lines[1].entry, 0);
    EXPECT_EQ(lines[6].text, "Tuesday, December 23");
    EXPECT_EQ(lines[6].entry, -1);
    EXPECT_EQ(lines[11].entry, 9);
}

TEST_F(Journal, MovesAndTheTrailFoundAreWritten)
{
    // The hunter walks from the camp (a place on the way is left out) to
    // stand 2 with a scent and a lure in his gear.
    gs.LocKind = place::Camp;
    gs.Equip[slot::Scents] = 4;
    gs.Equip[slot::Lures] = 5;
    rules.hooks().reachedPlace();
    gs.LocKind = place::Place;
    rules.hooks().reachedPlace();
    gs.LocKind = place::Stand;
    gs.StandNum = 2;
    rules.hooks().reachedPlace();
    rules.hooks().trailEnded(true);
    EXPECT_EQ(entries(), (QStringList{"Mon 10:00 Camp: Reached the camp", "Mon 10:00 Stand 2: Reached stand 2, scent laid out, lure set",
                                      "Mon 10:00 Stand 2: Found the wounded animal"}));
}

TEST(JournalVerdict, EachResultInPlainWords)
{
    struct Case {
        int result;
        const char* words;
        bool lawful;
    };
    const Case cases[] = {
        {shot::Miss, "Miss", true},
        {shot::KillClean, "Clean kill", true},
        {shot::KillSpine, "Kill, a spine shot", true},
        {shot::Wound, "Wound", true},
        {shot::GraveWound, "Grave wound", true},
        {shot::NonGame, "Not a game animal: the stand is spooked", true},
        {shot::Protected, "Unlawful: a protected species", false},
        {shot::NoTag, "Unlawful: no tag for this animal", false},
        {shot::TagFilled, "Unlawful: the tag is already filled", false},
        {shot::NotAllowed, "Not counted: a weapon not allowed for this animal", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShotVerdictText(c.result), QString::fromLatin1(c.words)) << c.result;
        EXPECT_EQ(ShotWasLawful(c.result), c.lawful) << c.result;
    }
}

}  // namespace
}  // namespace rw::test

// The hunt session: the shot scene's steps from the first frame to the end,
// what the session tells its drivers (an animal came, a shot resolved, an
// animal taken, a day ended), the award paid before the trophy page opens
// and the trophy entered before the record book opens.
#include "mechanics_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_outcome.h"
#include "core/records/record_book.h"

#include <optional>

namespace rw::test {
namespace {

// Every shot made here names frame 1, so the tests differ only in where the bullet lands.
ShotPlace placeAt(double x, double y)
{
    ShotPlace p;
    p.ShotX = x;
    p.ShotY = y;
    p.HitFrame = 1;
    return p;
}

// Session fixture for species 16 with a known zone file and price file. The three session events
// are written as text into one list, so a test compares what was told and in which order in a
// single check.
class Session : public MechanicsFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first so that nothing it writes can replace the clip names and
        // files set below.
        MechanicsFixture::SetUp();
        gs.ClipMain = QStringLiteral("wtdeer1");
        gs.ClipEscape = QStringLiteral("wtesc1");
        gs.ClipHit = QStringLiteral("wtgun1");
        // The zone file carries the main clip's name. Its first box starts at x 100 and ends at y
        // 160, so a shot at (150, 120) is inside it and one at x 10 is left of it.
        folder.write(QStringLiteral("Vmain/wtdeer1.dat"), zoneRecord(5));
        QByteArray cost;
        // Seventeen rows, 0 to 16, with only row 16 at 250. An award for species 16 that read
        // another row would start from 100 and miss the expected sum.
        for (int s = 0; s <= 16; ++s)
            cost += QByteArray::number(s == 16 ? 250 : 100) + "\r\n";
        folder.write(QStringLiteral("data/tagcost.csv"), cost);
        session.events().animalCame = [this](const AnimalArrival& a) {
            events << QStringLiteral("came %1 at %2 from %3").arg(a.species).arg(a.spot).arg(a.direction);
        };
        session.events().shotResolved = [this](const ShotVerdict& v) {
            // The last argument adds nothing for a tested shot and " untested" otherwise, so
            // "flags 0 untested" can be told from a tested shot that set no flags.
            events << QStringLiteral("shot %1 zone %2 flags %3%4")
                          .arg(v.result)
                          .arg(v.zone)
                          .arg(v.hitFlags)
                          .arg(v.hitTested ? QString() : QStringLiteral(" untested"));
        };
        session.events().animalTaken = [this] { events << QStringLiteral("taken"); };
        session.events().dayEnded = [this] { events << "day ended, " + gs.GameTime.toString("ddd h:mm"); };
    }

    // Members are built in this order and destroyed in reverse: conversation before the rules that
    // take it, rules before the session. The session must go first because it empties the rules'
    // hooks when it is destroyed.
    FakeClock clock;
    Conversation conversation{gs, messages, random, screens, view};
    // The same recording view is handed over for several services, which is why sound commands
    // turn up in view.log.
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
    QStringList events;
};

// --- the shot scene's steps -------------------------------------------------------

enum class Input { Trigger, Resolve, Resolve_Miss, MainEnds, EscapeEnds, HitEnds };

// One scene run: inputs and nexts are parallel lists, one answer for each input, while last and
// result are checked once after the final input.
struct StepCase {
    const char* what;
    int species;
    const char* escape;
    std::vector<Input> inputs;
    std::vector<ShotNext> nexts;  // what each input gives (Trigger: Nothing when it does not fire)
    ShotStep last;
    int result;
};

// Runs each row through begin, start and its inputs. For the kill, the trigger gives Nothing, the
// shot at (150, 120) gives PlayHit, and the end of the hit clip gives End, leaving Over and
// KillClean.
TEST_F(Session, TheShotSceneStepsFromTheFirstFrameToTheEnd)
{
    using I = Input;
    using N = ShotNext;
    gs.TagState[16] = 128;
    gs.WeaponRating = 12;  // quality 5 in zone 5: a clean kill
    // All rows share one session. The protected animal's row leaves the scene in Aiming, so the
    // row after it also shows that begin() can follow an unfinished scene.
    const StepCase cases[] = {
        {"unshot, the escape clip follows", 16, "wtesc1", {I::MainEnds, I::EscapeEnds}, {N::PlayEscape, N::End}, ShotStep::Over, 0},
        {"unshot, no escape clip", 16, "EMPTY", {I::MainEnds}, {N::End}, ShotStep::Over, 0},
        {"unshot, an animal without game clips", 20, "wtesc1", {I::MainEnds}, {N::End}, ShotStep::Over, 0},
        {"a kill: the hit clip", 16, "wtesc1", {I::Trigger, I::Resolve, I::HitEnds}, {N::Nothing, N::PlayHit, N::End}, ShotStep::Over,
         shot::KillClean},
        {"a miss: the escape clip", 16, "wtesc1", {I::Trigger, I::Resolve_Miss, I::EscapeEnds},
         {N::Nothing, N::PlayEscape, N::End}, ShotStep::Over, shot::Miss},
        {"a non-game animal: no hit test, the main clip ends it", 20, "EMPTY", {I::Trigger, I::Resolve, I::MainEnds},
         {N::Nothing, N::Nothing, N::End}, ShotStep::Over, shot::NonGame},
        {"a protected animal", 30, "EMPTY", {I::Trigger, I::Resolve}, {N::Nothing, N::Nothing}, ShotStep::Aiming, shot::Protected},
        {"the wrong clip's end changes nothing", 16, "wtesc1", {I::HitEnds, I::EscapeEnds}, {N::Nothing, N::Nothing},
         ShotStep::Aiming, 0},
    };
    for (const StepCase& c : cases) {
        gs.Species = c.species;
        gs.ClipEscape = QString::fromLatin1(c.escape);
        // 99 is none of the expected results, so the check after begin() proves that begin()
        // itself clears the old result to 0.
        gs.ShotResult = 99;
        ShotSteps& s = session.shot();
        s.begin();
        EXPECT_EQ(int(gs.ShotResult), 0) << c.what;
        EXPECT_EQ(s.mainFolder(), c.species <= 16 ? "Vmain\\" : "VProt\\") << c.what;
        s.start();
        ASSERT_EQ(s.step(), ShotStep::Aiming) << c.what;
        // A fatal check, because the loop below indexes nexts with the position in inputs and
        // would read past the end of a shorter list.
        ASSERT_EQ(c.inputs.size(), c.nexts.size()) << c.what;
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            ShotNext next = ShotNext::Nothing;
            // A fresh table for each input, so no zones read for an earlier shot can carry over.
            ZoneTable zones;
            switch (c.inputs[i]) {
            case I::Trigger:
                // trigger() only answers whether the shot is taken; the weapon's sound belongs to
                // fire(), so the two are called in this order.
                EXPECT_TRUE(s.trigger()) << c.what;
                s.fire();
                break;
            case I::Resolve: next = s.resolve(placeAt(150, 120), zones); break;
            // The point (10, 10) lies left of the box that starts at x 100, so the same resolve()
            // call comes out as a miss.
            case I::Resolve_Miss: next = s.resolve(placeAt(10, 10), zones); break;
            case I::MainEnds: next = s.clipEnded(ShotClip::Main); break;
            case I::EscapeEnds: next = s.clipEnded(ShotClip::Escape); break;
            case I::HitEnds: next = s.clipEnded(ShotClip::Hit); break;
            }
            EXPECT_EQ(next, c.nexts[i]) << c.what << ", input " << i;
        }
        EXPECT_EQ(s.step(), c.last) << c.what;
        EXPECT_EQ(int(gs.ShotResult), c.result) << c.what;
    }
}

// Checks when trigger() accepts a click: not before start(), once after it, and not after the main
// clip has ended.
TEST_F(Session, OneShotPerSceneAndNoneBeforeItIsShown)
{
    gs.Species = 16;
    ShotSteps& s = session.shot();
    s.begin();
    // A click before the scene is shown fires nothing, and is forgotten.
    EXPECT_FALSE(s.trigger());
    // shotDone() is still false after this, so the early click was dropped and not kept for the
    // moment the scene appears.
    s.start();
    EXPECT_FALSE(s.shotDone());
    EXPECT_TRUE(s.trigger());
    EXPECT_FALSE(s.trigger());
    EXPECT_TRUE(s.shotDone());
    // Unshot, the end of the main clip also ends the aiming.
    s.begin();
    s.start();
    // The escape clip is still named, so this end leads on to it and the scene is not over yet;
    // the trigger is refused all the same. begin() had cleared the earlier shot, so that shot is
    // not the reason.
    s.clipEnded(ShotClip::Main);
    EXPECT_FALSE(s.trigger());
}

TEST_F(Session, TheTriggerSoundsTheWeaponOnTheSoundChannel)
{
    gs.Species = 16;
    gs.Weapon = 7;
    // Starts as False so that the True at the end can only come from the shot.
    gs.MediaBusy = False;
    ShotSteps& s = session.shot();
    s.begin();
    s.start();
    // Drops what begin() and start() may have logged, leaving only the commands of trigger() and
    // fire(). The weapon number goes into the file name: 7 gives wepsnd7.wav.
    view.log.clear();
    ASSERT_TRUE(s.trigger());
    s.fire();
    EXPECT_EQ(view.log, (QStringList{"open wepsnd7.wav", "Play "}));
    EXPECT_EQ(int(gs.MediaBusy), int(True));
}

TEST_F(Session, AMainClipThatCannotBeOpenedEndsTheSceneUnshown)
{
    gs.Species = 16;
    ShotSteps& s = session.shot();
    s.begin();
    // Reported between begin() and start(): the message names the clip file, and the later start()
    // then goes to Over instead of Aiming, with the result left at 0.
    s.mainClipMissing();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("wtdeer1.avi")));
    s.start();
    EXPECT_EQ(s.step(), ShotStep::Over);
    EXPECT_FALSE(s.trigger());
    EXPECT_EQ(int(gs.ShotResult), 0);
}

TEST_F(Session, AResolvedShotIsToldWithItsZoneAndResult)
{
    gs.TagState[16] = 128;
    gs.WeaponRating = 12;
    ShotSteps& s = session.shot();
    ZoneTable zones;
    // A hit, a miss to the left and an animal that is not hit tested. The third shot uses the same
    // point as the first, yet reports zone 0 and no flags, because the species decides that before
    // the point matters.
    for (const auto& [species, x] : {std::pair{16, 150.0}, std::pair{16, 10.0}, std::pair{22, 150.0}}) {
        gs.Species = species;
        s.begin();
        s.start();
        ASSERT_TRUE(s.trigger());
        s.resolve(placeAt(x, 120), zones);
    }
    // The miss left of and above nothing (y inside the box) sets the left bit only.
    EXPECT_EQ(events, (QStringList{"shot 2 zone 5 flags 64", "shot 1 zone 5 flags 1", "shot 5 zone 0 flags 0 untested"}));
}

// Reads a file of several records and checks that only whole ones come back, in file order.
TEST_F(Session, TheZoneRecordsOfAFileAsTheHunterSeesThem)
{
    // Two whole records and half of a third; a negative number stays negative.
    QByteArray second = zoneRecord(9);
    // Numbers are two bytes, low byte first: fe ff is 0xfffe, which is -2 when read as signed and
    // would be 65534 if read as unsigned.
    second[10] = char(0xfe);  // slot 1's X1: -2
    second[11] = char(0xff);
    // Twenty bytes are less than a whole record, so the third is dropped and the expected count is
    // 2.
    folder.write(QStringLiteral("Vmain/two.dat"), zoneRecord(5) + second + zoneRecord(7).left(20));
    const std::vector<ZoneTable> records = ReadZoneRecords(folder.path() + QStringLiteral("Vmain/two.dat"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ZoneX1[0], 100);
    EXPECT_EQ(records[0].ZoneY2[0], 160);
    EXPECT_EQ(records[0].ZoneCode[0], 5);
    EXPECT_EQ(records[1].ZoneCode[0], 9);
    EXPECT_EQ(records[1].ZoneX1[1], -2);
    EXPECT_EQ(records[1].ZoneCode[1], 0);
    // A file that does not exist gives an empty list, the same shape of answer as a file without
    // records.
    EXPECT_TRUE(ReadZoneRecords(folder.path() + QStringLiteral("Vmain/none.dat")).empty());
}

// --- what the session tells ---------------------------------------------------------

TEST_F(Session, AnAnimalThatComesIsToldWithItsSpotAndDirection)
{
    // The value stored for the hotspot is what the event later reports as the direction.
    view.main.hotspots[QStringLiteral("~PPOI37")] = 1800;
    view.setEncounterTimer(true);
    // Tick: no tracking; r = 60 of 121 (an animal comes); spot 7; chance 99 of
    // 100 beats the threshold (the quarry); clip set 0.
    script({pick(60, 121), pick(7, 10), pick(99, 100), pick(0, 2)});
    // The scripted numbers are used up in the order the tick draws them, so a change to the number
    // or order of draws in the rules needs a new script here.
    session.tick();
    EXPECT_EQ(events, QStringList{"came 16 at ~PPOI37 from 1800"});
    EXPECT_EQ(rules.PoiName, "~PPOI37");  // the rules' hotspot test reads the spot
    // The next tick with the animal near tells nothing new.
    script({pick(30, 51)});
    session.tick();
    EXPECT_EQ(events.size(), 1);
}

// One tick at Monday 18:55 ends the day. The event text reads the game time itself, so "Tue 6:00"
// shows that the clock has already moved to the next morning when dayEnded is called.
TEST_F(Session, TheEndOfADayIsTold)
{
    gs.LocKind = place::Camp;
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 55, 0));
    view.setEncounterTimer(true);
    session.tick();
    EXPECT_EQ(events, QStringList{"day ended, Tue 6:00"});
}

TEST_F(Session, TheAwardIsPaidBeforeTheTrophyPageAndTheTrophyEnteredBeforeTheBook)
{
    gs.Species = 16;
    gs.TagState[16] = 128;
    gs.TagLimit[16] = 2;
    gs.WeaponRating = 7;
    gs.TrophySize = 8;
    gs.TrophyWeight = 180;
    gs.Money = 1000;
    gs.HunterName = QStringLiteral("Jo Hunter");
    // The result is set by hand, so judging is tested without playing a shot scene.
    gs.ShotResult = shot::KillClean;
    std::optional<TrophyPageText> atPage;
    int moneyAtPage = 0;
    // Starts at -1 so that a record book that never opened differs from one that opened with no
    // rows.
    int rowsAtBook = -1;
    // The actions run while the screen is being opened, so they catch the state at that moment:
    // 1000 + 250 + 6 = 1256 must already be in the purse.
    screens.actions[QStringLiteral("Shotdata")] = [&] {
        atPage = session.paidTrophy();
        moneyAtPage = gs.Money;
    };
    screens.actions[QStringLiteral("RecordBook")] = [&] { rowsAtBook = int(TrophyRows(gs, messages, 16).size()); };
    // The weight rises by 0.9 of a fifth (more than a tenth): the award, 250 + Int(0.5 x 12.5).
    script({0.9, 0.5});
    // Called through the hook that the session put into the rules, the way the rules reach it.
    rules.hooks().judgeShot();
    ASSERT_TRUE(atPage.has_value());
    EXPECT_TRUE(atPage->award);
    EXPECT_EQ(atPage->awardDollars, 256);
    EXPECT_EQ(moneyAtPage, 1256);
    EXPECT_EQ(int(gs.Money), 1256);  // the page paid nothing more
    EXPECT_EQ(rowsAtBook, 1);
    EXPECT_EQ(int(gs.RecordMode), recordMode::AfterKill);
    EXPECT_EQ(events, QStringList{"taken"});
    EXPECT_EQ(screens.opened, (std::vector<QString>{"Shotdata", "RecordBook"}));
}

// Without the price file there is no paid trophy, and the weight stays at 180 although the script
// offers the 0.9 that raised it in the test above. The trophy is still entered and the kill still
// told.
TEST_F(Session, APriceFileThatFailsPaysNothingAndTheBookStillTakesTheTrophy)
{
    QFile::remove(folder.path() + QStringLiteral("data/tagcost.csv"));
    gs.Species = 16;
    gs.TagState[16] = 128;
    gs.WeaponRating = 7;
    gs.TrophyWeight = 180;
    gs.Money = 1000;
    gs.ShotResult = shot::KillClean;
    script({0.9, 0.5});
    rules.hooks().judgeShot();
    EXPECT_FALSE(session.paidTrophy().has_value());
    EXPECT_EQ(int(gs.Money), 1000);
    EXPECT_EQ(gs.TrophyWeight, 180.0);
    EXPECT_EQ(TrophyRows(gs, messages, 16).size(), 1);
    EXPECT_EQ(events, QStringList{"taken"});
}

TEST_F(Session, TheHooksGoBackEmptyWithTheSession)
{
    // A second set of rules, because the fixture's own rules already carry the hooks of the
    // fixture's session.
    HuntRules other{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation};
    {
        HuntSession s{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, other};
        // The constructor must fill all four hooks, hence the ands; after the scope none may be
        // left, hence the ors. A hook left behind would call into a destroyed session.
        EXPECT_TRUE(other.hooks().encounterTick && other.hooks().endOfDay && other.hooks().judgeShot && other.hooks().endChecks);
    }
    EXPECT_FALSE(other.hooks().encounterTick || other.hooks().endOfDay || other.hooks().judgeShot || other.hooks().endChecks);
}

}  // namespace
}  // namespace rw::test

// The hunt's rules with the recording view and scripted services: walks
// through the small world, the camp fallback, the clock labels, the compass,
// the points of interest, the pending move, the bars and the menu.
#include "hunt_core_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_rules.h"
#include "core/names.h"
#include "coresupport/recording_view.h"

#include <cmath>

namespace rw::test {
namespace {

// Joins the rules to a recording view, a recording sound channel and scripted screens, so that a
// test can act as the player and read back what was shown, opened, said and stored. A test places
// the hunter with startAt, gives the rules a hotspot, button or timer event, and checks the shared
// game state gs beside the view's record. Nothing runs by itself: timers are only flags in the
// view until a test calls their handler, and a hook is silent until a test sets it.
class HuntRulesTest : public HuntCoreWorld {
protected:
    void SetUp() override
    {
        // The base goes first and builds the small world; the cue listener then gathers each cue's
        // name in the order said, so a test can compare the whole list.
        HuntCoreWorld::SetUp();
        conversation.cueSaid = [this](const QString& cue, bool) { cues << cue; };
    }
    // Sets the panorama's name and the kind of place before Surrinit, which shows the place from
    // them. StandNum is left alone, so a test that depends on the stand's number sets it itself.
    void startAt(const QString& pano, int kind)
    {
        gs.PanoName = pano;
        gs.LocKind = kind;
        rules.Surrinit();
    }
    // The player picks this quarry and weapon when asked.
    void chooseOnArrival(int species, int weapon)
    {
        // The action runs when the rules open that screen and stands for the player's choice
        // there. The numbers are captured by value, as the action outlives this call.
        screens.actions[QString::fromLatin1(screen::Licence)] = [this, species] { gs.HuntSpecies = species; };
        screens.actions[QString::fromLatin1(screen::Weapons)] = [this, weapon] { gs.Weapon = weapon; };
    }
    // Reads the main view only; the optics view keeps a panorama of its own.
    QString shown() const { return view.panoramaName(HuntPanorama::Main); }
    // Whole minutes from t to the game's clock; a part of a minute is dropped by the integer
    // division.
    qint64 minutesSince(const QDateTime& t) const { return t.secsTo(gs.GameTime) / 60; }

    RecordingView view;
    RecordingChannel sound;
    Conversation conversation{gs, messages, random, screens, sound};
    // The rules hold on to the objects named here, so they stand after view, sound and
    // conversation: members are built in the order of their declaration. The conversation serves
    // as two of the rules' services.
    HuntRules rules{{gs, messages, clock, random, screens, app}, view, conversation, sound, conversation};
    QStringList cues;
};

// One walk in three legs, lodge to stand to camp to lodge, with the minutes counted from one
// start: 60 after the first leg, 180 after the second and still 180 after the third.
TEST_F(HuntRulesTest, WalkFromTheLodgeToAStandAndBack)
{
    startAt(QStringLiteral("3lodge"), place::Lodge);
    EXPECT_EQ(shown(), QStringLiteral("13lodge.svh"));
    // 648000 is 180 * 3600; directions are kept in 3600ths of a degree throughout.
    EXPECT_EQ(view.main.direction, 648000);
    EXPECT_TRUE(view.bar(HuntBar::Lodge));
    EXPECT_FALSE(view.encounterTimer);

    // To the stand, turning to the way out and walking into it.
    view.main.hotspots.insert(QStringLiteral("^3Pstnd2"), 100 * 3600);
    chooseOnArrival(16, 1);
    const QDateTime start = gs.GameTime;
    rules.selectHotspot(QStringLiteral("^3Pstnd2"));
    // The view turns to the direction the hotspot has in the view, 100 degrees, before the zoom
    // steps begin.
    EXPECT_EQ(view.main.turns, QList<qint64>{100 * 3600});
    EXPECT_EQ(view.turnLimitMs, 1500);
    // Five steps, each 1.1 times the one before (1.1 to the fifth is 1.61051), then 1.0 again for
    // the new panorama. Only the five steps have a pause, so there are six zooms but five pauses.
    const QList<double> zooms{1.1, 1.21, 1.331, 1.4641, 1.61051, 1.0};
    ASSERT_EQ(view.main.zooms.size(), zooms.size());
    for (int i = 0; i < zooms.size(); ++i)
        EXPECT_NEAR(view.main.zooms[i], zooms[i], 1e-9) << i;
    EXPECT_EQ(view.pauses, (QList<int>{40, 40, 40, 40, 40}));
    // The order matters: the quarry is settled first, then the talk, and the weapon last. The camp
    // fallback test shows where this chain breaks off.
    EXPECT_EQ(screens.opened, (std::vector<QString>{"Licence", "Talkform", "Weapons"}));
    EXPECT_EQ(int(gs.RecordMode), recordMode::ChooseQuarry);
    EXPECT_EQ(cues, QStringList{QStringLiteral("smallg")});
    EXPECT_EQ(shown(), QStringLiteral("13Pstnd2.svh"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd2"));
    EXPECT_EQ(int(gs.LocKind), place::Stand);
    EXPECT_EQ(int(gs.StandNum), 2);
    EXPECT_EQ(gs.StandDesc, QStringLiteral("Box blind at the cornfield"));
    // The stand's text ends with a line break because the text of a point of interest is put on
    // the line below it.
    EXPECT_EQ(view.text(HuntText::Description), QStringLiteral("Box blind at the cornfield\r\n"));
    // The direction on arrival belongs to the place reached and has nothing to do with the 100
    // degrees the hunter turned to when leaving.
    EXPECT_EQ(view.main.direction, 45 * 3600);
    EXPECT_EQ(minutesSince(start), 60);
    // The hunt's clock starts at 6:00 AM, so the hour's walk ends at 7:00.
    EXPECT_EQ(view.text(HuntText::Time), QStringLiteral("7:00 AM"));
    EXPECT_TRUE(view.bar(HuntBar::Stand));
    EXPECT_FALSE(view.bar(HuntBar::Lodge));
    EXPECT_FALSE(view.bar(HuntBar::Blank));
    EXPECT_TRUE(view.main.navigation);
    EXPECT_TRUE(view.main.hotspotEvents);
    // The encounter timer was off at the lodge; arriving at a stand starts it.
    EXPECT_TRUE(view.encounterTimer);

    // Back to the camp along the trail: a stand animates too (no way-out
    // direction here, so no turn), and the walk takes two hours.
    view.main.zooms.clear();
    // Emptied so that the checks below see only the turns of this second walk.
    view.main.turns.clear();
    rules.selectHotspot(QStringLiteral("^camp"));
    EXPECT_TRUE(view.main.turns.isEmpty());
    EXPECT_EQ(view.main.zooms.size(), 6);
    EXPECT_EQ(shown(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    // Counted from the first departure: 60 minutes to the stand and 120 back to the camp.
    EXPECT_EQ(minutesSince(start), 180);
    EXPECT_TRUE(view.bar(HuntBar::Camp));
    EXPECT_FALSE(view.button(HuntButton::ChangeWeapon));

    // From the camp to the lodge: no animation from a world panorama.
    view.main.zooms.clear();
    rules.selectHotspot(QStringLiteral("^3lodge"));
    // The single 1.0 is the reset for the new panorama; none of the five walking steps comes
    // before it.
    EXPECT_EQ(view.main.zooms, QList<double>{1.0});
    EXPECT_EQ(shown(), QStringLiteral("13lodge.svh"));
    EXPECT_EQ(int(gs.LocKind), place::Lodge);
    // 90.5 * 3600 is 325800, so half degrees survive in the stored direction.
    EXPECT_EQ(view.main.direction, qint64(std::floor(90.5 * 3600)));
    EXPECT_TRUE(view.bar(HuntBar::Lodge));
    EXPECT_EQ(minutesSince(start), 180);
    EXPECT_TRUE(messages.shown.empty());
}

// A move to a stand needs both a quarry and a weapon. When either is still 0 after the screens
// have been shown, the hunter ends at the camp, no time passes and the stand's description is not
// taken over.
TEST_F(HuntRulesTest, CampFallbackWithoutQuarryOrWeapon)
{
    // With no quarry chosen, the weapon is not even asked for, so the first two cases open the
    // same single screen although one of them has a weapon ready. Only the third gets as far as
    // the weapons and fails there.
    const struct {
        int species, weapon;
        std::vector<QString> opened;
    } cases[] = {{0, 1, {"Licence"}}, {0, 0, {"Licence"}}, {16, 0, {"Licence", "Talkform", "Weapons"}}};
    for (const auto& c : cases) {
        startAt(QStringLiteral("Pcamp"), place::Camp);
        // Cleared after the arrival, so that each round has to ask for both again.
        gs.HuntSpecies = 0;
        gs.Weapon = 0;
        // A marker text: finding it unchanged afterwards shows that the refused move did not write
        // the stand's own description.
        gs.StandDesc = QStringLiteral("as it was");
        chooseOnArrival(c.species, c.weapon);
        // Emptied after startAt, so the list holds only what the move itself opened.
        screens.opened.clear();
        const QDateTime start = gs.GameTime;
        rules.selectHotspot(QStringLiteral("^3Pstnd2"));
        EXPECT_EQ(screens.opened, c.opened) << c.species << " " << c.weapon;
        EXPECT_EQ(shown(), QStringLiteral("1Pcamp.svh"));
        EXPECT_EQ(int(gs.LocKind), place::Camp);
        // PanoName follows the row even when the hunter is sent to the camp.
        EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd2"));
        EXPECT_EQ(gs.StandDesc, QStringLiteral("as it was"));
        EXPECT_EQ(minutesSince(start), 0);
        EXPECT_TRUE(view.bar(HuntBar::Camp));
        EXPECT_FALSE(view.bar(HuntBar::Stand));
    }
}

TEST_F(HuntRulesTest, MovesThatChangeLittle)
{
    startAt(QStringLiteral("Pcamp"), place::Camp);
    // No row: nothing moves, the view stays free to turn.
    rules.selectHotspot(QStringLiteral("^nowhere"));
    EXPECT_EQ(shown(), QStringLiteral("1Pcamp.svh"));
    EXPECT_TRUE(view.main.navigation);
    // An empty "Loctype" keeps the kind of place.
    rules.selectHotspot(QStringLiteral("^same"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    // The name follows the row although the kind of place does not change.
    EXPECT_EQ(gs.PanoName, QStringLiteral("Psame"));
    // A place of kind 1 says "chstand" without text and keeps the bars.
    view.bars.clear();
    // The bars were emptied just before, so an empty record at the end means that this move set no
    // bar at all, not merely that it left them with the same values.
    rules.selectHotspot(QStringLiteral("^trail"));
    EXPECT_EQ(int(gs.LocKind), place::Place);
    // The cues have not been cleared since the test began, so this also shows that the two moves
    // before said nothing.
    EXPECT_EQ(cues, QStringList{QStringLiteral("chstand")});
    // The cue is a stretch of a longer sound, played from one position to another.
    EXPECT_TRUE(sound.log.contains(QStringLiteral("PLAY From 800 to 1400")));
    EXPECT_TRUE(view.bars.empty());
}

// The cases build on one another from 6:00 AM on Monday: 8:00, 8:30, 9:30, 12:00, and 13 hours
// more pass midnight to 1:00 AM on Tuesday. The unit is taken in either case of letter.
TEST_F(HuntRulesTest, ClockLabels)
{
    const struct {
        int add;
        const char* unit;
        const char* time;
        const char* day;
        bool endOfDay;
    } cases[] = {{2, "h", "8:00 AM", "Monday", false},  {30, "m", "8:30 AM", "Monday", true},
                 {1, "H", "9:30 AM", "Monday", true},   {150, "M", "12:00 PM", "Monday", false},
                 {13, "h", "1:00 AM", "Tuesday", true}};
    int ends = 0;
    // AddTime runs this hook on every call, even at 8:30 in the morning, and AddTimeNoChk on none.
    // Whether the day is over is for the hook to decide.
    rules.hooks().endOfDay = [&] { ++ends; };
    for (const auto& c : cases) {
        const int before = ends;
        if (c.endOfDay)
            rules.AddTime(c.add, QString::fromLatin1(c.unit));
        else
            rules.AddTimeNoChk(c.add, QString::fromLatin1(c.unit));
        EXPECT_EQ(view.text(HuntText::Time), QString::fromLatin1(c.time)) << c.add << c.unit;
        EXPECT_EQ(view.text(HuntText::Day), QString::fromLatin1(c.day)) << c.add << c.unit;
        EXPECT_EQ(ends - before, c.endOfDay ? 1 : 0);
    }
}

// Both views write the one compass label, but each keeps its pan in a field of its own: the
// optics' 160 degrees leave ViewPan1 at 90. A location of -1 empties the label.
TEST_F(HuntRulesTest, CompassAndViewPanFromEitherView)
{
    rules.locationChanged(HuntPanorama::Main, 90 * 3600);
    EXPECT_EQ(view.text(HuntText::Compass), QStringLiteral("W"));
    EXPECT_EQ(int(gs.ViewPan1), 90 * 3600);
    rules.locationChanged(HuntPanorama::Optics, 160 * 3600);
    EXPECT_EQ(view.text(HuntText::Compass), QStringLiteral("N"));
    EXPECT_EQ(int(gs.ViewPan2), 160 * 3600);
    EXPECT_EQ(int(gs.ViewPan1), 90 * 3600);
    rules.SVOnLocation(-1);
    EXPECT_EQ(view.text(HuntText::Compass), QString());
}

TEST_F(HuntRulesTest, PointOfInterestDescriptionRangeAndLeave)
{
    gs.StandDesc = QStringLiteral("Ladder stand on Oak Ridge");
    startAt(QStringLiteral("3Pstnd7"), place::Stand);
    // The yards are shown only with item 5 or 6 and the optics raised: item 4 raised shows none,
    // and neither does item 5 lowered.
    const struct {
        int optics;
        int up;
        bool range;
    } cases[] = {{0, 0, false}, {4, 1, false}, {5, 0, false}, {5, 1, true}, {6, 1, true}};
    for (const auto& c : cases) {
        gs.Equip[slot::Optics] = c.optics;
        gs.OpticsUp = c.up;
        // Reset by hand so that a range shown in an earlier round cannot pass for one shown in
        // this round.
        view.rangeShown = false;
        // The name has a space at its end here and still finds its row.
        rules.enterHotspot(HuntPanorama::Optics, QStringLiteral("~Ppoi70 "));
        EXPECT_EQ(view.text(HuntText::Description), QStringLiteral("Ladder stand on Oak Ridge\r\nMeadow opening"));
        // Band and yards are stored in every case, also when the range is not shown to the player.
        EXPECT_EQ(int(gs.RangeBand), 2);
        EXPECT_EQ(int(gs.RangeYards), 55);
        EXPECT_EQ(view.rangeShown, c.range) << c.optics << " " << c.up;
        if (c.range) {
            EXPECT_EQ(view.text(HuntText::Range), QStringLiteral("55 yards"));
        }
        // Leaving takes away only the second line and the range; the stand's own line stays.
        rules.leaveHotspot(HuntPanorama::Optics, QStringLiteral("~Ppoi70"));
        EXPECT_EQ(view.text(HuntText::Description), QStringLiteral("Ladder stand on Oak Ridge\r\n"));
        EXPECT_FALSE(view.rangeShown);
    }
}

// The hooks fire for what the hunter does and not for being placed: neither startAt adds an entry,
// so the list begins with the walk to the stand. The call without gear and the move to an unknown
// place add nothing either.
TEST_F(HuntRulesTest, TheRulesTellThePlacesReachedTheCallAndTheTrailsEnd)
{
    QStringList told;
    rules.hooks().reachedPlace = [&] { told << QStringLiteral("at %1").arg(int(gs.LocKind)); };
    rules.hooks().callBlown = [&] { told << QStringLiteral("call"); };
    rules.hooks().trailEnded = [&](bool found) { told << (found ? QStringLiteral("found") : QStringLiteral("lost")); };
    startAt(QStringLiteral("3lodge"), place::Lodge);
    view.main.hotspots.insert(QStringLiteral("^3Pstnd2"), 100 * 3600);
    chooseOnArrival(16, 1);
    rules.selectHotspot(QStringLiteral("^3Pstnd2"));
    rules.Callbutton_Click();  // no call in the gear: nothing blown
    gs.Equip[slot::Calls] = 3;
    rules.Callbutton_Click();
    rules.selectHotspot(QStringLiteral("^camp"));
    rules.selectHotspot(QStringLiteral("^nowhere"));  // no such place: no move
    // The tracking roll on the way to the wounded animal: lost, then found;
    // without tracking nothing ends.
    startAt(QStringLiteral("3Pstnd2"), place::Stand);
    // With a shot result of 4 the trail is lost below 0.50 and found from 0.50 on. The third round
    // repeats 0.50 without tracking and must add no entry.
    for (const auto& [u, tracking] : {std::pair{0.49, true}, std::pair{0.50, true}, std::pair{0.50, false}}) {
        gs.Species = 16;
        gs.Tracking = tracking ? True : False;
        gs.ShotResult = 4;
        // The spot where the animal lies; entering a hotspot counts as reaching it although the
        // letters differ in case.
        rules.PoiName = QStringLiteral("~PPOI21");
        random.draws = {u};
        rules.enterHotspot(HuntPanorama::Main, QStringLiteral("~Ppoi21"));
    }
    EXPECT_EQ(told, (QStringList{"at 3", "call", "at 2", "lost", "found"}));
}

// One draw on entering the animal's spot decides the trail. Lost: the escape cue, quarry and
// tracking cleared, no shot. Found: the cue for the body, then the shot is prepared, its screen
// opened and the shot judged.
TEST_F(HuntRulesTest, TrackingRollOnTheWayToTheAnimal)
{
    startAt(QStringLiteral("3Pstnd2"), place::Stand);
    int prepared = 0, judged = 0, checked = 0;
    rules.hooks().prepareShot = [&] { ++prepared; };
    rules.hooks().judgeShot = [&] { ++judged; };
    rules.hooks().endChecks = [&] { ++checked; };
    // The chance depends on the earlier shot's result. With 4 the border lies at 0.50; with 10
    // even a draw of 0.90 loses the animal, which with 4 would have been found.
    const struct {
        double u;
        int shotResult;
        bool lost;
    } cases[] = {{0.49, 4, true}, {0.50, 4, false}, {0.99, 4, false}, {0.90, 10, true}};
    for (const auto& c : cases) {
        // Set anew in each round, since a lost trail sets both the animal and the tracking to 0.
        gs.Species = 16;
        gs.Tracking = True;
        gs.ShotResult = c.shotResult;
        rules.PoiName = QStringLiteral("~PPOI21");
        random.draws = {c.u};
        const int reseeds = random.reseeds;
        screens.opened.clear();
        cues.clear();
        const int before = prepared;
        rules.enterHotspot(HuntPanorama::Main, QStringLiteral("~Ppoi21"));
        // The generator is seeded anew exactly once for each entry, whether the trail is found or
        // lost.
        EXPECT_EQ(random.reseeds, reseeds + 1);
        // value(0) gives an empty text when no cue was said, so a missing cue fails the comparison
        // instead of reading past the list.
        EXPECT_EQ(cues.value(0), c.lost ? QStringLiteral("escape") : QStringLiteral("bodyfind")) << c.u;
        EXPECT_EQ(int(gs.Species), c.lost ? 0 : 16);
        EXPECT_EQ(int(gs.Tracking), c.lost ? 0 : int(True));
        const bool shot = std::find(screens.opened.begin(), screens.opened.end(), QStringLiteral("Videoshot")) != screens.opened.end();
        EXPECT_EQ(shot, !c.lost);
        EXPECT_EQ(prepared - before, c.lost ? 0 : 1);
    }
    // Each prepared shot was also judged, and none was judged without being prepared.
    EXPECT_EQ(judged, prepared);
    // The end checks ran in all four rounds, those with a lost trail included.
    EXPECT_EQ(checked, 4);
    // Another spot, or no animal: no shot, the end checks still run.
    gs.Species = 16;
    gs.Tracking = False;
    screens.opened.clear();
    rules.enterHotspot(HuntPanorama::Main, QStringLiteral("~Ppoi70"));
    EXPECT_TRUE(screens.opened.empty());
    EXPECT_EQ(checked, 5);
}

TEST_F(HuntRulesTest, PendingMoveWaitsForTheMoveTimer)
{
    startAt(QStringLiteral("3Pstnd2"), place::Stand);
    // The end checks ask for the move while the hotspot event is still being handled. The rules
    // then only start the 30 ms timer and shut off hotspot events; the panorama changes in
    // Timer1_Timer.
    rules.hooks().endChecks = [this] { gs.PendingMove = 1; };
    rules.enterHotspot(HuntPanorama::Main, QStringLiteral("~Ppoi21"));
    EXPECT_TRUE(view.moveTimer);
    EXPECT_EQ(view.moveTimerMs, 30);
    EXPECT_FALSE(view.main.hotspotEvents);
    EXPECT_EQ(shown(), QStringLiteral("13Pstnd2.svh"));
    // Removed before the timer runs, so that the hook cannot ask for another move.
    rules.hooks().endChecks = nullptr;
    rules.Timer1_Timer();
    EXPECT_FALSE(view.moveTimer);
    EXPECT_EQ(shown(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pcamp"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    // The request is used up by the move; left in place, it would stand as a second one.
    EXPECT_EQ(int(gs.PendingMove), 0);
    EXPECT_TRUE(view.main.hotspotEvents);

    // 1 was the move to the camp; 3 is the move to the stand in StandNum, here 7.
    gs.PendingMove = 3;
    gs.StandNum = 7;
    rules.Timer1_Timer();
    EXPECT_EQ(shown(), QStringLiteral("13Pstnd7.svh"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pcamp"));  // the deferred move to a stand keeps PanoName
}

TEST_F(HuntRulesTest, TheDeferredMoveEndsADayThatHasEnded)
{
    // A kill adds three hours and a wound half an hour without the end-of-day
    // check; the move that follows runs it where the hunter arrives, so no
    // daylight of a day that has ended is shown there.
    const struct {
        int pending;
        const char* arrival;
        int kind;
    } cases[] = {{1, "1Pcamp.svh", place::Camp}, {3, "13Pstnd2.svh", place::Stand}};
    for (const auto& c : cases) {
        startAt(QStringLiteral("3Pstnd1"), place::Stand);
        // The hunter is shown at stand 1 while StandNum says 2, so the panorama tells whether the
        // check ran before or after the arrival.
        gs.StandNum = 2;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(20, 5, 0));
        QStringList checks;
        // Notes the panorama and the time at the moment of the check. One entry with the place of
        // arrival shows that the check ran once, after the new place was shown, and that the move
        // itself took no time.
        rules.hooks().endOfDay = [&] { checks << shown() + QStringLiteral(" at ") + gs.GameTime.toString("h:mm"); };
        gs.PendingMove = c.pending;
        rules.Timer1_Timer();
        EXPECT_EQ(checks, QStringList{QString::fromLatin1(c.arrival) + QStringLiteral(" at 20:05")}) << c.pending;
        EXPECT_EQ(int(gs.LocKind), c.kind);
    }
    // The hook refers to a list that lived only inside the loop, so it must not be called any
    // more.
    rules.hooks().endOfDay = nullptr;
}

TEST_F(HuntRulesTest, BarsAtEachKindOfPlace)
{
    // The camp and the range share the camp bar and differ only in the weapon button, which the
    // range alone offers.
    const struct {
        int kind;
        bool lodge, stand, camp, changeWep;
    } cases[] = {{place::Lodge, true, false, false, false},
                 {place::Stand, false, true, false, false},
                 {place::Camp, false, false, true, false},
                 {place::Range, false, false, true, true}};
    for (const auto& c : cases) {
        rules.Clearheadbox();
        view.encounterTimer = true;
        // Emptied so that the count below tells whether Setheadbox touched the weapon button. A
        // button that was never set reads as shown, which is why the lodge and the stand expect
        // true further down.
        view.buttons.clear();
        gs.LocKind = c.kind;
        rules.Setheadbox();
        EXPECT_FALSE(view.bar(HuntBar::Blank)) << c.kind;
        EXPECT_TRUE(view.bar(HuntBar::Main)) << c.kind;
        EXPECT_EQ(view.bar(HuntBar::Lodge), c.lodge) << c.kind;
        EXPECT_EQ(view.bar(HuntBar::Stand), c.stand) << c.kind;
        EXPECT_EQ(view.bar(HuntBar::Camp), c.camp) << c.kind;
        // The lodge and the stand leave the weapon button as it is.
        EXPECT_EQ(view.buttons.count(HuntButton::ChangeWeapon) == 1, c.camp) << c.kind;
        EXPECT_EQ(view.button(HuntButton::ChangeWeapon), !c.camp || c.changeWep) << c.kind;
    }
    rules.Clearheadbox();
    // Clearing the bars also stops the encounter timer, which each round had switched on.
    EXPECT_FALSE(view.encounterTimer);
    // This kind of place has no bars of its own: Setheadbox leaves the blank bar that Clearheadbox
    // put up.
    gs.LocKind = place::Place;
    rules.Setheadbox();
    EXPECT_TRUE(view.bar(HuntBar::Blank));
    EXPECT_FALSE(view.bar(HuntBar::Main));
}

TEST_F(HuntRulesTest, MenuResultsLoadRestartAndQuit)
{
    startAt(QStringLiteral("Pcamp"), place::Camp);
    gs.StandDesc = QStringLiteral("Box blind at the cornfield");
    // A game loaded at the range resumes at the lodge.
    screens.actions[QString::fromLatin1(screen::Menu)] = [this] {
        // Checked from within the menu's action, that is, while the menu is open: the flow state
        // is already set and the bars are already blank.
        EXPECT_EQ(gs.FlowState, flow::MainMenu);
        EXPECT_TRUE(view.bar(HuntBar::Blank));
        gs.LocKind = place::Range;
        gs.GameTime = QDateTime(QDate(1997, 12, 24), QTime(15, 5, 0));
        gs.FlowState = flow::Loaded;
    };
    rules.Mainmenu_Click();
    EXPECT_EQ(int(gs.LocKind), place::Lodge);
    EXPECT_EQ(shown(), QStringLiteral("13lodge.svh"));
    // The text comes from the loaded state, even though the hunter resumes at the lodge and not at
    // that stand.
    EXPECT_EQ(view.text(HuntText::Description), QStringLiteral("Box blind at the cornfield\r\n"));
    EXPECT_EQ(view.text(HuntText::Time), QStringLiteral("3:05 PM"));
    EXPECT_EQ(view.text(HuntText::Day), QStringLiteral("Wednesday"));
    EXPECT_TRUE(view.bar(HuntBar::Lodge));
    EXPECT_FALSE(view.busy);

    // Loaded at a stand: the stand of StandNum, with its aiming table.
    screens.actions[QString::fromLatin1(screen::Menu)] = [this] {
        gs.LocKind = place::Stand;
        gs.StandNum = 7;
        gs.Weapon = 1;
        // Set to 0 so that a value above 0 afterwards can only come from loading the weapon's
        // table.
        gs.ShotsPerLoad = 0;
        gs.FlowState = flow::Loaded;
    };
    rules.Mainmenu_Click();
    EXPECT_EQ(shown(), QStringLiteral("13Pstnd7.svh"));
    EXPECT_GT(int(gs.ShotsPerLoad), 0);
    EXPECT_TRUE(view.bar(HuntBar::Stand));

    screens.actions[QString::fromLatin1(screen::Menu)] = [this] { gs.FlowState = flow::Restart; };
    view.log.clear();
    rules.Mainmenu_Click();
    EXPECT_EQ(app.restarts, 1);
    // The request is emptied once it is carried out, so that it is not acted on a second time.
    EXPECT_TRUE(gs.FlowState.isEmpty());
    EXPECT_TRUE(view.hidden);
    EXPECT_FALSE(view.encounterTimer);
    // The view is hidden directly before the restart is announced, with nothing logged between the
    // two.
    EXPECT_EQ(view.log.indexOf(QStringLiteral("hide for restart")) + 1, view.log.indexOf(QStringLiteral("restart announced")));

    screens.actions[QString::fromLatin1(screen::Menu)] = [this] { gs.FlowState = flow::QuitGame; };
    rules.Mainmenu_Click();
    EXPECT_EQ(app.quits, 1);
    EXPECT_TRUE(view.closed);
    // Still the one restart from before: quitting does not pass through it.
    EXPECT_EQ(app.restarts, 1);
}

TEST_F(HuntRulesTest, ReturnToCampAndTheRange)
{
    startAt(QStringLiteral("3Pstnd2"), place::Stand);
    int ends = 0;
    rules.hooks().endOfDay = [&] { ++ends; };
    const QDateTime start = gs.GameTime;
    rules.Campbut_Click();
    EXPECT_EQ(shown(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    // The button keeps the stand's name in PanoName, unlike the deferred move to the camp, which
    // changes it to Pcamp.
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd2"));
    EXPECT_EQ(minutesSince(start), 60);
    // The hour back to the camp is added with the end-of-day check.
    EXPECT_EQ(ends, 1);

    screens.actions[QString::fromLatin1(screen::Weapons)] = [this] { gs.Weapon = 8; };
    rules.selectHotspot(QStringLiteral("&range"));
    EXPECT_EQ(shown(), QStringLiteral("13range.svh"));
    EXPECT_EQ(int(gs.LocKind), place::Range);
    EXPECT_TRUE(view.button(HuntButton::ChangeWeapon));
    int ranges = 0;
    rules.hooks().prepareRange = [&] { ++ranges; };
    // Target 1 prepares the range and opens its screen. The next one, 3, given with spaces around
    // it, does neither: its number goes to the flow state and a cue is said.
    rules.selectHotspot(QStringLiteral(":1"));
    EXPECT_EQ(ranges, 1);
    EXPECT_EQ(screens.opened.back(), QStringLiteral("Trange"));
    rules.selectHotspot(QStringLiteral(": 3 "));
    EXPECT_EQ(ranges, 1);
    EXPECT_EQ(gs.FlowState, QStringLiteral("3"));
    EXPECT_EQ(cues.back(), QStringLiteral("target"));
}

// Only the stopped mode closes the channel and clears the busy flag; a paused or merely open
// channel still counts as in use.
TEST_F(HuntRulesTest, SoundChannelIsFreedWhenItStops)
{
    struct Case {
        int mode;
        bool closed;
    };
    const Case cases[] = {{mci::Stopped, true}, {mci::Playing, false}, {mci::Paused, false}, {mci::Open, false}};
    for (const Case& c : cases) {
        gs.MediaBusy = True;
        sound.log.clear();
        rules.MCIWnd1_OnMode(c.mode);
        EXPECT_EQ(gs.MediaBusy != 0, !c.closed) << c.mode;
        EXPECT_EQ(sound.log, c.closed ? QStringList{QStringLiteral("Close")} : QStringList{}) << c.mode;
    }
}

TEST_F(HuntRulesTest, EncounterTickWithoutAHook)
{
    // A flow request is carried out on the encounter tick even when no hook is set.
    gs.FlowState = flow::Restart;
    rules.Timer2_Timer();
    EXPECT_EQ(app.restarts, 1);
    EXPECT_FALSE(view.encounterTimer);  // the restart stops it
    int ticks = 0;
    rules.hooks().encounterTick = [&] {
        ++ticks;
        // The timer is already off when the hook runs, so a tick that takes long is not overtaken
        // by the next one.
        EXPECT_FALSE(view.encounterTimer);
    };
    // Switched on again by hand, because the restart above stopped it.
    view.encounterTimer = true;
    rules.Timer2_Timer();
    EXPECT_EQ(ticks, 1);
}

TEST_F(HuntRulesTest, CallAndWind)
{
    // With the call's slot empty, the button neither plays a sound nor marks a call as used.
    rules.Callbutton_Click();
    EXPECT_TRUE(sound.log.isEmpty());
    EXPECT_EQ(int(gs.CallUsed), 0);
    gs.Equip[slot::Calls] = 3;
    rules.Callbutton_Click();
    // The item's number picks the sound: item 3 plays item3.wav.
    EXPECT_TRUE(sound.file.endsWith(QStringLiteral("sound/item3.wav"))) << sound.file;
    EXPECT_EQ(sound.log.back(), QStringLiteral("PLAY"));
    EXPECT_EQ(int(gs.CallUsed), int(True));
    EXPECT_EQ(int(gs.MediaBusy), int(True));

    gs.WindDir = 7;
    gs.WindStrength = 4;
    random.draws = {0.1, 0.1};
    rules.changeWind();
    // The label gives the strength first and then the direction.
    EXPECT_EQ(view.text(HuntText::Wind), QStringLiteral("Strong N"));
}

class OpticsRules : public HuntRulesTest {
protected:
    // The stand and the item are set before the arrival, because arriving already sets the optics
    // button and the frame picture from them.
    void atStand(int stand, int optics)
    {
        gs.StandNum = stand;
        gs.Equip[slot::Optics] = optics;
        startAt(QStringLiteral("3Pstnd") + QString::number(stand), place::Stand);
    }
};

TEST_F(OpticsRules, RaisingAndLoweringAndTheOpticsPanorama)
{
    atStand(2, 1);
    EXPECT_TRUE(view.button(HuntButton::Scope));
    EXPECT_EQ(view.opticsFrame, QStringLiteral("art\\1bino.bmp"));
    EXPECT_FALSE(view.rangefinderFrame);
    // The look is carried both ways: raising takes the main view's pan, 100 degrees, into the
    // optics, and lowering brings the optics' pan, 140 degrees, back to the main view.
    gs.ViewPan1 = 100 * 3600;
    rules.Scopeon();
    EXPECT_EQ(int(gs.OpticsUp), 1);
    EXPECT_EQ(view.panoramaName(HuntPanorama::Optics), QStringLiteral("63Pstnd2.svh"));
    EXPECT_EQ(rules.opticsLoads(), 1);
    EXPECT_TRUE(view.opticsPanel);
    EXPECT_TRUE(view.optics.shown);
    EXPECT_FALSE(view.main.shown);
    EXPECT_EQ(view.optics.direction, 100 * 3600);
    EXPECT_EQ(view.focused, HuntPanorama::Optics);
    EXPECT_EQ(view.text(HuntText::Scope), QStringLiteral("Optics Down"));
    EXPECT_EQ(int(gs.OpticsPower), 2);  // 3 / 2, halves to the even number
    // A marker value: a second raise that ran in full would set item 1's zoom of 1.5 again.
    view.optics.zoom = 3.0;
    rules.Scopeon();  // already up: nothing
    EXPECT_DOUBLE_EQ(view.optics.zoom, 3.0);

    gs.ViewPan2 = 140 * 3600;
    rules.Scope_Click();
    EXPECT_EQ(int(gs.OpticsUp), 0);
    EXPECT_EQ(int(gs.OpticsPower), 0);
    EXPECT_FALSE(view.opticsPanel);
    EXPECT_TRUE(view.main.shown);
    EXPECT_EQ(view.main.direction, 140 * 3600);
    EXPECT_EQ(view.text(HuntText::Scope), QStringLiteral("Optics Up"));
    rules.Scopeoff();  // already down: nothing
    EXPECT_EQ(view.main.direction, 140 * 3600);

    // The same stand does not load again; another stand or world does.
    rules.Scope_Click();
    // The panorama is kept while the optics are down, so raising them again at the same stand
    // costs no load.
    EXPECT_EQ(rules.opticsLoads(), 1);
    rules.Scopeoff();
    gs.StandNum = 3;
    rules.Scopeon();
    EXPECT_EQ(rules.opticsLoads(), 2);
    EXPECT_EQ(view.panoramaName(HuntPanorama::Optics), QStringLiteral("63Pstnd3.svh"));
    rules.Scopeoff();
    // The stand's number stays 3 here; the change of world alone is enough to load again.
    gs.World = 1;
    rules.Scopeon();
    EXPECT_EQ(rules.opticsLoads(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpticsRules, ZoomAndPowerByItem)
{
    const struct {
        int item;
        double zoom;  // 0: no zoom is set
        int power;
    } cases[] = {{1, 1.5, 2}, {2, 1.2, 2}, {3, 2.2, 4}, {4, 2.3, 4}, {5, 1.1, 6}, {6, 1.1, 6}, {7, 0, 8}, {9, 0, 10}};
    for (const auto& c : cases) {
        atStand(2, c.item);
        EXPECT_EQ(view.rangefinderFrame, c.item > slot::LastBinoculars) << c.item;
        // A marker for items 7 and 9, which set no zoom: the 4.0 must still be there after
        // raising.
        view.optics.zoom = 4.0;
        rules.Scopeon();
        EXPECT_DOUBLE_EQ(view.optics.zoom, c.zoom > 0 ? c.zoom : 4.0) << c.item;
        EXPECT_EQ(int(gs.OpticsPower), c.power) << c.item;
        // Lowered for the next round: raising optics that are already up does nothing, so the next
        // item's zoom would not be set.
        rules.Scopeoff();
    }
}

// A game comes back with its optics as it was saved: raised at a stand with
// optics, down (and without their power) everywhere else.
TEST_F(OpticsRules, LoadedGameKeepsItsOpticsRaised)
{
    // All three are needed for the optics to come back raised: the flag, a stand and an item in
    // the slot. Each of the last three cases lacks one of them.
    const struct {
        const char* what;
        int opticsUp, locKind, item;
        bool raised;
        int power;
    } cases[] = {{"raised at a stand", 1, place::Stand, 1, true, 2},
                 {"raised at a stand, rangefinder", 1, place::Stand, 7, true, 8},
                 {"lowered at a stand", 0, place::Stand, 1, false, 0},
                 {"raised flag at the camp", 1, place::Camp, 1, false, 0},
                 {"raised flag without optics", 1, place::Stand, 0, false, 0}};
    for (const auto& c : cases) {
        gs.OpticsUp = c.opticsUp;
        // Differs from every expected power, so the 2 and the 8 must have been worked out anew
        // from the item, and the 0 set on purpose.
        gs.OpticsPower = 5;  // as saved
        gs.Equip[slot::Optics] = c.item;
        gs.StandNum = 2;
        startAt(c.locKind == place::Stand ? QStringLiteral("3Pstnd2") : QStringLiteral("Pcamp"), c.locKind);
        EXPECT_EQ(int(gs.OpticsUp), c.raised ? 1 : 0) << c.what;
        EXPECT_EQ(view.opticsPanel, c.raised) << c.what;
        EXPECT_EQ(view.main.shown, !c.raised) << c.what;
        EXPECT_EQ(view.text(HuntText::Scope), c.raised ? QStringLiteral("Optics Down") : QStringLiteral("Optics Up")) << c.what;
        // For optics saved as lowered the power is not checked, so the 0 in that row of the table
        // is not a promise.
        if (c.opticsUp != 0 || c.raised) {
            EXPECT_EQ(int(gs.OpticsPower), c.power) << c.what;
        }
        if (c.raised) {
            EXPECT_TRUE(view.optics.shown) << c.what;
            EXPECT_EQ(view.panoramaName(HuntPanorama::Optics), QStringLiteral("63Pstnd2.svh")) << c.what;
            EXPECT_EQ(view.focused, HuntPanorama::Optics) << c.what;
        }
        rules.Scopeoff();
    }
}

// The optics view keeps its panorama only while it is the one of the stand:
// the same stand and world in the other content set (a new start-up may
// answer the expansion question otherwise) loads the other one.
TEST_F(OpticsRules, OtherContentSetLoadsItsOwnOpticsPanorama)
{
    atStand(2, 1);
    rules.Scopeon();
    rules.Scopeoff();
    // Stand and world stay the same; only the content set changes, and with it the panorama's
    // name, from 63Pstnd2 to 63P2snd2.
    gs.PlayExpansion = True;
    rules.Scopeon();
    EXPECT_EQ(rules.opticsLoads(), 2);
    EXPECT_EQ(view.panoramaName(HuntPanorama::Optics), QStringLiteral("63P2snd2.svh"));
}

// Each button looks at its own slot alone and shows for an item above 0; the last case has a wind
// indicator without optics or a call.
TEST_F(OpticsRules, GearButtonsFollowTheEquipment)
{
    const struct {
        int optics, call, wind;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {5, 3, 0}, {0, 0, 2}};
    for (const auto& c : cases) {
        gs.Equip[slot::Optics] = c.optics;
        gs.Equip[slot::Calls] = c.call;
        gs.Equip[slot::WindIndicator] = c.wind;
        rules.SetItembuttons();
        EXPECT_EQ(view.button(HuntButton::Scope), c.optics > 0);
        EXPECT_EQ(view.button(HuntButton::Call), c.call > 0);
        EXPECT_EQ(view.button(HuntButton::Wind), c.wind > 0);
    }
}

TEST_F(HuntRulesTest, TheScreensCreationReadsTheTagLimitsOnce)
{
    // A missing table is told and leaves the limits as they were.
    gs.TagLimit[3] = 7;
    rules.screenCreated();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_EQ(int(gs.TagLimit[3]), 7);

    QByteArray limits;
    // Seventeen rows running 1, 2, 3, 1, 2, 3 and so on, so a table read one row off would not
    // match. Row 3 holds 1, which differs from the 7 set before.
    for (int i = 0; i <= 16; ++i)
        limits += QByteArray::number(i % 3 + 1) + "\r\n";
    folder.write(QStringLiteral("content/data/taglimt.csv"), limits);
    rules.screenCreated();
    // Still the one message from the missing table: the second reading succeeds without a word.
    EXPECT_EQ(messages.shown.size(), 1u);
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(int(gs.TagLimit[i]), i % 3 + 1) << i;
}

}  // namespace
}  // namespace rw::test

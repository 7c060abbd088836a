// The hunt screen over the real content: walking the graph, the stand
// arrival, the range, the compass, the bars, the optics and the voice.
#include "hunt_support.h"

#include "core/wait_until.h"
#include "platform/media/media_player.h"
#include "platform/widgets/picture_button.h"
#include "support/case_names.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace rw::test {
namespace {

using Walk = HuntFixture;

TEST_F(Walk, LodgeToCampTakesTwoHours)
{
    startAt(QStringLiteral("3lodge"), 0);
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));
    // Taken before the walk because the walk itself moves GameTime. Two hours on, the clock reads
    // 8:00 AM, so this game starts at six in the morning.
    const QDateTime before = gs.GameTime;
    select(QStringLiteral("^camp"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pcamp"));
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(before.secsTo(gs.GameTime), 2 * 3600);
    EXPECT_EQ(control<QLabel>("Timebox")->text(), QStringLiteral("8:00 AM"));
    // The walk ends with the view at its normal zoom, free to turn.
    EXPECT_DOUBLE_EQ(hunt->mainView().zoom(), 1.0);
    EXPECT_TRUE(hunt->mainView().navigation());
    EXPECT_TRUE(hunt->mainView().hotspotEvents());
    EXPECT_TRUE(hunt->encounterTimerOn());
}

// A walk needs a row that leads from here to the named place. Without one the panorama and LocKind
// must stay, and hotspot events must stay on, or the player would be stuck in a view that no
// longer answers.
TEST_F(Walk, MoveWithoutPathsRowDoesNothing)
{
    startAt(QStringLiteral("3lodge"), 0);
    select(QStringLiteral("^nowhere"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));
    EXPECT_EQ(int(gs.LocKind), 0);
    EXPECT_TRUE(hunt->mainView().hotspotEvents());
}

// One row of the arrival test: what the player picks on the way, whether the hunter then stays at
// the stand, and the screens that must have opened, in that order.
struct Arrival {
    // 0 stands for no quarry picked; the arrival then stops after the licence screen.
    int species;
    // 0 stands for no weapon picked; all three screens open, yet the hunter still ends at the
    // camp.
    int weapon;
    bool atStand;
    QStringList shown;
};

class StandArrival : public HuntFixture, public ::testing::WithParamInterface<Arrival> {};

TEST_P(StandArrival, QuarryAndWeaponDecideWhereTheHunterEnds)
{
    const Arrival a = GetParam();
    startAt(QStringLiteral("Pcamp"), 2);
    // The picks must be in place before the walk starts, because the walk itself opens the screens
    // that ask for them and goes on with what it finds there.
    chooseOnArrival(a.species, a.weapon);
    const QDateTime before = gs.GameTime;
    select(QStringLiteral("^3Pstnd2"));
    // The whole list is compared, so a screen too many, a screen missing or a wrong order each
    // fail the row.
    EXPECT_EQ(screens.shown, a.shown);
    // The licence screen opened on arrival gets mode 2, while the licence hotspot in the lodge
    // opens the same screen with mode 1.
    EXPECT_EQ(int(gs.RecordMode), 2);
    // PanoName follows the row even when the hunter is sent to the camp.
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd2"));
    if (a.atStand) {
        EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd2.svh"));
        EXPECT_EQ(int(gs.LocKind), 3);
        EXPECT_EQ(int(gs.StandNum), 2);
        EXPECT_EQ(gs.StandDesc, QStringLiteral("Box blind at the cornfield"));
        EXPECT_EQ(control<PictureButton>("Poidescript")->caption(), QStringLiteral("Box blind at the cornfield\r\n"));
        // The hour is charged only to a hunter who takes the stand. One sent back to the camp has
        // lost no time, as the other branch checks.
        EXPECT_EQ(before.secsTo(gs.GameTime), 3600);
        EXPECT_TRUE(up(control<QLabel>("Huntbox")));
        EXPECT_TRUE(cues.contains(QStringLiteral("smallg")));
    } else {
        EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
        EXPECT_EQ(int(gs.LocKind), 2);
        EXPECT_EQ(before.secsTo(gs.GameTime), 0);
        EXPECT_TRUE(up(control<QLabel>("frmCamp")));
        EXPECT_FALSE(up(control<QLabel>("Huntbox")));
    }
}

// The rows take the arrival one step further each time: no quarry, a quarry without a weapon, then
// both. Only the last reaches the stand.
INSTANTIATE_TEST_SUITE_P(
    Choices, StandArrival,
    ::testing::Values(Arrival{0, 0, false, {"Licence"}}, Arrival{16, 0, false, {"Licence", "Talkform", "Weapons"}},
                      Arrival{16, 1, true, {"Licence", "Talkform", "Weapons"}}),
    [](const ::testing::TestParamInfo<Arrival>& i) {
        // Builds names such as Species16Weapon1. GoogleTest wants each name unique and made of
        // letters, digits and underscores, so a second row with the same species and weapon would
        // need something more in its name.
        return "Species" + std::to_string(i.param.species) + "Weapon" + std::to_string(i.param.weapon);
    });

// The word spoken on arrival depends on the species number and on the content in play: species 7
// gives mediumg in the base game and smallg in the expansion, so the number alone doesn't settle
// it.
TEST_F(Walk, SizeWordFollowsTheHuntedSpecies)
{
    const struct {
        int species;
        int expansion;
        const char* word;
    } cases[] = {{7, 0, "mediumg"}, {7, 1, "smallg"}, {13, 0, "mediumg"}, {9, 0, "largeg"}, {12, 1, "smallg"}};
    for (const auto& c : cases) {
        // The expansion flag and the data folder go together and are set before startAt, so that
        // the walk uses the content the row is about.
        gs.PlayExpansion = c.expansion;
        gs.DbaseDir = c.expansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
        startAt(c.expansion ? QStringLiteral("P2camp") : QStringLiteral("Pcamp"), 2);
        chooseOnArrival(c.species, 1);
        // Drops the words of earlier rows. Without this the row for species 13 would pass on the
        // mediumg left over from species 7.
        cues.clear();
        select(c.expansion ? QStringLiteral("^3P2snd1") : QStringLiteral("^3Pstnd1"));
        EXPECT_TRUE(cues.contains(QString::fromLatin1(c.word))) << c.species << " " << c.expansion << ": " << cues.join(',').toStdString();
    }
}

// The camp button is the quick way back: it costs one hour and needs no hotspot.
TEST_F(Walk, ReturnToCampFromAStand)
{
    startAt(QStringLiteral("Pcamp"), 2);
    chooseOnArrival(16, 1);
    select(QStringLiteral("^3Pstnd3"));
    // An assertion rather than an expectation, since a hunter who was sent back to the camp on
    // arrival would make the checks below meaningless.
    ASSERT_EQ(int(gs.LocKind), 3);
    const QDateTime before = gs.GameTime;
    QTest::mouseClick(control<PictureButton>("Campbut"), Qt::LeftButton);
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), 2);
    // PanoName keeps the stand although the view and LocKind already say camp. Code that wants to
    // know where the hunter is can't rely on PanoName alone.
    EXPECT_EQ(gs.PanoName, QStringLiteral("3Pstnd3"));
    EXPECT_EQ(before.secsTo(gs.GameTime), 3600);
    EXPECT_TRUE(up(control<QLabel>("frmCamp")));
}

// Here the way back leads through the hotspots, stand to camp to lodge. Each step needs a path
// from the place just reached, so the test also shows that a walk leaves the next one possible.
TEST_F(Walk, StandBackToCampAlongTheTrail)
{
    startAt(QStringLiteral("Pcamp"), 2);
    chooseOnArrival(16, 1);
    select(QStringLiteral("^3Pstnd1"));
    ASSERT_EQ(shownPanorama(), QStringLiteral("13Pstnd1.svh"));
    select(QStringLiteral("^camp"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), 2);
    select(QStringLiteral("^3lodge"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));
    EXPECT_EQ(int(gs.LocKind), 0);
    EXPECT_TRUE(up(control<QLabel>("frmLodge")));
}

TEST_F(Walk, RangeAndLanes)
{
    startAt(QStringLiteral("3lodge"), 0);
    // The action runs when the named screen opens, so the player picks weapon 8, a bow, while the
    // walk to the range is under way.
    screens.actions.insert(QStringLiteral("Weapons"), [this] { gs.Weapon = 8; });
    select(QStringLiteral("&range"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("13range.svh"));
    EXPECT_EQ(int(gs.LocKind), 5);
    // The range leaves PanoName at the lodge, so the name there tells where the hunter came from.
    // LocKind 5 is what marks the range.
    EXPECT_EQ(gs.PanoName, QStringLiteral("3lodge"));
    EXPECT_TRUE(up(control<QLabel>("frmCamp")));
    EXPECT_TRUE(up(control<PictureButton>("ChangeWep")));

    // Counts the calls of the range hook. It must run once for a lane that opens and not at all
    // for a lane that is refused.
    int prepared = 0;
    hunt->hooks().prepareRange = [&] { ++prepared; };
    screens.shown.clear();
    select(QStringLiteral(":1"));  // the bow lane
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("Trange")});
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(gs.FlowState, QStringLiteral("1"));

    screens.shown.clear();
    cues.clear();
    select(QStringLiteral(":3"));  // the rifle lane, with a bow
    EXPECT_FALSE(screens.shown.contains(QStringLiteral("Trange")));
    EXPECT_EQ(cues, QStringList{QStringLiteral("target")});
    // FlowState takes the lane number even when the lane is refused, so it tells which lane was
    // picked and not that the shooting began.
    EXPECT_EQ(gs.FlowState, QStringLiteral("3"));
    EXPECT_EQ(prepared, 1);
}

// Tries each weapon on all four lanes, since opening the right lane isn't enough: the other three
// must stay shut. Weapons 1 and 4 share lane 3, 6 and 7 share lane 2, 8 and 9 share lane 1, and
// weapon 5 has lane 0 to itself.
TEST_F(Walk, LaneOfEachWeapon)
{
    startAt(QStringLiteral("3range"), 5);
    const struct {
        int weapon;
        const char* lane;
    } cases[] = {{1, "3"}, {4, "3"}, {5, "0"}, {6, "2"}, {7, "2"}, {8, "1"}, {9, "1"}};
    for (const auto& c : cases) {
        gs.Weapon = c.weapon;
        for (const char* lane : {"0", "1", "2", "3"}) {
            // Cleared for each lane, or a Trange opened by one lane would count for the lanes
            // after it.
            screens.shown.clear();
            select(QStringLiteral(":") + QString::fromLatin1(lane));
            // qstrcmp compares the characters; == on two char pointers would only compare
            // addresses. For weapon 5 the expected value is true at lane 0 and false at 1, 2 and
            // 3.
            EXPECT_EQ(screens.shown.contains(QStringLiteral("Trange")), qstrcmp(lane, c.lane) == 0)
                << "weapon " << c.weapon << " lane " << lane;
        }
    }
    // With no weapon in hand none of the lanes may open, so here one check after all four is
    // enough.
    gs.Weapon = 0;
    screens.shown.clear();
    for (const char* lane : {"0", "1", "2", "3"})
        select(QStringLiteral(":") + QString::fromLatin1(lane));
    EXPECT_FALSE(screens.shown.contains(QStringLiteral("Trange")));
}

// Directions are in seconds of arc, 3600 to a degree, and 0 is south. The word changes at whole
// degrees: 22 degrees and 3599 seconds is still S, 23 degrees is SW. South lies on both sides of
// zero, from 339 to 360 and from 0 to 22. Past 360 the caption is empty. So it is for -1, which a
// plain division by 3600 would round to 0 and call S.
TEST_F(Walk, CompassWordsAtTheBoundaries)
{
    const struct {
        qint64 direction;
        const char* word;
    } cases[] = {{0, "S"},           {22 * 3600 + 3599, "S"}, {23 * 3600, "SW"}, {68 * 3600 + 3599, "SW"},
                 {69 * 3600, "W"},   {112 * 3600, "W"},       {113 * 3600, "NW"}, {158 * 3600, "NW"},
                 {159 * 3600, "N"},  {648000, "N"},           {202 * 3600, "N"}, {203 * 3600, "NE"},
                 {248 * 3600, "NE"}, {249 * 3600, "E"},       {293 * 3600, "E"}, {294 * 3600, "SE"},
                 {338 * 3600, "SE"}, {339 * 3600, "S"},       {360 * 3600, "S"}, {361 * 3600, ""},
                 {-1, ""},           {-3600, ""}};
    for (const auto& c : cases) {
        // The handler is called directly, which allows directions such as -1 and 361 degrees
        // without asking a view to turn there.
        hunt->rules().SVOnLocation(c.direction);
        EXPECT_EQ(control<PictureButton>("compass")->caption(), QString::fromLatin1(c.word)) << c.direction;
    }
}

TEST_F(Walk, TurningTheViewUpdatesTheCompassAndViewPan)
{
    startAt(QStringLiteral("3lodge"), 0);
    hunt->mainView().setViewDirection(90 * 3600);
    EXPECT_EQ(control<PictureButton>("compass")->caption(), QStringLiteral("W"));
    // ViewPan1 gets the direction as it came, in seconds of arc: 90 degrees is stored as 324000.
    EXPECT_EQ(int(gs.ViewPan1), 90 * 3600);
}

// Clearheadbox puts up the blank panel and Setheadbox replaces it with the bars for LocKind. Each
// row starts from the cleared state, so that what is up afterwards comes from this row's kind and
// not from the one before.
TEST_F(Walk, BarsAtEachKindOfPlace)
{
    const struct {
        int kind;
        bool main, lodge, stand, camp, changeWep;
    } cases[] = {{0, true, true, false, false, false},
                 {3, true, false, true, false, false},
                 {2, true, false, false, true, false},
                 {5, true, false, false, true, true}};
    for (const auto& c : cases) {
        hunt->rules().Clearheadbox();
        // Hidden by hand so that a button left from another place can't pass for one that
        // Setheadbox put up.
        control<PictureButton>("ChangeWep")->hide();
        gs.LocKind = c.kind;
        hunt->rules().Setheadbox();
        EXPECT_FALSE(up(control<QLabel>("frmBlank"))) << c.kind;
        EXPECT_EQ(up(control<QLabel>("frmMain")), c.main) << c.kind;
        EXPECT_EQ(up(control<QLabel>("frmLodge")), c.lodge) << c.kind;
        EXPECT_EQ(up(control<QLabel>("Huntbox")), c.stand) << c.kind;
        EXPECT_EQ(up(control<QLabel>("frmCamp")), c.camp) << c.kind;
        // The weapon button and the sign share the camp bar, so they are checked only for kinds 2
        // and 5, where that bar is up. The changeWep values of the other two rows are not
        // compared.
        if (c.kind != 0 && c.kind != 3) {
            EXPECT_EQ(up(control<PictureButton>("ChangeWep")), c.changeWep) << c.kind;
            // The camp bar never stands empty: its sign shows where the button does not.
            EXPECT_EQ(up(control<QLabel>("campSign")), !c.changeWep) << c.kind;
            if (!c.changeWep) {
                EXPECT_EQ(control<QLabel>("campSign")->text(), QStringLiteral("Piedmont"));
            }
        }
    }
    // A place of kind 1 keeps the bars as they were: here the blank panel.
    hunt->rules().Clearheadbox();
    gs.LocKind = 1;
    hunt->rules().Setheadbox();
    EXPECT_TRUE(up(control<QLabel>("frmBlank")));
    EXPECT_FALSE(up(control<QLabel>("frmMain")));
}

TEST_F(Walk, ClearheadboxStopsTheEncounterTimer)
{
    // Turned on first, otherwise the timer could be off for another reason and the check would
    // prove nothing.
    hunt->setEncounterTimer(true);
    hunt->rules().Clearheadbox();
    EXPECT_FALSE(hunt->encounterTimerOn());
    EXPECT_TRUE(up(control<QLabel>("frmBlank")));
}

// Slot 7 of Equip holds the optics, 8 the call and 11 the wind gear. A number above zero shows the
// button, whichever item it is. The last row takes optics and call away again, so the buttons must
// also disappear.
TEST_F(Walk, GearButtonsFollowTheEquipment)
{
    const struct {
        int optics, call, wind;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {5, 3, 0}, {0, 0, 2}};
    for (const auto& c : cases) {
        gs.Equip[7] = c.optics;
        gs.Equip[8] = c.call;
        gs.Equip[11] = c.wind;
        hunt->rules().SetItembuttons();
        EXPECT_EQ(up(control<PictureButton>("Scope")), c.optics > 0);
        EXPECT_EQ(up(control<PictureButton>("Callbutton")), c.call > 0);
        EXPECT_EQ(up(control<PictureButton>("Windbut")), c.wind > 0);
    }
}

// A click without a call must not count as a call used, nor take the sound channel: a busy mark
// with no sound behind it would have no end to clear it.
TEST_F(Walk, CallButtonWithoutCallDoesNothing)
{
    gs.Equip[8] = 0;
    hunt->Callbutton_Click();
    EXPECT_EQ(int(gs.CallUsed), 0);
    EXPECT_EQ(int(gs.MediaBusy), 0);
}

// Puts the hunter at a stand by setting the state directly, without the walk and its arrival
// screens, so that the optics tests depend on nothing but the stand and the item in slot 7.
class Optics : public HuntFixture {
protected:
    void atStand(int stand, int opticsItem)
    {
        gs.PanoName = QStringLiteral("3Pstnd") + QString::number(stand);
        gs.LocKind = 3;
        gs.StandNum = stand;
        gs.Equip[7] = opticsItem;
        // Comes last, when the place, the stand and the item are already set.
        hunt->rules().Surrinit();
    }
};

// Raising the optics loads the panorama of the stand, swaps the two views and sets OpticsUp;
// lowering undoes the swap. Both must do nothing when the optics are already where they should be.
TEST_F(Optics, RaisingTwiceDoesNothingTheSecondTime)
{
    atStand(2, 1);
    hunt->rules().Scopeon();
    EXPECT_EQ(int(gs.OpticsUp), 1);
    EXPECT_EQ(hunt->opticsLoads(), 1);
    // The optics view puts 6 before the place where the main view puts 1, so stand 2 gives
    // 63Pstnd2.svh here.
    EXPECT_EQ(hunt->opticsView().panoramaName(), QStringLiteral("63Pstnd2.svh"));
    EXPECT_TRUE(up(control<QLabel>("opticspic")));
    EXPECT_FALSE(up(&hunt->mainView()));
    EXPECT_EQ(control<PictureButton>("Scope")->caption(), QStringLiteral("Optics Down"));
    // A mark for the second raise: item 1 sets a zoom of 1.5, so if Scopeon ran through again the
    // 3.0 would be lost.
    hunt->opticsView().setZoom(3.0);
    hunt->rules().Scopeon();
    EXPECT_EQ(hunt->opticsLoads(), 1);
    EXPECT_DOUBLE_EQ(hunt->opticsView().zoom(), 3.0);

    hunt->rules().Scopeoff();
    EXPECT_EQ(int(gs.OpticsUp), 0);
    EXPECT_EQ(int(gs.OpticsPower), 0);
    EXPECT_FALSE(up(control<QLabel>("opticspic")));
    EXPECT_TRUE(up(&hunt->mainView()));
    EXPECT_EQ(control<PictureButton>("Scope")->caption(), QStringLiteral("Optics Up"));
    hunt->rules().Scopeoff();  // lowering when down does nothing
    EXPECT_EQ(int(gs.OpticsUp), 0);
}

// The optics panorama stays loaded while the optics are down, and opticsLoads counts the real
// loads: two raises at stand 2 make one load, and the raise at stand 3 makes the second.
TEST_F(Optics, SameStandDoesNotReloadANewOneDoes)
{
    atStand(2, 1);
    hunt->rules().Scopeon();
    hunt->rules().Scopeoff();
    hunt->rules().Scopeon();
    EXPECT_EQ(hunt->opticsLoads(), 1);
    hunt->rules().Scopeoff();
    // Only StandNum changes, PanoName still says stand 2. The name expected below therefore shows
    // that the optics follow StandNum.
    gs.StandNum = 3;
    hunt->rules().Scopeon();
    EXPECT_EQ(hunt->opticsLoads(), 2);
    EXPECT_EQ(hunt->opticsView().panoramaName(), QStringLiteral("63Pstnd3.svh"));
}

// Items 1 to 6 each set their own zoom. Items 7 and 9 set none and leave the view at the zoom it
// had.
TEST_F(Optics, ZoomByItem)
{
    const struct {
        int item;
        double zoom;  // 0: no zoom value is set
    } cases[] = {{1, 1.5}, {2, 1.2}, {3, 2.2}, {4, 2.3}, {5, 1.1}, {6, 1.1}, {7, 0}, {9, 0}};
    atStand(2, 1);
    for (const auto& c : cases) {
        gs.Equip[7] = c.item;
        // 4.0 is a zoom that no item sets. Item 1 must turn it into 1.5, while after item 7 it
        // must still be 4.0.
        hunt->opticsView().setZoom(4.0);
        hunt->rules().Scopeon();
        EXPECT_DOUBLE_EQ(hunt->opticsView().zoom(), c.zoom > 0 ? c.zoom : 4.0) << c.item;
        EXPECT_EQ(int(gs.OpticsUp), 1);
        // Lowered before the next row, because a raise with the optics already up would do nothing
        // and the next item would keep this one's zoom.
        hunt->rules().Scopeoff();
    }
}

// Only one of the two views is up at a time, so the direction has to pass from one to the other on
// each change. Otherwise the hunter would look somewhere else after raising or lowering the
// optics.
TEST_F(Optics, ViewsHandTheirDirectionOver)
{
    atStand(2, 1);
    hunt->mainView().setViewDirection(100 * 3600);
    hunt->rules().Scopeon();
    EXPECT_EQ(hunt->opticsView().viewDirection(), 100 * 3600);
    hunt->opticsView().setViewDirection(140 * 3600);
    hunt->rules().Scopeoff();
    EXPECT_EQ(hunt->mainView().viewDirection(), 140 * 3600);
}

// The distance is worked out with any optics; only the label needs an item above 4. Items 1 and 4
// therefore store 55 yards without showing it, and items 5 and 6 show it until the hotspot is
// left.
TEST_F(Optics, RangeLabelOnlyWithARangefinder)
{
    for (int item : {1, 4, 5, 6}) {
        atStand(1, item);
        hunt->rules().SetItembuttons();
        hunt->rules().Scopeon();
        // Emitting the signal stands in for the pointer reaching the hotspot, so the test doesn't
        // depend on where the hotspot lies in the picture.
        emit hunt->opticsView().enterHotspot(QStringLiteral("~Ppoi12"), 0);
        EXPECT_EQ(up(control<QLabel>("Rangelab")), item > 4) << item;
        EXPECT_EQ(int(gs.RangeYards), 55);
        if (item > 4) {
            EXPECT_EQ(control<QLabel>("Rangelab")->text(), QStringLiteral("55 yards"));
        }
        emit hunt->opticsView().leaveHotspot(QStringLiteral("~Ppoi12"), 0);
        EXPECT_FALSE(up(control<QLabel>("Rangelab")));
        hunt->rules().Scopeoff();
    }
    // Optics down: no label even with a rangefinder.
    atStand(1, 5);
    emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi12"), 0);
    EXPECT_FALSE(up(control<QLabel>("Rangelab")));
}

// The caption has two parts, the stand's description and the point's, with a line break between
// them. Leaving the hotspot removes the second part but keeps the break, so the bare stand caption
// ends in \r\n.
TEST_F(Walk, PointOfInterestDescriptionAndLeave)
{
    gs.StandDesc = QStringLiteral("Ladder stand on Oak Ridge");
    startAt(QStringLiteral("3Pstnd1"), 3);
    emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi13"), 0);
    EXPECT_EQ(control<PictureButton>("Poidescript")->caption(), QStringLiteral("Ladder stand on Oak Ridge\r\nScrape line at the timber edge"));
    EXPECT_EQ(int(gs.RangeBand), 1);
    EXPECT_EQ(int(gs.RangeYards), 90);
    emit hunt->mainView().leaveHotspot(QStringLiteral("~Ppoi13"), 0);
    EXPECT_EQ(control<PictureButton>("Poidescript")->caption(), QStringLiteral("Ladder stand on Oak Ridge\r\n"));
}

// The hunt screen lives on from game to game: a game loaded at a stand
// shows its stand and its wind, and the next new game the calm again.
TEST_F(Walk, ALoadedGameShowsItsStandAndWindANewGameTheCalm)
{
    // Set before startAt, which has to find out from FlowState whether the game was loaded or
    // begun anew.
    gs.FlowState = QString(flow::Loaded);
    gs.StandDesc = QStringLiteral("Ladder stand on Oak Ridge");
    gs.WindStrength = 1;
    gs.WindDir = 1;
    startAt(QStringLiteral("3Pstnd1"), 3);
    EXPECT_EQ(control<PictureButton>("Poidescript")->caption(), QStringLiteral("Ladder stand on Oak Ridge\r\n"));
    EXPECT_EQ(control<PictureButton>("Windbut")->caption(), QStringLiteral("Breezy NE"));

    gs.FlowState = QString(flow::Restart);
    // Strength 0 and direction 0 read No Wind here, but a wind change that ends at strength 0
    // reads Light. The calm belongs to the start of a game and can't be told from the two numbers
    // alone.
    gs.WindStrength = 0;
    gs.WindDir = 0;
    startAt(QStringLiteral("3lodge"), 0);
    EXPECT_EQ(control<PictureButton>("Windbut")->caption(), QStringLiteral("No Wind"));
}

// The description and the animal are two separate matters: a point with no row changes neither
// caption nor distance, but if the animal is there the shot still takes place, with its three
// hooks run once each.
TEST_F(Walk, PointOfInterestWithoutPathsRowStillRunsTheAnimalTest)
{
    startAt(QStringLiteral("3Pstnd1"), 3);
    control<PictureButton>("Poidescript")->setCaption(QStringLiteral("as it was"));
    // A value set only to be recognised afterwards: if the missing row were read as zero, the 7
    // would be gone.
    gs.RangeYards = 7;
    gs.Species = 16;
    // PoiName holds the hotspot in capitals while the view reports ~Ppoi99, so the two have to
    // match regardless of case.
    hunt->rules().PoiName = QStringLiteral("~PPOI99");
    int prepared = 0, judged = 0, checked = 0;
    hunt->hooks().prepareShot = [&] { ++prepared; };
    hunt->hooks().judgeShot = [&] { ++judged; };
    hunt->hooks().endChecks = [&] { ++checked; };
    emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi99"), 0);
    EXPECT_EQ(control<PictureButton>("Poidescript")->caption(), QStringLiteral("as it was"));
    EXPECT_EQ(int(gs.RangeYards), 7);
    EXPECT_FALSE(up(control<QLabel>("Rangelab")));
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("Videoshot")});
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(judged, 1);
    EXPECT_EQ(checked, 1);
}

// One random draw decides whether a tracked animal gets away, and the chance depends on the shot.
// With result 4 a draw of 0.49 loses it and 0.50 does not; with result 10 even 0.90 still loses
// it. A lost animal clears Species and no video follows.
TEST_F(Walk, TrackedAnimalMayBeLostOnTheWay)
{
    startAt(QStringLiteral("3Pstnd1"), 3);
    const struct {
        double u;
        int shotResult;
        bool lost;
    } cases[] = {{0.49, 4, true}, {0.50, 4, false}, {0.90, 10, true}};
    for (const auto& c : cases) {
        // Set again in each round, since a lost animal has put Species back to 0.
        gs.Species = 16;
        gs.Tracking = True;
        gs.ShotResult = c.shotResult;
        hunt->rules().PoiName = QStringLiteral("~PPOI11");
        random.draws = {c.u};
        screens.shown.clear();
        cues.clear();
        emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi11"), 0);
        // value(0) gives an empty string when nothing was said, so a missing cue fails the check
        // instead of reading past the end of the list.
        EXPECT_EQ(cues.value(0), c.lost ? QStringLiteral("escape") : QStringLiteral("bodyfind")) << c.u;
        EXPECT_EQ(int(gs.Species), c.lost ? 0 : 16);
        EXPECT_EQ(screens.shown.contains(QStringLiteral("Videoshot")), !c.lost);
        emit hunt->mainView().leaveHotspot(QStringLiteral("~Ppoi11"), 0);
    }
}

// A move asked for while a hotspot is being handled is not made on the spot. The move timer is
// started and hotspot events are turned off, so nothing else can be triggered before the timer
// makes the move.
TEST_F(Walk, PendingMoveWaitsForTheMoveTimer)
{
    startAt(QStringLiteral("3Pstnd1"), 3);
    // Plays the part of an end check that sends the hunter to the camp, which is move 1.
    hunt->hooks().endChecks = [this] { gs.PendingMove = 1; };
    emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi10"), 0);
    EXPECT_TRUE(hunt->moveTimerActive());
    EXPECT_FALSE(hunt->mainView().hotspotEvents());
    EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd1.svh"));
    // Removed before the timer's move, so that no end check can ask for another one while this is
    // carried out.
    hunt->hooks().endChecks = nullptr;
    // The handler is called directly and the test needs no waiting. It clears PendingMove and
    // turns the hotspot events on again, or the view would stay dead after the move.
    hunt->Timer1_Timer();
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pcamp"));
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(int(gs.PendingMove), 0);
    EXPECT_TRUE(hunt->mainView().hotspotEvents());

    // Move 3 leads to a stand, and StandNum says which one.
    gs.PendingMove = 3;
    gs.StandNum = 4;
    hunt->Timer1_Timer();
    EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd4.svh"));
}

// The greeting waits for the first hotspot entered in the main view and then clears its flag. The
// optics view comes first here, while the flag is still set, to show that its hotspots don't set
// the greeting off.
TEST_F(Walk, LodgeGreetingIsSaidOnce)
{
    gs.LodgeGreeting = True;
    startAt(QStringLiteral("3lodge"), 0);
    emit hunt->opticsView().enterHotspot(QStringLiteral("!store"), 0);
    EXPECT_TRUE(cues.isEmpty());
    emit hunt->mainView().enterHotspot(QStringLiteral("!store"), 0);
    EXPECT_EQ(cues, QStringList{QStringLiteral("Entry")});
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("Talkform")});
    EXPECT_EQ(int(gs.LodgeGreeting), 0);
    emit hunt->mainView().leaveHotspot(QStringLiteral("!store"), 0);
    emit hunt->mainView().enterHotspot(QStringLiteral("@guide"), 0);
    EXPECT_EQ(cues.size(), 1);
}

// The first character of a hotspot name picks what happens: ! opens the store, + the records, *
// the licence and % the test. Afterwards the lodge bar and the encounter timer must be back, as
// after any screen opened from here.
TEST_F(Walk, ScreensOfTheLodgeHotspots)
{
    startAt(QStringLiteral("3lodge"), 0);
    const struct {
        const char* hotspot;
        const char* screen;
        int recordMode;
    } cases[] = {{"!store", "Catalog", -1}, {"+records", "RecordBook", 3}, {"*licence", "Licence", 1}, {"%test", "Hunttest", -1}};
    for (const auto& c : cases) {
        screens.shown.clear();
        // -1 marks the mode as untouched. The store and the test must leave it so, while the
        // records set 3 and the licence 1.
        gs.RecordMode = -1;
        select(QString::fromLatin1(c.hotspot));
        EXPECT_EQ(screens.shown, QStringList{QString::fromLatin1(c.screen)});
        EXPECT_EQ(int(gs.RecordMode), c.recordMode);
        EXPECT_TRUE(up(control<QLabel>("frmLodge")));
        EXPECT_TRUE(hunt->encounterTimerOn());
    }
}

// With videos on, the hotspot opens the player screen. With VideoOff set, a message takes its
// place, and the encounter timer must be running again after that too.
TEST_F(Walk, MovieHotspot)
{
    startAt(QStringLiteral("3lodge"), 0);
    gs.VideoOff = 0;
    select(QStringLiteral("$movie"));
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("Aviplay")});
    EXPECT_EQ(gs.FlowState, QStringLiteral("PMovie"));
    EXPECT_EQ(int(gs.MovieSmall), 1);

    screens.shown.clear();
    gs.VideoOff = 1;
    select(QStringLiteral("$movie"));
    EXPECT_TRUE(screens.shown.isEmpty());
    // Asserted before the message is read, as messages.shown[0] on an empty list would be out of
    // range.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Unable to Show Video. Run Ridgewild Configuration Program to Enable Videos"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Videos Have Been Turned Off"));
    EXPECT_EQ(messages.shown[0].style, mb::OKOnly | mb::Information);
    EXPECT_TRUE(hunt->encounterTimerOn());
}

TEST_F(Walk, ConversationHotspotPagesTheCue)
{
    startAt(QStringLiteral("3lodge"), 0);
    select(QStringLiteral("@guide"));
    EXPECT_EQ(hunt->rules().ConvName, QStringLiteral("guide"));
    EXPECT_EQ(int(gs.ConvIndex), 0);
    EXPECT_GT(int(gs.ConvCount), 0);
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("Talkform")});
    EXPECT_TRUE(hunt->conversation().TalkPaging);
    EXPECT_TRUE(hunt->conversation().currentLine().found);
    EXPECT_FALSE(hunt->conversation().currentLine().text.isEmpty());
}

TEST_F(Walk, KeyboardPlay)
{
    startAt(QStringLiteral("3lodge"), 0);
    // A negative direction means that the view has no such hotspot, hence the assertion before the
    // view is turned there. Return then selects what lies straight ahead, the door to the camp.
    const qint64 door = hunt->mainView().hotspotDirection(QStringLiteral("^camp"));
    ASSERT_GE(door, 0);
    hunt->mainView().setViewDirection(door);
    QTest::keyClick(hunt.get(), Qt::Key_Return);
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));

    // Read again after the walk, because a new panorama is up and the direction of the lodge says
    // nothing about it.
    const qint64 before = hunt->mainView().viewDirection();
    QTest::keyClick(hunt.get(), Qt::Key_Right);
    EXPECT_NE(hunt->mainView().viewDirection(), before);

    QTest::keyClick(hunt.get(), Qt::Key_Escape);
    EXPECT_TRUE(screens.shown.contains(QStringLiteral("Filer")));
}

// The player's keys, changed while the hunt screen is up: the new ones turn
// the view and open the menu, the old ones do nothing more.
TEST_F(Walk, ReboundKeysPlayTheHunt)
{
    startAt(QStringLiteral("3lodge"), 0);
    ASSERT_TRUE(ctx.keys.setKeys(keyaction::TurnRight, {Qt::Key_D}).isEmpty());
    ASSERT_TRUE(ctx.keys.setKeys(keyaction::Menu, {Qt::Key_K}).isEmpty());
    const qint64 before = hunt->mainView().viewDirection();
    // The old keys are pressed first. They must change nothing, which also keeps the direction
    // noted above valid for the check of the new key.
    QTest::keyClick(hunt.get(), Qt::Key_Right);
    QTest::keyClick(hunt.get(), Qt::Key_Escape);
    EXPECT_EQ(hunt->mainView().viewDirection(), before);
    EXPECT_FALSE(screens.shown.contains(QStringLiteral("Filer")));
    QTest::keyClick(hunt.get(), Qt::Key_D);
    EXPECT_NE(hunt->mainView().viewDirection(), before);
    QTest::keyClick(hunt.get(), Qt::Key_K);
    EXPECT_TRUE(screens.shown.contains(QStringLiteral("Filer")));
    ctx.keys.resetToDefaults();
}

// Counts the key presses that reach a widget during one key; past a few it
// eats them, so a key bounced between the screen and a view ends the test
// with a count instead of a stack overflow.
class KeyCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The first four presses are counted and passed on; from the fifth the filter returns
        // true, and the event goes no further. A bounced key thus ends with a count above the
        // allowed one.
        return ++presses > 4;
    }
    int presses = 0;
};

// A view whose panorama could not be loaded has nothing to turn, zoom or
// select: each of its keys, pressed on the screen or on the view itself,
// reaches the view at most once and is left there.
TEST_F(Walk, KeysOnAnEmptyViewAreLeftNotBounced)
{
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down, Qt::Key_Return,
                            Qt::Key_Enter, Qt::Key_Plus,  Qt::Key_Minus, Qt::Key_Equal};
    struct Case {
        const char* what;
        bool optics;     // the optics view (of a stand without an optics panorama) is up
        bool toTheView;  // pressed on the view with the focus, else on the screen
    };
    const Case cases[] = {{"main view, key on the screen", false, false},
                          {"main view, key on the view", false, true},
                          {"optics view, key on the screen", true, false},
                          {"optics view, key on the view", true, true}};
    for (const Case& c : cases) {
        if (c.optics) {
            gs.PanoName = QStringLiteral("3Pstnd2");
            gs.LocKind = 3;
            gs.StandNum = 9;  // no stand 9: no optics panorama
            gs.Equip[7] = 1;
            hunt->rules().Surrinit();
            hunt->rules().Scopeon();
        } else {
            startAt(QStringLiteral("3nowhere"), 0);
        }
        PanoramaView& v = c.optics ? hunt->opticsView() : hunt->mainView();
        // Both assertions make sure the case is set up as meant. If a panorama had loaded after
        // all, the view would rightly use the keys; if it were hidden, the screen might not pass
        // them to it.
        ASSERT_EQ(v.readyState(), 0) << c.what;
        ASSERT_FALSE(v.isHidden()) << c.what;
        for (Qt::Key key : keys) {
            KeyCounter counter;
            // The filter sits on the view and not on the screen, so it sees both a key sent
            // straight to the view and one the screen hands on. A new counter for each key keeps
            // the counts apart.
            v.installEventFilter(&counter);
            QWidget* target = c.toTheView ? static_cast<QWidget*>(&v) : hunt.get();
            // sendEvent delivers the event before it returns and doesn't take ownership, so the
            // event can live on the stack and the count is complete on the next line.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            v.removeEventFilter(&counter);
            // At most one and not exactly one: the screen may also keep a key to itself when the
            // view has no use for it.
            EXPECT_LE(counter.presses, 1) << c.what << " key " << key;
            EXPECT_EQ(v.readyState(), 0) << c.what;
        }
        // Otherwise the optics would still be up in the next case, and its Scopeon would do
        // nothing.
        if (c.optics)
            hunt->rules().Scopeoff();
    }
    EXPECT_TRUE(screens.shown.isEmpty());
}

// The hunt screen's player is the one sound channel: when a clip ends, or a
// play finds nothing to play, it is closed and no longer busy; a pause
// leaves it busy.
TEST_F(Walk, SoundChannelIsFreedWhenItStops)
{
    struct Case {
        const char* file;  // under the content's sound folder; nullptr: none open
        const char* command;
        bool freed;
    };
    const Case cases[] = {{nullptr, "Play", true},
                          {nullptr, "pause wait", false},
                          {nullptr, "resume", true},
                          {"animals.wav", "PLAY From 0 to 60", true},
                          {"animals.wav", "Stop", false}};  // nothing was playing: no stop to report
    for (const Case& c : cases) {
        MediaPlayer& player = hunt->mediaPlayer();
        // Closes whatever the case before left open, so that the rows without a file really start
        // with none.
        player.command(QStringLiteral("Close"));
        if (c.file)
            player.setFileName(contentFolder() + QStringLiteral("sound/") + QString::fromLatin1(c.file));
        // Set by hand after the Close and just before the command, so that a change in it can only
        // come from the command under test.
        gs.MediaBusy = True;
        player.command(QString::fromLatin1(c.command));
        if (c.freed) {
            // The end of a clip arrives through the event loop, so the test waits up to five
            // seconds for it instead of checking at once.
            EXPECT_TRUE(waitUntil([&] { return gs.MediaBusy == 0; }, 5000)) << c.command;
            EXPECT_FALSE(player.isOpen()) << c.command;
        } else {
            QCoreApplication::processEvents();  // a stop report would arrive here
            EXPECT_NE(int(gs.MediaBusy), 0) << c.command;
        }
    }
}

// The menu screen answers through FlowState, and each action below gives one such answer while the
// menu is open. The steps build on each other, so their order matters: RESTART hides the screen
// and stops its timer, and the quit comes last.
TEST_F(Walk, MenuResults)
{
    startAt(QStringLiteral("3lodge"), 0);
    gs.Equip[7] = 1;
    hunt->rules().SetItembuttons();
    gs.StandNum = 1;
    // Raised so that the first menu call can show that opening the menu lowers the optics.
    hunt->rules().Scopeon();
    screens.actions.insert(QStringLiteral("Filer"), [this] {
        // These checks run while the menu is up: by then FlowState must name the menu and the
        // blank panel must cover the bars.
        EXPECT_EQ(gs.FlowState, QStringLiteral("MAINMENU"));
        EXPECT_TRUE(up(control<QLabel>("frmBlank")));
        gs.FlowState = QStringLiteral("GOBACK");
    });
    hunt->Mainmenu_Click();
    EXPECT_EQ(int(gs.OpticsUp), 0);
    EXPECT_TRUE(up(control<QLabel>("frmLodge")));
    EXPECT_EQ(app.quits + app.restarts, 0);

    // A game loaded at the range resumes at the lodge.
    screens.actions.insert(QStringLiteral("Filer"), [this] {
        // The range is not a place to resume at, so LocKind 5 becomes 0 and the lodge is shown.
        gs.LocKind = 5;
        gs.FlowState = QStringLiteral("LOADED");
    });
    hunt->Mainmenu_Click();
    EXPECT_EQ(int(gs.LocKind), 0);
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));

    // Loaded at a stand: the stand panorama of StandNum.
    screens.actions.insert(QStringLiteral("Filer"), [this] {
        gs.LocKind = 3;
        gs.StandNum = 4;
        gs.Weapon = 1;
        gs.FlowState = QStringLiteral("LOADED");
    });
    hunt->Mainmenu_Click();
    EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd4.svh"));
    EXPECT_TRUE(up(control<QLabel>("Huntbox")));

    screens.actions.insert(QStringLiteral("Filer"), [this] { gs.FlowState = QStringLiteral("RESTART"); });
    hunt->Mainmenu_Click();
    EXPECT_EQ(app.restarts, 1);
    // The answer is used up once it has been carried out, so no later step can take RESTART for
    // its own.
    EXPECT_TRUE(gs.FlowState.isEmpty());
    EXPECT_TRUE(hunt->isHidden());
    EXPECT_FALSE(hunt->encounterTimerOn());

    screens.actions.insert(QStringLiteral("Filer"), [this] { gs.FlowState = QStringLiteral("QUIT GAME"); });
    hunt->Mainmenu_Click();
    EXPECT_EQ(app.quits, 1);
}

// Closing the window asks first. No keeps the window and puts the encounter timer back on; Yes
// quits once. When the program is already closing, the window goes without a question.
TEST_F(Walk, CloseQuestionOnAUserCloseOnly)
{
    startAt(QStringLiteral("3lodge"), 0);
    hunt->setEncounterTimer(true);
    messages.answers = {mb::No};
    EXPECT_FALSE(hunt->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Do you want to exit the program."));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Quit Program"));
    EXPECT_EQ(messages.shown[0].style, mb::YesNo | mb::Critical);
    EXPECT_TRUE(hunt->isVisible());
    EXPECT_TRUE(hunt->encounterTimerOn());
    EXPECT_EQ(app.quits, 0);

    messages.answers = {mb::Yes};
    EXPECT_TRUE(hunt->close());
    EXPECT_EQ(app.quits, 1);

    messages.shown.clear();
    // The accepted close has hidden the window, so it's shown again for the third try.
    hunt->show();
    hunt->setProgramClosing(true);
    EXPECT_TRUE(hunt->close());
    EXPECT_TRUE(messages.shown.empty());
}

// The first draw turns the direction and the second changes the strength. Directions run from 0
// (N) to 7 (NW) in a circle: 0.1 takes 7 on to 0 and 2 to 3, 0.9 takes 0 back to 7. Strength
// doesn't go round: 0.1 leaves 4 at 4, and 0.9 takes 2 to 1 but leaves 0 at 0.
TEST_F(Walk, WindWordsOnTheWindButton)
{
    const struct {
        int dir, strength;
        double u1, u2;
        int newDir, newStrength;
        const char* caption;
    } cases[] = {{7, 4, 0.1, 0.1, 0, 4, "Strong N"}, {0, 0, 0.9, 0.9, 7, 0, "Light NW"}, {2, 2, 0.1, 0.9, 3, 1, "Breezy SE"}};
    EXPECT_EQ(control<PictureButton>("Windbut")->caption(), QStringLiteral("No Wind"));
    for (const auto& c : cases) {
        gs.WindDir = c.dir;
        gs.WindStrength = c.strength;
        // Used in this order, direction first. Swapping them would give the third row a different
        // wind.
        random.draws = {c.u1, c.u2};
        hunt->rules().changeWind();
        EXPECT_EQ(int(gs.WindDir), c.newDir);
        EXPECT_EQ(int(gs.WindStrength), c.newStrength);
        EXPECT_EQ(control<PictureButton>("Windbut")->caption(), QString::fromLatin1(c.caption));
    }
}

// Nothing is called here on purpose: the limit must already be there when the fixture has made the
// screen, and reading it must not have raised a message.
TEST_F(Walk, TagLimitsAreReadOnCreation)
{
    EXPECT_EQ(int(gs.TagLimit[0]), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// The screen itself serves as voice, timer switch and window, so these entries all lead to the
// same object and are good only as long as it lives. The sound entry leads to the player that the
// screen holds.
TEST_F(Walk, ContextIsFilledByTheScreen)
{
    EXPECT_EQ(ctx.voice, static_cast<Voice*>(hunt.get()));
    EXPECT_EQ(ctx.encounterTimer, static_cast<EncounterTimerSwitch*>(hunt.get()));
    EXPECT_EQ(ctx.huntWindow, hunt.get());
    EXPECT_EQ(ctx.sound, &hunt->player());
}

}  // namespace
}  // namespace rw::test

namespace rw::test {
namespace {

// Goes through the real mouse path instead of naming the hotspot, so it also covers finding the
// hotspot under the pointer. The second click needs the first walk to have left the view ready for
// use.
TEST_F(HuntFixture, MouseAloneWalksToTheCampAndBack)
{
    startAt(QStringLiteral("3lodge"), 0);
    // The assertions inside return only from this lambda, not from the test; the panorama checks
    // after each call catch a click that was given up.
    auto clickOn = [this](const QString& hotspot) {
        PanoramaView& v = hunt->mainView();
        const qint64 dir = v.hotspotDirection(hotspot);
        ASSERT_GE(dir, 0) << hotspot.toStdString();
        // Turning to the hotspot puts it in the middle of the view, so the centre point is the
        // place to click. The assertion below confirms it before the click.
        v.setViewDirection(dir);
        const QPoint centre = v.rect().center();
        ASSERT_EQ(v.hotspotAt(centre), hotspot);
        // The pointer is moved there before the button is pressed, as a player's hand would do it.
        QTest::mouseMove(&v, centre);
        QTest::mouseClick(&v, Qt::LeftButton, {}, centre);
    };
    clickOn(QStringLiteral("^camp"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    clickOn(QStringLiteral("^3lodge"));
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));
}

}  // namespace
}  // namespace rw::test

#include "hunt/talk_form.h"
#include "ui/screen_registry.h"

#include <QTextEdit>
#include <QTimer>

namespace rw::test {
namespace {

// Answers the modal screens as they open: `act` runs once the expected kind of
// window is on top; a deadline rejects whatever is left open.
template <typename W>
void driveModal(std::function<void(W*)> act)
{
    // Must be set up before the call that opens the box, because that call returns only when the
    // box is closed. The timer keeps running inside the box's own event loop and finds it from
    // there.
    auto* poll = new QTimer;
    // Shared, since the count has to outlive this function and be the same one in every copy of
    // the lambda.
    auto steps = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, steps] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            // Stopped before the act is queued, or the next tick would find the box still open and
            // queue the act again.
            poll->stop();
            // Runs the act after this handler has returned, from the box's event loop. With the
            // box as context the act is dropped if the box is gone by then.
            QTimer::singleShot(0, w, [w, act] { act(w); });
            // deleteLater and not delete, because the timer is still in the middle of emitting the
            // signal that brought us here.
            poll->deleteLater();
            return;
        }
        if (++*steps > 1000) {  // about five seconds
            poll->stop();
            // Each reject closes the top dialog and may uncover another, so this goes on until
            // none is left. Without it the call that opened the dialog would never return and the
            // test run would hang.
            while (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                m->reject();
            poll->deleteLater();
        }
    });
    // Every five milliseconds; a thousand ticks make the five seconds after which the driver gives
    // up.
    poll->start(5);
}

// A hunt screen with the real screen registry behind it, so that its
// conversations open the real conversation box; loaded and shown.
struct TalkingHuntScreen {
    // The order of the three members matters: each is built from those before it, and they are
    // destroyed in reverse, so the screen goes while its context and the registry still exist.
    ScreenRegistry registry;
    GameContext real;
    HuntScreen screen;
    TalkingHuntScreen(GameState& gs, Messages& messages, Clock& clock, Random& random, AppControl& app)
        // The registry knows its context before the screen is made.
        : real{gs, messages, clock, random, registry, app}, screen((registry.setContext(&real), real))
    {
        // The screens have to be registered before a conversation starts, as that is where the
        // real box is looked up.
        HuntScreen::registerScreens(registry);
        registry.setOwner(&screen);
        screen.Form_Load();
        screen.show();
    }
};

TEST_F(HuntFixture, ConversationScreenPagesAndExits)
{
    TalkingHuntScreen talking(gs, messages, clock, random, app);
    HuntScreen& screenOfTalk = talking.screen;

    struct Seen {
        // The starting values are chosen to fail: if the box never opens, opened stays false, and
        // prevAtFirst stays true where the test wants false.
        bool opened = false;
        QString first, second;
        bool nextAtFirst = false, prevAtFirst = true, prevAfterNext = false;
        bool busyWhileShown = false;
    } seen;
    // Noted inside the box and judged after it has closed, because the box can be looked at only
    // while it is open.
    driveModal<TalkForm>([&seen, this](TalkForm* t) {
        seen.opened = true;
        seen.busyWhileShown = gs.MediaBusy != 0;
        seen.first = t->Engconv->toPlainText();
        // isHidden asks whether the button itself was hidden.
        seen.nextAtFirst = !t->Nextconv->isHidden();
        seen.prevAtFirst = !t->Prevconv->isHidden();
        if (seen.nextAtFirst) {
            t->Nextconv->click();
            seen.second = t->Engconv->toPlainText();
            seen.prevAfterNext = !t->Prevconv->isHidden();
        }
        // Ends the box and with it the InitSaylist call below, which is waiting for that.
        t->Closeframe->click();
    });
    gs.ConvIndex = 0;
    screenOfTalk.conversation().InitSaylist(QStringLiteral("guide"));
    ASSERT_TRUE(seen.opened);
    EXPECT_FALSE(seen.first.isEmpty());
    EXPECT_FALSE(seen.prevAtFirst);
    // Next may show at the first line only if there is a second one, so this holds for a
    // conversation of any length.
    EXPECT_EQ(seen.nextAtFirst, gs.ConvCount > 1);
    if (gs.ConvCount > 1) {
        EXPECT_TRUE(seen.prevAfterNext);
        EXPECT_NE(seen.second, seen.first);
        EXPECT_EQ(int(gs.ConvIndex), 1);
    }
    // The line was playing while its text showed; closing the screen stops
    // it, and the stopped channel is free again.
    EXPECT_TRUE(seen.busyWhileShown);
    EXPECT_EQ(int(gs.MediaBusy), int(False));

    // Say shows one line with neither Previous nor Next.
    bool paging = true;
    driveModal<TalkForm>([&paging](TalkForm* t) {
        paging = !t->Nextconv->isHidden() || !t->Prevconv->isHidden();
        t->Closeframe->click();
    });
    screenOfTalk.Say(QStringLiteral("target"));
    EXPECT_FALSE(paging);
    screenOfTalk.setProgramClosing(true);
}

// At each layout the conversation box starts under the bar, stays inside the
// panorama's picture area and is only as tall as its text needs.
TEST_F(HuntFixture, ConversationBoxFitsItsTextInsideThePictureArea)
{
    struct Layout_ {
        int width, height;
    };
    for (const Layout_ size : {Layout_{800, 600}, Layout_{1024, 768}}) {
        SCOPED_TRACE(size.width);
        // ScreenW and ScreenH count fifteen units to a pixel: 800 by 600 is stored as 12000 by
        // 9000, and 1024 by 768 as 15360 by 11520. The screen is made after this, anew for each
        // size.
        gs.ScreenW = size.width * 15;
        gs.ScreenH = size.height * 15;
        Layout(gs);
        TalkingHuntScreen talking(gs, messages, clock, random, app);
        HuntScreen& screenOfTalk = talking.screen;
        // The positions on the desktop are compared below, and they mean something only once the
        // window has really appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screenOfTalk));
        const QWidget& view = screenOfTalk.mainView();
        // The box is a window of its own, so the picture, the clock and the box's parts are all
        // brought to global coordinates before they are compared.
        const QRect picture(view.mapToGlobal(QPoint(0, 0)), view.size());
        // From here to the end of the loop this name means the label and hides the fixture's
        // clock, which was handed to the screen above.
        const QWidget* clock = screenOfTalk.findChild<QWidget*>(QStringLiteral("Timebox"));
        ASSERT_NE(clock, nullptr);
        const QRect clockRect(clock->mapToGlobal(QPoint(0, 0)), clock->size());

        QRect box, exitButton, textBox;
        bool textFits = false;
        QString text;
        driveModal<TalkForm>([&](TalkForm* t) {
            box = t->geometry();
            exitButton = QRect(t->Closeframe->mapToGlobal(QPoint(0, 0)), t->Closeframe->size());
            textBox = QRect(t->Engconv->mapToGlobal(QPoint(0, 0)), t->Engconv->size());
            text = t->Engconv->toPlainText();
            // The text fits when the laid out document is no taller than the visible part of the
            // text field; one pixel is allowed for rounding.
            textFits = t->Engconv->document()->size().height() <= t->Engconv->viewport()->height() + 1;
            t->Closeframe->click();
        });
        screenOfTalk.Say(QStringLiteral("target"));
        // An empty rectangle means that the box never opened, and the checks below would then say
        // nothing.
        ASSERT_FALSE(box.isEmpty());
        // Two pixels of play on each side.
        EXPECT_TRUE(picture.adjusted(-2, -2, 2, 2).contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width()
                                                                   << "x" << box.height() << " picture " << picture.y();
        EXPECT_FALSE(box.intersects(clockRect));
        // Exit under the text, inside the box and clear of its bottom edge.
        EXPECT_TRUE(box.contains(exitButton)) << exitButton.y() << "+" << exitButton.height() << " in " << box.y() << "+" << box.height();
        EXPECT_GT(exitButton.top(), textBox.bottom());
        // The gap under the button grows with the box: at a height of 200 it must be more than 5
        // pixels.
        EXPECT_GT(box.bottom() - exitButton.bottom(), box.height() / 40);
        EXPECT_TRUE(textFits) << text.toStdString();
        // A remark of a line or two leaves most of the picture free.
        if (text.size() < 150) {
            EXPECT_LT(box.height(), picture.height() * 3 / 4);
        }
        screenOfTalk.setProgramClosing(true);
    }
}

}  // namespace
}  // namespace rw::test

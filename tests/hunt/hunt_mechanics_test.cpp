// The hunt mechanics through the real hunt screen and the generated content:
// an animal comes to a stand, is shot and counted on the tag; a wounded
// animal is tracked to another stand and found there; a day ends at a stand;
// a Friday evening ends the hunt and restarts the game.
#include "hunt/hunt_mechanics_binding.h"
#include "hunt_support.h"

#include "platform/panorama/panorama_view.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace rw::test {
namespace {

class StandLife : public BoundHuntFixture {
protected:
    void SetUp() override
    {
        BoundHuntFixture::SetUp();
        if (IsSkipped())
            return;
        gs.ToolScore = 0;
        gs.OpticsPower = 0;
        whitetailHunterAtStand1();
    }
    // One encounter tick in which the hunted whitetail comes to spot n.
    void whitetailComesTo(int n)
    {
        // The stand is on screen: the tick may roll.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(hunt.get()));
        hunt->mainView().repaint();
        random.draws = {pick(60, 121), pick(n, 10), pick(99, 100), 0.0};
        hunt->Timer2_Timer();
    }
    // The player turns the view to the spot and points at it.
    void pointAt(const QString& spot)
    {
        PanoramaView& v = hunt->mainView();
        v.setViewDirection(v.hotspotDirection(spot));
        emit v.enterHotspot(spot, 0);
    }
    void shotEndsWith(int result)
    {
        screens.actions.insert(QString::fromLatin1(screen::ShotScene), [this, result] { gs.ShotResult = result; });
    }

    // The night and end pictures are held on the game's clock: while one is
    // shown, this hand moves the test's clock on by half a second at every
    // turn of the event loop, and counts how often it did.
    void driveTheClockWhilePicturesAreHeld()
    {
        clock.runWaits = false;  // the hand below moves the clock
        clockHand.setInterval(1);
        // Only while the game waits: a tick of the hand that comes after the
        // wait has ended, before the picture is hidden, would count one more.
        QObject::connect(&clockHand, &QTimer::timeout, [this] {
            if (clock.waiting() && !control<QLabel>("Sleeppic")->isHidden()) {
                clock.advanceMs(500);
                ++halfSecondsHeld;
            }
        });
        clockHand.start();
    }

    QTimer clockHand;
    int halfSecondsHeld = 0;
};

TEST_F(StandLife, AnAnimalComesIsShotAndTheHunterEndsAtTheCampWithTheTagCounted)
{
    gs.TagLimit[16] = 2;  // a tag of two, so that the kill leaves it open
    whitetailComesTo(3);
    ASSERT_EQ(int(gs.Species), 16);
    EXPECT_EQ(hunt->rules().PoiName, QStringLiteral("~PPOI13"));
    EXPECT_EQ(gs.ClipMain, QStringLiteral("P16a"));
    EXPECT_TRUE(hunt->encounterTimerOn());
    EXPECT_EQ(gs.GameTime.time(), QTime(9, 5, 0));
    EXPECT_EQ(control<QLabel>("Timebox")->text(), QStringLiteral("9:05 AM"));

    shotEndsWith(2);
    pointAt(QStringLiteral("~Ppoi13"));
    EXPECT_TRUE(screens.shown.contains(QStringLiteral("Videoshot")));
    const qsizetype trophy = screens.shown.indexOf(QStringLiteral("Shotdata"));
    ASSERT_GE(trophy, 0);
    EXPECT_EQ(screens.shown.value(trophy + 1), QStringLiteral("RecordBook"));
    EXPECT_EQ(int(gs.RecordMode), 4);
    EXPECT_TRUE(cues.contains(QStringLiteral("goodhit")) || cues.contains(QStringLiteral("almost")) ||
                cues.contains(QStringLiteral("toomuch")))
        << cues.join(' ').toStdString();
    EXPECT_EQ(int(gs.TagState[16]), 129);  // a tag of two
    EXPECT_EQ(int(gs.Species), 0);
    EXPECT_EQ(gs.GameTime.time(), QTime(12, 5, 0));
    // The move back to the camp waits for the move timer.
    EXPECT_TRUE(hunt->moveTimerActive());
    hunt->Timer1_Timer();
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_FALSE(hunt->mainView().isHidden());
}

TEST_F(StandLife, AWoundIsTrackedToAnotherStandAndFoundThere)
{
    gs.TagLimit[16] = 2;  // a tag of two, so that the kill leaves it open
    whitetailComesTo(3);
    ASSERT_EQ(int(gs.Species), 16);
    bool panoramaHiddenDuringMovie = false;
    QString movie;
    screens.actions.insert(QString::fromLatin1(screen::VideoPlayer), [&] {
        movie = gs.FlowState;
        panoramaHiddenDuringMovie = hunt->mainView().isHidden();
    });
    shotEndsWith(4);
    // The new stand (3), its spot (5), the movie (0).
    random.draws = {pick(2, 4), pick(5, 10), 0.0};
    pointAt(QStringLiteral("~Ppoi13"));
    EXPECT_EQ(movie, QStringLiteral("Ptrak0"));
    EXPECT_TRUE(panoramaHiddenDuringMovie);
    EXPECT_EQ(int(gs.StandNum), 3);
    EXPECT_EQ(hunt->rules().PoiName, QStringLiteral("~PPOI35"));
    EXPECT_EQ(gs.StandDesc, QStringLiteral("Ground blind at the beaver pond"));
    EXPECT_NE(int(gs.Tracking), 0);
    EXPECT_EQ(int(gs.Species), 16);
    const qsizetype hit = cues.indexOf(QStringLiteral("bodyhit"));
    ASSERT_GE(hit, 0);
    EXPECT_EQ(cues.mid(hit, 3), (QStringList{"bodyhit", "tracking", "newstand"}));
    hunt->Timer1_Timer();
    EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd3.svh"));
    EXPECT_FALSE(hunt->mainView().isHidden());
    EXPECT_EQ(int(gs.LocKind), 3);

    // Coming upon it at its new spot: "bodyfind", and the shot scene again.
    cues.clear();
    screens.shown.clear();
    shotEndsWith(2);
    random.draws = {0.7};
    pointAt(QStringLiteral("~Ppoi35"));
    EXPECT_EQ(cues.value(0), QStringLiteral("bodyfind"));
    EXPECT_TRUE(screens.shown.contains(QStringLiteral("Videoshot")));
    EXPECT_EQ(int(gs.TagState[16]), 129);
    EXPECT_EQ(int(gs.Tracking), 0);
}

// The spook rule: a tick rolls only at a quiet stand: the spell of fright
// over, nothing tracked, and the stand drawn on screen. Any one of them
// missing skips the roll.
TEST_F(StandLife, OnlyAQuietStandOnScreenGivesARoll)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hunt.get()));
    struct Case {
        const char* what;
        bool drawn;  // the new stand was drawn before the tick
        int spookTicks;
        bool tracking;
        bool rolls;
    };
    const Case cases[] = {{"spooked, tracked, still loading", false, 2, true, false},
                          {"spooked, tracked, on screen", true, 2, true, false},
                          {"spell over, tracked, still loading", false, 0, true, false},
                          {"spooked, nothing tracked, still loading", false, 2, false, false},
                          {"spooked, nothing tracked, on screen", true, 2, false, false},
                          {"spell over, nothing tracked, still loading", false, 0, false, false},
                          {"spell over, nothing tracked, on screen", true, 0, false, true}};
    for (const Case& c : cases) {
        startAt(QStringLiteral("3Pstnd1"), 3);
        hunt->mainView().repaint();
        gs.Species = 0;
        gs.ShotResult = 0;
        gs.Tracking = c.tracking ? True : False;
        gs.SpookTicks = c.spookTicks;
        // The move that follows a wound: the view is hidden during the
        // tracking clip and the move timer loads and shows the new stand.
        gs.StandNum = 3;
        gs.PendingMove = 3;
        hunt->mainView().hide();
        hunt->Timer1_Timer();
        ASSERT_EQ(shownPanorama(), QStringLiteral("13Pstnd3.svh")) << c.what;
        if (c.drawn)
            hunt->mainView().repaint();
        ASSERT_EQ(hunt->mainView().readyState(), c.drawn ? PanoramaView::kReadyComplete : PanoramaView::kReadyLoading)
            << c.what;
        // The escape roll of a tracked animal (kept), then the roll: 45,
        // nothing happens; one more draw that no case should take.
        random.draws = {pick(45, 121), 0.99};
        if (c.tracking)
            random.draws.push_front(0.0);
        const std::size_t before = random.draws.size();
        hunt->Timer2_Timer();
        const std::size_t used = before - random.draws.size();
        EXPECT_EQ(used, std::size_t((c.tracking ? 1 : 0) + (c.rolls ? 1 : 0))) << c.what;
        EXPECT_EQ(int(gs.SpookTicks), std::max(0, c.spookTicks - 1)) << c.what;
    }
}

TEST_F(StandLife, ThePicturesAreHeldForTheirTimeOnTheGamesClock)
{
    driveTheClockWhilePicturesAreHeld();
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 55, 0));
    random.draws = {pick(45, 121)};  // a quiet tick
    hunt->Timer2_Timer();
    // The night pause is Wait(100), 8640 ms: it ends on the eighteenth half second.
    EXPECT_EQ(halfSecondsHeld, 18);
    EXPECT_TRUE(control<QLabel>("Sleeppic")->isHidden());

    // Friday evening at the camp: another night, then the end picture's 4320 ms.
    startAt(QStringLiteral("Pcamp"), 2);
    halfSecondsHeld = 0;
    gs.GameTime = QDateTime(QDate(1997, 12, 26), QTime(18, 55, 0));
    hunt->Timer2_Timer();
    EXPECT_EQ(halfSecondsHeld, 18 + 9);
    EXPECT_EQ(app.restarts, 1);
}

TEST_F(StandLife, ADayEndsAtAStandAndWakesAtTheCampNextMorning)
{
    driveTheClockWhilePicturesAreHeld();
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 55, 0));
    bool nightShown = false;
    // A turn of the event loop during the night pause sees the night picture.
    screens.actions.insert(QString::fromLatin1(screen::Talk), [&] {
        QTimer::singleShot(0, hunt.get(), [&] { nightShown = !control<QLabel>("Sleeppic")->isHidden() && hunt->mainView().isHidden(); });
    });
    random.draws = {pick(45, 121)};  // a quiet tick
    hunt->Timer2_Timer();
    EXPECT_TRUE(cues.contains(QStringLiteral("endday")));
    EXPECT_TRUE(nightShown);
    EXPECT_TRUE(control<QLabel>("Sleeppic")->isHidden());
    EXPECT_FALSE(hunt->mainView().isHidden());
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 23), QTime(6, 0, 0)));
    EXPECT_EQ(control<QLabel>("Timebox")->text(), QStringLiteral("6:00 AM"));
    EXPECT_EQ(control<QLabel>("Daybox")->text(), QStringLiteral("Tuesday"));
    EXPECT_TRUE(hunt->mainView().navigation());
    EXPECT_TRUE(hunt->encounterTimerOn());
    EXPECT_EQ(app.restarts, 0);
}

TEST_F(StandLife, AFridayEveningEndsTheHuntAndRestartsTheGame)
{
    driveTheClockWhilePicturesAreHeld();
    startAt(QStringLiteral("Pcamp"), 2);
    gs.GameTime = QDateTime(QDate(1997, 12, 26), QTime(18, 55, 0));
    hunt->Timer2_Timer();
    EXPECT_TRUE(cues.contains(QStringLiteral("endCamp")));
    EXPECT_TRUE(cues.contains(QStringLiteral("endhuntf")));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Press OK to RESTART"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("RESTART GAME"));
    EXPECT_EQ(control<QLabel>("Daybox")->text(), QStringLiteral("Saturday"));
    // The tick's restart check has run: the game starts again.
    EXPECT_EQ(app.restarts, 1);
    EXPECT_TRUE(gs.FlowState.isEmpty());
    EXPECT_TRUE(hunt->isHidden());
    EXPECT_FALSE(hunt->encounterTimerOn());
}

}  // namespace
}  // namespace rw::test

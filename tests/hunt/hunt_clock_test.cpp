// The hunt screen's timers and waits on the game's clock: the test's clock
// runs the encounter tick, the move timer and the turn of the view, and no
// test waits on the wall clock for them.
#include "hunt_support.h"

#include "platform/panorama/panorama_view.h"

#include <cmath>

namespace rw::test {
namespace {

using HuntClock = HuntFixture;

TEST_F(HuntClock, TheEncounterTickComesEveryFiveAndAHalfSecondsOfTheGamesClock)
{
    startAt(QStringLiteral("Pcamp"), 2);
    std::vector<qint64> ticks;
    // As the mechanics do: the tick switches the timer on again.
    hunt->hooks().encounterTick = [&] {
        ticks.push_back(clock.steadyMs());
        hunt->setEncounterTimer(true);
    };
    hunt->setEncounterTimer(false);
    const qint64 from = clock.steadyMs();
    hunt->setEncounterTimer(true);
    clock.advanceMs(5499);
    EXPECT_TRUE(ticks.empty());
    clock.advanceMs(1);
    EXPECT_EQ(ticks, (std::vector<qint64>{from + 5500}));

    // Switched on while on, it runs on: the next tick is not put off.
    clock.advanceMs(3000);
    hunt->setEncounterTimer(true);
    clock.advanceMs(2500 + 2 * 5500);
    EXPECT_EQ(ticks, (std::vector<qint64>{from + 5500, from + 11000, from + 16500, from + 22000}));

    // Off, no tick comes however long the clock runs.
    hunt->setEncounterTimer(false);
    EXPECT_FALSE(hunt->encounterTimerOn());
    clock.advanceMs(60000);
    EXPECT_EQ(ticks.size(), 4u);

    // The handler the tests call directly still runs one tick.
    hunt->Timer2_Timer();
    EXPECT_EQ(ticks.size(), 5u);
    EXPECT_TRUE(hunt->encounterTimerOn());
}

TEST_F(HuntClock, ThePendingMoveIsMadeThirtyMillisecondsOfTheGamesClockLater)
{
    startAt(QStringLiteral("3Pstnd1"), 3);
    hunt->hooks().endChecks = [this] { gs.PendingMove = 1; };
    emit hunt->mainView().enterHotspot(QStringLiteral("~Ppoi10"), 0);
    hunt->hooks().endChecks = nullptr;
    ASSERT_TRUE(hunt->moveTimerActive());

    clock.advanceMs(29);
    EXPECT_TRUE(hunt->moveTimerActive());
    EXPECT_EQ(shownPanorama(), QStringLiteral("13Pstnd1.svh"));
    EXPECT_FALSE(hunt->mainView().hotspotEvents());

    clock.advanceMs(1);
    EXPECT_FALSE(hunt->moveTimerActive());
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(int(gs.PendingMove), 0);
    EXPECT_TRUE(hunt->mainView().hotspotEvents());
}

struct TurnCase {
    const char* what;
    double degrees;  // to turn, from north
    int maxMs;
};

TEST_F(HuntClock, TheViewTurnsAtItsPaceOnTheGamesClockAndNoLongerThanItsLimit)
{
    const TurnCase cases[] = {
        {"a quarter turn ends when the view has arrived", 90, 1500},
        {"a half turn the other way", -180, 1500},
        {"a turn cut short by its limit ends at its target", 90, 100},
    };
    startAt(QStringLiteral("3lodge"), 0);
    PanoramaView& v = hunt->mainView();
    HuntView& view = *hunt;
    const int frame = v.frameIntervalMs();
    for (const TurnCase& c : cases) {
        v.setViewDirection(0);
        const qint64 target = std::llround((c.degrees < 0 ? 360 + c.degrees : c.degrees) * 3600);
        const double turnMs = std::abs(c.degrees) * 1000 / PanoramaView::kTurnSpeed;
        // Frame by frame, each a frame of the clock's time.
        const qint64 expected = std::min<qint64>(qint64(std::ceil(turnMs / frame)) * frame, c.maxMs);
        const qint64 from = clock.steadyMs();
        view.animateTurn(HuntPanorama::Main, target, c.maxMs);
        EXPECT_EQ(clock.steadyMs() - from, expected) << c.what;
        EXPECT_FALSE(v.isTurning()) << c.what;
        EXPECT_NEAR(v.viewDirectionDegrees(), std::fmod(double(target) / 3600, 360), 1e-6) << c.what;
    }
}

}  // namespace
}  // namespace rw::test

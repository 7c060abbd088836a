// The game's timers and waits on its clock: a test's clock runs them as it
// is moved on, the system clock from the event loop.
#include "core/clock_timer.h"
#include "core/wait_until.h"

#include "support/fakes.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rw {
namespace {

using test::FakeClock;

struct TimerCase {
    const char* what;
    bool singleShot;
    int intervalMs;
    qint64 advanceMs;              // in one step
    std::vector<qint64> expected;  // the clock's time at each firing
};

TEST(ClockTimer, FiresAtItsTimesAsTheTestsClockMovesOn)
{
    const TimerCase cases[] = {
        {"a single shot fires once, at its time", true, 30, 100, {30}},
        {"not before its time", true, 30, 29, {}},
        {"a repeating timer fires every interval on the way", false, 5500, 16500, {5500, 11000, 16500}},
        {"and not at the next until it is due", false, 5500, 16499, {5500, 11000}},
    };
    for (const TimerCase& c : cases) {
        FakeClock clock;
        ClockTimer timer(clock);
        timer.setSingleShot(c.singleShot);
        timer.setInterval(c.intervalMs);
        std::vector<qint64> seen;
        QObject::connect(&timer, &ClockTimer::timeout, [&] { seen.push_back(clock.steadyMs()); });
        timer.start();
        clock.advanceMs(c.advanceMs);
        EXPECT_EQ(seen, c.expected) << c.what;
        EXPECT_EQ(timer.isActive(), !c.singleShot || c.expected.empty()) << c.what;
        EXPECT_EQ(clock.steadyMs(), c.advanceMs) << c.what;
    }
}

TEST(ClockTimer, StopAndRestartAndAHandlerThatStopsIt)
{
    FakeClock clock;
    ClockTimer timer(clock);
    timer.setInterval(100);
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::timeout, [&] { ++fired; });

    timer.start();
    clock.advanceMs(60);
    timer.start();  // the interval counts from now
    clock.advanceMs(60);
    EXPECT_EQ(fired, 0);
    clock.advanceMs(40);
    EXPECT_EQ(fired, 1);

    timer.stop();
    clock.advanceMs(1000);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(clock.pendingCalls(), 0);

    // The encounter tick's way: the handler switches the timer off and on,
    // so the next tick counts from this one.
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    std::vector<qint64> seen;
    QObject::connect(&timer, &ClockTimer::timeout, [&] {
        seen.push_back(clock.steadyMs());
        timer.stop();
        timer.start();
    });
    const qint64 from = clock.steadyMs();
    timer.start();
    clock.advanceMs(250);
    EXPECT_EQ(seen, (std::vector<qint64>{from + 100, from + 200}));

    // A timer that goes away takes its call with it.
    {
        ClockTimer gone(clock);
        gone.start(10);
    }
    timer.stop();
    EXPECT_EQ(clock.pendingCalls(), 0);
}

TEST(ClockTimer, ABusyPauseMovesTheTimeButTheTimerFiresAtTheNextStep)
{
    // A busy pause turns no event loop, so no timer of the game fires in it.
    FakeClock clock;
    ClockTimer timer(clock);
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::timeout, [&] { ++fired; });
    timer.start(30);
    for (int i = 0; i < 5; ++i)
        clock.spin();
    EXPECT_EQ(clock.steadyMs(), 50);
    EXPECT_EQ(fired, 0);
    clock.advanceMs(0);
    EXPECT_EQ(fired, 1);
}

TEST(WaitOnTheClock, EndsWhenTheTestHasMovedTheClockToTheDeadline)
{
    FakeClock clock;
    clock.runWaits = false;
    // The test's hand moves the clock 100 ms at each turn of the event loop.
    QObject hand;
    int turns = 0;
    std::function<void()> step = [&] {
        ++turns;
        clock.advanceMs(100);
        QMetaObject::invokeMethod(&hand, step, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&hand, step, Qt::QueuedConnection);
    EXPECT_FALSE(waitUntil(clock, [] { return false; }, 1000));
    EXPECT_EQ(clock.steadyMs(), 1000);
    EXPECT_EQ(turns, 10);

    // Ended by its condition: the deadline's call is taken back.
    EXPECT_TRUE(waitUntil(clock, [&] { return clock.steadyMs() >= 1300; }, 1000));
    EXPECT_EQ(clock.steadyMs(), 1300);
    EXPECT_EQ(clock.pendingCalls(), 0);
    EXPECT_FALSE(clock.waiting());
}

TEST(WaitOnTheClock, ATestClockThatRunsWaitsEndsThemAtTheNextTurnOfTheLoop)
{
    FakeClock clock;
    ClockTimer tick(clock);
    tick.setInterval(300);
    std::vector<qint64> ticks;
    QObject::connect(&tick, &ClockTimer::timeout, [&] { ticks.push_back(clock.steadyMs()); });
    tick.start();
    // The timers due meanwhile fire, each at its time, as in a real wait.
    waitUntilIgnoringInput(clock, [] { return false; }, 1000);
    EXPECT_EQ(clock.steadyMs(), 1000);
    EXPECT_EQ(ticks, (std::vector<qint64>{300, 600, 900}));
    EXPECT_FALSE(clock.waiting());
}

TEST(SystemClockCalls, AreMadeFromTheEventLoopUnlessCancelled)
{
    SystemClock clock;
    bool made = false;
    bool cancelledMade = false;
    const int cancelled = clock.callAfter(1, [&] { cancelledMade = true; });
    clock.callAfter(5, [&] { made = true; });
    clock.cancel(cancelled);
    EXPECT_FALSE(made) << "never inside callAfter";
    EXPECT_TRUE(waitUntil([&] { return made; }, 20000));
    EXPECT_FALSE(cancelledMade);
    clock.cancel(cancelled);  // made or cancelled: ignored

    // The wait on the system clock ends at its deadline.
    EXPECT_FALSE(waitUntil(clock, [] { return false; }, 20));
}

}  // namespace
}  // namespace rw

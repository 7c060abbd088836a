#include "core/wait_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

// Records the types of the events it receives.
class Recorder : public QObject {
public:
    bool event(QEvent* e) override
    {
        seen.push_back(e->type());
        return true;
    }
    std::vector<QEvent::Type> seen;
};

// A key press, a click and an event that is not input. Only the type counts
// for the wait, so plain events of those types stand in for the real ones.
void postInput(QObject* to)
{
    QCoreApplication::postEvent(to, new QEvent(QEvent::KeyPress));
    QCoreApplication::postEvent(to, new QEvent(QEvent::MouseButtonPress));
    QCoreApplication::postEvent(to, new QEvent(QEvent::User));
}

void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(WaitUntil, ReturnsWhenTheConditionHoldsAndWhenTheTimeIsUp)
{
    // Made true by a timer: returns true, long before the limit.
    bool flag = false;
    QTimer::singleShot(30, [&] { flag = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(waitUntil([&] { return flag; }, 20000));
    EXPECT_LT(t.elapsed(), 10000);

    // Never true: returns false, not before the limit.
    t.restart();
    EXPECT_FALSE(waitUntil([] { return false; }, 120));
    EXPECT_GE(t.elapsed(), 119);

    // Already true: returns at once, with no event handled.
    Recorder r;
    QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
    EXPECT_TRUE(waitUntil([] { return true; }, 1000));
    EXPECT_TRUE(r.seen.empty());
    drain();

    // No limit: waits as long as it takes.
    flag = false;
    QTimer::singleShot(40, [&] { flag = true; });
    EXPECT_TRUE(waitUntil([&] { return flag; }, -1));
    EXPECT_TRUE(flag);
}

TEST(WaitUntil, SleepsInsteadOfSpinning)
{
    // A wait with nothing happening looks at its condition only when
    // something woke it; a spinning loop would look thousands of times.
    drain();
    int looks = 0;
    EXPECT_FALSE(waitUntil([&] { ++looks; return false; }, 300));
    EXPECT_LT(looks, 40);

    looks = 0;
    pauseIgnoringInput(0);
    EXPECT_FALSE(waitUntilIgnoringInput([&] { ++looks; return false; }, 300));
    EXPECT_LT(looks, 40);
}

TEST(WaitUntil, TimersAndPostedEventsRunWhileWaiting)
{
    Recorder r;
    int ticks = 0;
    QTimer repeat;
    QObject::connect(&repeat, &QTimer::timeout, [&] { ++ticks; });
    repeat.start(10);
    postInput(&r);
    waitUntil([&] { return ticks >= 3; }, 20000);
    repeat.stop();
    EXPECT_GE(ticks, 3);
    // The plain wait acts on input as it comes.
    EXPECT_EQ(r.seen, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::User}));
}

TEST(WaitUntil, TheInputIgnoringFormDropsInputButNothingElse)
{
    Recorder r;
    postInput(&r);
    int ticks = 0;
    QTimer repeat;
    QObject::connect(&repeat, &QTimer::timeout, [&] { ++ticks; });
    repeat.start(10);
    EXPECT_TRUE(waitUntilIgnoringInput([&] { return ticks >= 3; }, 20000));
    repeat.stop();
    EXPECT_EQ(r.seen, std::vector<QEvent::Type>{QEvent::User});

    // Dropped, not kept: nothing arrives after the wait either.
    drain();
    EXPECT_EQ(r.seen, std::vector<QEvent::Type>{QEvent::User});

    // A key is not taken as a shortcut meanwhile.
    QEvent override(QEvent::ShortcutOverride);
    override.ignore();
    bool filtered = false;
    QTimer::singleShot(0, [&] { filtered = QCoreApplication::sendEvent(&r, &override); });
    pauseIgnoringInput(30);
    EXPECT_TRUE(filtered);
    EXPECT_TRUE(override.isAccepted());

    // Once the wait is over, input is acted on again.
    r.seen.clear();
    postInput(&r);
    drain();
    EXPECT_EQ(r.seen, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::User}));
}

TEST(WaitUntil, NestedWaitsEachEndOnTheirOwn)
{
    // A timer inside an outer wait starts a shorter input-dropping pause;
    // when it ends the outer wait goes on and acts on input again.
    Recorder r;
    bool innerDone = false;
    bool outerDone = false;
    QTimer::singleShot(10, [&] {
        pauseIgnoringInput(40);
        innerDone = true;
        postInput(&r);
        QTimer::singleShot(20, [&] { outerDone = true; });
    });
    EXPECT_TRUE(waitUntil([&] { return outerDone; }, 20000));
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(r.seen, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::User}));
}

}  // namespace
}  // namespace rw

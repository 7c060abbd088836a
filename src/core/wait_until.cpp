#include "core/wait_until.h"

#include "core/services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace rw {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

// Drops user input for as long as it is installed on the application.
class InputSwallower : public QObject {
public:
    InputSwallower()
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~InputSwallower() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepted, the key is not taken as a shortcut; it then comes as
            // a key press, which is dropped below.
            event->accept();
            return true;
        }
        return isUserInput(event->type());
    }
};

bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs, Qt::PreciseTimer);
    // Something must wake the sleep at the deadline: a timer of our own.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (timeoutMs >= 0)
        wake.start(timeoutMs);
    while (!deadline.hasExpired()) {
        // Without a time limit this call sleeps until at least one event came
        // and was handled (the timed form of processEvents never sleeps).
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (done())
            return true;
    }
    return done();
}

// The same loop with the limit on the game's clock: the clock's own call at
// the deadline wakes the sleep (the real clock's is a timer of this loop).
bool runUntil(Clock& clock, const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    bool expired = false;
    const int wake = timeoutMs < 0 ? 0 : clock.wakeAfter(timeoutMs, [&expired] { expired = true; });
    while (!expired) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (done()) {
            if (!expired)
                clock.cancel(wake);
            return true;
        }
    }
    return done();
}

}  // namespace

bool waitUntil(Clock& clock, const std::function<bool()>& done, int timeoutMs)
{
    return runUntil(clock, done, timeoutMs);
}

bool waitUntilIgnoringInput(Clock& clock, const std::function<bool()>& done, int timeoutMs)
{
    const InputSwallower swallow;
    return runUntil(clock, done, timeoutMs);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return runUntil(done, timeoutMs);
}

bool waitUntilIgnoringInput(const std::function<bool()>& done, int timeoutMs)
{
    const InputSwallower swallow;
    return runUntil(done, timeoutMs);
}

void pauseIgnoringInput(int ms)
{
    waitUntilIgnoringInput([] { return false; }, ms);
}

}  // namespace rw

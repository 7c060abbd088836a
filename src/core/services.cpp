/*
 * Supplies real time, delayed calls and random numbers, plus a queue for clocks moved by hand.
 * SystemClock keeps each pending QTimer in a map under its call number; firing or cancelling takes
 * the entry out. DueCalls numbers its calls the same way but never makes them itself: its owner
 * asks firstDue, then runs what takeFirst hands over.
 */
#include "core/services.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace rw {

QDateTime SystemClock::now()
{
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

qint64 SystemClock::steadyMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void SystemClock::spin()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SystemClock::SystemClock() = default;
SystemClock::~SystemClock() = default;

int SystemClock::callAfter(qint64 ms, std::function<void()> due)
{
    const int call = ++m_next;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    // To the millisecond, as the waits have always been timed (a coarse
    // timer may be off by a twentieth of its time).
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, [this, call, due = std::move(due)] {
        // The timer goes once its call is made; the call may ask for more.
        const auto it = m_timers.find(call);
        if (it == m_timers.end())
            return;
        // This handler belongs to the timer, so deleting the timer here would destroy the captured
        // due before it is called. Deletion is left to the event loop, and with the entry erased
        // first, a cancel of this number from within due() finds nothing.
        it->second.release()->deleteLater();
        m_timers.erase(it);
        due();
    });
    // A negative wait becomes 0, which fires from the event loop and never inside callAfter.
    timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    m_timers.emplace(call, std::move(timer));
    return call;
}

void SystemClock::cancel(int call) { m_timers.erase(call); }

int DueCalls::add(qint64 dueMs, std::function<void()> call)
{
    const int id = ++m_next;
    // The key sorts by time, then by number: calls added for 50, 20 and 50 get numbers 1, 2 and 3
    // and come out as 2, 1, 3.
    m_calls.emplace(std::make_pair(dueMs, id), std::move(call));
    return id;
}

void DueCalls::cancel(int call)
{
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it)
        if (it->first.second == call) {
            m_calls.erase(it);
            return;
        }
}

bool DueCalls::firstDue(qint64 untilMs, qint64& dueMs) const
{
    if (m_calls.empty() || m_calls.begin()->first.first > untilMs)
        return false;
    dueMs = m_calls.begin()->first.first;
    return true;
}

std::function<void()> DueCalls::takeFirst()
{
    if (m_calls.empty())
        return {};
    std::function<void()> call = std::move(m_calls.begin()->second);
    m_calls.erase(m_calls.begin());
    return call;
}

SystemRandom::SystemRandom() { reseed(); }

double SystemRandom::uniform()
{
    // splitmix64: small, fast and good enough for game draws.
    m_state += 0x9E3779B97F4A7C15ull;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; the largest result is 1 - 2^-53, so 1 itself never
    // comes out.
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

void SystemRandom::reseed()
{
    m_state = static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace rw

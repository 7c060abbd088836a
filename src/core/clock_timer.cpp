#include "core/clock_timer.h"

#include <algorithm>

namespace rw {

ClockTimer::ClockTimer(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

ClockTimer::~ClockTimer() { stop(); }

void ClockTimer::start(int ms)
{
    m_intervalMs = ms;
    start();
}

void ClockTimer::start()
{
    stop();
    arm(m_clock.steadyMs() + std::max(m_intervalMs, 0));
}

void ClockTimer::stop()
{
    if (m_call != 0)
        m_clock.cancel(m_call);
    m_call = 0;
}

void ClockTimer::arm(qint64 dueMs)
{
    m_dueMs = dueMs;
    m_call = m_clock.callAfter(std::max<qint64>(dueMs - m_clock.steadyMs(), 0), [this] { fire(); });
}

void ClockTimer::fire()
{
    m_call = 0;
    // The next tick is counted from this one's time, not from when it came
    // (a late tick does not push the later ones back); one that fell behind
    // by a whole interval or more is counted from now.
    if (!m_singleShot) {
        const qint64 now = m_clock.steadyMs();
        const qint64 interval = std::max(m_intervalMs, 1);
        qint64 next = m_dueMs + interval;
        if (next <= now)
            next = now + interval;
        arm(next);
    }
    emit timeout();
}

}  // namespace rw

/*
 * Backs the clock and random interfaces with the system's time and a 64-bit generator whose whole
 * state is one number, seeded on construction.
 */
#include "core/services.h"

#include <QElapsedTimer>

#include <chrono>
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
    // Started by the first call and shared by all instances, so readings count from that call.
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

SystemRandom::SystemRandom() { reseed(); }

double SystemRandom::uniform()
{
    // splitmix64: small, fast and good enough for game draws.
    m_state += 0x9E3779B97F4A7C15ull;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2^-53 keeps the result
    // below 1, so draw(n) stays under n.
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

void SystemRandom::reseed()
{
    m_state = static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace rw

#pragma once
// A timer on the game's clock: what a QTimer is to the wall clock, for the
// timers of the game (the hunt screen's move timer and encounter tick). On
// the system clock it is one timer of the event loop, so a waiting game
// sleeps until it fires; on a test clock it fires as the test moves the
// clock on.
#include "core/services.h"

#include <QObject>

namespace rw {

class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(Clock& clock, QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { m_intervalMs = ms; }
    int interval() const { return m_intervalMs; }
    // A single-shot timer stops once it has fired; the other kind fires
    // every interval, each time counted from when the last was due.
    void setSingleShot(bool on) { m_singleShot = on; }
    bool isSingleShot() const { return m_singleShot; }
    // (Re)starts the interval from now.
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return m_call != 0; }

signals:
    void timeout();

private:
    void arm(qint64 dueMs);
    void fire();

    Clock& m_clock;
    int m_intervalMs = 0;
    bool m_singleShot = false;
    int m_call = 0;      // the clock's call while active, else 0
    qint64 m_dueMs = 0;  // when that call is due, on the clock
};

}  // namespace rw

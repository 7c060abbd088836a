#pragma once
// Test doubles of the game's services: scripted message box answers, a clock
// the test moves, a scripted sequence of random draws.
#include "core/services.h"
#include "support/qt_printers.h"

#include <QTimeZone>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <deque>
#include <limits>
#include <functional>
#include <map>
#include <vector>

namespace rw::test {

struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
};

class ScriptedMessages : public Messages {
public:
    int show(const QString& text, int style, const QString& title) override
    {
        shown.push_back({text, style, title});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        // With the script used up, the buttons alone decide, so other flags such as the Critical
        // icon do not matter. Any set but Yes/No gets OK.
        const int buttons = style & mb::ButtonMask;
        return buttons == mb::YesNo ? mb::Yes : mb::OK;
    }
    std::vector<ShownMessage> shown;
    std::deque<int> answers;  // answered in order; then Yes or OK
};

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0), QTimeZone::utc()))
        : current(std::move(start))
    {
    }
    QDateTime now() override { return current.addMSecs(-(current.time().msec())); }
    qint64 steadyMs() override { return steady; }
    // A busy pause does not turn the event loop: the time moves, the calls
    // that fall due meanwhile wait for the next advanceMs.
    void spin() override
    {
        moveTo(steady + spinStepMs);
        ++spins;
    }
    int callAfter(qint64 ms, std::function<void()> due) override { return calls.add(steady + std::max<qint64>(ms, 0), std::move(due)); }
    void cancel(int call) override
    {
        calls.cancel(call);
        waits.erase(call);
    }
    // A wait of the game on this clock: with runWaits the clock moves on to
    // its deadline at the next turn of the event loop (the wait takes no
    // real time, and the calls due meanwhile are made); without, the test
    // moves the clock on itself (waiting() tells when the game waits).
    int wakeAfter(qint64 ms, std::function<void()> due) override
    {
        const qint64 at = steady + std::max<qint64>(ms, 0);
        const int call = callAfter(ms, std::move(due));
        waits[call] = at;
        if (runWaits)
            QMetaObject::invokeMethod(&m_loop, [this, call] {
                const auto it = waits.find(call);
                if (it != waits.end())
                    advanceMs(std::max<qint64>(it->second - steady, 0));
            }, Qt::QueuedConnection);
        return call;
    }
    bool waiting() const { return !waits.empty(); }
    // The deadline of the first of the game's waits (waiting() holds).
    qint64 waitEndsAt() const
    {
        qint64 first = std::numeric_limits<qint64>::max();
        for (const auto& [call, at] : waits)
            first = std::min(first, at);
        return first;
    }
    // Moves the clock on, making every call that falls due on the way at its
    // own time, in order (a call may ask for more; those due by then are made too).
    void advanceMs(qint64 ms)
    {
        const qint64 target = steady + ms;
        qint64 due = 0;
        while (calls.firstDue(target, due)) {
            moveTo(std::max(due, steady));
            const int id = calls.firstId();
            waits.erase(id);
            if (const auto call = calls.takeFirst())
                call();
        }
        moveTo(std::max(target, steady));
    }
    // Calls asked for and not yet made.
    int pendingCalls() const { return calls.pending(); }
    QDateTime current;
    qint64 steady = 0;
    qint64 spinStepMs = 10;
    long long spins = 0;
    bool runWaits = true;

private:
    void moveTo(qint64 ms)
    {
        current = current.addMSecs(ms - steady);
        steady = ms;
    }
    DueCalls calls;
    std::map<int, qint64> waits;  // the game's waits: call, deadline
    QObject m_loop;                // runs the waits out from the event loop
};

class ScriptedRandom : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<double> values) : draws(values) {}
    double uniform() override
    {
        // Running out of draws is no error: later calls all get the fallback.
        if (draws.empty())
            return fallback;
        const double v = draws.front();
        draws.pop_front();
        return v;
    }
    void reseed() override { ++reseeds; }
    std::deque<double> draws;
    double fallback = 0.0;
    int reseeds = 0;
};

// Records the screens a rule opens; an action per name plays the player's part.
class RecordingScreens : public Screens {
public:
    void showModal(const QString& name) override
    {
        // Recorded before the action runs, so screens opened from within an action come after this
        // one in the list. A name without an action is only recorded.
        opened.push_back(name);
        const auto it = actions.find(name);
        if (it != actions.end())
            it->second();
    }
    std::vector<QString> opened;
    std::map<QString, std::function<void()>> actions;
};

class FakeApp : public AppControl {
public:
    void requestRestart() override { ++restarts; }
    void quit() override { ++quits; }
    int restarts = 0;
    int quits = 0;
};

}  // namespace rw::test

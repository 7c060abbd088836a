/*
 * Each fake stands in for one service interface and keeps what happened in public fields, so a
 * test sets the script before acting and reads the record afterwards. Nothing here waits or
 * blocks: message boxes and modal screens return at once, and time moves only when the code under
 * test spins or the test advances it.
 */
#pragma once
// Test doubles of the game's services: scripted message box answers, a clock
// the test moves, a scripted sequence of random draws.
#include "core/services.h"
#include "support/qt_printers.h"

#include <QTimeZone>
#include <QDateTime>
#include <QList>
#include <QString>

#include <deque>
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
    // Cuts the time to whole seconds, so 10:00:00.990 reads as 10:00:00. The milliseconds stay in
    // current and still add up.
    QDateTime now() override { return current.addMSecs(-(current.time().msec())); }
    qint64 steadyMs() override { return steady; }
    // A loop that spins until 500 ms have passed ends after 50 calls at the default step. With a
    // step of 0 it would never end.
    void spin() override { advanceMs(spinStepMs); ++spins; }
    void advanceMs(qint64 ms)
    {
        steady += ms;
        current = current.addMSecs(ms);
    }
    QDateTime current;
    qint64 steady = 0;
    qint64 spinStepMs = 10;
    long long spins = 0;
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

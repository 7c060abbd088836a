#pragma once
// The few services through which rules speak to the world. Rules never open a
// window, read the wall clock or draw from a global generator themselves: the
// real services are widgets and devices, tests pass recorders and scripts.
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class QTimer;

namespace rw {

// Message box styles and answers, numbered as the game's message calls use them.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;      // stop icon
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int ButtonMask = 7;
inline constexpr int IconMask = 112;

inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a modal message box; returns the button pressed (mb::OK ...).
    virtual int show(const QString& text, int style, const QString& title) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The date and time of day, to the second.
    virtual QDateTime now() = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    virtual qint64 steadyMs() = 0;
    // Called on every turn of a busy pause, which does not yield to the event
    // loop. The real clock lets the processor rest a moment; a test clock moves on.
    virtual void spin() = 0;
    // Makes `due` once, ms milliseconds of this clock's time from now: the
    // real clock from the event loop of the thread that asked (the thread
    // sleeps meanwhile), a clock moved by hand when it is moved that far.
    // Returns the call's number for cancel().
    virtual int callAfter(qint64 ms, std::function<void()> due) = 0;
    // The call is not made; a number already made or cancelled is ignored.
    virtual void cancel(int call) = 0;
    // The deadline of a wait of the game (waitUntil on this clock): a call
    // like any other. A test's clock may run such a wait out by itself.
    virtual int wakeAfter(qint64 ms, std::function<void()> due) { return callAfter(ms, std::move(due)); }
};

// The calls a clock that is moved on by hand owes (the tests' clock, the
// balance simulator's): kept in the order they fall due, the first asked
// first among those due at the same moment.
class DueCalls {
public:
    int add(qint64 dueMs, std::function<void()> call);
    void cancel(int call);
    // The time of the first call due at or before untilMs; false when none.
    bool firstDue(qint64 untilMs, qint64& dueMs) const;
    // The number of the first call (0 when none).
    int firstId() const { return m_calls.empty() ? 0 : m_calls.begin()->first.second; }
    // Takes that first call out (to be made by the caller).
    std::function<void()> takeFirst();
    int pending() const { return int(m_calls.size()); }

private:
    std::map<std::pair<qint64, int>, std::function<void()>> m_calls;
    int m_next = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double uniform() = 0;
    // Reseeds from the clock, as many rules do just before they draw.
    virtual void reseed() = 0;
    // Int(n * u): a whole number 0..n-1.
    int draw(int n) { return static_cast<int>(n * uniform()); }
};

// The switch of the hunt screen's encounter timer; the hunt screen provides it.
class EncounterTimerSwitch {
public:
    virtual ~EncounterTimerSwitch() = default;
    virtual void setEncounterTimer(bool on) = 0;
};

// A media player driven by command strings ("Play", "PLAY From 200 to 900",
// "Stop", "Close" ...). Mode 525 is stopped, 529 paused.
class MediaChannel {
public:
    virtual ~MediaChannel() = default;
    virtual void setFileName(const QString& hostPath) = 0;
    virtual void command(const QString& text) = 0;
    virtual qint64 lengthMs() const = 0;
    virtual QString fileName() const = 0;
};

// Opens a screen of the game modally by its name ("Talkform", "Weapons" ...)
// over the hunt screen and returns when it closes. A screen that is not
// there shows nothing and returns at once.
class Screens {
public:
    virtual ~Screens() = default;
    virtual void showModal(const QString& name) = 0;
};

// The guide's voice: one line of a cue, with its text on the conversation
// screen (Say, returns when that screen closes) or spoken only (Saynotext).
class Voice {
public:
    virtual ~Voice() = default;
    virtual void Say(const QString& cue) = 0;
    virtual void Saynotext(const QString& cue) = 0;
};

// The application controller: restarts run start-up again from the top-level
// event loop (never from inside a screen's handler); quit ends the program.
class AppControl {
public:
    virtual ~AppControl() = default;
    virtual void requestRestart() = 0;
    virtual void quit() = 0;
};

namespace mci {
inline constexpr int Stopped = 525;
inline constexpr int Playing = 526;
inline constexpr int Paused = 529;
inline constexpr int Open = 530;
}  // namespace mci

// The real services.
class SystemClock : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    QDateTime now() override;
    qint64 steadyMs() override;
    void spin() override;
    // A one-shot timer of the event loop per call.
    int callAfter(qint64 ms, std::function<void()> due) override;
    void cancel(int call) override;

private:
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    int m_next = 0;
};

class SystemRandom : public Random {
public:
    SystemRandom();
    double uniform() override;
    void reseed() override;

private:
    quint64 m_state;
};

}  // namespace rw

// Waiting at a stand: the ticks come eight times as often and the wait ends
// at the first thing the player should see or hear. A stand waited through
// plays out as one sat through: the same ticks, the same draws, the same
// events, lines and sounds, for one seed at both speeds.
#include "mechanics_support.h"

#include "core/clock_timer.h"
#include "core/hunt/conversation.h"
#include "core/hunt/fast_forward.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/hunt_session.h"
#include "core/schema.h"

#include <memory>

namespace rw::test {
namespace {

// A generator of one seed that writes every draw into the log.
class LoggedRandom : public Random {
public:
    LoggedRandom(quint64 seed, QStringList& log) : m_state(seed), m_log(log) {}
    double uniform() override
    {
        m_state += 0x9E3779B97F4A7C15ull;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const double u = double(z >> 11) * (1.0 / 9007199254740992.0);
        m_log << QStringLiteral("draw %1").arg(u, 0, 'g', 17);
        return u;
    }
    void reseed() override { m_log << QStringLiteral("reseed"); }

private:
    quint64 m_state;
    QStringList& m_log;
};

// The log's view with a real encounter timer on the test's clock, at the
// interval the wait gives.
class TimedLog : public MechanicsLog {
public:
    void setEncounterTimer(bool on) override
    {
        MechanicsLog::setEncounterTimer(on);
        if (!timer)
            return;
        if (!on)
            timer->stop();
        else if (!timer->isActive()) {
            timer->setInterval(wait ? wait->tickIntervalMs() : kEncounterTickMs);
            timer->start();
        }
    }
    ClockTimer* timer = nullptr;
    FastForward* wait = nullptr;
};

// One hunter at stand 3 with the hunt session, its own clock and generator.
struct StandRun {
    StandRun(const GameState& start, quint64 seed)
        : gs(start), random(seed, view.log), conversation(gs, messages, random, screens, view),
          rules(HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation),
          session(HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules), timer(clock)
    {
        view.gs = &gs;
        view.timer = &timer;
        view.wait = &session.fastForward();
        // The screen's part: a running timer takes a new interval from now.
        session.fastForward().intervalChanged = [this](int ms) {
            intervals << ms;
            timer.setInterval(ms);
            if (timer.isActive())
                timer.start();
        };
        QObject::connect(&timer, &ClockTimer::timeout, [this] {
            view.log << QStringLiteral("tick at ") + gs.GameTime.toString(QStringLiteral("ddd h:mm"));
            ++ticks;
            session.tick();
        });
        auto& e = session.events();
        e.animalCame = [this](const AnimalArrival& a) { view.log << QStringLiteral("came %1 at %2").arg(a.species).arg(a.spot); };
        e.dayEnded = [this] { view.log << QStringLiteral("day ended"); };
        e.huntEnding = [this] { view.log << QStringLiteral("hunt ending"); };
        view.setEncounterTimer(true);
    }
    // Plays until `count` ticks have come; with `fast` the player waits,
    // and waits again as soon as a wait has ended.
    void play(int count, bool fast)
    {
        while (ticks < count) {
            if (fast && !session.fastForward().active())
                session.fastForward().start();
            clock.advanceMs(1);
        }
    }

    GameState gs;
    TimedLog view;
    ScriptedMessages messages;
    FakeClock clock;
    LoggedRandom random;
    RecordingScreens screens;
    FakeApp app;
    Conversation conversation;
    HuntRules rules;
    HuntSession session;
    ClockTimer timer;
    int ticks = 0;
    QList<int> intervals;
};

class FastForwardTest : public MechanicsFixture {
protected:
    void SetUp() override
    {
        MechanicsFixture::SetUp();
        // The whole paths table: the stands, their spots, and the camp a
        // stand's nightfall sends the hunter to.
        namespace paths = schema::paths;
        DataTableWriter w(gs.InstallDir + QStringLiteral("Dbase/Ppaths.isd"), QStringLiteral("Ppaths"), paths::columns());
        w.addRow({"^camp", 180.0, 2, "Pcamp", "Camp", QVariant(), QVariant(), QVariant()});
        for (int stand = 1; stand <= 4; ++stand) {
            w.addRow({QStringLiteral("^3Pstnd%1").arg(stand), 90.0, 3, QStringLiteral("3Pstnd%1").arg(stand),
                      QStringLiteral("Stand %1").arg(stand), QVariant(), QVariant(), QVariant()});
            for (int n = 0; n <= 9; ++n)
                w.addRow({QStringLiteral("~Ppoi%1%2").arg(stand).arg(n), QVariant(), QVariant(), "", "spot", 1, 80, 1 + n % 6});
        }
        w.finish();
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0));
        gs.Equip[slot::Calls] = 8;
        gs.ToolScore = 12;
    }
    std::unique_ptr<StandRun> standRun(quint64 seed) { return std::make_unique<StandRun>(gs, seed); }
    FakeClock clock;
};

TEST_F(FastForwardTest, AStandWaitedThroughPlaysOutAsOneSatThrough)
{
    // Two days: the first evening's nightfall at the stand, then the camp.
    constexpr int kTicks = 12 * 13 + 40;
    for (const quint64 seed : {1ull, 7ull, 42ull, 20271204ull}) {
        auto normal = standRun(seed);
        normal->play(kTicks, false);
        auto fast = standRun(seed);
        fast->play(kTicks, true);
        EXPECT_EQ(fast->view.log, normal->view.log) << seed;
        EXPECT_EQ(fast->gs.GameTime, normal->gs.GameTime) << seed;
        EXPECT_EQ(int(fast->gs.LocKind), int(normal->gs.LocKind)) << seed;
        EXPECT_EQ(int(fast->gs.Species), int(normal->gs.Species)) << seed;
        EXPECT_EQ(fast->gs.Journal.size(), normal->gs.Journal.size()) << seed;
        EXPECT_EQ(fast->session.week().days().size(), normal->session.week().days().size()) << seed;
        // The same hunt in less of the player's time: the waits ran fast.
        EXPECT_LT(fast->clock.steadyMs(), normal->clock.steadyMs()) << seed;
        EXPECT_TRUE(fast->intervals.contains(kEncounterTickMs / kFastForwardSpeed)) << seed;
        EXPECT_GT(fast->view.log.filter(QStringLiteral("draw ")).size(), kTicks) << seed;
        EXPECT_TRUE(normal->view.log.contains(QStringLiteral("day ended"))) << seed;
    }
}

// One tick of each kind, scripted: the wait ends on every one the player
// sees or hears, and goes on through the quiet ones.
TEST_F(FastForwardTest, TheWaitEndsOnEverythingThePlayerShouldSeeOrHear)
{
    const struct {
        const char* what;
        std::vector<double> draws;
        bool near, tracking;
        QTime at;
        bool ends;
    } cases[] = {
        {"an animal's call", {pick(5, 121), pick(0, 50)}, false, false, QTime(9, 0), true},
        {"the guide's stand line", {pick(15, 121)}, false, false, QTime(9, 0), true},
        {"an animal comes", {pick(60, 121), pick(3, 10), pick(99, 100), pick(0, 2)}, false, false, QTime(9, 0), true},
        {"the world's sound (no caption tells it)", {pick(90, 121), 0.5, 0.5}, false, false, QTime(9, 0), false},
        {"a call while an animal is near", {pick(3, 51), pick(30, 50)}, true, false, QTime(9, 0), true},
        {"the terrain remark while one is near", {pick(15, 51)}, true, false, QTime(9, 0), true},
        {"the world's sound while one is near", {pick(40, 51), 0.5, 0.5}, true, false, QTime(9, 0), false},
        {"the tracked animal escapes", {pick(90, 100), pick(45, 121)}, false, true, QTime(9, 0), true},
        {"the end of the day", {pick(45, 121)}, false, false, QTime(18, 55), true},
        {"nothing happens", {pick(45, 121)}, false, false, QTime(9, 0), false},
        {"nothing happens, later in the roll", {pick(110, 121)}, false, false, QTime(9, 0), false},
        {"the wind changes (the button shows it)", {pick(30, 121)}, false, false, QTime(9, 0), false},
        {"the tracked animal stays", {pick(10, 100), pick(45, 121)}, false, true, QTime(9, 0), false},
    };
    for (const auto& c : cases) {
        gs.GameTime = QDateTime(QDate(1997, 12, 22), c.at);
        gs.Species = 0;
        gs.Tracking = c.tracking ? True : False;
        gs.ShotResult = 0;
        gs.LocKind = place::Stand;
        gs.StandNum = 3;
        Conversation conv{gs, messages, random, screens, view};
        HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conv};
        HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
        session.mechanics().NearTicks = 10;
        session.mechanics().TerrainSaid = false;
        random.draws.assign(c.draws.begin(), c.draws.end());
        random.fallback = 0.5;
        FastForward& wait = session.fastForward();
        ASSERT_TRUE(wait.start()) << c.what;
        EXPECT_EQ(wait.tickIntervalMs(), kEncounterTickMs / kFastForwardSpeed) << c.what;
        // One that came while the player waited (the arrival itself ended
        // that wait; no wait starts with one near).
        if (c.near)
            gs.Species = 16;
        session.tick();
        EXPECT_EQ(wait.active(), !c.ends) << c.what;
        EXPECT_EQ(wait.tickIntervalMs(), c.ends ? kEncounterTickMs : kEncounterTickMs / kFastForwardSpeed) << c.what;
    }
}

// An animal near the stand: a wait would run past it, so there is none; the
// Wait button says why until the next tick.
TEST_F(FastForwardTest, NoWaitWhileAnAnimalIsNear)
{
    gs.LocKind = place::Stand;
    gs.StandNum = 3;
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(9, 0));
    Conversation conv{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conv};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
    session.mechanics().NearTicks = 10;
    FastForward& wait = session.fastForward();
    QList<bool> told;
    wait.changed = [&](bool on) { told << on; };
    EXPECT_EQ(wait.buttonCaption(), QStringLiteral("Wait"));
    for (const bool tracking : {false, true}) {
        gs.Species = 16;
        gs.Tracking = tracking ? True : False;
        EXPECT_FALSE(wait.start()) << tracking;
        EXPECT_FALSE(wait.active()) << tracking;
        EXPECT_EQ(wait.tickIntervalMs(), kEncounterTickMs) << tracking;
        EXPECT_EQ(wait.buttonCaption(), QStringLiteral("Animal near")) << tracking;
        // The next tick: the button is the Wait button again.
        random.draws = {pick(10, 100), pick(45, 51)};
        session.tick();
        EXPECT_EQ(wait.buttonCaption(), QStringLiteral("Wait")) << tracking;
    }
    EXPECT_TRUE(told.isEmpty());
    // Gone: the wait starts.
    gs.Species = 0;
    gs.Tracking = False;
    EXPECT_TRUE(wait.start());
    EXPECT_EQ(wait.buttonCaption(), QStringLiteral("Waiting"));
}

TEST_F(FastForwardTest, NoWaitAwayFromAStandOrWithAMovePending)
{
    Conversation conv{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conv};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
    FastForward& wait = session.fastForward();
    QList<bool> told;
    wait.changed = [&](bool on) { told << on; };
    for (const int kind : {place::Lodge, place::Camp, place::Range, place::Place}) {
        gs.LocKind = kind;
        EXPECT_FALSE(wait.start()) << kind;
        EXPECT_EQ(wait.tickIntervalMs(), kEncounterTickMs) << kind;
    }
    gs.LocKind = place::Stand;
    view.moveTimer = true;
    EXPECT_FALSE(wait.start());
    view.moveTimer = false;
    view.timerOn = false;
    EXPECT_TRUE(wait.start());
    EXPECT_TRUE(view.timerOn);  // the encounter timer comes on with the wait
    // The hunter leaves the stand (a walk, Return to Camp): the wait is over.
    gs.LocKind = place::Camp;
    EXPECT_EQ(wait.tickIntervalMs(), kEncounterTickMs);
    EXPECT_FALSE(wait.active());
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

}  // namespace
}  // namespace rw::test

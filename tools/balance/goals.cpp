// The goals run: the two hunters of the goals, the careless one, the
// newcomer without gear and with the best gear, and the newcomer at every
// aim error of the sweep, over every world and skill; played on several
// threads (one simulator each) and judged against the bands.
#include "balance.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace rw::balance {

namespace {

struct Job {
    std::vector<Summary>* into;
    std::size_t index;
    HuntSetup setup;
    int hunts;
    quint64 seed;
};

QString num(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

QString GoalLine::bandText() const
{
    if (none)
        return QStringLiteral("any");
    const int d = unit == QLatin1String("%") || unit == QLatin1String("pts") || unit == QLatin1String("min") ? 0 : 1;
    if (low <= -1e17)
        return QStringLiteral("<=") + num(high, d);
    if (high >= 1e17)
        return QStringLiteral(">=") + num(low, d);
    return num(low, d) + QLatin1Char('-') + num(high, d);
}

QString GoalLine::text() const
{
    const int d = unit == QLatin1String("%") || unit == QLatin1String("pts") || unit == QLatin1String("min") ? 1 : 2;
    return QStringLiteral("goal %1 %2 %3 %4[%5,%6] %7 %8")
        .arg(name, skillName(skill), worldName(world), num(measured.value, d), num(measured.low, d), num(measured.high, d),
             bandText(), pass() ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
}

bool GoalRun::allPass() const
{
    return std::all_of(lines.begin(), lines.end(), [](const GoalLine& l) { return l.pass(); });
}

GoalRun runGoals(const QString& content, double scale, quint64 seed, int threads, int onlyWorld, int onlySkill,
                 const std::function<void(int, int)>& progress)
{
    GoalRun run;
    auto hunts = [&](int n) { return std::max(20, int(n * scale)); };
    std::vector<Job> jobs;
    constexpr int kChunk = 40;
    auto plan = [&](std::vector<Summary>& into, const HuntSetup& setup, int n) {
        into.push_back(Summary{});
        into.back().setup = setup;
        for (int from = 0; from < n; from += kChunk)
            jobs.push_back({&into, into.size() - 1, setup, std::min(kChunk, n - from), seed + quint64(from)});
    };
    // The vectors are filled before any job runs, so the pointers hold.
    std::vector<std::pair<int, int>> cells;
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 3; ++k)
            if ((onlyWorld < 0 || w == onlyWorld) && (onlySkill < 0 || k == onlySkill))
                cells.push_back({w, k});
    run.newcomer.reserve(cells.size());
    for (auto [w, k] : cells) {
        plan(run.newcomer, {w, k, Outfit::Quick, HunterModel::newcomer()}, hunts(600));
        plan(run.practiced, {w, k, Outfit::Quick, HunterModel::practiced()}, hunts(300));
        HunterModel careless = HunterModel::newcomer();
        careless.identify = 0;
        plan(run.careless, {w, k, Outfit::Quick, careless}, hunts(120));
        plan(run.noGear, {w, k, Outfit::None, HunterModel::newcomer()}, hunts(120));
        plan(run.bestGear, {w, k, Outfit::Best, HunterModel::newcomer()}, hunts(200));
        for (double px : kAimSweep) {
            HunterModel h = HunterModel::newcomer();
            h.aimErrorPx = px;
            plan(run.aim, {w, k, Outfit::Quick, h}, hunts(100));
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::mutex lock;
    int total = 0;
    for (const Job& j : jobs)
        total += j.hunts;
    const auto worker = [&] {
        Simulator sim(content);
        if (!sim.ready())
            return;
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& j = jobs[i];
            const Summary part = sim.run(j.setup, j.hunts, j.seed);
            std::lock_guard g(lock);
            (*j.into)[j.index].merge(part);
            done += j.hunts;
            if (progress)
                progress(done, total);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    run.lines = judgeGoals(run);
    return run;
}

namespace {

const Summary* find(const std::vector<Summary>& rows, int world, int skill, double aim = -1)
{
    for (const Summary& s : rows)
        if (s.setup.world == world && s.setup.skill == skill && (aim < 0 || s.setup.hunter.aimErrorPx == aim))
            return &s;
    return nullptr;
}

bool taken(const HuntTally& t) { return t.taken; }
bool filled(const HuntTally& t) { return t.filled; }

// The difference of two shares of hunts (percentage points) with its
// interval; the second share may be weighed first.
Estimate shareDifference(const Summary& a, const Summary& b, const std::function<bool(const HuntTally&)>& pick,
                          double factorB = 1)
{
    const std::size_t n = std::min(a.each.size(), b.each.size());
    if (n < 2)
        return {};
    double pa = 0, pb = 0;
    for (const HuntTally& t : a.each)
        pa += pick(t) ? 1 : 0;
    for (const HuntTally& t : b.each)
        pb += pick(t) ? 1 : 0;
    const double na = double(a.each.size()), nb = double(b.each.size());
    pa /= na;
    pb /= nb;
    const double d = pa - factorB * pb;
    const double half = 1.96 * std::sqrt(pa * (1 - pa) / na + factorB * factorB * pb * (1 - pb) / nb);
    return {100 * d, 100 * (d - half), 100 * (d + half)};
}

}  // namespace

std::vector<GoalLine> judgeGoals(const GoalRun& run)
{
    std::vector<GoalLine> out;
    constexpr double lo = -1e18, hi = 1e18;
    for (const Summary& s : run.newcomer) {
        const int w = s.setup.world, k = s.setup.skill;
        auto line = [&](const char* name, Estimate e, double low, double high, const char* unit, bool none = false,
                        bool noFall = false) {
            out.push_back({QLatin1String(name), k, w, e, low, high, QLatin1String(unit), none, noFall});
        };
        const auto standDays = [](const HuntTally& t) { return double(t.standTicks) / kStandDayTicks; };
        line("quarry", ratioOf(s, [](const HuntTally& t) { return double(t.seenLawful); }, standDays), 0.5, 1.5, "");
        line("animals", ratioOf(s, [](const HuntTally& t) { return double(t.seen); }, standDays), 5, 12, "");
        const Estimate monday = shareOf(s, [](const HuntTally& t) { return t.firstKillDay == 1; });
        if (k == 0)
            line("first-kill", monday, 40, 70, "%");
        else if (k == 2)
            line("first-kill", monday, lo, 40, "%");
        else
            line("first-kill", monday, lo, hi, "%", true);
        static const double takenBand[3][2] = {{95, hi}, {80, 98}, {55, 85}};
        static const double filledBand[3][2] = {{70, 90}, {50, 75}, {30, 55}};
        static const double woundsHigh[3] = {0.2, 1, 2};
        static const double trackedLow[3] = {50, 40, 30};
        static const double practicedLow[3] = {99, 95, 85};
        line("taken", shareOf(s, taken), takenBand[k][0], takenBand[k][1], "%");
        line("filled", shareOf(s, filled), filledBand[k][0], filledBand[k][1], "%");
        line("wounds", meanOf(s, [](const HuntTally& t) { return double(t.wounds); }), lo, woundsHigh[k], "");
        line("tracked",
             ratioOf(s, [](const HuntTally& t) { return double(t.found); }, [](const HuntTally& t) { return double(t.wounds); },
                     100),
             trackedLow[k], hi, "%");
        if (const Summary* p = find(run.practiced, w, k))
            line("practiced", shareOf(*p, taken), practicedLow[k], hi, "%");
        // Real minutes at stands (5.5 s a tick) before the last tag was
        // filled; a hunt that never filled it counts its whole stand time
        // (the least it would have taken).
        line("minutes", meanOf(s, [](const HuntTally& t) { return (t.fillTicks >= 0 ? t.fillTicks : t.standTicks) * 5.5 / 60.0; }),
             30, hi, "min");
        line("jail", shareOf(s, [](const HuntTally& t) { return t.jail; }), lo, 10, "%");
        if (const Summary* c = find(run.careless, w, k))
            line("jail-careless", shareOf(*c, [](const HuntTally& t) { return t.jail; }), 50, hi, "%");
        // Success never falls as the aim error shrinks: the largest fall
        // from one step of the sweep to the next (a rise is negative).
        Estimate worst{-1e9, -1e9, -1e9};
        for (std::size_t i = 0; i + 1 < kAimSweep.size(); ++i) {
            const Summary* wide = find(run.aim, w, k, kAimSweep[i]);
            const Summary* fine = find(run.aim, w, k, kAimSweep[i + 1]);
            if (!wide || !fine)
                continue;
            const Estimate fall = shareDifference(*wide, *fine, taken);
            if (fall.value > worst.value)
                worst = fall;
        }
        if (worst.value > -1e9)
            line("aim", worst, lo, 5, "pts", false, true);
        const Summary* none = find(run.noGear, w, k);
        const Summary* best = find(run.bestGear, w, k);
        // No gear fills at most half as often as the quick outfit: filled(none) - filled(quick)/2 <= 0.
        if (none)
            line("gear", shareDifference(*none, s, filled, 0.5), lo, 0, "pts");
        // The best gear is never worse than the quick outfit (by more than the noise of a few points).
        if (best)
            line("gear", shareDifference(s, *best, filled), lo, 5, "pts", false, true);
    }
    return out;
}

}  // namespace rw::balance

// The balance simulator over the build's content: a few hunts run through
// the game's own rules and give numbers a hunt can give.
#include "balance.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw::balance {
namespace {

// Runs short hunts through the simulator on the built content and checks that the totals agree
// with one another, that a seed repeats its hunt, and that outfit and hunter settings move the
// results the expected way. One simulator serves a whole suite and is shared through a static
// pointer, which stays null when the content folder is absent, so those tests skip. The last test
// needs no simulator: it adds hand-made tallies to a summary and checks the estimates and goal
// lines drawn from them.
QString content() { return QStringLiteral(RIDGEWILD_BINARY_DIR "/content"); }

class BalanceSmoke : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QFileInfo(content() + QStringLiteral("/Vmain")).isDir())
            sim = new Simulator(content());
    }
    static void TearDownTestSuite()
    {
        // BalanceSmoke and BalanceCases are two suites to the test framework but share this one
        // pointer, so each teardown resets it for the suite that follows.
        delete sim;
        sim = nullptr;
    }
    void SetUp() override
    {
        if (!sim)
            GTEST_SKIP() << "the build has made no content at " << content().toStdString();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use sim
        // without checking it.
        ASSERT_TRUE(sim->ready()) << sim->problem().toStdString();
    }
    static Simulator* sim;
};
Simulator* BalanceSmoke::sim = nullptr;

// Holds the totals to the order in which one event leads to the next: filled within taken within
// hunts, found within tracked within wounds. For 3 hunts the days must lie between 3 and 15. The
// sum of kills, wounds and misses may stay below the shots, but a shot must not count twice.
void expectSane(const Summary& s)
{
    EXPECT_EQ(s.errors, 0) << "the rules reported a file error";
    EXPECT_GE(s.days, s.hunts);             // at least Monday
    EXPECT_LE(s.days, 5.0 * s.hunts);       // Monday to Friday
    EXPECT_GT(s.seen, 0);
    EXPECT_LE(s.seenQuarry, s.seen);
    EXPECT_LE(s.seenLawful, s.seen);
    EXPECT_LE(s.noticed, s.seen);
    EXPECT_LE(s.kills + s.wounds + s.misses, s.shots);
    EXPECT_LE(s.found, s.tracked);
    EXPECT_LE(s.tracked, s.wounds);
    EXPECT_LE(s.filled, s.taken);
    EXPECT_LE(s.taken, s.hunts);
    const double perDay = s.seenPerStandDay();
    EXPECT_GT(perDay, 0.5);
    EXPECT_LT(perDay, 60);  // at most one animal every few ticks
}

struct Case {
    const char* name;
    int world, skill;
    Outfit outfit;
    double identify;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one BalanceSmoke has.
class BalanceCases : public BalanceSmoke, public ::testing::WithParamInterface<Case> {};

TEST_P(BalanceCases, FewHuntsGiveSaneNumbers)
{
    const Case& c = GetParam();
    HuntSetup setup;
    setup.world = c.world;
    setup.skill = c.skill;
    setup.outfit = c.outfit;
    setup.hunter.identify = c.identify;
    const Summary s = sim->run(setup, 3, 11);
    ASSERT_EQ(s.hunts, 3);
    expectSane(s);
    EXPECT_FALSE(s.quarry.isEmpty()) << "the outfit holds tags";
    // The careless Yukon case has identify 0 and may end in jail, so only the others are held to
    // this.
    if (c.identify >= 1) {
        EXPECT_EQ(s.jail, 0) << "a hunter who identifies never shoots unlawfully";
        EXPECT_EQ(s.strangersShot, 0);
    }
    if (c.outfit == Outfit::None) {
        // At skill 2, as in the Dakota case, the bound is 2500 - 1000 = 1500, and the tags must
        // have taken something from it.
        EXPECT_LT(s.startMoney, 2500 - 500 * c.skill) << "the tags were bought";
        EXPECT_GT(s.startMoney, 0);
        EXPECT_LT(s.clothingScore, 0) << "no clothes cost in the hit quality";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, BalanceCases,
                         ::testing::Values(Case{"PiedmontBeginnerQuick", 0, 0, Outfit::Quick, 1.0},
                                           Case{"DakotaAdvancedNone", 1, 2, Outfit::None, 1.0},
                                           Case{"BitterrootExperiencedBest", 2, 1, Outfit::Best, 1.0},
                                           Case{"YukonBeginnerCareless", 3, 0, Outfit::Quick, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BalanceSmoke, TheSameSeedPlaysTheSameHunt)
{
    HuntSetup setup;
    setup.world = 0;
    // Both hunts use the same simulator, so anything the first one left behind in it would show as
    // a difference.
    const HuntTally a = sim->playOne(setup, 5);
    const HuntTally b = sim->playOne(setup, 5);
    EXPECT_EQ(a.seen, b.seen);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.standTicks, b.standTicks);
}

TEST_F(BalanceSmoke, TheBestGearCostsMoneyAndClothesTheHunter)
{
    HuntSetup none, best;
    none.world = best.world = 3;
    none.outfit = Outfit::None;
    best.outfit = Outfit::Best;
    const Summary n = sim->run(none, 1, 3);
    const Summary b = sim->run(best, 1, 3);
    EXPECT_LT(b.startMoney, n.startMoney);
    EXPECT_GE(b.startMoney, 0);
    EXPECT_GT(b.clothingScore, n.clothingScore + 50) << "the Yukon's cold is kept out";
    // The best the store sells is never worse than the quick hunt's outfit,
    // even for the skill with the least money.
    for (int w = 0; w < 4; ++w) {
        // quick sets no outfit because the default is already the quick hunt, as the report row
        // for a plain HuntSetup in the next test shows.
        HuntSetup quick, bestOf;
        quick.world = bestOf.world = w;
        quick.skill = bestOf.skill = 2;
        bestOf.outfit = Outfit::Best;
        EXPECT_GE(sim->run(bestOf, 1, 3).clothingScore, sim->run(quick, 1, 3).clothingScore) << worldName(w).toStdString();
    }
}

TEST_F(BalanceSmoke, TheReportAndPlotsAreWritten)
{
    GoalRun run;
    run.newcomer.push_back(sim->run(HuntSetup{}, 2, 1));
    HuntSetup sweep;
    for (double px : kAimSweep) {
        sweep.hunter.aimErrorPx = px;
        run.aim.push_back(sim->run(sweep, 1, 1));
    }
    // Judged only after the newcomer and aim runs are in, since the goals are worked out from
    // them.
    run.lines = judgeGoals(run);
    run.runLine = QStringLiteral("test run");
    const QString md = markdownReport(run);
    EXPECT_TRUE(md.contains(QLatin1String("| Piedmont | Beginner | newcomer | quick hunt |")));
    EXPECT_TRUE(md.contains(QLatin1String("## Goals")));
    QTemporaryDir dir;
    ASSERT_TRUE(writePlots(run, dir.path()));
    // A file that does not exist has size 0, so this covers a plot that was not written as well as
    // an empty one.
    for (const char* png : {"balance-aim.png", "balance-animals.png", "balance-first-kill.png"})
        EXPECT_GT(QFileInfo(dir.filePath(QLatin1String(png))).size(), 1000) << png;
}

// The hunter is told no spot: one who never notices an animal never finds
// one, and one who notices at once and looks at once finds nearly all.
TEST_F(BalanceSmoke, TheHunterFindsOnlyWhatHeNotices)
{
    HuntSetup blind;
    blind.hunter.noticeRate = 0;
    const Summary b = sim->run(blind, 2, 4);
    expectSane(b);
    EXPECT_EQ(b.noticed, 0);
    EXPECT_EQ(b.shots + b.held, 0) << "no animal is found without being noticed";

    // With certain notice and no delay, nearly every animal seen should end as a shot or a held
    // shot; a tenth is left for those that do not.
    HuntSetup keen;
    keen.hunter.noticeRate = 1;
    keen.hunter.reactionSec = 0;
    keen.hunter.lookSec = 0;
    const Summary k = sim->run(keen, 2, 4);
    expectSane(k);
    EXPECT_EQ(k.noticed, k.seen);
    EXPECT_GE(k.shots + k.held, 0.9 * k.noticed);
}

TEST(BalanceFigures, IntervalsAndGoalLines)
{
    Summary s;
    for (int i = 0; i < 100; ++i) {
        HuntTally t;
        // Hunts 0 to 79 take an animal, giving 80 %, and the wounds alternate 0 and 1, giving a
        // mean of 0.5.
        t.taken = i < 80;
        t.wounds = i % 2;
        t.standTicks = kStandDayTicks;
        t.seen = 6;
        s.add(t);
    }
    const Estimate taken = shareOf(s, [](const HuntTally& t) { return t.taken; });
    EXPECT_DOUBLE_EQ(taken.value, 80);
    // The interval is not symmetric: its centre is pulled towards a half, to about 78.9, with 7.8
    // on either side.
    EXPECT_NEAR(taken.low, 71.1, 0.2);  // Wilson interval of 80 in 100
    EXPECT_NEAR(taken.high, 86.7, 0.2);
    const Estimate wounds = meanOf(s, [](const HuntTally& t) { return double(t.wounds); });
    EXPECT_DOUBLE_EQ(wounds.value, 0.5);
    EXPECT_LT(wounds.low, 0.5);
    const Estimate perDay = ratioOf(s, [](const HuntTally& t) { return double(t.seen); },
                                    [](const HuntTally& t) { return double(t.standTicks) / kStandDayTicks; });
    EXPECT_DOUBLE_EQ(perDay.value, 6);
    EXPECT_NEAR(perDay.high - perDay.low, 0, 1e-9) << "every hunt alike";

    // Skill comes before world here, the reverse of Case: 1, 2 prints as Experienced Bitterroot,
    // which the table above writes as 2, 1.
    GoalLine inside{QStringLiteral("taken"), 1, 2, taken, 70, 98, QStringLiteral("%")};
    EXPECT_TRUE(inside.pass());
    EXPECT_EQ(inside.text(), QStringLiteral("goal taken Experienced Bitterroot 80.0[71.1,86.7] 70-98 PASS"));
    GoalLine straddles = inside;
    straddles.low = 75;  // the point is inside, the interval is not
    EXPECT_FALSE(straddles.pass());
    // The last flag asks whether a fall is shown. The interval -2 to 4 contains 0, so it is not; 1
    // to 5 lies wholly above 0, so it is.
    GoalLine even{QStringLiteral("aim"), 0, 0, {1, -2, 4}, -1e18, 5, QStringLiteral("pts"), false, true};
    EXPECT_TRUE(even.pass()) << "not shown to fall";
    even.measured = {3, 1, 5};
    EXPECT_FALSE(even.pass()) << "shown to fall";
}

}  // namespace
}  // namespace rw::balance

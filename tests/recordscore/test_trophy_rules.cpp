// The trophy page's rules: the raise, the labels, the photograph, the award
// and its bounds, the purse's cap and the price file's failure.
#include "core/records/trophy_page.h"
#include "recordscore/records_support.h"
#include "support/fakes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Loads the trophy page for a prepared kill and checks the raised size and weight, the labels, the
// money and any message box. A temporary content folder supplies the tag prices and the
// photograph, and a scripted random source supplies the draws in a fixed order: size (non-points
// species only), weight, then the award. The number of draws left over shows which steps ran.
// Loading changes the GameState it is given, so tests that load repeatedly work on copies of the
// fixture's state. The award arithmetic and the addition to the purse are also tested directly,
// without a page.
class TrophyRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prices run as 100 plus the species number, so species 9 costs 109 and an award shows
        // which row was read.
        content.write("data/tagcost.csv", test::tagCostFile(100));
        // Only the photograph's path is checked, so the bytes need not decode as an image.
        content.write("trophy/D09a.jpg", "not really a picture");
        gs.ContentRoot = content.path();
        test::setUpKill(gs);
    }
    test::TempFolder content;
    GameState gs;
    test::ScriptedMessages messages;
};

TEST_F(TrophyRules, RaiseKeepsPointsAndRaisesTheRest)
{
    struct Case {
        int species;
        std::vector<double> draws;
        double size, weight;
        int award;  // -1: none
        // Tells a skipped draw from one that was taken and had no effect.
        std::size_t drawsLeft;
    };
    const Case cases[] = {
        // Points species keep their size and take no draw for it.
        {7, {0.5, 0.9}, 6.0, 660.0, -1, 1},   // exactly 10 % more: no award
        {9, {0.75, 0.0}, 6.0, 690.0, 109, 0},
        {13, {1.0 - 1e-12, 0.5}, 6.0, 720.0, 113 + 2, 0},
        {16, {0.0, 0.5}, 6.0, 600.0, -1, 1},
        // Everything else: size first, then weight.
        {1, {0.5, 0.75, 0.0}, 6.6, 690.0, 101, 0},
        {2, {0.0, 0.25, 0.9}, 6.0, 630.0, -1, 1},
        {15, {1.0 - 1e-12, 0.51, 0.0}, 7.2, 661.2, 115, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        GameState g = gs;
        g.Species = c.species;
        test::ScriptedRandom random;
        random.draws.assign(c.draws.begin(), c.draws.end());
        const std::optional<TrophyPageText> t = LoadTrophyPage(g, messages, random);
        ASSERT_TRUE(t);
        EXPECT_NEAR(g.TrophySize, c.size, 1e-9);
        EXPECT_NEAR(g.TrophyWeight, c.weight, 1e-9);
        EXPECT_EQ(t->award, c.award >= 0);
        // The -1 that marks no award must not be subtracted from the purse.
        EXPECT_EQ(g.Money, 1000 + std::max(c.award, 0));
        if (c.award >= 0) {
            EXPECT_EQ(t->awardDollars, c.award);
            EXPECT_EQ(t->Sponsorlab,
                      QStringLiteral("Congratulations! Brightfen helps sponsor your next hunt with an award of $%1").arg(c.award));
        } else {
            EXPECT_TRUE(t->Sponsorlab.isEmpty());
        }
        EXPECT_EQ(random.draws.size(), c.drawsLeft);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrophyRules, TooMuchGunNeverPays)
{
    // Each draw lifts the weight past 660 (0.51 gives 661.2), so only the flag can be what
    // withholds the award.
    for (double r2 : {0.51, 0.75, 0.999}) {
        GameState g = gs;
        g.TooMuchGun = True;
        test::ScriptedRandom random{r2, 0.5};
        const auto t = LoadTrophyPage(g, messages, random);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->award);
        EXPECT_EQ(g.Money, 1000);
        EXPECT_GT(g.TrophyWeight, 660.0);
        EXPECT_EQ(random.draws.size(), 1u);  // no draw for an award
    }
}

TEST(TrophyAward, TagPriceUpToFivePercentMore)
{
    struct Case {
        int price;
        double r;
        int award;
    };
    // The fraction is cut, not rounded: 250 * 1.025 = 256.25 gives 256, and 20 * 1.025 = 20.5
    // stays 20.
    const Case cases[] = {{250, 0.0, 250}, {250, 0.5, 256}, {250, 0.96, 262}, {250, 0.999999, 262},
                          {100, 0.99, 104}, {0, 0.7, 0},      {20, 0.5, 20},     {1000, 0.5, 1025}};
    for (const Case& c : cases)
        EXPECT_EQ(SponsorAward(c.price, c.r), c.award) << c.price << " " << c.r;
    int low = 1 << 30, high = 0;
    // The draws stop short of 1, yet 262 is reached from 0.96 on, since 250 * 1.048 = 262. Both
    // ends of the range must turn up.
    for (int i = 0; i < 10000; ++i) {
        const int a = SponsorAward(250, i / 10000.0);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_EQ(low, 250);
    EXPECT_EQ(high, 262);
}

TEST_F(TrophyRules, AwardHoldsMoneyAtTheCap)
{
    struct Case {
        int money;
        int expected;
    };
    // The award here is exactly 109: 32700 + 109 would be 32809 and is held at 32767, while a debt
    // of 50 becomes 59.
    for (const Case c : {Case{32700, 32767}, Case{32767, 32767}, Case{32000, 32109}, Case{-50, 59}}) {
        GameState g = gs;
        g.Money = c.money;
        test::ScriptedRandom random{0.75, 0.0};
        ASSERT_TRUE(LoadTrophyPage(g, messages, random));
        EXPECT_EQ(g.Money, c.expected) << c.money;
    }
    GameState g;
    g.Money = 32760;
    // The return value is what the purse really gained, 32767 - 32760 = 7, not the 100 offered.
    EXPECT_EQ(AddAwardMoney(g, 100), 7);
    EXPECT_EQ(g.Money, 32767);
}

TEST_F(TrophyRules, LabelsInTheirFormats)
{
    gs.TrophySize = 5;
    gs.TrophyWeight = 100;
    gs.Weapon = 3;
    gs.World = 1;
    gs.Skill = 1;
    // Zero draws raise nothing, so the labels show the size and weight set above.
    test::ScriptedRandom random{0.0, 0.0};
    const auto t = LoadTrophyPage(gs, messages, random);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Playnlab, "Taken by: Jo Hunter");
    EXPECT_EQ(t->Animallab, "Elk");
    EXPECT_EQ(t->Sizelab, "Size: 5.00 Points");
    EXPECT_EQ(t->Weightlab, "Weight: 100.00 lbs");
    EXPECT_EQ(t->Withweplab, "Weapon: .300 Rifle");
    EXPECT_EQ(t->inthelab, "In the Dakota at the Aspen draw");
    EXPECT_EQ(t->Atrangelab, "Range: 120 yards");
    EXPECT_EQ(t->timelab, "Time: Saturday 6:05 AM");
    EXPECT_EQ(t->Skilllab, "Skill: Experienced");
    EXPECT_EQ(t->photo, content.path() + "trophy\\D09a.jpg");

    // Afternoon, two-digit minutes, the expansion's names, a raised size of a non-points species.
    GameState g = gs;
    g.Species = 5;
    g.TrophySize = 40.123;
    g.PlayExpansion = True;
    g.World = 2;
    g.Weapon = 3;
    g.GameTime = QDateTime(QDate(1997, 12, 23), QTime(12, 45, 0), QTimeZone::utc());
    g.ClipMain = QStringLiteral("C05b");  // no photograph
    test::ScriptedRandom r2{0.0, 0.0};
    const auto u = LoadTrophyPage(g, messages, r2);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Sizelab, "Size: 40.12 Rack Spread (in inches)");
    EXPECT_EQ(u->Withweplab, "Weapon: 7mm Magnum");
    EXPECT_EQ(u->inthelab, "In the Teton at the Aspen draw");
    EXPECT_EQ(u->timelab, "Time: Tuesday 12:45 PM");
    EXPECT_TRUE(u->photo.isEmpty());
}

TEST_F(TrophyRules, PriceFileFailureSkipsTheRest)
{
    struct Case {
        const char* file;  // nullptr: missing
        const char* error;
    };
    for (const Case c : {Case{nullptr, "Error: 53 File not found\r\n"}, Case{"1,2,3\r\n", "Error: 62 Input past end of file\r\n"},
                         Case{"1,x,3\r\n", "Error: 13 Type mismatch\r\n"}}) {
        test::TempFolder other;
        // Puts another file in the data folder, so that in the first case only the price file is
        // absent.
        other.write("data/other.csv", "");
        if (c.file)
            other.write("data/tagcost.csv", c.file);
        GameState g = gs;
        g.ContentRoot = other.path();
        test::ScriptedMessages m;
        test::ScriptedRandom random{0.9, 0.9, 0.9};
        EXPECT_FALSE(LoadTrophyPage(g, m, random));
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].title, "Error Test");
        EXPECT_EQ(m.shown[0].style, mb::OKOnly);
        EXPECT_EQ(m.shown[0].text, QString::fromLatin1(c.error) + other.path() + "data\\tagcost.csv");
        // Exact comparison works because the failure comes before any raise; the three unused
        // draws below confirm that order.
        EXPECT_EQ(g.TrophySize, 6.0);
        EXPECT_EQ(g.TrophyWeight, 600.0);
        EXPECT_EQ(g.Money, 1000);
        EXPECT_EQ(random.draws.size(), 3u);
    }
}

}  // namespace
}  // namespace rw

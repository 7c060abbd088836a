/*
 * Holds the 16-bit checked numbers, the range-checked arrays and a new GameState to their limits.
 * The larger tests are tables of lambdas: errorNumberOf runs one and gives the number of the
 * run-time error it raised, or 0 if none, and the loop compares that with the number in the row.
 */
#include "core/checked.h"
#include "core/game_state.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace rw {
namespace {

TEST(CheckedInt, ArithmeticLeavingSixteenBitsIsOverflow)
{
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    };
    // Factors that fit can still give a product that does not: 200 * 200 is 40000 and 500 * 70 is
    // 35000, both above 32767. In the money row 2500 - 500 * 2 must come to 1500, and the lambda
    // throws a plain int if it does not.
    const Case cases[] = {
        {"max + 1", [] { Int a = 32767; a = a + 1; }, err::Overflow},
        {"min - 1", [] { Int a = -32768; a = a - 1; }, err::Overflow},
        {"+= past max", [] { Int a = 32000; a += 800; }, err::Overflow},
        {"product", [] { Int a = 200; Int b = 200; Int c = a * b; (void)c; }, err::Overflow},
        {"literal times field", [] { Int s = 70; Int m = 500 * s; (void)m; }, err::Overflow},
        {"negate min", [] { Int a = -32768; Int b = -a; (void)b; }, err::Overflow},
        {"increment max", [] { Int a = 32767; ++a; }, err::Overflow},
        {"from a large int", [] { Int a = 40000; (void)a; }, err::Overflow},
        {"from a large real", [] { (void)CInt(32767.5); }, err::Overflow},
        {"long past 32 bits", [] { Long l = 2147483647; l += 1; }, err::Overflow},
        {"in range stays fine", [] { Int a = 32766; a += 1; Int b = -32767; b -= 1; }, 0},
        {"money rule", [] { Int m = 2500; Int s = 2; m = m - 500 * s; if (m != 1500) throw 1; }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::errorNumberOf(c.f), c.error) << c.what;
}

TEST(CheckedInt, RealsRoundHalfToEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last value lies below
    // -32768 as a real yet rounds to it, so the range must be judged after rounding.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {0.5, 0}, {1.5, 2}, {-32768.4, -32768}};
    for (auto [in, out] : cases)
        EXPECT_EQ(int(CInt(in)), out) << in;
}

TEST(CheckedInt, DivisionGivesRealAndIntDivTruncates)
{
    Int a = 7;
    EXPECT_DOUBLE_EQ(a / 2, 3.5);
    // -3.5 is cut toward zero to -3; rounding down would give -4.
    EXPECT_EQ(intDiv(-7, 2), -3);
    EXPECT_EQ(test::errorNumberOf([] { (void)intDiv(1, 0); }), err::DivisionByZero);
}

TEST(CheckedArray, IndexOutsideDeclaredRangeIsSubscriptError)
{
    GameState gs;
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    };
    // Equip ends at 16, InvItems at 65 and ConvLines at 50, so the next index must fail. The Equip
    // -1 row only reads, which shows that reads are checked as well as writes.
    const Case cases[] = {
        {"Equip 16", [&] { gs.Equip[16] = 3; }, 0},
        {"Equip 17", [&] { gs.Equip[17] = 3; }, err::SubscriptOutOfRange},
        {"Equip -1", [&] { (void)int(gs.Equip[-1]); }, err::SubscriptOutOfRange},
        {"InvItems 65", [&] { gs.InvItems[65] = 255; }, 0},
        {"InvItems 66", [&] { gs.InvItems[66] = 255; }, err::SubscriptOutOfRange},
        {"TagState 17", [&] { gs.TagState[17] = 64; }, err::SubscriptOutOfRange},
        {"SightV 10", [&] { gs.SightV[10] = 1; }, 0},
        {"SightH 11", [&] { gs.SightH[11] = 1; }, err::SubscriptOutOfRange},
        {"ConvLines 50", [&] { gs.ConvLines[50] = 1; }, 0},
        {"ConvLines 51", [&] { gs.ConvLines[51] = 1; }, err::SubscriptOutOfRange},
        {"index by checked int", [&] { Int i = 17; gs.TagState[i] = 1; }, err::SubscriptOutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::errorNumberOf(c.f), c.error) << c.what;
}

TEST(GameStateTest, FreshStateIsZeroFilled)
{
    GameState gs;
    EXPECT_EQ(gs.Weapon, 0);
    EXPECT_EQ(gs.World, 0);
    EXPECT_TRUE(gs.HunterName.isEmpty());
    EXPECT_TRUE(gs.PanoName.isEmpty());
    EXPECT_EQ(gs.InvItems[0], 0);
    EXPECT_EQ(gs.TrophySize, 0.0);
    EXPECT_FALSE(gs.GameTime.isValid());
    // Equal addresses mean that both calls hand out one shared state.
    EXPECT_EQ(&theGame(), &theGame());
}

}  // namespace
}  // namespace rw

/*
 * Checks the lookups and tables that turn the hunter's choices into numbers, names and screen
 * measures: weapon ratings, item and tool values, equipment scores, name lists, panel layout,
 * aiming offsets and the timed wait. The file-based tests write small content files into a
 * temporary folder, point a GameState at it, set the inputs as fields and read results from the
 * return value or from other fields of the same state. Trouble with a file arrives as a scripted
 * message, so tests also count what was shown. The remaining tests need no files and work on a
 * bare GameState or a fake clock.
 */
#include "core/reference.h"

#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace rw {
namespace {

// A content folder with outfitting files whose every value tells where it came
// from: weptab = band*1000 + weapon*100 + species; items = item*10 + world;
// tools = item*100 + species; notequip = world*100 + slot.
class Outfitting : public ::testing::Test {
protected:
    // Builds a complete, undamaged set of files and can be called again within a test to restore
    // them, because each write replaces the file of that name.
    void SetUp() override
    {
        QByteArray weptab;
        for (int band = 0; band < 3; ++band)
            for (int weapon = 1; weapon <= 9; ++weapon) {
                // value 0 unused, value 1 + s for species s (0..16)
                QStringList v{QStringLiteral("99")};
                for (int s = 0; s <= 16; ++s)
                    v << QString::number(band * 1000 + weapon * 100 + s);
                weptab += v.join(',').toLatin1() + "\r\n";
            }
        content.write("data/weptab.csv", weptab);

        // The first line is not an item. Its negative values cannot be mistaken for an item's, so
        // a test can tell when a lookup fell back to it.
        QByteArray items = "-1,-2,-3,-4\r\n";
        for (int n = 1; n <= 65; ++n)
            items += QStringLiteral("%1,%2,%3,%4\r\n").arg(n * 10).arg(n * 10 + 1).arg(n * 10 + 2).arg(n * 10 + 3).toLatin1();
        content.write("data/items.csv", items);

        QByteArray tools;
        for (int n : {30, 7, 12}) {  // lines in any order
            // The line's first value is the tool's number, which the lookup must search for since
            // the line's position says nothing. That puts species s at index s, unlike weptab,
            // where it stands at s + 1.
            QStringList v{QString::number(n)};
            for (int s = 1; s <= 16; ++s)
                v << QString::number(n * 100 + s);
            tools += v.join(", ").toLatin1() + "\r\n";
        }
        content.write("data/tools.csv", tools);

        // All four worlds share a single line, 16 values each, so world 2 begins at the 33rd value
        // with 201.
        QStringList ne;
        for (int w = 0; w < 4; ++w)
            for (int slot = 1; slot <= 16; ++slot)
                ne << QString::number(w * 100 + slot);
        content.write("data/notequip.csv", ne.join(',').toLatin1());

        gs.ContentRoot = content.path();
    }

    test::TempFolder content;
    GameState gs;
    test::ScriptedMessages msg;
};

TEST_F(Outfitting, WeaponRatingReadsTheWeaponBandAndSpecies)
{
    struct Case {
        int weapon, band, species;
        int rating, bandAfter;
    };
    const Case cases[] = {
        {1, 0, 16, 116, 0},     // line 1 without skipping
        {9, 2, 1, 2901, 2},
        {4, 1, 9, 1409, 1},
        {3, 5, 2, 2302, 2},     // band 5 is stored back as 2
        {2, 0, 0, 200, 0},      // species 0 reads value index 1
        {5, 1, 17, -255, 1},    // 17 and above: no file is read
    };
    // One state serves all the cases, so each result must overwrite the last. The final case has
    // to replace the 200 left by the case before it with -255.
    for (const Case& c : cases) {
        gs.Weapon = c.weapon;
        gs.RangeBand = c.band;
        gs.Species = c.species;
        WeaponRating(gs, msg);
        EXPECT_EQ(gs.WeaponRating, c.rating) << c.weapon << "/" << c.band << "/" << c.species;
        EXPECT_EQ(gs.RangeBand, c.bandAfter);
    }
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(Outfitting, ItemValueByWorldAndHeaderForZeroAnd255)
{
    const std::tuple<int, int, int> cases[] = {{1, 0, 10}, {1, 3, 13}, {65, 2, 652}, {0, 1, -2}, {255, 3, -4}};
    for (auto [item, world, value] : cases) {
        gs.World = world;
        EXPECT_EQ(ItemValue(gs, msg, item), value) << item << "/" << world;
    }
}

TEST_F(Outfitting, ToolValueByHuntedSpecies)
{
    gs.HuntSpecies = 15;
    EXPECT_EQ(ToolValue(gs, msg, 7), 715);
    EXPECT_EQ(ToolValue(gs, msg, 12), 1215);
    EXPECT_EQ(ToolValue(gs, msg, 99), 0);  // no such line
    // Tool 30 has a line, so the 0 here comes from the species and not from a failed search.
    // Neither kind of 0 shows a message.
    gs.HuntSpecies = 0;
    EXPECT_EQ(ToolValue(gs, msg, 30), 0);
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(Outfitting, UnequippedValuesAreDoubledForTheWorld)
{
    gs.World = 2;
    UnequippedValues(gs, msg);
    for (int slot = 1; slot <= 16; ++slot)
        EXPECT_EQ(gs.UnequipVal[slot], 2 * (200 + slot));
    EXPECT_EQ(gs.UnequipVal[0], 0);
}

TEST_F(Outfitting, EquipmentScoresAddClothingAndToolSlots)
{
    gs.World = 1;
    gs.HuntSpecies = 9;
    // Must run before EquipmentScores, which takes the score of an empty slot from UnequipVal.
    UnequippedValues(gs, msg);
    gs.Equip[1] = 20;   // clothing: item value 201
    gs.Equip[7] = 3;    // optics count nothing
    gs.Equip[8] = 9;    // calls count nothing
    gs.Equip[9] = 7;    // tool: 709
    gs.Equip[12] = 5;   // knife counts as clothing: 51
    // The slots left empty add their doubled value for world 1, for example 2 * (100 + 2) = 204
    // for slot 2. Clothing comes to 252 + 1956 = 2208 and tools to 709 + 220 + 222 = 1151.
    int clothing = 201 + 51;
    for (int slot : {2, 3, 4, 5, 6, 13, 14, 15, 16})
        clothing += 2 * (100 + slot);
    const int tools = 709 + 2 * (100 + 10) + 2 * (100 + 11);
    EquipmentScores(gs, msg);
    EXPECT_EQ(gs.ClothingScore, clothing);
    EXPECT_EQ(gs.ToolScore, tools);
}

// Values each within 16 bits whose sum is not: the file the value came from
// is reported like any damaged content file, the sum so far is kept, and the
// game goes on.
TEST_F(Outfitting, EquipmentScoresTooLargeForTheSumAreADamagedFile)
{
    struct Case {
        const char* what;
        const char* file;     // rewritten with every value `value`
        QByteArray contents;
        int slotA, slotB;     // two slots of the same score
        bool clothing;
        int keptScore;
    };
    // Every column holds the same value, so the world does not matter. Two such items make 40000,
    // above the 16-bit limit of 32767; two tools at -20000 pass the lower limit of -32768.
    QByteArray bigItems = "0,0,0,0\r\n";
    for (int n = 1; n <= 65; ++n)
        bigItems += "20000,20000,20000,20000\r\n";
    QByteArray bigTools;
    for (int n : {7, 12}) {
        bigTools += QByteArray::number(n);
        for (int sp = 1; sp <= 16; ++sp)
            bigTools += ",-20000";
        bigTools += "\r\n";
    }
    const Case cases[] = {
        {"clothing", "data/items.csv", bigItems, 1, 2, true, 20000},
        {"tools", "data/tools.csv", bigTools, 9, 10, false, -20000},
    };
    for (const Case& c : cases) {
        // Restores the good files first, so that the items file spoiled by the clothing case
        // cannot cause a second message in the tools case.
        SetUp();
        content.write(c.file, c.contents);
        GameState g = gs;
        g.HuntSpecies = 9;
        // Empty slots now add nothing, which leaves the two filled slots as the whole sum. The
        // first fits and is kept as 20000 or -20000; the second overflows.
        g.UnequipVal.fill(0);
        g.Equip[c.slotA] = c.clothing ? 20 : 7;
        g.Equip[c.slotB] = c.clothing ? 21 : 12;
        g.Money = 900;
        test::ScriptedMessages m;
        EquipmentScores(g, m);
        ASSERT_EQ(m.shown.size(), 1u) << c.what;
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Error Test"));
        EXPECT_EQ(m.shown[0].text, QStringLiteral("Error: 6 Overflow\r\n") + content.file(QString::fromLatin1(c.file))) << c.what;
        EXPECT_EQ(int(c.clothing ? g.ClothingScore : g.ToolScore), c.keptScore) << c.what;
        EXPECT_EQ(int(g.Money), 900);
    }
}

TEST_F(Outfitting, MissingFileReportsErrorTestAndKeepsTheOldValue)
{
    QFile::remove(content.file("data/weptab.csv"));
    // The table would give 103 for this weapon, band 0 and species 3, so 42 can only be the value
    // from before the call.
    gs.WeaponRating = 42;
    gs.Weapon = 1;
    gs.Species = 3;
    WeaponRating(gs, msg);
    EXPECT_EQ(gs.WeaponRating, 42);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_EQ(msg.shown[0].style, mb::OKOnly);
    EXPECT_EQ(msg.shown[0].text, QStringLiteral("Error: 53 File not found\r\n") + content.file("data/weptab.csv"));
}

TEST_F(Outfitting, ShortFileStopsWhereItStandsWithFieldsReadKept)
{
    content.write("data/notequip.csv", "1,2,3");
    gs.World = 0;
    // World 0 starts at the first value, so three values fill slots 1 to 3, doubled to 2, 4 and 6.
    // Slot 4 is where the file runs out, and its 77 shows that slots not reached are left alone.
    gs.UnequipVal[4] = 77;
    UnequippedValues(gs, msg);
    EXPECT_EQ(gs.UnequipVal[1], 2);
    EXPECT_EQ(gs.UnequipVal[3], 6);
    EXPECT_EQ(gs.UnequipVal[4], 77);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.startsWith(QStringLiteral("Error: 62 Input past end of file\r\n")));
}

TEST(NameLists, BothContentSets)
{
    GameState gs;
    EXPECT_EQ(WeaponName(gs, 0), QStringLiteral("No Weapon Selected"));
    EXPECT_EQ(WeaponName(gs, 5), QStringLiteral("44 Magnum Handgun"));
    EXPECT_EQ(WeaponName(gs, 10), QString());
    EXPECT_EQ(WorldName(gs, 2), QStringLiteral("Bitterroot"));
    EXPECT_EQ(WorldName(gs, 4), QString());
    // The set is looked up at each call, so switching the flag on the same state changes the names
    // at once.
    gs.PlayExpansion = True;
    EXPECT_EQ(WeaponName(gs, 5), QStringLiteral(".358 Bolt Action Pistol"));
    EXPECT_EQ(WeaponName(gs, 9), QStringLiteral("Recurve Bow"));
    EXPECT_EQ(WorldName(gs, 2), QStringLiteral("Teton"));
    gs.Skill = 2;
    EXPECT_EQ(SkillName(gs), QStringLiteral("Advanced"));
    gs.Skill = 3;
    EXPECT_EQ(SkillName(gs), QString());
}

TEST(NameLists, SpeciesAndTrophyUnits)
{
    // SpeciesName also sets TrophyUnit as a side effect. The order of calls matters here: 17 has
    // no unit of its own, so the one from Turkey must still stand.
    GameState gs;
    EXPECT_EQ(SpeciesName(gs, 9), QStringLiteral("Elk"));
    EXPECT_EQ(gs.TrophyUnit, QStringLiteral("Points"));
    EXPECT_EQ(SpeciesName(gs, 15), QStringLiteral("Turkey"));
    EXPECT_EQ(gs.TrophyUnit, QStringLiteral("Beard (in inches)"));
    EXPECT_EQ(SpeciesName(gs, 17), QStringLiteral("Non-Game Animal"));
    EXPECT_EQ(gs.TrophyUnit, QStringLiteral("Beard (in inches)"));  // kept
    EXPECT_EQ(SpeciesName(gs, 0), QStringLiteral("Non-Game Animal"));
    EXPECT_EQ(SpeciesName(gs, 1), QStringLiteral("Bighorn Sheep"));
    EXPECT_EQ(gs.TrophyUnit, QStringLiteral("Curl (in inches)"));
}

TEST(LayoutTest, ScreenWidths)
{
    struct Case {
        int pixels;
        const char* letter;
        int top, width, height;  // pixels
    };
    const Case cases[] = {
        {640, "6", 106, 630, 369},
        {800, "8", 127, 790, 468},
        {1024, "1", 156, 1014, 607},
        {1280, "1", 156, 1014, 607},
        // Widths between the layouts take the largest one that fits,
        // narrower ones the 640 layout.
        {720, "6", 106, 630, 369},
        {799, "6", 106, 630, 369},
        {853, "8", 127, 790, 468},  // 1280 pixels at 150 %
        {1000, "8", 127, 790, 468},
        {1023, "8", 127, 790, 468},
        {600, "6", 106, 630, 369},
        {320, "6", 106, 630, 369},
    };
    for (const Case& c : cases) {
        GameState gs;
        // Screen and dialog measures are held in twips, here 15 to a pixel. At 800 pixels ScreenW
        // is 12000 and DialogTop must be 127 * 15 = 1905.
        gs.TwipsX = 15;
        gs.ScreenW = c.pixels * 15;
        Layout(gs);
        EXPECT_EQ(gs.ArtRes, QString::fromLatin1(c.letter)) << c.pixels;
        EXPECT_EQ(gs.PanoRes, gs.ArtRes);
        EXPECT_EQ(gs.DialogTop, c.top * 15);
        EXPECT_EQ(gs.DialogWidth, c.width * 15);
        EXPECT_EQ(gs.DialogHeight, c.height * 15);
    }
}

TEST(AimingTableTest, ByWeaponAndSet)
{
    struct Case {
        bool expansion;
        int weapon, x, y, rounds;
    };
    const Case cases[] = {{false, 1, 159, 65, 6}, {false, 5, 153, 94, 6}, {false, 7, 148, 132, 1},
                          {false, 9, 135, 162, 5}, {true, 5, 160, 61, 3}, {true, 6, 168, 116, 6},
                          {true, 8, 46, 161, 5}};
    for (const Case& c : cases) {
        GameState gs;
        gs.PlayExpansion = flag(c.expansion);
        gs.Weapon = c.weapon;
        AimingTable(gs);
        EXPECT_EQ(gs.AimOffX, c.x);
        EXPECT_EQ(gs.AimOffY, c.y);
        EXPECT_EQ(gs.ShotsPerLoad, c.rounds);
    }
    // With no weapon chosen the table has nothing to set, and the offset given beforehand stays.
    GameState gs;
    gs.AimOffX = 1;
    gs.Weapon = 0;
    AimingTable(gs);
    EXPECT_EQ(gs.AimOffX, 1);
}

TEST(WaitTest, PausesInWholeSecondsOfTheClock)
{
    // 20 millionths of a day is 1.728 s; the time of day is read in whole
    // seconds, so the pause ends once two seconds have ticked over.
    test::FakeClock clock(QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0), QTimeZone::utc()));
    // Steps of 100 ms would let a finer reading stop at 1800 ms. In whole seconds 1.9 s still
    // reads as 1, below 1.728, so the wait runs on to 2000.
    clock.spinStepMs = 100;
    Wait(clock, 20);
    EXPECT_EQ(clock.steady, 2000);

    // The time of day falls from 23:59:59 to 00:00:01 during this wait, so a plain difference
    // would be negative and the pause would not end after two seconds.
    test::FakeClock late(QDateTime(QDate(1997, 12, 22), QTime(23, 59, 59), QTimeZone::utc()));
    late.spinStepMs = 500;
    Wait(late, 20);  // crosses midnight and still ends
    EXPECT_EQ(late.steady, 2000);
}

}  // namespace
}  // namespace rw

// The hit test on small hand-made hit-zone files: the search and its stop
// rule, the classes, the quality bands, the record read and its failures.
#include "core/hunt/hit_zones.h"

#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace rw::test {
namespace {

// One hit zone as a test writes it: two corners in clip pixels and a class code. The cases below
// show that both corners belong to the zone, so a zone from 10 to 20 is hit at exactly 10 and
// exactly 20.
struct Slot {
    int x1, y1, x2, y2, code;
};
using Record = std::vector<Slot>;

// Builds the bytes of a hit-zone file. Each record is filled up to kZoneSlots slots with zeros, so
// all records have one length and a record can be found by its number. Each value takes two bytes,
// low byte first: 300 becomes 0x2C, 0x01. Slots past kZoneSlots are dropped silently.
QByteArray encode(const std::vector<Record>& records)
{
    QByteArray out;
    for (const Record& r : records) {
        for (int k = 0; k < kZoneSlots; ++k) {
            const Slot s = k < int(r.size()) ? r[size_t(k)] : Slot{0, 0, 0, 0, 0};
            for (int v : {s.x1, s.y1, s.x2, s.y2, s.code}) {
                out.append(char(v & 0xff));
                out.append(char((v >> 8) & 0xff));
            }
        }
    }
    return out;
}

class HitTest : public ::testing::Test {
protected:
    // ClipMain names the file that writeRecords() writes, Vmain/P16a.dat under ContentRoot; change
    // one and the other must follow. The scores are starting values that many tests replace.
    void SetUp() override
    {
        gs.ContentRoot = folder.path();
        gs.ClipMain = QStringLiteral("P16a");
        gs.ClothingScore = 20;
        gs.WeaponRating = 7;
        gs.Skill = 0;
    }
    void writeRecords(const std::vector<Record>& records) { folder.write(QStringLiteral("Vmain/P16a.dat"), encode(records)); }
    // A shot at (x, y) on a clip shown at its own size at the top-left corner.
    void shoot(double x, double y, long long frame = 1, int scale = 1, int left = 0, int top = 0)
    {
        // The state, zone table and messages belong to the fixture, so what one shot leaves behind
        // is still there for the next shot in the same test.
        ShotPlace p;
        p.ShotX = x;
        p.ShotY = y;
        p.VidLeft = left;
        p.VidTop = top;
        p.VidScale = scale;
        p.HitFrame = frame;
        Checkhit(gs, p, zones, messages, random);
    }

    TempFolder folder;
    GameState gs;
    ZoneTable zones;
    ScriptedMessages messages;
    ScriptedRandom random;
};

// The screen point is taken back to clip pixels by subtracting the corner and dividing by the
// scale: (300 - 75) / 2 = 112.5 and (150 + 6) / 2 = 78, inside the code 3 zone. Quality is Int((20
// / 10 + 3 + 7) / 3) - 1 = 3, which makes a wound.
TEST_F(HitTest, WorkedExample)
{
    writeRecords({{{100, 60, 140, 90, 3}, {60, 40, 200, 120, 9}}});
    gs.ClothingScore = 20;
    gs.WeaponRating = 7;
    gs.Skill = 1;
    shoot(300, 150, 1, 2, 75, -6);
    EXPECT_EQ(int(gs.HitZone), 3);
    EXPECT_EQ(int(gs.HitQuality), 3);
    EXPECT_EQ(int(gs.HitFlags), hit::Wound);

    // Now x is (100 - 75) / 2 = 12.5, left of both zones, while y is still 78, within the height
    // of the code 3 zone; so only the left bit is set.
    shoot(100, 150, 1, 2, 75, -6);
    EXPECT_EQ(int(gs.HitFlags), 1);  // a miss to the left
    EXPECT_EQ(int(gs.HitZone), 3);   // kept from the shot before
    EXPECT_EQ(int(gs.HitQuality), 3);
    EXPECT_TRUE(messages.shown.empty());
    // The zone table and HitRec hold the record in file layout.
    EXPECT_EQ(zones.ZoneX1[1], 60);
    EXPECT_EQ(zones.ZoneCode[1], 9);
    // HitRec runs on through the slots, five values each, counted from 0: index 4 is the code of
    // the first slot, 6 and 7 are y1 and x2 of the second.
    EXPECT_EQ(int(gs.HitRec[4]), 3);
    EXPECT_EQ(int(gs.HitRec[6]), 40);
    EXPECT_EQ(int(gs.HitRec[7]), 200);
}

struct SearchCase {
    const char* what;
    Record record;
    double x, y;
    int flags;
    int zone;  // -1: HitZone untouched
};

class Search : public HitTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, GivesTheClassOrTheMissBits)
{
    const SearchCase& c = GetParam();
    writeRecords({c.record});
    gs.ClothingScore = 100;  // quality Int((10 + zone + 7) / 3) >= 6: the class stands
    // Start values that show what was written: a zone still at -1 was left alone, and a plain miss
    // must replace the 99 with 0.
    gs.HitZone = -1;
    gs.HitFlags = 99;
    shoot(c.x, c.y);
    EXPECT_EQ(int(gs.HitFlags), c.flags) << c.what;
    EXPECT_EQ(int(gs.HitZone), c.zone) << c.what;
}

// The miss bits are 1 left, 2 right, 4 above and 8 below, and a later slot of code 1 to 7 replaces
// them rather than adding to them. At (30, 30) the first zone gives 2 + 8, then the one at 50 to
// 60 gives 1 + 4, which stays because the code 9 slot sets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(
        SearchCase{"inside a heart zone", {{10, 10, 20, 20, 7}}, 15, 15, hit::KillClean, 7},
        SearchCase{"on the left edge", {{10, 10, 20, 20, 7}}, 10, 15, hit::KillClean, 7},
        SearchCase{"on the bottom-right corner", {{10, 10, 20, 20, 7}}, 20, 20, hit::KillClean, 7},
        SearchCase{"left of it", {{10, 10, 20, 20, 7}}, 9.5, 15, 1, -1},
        SearchCase{"right and below", {{10, 10, 20, 20, 7}}, 21, 21, 2 + 8, -1},
        SearchCase{"above", {{10, 10, 20, 20, 7}}, 15, 2, 4, -1},
        SearchCase{"neck and spine", {{10, 10, 20, 20, 8}}, 15, 15, hit::KillSpine, 8},
        SearchCase{"gut", {{10, 10, 20, 20, 9}}, 15, 15, hit::Wound, 9},
        SearchCase{"overlap: the earlier slot wins", {{10, 10, 30, 30, 4}, {15, 15, 20, 20, 7}}, 16, 16, hit::KillClean, 4},
        SearchCase{"miss bits of the last code 1..7 slot", {{10, 10, 20, 20, 7}, {50, 50, 60, 60, 6}, {0, 0, 5, 5, 9}}, 30, 30,
                   1 + 4, -1},
        SearchCase{"a miss of code 8 and 9 zones alone is a plain miss", {{10, 10, 20, 20, 8}, {30, 30, 40, 40, 9}}, 0, 0, 0, -1},
        SearchCase{"code 10 keeps what the earlier slots left", {{0, 0, 5, 5, 6}, {10, 10, 20, 20, 10}}, 15, 15, 2 + 8, 10},
        SearchCase{"a record without a filled slot is a plain miss", {}, 15, 15, 0, -1},
        SearchCase{"an empty slot between is passed", {{0, 0, 5, 5, 6}, {0, 0, 0, 0, 0}, {10, 10, 20, 20, 7}}, 15, 15,
                   hit::KillClean, 7}),
    test::NamedByWhat());

struct QualityCase {
    int clothing, zone, rating, skill;
    int quality;
    int flags;
};

class Quality : public HitTest, public ::testing::WithParamInterface<QualityCase> {};

// The shot lies inside the only zone, so the search finds it every time and the result depends on
// the quality and the weapon rating.
TEST_P(Quality, DecidesKillWoundOrMiss)
{
    const QualityCase& c = GetParam();
    writeRecords({{{10, 10, 20, 20, c.zone}}});
    gs.ClothingScore = c.clothing;
    gs.WeaponRating = c.rating;
    gs.Skill = c.skill;
    random.draws = {0.5};  // a miss direction of Int(15 * 0.5 + 1) = 8
    shoot(15, 15);
    EXPECT_EQ(int(gs.HitQuality), c.quality);
    EXPECT_EQ(int(gs.HitFlags), c.flags);
}

// The bands as the rows show them: 5 and up keeps the kill of the zone, 2 to 4 is a wound, 0 and 1
// a grave wound, and below 0 a miss. A rating of -10 overrides them all, even at quality 2 or -3.
// Skill comes off after the rounding: Int(13 / 3) - 2 = 2.
INSTANTIATE_TEST_SUITE_P(
    Bands, Quality,
    ::testing::Values(QualityCase{10, 7, 7, 0, 5, hit::KillClean},  // Int(15 / 3) = 5 keeps the kill
                      QualityCase{10, 8, 7, 0, 5, hit::KillSpine},
                      QualityCase{10, 8, 4, 0, 4, hit::Wound},       // Int(13 / 3)
                      QualityCase{10, 8, 4, 2, 2, hit::Wound},
                      QualityCase{0, 8, -4, 0, 1, hit::GraveWound},  // Int(4 / 3)
                      QualityCase{0, 1, -1, 0, 0, hit::GraveWound},
                      QualityCase{-35, 1, 1, 0, -1, 8},              // Int(-0.5) rounds down to -1: a miss, bits 8
                      QualityCase{100, 7, 7, 2, 6, hit::KillClean},
                      QualityCase{100, 7, -10, 0, 2, hit::NotAllowed},  // never with the weapon not allowed
                      QualityCase{0, 1, -10, 0, -3, hit::NotAllowed}),
    [](const ::testing::TestParamInfo<QualityCase>& i) {
        // Test names must be unique within the suite, so all four inputs go in; two of the rows
        // differ only in skill.
        const QualityCase& c = i.param;
        return "Clothing" + test::numberName(c.clothing) + "Zone" + test::numberName(c.zone) + "Rating" +
               test::numberName(c.rating) + "Skill" + test::numberName(c.skill);
    });

// Rounding toward zero would turn -0.5 into 0, a grave wound instead of a miss. The last line
// checks the same just below zero: -0.5 / 3 is about -0.17 and still gives -1.
TEST_F(HitTest, QualityRoundsDown)
{
    EXPECT_EQ(hitQuality(-35, 1, 1, 0), -1);  // (-3.5 + 2) / 3 = -0.5
    EXPECT_EQ(hitQuality(25, 6, 7, 1), 4);    // Int(15.5 / 3) - 1
    EXPECT_EQ(hitQuality(-5, 0, 0, 0), -1);
}

// The shot passes to the right of the zone, so the flags are the plain right bit 2: the refused
// weapon counts only once a zone is hit.
TEST_F(HitTest, ForbiddenWeaponNeverOnAMiss)
{
    writeRecords({{{10, 10, 20, 20, 7}}});
    gs.WeaponRating = -10;
    shoot(50, 15);
    EXPECT_EQ(int(gs.HitFlags), 2);
}

TEST_F(HitTest, RecordNumberChoosesTheMoment)
{
    // The three zones lie apart, so a hit proves which record was read. Numbers 0 and 1 both give
    // the first record, and numbers past the end, such as 4 and 1000, give the last.
    writeRecords({{{0, 0, 10, 10, 7}}, {{100, 100, 110, 110, 7}}, {{200, 200, 210, 210, 7}}});
    gs.ClothingScore = 100;
    struct {
        long long frame;
        double x, y;
    } const cases[] = {{0, 5, 5}, {1, 5, 5}, {2, 105, 105}, {3, 205, 205}, {4, 205, 205}, {1000, 205, 205}};
    for (const auto& c : cases) {
        // Cleared each time, or the kill from the previous case could pass for this one.
        gs.HitFlags = 0;
        shoot(c.x, c.y, c.frame);
        EXPECT_EQ(int(gs.HitFlags), hit::KillClean) << "record " << c.frame;
    }
    // The expected values fit a division by 360 rounded down: 359 gives 0, 1800 gives 5, and
    // 2159.9 is still 5.
    EXPECT_EQ(hitFrameFor(0), 0);
    EXPECT_EQ(hitFrameFor(359), 0);
    EXPECT_EQ(hitFrameFor(1800), 5);
    EXPECT_EQ(hitFrameFor(2159.9), 5);
    EXPECT_TRUE(messages.shown.empty());
}

// Each failed shot adds one message, so the second shot brings the count to two. The missing file
// is reported as error 53, the one too short for a record as 62.
TEST_F(HitTest, MissingOrShortFileIsReportedOnce)
{
    gs.HitFlags = 64;
    gs.HitZone = 5;
    gs.HitQuality = 6;
    shoot(15, 15);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error: 53 ")));
    EXPECT_TRUE(messages.shown[0].text.endsWith(folder.path() + QStringLiteral("Vmain/P16a.dat"))) << messages.shown[0].text.toStdString();

    folder.write(QStringLiteral("Vmain/P16a.dat"), QByteArray(30, '\x01'));
    shoot(15, 15);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("Error: 62 ")));
    EXPECT_EQ(int(gs.HitFlags), 0);  // a miss, never the flags of the shot before
    // Only the flags are reset by a failed read; zone and quality keep the values set at the top.
    EXPECT_EQ(int(gs.HitZone), 5);
    EXPECT_EQ(int(gs.HitQuality), 6);
}

// Whatever the shot before left (a kill, a wound, a refused weapon), a shot
// whose hit-zone file cannot be read is a plain miss with the file report.
TEST_F(HitTest, AnUnreadableFileMakesThisShotAMissNotTheOneBefore)
{
    struct Case {
        const char* what;
        const char* contents;  // nullptr: no file
        int flagsBefore;
    };
    const Case cases[] = {
        {"missing after a kill", nullptr, hit::KillClean},
        {"missing after a wound", nullptr, hit::GraveWound},
        {"missing after a refused weapon", nullptr, hit::NotAllowed},
        {"empty after a spine kill", "", hit::KillSpine},
        {"short after a wound", "\x01\x02\x03", hit::Wound},
    };
    for (const Case& c : cases) {
        // Clears away the file of the case before, so that a row with nullptr really runs without
        // one.
        QFile::remove(folder.file(QStringLiteral("Vmain/P16a.dat")));
        // An empty string is not nullptr: it writes a file of no bytes, which is a different
        // failure from no file at all.
        if (c.contents)
            folder.write(QStringLiteral("Vmain/P16a.dat"), QByteArray(c.contents));
        // A fresh message list for each case, so that the count of one below belongs to this shot
        // alone; shoot() would use the shared list.
        ScriptedMessages m;
        gs.HitFlags = c.flagsBefore;
        ShotPlace p;
        p.ShotX = 15;
        p.ShotY = 15;
        p.VidScale = 1;
        p.HitFrame = 1;
        Checkhit(gs, p, zones, m, random);
        EXPECT_EQ(int(gs.HitFlags), 0) << c.what;
        ASSERT_EQ(m.shown.size(), 1u) << c.what;
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Error Test")) << c.what;
    }
}

}  // namespace
}  // namespace rw::test

// What the file panel shows of a saved file, read from the file: a game of
// the fixture folder gives its world, day and time, place and tags; an
// equipment set its tags and money; a damaged or vanished file says it
// cannot be read, and the game in hand is never touched.
#include "core/save_details.h"

#include "core/saved_game.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

const QString kFixtures = QStringLiteral(RIDGEWILD_TEST_DIR "/fixtures/");

class SaveDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = folder.path();
        gs.SaveExt = QStringLiteral(".RW");
        gs.World = 1;
        gs.Money = 77;
        for (const char* f : {"YUKON STAND.RWG", "CUT SHORT.RWG"})
            folder.write(QString::fromLatin1(f), test::TempFolder::read(kFixtures + QString::fromLatin1(f)));
    }
    test::TempFolder folder;
    GameState gs;
};

TEST_F(SaveDetailsTest, AGameShowsItsWorldDayPlaceAndTags)
{
    const SaveDetails d = ReadSaveDetails(gs, QStringLiteral("YUKON STAND"), QStringLiteral("G"));
    ASSERT_TRUE(d.readable) << d.problem.toStdString();
    EXPECT_EQ(d.world, QStringLiteral("Yukon"));
    EXPECT_EQ(d.dayAndTime, QStringLiteral("Tuesday 7:15 AM"));
    EXPECT_EQ(d.place, QStringLiteral("Stand 2, Willow flats"));
    // Held (with what was taken) and filled tags; no tag and not hunted here are left out.
    EXPECT_EQ(d.tags, (QStringList{"Bighorn Sheep (1 taken)", "Caribou (filled)", "Coyote"}));
    EXPECT_EQ(SaveDetailsLines(d, QStringLiteral("G")),
              (QStringList{"World: Yukon", "Day: Tuesday 7:15 AM", "Place: Stand 2, Willow flats",
                           "Tags: Bighorn Sheep (1 taken), Caribou (filled), Coyote"}));
    // The game in hand is as it was.
    EXPECT_EQ(gs.World, 1);
    EXPECT_EQ(gs.Money, 77);
}

TEST_F(SaveDetailsTest, PlacesByTheirKind)
{
    struct Case {
        int locKind;
        const char* pano;
        const char* place;
    } const cases[] = {{0, "3lodge", "the lodge"}, {2, "Ycamp", "the camp"}, {5, "3range", "the target range"}, {1, "Ytrail", "Ytrail"}};
    for (const Case& c : cases) {
        GameState g = gs;
        test::ScriptedMessages quiet;
        ASSERT_TRUE(LoadGameFile(g, quiet, gs.InstallDir + QStringLiteral("YUKON STAND.RWG"), QStringLiteral("G")));
        g.LocKind = c.locKind;
        g.PanoName = QString::fromLatin1(c.pano);
        WriteGameFile(g, gs.InstallDir + QStringLiteral("PLACE.RWG"), QStringLiteral("G"));
        EXPECT_EQ(ReadSaveDetails(gs, QStringLiteral("PLACE"), QStringLiteral("G")).place, QString::fromLatin1(c.place)) << c.locKind;
    }
}

TEST_F(SaveDetailsTest, AnEquipmentSetShowsItsTagsAndMoney)
{
    GameState g = gs;
    g.TagState[16] = 130;
    g.Money = 1500;
    WriteGameFile(g, gs.InstallDir + QStringLiteral("KIT.RWE"), QStringLiteral("E"));
    const SaveDetails d = ReadSaveDetails(gs, QStringLiteral("KIT"), QStringLiteral("E"));
    ASSERT_TRUE(d.readable);
    EXPECT_EQ(SaveDetailsLines(d, QStringLiteral("E")), (QStringList{"Tags: Whitetail Deer (2 taken)", "Money: $ 1500"}));
}

TEST_F(SaveDetailsTest, ADamagedOrVanishedFileCannotBeRead)
{
    struct Case {
        const char* name;
        const char* why;
    } const cases[] = {{"CUT SHORT", "62"}, {"GONE", "no longer there"}};
    folder.write(QStringLiteral("BAD DATE.RWG"), [&] {
        QByteArray b = test::TempFolder::read(kFixtures + QStringLiteral("YUKON STAND.RWG"));
        return b.replace("12/23/1997 7:15:00 AM", "the day after");
    }());
    for (const Case& c : cases) {
        const SaveDetails d = ReadSaveDetails(gs, QString::fromLatin1(c.name), QStringLiteral("G"));
        EXPECT_FALSE(d.readable) << c.name;
        EXPECT_TRUE(d.problem.contains(QString::fromLatin1(c.why))) << c.name << ": " << d.problem.toStdString();
        const QStringList lines = SaveDetailsLines(d, QStringLiteral("G"));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), QStringLiteral("Cannot read this saved file.")) << c.name;
    }
    const SaveDetails bad = ReadSaveDetails(gs, QStringLiteral("BAD DATE"), QStringLiteral("G"));
    EXPECT_FALSE(bad.readable);
    EXPECT_TRUE(bad.problem.contains(QStringLiteral("13"))) << bad.problem.toStdString();
    EXPECT_EQ(gs.Money, 77);
}

}  // namespace
}  // namespace rw

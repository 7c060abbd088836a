// Medals of the record book: the thresholds' edges, the ranges the content's
// clip sets give, and the book's filters, orders and totals on a small book.
#include "core/data_table.h"
#include "core/records/medals.h"
#include "core/records/record_book.h"
#include "core/reference.h"
#include "core/schema.h"
#include "recordscore/records_support.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(MedalRules, EachMedalFromItsThresholdOn)
{
    // A bighorn's range (clips of 33 and 36 inches, the larger raised 20 %),
    // a whitetail's (8 to 10 points, never raised), a species whose clips are
    // all one size, and a range no whole hundredth divides evenly.
    const ScoreRange sheep{33, 43.2}, deer{8, 10}, single{5, 5}, odd{1, 2.0 / 3.0 + 1};
    const struct {
        ScoreRange range;
        double score;
        TrophyMedal medal;
    } cases[] = {
        {sheep, 0, TrophyMedal::None},        {sheep, 33, TrophyMedal::None},       {sheep, 35.54, TrophyMedal::None},
        {sheep, 35.55, TrophyMedal::Bronze},  {sheep, 38.09, TrophyMedal::Bronze},  {sheep, 38.10, TrophyMedal::Silver},
        {sheep, 40.64, TrophyMedal::Silver},  {sheep, 40.65, TrophyMedal::Gold},    {sheep, 42.68, TrophyMedal::Gold},
        {sheep, 42.69, TrophyMedal::Diamond}, {sheep, 43.2, TrophyMedal::Diamond},  {sheep, 60, TrophyMedal::Diamond},
        // The book keeps two decimals: a score is taken as the book shows it.
        {sheep, 35.545, TrophyMedal::Bronze}, {sheep, 35.5449, TrophyMedal::None},
        {deer, 8, TrophyMedal::None},         {deer, 8.49, TrophyMedal::None},      {deer, 8.5, TrophyMedal::Bronze},
        {deer, 9, TrophyMedal::Silver},       {deer, 9.49, TrophyMedal::Silver},    {deer, 9.5, TrophyMedal::Gold},
        {deer, 9.89, TrophyMedal::Gold},      {deer, 9.9, TrophyMedal::Diamond},    {deer, 10, TrophyMedal::Diamond},
        {single, 4.99, TrophyMedal::None},    {single, 5, TrophyMedal::Diamond},
        // 1 + 0.25 * 2/3 = 1.1666...: bronze from 1.17, silver from 1.34, diamond from 1.64.
        {odd, 1.16, TrophyMedal::None},       {odd, 1.17, TrophyMedal::Bronze},     {odd, 1.33, TrophyMedal::Bronze},
        {odd, 1.34, TrophyMedal::Silver},     {odd, 1.50, TrophyMedal::Gold},       {odd, 1.63, TrophyMedal::Gold},
        {odd, 1.64, TrophyMedal::Diamond},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MedalOf(c.range, c.score), c.medal) << c.range.low << ".." << c.range.high << " " << c.score;
    EXPECT_EQ(MedalOf(std::nullopt, 100), TrophyMedal::None);  // a species the content has no clip of
    EXPECT_EQ(MedalThresholds(sheep), (std::array<long long, 4>{3555, 3810, 4065, 4269}));
    EXPECT_EQ(MedalName(TrophyMedal::Gold), "Gold");
    EXPECT_EQ(MedalName(TrophyMedal::None), "No medal");
}

class MedalBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = install.path();
        gs.DbaseDir = QStringLiteral("Dbase\\");
        test::setUpKill(gs);
    }
    void videoTable(const QString& letter, const QList<QVariantList>& rows)
    {
        namespace v = schema::video;
        QDir().mkpath(install.file("Dbase"));
        DataTableWriter w(install.file("Dbase/" + v::file(letter)), letter + "video", v::columns());
        for (const QVariantList& r : rows)
            w.addRow(r);
        w.finish();
    }
    void kill(int species, const QString& hunter, double size, int world, QTime time)
    {
        gs.Species = species;
        gs.HunterName = hunter;
        gs.TrophySize = size;
        gs.TrophyUnit = TrophyUnitOf(species);
        gs.World = world;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), time, QTimeZone::utc());
        ASSERT_TRUE(AppendTrophy(gs, messages));
    }
    test::TempFolder install;
    GameState gs;
    test::ScriptedMessages messages;
};

TEST_F(MedalBook, RangesComeFromEveryWorldsClipSets)
{
    // Whitetails in two worlds, a bighorn in one, an empty size, a non-game animal.
    videoTable("P", {{16, "P16a", "10", "210", "", "", ""}, {16, "P16b", "8 Points", "170", "", "", ""},
                     {19, "P19a", "4", "12", "", "", ""}});
    videoTable("Y", {{16, "Y16a", "11", "240", "", "", ""}, {1, "Y01a", "36", "235", "", "", ""},
                     {1, "Y01b", "33", "205", "", "", ""}, {12, "Y12a", "", "200", "", "", ""}});
    const ScoreRanges r = SpeciesScoreRanges(gs, messages);
    ASSERT_TRUE(r[16].has_value());
    EXPECT_DOUBLE_EQ(r[16]->low, 8);
    EXPECT_DOUBLE_EQ(r[16]->high, 11);  // points: never raised
    ASSERT_TRUE(r[1].has_value());
    EXPECT_DOUBLE_EQ(r[1]->low, 33);
    EXPECT_DOUBLE_EQ(r[1]->high, 36 * 1.2);
    EXPECT_FALSE(r[12].has_value());  // no size in the content: no medal
    EXPECT_FALSE(r[9].has_value());
    EXPECT_EQ(MedalOf(r, 16, 11), TrophyMedal::Diamond);
    EXPECT_EQ(MedalOf(r, 1, 38.09), TrophyMedal::Bronze);
    EXPECT_EQ(MedalOf(r, 12, 30), TrophyMedal::None);
    EXPECT_EQ(MedalOf(r, 19, 4), TrophyMedal::None);  // a non-game animal
    EXPECT_EQ(MedalOf(r, 0, 4), TrophyMedal::None);
    EXPECT_TRUE(messages.shown.empty());  // the worlds without a table are no error
}

TEST_F(MedalBook, FiltersOrdersAndTotals)
{
    videoTable("P", {{16, "P16a", "10", "210", "", "", ""}, {16, "P16b", "8", "170", "", "", ""},
                     {1, "P01a", "33", "205", "", "", ""}, {1, "P01b", "36", "235", "", "", ""}});
    kill(16, "Ann", 10, 0, QTime(17, 5));    // Piedmont, diamond
    kill(1, "Bob", 38.2, 1, QTime(6, 30));   // Dakota, silver
    kill(16, "Cy", 8, 1, QTime(9, 0));       // Dakota, no medal
    kill(16, "Dee", 9, 0, QTime(7, 15));     // Piedmont, silver
    kill(1, "Eve", 42.7, 0, QTime(12, 0));   // Piedmont, diamond
    const ScoreRanges ranges = SpeciesScoreRanges(gs, messages);
    const std::vector<TrophyEntry> all = AllTrophyEntries(gs, messages, ranges);
    const auto hunters = [](const std::vector<TrophyEntry>& es) {
        QStringList h;
        for (const TrophyEntry& e : es)
            h << e.cells[1];
        return h;
    };
    // Species 1 first, then 16, each in recorded order.
    EXPECT_EQ(hunters(all), QStringList({"Bob", "Eve", "Ann", "Cy", "Dee"}));

    const struct {
        TrophyFilter filter;
        QStringList shown;
    } filters[] = {
        {{}, {"Bob", "Eve", "Ann", "Cy", "Dee"}},
        {{16, {}, {}}, {"Ann", "Cy", "Dee"}},
        {{0, "Dakota", {}}, {"Bob", "Cy"}},
        {{0, "dakota", {}}, {"Bob", "Cy"}},
        {{0, {}, TrophyMedal::Diamond}, {"Eve", "Ann"}},
        {{0, {}, TrophyMedal::None}, {"Cy"}},
        {{16, "Piedmont", TrophyMedal::Silver}, {"Dee"}},
        {{16, "Yukon", {}}, {}},
    };
    for (const auto& f : filters)
        EXPECT_EQ(hunters(Filtered(all, f.filter)), f.shown) << f.filter.species << " " << f.filter.world.toStdString();

    std::vector<TrophyEntry> sorted = all;
    SortEntries(sorted, TrophyOrder::Score);  // place in the range: 1.0, 0.95, 0.51, 0.5, 0
    EXPECT_EQ(hunters(sorted), QStringList({"Ann", "Eve", "Bob", "Dee", "Cy"}));
    SortEntries(sorted, TrophyOrder::DayTime);
    EXPECT_EQ(hunters(sorted), QStringList({"Bob", "Dee", "Cy", "Eve", "Ann"}));
    SortEntries(sorted, TrophyOrder::Recorded);
    EXPECT_EQ(hunters(sorted), hunters(all));

    const TrophyTotals t = TotalsOf(all);
    EXPECT_EQ(t.trophies, 5);
    EXPECT_EQ(t.medals, (std::array<int, kMedalKinds>{1, 0, 2, 0, 2}));
    ASSERT_EQ(t.best.size(), 2u);
    EXPECT_EQ(t.best[0].cells[1], "Eve");
    EXPECT_EQ(t.best[1].cells[1], "Ann");
    EXPECT_EQ(TotalsText(t), "5 trophies: 2 Diamond, 0 Gold, 2 Silver, 0 Bronze, 1 No medal");
    const TrophyTotals dakota = TotalsOf(Filtered(all, {0, "Dakota", {}}));
    EXPECT_EQ(TotalsText(dakota), "2 trophies: 0 Diamond, 0 Gold, 1 Silver, 0 Bronze, 1 No medal");
    EXPECT_EQ(TotalsText(TotalsOf({})), "0 trophies: 0 Diamond, 0 Gold, 0 Silver, 0 Bronze, 0 No medal");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace rw

// The record book's rules: the nine fields, paging, the rows of a species,
// the order of each column kind, and a trophy book that never loses a record.
#include "core/backups.h"
#include "core/data_table.h"
#include "core/install_folder.h"
#include "core/records/record_book.h"
#include "recordscore/records_support.h"
#include "coresupport/kill_child.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/read_only_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace rw {
namespace {

// Gives each test its own temporary installation folder, a game state pointing into it and a
// recorder for the messages shown. Tests work on the real book file on disk, so they can damage,
// replace or compare its bytes between two calls of the record book.
class RecordBookRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = install.path();
        // The folder setting keeps its trailing backslash while bookFile() is written with '/'.
        // Both must lead to the same file, as the tests read bookFile() straight after
        // AppendTrophy has written through this setting.
        gs.DbaseDir = QStringLiteral("Dbase\\");
        test::setUpKill(gs);
    }
    QString bookFile() const { return install.file("Dbase/trophy.isd"); }
    // Appends one trophy through the fixture's own state, which keeps the species and hunter
    // afterwards; later AppendTrophy(gs, ...) calls rely on that and change only what they need.
    // The unit is cleared each time, and the size text then comes out with the unit of the
    // species, such as Points for species 9. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void kill(int species, const QString& hunter, double size)
    {
        gs.Species = species;
        gs.HunterName = hunter;
        gs.TrophySize = size;
        gs.TrophyUnit = QString();
        ASSERT_TRUE(AppendTrophy(gs, messages));
    }
    test::TempFolder install;
    GameState gs;
    test::ScriptedMessages messages;
};

TEST_F(RecordBookRules, TheNineFieldsOfATrophy)
{
    struct Case {
        int species, weapon, world, skill, expansion;
        double size, weight;
        int yards;
        QTime time;
        QStringList fields;
    };
    // Sizes and weights are rounded to two decimals: 612.346 gives 612.35, 50.126 gives 50.13 and
    // 0.5 gives 0.50. World 2 is Bitterroot without the expansion and Teton with it (-1), so the
    // area depends on both values. The times cover an hour without a leading zero (9:05 AM), an
    // evening hour (18:59 is 6:59 PM) and noon, which is 12:00 PM.
    const Case cases[] = {
        {9, 3, 1, 0, 0, 6, 612.346, 120, QTime(9, 5),
         {"Elk", "Jo Hunter", "6.00 Points", "612.35 lbs", "Dakota", ".300 Rifle", "120 yards", "Saturday 9:05 AM", "Beginner"}},
        {1, 8, 2, 2, 0, 38.5, 250, 45, QTime(18, 59),
         {"Bighorn Sheep", "Jo Hunter", "38.50 Curl (in inches)", "250.00 lbs", "Bitterroot", "Aluminum Bow", "45 yards",
          "Saturday 6:59 PM", "Advanced"}},
        {5, 4, 2, 1, -1, 50.126, 0.5, 0, QTime(12, 0),
         {"Caribou", "Jo Hunter", "50.13 Rack Spread (in inches)", "0.50 lbs", "Teton", "8mm Magnum", "0 yards",
          "Saturday 12:00 PM", "Experienced"}},
    };
    for (const Case& c : cases) {
        // A copy for each case, so settings the table doesn't name stay as SetUp left them and
        // nothing carries over from the case before.
        GameState g = gs;
        g.Species = c.species;
        g.Weapon = c.weapon;
        g.World = c.world;
        g.Skill = c.skill;
        g.PlayExpansion = c.expansion;
        g.TrophySize = c.size;
        g.TrophyWeight = c.weight;
        g.RangeYards = c.yards;
        g.TrophyUnit = QString();
        // A fixed date in UTC keeps the weekday and hour the same on any host; 27 December 1997 is
        // the Saturday in the expected texts.
        g.GameTime = QDateTime(QDate(1997, 12, 27), c.time, QTimeZone::utc());
        EXPECT_EQ(TrophyRecordFields(g), c.fields);
    }
    // The stored names and the headings on screen run in the same order but differ in two places:
    // Animaltype is shown as Type, and Area as Location.
    EXPECT_EQ(TrophyFieldNames(),
              QStringList({"Animaltype", "Hunter", "Size", "Weight", "Area", "Weapon", "Range", "Time", "Skill"}));
    EXPECT_EQ(TrophyHeadings(),
              QStringList({"Type", "Hunter", "Size", "Weight", "Location", "Weapon", "Range", "Time", "Skill"}));
}

TEST(RecordBookPaging, WrapsAtBothEnds)
{
    // Each entry is a species, its next and its previous. The species form a ring of 1 to 16
    // without a 0, so 16 goes on to 1 and 1 goes back to 16.
    const int cases[][3] = {{1, 2, 16}, {2, 3, 1}, {8, 9, 7}, {15, 16, 14}, {16, 1, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(NextSpecies(c[0]), c[1]);
        EXPECT_EQ(PreviousSpecies(c[0]), c[2]);
    }
}

TEST_F(RecordBookRules, RowsOfASpeciesInRecordedOrder)
{
    EXPECT_TRUE(TrophyRows(gs, messages, 9).isEmpty());  // no book yet: started empty
    EXPECT_TRUE(QFileInfo::exists(bookFile()));
    // Ann appears twice for species 9, Bob's other species lies in between, and the sizes run 6,
    // 4, 12.5. Rows that were merged by hunter, sorted by size or not filtered by species would
    // fail the checks below.
    kill(9, "Ann", 6);
    kill(2, "Bob", 30);
    kill(9, "Cy", 4);
    kill(9, "Ann", 12.5);

    const QStringList elk = TrophyRows(gs, messages, 9);
    ASSERT_EQ(elk.size(), 3);
    // A row is the nine fields, each followed by a tab, the last one included. Splitting it at
    // tabs therefore gives ten parts, the tenth empty. The weight, range and time here come from
    // setUpKill.
    EXPECT_EQ(elk[0], "Elk\tAnn\t6.00 Points\t600.00 lbs\tDakota\t.300 Rifle\t120 yards\tSaturday 6:05 AM\tBeginner\t");
    EXPECT_TRUE(elk[1].startsWith("Elk\tCy\t4.00 Points\t"));
    EXPECT_TRUE(elk[2].startsWith("Elk\tAnn\t12.50 Points\t"));
    EXPECT_EQ(TrophyRows(gs, messages, 2).size(), 1);
    EXPECT_TRUE(TrophyRows(gs, messages, 16).isEmpty());  // a species without trophies
    // One reading of the whole book gives every species the same rows.
    const std::vector<QStringList> bySpecies = TrophyRowsBySpecies(gs, messages);
    // Seventeen lists for sixteen species: the species number is used directly as the index, which
    // leaves index 0 without a species.
    ASSERT_EQ(bySpecies.size(), 17u);
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ(bySpecies[std::size_t(s)], TrophyRows(gs, messages, s)) << s;
    EXPECT_TRUE(messages.shown.empty());

    // The next game: a new game state, another hunter, the same installation folder.
    GameState next;
    next.InstallDir = gs.InstallDir;
    next.DbaseDir = gs.DbaseDir;
    // A state that has appended nothing sees the same rows, so they come from the file and not
    // from anything held in gs.
    EXPECT_EQ(TrophyRows(next, messages, 9), elk);
    test::setUpKill(next, 9);
    next.HunterName = QStringLiteral("Dee");
    next.TrophyUnit = QString();
    ASSERT_TRUE(AppendTrophy(next, messages));
    // Read through the first state again: it must see what the other one appended, with the new
    // row at the end and the three older rows unchanged.
    const QStringList after = TrophyRows(gs, messages, 9);
    ASSERT_EQ(after.size(), 4);
    EXPECT_TRUE(after[3].startsWith("Elk\tDee\t"));
    EXPECT_EQ(after.mid(0, 3), elk);
}

TEST_F(RecordBookRules, StartUpNeverReplacesThePlayersBook)
{
    kill(9, "Ann", 6);
    // The bytes are compared as well as the rows, so even a rewrite that kept the same trophies
    // would be noticed.
    const QByteArray mine = test::TempFolder::read(bookFile());
    test::TempFolder templates;
    {
        QDir().mkpath(templates.file("Dbase"));
        // The template is a well-formed table of the same name with one column and no rows. Copied
        // over the player's book, it would change the bytes and leave no trophy to count.
        DataTableWriter w(templates.file("Dbase/trophy.isd"), "trophy", {{"Animaltype", DataColumn::Type::Text}});
        w.finish();
    }
    PrepareInstallFolder(templates.path(), install.path());
    EXPECT_EQ(test::TempFolder::read(bookFile()), mine);
    EXPECT_EQ(TrophyRows(gs, messages, 9).size(), 1);
}

// --- sorting ------------------------------------------------------------------

std::vector<QStringList> column(int col, const QStringList& cells)
{
    // Only the tested column is filled; the other fields stay empty, so the resulting order can
    // come from that column alone.
    std::vector<QStringList> rows;
    for (const QString& c : cells) {
        QStringList r(kTrophyFields, QString());
        r[col] = c;
        rows.push_back(r);
    }
    return rows;
}

QStringList sortedCells(int col, const QStringList& cells, bool descending)
{
    // SortedTrophyOrder returns row indices, not rows; the cells are looked up here so the cases
    // can be written as plain text.
    const auto rows = column(col, cells);
    QStringList out;
    for (int i : SortedTrophyOrder(rows, col, descending))
        out << rows[std::size_t(i)][col];
    return out;
}

TEST(RecordBookSort, EachColumnKindInItsOwnOrder)
{
    struct Case {
        int column;
        QStringList cells, ascending;
    };
    // Several columns would come out wrong as plain text. "12.50 Points" would precede "9.00
    // Points", so sizes, weights and ranges go by number. Times go by weekday from Monday and then
    // by the clock, with 12:05 AM before 9:00 AM and 12:30 PM after it. Skills go by rank, with
    // Advanced last. Animal and hunter names ignore case, which puts bison before Coyote.
    const Case cases[] = {
        {0, {"Elk", "bison", "Coyote"}, {"bison", "Coyote", "Elk"}},
        {1, {"zed", "Ann", "bob"}, {"Ann", "bob", "zed"}},
        {2, {"12.50 Points", "9.00 Points", "10.00 Points", "9.5 Points"},
         {"9.00 Points", "9.5 Points", "10.00 Points", "12.50 Points"}},
        {3, {"1000.00 lbs", "99.99 lbs", "250.00 lbs"}, {"99.99 lbs", "250.00 lbs", "1000.00 lbs"}},
        {4, {"Yukon", "Dakota", "Piedmont"}, {"Dakota", "Piedmont", "Yukon"}},
        {5, {"Recurve Bow", ".257 Rifle", "12 Gauge Shotgun"}, {".257 Rifle", "12 Gauge Shotgun", "Recurve Bow"}},
        {6, {"120 yards", "45 yards", "300 yards", "9 yards"}, {"9 yards", "45 yards", "120 yards", "300 yards"}},
        {7,
         {"Saturday 6:05 AM", "Monday 12:30 PM", "Monday 9:00 AM", "Tuesday 12:10 AM", "Monday 12:05 AM", "Friday 6:59 PM"},
         {"Monday 12:05 AM", "Monday 9:00 AM", "Monday 12:30 PM", "Tuesday 12:10 AM", "Friday 6:59 PM", "Saturday 6:05 AM"}},
        {8, {"Advanced", "Beginner", "Experienced"}, {"Beginner", "Experienced", "Advanced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(sortedCells(c.column, c.cells, false), c.ascending);
        // Reversing the ascending list gives the right expectation only because no case holds two
        // equal cells; equal cells are not reversed, as the next test shows.
        QStringList desc = c.ascending;
        std::reverse(desc.begin(), desc.end());
        EXPECT_EQ(sortedCells(c.column, c.cells, true), desc);
    }
}

TEST(RecordBookSort, EqualCellsKeepRecordedOrderAndOddCellsGoLast)
{
    std::vector<QStringList> rows = column(2, {"5.00 Points", "4.00 Points", "5.00 Points", "", "4.00 Points"});
    // The hunter field carries each row's recorded position, so the joined names show where every
    // row went.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i][1] = QString::number(i);
    const auto hunters = [&](bool desc) {
        QStringList h;
        for (int i : SortedTrophyOrder(rows, 2, desc))
            h << rows[std::size_t(i)][1];
        return h.join(',');
    };
    // Ascending, the two 4.00 rows come first (1, 4), then the 5.00 rows (0, 2), then the empty
    // cell (3). Descending turns the groups round, so the empty cell leads, but each pair stays in
    // recorded order. A plain reversal would have given 3,2,0,4,1.
    EXPECT_EQ(hunters(false), "1,4,0,2,3");
    EXPECT_EQ(hunters(true), "3,0,2,1,4");
    // Column -1 means unsorted and gives the recorded order; it is also the value a TrophySort
    // starts with.
    const auto none = SortedTrophyOrder(rows, -1, false);
    EXPECT_EQ(none, (std::vector<int>{0, 1, 2, 3, 4}));
    // A cell that can't be read as its column's kind, here a time without a day and a range
    // without a number, compares greater than a readable one.
    EXPECT_LT(CompareTrophyCells(7, "Sunday 6:00 AM", "nonsense"), 0);
    EXPECT_LT(CompareTrophyCells(6, "5 yards", "yards"), 0);
}

TEST(RecordBookSort, ClicksSortThenReverse)
{
    TrophySort s;
    EXPECT_EQ(s.column, -1);
    // The first click on a column sorts it ascending, and each further click on the same column
    // flips the direction; the third returns to ascending and does not clear the sort. Another
    // column starts ascending, and reset() goes back to -1, the recorded order.
    s.click(2);
    EXPECT_EQ(s.column, 2);
    EXPECT_FALSE(s.descending);
    s.click(2);
    EXPECT_TRUE(s.descending);
    s.click(2);
    EXPECT_FALSE(s.descending);
    s.click(6);
    EXPECT_EQ(s.column, 6);
    EXPECT_FALSE(s.descending);
    s.reset();
    EXPECT_EQ(s.column, -1);
}

// --- a damaged book -------------------------------------------------------------

// Every message about the trophy book names its file one way: the host path
// in the system's separators, never the folder's '/' joined to "Dbase\".
TEST_F(RecordBookRules, MessagesNameTheBookInOneForm)
{
    const QString shown = QDir::toNativeSeparators(bookFile());
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<bool(test::ScriptedMessages&)> act;
    };
    // Declared outside lockBook so that the folder stays read-only after the lambda returns, while
    // the case's action runs.
    std::unique_ptr<test::ReadOnlyFolder> locked;
    // With a plain file named Dbase in the way, the folder can't be created, so neither an append
    // nor a reading can start a new book.
    const auto blockFolder = [&] {
        QDir(install.file("Dbase")).removeRecursively();
        install.write("Dbase", "a file where the folder goes");
    };
    // The order matters: the file left by blockFolder must go before a book can be made, and the
    // good append must succeed before anything is locked. Then both the book and its folder are
    // closed, so neither the book nor a new file beside it can be written.
    const auto lockBook = [&] {
        QFile::remove(install.file("Dbase"));
        kill(9, "Ann", 6);
        QFile::setPermissions(bookFile(), QFile::ReadOwner | QFile::ReadGroup);
        locked = std::make_unique<test::ReadOnlyFolder>(install.file("Dbase"));
    };
    // An action returns true when it got through. The reading case therefore returns whether there
    // were rows, so that one EXPECT_FALSE fits all the cases. They run in this order in one
    // folder.
    const Case cases[] = {
        {"no folder for a new book, on a kill", blockFolder, [&](test::ScriptedMessages& m) { return AppendTrophy(gs, m); }},
        {"no folder for a new book, in the record book", blockFolder,
         [&](test::ScriptedMessages& m) { return !TrophyRows(gs, m, 9).isEmpty(); }},
        {"a book that takes no new record", lockBook, [&](test::ScriptedMessages& m) { return AppendTrophy(gs, m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        test::ScriptedMessages m;
        EXPECT_FALSE(c.act(m));
        ASSERT_EQ(m.shown.size(), 1u);
        const QString& text = m.shown[0].text;
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Error Test"));
        // The path is the last thing in the text, on a line of its own after the line break.
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n") + shown)) << text.toStdString();
        // One path in the system's separators holds '/' or '\\' but not both. Finding both would
        // mean that the installation path had been joined to the "Dbase\\" setting as it stands.
        EXPECT_FALSE(text.contains('/') && text.contains('\\')) << text.toStdString();
    }
    // Both locks are taken off again so that the temporary folder can be cleaned up.
    locked.reset();
    QFile::setPermissions(bookFile(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(RecordBookRules, ADamagedBookIsKeptBesideAFreshOne)
{
    kill(9, "Ann", 6);
    const QByteArray good = test::TempFolder::read(bookFile());
    // Ensures that half of the book is still at least 512 bytes, so the truncated case stays
    // different from the one cut to 40 bytes.
    ASSERT_GT(good.size(), 1024);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"cut to a few bytes", good.left(40)},
        {"garbage", QByteArray(3000, '\x5a')},
        {"empty", QByteArray()},
        {"another table", QByteArray()},  // filled below
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder, so the damaged books pile up: the first is kept as
        // trophy.isd.damaged, the second as trophy.isd.damaged2, and so on up to damaged5. An
        // earlier one is not overwritten.
        ++n;
        QByteArray bytes = c.bytes;
        if (QByteArray(c.what) == "another table") {
            test::TempFolder t;
            // A sound table file with another name and other columns: being readable as a table is
            // not enough to be taken for a trophy book.
            DataTableWriter w(t.file("x.isd"), "catalog", {{"ID", DataColumn::Type::Integer}});
            w.addRow({1});
            w.finish();
            bytes = test::TempFolder::read(t.file("x.isd"));
        }
        // A book with no good copy kept (one of an earlier build); with one,
        // the copy is offered (TheLastGoodCopyIsOfferedForADamagedBook).
        QDir(install.file("Dbase/.backups")).removeRecursively();
        // This also replaces the fresh book the previous case left, which is why each case ends
        // with exactly one row.
        install.write("Dbase/trophy.isd", bytes);
        test::ScriptedMessages m;
        // gs still describes a kill of species 9; only the hunter changes, so the row in the fresh
        // book can't be mistaken for Ann's.
        gs.HunterName = QStringLiteral("Bo");
        EXPECT_TRUE(AppendTrophy(gs, m));
        // The damage is reported once and the append still succeeds; the player loses neither the
        // old file nor the new trophy.
        ASSERT_EQ(m.shown.size(), 1u);
        const QString kept = install.file(n == 1 ? QStringLiteral("Dbase/trophy.isd.damaged")
                                                 : QStringLiteral("Dbase/trophy.isd.damaged%1").arg(n));
        EXPECT_EQ(m.shown[0].title, "Record Book");
        EXPECT_TRUE(m.shown[0].text.contains(QDir::toNativeSeparators(kept))) << m.shown[0].text.toStdString();
        EXPECT_TRUE(m.shown[0].text.contains("new, empty trophy book"));
        // The player's file is there byte for byte; the new trophy went into a fresh book.
        EXPECT_EQ(test::TempFolder::read(kept), bytes);
        const QStringList rows = TrophyRows(gs, m, 9);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].startsWith("Elk\tBo\t"));
        // The reading just above added no message, since it found the sound book that the append
        // had started.
        EXPECT_EQ(m.shown.size(), 1u);
    }
}

// --- kept copies of the book -------------------------------------------------------

TEST_F(RecordBookRules, EveryAppendKeepsTheBookAndAFourthDropsTheOldest)
{
    for (int n = 1; n <= 4; ++n) {
        kill(9, QStringLiteral("Hunter %1").arg(n), n);
        const QList<KeptCopy> copies = KeptCopiesOf(bookFile());
        // One copy for each append until the limit is reached: 1, 2, 3 and, for the fourth append,
        // 3 again.
        ASSERT_EQ(copies.size(), std::min(n, kKeptVersions)) << n;
        // The first copy in the list is the newest, and it equals the book as it is now. It is
        // therefore taken after the append and already holds the new trophy.
        EXPECT_EQ(test::TempFolder::read(copies[0].file("trophy.isd")), test::TempFolder::read(bookFile()));
        for (const KeptCopy& c : copies)
            EXPECT_TRUE(TrophyBookProblem(c.file("trophy.isd")).isEmpty());
    }
    // The copies are no tables of the folder.
    EXPECT_EQ(QDir(install.file("Dbase")).entryList(QDir::Files), QStringList{QStringLiteral("trophy.isd")});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordBookRules, TheLastGoodCopyIsOfferedForADamagedBook)
{
    kill(9, "Ann", 6);
    kill(9, "Bo", 7);
    const QByteArray good = test::TempFolder::read(bookFile());
    // Each append kept a copy, which shows the copies exist before the cases below replace them
    // with their own.
    ASSERT_EQ(KeptCopiesOf(bookFile()).size(), 2);
    struct Case {
        const char* what;
        int answer;
        int rows;  // of species 9 afterwards, with the new trophy
        const char* says;
    };
    // Yes puts back the copy with two trophies and adds the new one, making 3 rows; No starts from
    // nothing and leaves 1.
    const Case cases[] = {
        {"the copy is put back", mb::Yes, 3, "has been put in its place"},
        {"a new book is started", mb::No, 1, "new, empty trophy book"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // Two copies of Ann and Bo's book, the newest of them damaged as
        // well: the one before it is the last good one.
        QDir(install.file("Dbase/.backups")).removeRecursively();
        install.write("Dbase/trophy.isd", good);
        // With the old copies gone, numbering starts again, so these two calls make copies 1 and
        // 2, with 2 the newer. They must run while the book is still good; it is cut in half only
        // after copy 2 has been spoilt.
        KeepVersionOfFiles(bookFile());
        KeepVersionOfFiles(bookFile());
        install.write("Dbase/.backups/trophy.isd/2/trophy.isd", QByteArray(2000, 'x'));
        install.write("Dbase/trophy.isd", good.left(good.size() / 2));
        test::ScriptedMessages m;
        // Only the first message asks something and uses this answer; the second just reports what
        // was done.
        m.answers = {c.answer};
        gs.HunterName = QStringLiteral("Cy");
        ASSERT_TRUE(AppendTrophy(gs, m));
        ASSERT_EQ(m.shown.size(), 2u);
        EXPECT_EQ(m.shown[0].style, mb::YesNo | mb::Exclamation);
        EXPECT_EQ(m.shown[0].title, QStringLiteral("Record Book"));
        // The count comes from copy 1. Copy 2 is 2000 bytes of 'x' and must be passed over,
        // although it is newer.
        EXPECT_TRUE(m.shown[0].text.contains(QStringLiteral("holding 2 trophies"))) << m.shown[0].text.toStdString();
        EXPECT_TRUE(m.shown[0].text.contains(QStringLiteral("(No starts a new, empty trophy book.)")));
        // The damaged file is kept beside the book either way, and said where.
        const QString kept = install.file(n == 1 ? QStringLiteral("Dbase/trophy.isd.damaged") : QStringLiteral("Dbase/trophy.isd.damaged2"));
        EXPECT_EQ(test::TempFolder::read(kept), good.left(good.size() / 2));
        EXPECT_TRUE(m.shown[1].text.contains(QDir::toNativeSeparators(kept))) << m.shown[1].text.toStdString();
        EXPECT_TRUE(m.shown[1].text.contains(QString::fromLatin1(c.says))) << m.shown[1].text.toStdString();
        const QStringList rows = TrophyRows(gs, m, 9);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_TRUE(rows.last().startsWith("Elk\tCy\t"));
        // With the copy put back, the old trophies come before the new one. In the other case Cy's
        // row is the only one, so there is no earlier row to check.
        if (c.rows == 3) {
            EXPECT_TRUE(rows.first().startsWith("Elk\tAnn\t"));
        }
        EXPECT_EQ(m.shown.size(), 2u);
    }
}

TEST_F(RecordBookRules, AnEmptyBookAtStartUpWaitsForItsCopyToBeOffered)
{
    kill(9, "Ann", 6);
    // The append above left a kept copy, so the book is now empty on disk while a good version of
    // it still exists.
    install.write("Dbase/trophy.isd", QByteArray());
    test::TempFolder templates;
    QDir().mkpath(templates.file("Dbase"));
    DataTableWriter w(templates.file("Dbase/trophy.isd"), QStringLiteral("trophy"), {{"Animaltype", DataColumn::Type::Text}});
    w.finish();
    // Start-up must leave the empty file alone. If it filled it from the template, the book would
    // look sound, and the next reading would have no reason to offer the copy with Ann's trophy.
    const InstallReport r = PrepareInstallFolder(templates.path(), install.path());
    EXPECT_TRUE(r.repaired.isEmpty());
    EXPECT_EQ(QFileInfo(bookFile()).size(), 0);
    // No answer is given here, so the recorder's own default applies; Ann's row below shows that
    // it led to the copy being put back.
    test::ScriptedMessages m;
    // Reading is enough to bring up the question and then the report; no append is needed.
    const QStringList rows = TrophyRows(gs, m, 9);
    ASSERT_EQ(m.shown.size(), 2u);
    // The mask leaves only the buttons, so the icon plays no part in this check.
    EXPECT_EQ(m.shown[0].style & mb::ButtonMask, mb::YesNo);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("Elk\tAnn\t"));
}

// --- stopped in the middle of an append ------------------------------------------
// A child process (this test program again) appends trophies as fast as it
// can and says after each one that it is stored; it is killed at a random
// moment. The book must then hold every trophy it reported, at most one more,
// each whole.

constexpr const char* kChildEnv = "RW_TROPHY_KILL_CHILD";

// The numbered trophy: every field carries the number, so a record made of
// two appends would show.
void numberedKill(GameState& g, int n)
{
    // Must come first, as it fills in a complete kill; the lines below then put the number over
    // its values.
    test::setUpKill(g, 9);
    g.HunterName = QStringLiteral("Hunter %1").arg(n);
    g.TrophySize = n;
    g.TrophyWeight = n;
    // The yards wrap below 30000, so trophy 30001 has 1 yard. wholeRecord applies the same wrap
    // when it checks the row.
    g.RangeYards = n % 30000;
    g.StandDesc = QString();
    g.TrophyUnit = QString();
}

bool wholeRecord(const QString& row, int n)
{
    const QStringList f = row.split('\t');
    // The length is tested first so the indices after it are valid; it is "at least" because the
    // tab at the end of a row adds an empty part. Trophy 7 must read Hunter 7, 7.00 Points, 7.00
    // lbs and 7 yards.
    return f.size() >= kTrophyFields && f[1] == QStringLiteral("Hunter %1").arg(n) &&
           f[2] == QStringLiteral("%1.00 Points").arg(n) && f[3] == QStringLiteral("%1.00 lbs").arg(n) &&
           f[6] == QStringLiteral("%1 yards").arg(n % 30000) && f[8] == QLatin1String("Beginner");
}

TEST(TrophyBookChild, AppendsUntilStopped)
{
    const QString folder = qEnvironmentVariable(kChildEnv);
    // In an ordinary run of the tests the variable is not set and this test skips itself;
    // otherwise the endless loop below would never let the run finish.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    GameState g;
    g.InstallDir = folder;
    g.DbaseDir = QStringLiteral("Dbase\\");
    test::ScriptedMessages m;
    // Numbering goes on from the rows already in the book, so the number always matches the row's
    // place. With 12 rows stored, the first new trophy is 13.
    int n = int(TrophyRows(g, m, 9).size());
    for (;;) {
        ++n;
        numberedKill(g, n);
        // A failed append ends the child at once, before it can report that trophy as stored.
        if (!AppendTrophy(g, m))
            std::abort();
        // The report comes strictly after the append has returned, so a kill between the two
        // leaves at most one trophy unreported. Without the flush, reports could wait in the
        // buffer and be lost with the process, and the parent would see too low a number.
        std::printf("stored %d\n", n);
        std::fflush(stdout);
    }
}

TEST(TrophyBookKill, KilledAtRandomMomentsLosesNothing)
{
    test::TempFolder install;
    QDir().mkpath(install.file("Dbase"));
    // An unset, unreadable, zero or negative value falls back to 30 tries.
    const int tries = qEnvironmentVariableIntValue("RW_TROPHY_KILL_TRIES") > 0
                          ? qEnvironmentVariableIntValue("RW_TROPHY_KILL_TRIES")
                          : 30;
    // Seeded from the clock, so each run stops the child at other moments.
    QRandomGenerator rng{quint32(QDateTime::currentMSecsSinceEpoch())};
    GameState g;
    g.InstallDir = install.path();
    g.DbaseDir = QStringLiteral("Dbase\\");
    int reported = 0, stored = 0, midAppend = 0;
    for (int t = 0; t < tries; ++t) {
        // Killed at a random moment after its first stored trophy.
        const test::KilledChild child = test::RunAndKillChild(kChildEnv, install.path(), "TrophyBookChild.AppendsUntilStopped", ulong(rng.bounded(60000)));
        ASSERT_TRUE(child.error.empty()) << child.error;
        const int last = child.lastStored;

        // Looked for before anything opens the book, since the first reader would roll the
        // transaction back and remove the sign of it. The count is only printed at the end.
        if (QFileInfo::exists(install.file("Dbase/trophy.isd-journal")))
            ++midAppend;  // stopped inside a transaction: the next reader rolls it back
        // The child stores at least one more trophy in each try, and its numbers start above all
        // the rows the previous try left.
        ASSERT_GT(last, reported);
        test::ScriptedMessages m;
        EXPECT_TRUE(TrophyBookProblem(install.file("Dbase/trophy.isd")).isEmpty());
        const QStringList rows = TrophyRows(g, m, 9);
        EXPECT_TRUE(m.shown.empty());
        // Every reported trophy is there; one more only when the kill came
        // after its commit and before its report.
        ASSERT_GE(rows.size(), last) << "try " << t;
        ASSERT_LE(rows.size(), last + 1) << "try " << t;
        // Row i must be trophy i + 1, which rules out gaps, repeats and changed order as well as
        // records mixed from two appends.
        for (int i = 0; i < rows.size(); ++i)
            ASSERT_TRUE(wholeRecord(rows[i], i + 1)) << "try " << t << " row " << i << ": " << rows[i].toStdString();
        // Every kept copy of the book is a whole book (one more than three
        // when the kill came before the oldest went).
        const QList<KeptCopy> copies = KeptCopiesOf(install.file("Dbase/trophy.isd"));
        ASSERT_FALSE(copies.isEmpty());
        ASSERT_LE(copies.size(), kKeptVersions + 1) << "try " << t;
        for (const KeptCopy& c : copies)
            ASSERT_TRUE(TrophyBookProblem(c.file("trophy.isd")).isEmpty()) << "try " << t << " copy " << c.number;
        reported = last;
        stored = int(rows.size());
        // A trophy that was stored but not reported still counts for the next child. If 41 was the
        // last report and there are 42 rows, the next child starts at 43, so the next report must
        // be above 42.
        reported = std::max(reported, stored);
    }
    std::printf("kill test: %d tries, %d trophies stored, %d stopped inside an append\n", tries, stored, midAppend);
}

}  // namespace
}  // namespace rw

/*
 * Exercises a file-backed table from both ends: a writer lays down typed columns and rows, and a
 * reader walks them through an order, a filter and a current record. The fixture writes four rows,
 * finishes the writer and only then opens the reader, so its tests start on a complete file. Tests
 * that change the file read it back through a second reader, not through the one already open. The
 * writer's own tests go lower, comparing raw bytes, header fields and open file handles.
 */
#include "core/data_table.h"

#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include <functional>

namespace rw {
namespace {

using Type = DataColumn::Type;

// A small paths-like table: rows in table order with a "sequence" that is not.
class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The IDs 5, 6, 7, 8 run in table order while sequence runs 3, 1, 2, 0, so a walk shows at
        // once which order is in force. Two rows share one Hypername, and a third differs from
        // them in letter case and in its last digit. The expected values in the tests rest on
        // these rows.
        path = folder.file("Ppaths.isd");
        DataTableWriter w(path, QStringLiteral("Ppaths"),
                          {{QStringLiteral("Hypername"), Type::Text},
                           {QStringLiteral("ID"), Type::Integer},
                           {QStringLiteral("sequence"), Type::Integer},
                           {QStringLiteral("Conv Name"), Type::Integer},
                           {QStringLiteral("Yards"), Type::Real},
                           {QStringLiteral("Description"), Type::Text}});
        w.addRow({"~PPOI31", 5, 3, 100, 120.5, "a clearing"});
        w.addRow({"~ppoi32", 6, 1, 101, 60.0, QVariant()});
        w.addRow({"^camp", 7, 2, 102, 0.0, "to camp"});
        w.addRow({"~PPOI31", 8, 0, 103, 80.0, "second row"});
        // The rows must be finished into the file before t opens it under the same path.
        w.finish();
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
    }

    // Walks the table from the first record to the end and gathers the IDs met. Both order and
    // filter are set on every call, so an empty string clears what an earlier call left behind. A
    // filter that matches nothing gives an empty list, because eof() is then true before the first
    // pass.
    QStringList visit(const QString& order, const QString& filter)
    {
        t.setOrder(order);
        t.setFilter(filter);
        QStringList out;
        for (t.moveFirst(); !t.eof(); t.moveNext())
            out << t.field(QStringLiteral("ID")).toString();
        return out;
    }

    test::TempFolder folder;
    QString path;
    DataTable t;
};

TEST_F(DataTableTest, FilterFormsAndOrder)
{
    struct Case {
        const char* order;
        const char* filter;
        const char* ids;
    };
    // The rows run one after another on the same open table. Ordering by sequence gives 8 (0), 6
    // (1), 7 (2), 5 (3); with the filter on ~PPOI31 only 8 and 5 remain, in that order.
    const Case cases[] = {
        {"", "", "5,6,7,8"},
        {"sequence", "", "8,6,7,5"},
        {"", "Field(\"Hypername\") = \"~PPOI31\"", "5,8"},
        {"sequence", "Field(\"Hypername\") = \"~PPOI31\"", "8,5"},
        {"", "Field(\"Hypername\") = \"~PPOI32\"", "6"},           // letter case ignored
        {"", "Field(\"hypername\") = \"^CAMP\"", "7"},             // field name case too
        {"", "Field(\"ID\") =  5", "5"},                           // two blanks before a number
        {"", "Field(\"ID\") = 7", "7"},
        {"", "field ( \"Conv Name\" )=103", "8"},                  // a field name with a blank
        {"", "Field(\"Yards\") = 60", "6"},
        {"", "Field(\"ID\") = -3", ""},
        {"", "Field(\"Hypername\") = \"nothing\"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visit(QString::fromLatin1(c.order), QString::fromLatin1(c.filter)).join(','), QString::fromLatin1(c.ids))
            << c.order << " | " << c.filter;
}

TEST_F(DataTableTest, EndTestAndBrowsing)
{
    t.setFilter(QStringLiteral("Field(\"Hypername\") = \"none\""));
    EXPECT_TRUE(t.eof());  // true at once when nothing matches
    // Clearing the filter brings the four rows back, so the last record is ID 8 again.
    t.setFilter(QString());
    t.moveLast();
    EXPECT_EQ(t.field(QStringLiteral("ID")).toInt(), 8);
    t.moveNext();
    EXPECT_TRUE(t.eof());
    t.moveNext();
    EXPECT_TRUE(t.eof());
    // The end counts as one place past the last record, however often moveNext() is called there:
    // a single step back lands on ID 8.
    t.movePrevious();
    EXPECT_EQ(t.field(2).toInt(), 8);  // by 1-based number
    t.moveFirst();
    // A step back from the first record gives the beginning mark, the mirror of eof().
    t.movePrevious();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.fieldCount(), 6);
}

TEST_F(DataTableTest, SameOrderAndFilterAgainKeepsTheCurrentRecord)
{
    const QString f = QStringLiteral("Field(\"Hypername\") = \"~PPOI31\"");
    t.setOrder(QStringLiteral("sequence"));
    t.setFilter(f);
    // In sequence order the filter leaves 8, then 5, so this step moves to 5. Had setting the same
    // order and filter again started the walk anew, the reads below would give 8.
    t.moveNext();
    EXPECT_EQ(t.field(QStringLiteral("ID")).toInt(), 5);
    t.setOrder(QStringLiteral("sequence"));
    t.setFilter(f);
    EXPECT_EQ(t.field(QStringLiteral("ID")).toInt(), 5);
    // The step back to 8 shows that the order still holds, not just the current record: in table
    // order 5 is the first match and has nothing before it.
    t.movePrevious();
    EXPECT_EQ(t.field(QStringLiteral("ID")).toInt(), 8);
}

TEST_F(DataTableTest, FieldsReadAsStoredAndNullStaysNull)
{
    // ID 6 is the row written with a null Description and a lower-case Hypername. The null stays
    // visible through field(), while text() turns it into an empty string; the value comes back in
    // its stored letter case even when the field name is asked for in another.
    t.setFilter(QStringLiteral("Field(\"ID\") = 6"));
    EXPECT_TRUE(t.field(QStringLiteral("Description")).isNull());
    EXPECT_EQ(t.text(QStringLiteral("Description")), QString());
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("Yards")).toDouble(), 60.0);
    EXPECT_EQ(t.field(QStringLiteral("hypername")).toString(), QStringLiteral("~ppoi32"));
}

TEST_F(DataTableTest, RunTimeErrors)
{
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    };
    // The cases share one table, so each also runs after the failures before it. The last one
    // clears the filter first, to have records to walk past.
    const Case cases[] = {
        {"unknown filter field", [&] { t.setFilter(QStringLiteral("Field(\"Nope\") = 1")); }, err::ItemNotFound},
        {"unknown order field", [&] { t.setOrder(QStringLiteral("Nope")); }, err::ItemNotFound},
        {"unknown field read", [&] { t.moveFirst(); (void)t.field(QStringLiteral("Nope")); }, err::ItemNotFound},
        {"missing quote", [&] { t.setFilter(QStringLiteral("Field(\"ID\") = \"5")); }, err::SyntaxError},
        {"no value", [&] { t.setFilter(QStringLiteral("Field(\"ID\") =")); }, err::SyntaxError},
        {"trailing words", [&] { t.setFilter(QStringLiteral("Field(\"ID\") = 5 OR 1=1")); }, err::SyntaxError},
        {"not a filter", [&] { t.setFilter(QStringLiteral("ID = 5")); }, err::SyntaxError},
        {"read past the end", [&] { t.setFilter(QString()); t.moveLast(); t.moveNext(); (void)t.field(1); }, err::NoCurrentRecord},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::errorNumberOf(c.f), c.error) << c.what;
    DataTable missing;
    missing.setFileName(folder.file("nothing.isd"));
    EXPECT_EQ(test::errorNumberOf([&] { missing.open(); }), err::CannotOpenTable);
    folder.write("garbage.isd", "this is not a table");
    DataTable garbage;
    garbage.setFileName(folder.file("garbage.isd"));
    // Only some error is asked for here; the test below pins the number for damaged content.
    EXPECT_NE(test::errorNumberOf([&] { garbage.open(); }), 0);
}

TEST_F(DataTableTest, ADamagedTableIsReportedInTheGamesWords)
{
    // One content is short and the other fills 4096 bytes, so the refusal may not hang on the
    // file's length alone.
    for (const QByteArray& content : {QByteArray("this is not a table, but long enough to look like one..........."),
                                      QByteArray(4096, 'x')}) {
        folder.write("Dbase/garbage.isd", content);
        DataTable garbage;
        // The path mixes separators on purpose: the folder comes with forward slashes and the rest
        // with a backslash. A description that repeated it as given would fail the last check
        // below.
        garbage.setFileName(folder.path() + QStringLiteral("Dbase\\garbage.isd"));
        try {
            garbage.open();
            ADD_FAILURE() << "a damaged table opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::CannotOpenTable);
            EXPECT_FALSE(e.description().contains(QStringLiteral("database"))) << e.description().toStdString();
            // A description that names the file names it in one form.
            EXPECT_FALSE(e.description().contains('\\') && e.description().contains('/')) << e.description().toStdString();
        }
    }
}

TEST_F(DataTableTest, AWrittenTableReplacesAReadOnlyOneInOneStep)
{
    // The fixture's t still has the old table open here, so the replacement happens under a live
    // reader. A new reader must find the new content, and no .tmp file may stay beside the table.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    DataTableWriter w(path, QStringLiteral("Ppaths"), {{QStringLiteral("ID"), Type::Integer}});
    w.addRow({42});
    w.finish();
    DataTable again;
    again.setFileName(path);
    again.open();
    again.moveFirst();
    EXPECT_EQ(again.field(QStringLiteral("ID")).toInt(), 42);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
}

TEST_F(DataTableTest, HostileFilterFindsNothingAndChangesNothing)
{
    const char* hostile[] = {
        "Field(\"Hypername\") = \"x\" OR 1=1 --\"",
        "Field(\"Hypername\") = \"x\"\"; DROP TABLE rw_records; --\"",
        "Field(\"Hypername\") = \"' OR '1'='1\"",
    };
    for (const char* f : hostile) {
        // The check inside runs only when setFilter() accepts the text. Either outcome will do: a
        // syntax error, or a filter whose value is compared as plain text and matches no row.
        int error = test::errorNumberOf([&] {
            t.setFilter(QString::fromLatin1(f));
            EXPECT_TRUE(t.eof()) << f;
        });
        EXPECT_TRUE(error == 0 || error == err::SyntaxError) << f;
    }
    // With order and filter cleared the four rows must still be there.
    EXPECT_EQ(visit(QString(), QString()).size(), 4);
    // The quote and the words after it belong to the field name, so the error has to be an unknown
    // field, not bad syntax.
    EXPECT_EQ(test::errorNumberOf([&] { t.setFilter(QStringLiteral("Field(\"ID\"\" = 1; --\") = 1")); }), err::ItemNotFound);
}

TEST_F(DataTableTest, AddNewAndSaveIsDurableAndVisibleToTheNextReader)
{
    t.addNew();
    t.setField(QStringLiteral("Hypername"), QStringLiteral("~PPOI31"));
    t.setField(QStringLiteral("ID"), 9);
    t.setField(QStringLiteral("Description"), QStringLiteral("Smith, Jr.'s \"buck\""));
    t.save();
    // The first reader is closed before the second opens, so what is found below can only come
    // from the file.
    t.close();

    DataTable again;
    again.setEnabled(true);
    again.setFileName(path);
    again.open();
    again.setFilter(QStringLiteral("Field(\"ID\") = 9"));
    ASSERT_FALSE(again.eof());
    EXPECT_EQ(again.text(QStringLiteral("Description")), QStringLiteral("Smith, Jr.'s \"buck\""));
    again.setFilter(QStringLiteral("Field(\"Hypername\") = \"~ppoi31\""));
    // Two rows of the fixture and the new one match, letter case ignored. The table now has five
    // rows, so recordCount() counts those the filter lets through.
    EXPECT_EQ(again.recordCount(), 3);
}

TEST_F(DataTableTest, EditingTheCurrentRecord)
{
    t.setFilter(QStringLiteral("Field(\"ID\") = 7"));
    t.setField(QStringLiteral("Description"), QStringLiteral("changed"));
    EXPECT_EQ(t.text(QStringLiteral("Description")), QStringLiteral("changed"));
    t.save();
    // Setting the same filter again would keep the current record, so it is cleared first to make
    // the table fetch the row anew.
    t.setFilter(QString());
    t.setFilter(QStringLiteral("Field(\"ID\") = 7"));
    EXPECT_EQ(t.text(QStringLiteral("Description")), QStringLiteral("changed"));
    // Moving away without saving drops an edit.
    t.setField(QStringLiteral("Description"), QStringLiteral("dropped"));
    // The filter leaves a single record, so this move ends on the same row, and the edit is gone
    // because the row was left without save().
    t.moveFirst();
    EXPECT_EQ(t.text(QStringLiteral("Description")), QStringLiteral("changed"));
}

// Open file handles of this process (a leaked table connection keeps one).
int openHandles() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size()); }

TEST_F(DataTableTest, AWriterThatCannotBeMadeLeavesNothingBehindAndTheOldTableStands)
{
    t.close();
    const QByteArray before = test::TempFolder::read(path);
    struct Case {
        const char* what;
        QList<DataColumn> columns;
    };
    // Field names ignore letter case, so ID and id clash.
    const Case cases[] = {
        {"two fields of one name", {{QStringLiteral("ID"), Type::Integer}, {QStringLiteral("id"), Type::Text}}},
        {"no field at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Listing the folder of handles opens one itself, but it does so in both counts, so the
        // comparison holds.
        const int handles = openHandles();
        bool raised = false;
        // The error may come from the constructor, addRow() or finish(), so the whole life of the
        // writer lies inside the try. When a constructor throws, C++ runs no destructor for that
        // object, only for its finished members, so a raw connection opened there would stay open
        // and show in the handle count.
        try {
            DataTableWriter w(path, QStringLiteral("Ppaths"), c.columns);
            w.addRow({1, 2});
            w.finish();
        } catch (const RuntimeError&) {
            raised = true;
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(openHandles(), handles);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Ppaths.isd")});
        EXPECT_TRUE(test::TempFolder::read(path) == before);
    }
    DataTable again;
    again.setFileName(path);
    again.open();
    again.moveFirst();
    EXPECT_EQ(again.field(QStringLiteral("ID")).toInt(), 5);
}

TEST(DataTableWriterTest, SameRowsGiveTheSameBytes)
{
    test::TempFolder folder;
    auto make = [&](const QString& name) {
        DataTableWriter w(folder.file(name), QStringLiteral("weapon"), {{QStringLiteral("ID"), Type::Integer}, {QStringLiteral("Name"), Type::Text}});
        for (int i = 1; i <= 9; ++i)
            w.addRow({i, QStringLiteral("weapon %1").arg(i)});
        w.finish();
        return test::TempFolder::read(folder.file(name));
    };
    // The two files differ only in name, so neither the path nor the moment of writing may find
    // its way into the bytes.
    EXPECT_EQ(make(QStringLiteral("a.isd")), make(QStringLiteral("b.isd")));
}

// Two machines with different table libraries write the same bytes: the
// header names one fixed library version, and the file still opens whole.
TEST(DataTableWriterTest, TheHeaderNamesNoMachineLibraryVersion)
{
    test::TempFolder folder;
    const QString path = folder.file("w.isd");
    {
        DataTableWriter w(path, QStringLiteral("weapon"), {{QStringLiteral("ID"), Type::Integer}});
        for (int i = 1; i <= 3; ++i)
            w.addRow({i});
        w.finish();
    }
    const QByteArray h = test::TempFolder::read(path).left(100);
    ASSERT_EQ(h.size(), 100);
    // Reads a big-endian 32-bit number, as SQLite stores them: bytes 0, 0, 1, 2 give 258. The cast
    // to quint8 comes first because char may be signed, and a byte such as 0xFF would otherwise
    // spread ones over the higher bits.
    auto be32 = [&](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16) | (quint32(quint8(h[at + 2])) << 8)
               | quint32(quint8(h[at + 3]));
    };
    EXPECT_EQ(be32(96), quint32(kTableLibraryVersion));
    // SQLite relies on the page count in the header only while these two counters agree, so a
    // change to the version field must not set them apart.
    EXPECT_EQ(be32(92), be32(24));  // the size in the header stays trusted

    // SQLite itself opens the file, read-only so that the check cannot alter it. A sound file
    // gives the single row "ok".
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    // The text compared above belongs to the statement and is gone after this call. The statement
    // must also go before the connection, since sqlite3_close() refuses while one is left.
    sqlite3_finalize(st);
    sqlite3_close(db);

    DataTable t;
    t.setEnabled(true);
    t.setFileName(path);
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
}

TEST(DataTableWriterTest, OnlyATableHeaderIsNormalised)
{
    test::TempFolder folder;
    const QString path = folder.file("not-a-table.isd");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 200 bytes are more than the 100 of a table header, so the refusal must come from the
    // content, not from a file cut short. The bytes stay as they were, and a missing file also
    // gives false.
    f.write(QByteArray(200, 'x'));
    f.close();
    EXPECT_FALSE(normaliseTableHeader(path));
    EXPECT_EQ(test::TempFolder::read(path), QByteArray(200, 'x'));
    EXPECT_FALSE(normaliseTableHeader(folder.file("missing.isd")));
}

}  // namespace
}  // namespace rw

// Comparing two content trees: what counts as the same and what as different.
#include "compare.h"

#include "core/data_table.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using rw::check::compareTrees;
using Type = rw::DataColumn::Type;

void writeTable(const QString& path, const QStringList& names)
{
    rw::DataTableWriter w(path, QStringLiteral("weapon"), {{QStringLiteral("ID"), Type::Integer}, {QStringLiteral("Weapon"), Type::Text}});
    int id = 0;
    for (const QString& n : names)
        w.addRow({++id, n});
    w.finish();
}

// Sets a header byte the table library reads no meaning into (the library
// version), as another library version writing the same rows would.
void touchLibraryVersion(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(99);
    f.write("\x7f", 1);
}

TEST(ContentCompare, ListsEveryDifferenceAndOnlyThose)
{
    rw::test::TempFolder a, b;
    for (auto* t : {&a, &b}) {
        t->write("data/items.csv", "1,2\r\n");
        t->write(".artgen-cache", t == &a ? "one" : "two");          // bookkeeping, never compared
        t->write("art/.state/x", t == &a ? "one" : "two");
        QDir().mkpath(t->file("install/Dbase"));
        writeTable(t->file("install/Dbase/weapon.isd"), {"Rifle", "Bow"});
        writeTable(t->file("install/Dbase/catalog.isd"), {"Boots"});
    }
    a.write("data/htest.csv", "1,\"a\"\r\n");
    b.write("data/htest.csv", "0,\"a\"\r\n");
    a.write("sound/only-a.wav", "x");
    b.write("sound/only-b.wav", "x");
    touchLibraryVersion(b.file("install/Dbase/weapon.isd"));        // same rows, other bytes
    writeTable(b.file("install/Dbase/catalog.isd"), {"Gloves"});     // other rows

    const auto r = compareTrees(a.path(), b.path());
    EXPECT_EQ(r.compared, 4);
    EXPECT_EQ(r.identical, 1);
    EXPECT_EQ(r.differ, (QStringList{"data/htest.csv", "install/Dbase/catalog.isd"}));
    ASSERT_EQ(r.sameMeaning.size(), 1);
    EXPECT_EQ(r.sameMeaning[0].file, QStringLiteral("install/Dbase/weapon.isd"));
    EXPECT_EQ(r.onlyInA, QStringList{"sound/only-a.wav"});
    EXPECT_EQ(r.onlyInB, QStringList{"sound/only-b.wav"});
}

TEST(ContentCompare, ADamagedTableIsNeverTheSame)
{
    rw::test::TempFolder a, b;
    writeTable(a.file("t.isd"), {"Rifle"});
    b.write("t.isd", rw::test::TempFolder::read(a.file("t.isd")).left(100));  // cut after the header
    const auto r = compareTrees(a.path(), b.path());
    EXPECT_EQ(r.differ, QStringList{"t.isd"});
    EXPECT_TRUE(r.sameMeaning.isEmpty());
}

}  // namespace

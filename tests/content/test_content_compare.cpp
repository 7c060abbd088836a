// Comparing two content trees: what counts as the same and what as different.
#include "compare.h"

#include "core/data_table.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using rw::check::compareTrees;
using Type = rw::DataColumn::Type;

// IDs follow the order of the names, starting at 1, so two calls with equal lists give equal rows
// and a changed name changes just its own row.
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
    // ReadWrite keeps the existing bytes; WriteOnly would empty the file first. The write at
    // offset 99 then replaces one byte and leaves the rows and the file size alone.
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
    // Replaces the table the loop wrote. The row keeps ID 1, so the text alone makes the
    // difference.
    writeTable(b.file("install/Dbase/catalog.isd"), {"Gloves"});     // other rows

    const auto r = compareTrees(a.path(), b.path());
    // The four are the files both trees hold: items.csv, htest.csv, weapon.isd and catalog.isd.
    // They split into one identical, two different and one of the same meaning; one-sided files
    // and bookkeeping stay out of the count.
    EXPECT_EQ(r.compared, 4);
    EXPECT_EQ(r.identical, 1);
    // List equality depends on order, so this also expects data/ ahead of install/.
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

// Builds a whole mono 16-bit PCM file in memory, so a test can choose a recording's length to the
// millisecond.
QByteArray wav(int ms)
{
    // Whole samples first, then two bytes each, so the size stays even: 1001 ms gives 22072
    // samples and 44144 bytes. The unsigned product holds up to 194783 ms.
    const quint32 data = quint32(ms) * 22050 / 1000 * 2;
    QByteArray b("RIFF");
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)); b.append(char(v >> 8)); };
    // The RIFF size leaves out its own eight-byte header: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data header make 36.
    u32(36 + data);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes. It must change together with the rate and the
    // block size.
    u32(44100);
    u16(2);
    u16(16);
    b.append("data");
    u32(data);
    // The fill byte depends on the length (104 for 1000 ms, 124 for 1020 ms), so two lengths
    // differ in every sample as well as in size.
    b.append(QByteArray(int(data), char(ms & 0x7F)));
    return b;
}

// Despite its name, lineEnd is the second line's length: 3000 gives an end of 4150. The first line
// stays fixed, so cases vary a single row.
void writeLines(const QString& path, int lineEnd, const QString& text)
{
    rw::DataTableWriter w(path, QStringLiteral("Psnoun"),
                          {{QStringLiteral("Conv Name"), Type::Integer}, {QStringLiteral("Engstart"), Type::Integer},
                           {QStringLiteral("Engend"), Type::Integer}, {QStringLiteral("Engtext1"), Type::Text}});
    w.addRow({1, 0, 1000, QStringLiteral("Welcome")});
    w.addRow({2, 1150, 1150 + lineEnd, text});
    w.finish();
}

// Another espeak-ng speaks the lines a little longer or shorter: the voice
// files and the lines tables are the same content within 5% of each line's
// length, and only those; every other cell and every other sound must match.
TEST(ContentCompare, SpeechOfAnotherVoiceVersionIsTheSameWithinItsLength)
{
    struct Case {
        const char* what;
        const char* file;
        QByteArray a, b;
        bool same;
    };
    rw::test::TempFolder scratch;
    // Each call overwrites the same scratch file and returns its bytes, so a case keeps its own
    // copy.
    auto lines = [&](int end, const char* text) {
        writeLines(scratch.file("l.isd"), end, QString::fromUtf8(text));
        return rw::test::TempFolder::read(scratch.file("l.isd"));
    };
    // The lengths sit well clear of the 5% limit: 60 ms on a 3000 ms line passes where 150 would
    // be the limit, and 600 fails. The gun sound differs by 1 ms, so its name decides, not its
    // length.
    const std::vector<Case> cases{
        {"voice 2% longer", "sound/vguide.wav", wav(1000), wav(1020), true},
        {"voice 20% longer", "sound/vguide.wav", wav(1000), wav(1200), false},
        {"a sound that is no voice", "sound/gun.wav", wav(1000), wav(1001), false},
        {"a line 2% longer", "install/Dbase/Psnoun.isd", lines(3000, "Over there"), lines(3060, "Over there"), true},
        {"a line 20% longer", "install/Dbase/Psnoun.isd", lines(3000, "Over there"), lines(3600, "Over there"), false},
        {"another text", "install/Dbase/Psnoun.isd", lines(3000, "Over there"), lines(3000, "Over here"), false},
        {"times in a table of no lines", "install/Dbase/Pother.isd", lines(3000, "Over there"), lines(3060, "Over there"), false},
    };
    for (const Case& c : cases) {
        // Fresh folders leave one file per side, so each case must land in exactly one of the two
        // lists.
        rw::test::TempFolder a, b;
        a.write(QString::fromLatin1(c.file), c.a);
        b.write(QString::fromLatin1(c.file), c.b);
        const auto r = compareTrees(a.path(), b.path());
        EXPECT_EQ(r.sameMeaning.size(), c.same ? 1 : 0) << c.what;
        EXPECT_EQ(r.differ.size(), c.same ? 0 : 1) << c.what;
    }
}

}  // namespace

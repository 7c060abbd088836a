// The data tables the generator makes, read through the game's own table
// service: field lists, the rows the screens look up, and the generator's
// determinism and incremental output.
#include "test_data_fixture.h"

#include "core/data_table.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <map>
#include <set>
#include <memory>

namespace {

using rw::DataTable;
using rw::test::GeneratedContent;

// One of the two table folders with its worlds. The position of a character in letters is the
// world's number, so the order matters.
struct SetInfo {
    const char* dbase;
    bool expansion;
    const char* letters;  // world letters 0..3
};
// The two sets differ only at position 2: B in the base set, T in the expansion.
const SetInfo kSets[] = {{"Dbase", false, "PDBY"}, {"Xdbase", true, "PDTY"}};

// Opens a fresh table object for each call, so a filter or sort order set in one test cannot leak
// into another. The caller owns the table and closes it.
std::unique_ptr<DataTable> open(const QString& dbase, const QString& table)
{
    auto t = std::make_unique<DataTable>();
    t->setEnabled(true);
    t->setFileName(GeneratedContent::get().file(QStringLiteral("install/%1/%2").arg(dbase, table)));
    t->open();
    return t;
}

// Selects with the game's own filter text; true when a record matches.
bool select(DataTable& t, const QString& filter)
{
    // Setting the filter alone is not relied on to move the record pointer; moveFirst puts it on
    // the first match, or at the end when there is none. The filter stays in force, so callers can
    // go on with moveNext through the matches.
    t.setFilter(filter);
    t.moveFirst();
    return !t.eof();
}

// Builds the filter for a place name, for example Field("Hypername") = "^camp". The name goes in
// as it is, so it must not contain a quote.
QString hyper(const QString& name) { return QStringLiteral("Field(\"Hypername\") = \"%1\"").arg(name); }

TEST(DataTables, FieldListsAreTheOnesTheScreensRead)
{
    RW_NEED_CONTENT();
    // The lists are compared as a whole, so the order of the fields counts as well as their names.
    const std::map<QString, QStringList> fields = {
        {QStringLiteral("catalog.isd"),
         {"ID", "Item", "Item Description", "Cost", "Category", "CatNumber", "Sub-Category", "Sub-CatNumber", "sequence"}},
        {QStringLiteral("weapon.isd"),
         {"ID", "Weapon", "Description", "Length", "Weight", "Ammunition", "Velocity", "Game", "Trajectory", "POA", "Energy"}},
        {QStringLiteral("trophy.isd"), {"Animaltype", "Hunter", "Size", "Weight", "Area", "Weapon", "Range", "Time", "Skill"}},
    };
    const QStringList paths = {"Hypername", "Location", "Loctype", "filejump", "Description", "Range", "Yards", "Terrain"};
    for (const SetInfo& set : kSets) {
        const QString db = QString::fromLatin1(set.dbase);
        for (const auto& [table, names] : fields) {
            auto t = open(db, table);
            EXPECT_EQ(t->fieldNames(), names) << db.toStdString() << '/' << table.toStdString();
            t->close();
        }
        // Walks the letters up to the closing zero; each world has its own paths table, such as
        // Ppaths.isd.
        for (const char* l = set.letters; *l; ++l) {
            auto t = open(db, QString(QChar::fromLatin1(*l)) + QStringLiteral("paths.isd"));
            EXPECT_EQ(t->fieldNames(), paths) << db.toStdString() << ' ' << *l;
            t->close();
        }
    }
}

TEST(DataTables, PathsRowsOfEveryWorld)
{
    RW_NEED_CONTENT();
    for (const SetInfo& set : kSets) {
        for (const char* l = set.letters; *l; ++l) {
            const QString w(QChar::fromLatin1(*l));
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(set.dbase), w).toStdString());
            auto t = open(QString::fromLatin1(set.dbase), w + QStringLiteral("paths.isd"));

            ASSERT_TRUE(select(*t, hyper(QStringLiteral("^camp"))));
            // The jump target carries the world's letter, and a 2 in the expansion: "Pcamp" in the
            // base set, "P2camp" in the other.
            EXPECT_EQ(t->text(QStringLiteral("filejump")), w + (set.expansion ? "2camp" : "camp"));
            EXPECT_EQ(t->field(QStringLiteral("Loctype")).toInt(), 2);

            ASSERT_TRUE(select(*t, hyper(QStringLiteral("^3lodge"))));
            EXPECT_EQ(t->text(QStringLiteral("filejump")), QStringLiteral("3lodge"));
            EXPECT_EQ(t->field(QStringLiteral("Loctype")).toInt(), 0);
            // Converting a null field also gives 0, so the check above would pass without a value.
            // This one proves that the 0 is really stored.
            EXPECT_FALSE(t->field(QStringLiteral("Loctype")).isNull());

            for (int n = 1; n <= 4; ++n) {
                // For world P and stand 2 this gives "3Pstnd2" in the base set and "3P2snd2" in
                // the expansion. The row is found under the name with "^" in front, and its jump
                // target is the name without it.
                const QString stand = QStringLiteral("3") + w + (set.expansion ? "2snd" : "stnd") + QString::number(n);
                ASSERT_TRUE(select(*t, hyper('^' + stand))) << stand.toStdString();
                EXPECT_EQ(t->text(QStringLiteral("filejump")), stand);
                EXPECT_EQ(t->field(QStringLiteral("Loctype")).toInt(), 3);
                EXPECT_FALSE(t->text(QStringLiteral("Description")).isEmpty());
                const double loc = t->field(QStringLiteral("Location")).toDouble();
                // Directions run from 0 up to but not including 360, so a full turn must be stored
                // as 0.
                EXPECT_GE(loc, 0.0);
                EXPECT_LT(loc, 360.0);
                // The encounter builds the spot's name in capitals; the table
                // answers whatever the case.
                for (int k = 0; k <= 9; ++k) {
                    // Stand number and spot number are written side by side: stand 2, spot 0 in
                    // world P is "~PPOI20". Each stand has ten spots, 0 to 9.
                    const QString poi = QStringLiteral("~%1POI%2%3").arg(w).arg(n).arg(k);
                    ASSERT_TRUE(select(*t, hyper(poi))) << poi.toStdString();
                    const int terrain = t->field(QStringLiteral("Terrain")).toInt();
                    const int range = t->field(QStringLiteral("Range")).toInt();
                    const int yards = t->field(QStringLiteral("Yards")).toInt();
                    // Terrain has the same range as the cues terrain1 to terrain6, and the range
                    // class runs from 0 to 2. A null or unreadable terrain would convert to 0 and
                    // fail here.
                    EXPECT_GE(terrain, 1);
                    EXPECT_LE(terrain, 6);
                    EXPECT_GE(range, 0);
                    EXPECT_LE(range, 2);
                    EXPECT_GT(yards, 0);
                    EXPECT_FALSE(t->text(QStringLiteral("Description")).isEmpty());
                    // The null matters, because a plain 0 is a real value in this field: the lodge
                    // uses it.
                    EXPECT_TRUE(t->field(QStringLiteral("Loctype")).isNull()) << "a point of interest moves nobody";
                }
            }
            // A fifth stand does not exist, so this must find nothing. It shows that a lookup can
            // fail, and that the matches above do not come from a filter that lets any row
            // through.
            EXPECT_FALSE(select(*t, hyper(QStringLiteral("~%1POI50").arg(w))));
            t->close();
        }
    }
}

TEST(DataTables, PointOfInterestLookupAsTheEncounterWritesIt)
{
    RW_NEED_CONTENT();
    auto t = open(QStringLiteral("Dbase"), QStringLiteral("Ppaths.isd"));
    ASSERT_TRUE(select(*t, QStringLiteral("Field(\"Hypername\") = \"~PPOI31\"")));
    // The stored name may be in another case than the filter, so it is raised to capitals before
    // comparing.
    EXPECT_EQ(t->text(QStringLiteral("Hypername")).toUpper(), QStringLiteral("~PPOI31"));
    // The count is taken with the filter in force, so 1 means that the name is unique in the
    // table.
    EXPECT_EQ(t->recordCount(), 1);
    t->close();
}

TEST(DataTables, CatalogLookupsByNumberAndCategory)
{
    RW_NEED_CONTENT();
    // What a store category must contain: its number, how many items it has, and the first and
    // last slot (Sub-CatNumber) its items may use.
    struct Cat {
        const char* name;
        int number;
        int count;
        int firstSlot, lastSlot;
    };
    // The counts add up to 65, the number of items, and the slot ranges follow each other without
    // a gap from 1 to 16. Moving an item to another category means changing two rows here.
    const Cat cats[] = {{"Clothing", 1, 18, 1, 6}, {"Optics", 2, 6, 7, 7}, {"Tools", 3, 20, 8, 12},
                        {"Camping", 4, 10, 13, 15}, {"Safety", 5, 11, 16, 16}};
    for (const SetInfo& set : kSets) {
        auto t = open(QString::fromLatin1(set.dbase), QStringLiteral("catalog.isd"));
        // The store's look-up: the signed number text, so two blanks before it.
        for (int id = 1; id <= 65; ++id) {
            // The literal ends in one blank and the number text brings another, so the filter
            // parser has to accept both.
            ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") = ") + QStringLiteral(" %1").arg(id))) << id;
            EXPECT_EQ(t->field(QStringLiteral("ID")).toInt(), id);
            EXPECT_FALSE(t->text(QStringLiteral("Item")).isEmpty());
            EXPECT_GT(t->text(QStringLiteral("Item Description")).size(), 40);
            EXPECT_GT(t->field(QStringLiteral("Cost")).toInt(), 0);
        }
        int total = 0;
        std::set<int> slotsSeen;
        for (const Cat& c : cats) {
            // The order has to be in place before the walk, since the loop checks that the
            // sequence numbers rise strictly.
            t->setOrder(QStringLiteral("sequence"));
            ASSERT_TRUE(select(*t, QStringLiteral("Field(\"Category\") = \"%1\"").arg(QLatin1String(c.name))));
            int n = 0;
            // Starting below zero lets the first item have sequence 0. After that, an equal number
            // fails just as a smaller one does.
            int lastSeq = -1;
            for (; !t->eof(); t->moveNext(), ++n) {
                const int slot = t->field(QStringLiteral("Sub-CatNumber")).toInt();
                EXPECT_GE(slot, c.firstSlot) << c.name;
                EXPECT_LE(slot, c.lastSlot) << c.name;
                EXPECT_EQ(t->field(QStringLiteral("CatNumber")).toInt(), c.number);
                EXPECT_GT(t->field(QStringLiteral("sequence")).toInt(), lastSeq);
                lastSeq = t->field(QStringLiteral("sequence")).toInt();
                slotsSeen.insert(slot);
            }
            EXPECT_EQ(n, c.count) << c.name;
            total += n;
        }
        // The categories together account for 65 items, the same number as the ids looked up
        // above.
        EXPECT_EQ(total, 65);
        EXPECT_EQ(slotsSeen.size(), 16u) << "every slot has something to buy";
        // Items 1-4 binoculars, 5-6 rangefinders: the rules choose by number.
        for (int id = 1; id <= 6; ++id) {
            ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") =  %1").arg(id)));
            EXPECT_EQ(t->field(QStringLiteral("Sub-CatNumber")).toInt(), 7);
            // Compares two truth values, so it checks both directions: items 5 and 6 must be named
            // as rangefinders, and items 1 to 4 must not.
            EXPECT_EQ(t->text(QStringLiteral("Item")).contains(QLatin1String("Rangefinder")), id > 4) << id;
        }
        for (int id = 7; id <= 12; ++id) {
            ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") =  %1").arg(id)));
            EXPECT_EQ(t->field(QStringLiteral("Sub-CatNumber")).toInt(), 8) << "item " << id << " is a call";
        }
        // Two of the calls are pinned by name as well, so that swapping items within the slot does
        // not go unnoticed.
        ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") =  7")));
        EXPECT_TRUE(t->text(QStringLiteral("Item")).contains(QLatin1String("Turkey")));
        ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") =  9")));
        EXPECT_TRUE(t->text(QStringLiteral("Item")).contains(QLatin1String("Elk")));
        t->close();
    }
}

TEST(DataTables, WeaponsOfBothSets)
{
    RW_NEED_CONTENT();
    // The first index is the expansion flag, 0 or 1. Each row starts with an empty name so that
    // ids 1 to 9 can be used directly as the second index: id 6 is the "12 Gauge Shotgun" in the
    // base set and the "30-30 Lever Gun" in the expansion.
    const char* names[2][10] = {
        {"", ".257 Rifle", ".280 Rifle", ".300 Rifle", ".338 Rifle", "44 Magnum Handgun", "12 Gauge Shotgun",
         ".54 Black Powder Rifle", "Aluminum Bow", "Recurve Bow"},
        {"", ".243 Rifle", ".308 Rifle", "7mm Magnum", "8mm Magnum", ".358 Bolt Action Pistol", "30-30 Lever Gun",
         "45-70 Sharps Rifle", "Aluminum Bow", "Recurve Bow"}};
    for (const SetInfo& set : kSets) {
        auto t = open(QString::fromLatin1(set.dbase), QStringLiteral("weapon.isd"));
        EXPECT_EQ(t->recordCount(), 9);
        for (int id = 1; id <= 9; ++id) {
            // The weapon screen's look-up: the number with its leading blank.
            ASSERT_TRUE(select(*t, QStringLiteral("Field(\"ID\") = ") + QStringLiteral(" %1").arg(id)));
            EXPECT_EQ(t->text(QStringLiteral("Weapon")), QLatin1String(names[set.expansion][id]));
            for (const char* f : {"Description", "Length", "Weight", "Ammunition", "Velocity", "Game", "Trajectory", "POA", "Energy"})
                EXPECT_FALSE(t->text(QString::fromLatin1(f)).isEmpty()) << set.dbase << ' ' << id << ' ' << f;
            // These two fields are text for the screen, so the units have to be part of the value.
            EXPECT_TRUE(t->text(QStringLiteral("Velocity")).contains(QLatin1String("fps")));
            EXPECT_TRUE(t->text(QStringLiteral("Energy")).contains(QLatin1String("ft-lbs")));
        }
        t->close();
    }
}

TEST(DataTables, TrophyBookStartsEmptyAndTakesATrophy)
{
    RW_NEED_CONTENT();
    // The test writes a record, so it works on a copy. A trophy saved into the generated table
    // would break the empty-book check on the next run and the byte comparison with a fresh
    // generation.
    rw::test::TempFolder tmp;
    const QString copy = tmp.file(QStringLiteral("trophy.isd"));
    ASSERT_TRUE(QFile::copy(content.file(QStringLiteral("install/Dbase/trophy.isd")), copy));
    // QFile::copy takes over the permissions of the source file, so write access is set explicitly
    // before the table is saved.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    DataTable t;
    t.setEnabled(true);
    t.setFileName(copy);
    t.open();
    t.moveFirst();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recordCount(), 0);
    t.addNew();
    t.setField(QStringLiteral("Animaltype"), QStringLiteral("Whitetail Deer"));
    t.setField(QStringLiteral("Hunter"), QStringLiteral("Hunter"));
    t.setField(QStringLiteral("Range"), QStringLiteral("120 yards"));
    t.save();
    // Closing and opening again makes the table read the file anew, so the record found below has
    // really been saved.
    t.close();
    t.open();
    // Stored as "Whitetail Deer" and asked for in small letters: comparisons in a filter ignore
    // case.
    ASSERT_TRUE(select(t, QStringLiteral("Field(\"Animaltype\") = \"whitetail deer\"")));
    EXPECT_EQ(t.text(QStringLiteral("Range")), QStringLiteral("120 yards"));
    t.close();
}

// Hashes the relative names and the contents of the files below root, so that two trees in
// different places can be compared. The root must end in a slash, or the names would start with
// one and the two lists would differ. The optional list receives the sorted names.
QByteArray treeHash(const QString& root, QStringList* files = nullptr)
{
    QStringList all;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next().mid(root.size());
    // QDirIterator promises no order, so without sorting two equal trees could give different
    // hashes.
    all.sort();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& f : all) {
        QFile file(root + f);
        file.open(QIODevice::ReadOnly);
        // The name goes in as well, so renaming a file changes the hash even if its contents stay
        // the same.
        h.addData(f.toUtf8());
        h.addData(file.readAll());
    }
    if (files)
        *files = all;
    return h.result();
}

TEST(DataGenerator, SameSourcesGiveTheSameBytes)
{
    RW_NEED_CONTENT();
    QTemporaryDir other;
    const auto run = rw::test::generateInto(other.path());
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();
    QStringList a, b;
    EXPECT_EQ(treeHash(content.root(), &a), treeHash(other.path() + '/', &b));
    // The hash already covers the names, but comparing the lists shows which file is extra or
    // absent. The minimum count keeps two nearly empty trees from passing as equal.
    EXPECT_EQ(a, b);
    EXPECT_GE(a.size(), 39);
}

TEST(DataGenerator, UnchangedOutputIsNotRewritten)
{
    // Works in its own folder, because it damages a file further down and must not touch the
    // shared content.
    QTemporaryDir dir;
    ASSERT_EQ(rw::test::generateInto(dir.path()).exitCode, 0);
    const QString probe = dir.path() + QStringLiteral("/install/Xdbase/Tpaths.isd");
    const QDateTime before = QFileInfo(probe).lastModified();
    // Gives the clock time to move on, so that a rewritten file would show a later time than the
    // one noted before.
    QThread::msleep(20);
    const auto again = rw::test::generateInto(dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.output.constData();
    // The leading blank keeps "10 file(s) written" from matching. The output message and the
    // unchanged file time check the same thing from two sides.
    EXPECT_TRUE(again.output.contains(" 0 file(s) written")) << again.output.constData();
    EXPECT_EQ(QFileInfo(probe).lastModified(), before);

    // A damaged output is made again.
    QFile f(dir.path() + QStringLiteral("/data/items.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("x");
    f.close();
    const auto third = rw::test::generateInto(dir.path());
    EXPECT_TRUE(third.output.contains(" 1 file(s) written")) << third.output.constData();
}

// A copy of the sources with one file replaced.
QString sourcesWith(const QTemporaryDir& dir, const QString& relative, const QByteArray& text)
{
    // Copies the whole source tree and then overwrites one file, so the generator sees complete
    // sources with a single mistake. The result lies inside dir, so the caller must keep dir alive
    // while using it.
    const QString root = dir.path() + QStringLiteral("/content");
    QDirIterator it(rw::test::contentSources(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = root + src.mid(rw::test::contentSources().size());
        // QFile::copy does not create folders, so the target folder has to be made first.
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
    QFile f(root + '/' + relative);
    // The copy may have come over read-only along with its permissions, and then opening it for
    // writing would fail.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return root;
}

TEST(DataGenerator, BadSourcesAreReportedWithFileAndLine)
{
    struct Case {
        const char* file;
        QByteArray text;
        const char* expect;
    };
    // The expected places follow from counting the text: "range = 4" is the eleventh line of the
    // first case and lies outside 0 to 2, and "limit = 5" is the sixth line of the last. The
    // second case leaves out the points of interest, and the third has no arrive entry for
    // "^camp". Those two are matched by message, since something absent has no line of its own.
    const Case cases[] = {
        {"worlds/base/Piedmont/3Pstnd2.place",
         "[place]\npanorama = 3Pstnd2\nkind = stand\narrive = ^3Pstnd2\nloctype = 3\n\n[poi]\nname = ~Ppoi20\ndirection = 10\n"
         "description = x\nrange = 4\nyards = 30\nterrain = 1\n",
         "3Pstnd2.place:11"},
        {"worlds/base/Piedmont/3Pstnd2.place", "[place]\npanorama = 3Pstnd2\nkind = stand\narrive = ^3Pstnd2\nloctype = 3\n",
         "no point of interest ~Ppoi20"},
        {"worlds/base/Dakota/Dcamp.place", "[place]\npanorama = Dcamp\nkind = camp\n", "^camp must lead to Dcamp"},
        {"species/species.list", "[species]\nnumber = 1\nname = Bighorn Sheep\nclass = deer\ntag = 650\nlimit = 5\n",
         "species.list:6"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that the mistake of one case is gone before the next is
        // tried.
        QTemporaryDir dir;
        const QString src = sourcesWith(dir, QString::fromLatin1(c.file), c.text);
        const auto run = rw::test::runGenerator({QStringLiteral("--sources"), src, QStringLiteral("--check")});
        // Both are checked: the exit code tells a calling build that the run failed, and the
        // message tells the writer of the sources where to look.
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_TRUE(run.output.contains(c.expect)) << c.file << ": " << run.output.constData();
    }
}

}  // namespace

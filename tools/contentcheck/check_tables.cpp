// Checks of the data part of the content: the data files, the installation
// tables of both sets, the paths graph against the place sources, and the
// panorama files the paths lead to.
#include "check.h"

#include "contentlib/outfit.h"
#include "contentlib/places.h"
#include "core/data_table.h"
#include "core/errors.h"
#include "core/schema.h"
#include "core/table_lookup.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

using rw::check::Context;
using namespace rw::content;

// The index is the set number: 0 for the base set, 1 for the expansion. The loops below pass set
// == 1 to the library next to kDbase[set], so this order must stay. The strings also appear as
// they are in the reports; tablePath turns the backslashes round for the disk.
const char* const kDbase[] = {"Dbase\\", "Xdbase\\"};

// The place sources, read once per run; empty with a problem when they cannot be read.
const std::optional<WorldLibrary>& library(Context& c)
{
    static std::optional<WorldLibrary> lib;
    static bool tried = false;
    static QString error;
    if (!tried) {
        // Set before the load, so a load that throws is not tried again by the next check; the
        // text kept in error serves all later calls.
        tried = true;
        try {
            lib = WorldLibrary::load(defaultSourceFolder() + QStringLiteral("/worlds"));
        } catch (const SourceError& e) {
            error = QString::fromStdString(e.what());
        }
    }
    // Each check that asks for the library after a failed load adds this problem again, so a full
    // run with unreadable sources lists it once per asking check.
    if (!lib)
        c.problem(QStringLiteral("the place sources cannot be read: ") + error);
    return lib;
}

bool tableExists(Context& c, const QString& dbase, const QString& table)
{
    return QFileInfo(c.tablePath(dbase, table)).isFile();
}

// Opens a table the way the game does; nullopt (and a problem) when it cannot be opened.
std::unique_ptr<rw::DataTable> openTable(Context& c, const QString& dbase, const QString& table)
{
    // Tested first so that an absent file is reported as missing, and only a file that is there
    // but will not open gives the error text below.
    if (!tableExists(c, dbase, table)) {
        c.missing(dbase + table, QStringLiteral("data table"));
        return nullptr;
    }
    auto t = std::make_unique<rw::DataTable>();
    try {
        t->setEnabled(true);
        t->setFileName(c.tablePath(dbase, table));
        t->open();
    } catch (const rw::RuntimeError& e) {
        c.problem(QStringLiteral("%1%2 cannot be opened: %3").arg(dbase, table, e.description()));
        return nullptr;
    }
    return t;
}

// Codes of both sets in library order, base set first, each code once. A code used in both sets
// names the same data files, so those are checked a single time.
QStringList worldCodes(const WorldLibrary& lib)
{
    QStringList codes;
    for (const bool exp : {false, true})
        for (const World& w : lib.set(exp))
            if (!codes.contains(w.code))
                codes << w.code;
    return codes;
}

// The fixed names need no place sources and are checked first, so they are still reported when the
// library cannot be read. The rest depends on the worlds: files named by world code, then the
// tables of each set. Tables are only tested for presence here; their rows are the work of the
// checks below.
const rw::check::Registrar files("data-files", [](Context& c) {
    const char* fixed[] = {"data\\newgam.csv", "data\\weptab.csv", "data\\items.csv",  "data\\tools.csv",
                           "data\\notequip.csv", "data\\tagcost.csv", "data\\taglimt.csv", "data\\htest.csv",
                           "data\\safety.rtf",  "ridgewild.hlp",     "bfpage\\index.htm", "larkspur\\index.htm",
                           "cvpage\\index.htm", "fallowmere\\index.htm"};
    for (const char* f : fixed)
        if (!c.exists(QString::fromLatin1(f)))
            c.missing(QString::fromLatin1(f), QStringLiteral("data file"));
    const auto& lib = library(c);
    if (!lib)
        return;
    for (const QString& code : worldCodes(*lib)) {
        for (const QString& f : {QStringLiteral("data\\H%1.csv").arg(code), QStringLiteral("data\\q%1.csv").arg(code)})
            if (!c.exists(f))
                c.missing(f, QStringLiteral("per-world data file"));
    }
    for (int set = 0; set < 2; ++set) {
        const QString db = QString::fromLatin1(kDbase[set]);
        for (const QString& t : {rw::schema::catalog::file(), rw::schema::weapon::file(), rw::schema::trophy::file()})
            if (!tableExists(c, db, t))
                c.missing(db + t, QStringLiteral("data table"));
        // The paths tables are named by world letter and lie in the folder of their set, so they
        // are looked for per set and world, not once per code as the files above.
        for (const World& w : lib->set(set == 1))
            if (!tableExists(c, db, rw::schema::paths::file(w.letter)))
                c.missing(db + rw::schema::paths::file(w.letter), QStringLiteral("paths table of ") + w.name);
    }
});

const rw::check::Registrar newgame("newgam", [](Context& c) {
    QFile f(c.path(QStringLiteral("data\\newgam.csv")));
    if (!f.open(QIODevice::ReadOnly))
        return;  // reported by data-files
    const QByteArray b = f.readAll();
    const qsizetype lines = b.count("\r\n");
    // The count of CR LF pairs must match the layout newGameFile writes: 17 + 66 + 17 outfit
    // values and 62 further lines make 162. The file must also end in a pair, so the last line is
    // complete, and hold no lone LF: one stray LF would give 163 LF against 162 pairs.
    if (lines != 162 || !b.endsWith("\r\n") || b.count('\n') != lines)
        c.problem(QStringLiteral("data\\newgam.csv has %1 CR LF lines, not 162").arg(lines));
});

const rw::check::Registrar paths("paths", [](Context& c) {
    const auto& lib = library(c);
    if (!lib)
        return;
    for (int set = 0; set < 2; ++set) {
        const QString db = QString::fromLatin1(kDbase[set]);
        for (const World& w : lib->set(set == 1)) {
            auto t = openTable(c, db, rw::schema::paths::file(w.letter));
            if (!t)
                continue;
            const QString where = db + rw::schema::paths::file(w.letter);
            // Filters the table to one Hypername and moves to the first match. The table stays on
            // that row, so fields read after a successful call belong to it only until the next
            // call of row.
            const auto row = [&](const QString& name) {
                t->setFilter(rw::equalsFilter(rw::schema::paths::Hypername, name));
                t->moveFirst();
                return !t->eof();
            };
            // Every move hotspot of every place of the world leads to a place that exists.
            for (const Place* p : lib->places(w))
                for (const Hotspot& h : p->hotspots) {
                    if (h.action() != '^')
                        continue;
                    if (!row(h.name.trimmed())) {
                        c.problem(QStringLiteral("%1: no row for the hotspot %2 of %3").arg(where, h.name, p->panorama));
                        continue;
                    }
                    // Read while the table still stands on the row found for this hotspot. The
                    // target must be among the places of the same world; a place of another world
                    // does not count. Letter case is ignored in the comparison.
                    const QString jump = t->text(rw::schema::paths::Filejump);
                    bool found = false;
                    for (const Place* q : lib->places(w))
                        found = found || q->panorama.compare(jump, Qt::CaseInsensitive) == 0;
                    if (!found)
                        c.problem(QStringLiteral("%1: the row %2 leads to %3, which is no place of %4").arg(where, h.name, jump, w.name));
                }
            // Every stand: its row and its ten points of interest.
            for (int n = 1; n <= 4; ++n) {
                // The kind is read only when row has found something, as the right side of the ||
                // is skipped otherwise. With its ten points each stand needs 11 rows, so the four
                // stands of a world need 44.
                if (!row(w.standHyper(n)) || t->field(rw::schema::paths::Loctype).toInt() != 3)
                    c.problem(QStringLiteral("%1: the stand row %2 is missing or not of kind 3").arg(where, w.standHyper(n)));
                for (int k = 0; k <= 9; ++k) {
                    // Points of interest are looked up in capitals, unlike the hotspot and stand
                    // names, which are used as the sources give them.
                    const QString poi = w.poiName(n, k).toUpper();
                    if (!row(poi)) {
                        c.problem(QStringLiteral("%1: the point of interest %2 has no row").arg(where, poi));
                        continue;
                    }
                    const QVariant terrain = t->field(rw::schema::paths::Terrain);
                    const QVariant range = t->field(rw::schema::paths::Range);
                    const QVariant yards = t->field(rw::schema::paths::Yards);
                    if (terrain.isNull() || terrain.toInt() < 1 || terrain.toInt() > 6)
                        c.problem(QStringLiteral("%1: %2 has no Terrain 1..6").arg(where, poi));
                    // The null test matters most here: a null field reads as 0 through toInt, and
                    // 0 is a valid Range. For Terrain and Yards a 0 fails the limits anyway.
                    if (range.isNull() || range.toInt() < 0 || range.toInt() > 2)
                        c.problem(QStringLiteral("%1: %2 has no Range 0..2").arg(where, poi));
                    if (yards.isNull() || yards.toInt() <= 0)
                        c.problem(QStringLiteral("%1: %2 has no Yards").arg(where, poi));
                }
            }
            for (const char* fixed : {"^camp", "^3lodge"})
                if (!row(QString::fromLatin1(fixed)))
                    c.problem(QStringLiteral("%1: the row %2 is missing").arg(where, QString::fromLatin1(fixed)));
            t->close();
        }
    }
});

// The panorama of every place the paths lead to, at every resolution letter.
// It passes once the pictures are made.
const rw::check::Registrar panoramas("panorama-files", [](Context& c) {
    const auto& lib = library(c);
    if (!lib)
        return;
    // Places may share a panorama; the set keeps each name once, so a missing picture is reported
    // once per resolution. A QSet has no fixed order, hence the sorted copy, which keeps the
    // report the same from run to run.
    QSet<QString> names;
    for (const bool exp : {false, true})
        for (const World& w : lib->set(exp))
            for (const Place* p : lib->places(w))
                names.insert(p->panorama);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    for (const QString& n : sorted)
        for (const char* res : {"6", "8", "1"}) {
            // The resolution letter comes straight before the name: 3lodge at 6 gives
            // surnd\63lodge.svh.
            const QString f = QStringLiteral("surnd\\%1%2.svh").arg(QString::fromLatin1(res), n);
            if (!c.exists(f))
                c.missing(f, QStringLiteral("panorama of a place"));
        }
});

const rw::check::Registrar catalog("catalog", [](Context& c) {
    for (int set = 0; set < 2; ++set) {
        const QString db = QString::fromLatin1(kDbase[set]);
        auto t = openTable(c, db, rw::schema::catalog::file());
        if (!t)
            continue;
        for (int id = 1; id <= kItems; ++id) {
            t->setFilter(rw::equalsFilter(rw::schema::catalog::ID, id));
            t->moveFirst();
            if (t->eof()) {
                c.problem(QStringLiteral("%1catalog.isd: item %2 is missing").arg(db).arg(id));
                continue;
            }
            const int slot = t->field(rw::schema::catalog::SubCatNumber).toInt();
            const int cat = t->field(rw::schema::catalog::CatNumber).toInt();
            // A slot for which categoryOfSlot gives 0 is refused even if CatNumber is 0 too, as it
            // would be when both fields are null. After that the number and the written category
            // name must both agree with the slot.
            if (categoryOfSlot(slot) == 0 || categoryOfSlot(slot) != cat
                || t->text(rw::schema::catalog::Category) != categoryName(cat))
                c.problem(QStringLiteral("%1catalog.isd: item %2 has slot %3 in category %4").arg(db).arg(id).arg(slot).arg(cat));
            // Compares two truths, so it catches both directions: item 6 in slot 8 fails, item 7
            // in slot 7 fails, and item 20 in slot 3 passes.
            if ((id <= 6) != (slot == 7))
                c.problem(QStringLiteral("%1catalog.isd: items 1-6 and only they are optics (item %2)").arg(db).arg(id));
        }
        // The filter for the last item is still set here. If the count is not kItems under it, the
        // filter is cleared and the rows are counted again, and only that second count is
        // reported. The count finds surplus rows, such as a second row with the same ID, which the
        // lookups above pass over because they stop at the first match.
        if (t->recordCount() != kItems) {
            t->setFilter(QString());
            t->moveFirst();
            if (t->recordCount() != kItems)
                c.problem(QStringLiteral("%1catalog.isd holds %2 items, not 65").arg(db).arg(t->recordCount()));
        }
        t->close();
    }
});

const rw::check::Registrar weapons("weapons", [](Context& c) {
    for (int set = 0; set < 2; ++set) {
        const QString db = QString::fromLatin1(kDbase[set]);
        auto t = openTable(c, db, QStringLiteral("weapon.isd"));
        if (!t)
            continue;
        // Names must match exactly, and weaponName is asked for the set in hand, since the name of
        // an ID can depend on the set.
        for (int id = 1; id <= kWeapons; ++id) {
            t->setFilter(rw::equalsFilter(rw::schema::weapon::ID, id));
            t->moveFirst();
            if (t->eof())
                c.problem(QStringLiteral("%1weapon.isd: weapon %2 is missing").arg(db).arg(id));
            else if (t->text(rw::schema::weapon::Weapon) != weaponName(id, set == 1))
                c.problem(QStringLiteral("%1weapon.isd: weapon %2 is \"%3\", not \"%4\"")
                              .arg(db)
                              .arg(id)
                              .arg(t->text(rw::schema::weapon::Weapon), weaponName(id, set == 1)));
        }
        t->close();
    }
});

}  // namespace

// The data tables of the installation folder: Dbase\ for the base set,
// Xdbase\ for the expansion set.
#include "generate.h"

#include "core/schema.h"

namespace rw::gen {

using namespace rw::content;

// The columns are the game's own (core/schema.h).
QList<DataColumn> pathsColumns() { return schema::paths::columns(); }
QList<DataColumn> catalogColumns() { return schema::catalog::columns(); }
QList<DataColumn> weaponColumns() { return schema::weapon::columns(); }
QList<DataColumn> trophyColumns() { return schema::trophy::columns(); }

namespace {

// An absent value becomes an invalid QVariant, which keeps it apart from a real 0 in the row.
QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant opt(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

// Rows are plain value lists matched to columns by position, so the order of the values in each
// push_back must follow the column list in core/schema.h. A column added or moved there needs the
// same change here. Both folders get the same catalog, while the paths and weapon tables depend on
// the set.
void writeTables(const Sources& s, Output& out)
{
    for (const bool exp : {false, true}) {
        const QString dir = exp ? QStringLiteral("install/Xdbase/") : QStringLiteral("install/Dbase/");
        for (const World& w : s.worlds.set(exp)) {
            // Each world has its own table, named after its letter: the letter "a" gives the table
            // name "apaths". A world without path rows still gets a table, with no rows.
            std::vector<QVariantList> rows;
            for (const PathRow& r : s.worlds.pathRows(w))
                rows.push_back({r.hypername, opt(r.location), opt(r.loctype), r.filejump, r.description, opt(r.range),
                                opt(r.yards), opt(r.terrain)});
            out.table(dir + schema::paths::file(w.letter), w.letter + QStringLiteral("paths"), pathsColumns(), rows);
        }

        std::vector<QVariantList> cat;
        // The category is stored as name and number, both taken from it.category() so that they
        // cannot disagree. Rows come out in item number order because Catalog::read sorts them.
        for (const CatalogItem& it : s.catalog.items)
            cat.push_back({it.id, it.name, it.description, it.cost, categoryName(it.category()), it.category(), it.subCategory,
                           it.slot, it.sequence});
        out.table(dir + schema::catalog::file(), QStringLiteral("catalog"), catalogColumns(), cat);

        std::vector<QVariantList> wep;
        // WeaponSet::read has already sorted these by id, which fixes the row order however the
        // source lists them.
        for (const Weapon& wp : s.weapons(exp).weapons)
            wep.push_back({wp.id, wp.name, wp.description, wp.length, wp.weight, wp.ammunition, wp.velocity, wp.game,
                           wp.trajectory, wp.poa, wp.energy});
        out.table(dir + schema::weapon::file(), QStringLiteral("weapon"), weaponColumns(), wep);

        // The record book starts empty; the game appends every trophy.
        out.table(dir + schema::trophy::file(), QStringLiteral("trophy"), trophyColumns(), {});
    }
}

}  // namespace rw::gen

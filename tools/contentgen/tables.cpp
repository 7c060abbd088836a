// The data tables of the installation folder: Dbase\ for the base set,
// Xdbase\ for the expansion set.
#include "generate.h"

namespace rw::gen {

using namespace rw::content;
using T = DataColumn::Type;

QList<DataColumn> pathsColumns()
{
    return {{QStringLiteral("Hypername"), T::Text}, {QStringLiteral("Location"), T::Real},
            {QStringLiteral("Loctype"), T::Integer},  {QStringLiteral("filejump"), T::Text},
            {QStringLiteral("Description"), T::Text}, {QStringLiteral("Range"), T::Integer},
            {QStringLiteral("Yards"), T::Integer},    {QStringLiteral("Terrain"), T::Integer}};
}

QList<DataColumn> catalogColumns()
{
    return {{QStringLiteral("ID"), T::Integer},           {QStringLiteral("Item"), T::Text},
            {QStringLiteral("Item Description"), T::Text}, {QStringLiteral("Cost"), T::Integer},
            {QStringLiteral("Category"), T::Text},         {QStringLiteral("CatNumber"), T::Integer},
            {QStringLiteral("Sub-Category"), T::Text},     {QStringLiteral("Sub-CatNumber"), T::Integer},
            {QStringLiteral("sequence"), T::Integer}};
}

QList<DataColumn> weaponColumns()
{
    QList<DataColumn> c{{QStringLiteral("ID"), T::Integer}};
    for (const char* n : {"Weapon", "Description", "Length", "Weight", "Ammunition", "Velocity", "Game", "Trajectory", "POA", "Energy"})
        c.push_back({QString::fromLatin1(n), T::Text});
    return c;
}

QList<DataColumn> trophyColumns()
{
    QList<DataColumn> c;
    for (const char* n : {"Animaltype", "Hunter", "Size", "Weight", "Area", "Weapon", "Range", "Time", "Skill"})
        c.push_back({QString::fromLatin1(n), T::Text});
    return c;
}

namespace {

QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant opt(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

void writeTables(const Sources& s, Output& out)
{
    for (const bool exp : {false, true}) {
        const QString dir = exp ? QStringLiteral("install/Xdbase/") : QStringLiteral("install/Dbase/");
        for (const World& w : s.worlds.set(exp)) {
            std::vector<QVariantList> rows;
            for (const PathRow& r : s.worlds.pathRows(w))
                rows.push_back({r.hypername, opt(r.location), opt(r.loctype), r.filejump, r.description, opt(r.range),
                                opt(r.yards), opt(r.terrain)});
            out.table(dir + w.letter + QStringLiteral("paths.isd"), w.letter + QStringLiteral("paths"), pathsColumns(), rows);
        }

        std::vector<QVariantList> cat;
        for (const CatalogItem& it : s.catalog.items)
            cat.push_back({it.id, it.name, it.description, it.cost, categoryName(it.category()), it.category(), it.subCategory,
                           it.slot, it.sequence});
        out.table(dir + QStringLiteral("catalog.isd"), QStringLiteral("catalog"), catalogColumns(), cat);

        std::vector<QVariantList> wep;
        for (const Weapon& wp : s.weapons(exp).weapons)
            wep.push_back({wp.id, wp.name, wp.description, wp.length, wp.weight, wp.ammunition, wp.velocity, wp.game,
                           wp.trajectory, wp.poa, wp.energy});
        out.table(dir + QStringLiteral("weapon.isd"), QStringLiteral("weapon"), weaponColumns(), wep);

        // The record book starts empty; the game appends every trophy.
        out.table(dir + QStringLiteral("trophy.isd"), QStringLiteral("trophy"), trophyColumns(), {});
    }
}

}  // namespace rw::gen

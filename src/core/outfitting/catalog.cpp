/*
 * Keeps the item lists of the game state and reads the catalog table for the screens that use
 * them. The table is searched by filtering on the item number and moving to the first record;
 * fillCatalogIndex does this once per number, so that ownedItems can later name and sort the
 * inventory without touching the table. The index must therefore be filled before ownedItems is
 * called. InvItems marks an empty place with kFreePlace, while Equip marks an empty slot with 0.
 */
#include "core/outfitting/catalog.h"

#include "core/data_table.h"
#include "core/text_format.h"

namespace rw {

namespace {

Int wholeField(const DataTable& t, const QString& name)
{
    const QVariant v = t.field(name);
    return v.isNull() ? Int(0) : Int::fromReal(leadingNumber(v.toString()));
}

}  // namespace

QString CatnumtoStr(int a)
{
    return a >= 0 && a < category::Count ? QString::fromLatin1(category::Names[std::size_t(a)]) : QString();
}

QStringList categoryTabs()
{
    QStringList tabs;
    for (const char* name : category::Names)
        tabs << QString::fromLatin1(name);
    return tabs;
}

void AddtoInv(GameState& gs, int a)
{
    for (int i = 0; i <= 65; ++i) {
        if (gs.InvItems[i] == kFreePlace) {
            gs.InvItems[i] = a;
            return;
        }
    }
}

void Removefrominv(GameState& gs, int a)
{
    for (int i = 0; i <= 65; ++i) {
        if (gs.InvItems[i] == a) {
            gs.InvItems[i] = kFreePlace;
            break;
        }
    }
    // Equip is searched apart from InvItems, so an item given up does not stay worn.
    for (int s = 1; s <= 16; ++s) {
        if (gs.Equip[s] == a) {
            gs.Equip[s] = 0;
            break;
        }
    }
}

bool ownsItem(const GameState& gs, int item)
{
    for (int i = 0; i <= 65; ++i)
        if (gs.InvItems[i] == item)
            return true;
    return false;
}

Int salePrice(Int cost)
{
    const double c = cost.value();
    // A cost of 15 gives 15 - 1.5 = 13.5, paid as 13.
    return Int(IntPart(c - c * 0.1));
}

int slotOf(const QString& subCatNumber)
{
    const double v = leadingNumber(subCatNumber);
    const int slot = static_cast<int>(v);
    // The last comparison rejects fractions: "7.5" is cut to 7, which differs from 7.5, and gives
    // 0.
    return slot >= 1 && slot <= 16 && slot == v ? slot : 0;
}

QString itemFilter(int id) { return QStringLiteral("Field(\"ID\") = ") + signedText(id); }

void fillCatalogIndex(DataTable& table, CatalogIndex& index)
{
    for (int n = 1; n <= 65; ++n) {
        table.setFilter(itemFilter(n));
        table.moveFirst();
        if (table.eof())
            continue;
        index.ItemName[n] = table.text(QStringLiteral("Item"));
        // CatNumber counts from 1 and tabs from 0, so 3 is stored as tab 2; an empty field gives
        // -1, which matches no tab.
        index.ItemCat[n] = wholeField(table, QStringLiteral("CatNumber")) - 1;
        index.ItemSlot[n] = wholeField(table, QStringLiteral("Sub-CatNumber"));
    }
}

bool Lookupitem(DataTable& table, int id, LookItem& out)
{
    table.setFilter(itemFilter(id));
    table.moveFirst();
    if (table.eof())
        return false;
    // The fields are written one by one, so an error raised midway leaves the record partly
    // filled; both desks pass in a copy of theirs.
    out.ID = wholeField(table, QStringLiteral("ID"));
    out.Item = table.text(QStringLiteral("Item"));
    out.Description = table.text(QStringLiteral("Item Description"));
    out.Cost = wholeField(table, QStringLiteral("Cost"));
    out.Category = table.text(QStringLiteral("Category"));
    out.CatNumber = wholeField(table, QStringLiteral("CatNumber"));
    out.SubCategory = table.text(QStringLiteral("Sub-Category"));
    const QVariant sub = table.field(QStringLiteral("Sub-CatNumber"));
    out.SubCatNumber = sub.isNull() ? QString() : sub.toString();
    return true;
}

QList<OwnedRow> ownedItems(const GameState& gs, const CatalogIndex& index, int tab)
{
    QList<OwnedRow> rows;
    for (int i = 0; i <= 65; ++i) {
        // kFreePlace is 255, so the range test below also drops empty places.
        const int item = gs.InvItems[i];
        // A number the catalog cannot hold (a damaged file) is not listed.
        if (item < 0 || item > 65)
            continue;
        if (index.ItemCat[item] == tab)
            rows.append({index.ItemName[item], item, index.ItemSlot[item]});
    }
    return rows;
}

}  // namespace rw

#pragma once
// The outfitter's catalog as the store and the inventory use it: the item
// index (name, category and slot by item number), the look-up of one item,
// the owned list (InvItems) and what is put on (Equip).
#include "core/checked.h"
#include "core/game_state.h"
#include "core/names.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

class DataTable;

inline constexpr int kFreePlace = 255;  // an empty place of InvItems

// The category tabs of the store and the inventory, "CatNumber" 1..5.
inline constexpr int kCategoryCount = category::Count;
// The category name of a tab index 0..4 ("Clothing" ... "Safety"); empty otherwise.
QString CatnumtoStr(int a);
// The names of the category tabs, in tab order.
QStringList categoryTabs();

// Puts item a into the first free place of InvItems; nothing when there is none.
void AddtoInv(GameState& gs, int a);
// Frees the first place holding a, then empties the first slot holding a.
void Removefrominv(GameState& gs, int a);
bool ownsItem(const GameState& gs, int item);
// What a sale pays: 90 percent of the price, rounded down (in floating point).
Int salePrice(Int cost);
// The equipment slot named by an item's "Sub-CatNumber", 0 when it names none of 1..16.
int slotOf(const QString& subCatNumber);

// The filter that finds one item: Field("ID") = followed by signed number text.
QString itemFilter(int id);

// The record of the item last looked up.
struct LookItem {
    int ID = 0;
    QString Item;
    QString Description;
    Int Cost;
    QString Category;
    Int CatNumber;
    QString SubCategory;
    QString SubCatNumber;  // as stored
};

// Name, category tab and slot by item number, filled from the catalog table.
struct CatalogIndex {
    CArray<QString, 0, 65> ItemName;
    CArray<Int, 0, 65> ItemCat;
    CArray<Int, 0, 65> ItemSlot;
};
// Fills the index from an open catalog table, one filtered look-up per item
// number 1..65; numbers without a record keep empty entries.
void fillCatalogIndex(DataTable& table, CatalogIndex& index);
// Filters the open table on the item and copies its record; false (and the
// record unchanged) when there is none. The table stays on that record.
bool Lookupitem(DataTable& table, int id, LookItem& out);

// One row of an owned-items list.
struct OwnedRow {
    QString text;
    int item = 0;
    int slot = 0;  // its slot icon
    bool operator==(const OwnedRow&) const = default;
};
// The owned items of one category tab, in inventory order.
QList<OwnedRow> ownedItems(const GameState& gs, const CatalogIndex& index, int tab);

}  // namespace rw

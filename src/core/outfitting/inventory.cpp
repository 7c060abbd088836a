/*
 * Runs the inventory screen: lists owned items by category, puts them on and takes them off, and
 * sends the changes to the view. Form_Load must come first, because the tab list and the slot
 * labels are read from the index it fills. Putting an item on reads its record from the catalog
 * again, while fillboxes works from the index alone. Equip changes in the game state at once, but
 * the gear scores follow only in Closebox_Click.
 */
#include "core/outfitting/inventory.h"

#include "core/table_lookup.h"

#include "core/data_table.h"
#include "core/names.h"
#include "core/reference.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

namespace rw {

QString slotName(int slot)
{
    return slot >= 1 && slot <= slot::Count ? QString::fromLatin1(slot::Names[std::size_t(slot - 1)]) : QString();
}

int equipTabOf(int slot)
{
    // There is no range test here: a slot below 1 gives page 0 and one above 16 gives page 2.
    if (slot <= 6)
        return 0;
    if (slot < 13)
        return 1;
    return 2;
}

QString slotIcon(int slot) { return QStringLiteral("invpics\\icon") + plainText(slot) + QStringLiteral(".bmp"); }
QString itemIcon(int item) { return QStringLiteral("invpics\\item") + plainText(item) + QStringLiteral(".bmp"); }
QString weaponIcon(int weapon) { return QStringLiteral("pict\\wicon") + plainText(weapon) + QStringLiteral(".bmp"); }

InventoryDesk::InventoryDesk(GameState& gs, Messages& messages, InventoryView& view)
    : m_gs(gs), m_messages(messages), m_view(view)
{
}

void InventoryDesk::Form_Load()
{
    withTable(m_gs, m_messages, QStringLiteral("catalog.isd"), [&](DataTable& table) { fillCatalogIndex(table, m_index); });
    Tabinvent_Click(m_tab);
    fillboxes();
    m_view.showWallet(QStringLiteral("$") + plainText(m_gs.Money));
}

void InventoryDesk::Tabinvent_Click(int tab)
{
    m_tab = tab;
    m_view.listOwned(ownedItems(m_gs, m_index, m_tab));
}

bool InventoryDesk::lookupItem(int item)
{
    bool found = false;
    // The look-up fills a copy, so a failed read or an unknown number leaves m_look as it was.
    LookItem look = m_look;
    const bool read = withTable(m_gs, m_messages, QStringLiteral("catalog.isd"),
                                [&](DataTable& table) { found = Lookupitem(table, item, look); });
    if (read && found)
        m_look = look;
    return read && found;
}

void InventoryDesk::dwMList_DblClick(int item)
{
    if (item < 0)
        return;
    // A damaged catalog is reported by the look-up; nothing is put on from
    // a record that was not read (it would be the item looked up before).
    if (!lookupItem(item))
        return;
    const int slot = slotOf(m_look.SubCatNumber);
    if (slot == 0)
        return;  // an item of no slot (a damaged catalog) cannot be put on
    m_gs.Equip[slot] = m_look.ID;
    // The index ends at 65, so a higher item number takes the slot number itself as its icon.
    m_view.showSlot(slot, item <= 65 ? int(m_index.ItemSlot[item]) : slot, m_look.Item);
    m_view.showEquipTab(equipTabOf(slot));
}

void InventoryDesk::InvEqupLabel_DblClick(int slot)
{
    if (slot < 1 || slot > 16)
        return;
    m_view.showSlot(slot, 0, slotName(slot));
    m_gs.Equip[slot] = 0;
}

void InventoryDesk::fillboxes()
{
    for (int i = 1; i <= 16; ++i) {
        const int item = m_gs.Equip[i];
        // An item outside 1 to 65 gets 0 without reading the index, and so falls to the empty
        // label below.
        const int s = item >= 1 && item <= 65 ? int(m_index.ItemSlot[item]) : 0;
        if (item != 0 && s >= 1 && s <= 16)
            m_view.showSlot(s, s, m_index.ItemName[item]);
        else  // empty, or a number the catalog does not know (a damaged file)
            m_view.showSlot(i, 0, slotName(i));
    }
    m_view.showWeapon(WeaponName(m_gs, m_gs.Weapon), m_gs.Weapon);
}

void InventoryDesk::Closebox_Click()
{
    EquipmentScores(m_gs, m_messages);
    m_view.closeScreen();
}

}  // namespace rw

#pragma once
// The inventory: what the hunter owns by category, the sixteen equipment
// slots on three pages, putting on (replaces what the slot held, which stays
// owned) and taking off, the weapon, and the gear scores when it closes.
#include "core/game_state.h"
#include "core/outfitting/catalog.h"
#include "core/services.h"

#include <QList>
#include <QString>

namespace rw {

// The name of an empty slot 1..16 ("Hat" ... "Safety"); empty otherwise.
QString slotName(int slot);
// The equipment page of a slot: 0 "Stamina" (1-6), 1 "Hunting Aids" (7-12), 2 "Other" (13-16).
int equipTabOf(int slot);
// The pictures: "invpics\icon" & s & ".bmp" (0 the empty slot), "pict\wicon" & weapon & ".bmp".
QString slotIcon(int slot);
// The item's own small picture, "invpics\item" & n & ".bmp": the inventory
// shows it in the list and in the slot, so a knit cap shows as a knit cap and
// a rangefinder as a rangefinder rather than as their slot's symbol (the slot
// icon stays for an empty slot and for an item without a picture).
QString itemIcon(int item);
QString weaponIcon(int weapon);

class InventoryView {
public:
    virtual ~InventoryView() = default;
    virtual void listOwned(const QList<OwnedRow>& rows) = 0;
    // Shows slot s with the icon numbered icon (0 empty) and its label.
    virtual void showSlot(int slot, int icon, const QString& label) = 0;
    virtual void showEquipTab(int tab) = 0;
    virtual void showWeapon(const QString& name, int icon) = 0;
    virtual void showWallet(const QString& text) = 0;
    virtual void closeScreen() = 0;
};

class InventoryDesk {
public:
    InventoryDesk(GameState& gs, Messages& messages, InventoryView& view);

    // Fills the item index, lists the owned items of the current tab, shows
    // the slots, the weapon and the wallet. A catalog that cannot be opened
    // is reported ("Error Test"); the screen then lists no names.
    void Form_Load();
    void Tabinvent_Click(int tab);
    // Puts on the item of the double-clicked row (-1: no row).
    void dwMList_DblClick(int item);
    // Takes off the item in a slot (double click on the label, or one click on the icon).
    void InvEqupLabel_DblClick(int slot);
    void invequip_Click(int slot) { InvEqupLabel_DblClick(slot); }
    void fillboxes();
    // Recomputes the gear scores and closes.
    void Closebox_Click();

    const CatalogIndex& index() const { return m_index; }
    int tab() const { return m_tab; }

private:
    // Opens the catalog, looks the item up and closes it again.
    bool lookupItem(int item);

    GameState& m_gs;
    Messages& m_messages;
    InventoryView& m_view;
    CatalogIndex m_index;
    LookItem m_look;
    int m_tab = 0;
};

}  // namespace rw

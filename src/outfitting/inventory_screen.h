#pragma once
// The inventory: the owned items of a category (left) and the sixteen
// equipment slots on three pages with the weapon (right).
#include "core/outfitting/inventory.h"
#include "outfitting/clickable_picture.h"
#include "ui/game_dialog.h"

#include <QLabel>

#include <array>

namespace rw {

class PictureButton;
class PictureList;
class TabStrip;

class InventoryScreen : public GameDialog, private InventoryView {
    Q_OBJECT
public:
    InventoryScreen(GameContext& ctx, QWidget* owner);

    InventoryDesk& desk() { return m_desk; }
    // The page that holds slot s's controls.
    QWidget* page(int tab) const { return m_pages[std::size_t(tab)]; }

    TabStrip* tabinvent;
    PictureList* dwMList;
    TabStrip* sstabequp;
    std::array<ClickablePicture*, 17> invequip{};      // 1..16
    std::array<ClickablePicture*, 17> InvEqupLabel{};  // 1..16
    QLabel* Weaponlab;
    QLabel* wepicon;
    QLabel* Wallet1;
    PictureButton* Closebox;

private:
    // The item's own picture, or its slot's icon when it has none.
    QPixmap itemPicture(int item, int slot) const;
    void listOwned(const QList<OwnedRow>& rows) override;
    void showSlot(int slot, int icon, const QString& label) override;
    void showEquipTab(int tab) override;
    void showWeapon(const QString& name, int icon) override;
    void showWallet(const QString& text) override { Wallet1->setText(text); }
    void closeScreen() override { accept(); }
    void showPage(int tab);

    std::array<QWidget*, 3> m_pages{};
    InventoryDesk m_desk;
};

}  // namespace rw

/*
 * Builds the inventory dialog and acts as the view of its inventory desk. Clicks on tabs, list
 * rows and slots go to the desk, which answers through the private view methods that fill the
 * list, the slots, the weapon line and the wallet. Changing the equipment page by hand is handled
 * here without the desk. Item numbers travel with the list rows, while slot numbers 1 to 16 index
 * the control arrays. The controls must exist before the desk's Form_Load runs.
 */
#include "outfitting/inventory_screen.h"

#include "core/outfitting/catalog.h"
#include "outfitting/outfitting_style.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/tab_strip.h"

#include <QSignalBlocker>

namespace rw {

namespace {
// Border width and padding match those of kEmpty, so a label's text stays in place when its slot
// changes between filled and empty.
const QString kFilled = QStringLiteral(
    "QLabel { color: #2a2016; background: rgba(250,245,230,235); border: 1px solid #6b5a3a; border-radius: 5px; padding: 2px 8px; }");
const QString kEmpty = QStringLiteral(
    "QLabel { color: #6d6250; background: rgba(235,228,210,200); border: 1px dashed #8b7a5a; border-radius: 5px; padding: 2px 8px; }");
// Design pixels from one slot row to the next on a page; a 40 pixel icon leaves a gap of 10.
constexpr int kRowStep = 50;
}  // namespace

// The desk receives *this while the control pointers are still unset, so it may keep the reference
// but must not call the view until the body has created them.
InventoryScreen::InventoryScreen(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("invent.bmp")), m_desk(ctx.gs, ctx.messages, *this)
{
    setWindowTitle(QStringLiteral("Inventory"));
    tabinvent = put(new TabStrip(categoryTabs()),
                    QRect(24, 78, 440, 34));
    tabinvent->setStyleSheet(outfit::kTabs);
    tabinvent->setFont(outfit::font(11));
    dwMList = put(new PictureList, QRect(24, 116, 440, 420));
    dwMList->setStyleSheet(outfit::kList);
    dwMList->setFont(outfit::font(12));
    dwMList->setToolTip(QStringLiteral("Double-click an item to put it on"));

    sstabequp = put(new TabStrip({QStringLiteral("Stamina"), QStringLiteral("Hunting Aids"), QStringLiteral("Other")}),
                    QRect(490, 78, 500, 34));
    sstabequp->setStyleSheet(outfit::kTabs);
    sstabequp->setFont(outfit::font(11));
    // The three pages share one rectangle and showPage makes one of them visible. The #page
    // selector keeps the page's style off the icons and labels inside it.
    for (int t = 0; t < 3; ++t) {
        auto* p = put(new QWidget, QRect(490, 116, 500, 372));
        p->setStyleSheet(QStringLiteral("QWidget#page { background: rgba(40,30,18,110); border-radius: 6px; }"));
        p->setObjectName(QStringLiteral("page"));
        p->setAttribute(Qt::WA_StyledBackground);
        m_pages[std::size_t(t)] = p;
    }
    // Next free row of each page. Slots are visited in ascending order, so the third slot that
    // equipTabOf sends to a page gets y = 10 + 2 * 50 = 110, whatever its slot number. equipTabOf
    // must return 0 to 2 here.
    int rowOf[3] = {0, 0, 0};
    for (int s = 1; s <= 16; ++s) {
        const int t = equipTabOf(s);
        QWidget* p = m_pages[std::size_t(t)];
        const int y = 10 + rowOf[t]++ * kRowStep;
        // Icon and label are children of the page, so their rectangles count from the page's
        // corner and they hide with it.
        auto* icon = new ClickablePicture(p);
        icon->setScaledContents(true);
        icon->setToolTip(QStringLiteral("Click to take it off"));
        scaler().place(icon, QRect(12, y, 40, 40));
        auto* label = new ClickablePicture(p);
        label->setFont(outfit::font(12));
        label->setToolTip(QStringLiteral("Double-click to take it off"));
        scaler().place(label, QRect(62, y + 2, 426, 36));
        // The slot number is captured by value because the loop variable is gone by the time a
        // click arrives.
        connect(icon, &ClickablePicture::clicked, this, [this, s] { m_desk.invequip_Click(s); });
        connect(label, &ClickablePicture::doubleClicked, this, [this, s] { m_desk.InvEqupLabel_DblClick(s); });
        invequip[std::size_t(s)] = icon;
        InvEqupLabel[std::size_t(s)] = label;
    }
    // The weapon, on the hunting aids page.
    QWidget* aids = m_pages[1];
    // The weapon takes row 6, at y = 10 + 6 * 50 = 310 plus a small offset. Rows 0 to 5 are free
    // for slots; a seventh slot on this page would lie under it.
    wepicon = new QLabel(aids);
    wepicon->setScaledContents(true);
    scaler().place(wepicon, QRect(12, 10 + 6 * kRowStep + 4, 64, 32));
    Weaponlab = new QLabel(aids);
    Weaponlab->setStyleSheet(kFilled);
    Weaponlab->setFont(outfit::font(12, true));
    scaler().place(Weaponlab, QRect(86, 10 + 6 * kRowStep + 2, 402, 36));

    Wallet1 = put(outfit::panelLabel(Qt::AlignCenter), QRect(490, 548, 200, 46));
    Wallet1->setFont(outfit::font(15, true));
    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(840, 548, 150, 46));

    nameControls({{tabinvent, "tabinvent"}, {dwMList, "dwMList"}, {sstabequp, "sstabequp"}, {Weaponlab, "Weaponlab"},
                  {wepicon, "wepicon"}, {Wallet1, "Wallet1"}, {Closebox, "Closebox"}});
    // Index 0 of both arrays stays null, since slots count from 1.
    nameControlArray(invequip, "invequip");
    nameControlArray(InvEqupLabel, "InvEqupLabel");
    connect(tabinvent, &TabStrip::tabClicked, this, [this](int tab) { m_desk.Tabinvent_Click(tab); });
    // The desk gets the item number stored with the row by listOwned, not the row's position.
    connect(dwMList, &PictureList::rowDoubleClicked, this, [this](int row) { m_desk.dwMList_DblClick(dwMList->rowData(row)); });
    connect(sstabequp, &TabStrip::tabClicked, this, &InventoryScreen::showPage);
    connect(Closebox, &QAbstractButton::clicked, this, [this] { m_desk.Closebox_Click(); });

    showPage(0);
    placeOverOwner();
    // Comes after the controls and connections, because the desk may call back into the view from
    // here.
    m_desk.Form_Load();
    unsetCursor();
}

// An index outside 0 to 2 would hide all three pages.
void InventoryScreen::showPage(int tab)
{
    for (int t = 0; t < 3; ++t)
        m_pages[std::size_t(t)]->setVisible(t == tab);
}

void InventoryScreen::listOwned(const QList<OwnedRow>& rows)
{
    dwMList->clear();
    for (const OwnedRow& r : rows)
        dwMList->addRow(r.text, r.item, itemPicture(r.item, r.slot));
}

// Item 0 or below, or an item whose picture is null, falls back to the slot's icon, so a list row
// or slot still shows what kind of thing it holds.
QPixmap InventoryScreen::itemPicture(int item, int slot) const
{
    const QPixmap own = item > 0 ? ContentPicture(gs(), itemIcon(item)) : QPixmap();
    return own.isNull() ? ContentPicture(gs(), slotIcon(slot)) : own;
}

// Icon 0 means an empty slot. Otherwise the item is read from gs().Equip, so that entry must be up
// to date before this call. With icon 3 and an item lacking a picture, slotIcon(3) is shown.
void InventoryScreen::showSlot(int slot, int icon, const QString& label)
{
    invequip[std::size_t(slot)]->setPixmap(icon == 0 ? ContentPicture(gs(), slotIcon(0)) : itemPicture(gs().Equip[slot], icon));
    InvEqupLabel[std::size_t(slot)]->setText(label);
    InvEqupLabel[std::size_t(slot)]->setStyleSheet(icon == 0 ? kEmpty : kFilled);
}

void InventoryScreen::showEquipTab(int tab)
{
    // With the strip's signals blocked, setting the tab from the desk cannot come back as a click;
    // the page is therefore switched by the direct call below.
    const QSignalBlocker block(sstabequp);
    sstabequp->setTab(tab);
    showPage(tab);
}

void InventoryScreen::showWeapon(const QString& name, int icon)
{
    Weaponlab->setText(name);
    wepicon->setPixmap(ContentPicture(gs(), weaponIcon(icon)));
}

}  // namespace rw

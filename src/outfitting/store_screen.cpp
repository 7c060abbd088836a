/*
 * Builds the catalog dialog and acts as the view of its store: the item page for buying on the
 * left, the hunter's own things for selling on the right. Buttons and tabs forward to the store,
 * which answers through showItem, showOwnedTab, listOwned and the other view calls. The item
 * number stored with an owned row is what a sale hands back. Controls and connections are made
 * before the store's Form_Load.
 */
#include "outfitting/store_screen.h"

#include "core/outfitting/catalog.h"
#include "outfitting/outfitting_style.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/tab_strip.h"

#include <QCoreApplication>
#include <QSignalBlocker>

namespace rw {

// The store is given *this before any control exists, so it may keep the reference but must not
// use the view until Form_Load, called at the end of the body.
StoreScreen::StoreScreen(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("catalog.bmp")),
      m_store(ctx.gs, StoreServices{ctx.messages, ctx.voice, ctx.sound}, *this)
{
    setWindowTitle(QStringLiteral("Catalog"));
    // The catalog page.
    TabCat = put(new TabStrip(categoryTabs()), QRect(24, 78, 540, 34));
    TabCat->setStyleSheet(outfit::kTabs);
    TabCat->setFont(outfit::font(11));
    lbItem = put(outfit::panelLabel(), QRect(24, 118, 540, 36));
    lbItem->setFont(outfit::font(14, true));
    lbSubCat = put(outfit::panelLabel(), QRect(24, 160, 360, 28));
    lbSubCat->setFont(outfit::font(11));
    lbcost = put(outfit::panelLabel(Qt::AlignRight | Qt::AlignVCenter), QRect(394, 160, 170, 28));
    lbcost->setFont(outfit::font(13, true));
    Itempicture = put(new QLabel, QRect(24, 196, 240, 180));
    Itempicture->setScaledContents(true);
    // A read-only text edit rather than a label, so a description longer than the box can be
    // scrolled.
    lbitemdes = put(new QTextEdit, QRect(274, 196, 290, 250));
    lbitemdes->setReadOnly(true);
    lbitemdes->setFont(outfit::font(11));
    lbitemdes->setStyleSheet(QStringLiteral("QTextEdit { background: rgba(250,245,230,235); color: #2a2016;"
                                            " border: 1px solid #6b5a3a; border-radius: 5px; }"));
    Catback = put(new PictureButton(QStringLiteral("Previous Item")), QRect(24, 458, 172, 46));
    Catnext = put(new PictureButton(QStringLiteral("Next Item")), QRect(208, 458, 172, 46));
    Buybutton = put(new PictureButton(QStringLiteral("Buy Item")), QRect(392, 458, 172, 46));

    // What the hunter owns.
    Tabinv = put(new TabStrip(categoryTabs()), QRect(590, 78, 400, 34));
    Tabinv->setStyleSheet(outfit::kTabs);
    Tabinv->setFont(outfit::font(10));
    dwMList2 = put(new PictureList, QRect(590, 118, 400, 328));
    dwMList2->setStyleSheet(outfit::kList);
    dwMList2->setFont(outfit::font(12));
    Sellbutton = put(new PictureButton(QStringLiteral("Sell Item")), QRect(590, 458, 190, 46));
    Wallet = put(outfit::panelLabel(Qt::AlignCenter), QRect(790, 458, 200, 46));
    Wallet->setFont(outfit::font(15, true));
    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(840, 548, 150, 46));

    nameControls({{TabCat, "TabCat"}, {lbItem, "lbItem"}, {lbSubCat, "lbSubCat"}, {lbcost, "lbcost"}, {lbitemdes, "lbitemdes"},
                  {Itempicture, "Itempicture"}, {Catback, "Catback"}, {Catnext, "Catnext"}, {Buybutton, "Buybutton"},
                  {Tabinv, "Tabinv"}, {dwMList2, "dwMList2"}, {Sellbutton, "Sellbutton"}, {Wallet, "Wallet"}, {Closebox, "Closebox"}});
    // The two tab strips carry the same categories but are separate: this one moves through the
    // catalog, Tabinv chooses which owned items are listed.
    connect(TabCat, &TabStrip::tabClicked, this, [this](int tab) { m_store.TabCat_Click(tab); });
    connect(Catnext, &QAbstractButton::clicked, this, [this] { m_store.Catnext_Click(); });
    connect(Catback, &QAbstractButton::clicked, this, [this] { m_store.catback_Click(); });
    connect(Buybutton, &QAbstractButton::clicked, this, [this] { m_store.Buybutton_Click(); });
    connect(Tabinv, &TabStrip::tabClicked, this, [this](int tab) { m_store.TabInv_Click(tab); });
    // Reads the selection at the moment of the click and passes the row's item number, as stored
    // by listOwned, not its position.
    connect(Sellbutton, &QAbstractButton::clicked, this, [this] { m_store.SellButton_Click(dwMList2->selectedData()); });
    connect(Closebox, &QAbstractButton::clicked, this, [this] { m_store.Closebox_Click(); });

    placeOverOwner();
    // View calls made from here reach this class's overrides, because its own constructor is the
    // one running. Overrides in a class derived from it would not be reached yet.
    m_store.Form_Load();
    unsetCursor();
}

// An empty page still shows its item text and description, but loses its picture, subcategory and
// cost, and Buy is disabled so there is nothing to click. Previous and Next are left as they are,
// so the hunter can move on.
void StoreScreen::showItem(const ItemPage& p)
{
    lbItem->setText(p.item);
    lbSubCat->setText(p.subCategory);
    lbcost->setText(p.cost);
    // Set as plain text, so characters that look like markup in the content appear as written.
    lbitemdes->setPlainText(p.description);
    Itempicture->setPixmap(p.empty ? QPixmap() : ContentPicture(gs(), p.picture));
    lbSubCat->setVisible(!p.empty);
    lbcost->setVisible(!p.empty);
    Buybutton->setEnabled(!p.empty);
}

void StoreScreen::showOwnedTab(int tab)
{
    // Blocks the strip's signals while the store itself sets the tab; otherwise a signal from the
    // change could call TabInv_Click and re-enter the store.
    const QSignalBlocker block(Tabinv);
    Tabinv->setTab(tab);
}

// Replaces the whole list, which drops the old rows and their selection. Rows carry text and item
// number but no picture, unlike those of the inventory screen.
void StoreScreen::listOwned(const QList<OwnedRow>& rows)
{
    dwMList2->clear();
    for (const OwnedRow& r : rows)
        dwMList2->addRow(r.text, r.item);
}

// Handles the events waiting now, such as repaints, and then returns. Clicks and key presses are
// among them, so another handler of this screen, even Closebox_Click, can run before the call
// returns; the caller must not assume its state is unchanged.
void StoreScreen::yieldOnce() { QCoreApplication::processEvents(); }

}  // namespace rw

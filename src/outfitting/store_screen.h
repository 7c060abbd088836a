#pragma once
// The catalog store: the catalog page of one item (left), the hunter's owned
// items of a category (right), buying, selling and the wallet.
#include "core/outfitting/store.h"
#include "ui/game_dialog.h"

#include <QLabel>
#include <QTextEdit>

namespace rw {

class PictureButton;
class PictureList;
class TabStrip;

class StoreScreen : public GameDialog, private StoreView {
    Q_OBJECT
public:
    StoreScreen(GameContext& ctx, QWidget* owner);

    CatalogStore& store() { return m_store; }

    TabStrip* TabCat;
    QLabel *lbItem, *lbSubCat, *lbcost;
    QTextEdit* lbitemdes;
    QLabel* Itempicture;
    PictureButton *Catback, *Catnext, *Buybutton;
    TabStrip* Tabinv;
    PictureList* dwMList2;
    PictureButton* Sellbutton;
    QLabel* Wallet;
    PictureButton* Closebox;

private:
    void showItem(const ItemPage& page) override;
    void showWallet(const QString& text) override { Wallet->setText(text); }
    void showOwnedTab(int tab) override;
    void listOwned(const QList<OwnedRow>& rows) override;
    void yieldOnce() override;
    void closeScreen() override { accept(); }

    CatalogStore m_store;
};

}  // namespace rw

#pragma once
// The outfitter's catalog store: browsing the catalog by category in its
// "sequence" order, buying (owned once, the money test, the register, the
// item put on when its slot is empty) and selling back at 90 percent. The
// store screen shows what the counter tells its view and forwards clicks.
#include "core/data_table.h"
#include "core/game_state.h"
#include "core/outfitting/catalog.h"
#include "core/services.h"

#include <QList>
#include <QString>

#include <functional>

namespace rw {

// The item shown on the catalog page (FormatCat); an empty page when the
// category holds no item.
struct ItemPage {
    bool empty = true;
    int id = 0;
    QString subCategory;  // in capitals
    QString cost;         // "$" & the price
    QString item;
    QString description;
    QString picture;      // "invpics\image" & ID & ".bmp"
};

class StoreView {
public:
    virtual ~StoreView() = default;
    virtual void showItem(const ItemPage& page) = 0;
    virtual void showWallet(const QString& text) = 0;
    // Shows the owned-items tab strip on a tab (without a click of its own).
    virtual void showOwnedTab(int tab) = 0;
    virtual void listOwned(const QList<OwnedRow>& rows) = 0;
    // One turn of the event loop (after the register starts).
    virtual void yieldOnce() = 0;
    virtual void closeScreen() = 0;
};

struct StoreServices {
    Messages& messages;
    Voice* voice = nullptr;          // the hunt screen's voice, when there is one
    MediaChannel* sound = nullptr;   // the hunt screen's player, when there is one
};

class CatalogStore {
public:
    CatalogStore(GameState& gs, StoreServices services, StoreView& view);
    ~CatalogStore();

    // Fills the item index, opens the table for browsing, shows the first
    // item of the current category and the wallet. A table that cannot be
    // opened is reported ("Error Test") and leaves an empty store.
    void Form_Load();

    void TabCat_Click(int tab);
    void Catnext_Click();
    void catback_Click();
    void Buybutton_Click();
    void TabInv_Click(int tab);
    // selectedItem: the item data of the selected owned row, -1 when none.
    void SellButton_Click(int selectedItem);
    void Closebox_Click();

    const CatalogIndex& index() const { return m_index; }
    const ItemPage& page() const { return m_page; }
    int CurItem() const { return m_page.id; }
    int catTab() const { return m_catTab; }
    int invTab() const { return m_invTab; }

private:
    void say(const QString& cue);
    void showWallet();
    // Sets the category order and filter again; when a look-up had moved the
    // table elsewhere, finds the item shown so browsing goes on from it.
    void browseCategory();
    void FormatCat();
    // Looks the item up into m_look; false when the table failed (the
    // record in hand stays, nothing may be bought or sold on it).
    bool lookup(int item);
    // Runs a step on the table under the file trap: a damaged catalog (a
    // field missing, a price no 16-bit number holds, a file that no longer
    // reads) is reported once and closes the table, and the store goes on
    // empty. Returns false when it did.
    bool guarded(const std::function<void()>& body);
    // The catalog table as a report names it.
    QString catalogFile() const;
    bool tableOpen() const { return m_table.isOpen(); }

    GameState& m_gs;
    StoreServices m_sv;
    StoreView& m_view;
    DataTable m_table;
    CatalogIndex m_index;
    LookItem m_look;
    ItemPage m_page;
    int m_catTab = 0;
    int m_invTab = 0;
    bool m_lookedUp = false;  // a look-up left the table filtered on one item
};

}  // namespace rw

/*
 * Runs the catalog store over one table that stays open between clicks. Browsing moves the table's
 * current record and FormatCat copies it into m_page, which buying then works from. Buying and
 * selling call lookup, which filters the same table down to one item and sets m_lookedUp, so that
 * the next browsing step restores the category first. Work on the table runs under an error trap,
 * and a failure closes it; the handlers test tableOpen before they use it again. Form_Load has to
 * run before the other handlers.
 */
#include "core/outfitting/store.h"

#include "core/file_report.h"
#include "core/outfitting/money.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

#include <QDir>

namespace rw {

namespace {
QString categoryFilter(const QString& name)
{
    return QStringLiteral("Field(\"Category\") = \"") + name + QStringLiteral("\"");
}
}  // namespace

// The game state, messages, voice, sound and view are not owned and must outlive the store.
CatalogStore::CatalogStore(GameState& gs, StoreServices services, StoreView& view)
    : m_gs(gs), m_sv(services), m_view(view)
{
}

CatalogStore::~CatalogStore() { m_table.close(); }

void CatalogStore::say(const QString& cue)
{
    if (m_sv.voice)
        m_sv.voice->Saynotext(cue);
}

void CatalogStore::showWallet() { m_view.showWallet(moneyText(m_gs.Money)); }

QString CatalogStore::catalogFile() const
{
    return QDir::toNativeSeparators(hostPath(TablePath(m_gs, QStringLiteral("catalog.isd"))));
}

void CatalogStore::Form_Load()
{
    const QString path = TablePath(m_gs, QStringLiteral("catalog.isd"));
    const bool opened = underFileTrap(m_sv.messages, catalogFile(), [&] {
        m_table.setEnabled(true);
        m_table.setFileName(path);
        m_table.open();
        // This leaves the table filtered on item 65; TabCat_Click below sets the category's order
        // and filter afresh.
        fillCatalogIndex(m_table, m_index);
        m_table.close();
        m_table.open();
    });
    // The failure may come after the table was opened, for instance while the index is filled, so
    // it is closed here; TabCat_Click then shows an empty page.
    if (!opened)
        m_table.close();
    TabCat_Click(m_catTab);
    showWallet();
}

bool CatalogStore::guarded(const std::function<void()>& body)
{
    if (underFileTrap(m_sv.messages, catalogFile(), body))
        return true;
    m_table.close();  // the store goes on empty: one report, nothing bought or sold
    return false;
}

void CatalogStore::browseCategory()
{
    m_table.setOrder(QStringLiteral("sequence"));
    m_table.setFilter(categoryFilter(CatnumtoStr(m_catTab).trimmed()));
    if (!m_lookedUp)
        return;  // the same order and filter keep the current record
    // A look-up filtered the table on one item; the category starts again
    // from its first record, so go back to the item on the page.
    m_lookedUp = false;
    m_table.moveFirst();
    // After item 12 was bought, for example, this stops on 12 again, so Next shows the item after
    // it and not the second of the category.
    while (!m_table.eof() && Int::fromReal(leadingNumber(m_table.text(QStringLiteral("ID")))) != m_page.id)
        m_table.moveNext();
    if (m_table.eof())
        m_table.moveFirst();
}

bool CatalogStore::lookup(int item)
{
    // A copy is filled, so an error midway or a refused price leaves m_look on the previous
    // record.
    LookItem look = m_look;
    if (!guarded([&] {
            Lookupitem(m_table, item, look);
            // A price below nothing would pay the hunter for buying.
            if (look.Cost < 0)
                raise(err::Overflow);
        }))
        return false;
    m_look = look;
    // Set even if the purchase or sale is then declined, since the filter has changed already.
    m_lookedUp = true;
    return true;
}

void CatalogStore::FormatCat()
{
    ItemPage p;
    if (tableOpen()
        && !guarded([&] {
               // An empty category leaves p as an empty page without counting as a failure, so the
               // table stays open.
               if (m_table.eof() || m_table.bof())
                   return;
               p.id = Int::fromReal(leadingNumber(m_table.text(QStringLiteral("ID"))));
               p.subCategory = m_table.text(QStringLiteral("Sub-Category")).toUpper();
               p.cost = QStringLiteral("$") + m_table.text(QStringLiteral("Cost"));
               p.item = m_table.text(QStringLiteral("Item"));
               p.description = m_table.text(QStringLiteral("Item Description"));
               p.picture = QStringLiteral("invpics\\image") + m_table.text(QStringLiteral("ID")) + QStringLiteral(".bmp");
               p.empty = false;
           }))
        p = ItemPage{};
    // The page is replaced whole: fields read before an error are dropped with p, so m_page does
    // not mix two items.
    m_page = p;
    m_view.showItem(m_page);
}

void CatalogStore::TabCat_Click(int tab)
{
    m_catTab = tab;
    if (tableOpen())
        guarded([&] {
            m_table.setOrder(QStringLiteral("sequence"));
            m_table.setFilter(categoryFilter(CatnumtoStr(m_catTab).trimmed()));
            m_table.moveFirst();
            m_lookedUp = false;
        });
    // Runs even with no open table, so the view gets an empty page in place of the old item.
    FormatCat();
}

void CatalogStore::Catnext_Click()
{
    if (!tableOpen())
        return;
    guarded([&] {
        browseCategory();
        m_table.moveNext();
        if (m_table.eof())
            m_table.moveFirst();
    });
    FormatCat();
}

void CatalogStore::catback_Click()
{
    if (!tableOpen())
        return;
    guarded([&] {
        browseCategory();
        m_table.movePrevious();
        if (m_table.bof())
            m_table.moveLast();
    });
    FormatCat();
}

void CatalogStore::Buybutton_Click()
{
    if (m_page.empty || !tableOpen())
        return;  // an empty page has no item to buy (the button is disabled)
    const int item = m_page.id;
    if (ownsItem(m_gs, item)) {
        say(QStringLiteral("already"));
        m_sv.messages.show(QStringLiteral("You already own ") + m_page.item + QStringLiteral("."),
                           mb::OKOnly | mb::Exclamation, QStringLiteral("Have Item"));
        return;
    }
    if (m_sv.messages.show(QStringLiteral("Do you want to buy ") + m_page.item + QStringLiteral("?"), mb::YesNo,
                           QStringLiteral("Buy Item")) != mb::Yes)
        return;
    if (!lookup(item)) {
        FormatCat();  // the page empties with the table
        return;
    }
    // The owned list goes to the item's tab, "CatNumber" - 1: a number that
    // names no tab is a damaged catalog, reported before any money changes
    // hands (the item would be paid for and then listed under no tab).
    if (m_look.CatNumber < 1 || m_look.CatNumber > kCategoryCount) {
        reportFileError(m_sv.messages, RuntimeError(err::SubscriptOutOfRange), catalogFile());
        return;
    }
    // A purchase may use up the money exactly: 100 for a price of 100 leaves 0. The test comes
    // before the subtraction, so buying cannot put the hunter in debt.
    if (canAfford(m_gs, m_look.Cost)) {
        m_gs.Money = m_gs.Money - m_look.Cost;
        showWallet();
        m_gs.MediaBusy = True;
        if (m_sv.sound) {
            m_sv.sound->setFileName(hostPath(ContentPath(m_gs, QStringLiteral("sound\\cregstr.wav"))));
            m_sv.sound->command(QStringLiteral("Play "));
        }
        AddtoInv(m_gs, item);
        m_view.yieldOnce();
        m_invTab = m_look.CatNumber - 1;
        m_view.showOwnedTab(m_invTab);
        // showOwnedTab only moves the tab strip, so this call must fill the list; it comes after
        // AddtoInv so that the new item is in it.
        TabInv_Click(m_invTab);
        const int slot = slotOf(m_look.SubCatNumber);
        // An item already worn is not replaced; the new one is then only owned.
        if (slot != 0 && m_gs.Equip[slot] == 0)
            m_gs.Equip[slot] = item;
    } else {
        say(QStringLiteral("nomoney"));
        m_sv.messages.show(QStringLiteral("You don't have enough money."), mb::OKOnly, QStringLiteral("Not Enough Money"));
    }
}

void CatalogStore::TabInv_Click(int tab)
{
    m_invTab = tab;
    m_view.listOwned(ownedItems(m_gs, m_index, m_invTab));
}

void CatalogStore::SellButton_Click(int selectedItem)
{
    if (selectedItem < 0) {
        m_sv.messages.show(QStringLiteral("You need to select an item to sell"), mb::OKOnly, QStringLiteral("Select Item"));
        return;
    }
    // Without the catalog there is no price to pay: nothing is sold.
    if (!tableOpen() || !lookup(selectedItem)) {
        FormatCat();
        TabInv_Click(m_invTab);
        return;
    }
    // Worked out before the question, so the sum asked about is the sum paid, unless addMoney cuts
    // it at the cap: 32000 plus 1000 gives 32767.
    const Int price = salePrice(m_look.Cost);
    say(QStringLiteral("oconfirm"));
    const QString question = QStringLiteral("Do you want to sell ") + m_look.Item + QStringLiteral("?") + QStringLiteral("\r\n")
                             + QStringLiteral("for $") + signedText(price);
    if (m_sv.messages.show(question, mb::YesNo, QStringLiteral("Sell Item")) == mb::Yes) {
        Removefrominv(m_gs, m_look.ID);
        addMoney(m_gs, price);
        showWallet();
    }
    TabInv_Click(m_invTab);
}

void CatalogStore::Closebox_Click()
{
    say(QStringLiteral("thankyou"));
    m_table.close();
    m_view.closeScreen();
}

}  // namespace rw

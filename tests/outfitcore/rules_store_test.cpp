// The store: the owned list, prices, browsing, buying and selling; and the
// money cap.
#include "core/outfitting/money.h"
#include "core/outfitting/store.h"
#include "outfitcore/outfit_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

TEST(Money, PaymentsHoldAt32767)
{
    struct Case {
        int money;
        long long amount;
        int want;
    };
    // Money must stay within a 16-bit number. 32000 + 767 lands exactly on 32767, 32000 + 900
    // would be 32900 and is held there, and -32000 - 900 is held at -32768 at the other end.
    for (const Case& k : {Case{2500, 22, 2522}, Case{32000, 767, 32767}, Case{32000, 900, 32767}, Case{32767, 1, 32767},
                          Case{100, -100, 0}, Case{-32000, -900, -32768}}) {
        GameState gs;
        gs.Money = k.money;
        EXPECT_EQ(int(addMoney(gs, k.amount)), k.want) << k.money << " + " << k.amount;
        EXPECT_EQ(int(gs.Money), k.want);
    }
}

TEST(Money, AffordIsMoneyMinusCostAtLeastZero)
{
    struct Case {
        int money, cost;
        bool want;
    };
    // A hunter deep in debt (a damaged save) cannot afford anything; the
    // test itself never overflows.
    for (const Case& k : {Case{80, 80, true}, Case{79, 80, false}, Case{0, 0, true}, Case{2500, 25, true},
                          Case{-32768, 1, false}, Case{-1, 32767, false}}) {
        GameState gs;
        gs.Money = k.money;
        EXPECT_EQ(canAfford(gs, Int(k.cost)), k.want) << k.money << " " << k.cost;
    }
}

TEST(Inventory, AddAndRemoveUseTheFirstPlace)
{
    GameState gs;
    // 255 marks a free place, so filling with it makes the list empty.
    gs.InvItems.fill(255);
    gs.InvItems[0] = 7;
    AddtoInv(gs, 13);
    EXPECT_EQ(int(gs.InvItems[1]), 13);
    // Place 0 is free again while place 1 is taken, so 40 must go to 0 and not after the last
    // item.
    gs.InvItems[0] = 255;
    AddtoInv(gs, 40);
    EXPECT_EQ(int(gs.InvItems[0]), 40) << "a freed place is taken first";
    gs.Equip[2] = 13;
    Removefrominv(gs, 13);
    EXPECT_EQ(int(gs.InvItems[1]), 255);
    EXPECT_EQ(int(gs.Equip[2]), 0) << "selling takes the item off";
    EXPECT_FALSE(ownsItem(gs, 13));
    EXPECT_TRUE(ownsItem(gs, 40));
    Removefrominv(gs, 50);  // not owned: nothing
    EXPECT_EQ(int(gs.InvItems[0]), 40);
}

TEST(Inventory, SixtySixPlacesHoldEveryItemAndAFullListTakesNoMore)
{
    GameState gs;
    gs.InvItems.fill(255);
    // Items 1 to 65 take places 0 to 64. Item 66 gets the last place, 65, and item 67 finds none
    // and is dropped without pushing another out.
    for (int n = 1; n <= 65; ++n)
        AddtoInv(gs, n);
    EXPECT_EQ(int(gs.InvItems[64]), 65);
    EXPECT_EQ(int(gs.InvItems[65]), 255);
    AddtoInv(gs, 66);
    AddtoInv(gs, 67);
    EXPECT_EQ(int(gs.InvItems[65]), 66);
    for (int i = 0; i <= 65; ++i)
        EXPECT_NE(int(gs.InvItems[i]), 67);
}

TEST(Prices, ASalePaysNinetyPercentRoundedDownInFloatingPoint)
{
    struct Case {
        int cost, want;
    };
    // 25 x 0.9 is 22.5 and pays 22; 1 pays 0, since 0.9 is rounded down as well. The costs 10, 30
    // and 100 have whole results and check that floating point does not lose a dollar on them.
    for (const Case& k : {Case{25, 22}, Case{10, 9}, Case{100, 90}, Case{30, 27}, Case{1, 0}, Case{0, 0}, Case{249, 224}}) {
        EXPECT_EQ(int(salePrice(Int(k.cost))), k.want) << k.cost;
    }
}

TEST(Catalog, CategoryNamesAndSlots)
{
    // These numbers count from 0, like the tabs. The catalog's own CatNumber counts from 1, so
    // Clothing is 1 there and 0 here.
    EXPECT_EQ(CatnumtoStr(0), QStringLiteral("Clothing"));
    EXPECT_EQ(CatnumtoStr(4), QStringLiteral("Safety"));
    EXPECT_TRUE(CatnumtoStr(5).isEmpty());
    EXPECT_TRUE(CatnumtoStr(-1).isEmpty());
    EXPECT_EQ(itemFilter(5), QStringLiteral("Field(\"ID\") =  5"));
    // Slots run from 1 to 16; text outside that range, or no text, gives 0, meaning no slot.
    EXPECT_EQ(slotOf(QStringLiteral("13")), 13);
    EXPECT_EQ(slotOf(QStringLiteral("0")), 0);
    EXPECT_EQ(slotOf(QStringLiteral("17")), 0);
    EXPECT_EQ(slotOf(QString()), 0);
}

class RecordingStoreView : public StoreView {
public:
    // An empty page is noted as 0, so a whole run of browsing can be compared as one list.
    void showItem(const ItemPage& p) override { page = p; shownItems << (p.empty ? 0 : p.id); }
    void showWallet(const QString& t) override { wallet = t; }
    void showOwnedTab(int tab) override { ownedTab = tab; }
    // Counting the calls shows a new listing even when its rows are the same as before.
    void listOwned(const QList<OwnedRow>& r) override { rows = r; ++listings; }
    void yieldOnce() override { ++yields; }
    void closeScreen() override { closed = true; }
    ItemPage page;
    QList<int> shownItems;
    QString wallet;
    int ownedTab = -1;
    QList<OwnedRow> rows;
    int listings = 0;
    int yields = 0;
    bool closed = false;
};

struct StoreCase : OutfitFixture {
    RecordingStoreView view;
    LoggingSound sound;
    // The view and the sound are declared first because the store is given both when it is built.
    CatalogStore store{gs, StoreServices{messages, &voice, &sound}, view};
    StoreCase()
    {
        // Loading happens before the test body, so a test that changes the catalog file has to
        // call Form_Load again.
        store.Form_Load();
        log.events.clear();
    }
    QList<int> rowItems() const
    {
        QList<int> out;
        for (const OwnedRow& r : view.rows)
            out << r.item;
        return out;
    }
};

TEST(Store, LoadsTheIndexAndShowsTheFirstClothingItem)
{
    StoreCase c;
    EXPECT_EQ(c.store.index().ItemName[13], QStringLiteral("Wool Coat"));
    // The index is looked up by item number and keeps the tab number, so the tool in category 3 of
    // the catalog has 2 here. Numbers without an item, such as 3, have an empty name.
    EXPECT_EQ(int(c.store.index().ItemCat[7]), 2);
    EXPECT_EQ(int(c.store.index().ItemSlot[40]), 13);
    EXPECT_TRUE(c.store.index().ItemName[3].isEmpty());
    EXPECT_FALSE(c.view.page.empty);
    EXPECT_EQ(c.view.page.id, 13);
    EXPECT_EQ(c.view.page.item, QStringLiteral("Wool Coat"));
    // The page shows the subcategory in capitals.
    EXPECT_EQ(c.view.page.subCategory, QStringLiteral("SUB 2"));
    EXPECT_EQ(c.view.page.cost, QStringLiteral("$120"));
    EXPECT_EQ(c.view.page.description, QStringLiteral("About Wool Coat"));
    EXPECT_EQ(c.view.page.picture, QStringLiteral("invpics\\image13.bmp"));
    // The wallet is written with a space after the dollar sign, the price on the page without one.
    EXPECT_EQ(c.view.wallet, QStringLiteral("$ 2500"));
    EXPECT_EQ(c.view.listings, 0) << "the owned list stays empty until a tab is clicked";
}

TEST(Store, BrowsesInSequenceOrderAndWrapsAtBothEnds)
{
    StoreCase c;
    c.store.TabCat_Click(1);  // optics: sequence 1, 2, 3 = items 2, 1, 5
    c.store.Catnext_Click();
    c.store.Catnext_Click();
    c.store.Catnext_Click();
    c.store.catback_Click();
    c.store.catback_Click();
    // 13 is from loading and 2 from the click on the tab. Next gives 1 and 5 and wraps to 2; back
    // wraps to 5 and then gives 1.
    EXPECT_EQ(c.view.shownItems, (QList<int>{13, 2, 1, 5, 2, 5, 1}));
}

TEST(Store, AnEmptyCategoryShowsAnEmptyPageThatCannotBeBought)
{
    StoreCase c;
    c.store.TabCat_Click(4);
    EXPECT_TRUE(c.view.page.empty);
    EXPECT_TRUE(c.view.page.item.isEmpty());
    c.store.Catnext_Click();
    c.store.catback_Click();
    EXPECT_TRUE(c.view.page.empty);
    // With no item on the page the click ends before the question, so the log stays empty.
    c.store.Buybutton_Click();
    EXPECT_TRUE(c.log.events.isEmpty());
    EXPECT_EQ(int(c.gs.Money), 2500);
}

TEST(Store, BuyEveryCase)
{
    struct Case {
        const char* what;
        int money;
        int answer;
        bool owned;
        int slotHolds;  // what slot 2 holds before
        int wantMoney;
        bool wantOwned;
        int wantSlot;
        QStringList wantEvents;
    };
    // The coat costs 120, so 2500 becomes 2380, exactly 120 leaves 0 and 119 is refused after the
    // question. An item already owned is caught before it, which is why that row has no question
    // among its events.
    const QString ask = QStringLiteral("box:Buy Item:Do you want to buy Wool Coat?");
    const QStringList noMoney{ask, QStringLiteral("say:nomoney"),
                              QStringLiteral("box:Not Enough Money:You don't have enough money.")};
    const std::vector<Case> cases = {
        {"bought and put on", 2500, mb::Yes, false, 0, 2380, true, 13, {ask}},
        {"exact money leaves 0", 120, mb::Yes, false, 0, 0, true, 13, {ask}},
        {"slot taken: not put on", 2500, mb::Yes, false, 15, 2380, true, 15, {ask}},
        {"a dollar short", 119, mb::Yes, false, 0, 119, false, 0, noMoney},
        {"No", 2500, mb::No, false, 0, 2500, false, 0, {ask}},
        {"owned once", 2500, mb::Yes, true, 0, 2500, true, 0,
         {QStringLiteral("say:already"), QStringLiteral("box:Have Item:You already own Wool Coat.")}},
    };
    for (const Case& k : cases) {
        StoreCase c;
        c.gs.Money = k.money;
        // Set after loading, which works because the store looks at the equipment when the click
        // comes. A slot in use keeps its item, and the new coat is owned but not worn.
        c.gs.Equip[2] = k.slotHolds;
        if (k.owned)
            c.gs.InvItems[0] = 13;
        c.messages.answers = {k.answer};
        c.store.Buybutton_Click();
        EXPECT_EQ(int(c.gs.Money), k.wantMoney) << k.what;
        EXPECT_EQ(ownsItem(c.gs, 13), k.wantOwned) << k.what;
        EXPECT_EQ(int(c.gs.Equip[2]), k.wantSlot) << k.what;
        EXPECT_EQ(c.log.events, k.wantEvents) << k.what;
        // The price is above 0, so a change in the money is enough to tell that the buy went
        // through.
        const bool bought = k.wantMoney != k.money;
        // A purchase plays exactly one sound; a refusal, a No or an item already owned plays none.
        EXPECT_EQ(c.sound.commands, bought ? QStringList{QStringLiteral("Play ")} : QStringList()) << k.what;
        if (bought) {
            EXPECT_TRUE(c.sound.file.endsWith(QStringLiteral("sound/cregstr.wav"))) << k.what;
            EXPECT_TRUE(c.gs.MediaBusy != 0) << k.what;
            EXPECT_EQ(c.view.wallet, QStringLiteral("$ ") + QString::number(k.wantMoney)) << k.what;
            // A buy also fills the owned list, which was empty until then, and switches it to the
            // tab of the item.
            EXPECT_EQ(c.view.ownedTab, 0) << k.what;
            EXPECT_EQ(c.rowItems(), QList<int>{13}) << k.what;
            EXPECT_EQ(c.view.yields, 1) << k.what;
        }
        if (k.owned) {
            EXPECT_EQ(c.messages.styles.back(), mb::OKOnly | mb::Exclamation);
        }
    }
}

// An item whose "CatNumber" names no tab is a damaged catalog: the buy is
// reported as a file error and nothing is paid, owned or put on.
TEST(Store, AnItemWhoseCategoryNumberNamesNoTabIsADamagedCatalog)
{
    // CatNumber is good from 1 to 5, so 0 and 6 are the nearest wrong values on either side.
    for (const int catNumber : {0, 6, -1, 99}) {
        SCOPED_TRACE(catNumber);
        StoreCase c;
        const QString file = c.install.file(QStringLiteral("Dbase/catalog.isd"));
        {
            // The inner block ends the writer's life before the store opens the file again.
            DataTableWriter w(file, QStringLiteral("catalog"), schema::catalog::columns());
            w.addRow({13, QStringLiteral("Wool Coat"), QStringLiteral("About Wool Coat"), 120, QStringLiteral("Clothing"), catNumber,
                      QStringLiteral("sub 2"), 2, 1});
            w.finish();
        }
        c.store.Form_Load();
        // The item is still shown: the bad category does not stop loading and comes to light only
        // when the item is bought.
        ASSERT_EQ(c.view.page.id, 13);
        c.log.events.clear();
        c.store.Buybutton_Click();
        // The question is asked first, then the category fails. Nothing may be paid or handed over
        // before that check, or the error would leave a half-done purchase.
        EXPECT_EQ(c.log.events, (QStringList{QStringLiteral("box:Buy Item:Do you want to buy Wool Coat?"),
                                             QStringLiteral("box:Error Test:Error: 9 Subscript out of range\r\n") +
                                                 QDir::toNativeSeparators(file)}));
        EXPECT_EQ(int(c.gs.Money), 2500);
        EXPECT_FALSE(ownsItem(c.gs, 13));
        EXPECT_EQ(int(c.gs.Equip[2]), 0);
        EXPECT_TRUE(c.sound.commands.isEmpty());
        EXPECT_EQ(c.view.ownedTab, -1);
    }
}

TEST(Store, ABuySwitchesTheOwnedListToTheItemsCategory)
{
    StoreCase c;
    c.gs.InvItems[0] = 13;
    // The owned list starts on clothing, so the switch to tab 2 can be seen. Afterwards only the
    // tool is listed, although the coat is owned too.
    c.store.TabInv_Click(0);
    c.store.TabCat_Click(2);  // tools: the call
    c.store.Buybutton_Click();
    EXPECT_EQ(c.view.ownedTab, 2);
    EXPECT_EQ(c.store.invTab(), 2);
    EXPECT_EQ(c.rowItems(), QList<int>{7});
    EXPECT_EQ(int(c.gs.Equip[8]), 7);
}

TEST(Store, BrowsingGoesOnFromTheItemBoughtOrSold)
{
    StoreCase c;
    c.store.TabCat_Click(1);
    c.store.Catnext_Click();  // item 1, the second in sequence
    c.store.Buybutton_Click();
    c.store.Catnext_Click();
    // Sequence order is 2, 1, 5. Buying item 1 keeps the place, so next gives 5. The sell click
    // names item 1 while 5 is on the page, and back then gives 1; had the place jumped to the sold
    // item, back would give 2.
    EXPECT_EQ(c.view.page.id, 5);
    c.store.SellButton_Click(1);
    c.store.catback_Click();
    EXPECT_EQ(c.view.page.id, 1);
}

TEST(Store, SellEveryCase)
{
    struct Case {
        const char* what;
        int selected;
        int answer;
        int money;
        bool wantOwned;
        int wantMoney;
        QStringList wantEvents;
    };
    // The hat costs 25 and sells for 22, so 2500 becomes 2522. From 32760 the sum would be 32782
    // and is held at 32767, yet the hat is still gone.
    const QStringList ask{QStringLiteral("say:oconfirm"),
                          QStringLiteral("box:Sell Item:Do you want to sell Blaze Hat?\r\nfor $ 22")};
    const std::vector<Case> cases = {
        {"sold", 14, mb::Yes, 2500, false, 2522, ask},
        {"No", 14, mb::No, 2500, true, 2500, ask},
        {"no row", -1, mb::Yes, 2500, true, 2500,
         {QStringLiteral("box:Select Item:You need to select an item to sell")}},
        {"the money holds at 32767", 14, mb::Yes, 32760, false, 32767, ask},
    };
    for (const Case& k : cases) {
        StoreCase c;
        c.gs.Money = k.money;
        c.gs.InvItems[0] = 13;
        c.gs.InvItems[1] = 14;
        c.gs.Equip[1] = 14;
        // Opens the clothing tab so that there are rows to compare; that listing is then left out
        // of the count.
        c.store.TabInv_Click(0);
        const int listingsBefore = c.view.listings;
        c.messages.answers = {k.answer};
        c.store.SellButton_Click(k.selected);
        EXPECT_EQ(ownsItem(c.gs, 14), k.wantOwned) << k.what;
        EXPECT_EQ(int(c.gs.Equip[1]), k.wantOwned ? 14 : 0) << k.what;
        EXPECT_EQ(int(c.gs.Money), k.wantMoney) << k.what;
        EXPECT_EQ(c.log.events, k.wantEvents) << k.what;
        // With a row chosen the list is written again once, even after No. Without one the click
        // ends at the message.
        EXPECT_EQ(c.view.listings, listingsBefore + (k.selected < 0 ? 0 : 1)) << k.what;
        EXPECT_EQ(c.rowItems(), k.wantOwned ? (QList<int>{13, 14}) : QList<int>{13}) << k.what;
    }
}

TEST(Store, ExitSaysThankYou)
{
    StoreCase c;
    c.store.Closebox_Click();
    EXPECT_EQ(c.log.events, QStringList{QStringLiteral("say:thankyou")});
    EXPECT_TRUE(c.view.closed);
}

// A damaged catalog (a price no 16-bit number holds or below nothing, a
// field missing) is the one file report: nothing is bought, the money, the
// owned list and the equipment stay, and the store goes on empty.
TEST(Store, ADamagedCatalogIsReportedAndTouchesNoMoney)
{
    struct Case {
        const char* what;
        int hatCost;
        bool dropDescription;
        const char* error;
        bool pageShown;  // the item shows before the failing step
    };
    // A price too large and one below 0 give the same error, and only at the buy, so the hat is on
    // the page first. A missing field already stops the load, so no page appears.
    const Case cases[] = {
        {"a price of 99999", 99999, false, "box:Error Test:Error: 6 ", true},
        {"a price below nothing", -5, false, "box:Error Test:Error: 6 ", true},
        {"a field missing", 25, true, "box:Error Test:Error: 3265 ", false},
    };
    for (const Case& k : cases) {
        OutfitFixture f;
        const QString file = f.install.file(QStringLiteral("Dbase/catalog.isd"));
        QFile::remove(file);
        QList<DataColumn> cols = schema::catalog::columns();
        if (k.dropDescription)
            cols.removeAt(2);
        {
            DataTableWriter w(file, QStringLiteral("catalog"), cols);
            for (const FixtureItem& it : fixtureItems()) {
                QVariantList row{it.id, QString::fromLatin1(it.name), QStringLiteral("About")};
                // The description must go while it is still the last value of the row; once the
                // price is added, removing the last value would shift the row against its columns.
                if (k.dropDescription)
                    row.removeLast();
                static const char* cats[] = {"", "Clothing", "Optics", "Tools", "Camping", "Safety"};
                // Sequence 0 puts the hat before the other clothes, so the store opens on the
                // damaged item.
                row << (it.id == 14 ? k.hatCost : it.cost) << QString::fromLatin1(cats[it.catNumber]) << it.catNumber
                    << QStringLiteral("sub") << it.slot << (it.id == 14 ? 0 : it.sequence);
                w.addRow(row);
            }
            w.finish();
        }
        RecordingStoreView view;
        CatalogStore store(f.gs, StoreServices{f.messages, &f.voice, nullptr}, view);
        store.Form_Load();
        EXPECT_EQ(view.page.empty, !k.pageShown) << k.what;
        if (k.pageShown) {
            EXPECT_EQ(view.page.id, 14) << k.what;
        }
        // For a bad price this first click raises the error; for a missing field loading already
        // did. The clicks after it meet an empty store and must not report the same damage again.
        store.Buybutton_Click();
        store.Catnext_Click();
        store.Buybutton_Click();
        store.SellButton_Click(13);
        // The log can also hold questions, voice lines and other boxes, so the error boxes are
        // picked out before counting.
        const QStringList boxes = f.log.events.filter(QStringLiteral("Error Test"));
        ASSERT_EQ(boxes.size(), 1) << k.what << " " << f.log.events.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QLatin1String(k.error))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(file)) << k.what;
        EXPECT_EQ(int(f.gs.Money), 2500) << k.what;
        EXPECT_FALSE(ownsItem(f.gs, 14)) << k.what;
        EXPECT_EQ(int(f.gs.Equip[1]), 0) << k.what;
        EXPECT_TRUE(view.page.empty) << k.what;
        store.Closebox_Click();
        EXPECT_TRUE(view.closed);
    }
}

TEST(Store, AMissingCatalogIsReportedAndLeavesAnEmptyStore)
{
    OutfitFixture f;
    QFile::remove(f.install.file(QStringLiteral("Dbase/catalog.isd")));
    RecordingStoreView view;
    // No sound is given; no purchase in this test gets far enough to need one.
    CatalogStore store(f.gs, StoreServices{f.messages, &f.voice, nullptr}, view);
    store.Form_Load();
    ASSERT_EQ(f.log.events.size(), 1);
    EXPECT_TRUE(f.log.events[0].startsWith(QStringLiteral("box:Error Test:Error: 3024 ")));
    EXPECT_TRUE(view.page.empty);
    // Browsing, buying and leaving must still work as calls with no catalog behind them, so that
    // the player can get out of the store.
    store.Catnext_Click();
    store.Buybutton_Click();
    store.Closebox_Click();
    EXPECT_TRUE(view.closed);
}

}  // namespace
}  // namespace rw::test

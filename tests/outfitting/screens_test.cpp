// The four outfitting screens over the generated content, driven by real
// clicks; and the whole path of a new hunter from the lodge to a stand.
#include "core/outfitting/catalog.h"
#include "core/paths.h"
#include "core/text_format.h"
#include "core/value_reader.h"
#include "hunt/hunt_support.h"
#include "outfitting/inventory_screen.h"
#include "outfitting/licence_screen.h"
#include "outfitting/outfitting_screens.h"
#include "outfitting/store_screen.h"
#include "outfitting/weapon_screen.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/tab_strip.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace rw::test {
namespace {

// Opens the outfitting screens as real widgets, sends them mouse events and checks labels,
// pictures and the game state they share with the hunt. Most tests open one screen and click
// through it. The whole-path test instead registers a play for each screen name, which runs when
// the hunt asks for that screen, so what one screen writes is what the next one reads. The fixture
// skips its tests when the generated content lacks a file they need.
void click(QWidget* w)
{
    // A failed ASSERT leaves only this helper: the click is not sent, but the calling test goes
    // on.
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->metaObject()->className();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
void clickTab(TabStrip* t, int i) { QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(i).center()); }
void clickRow(PictureList* l, int row)
{
    // Sent to the viewport, because the item's rectangle is in the viewport's coordinates and not
    // the list's.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}
void doubleClickRow(PictureList* l, int row)
{
    // A plain click goes first, so the list has already handled one on this row when the double
    // click arrives.
    clickRow(l, row);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}
// Gives the first row with exactly this text, or -1 when no row has it.
int rowOf(PictureList* l, const QString& text)
{
    for (int r = 0; r < l->rowCount(); ++r)
        if (l->rowText(r) == text)
            return r;
    return -1;
}
// Pages with Next until the store shows the item.
bool pageTo(StoreScreen& s, const QString& item)
{
    // The text is checked before each click, so an item already in view takes none. The limit of
    // 30 keeps a missing item from paging forever.
    for (int i = 0; i < 30 && s.lbItem->text() != item; ++i)
        QTest::mouseClick(s.Catnext, Qt::LeftButton);
    return s.lbItem->text() == item;
}
Int tagCost(const GameState& gs, int species)
{
    ValueReader r = ValueReader::open(hostPath(gs.ContentRoot + QStringLiteral("data\\tagcost.csv")));
    Int v;
    // Values are read in order from species 0, and the last one read is the answer: species 16
    // takes seventeen reads. The tests thus follow the content's prices instead of holding their
    // own.
    for (int n = 0; n <= species; ++n)
        v = r.readInt();
    return v;
}

// The hunt screen over the generated content (Piedmont, at the lodge); each
// screen the hunt opens is the real one, shown and clicked by the test.
class Outfitting : public HuntFixture {
protected:
    void SetUp() override
    {
        HuntFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked about
        // here before going on.
        if (IsSkipped())
            return;
        for (const char* need : {"install/Dbase/catalog.isd", "install/Dbase/weapon.isd", "licnpics/tag16.bmp", "invpics/icon7.bmp"})
            if (!QFileInfo::exists(contentFolder() + QString::fromLatin1(need)))
                GTEST_SKIP() << "the generated content has no " << need;
        gs.HunterName = QStringLiteral("Ada");
    }
    template <typename S>
    std::unique_ptr<S> open()
    {
        auto s = std::make_unique<S>(ctx, hunt.get());
        s->show();
        // Lets the pending show and layout events run, so the widgets have their places before a
        // test clicks at their centres.
        QApplication::processEvents();
        return s;
    }
    // Runs a screen when the hunt asks for it.
    template <typename S>
    void onOpen(const char* name, std::function<void(S&)> play)
    {
        // The play is captured by value because the action runs after onOpen has returned. The
        // screen lives only as long as the action, and the play must end with a click that closes
        // it.
        screens.actions.insert(QString::fromLatin1(name), [this, play] {
            auto s = open<S>();
            play(*s);
            EXPECT_FALSE(s->isVisible()) << "the screen closes itself";
        });
    }
};

TEST_F(Outfitting, LicenceScreenBuysATagWithAClickAndShowsItHeld)
{
    gs.RecordMode = 1;
    gs.Money = 2500;
    auto s = open<LicenceScreen>();
    EXPECT_EQ(s->Licencelab->text(), QStringLiteral("What tag do you want to buy?"));
    EXPECT_EQ(s->Wallet->text(), QStringLiteral("$ 2500"));
    EXPECT_TRUE(s->Wallet->isVisible());
    EXPECT_EQ(s->Namelab->text(), QStringLiteral("Ada"));
    EXPECT_EQ(s->TagName[16]->text(), QStringLiteral("Whitetail Deer"));
    EXPECT_FALSE(s->Tagpic[1]->isEnabled()) << "no bighorn sheep in the Piedmont";
    // 255 marks a tag that cannot be had here, while a held one reads 128 below.
    EXPECT_EQ(int(gs.TagState[1]), 255);
    // What each tag costs shows before any is bought.
    EXPECT_EQ(s->TagPrice[16]->text(), moneyText(tagCost(gs, 16)));
    EXPECT_TRUE(s->TagPrice[16]->isVisible());
    EXPECT_FALSE(s->TagPrice[1]->isVisible()) << "no price for a tag of another world";
    // Taken before the click, to compare with the picture once the tag is held.
    const QImage blank = s->Tagpic[16]->pixmap().toImage();
    click(s->Tagpic[16]);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Do you want to buy a tag to hunt Whitetail Deer?"));
    EXPECT_EQ(int(gs.TagState[16]), 128);
    EXPECT_EQ(int(gs.Money), 2500 - tagCost(gs, 16));
    EXPECT_NE(s->Tagpic[16]->pixmap().toImage(), blank) << "the held tag's picture";
    EXPECT_TRUE(s->Shape1->isVisible());
    EXPECT_EQ(s->Shape1->geometry(), s->Tagpic[16]->geometry());
    const auto before = messages.shown.size();
    // Sent directly, since click() would fail on a disabled widget.
    QTest::mouseClick(s->Tagpic[1], Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), before) << "a tag of another world takes no click";
    click(s->Closebox);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(Outfitting, WeaponScreenPagesAroundAndExitUnarms)
{
    // A weapon in hand at the start, so the zero at the end can only come from leaving.
    gs.Weapon = 2;
    auto s = open<WeaponScreen>();
    EXPECT_EQ(cues, QStringList{QStringLiteral("chweap")});
    EXPECT_EQ(s->lbWeaponName->text(), QStringLiteral(".257 Rifle"));
    EXPECT_TRUE(s->lbwepLength->text().startsWith(QStringLiteral("L: ")));
    EXPECT_TRUE(s->lbweppoa->text().startsWith(QStringLiteral("POA: ")));
    EXPECT_FALSE(s->Weppicture->pixmap().isNull());
    // The screen opened on the first weapon, not on the one in hand: one step back wraps to the
    // last, and two forward pass the first and reach the second.
    click(s->Catback);
    EXPECT_EQ(s->lbWeaponName->text(), QStringLiteral("Recurve Bow"));
    click(s->Catnext);
    click(s->Catnext);
    EXPECT_EQ(s->lbWeaponName->text(), QStringLiteral(".280 Rifle"));
    click(s->Cancelbox);
    EXPECT_EQ(int(gs.Weapon), 0);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(Outfitting, StoreBuysAndSellsWithClicks)
{
    gs.Money = 2500;
    auto s = open<StoreScreen>();
    EXPECT_EQ(s->Wallet->text(), QStringLiteral("$ 2500"));
    EXPECT_EQ(s->dwMList2->rowCount(), 0);
    clickTab(s->TabCat, 1);
    ASSERT_TRUE(pageTo(*s, QStringLiteral("7x35 Porro Prism Binoculars")));
    EXPECT_EQ(s->lbcost->text(), QStringLiteral("$89"));
    EXPECT_FALSE(s->Itempicture->pixmap().isNull());
    click(s->Buybutton);
    EXPECT_EQ(int(gs.Money), 2500 - 89);
    // Equip holds the item number for each slot, 0 when empty. Buying put item 2 straight into
    // slot 7.
    EXPECT_EQ(int(gs.Equip[7]), 2);
    EXPECT_EQ(s->Tabinv->tab(), 1) << "the owned list shows the item's category";
    ASSERT_EQ(s->dwMList2->rowCount(), 1);
    // Buying it again only brings a message; the sum after the sale shows that nothing more was
    // charged.
    click(s->Buybutton);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Have Item"));
    // Nothing is selected in the owned list yet, so this sells nothing.
    click(s->Sellbutton);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Select Item"));
    clickRow(s->dwMList2, 0);
    click(s->Sellbutton);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Do you want to sell 7x35 Porro Prism Binoculars?\r\nfor $ 80"));
    // Bought for 89 and sold for 80, which leaves 2491.
    EXPECT_EQ(int(gs.Money), 2500 - 89 + 80);
    EXPECT_EQ(int(gs.Equip[7]), 0);
    EXPECT_EQ(s->dwMList2->rowCount(), 0);
    EXPECT_EQ(s->Wallet->text(), QStringLiteral("$ 2491"));
    click(s->Closebox);
    EXPECT_EQ(cues.last(), QStringLiteral("thankyou"));
}

TEST_F(Outfitting, InventoryPutsOnByDoubleClickAndTakesOffByAClick)
{
    for (int item : {18, 19, 45})
        AddtoInv(gs, item);
    // Item 18 is worn, 19 is a second coat for the same slot, and 45 belongs to another slot and
    // another tab.
    gs.Equip[2] = 18;
    auto s = open<InventoryScreen>();
    EXPECT_EQ(s->Wallet1->text(), QStringLiteral("$2500"));
    EXPECT_EQ(s->InvEqupLabel[2]->text(), QStringLiteral("Wool Hunting Coat"));
    EXPECT_EQ(s->InvEqupLabel[1]->text(), QStringLiteral("Hat"));
    EXPECT_EQ(s->Weaponlab->text(), QStringLiteral("No Weapon Selected"));
    EXPECT_FALSE(s->wepicon->pixmap().isNull());
    // Only the two coats are listed under the first tab; item 45 appears under tab 3.
    ASSERT_EQ(s->dwMList->rowCount(), 2);
    doubleClickRow(s->dwMList, rowOf(s->dwMList, QStringLiteral("Down Expedition Parka")));
    EXPECT_EQ(int(gs.Equip[2]), 19);
    EXPECT_EQ(s->InvEqupLabel[2]->text(), QStringLiteral("Down Expedition Parka"));
    EXPECT_EQ(s->dwMList->rowCount(), 2) << "the replaced coat stays owned";
    // Each item shows its own picture, in the slot and in the list, not its slot's symbol.
    const auto picture = [&](const char* file) { return ContentPicture(gs, QString::fromLatin1(file)).toImage(); };
    EXPECT_EQ(s->invequip[2]->pixmap().toImage(), picture("invpics\\item19.bmp"));
    // Without this the check above would prove little, as the item's picture and the slot's symbol
    // could be the same image.
    EXPECT_NE(picture("invpics\\item19.bmp"), picture("invpics\\icon2.bmp"));
    click(s->invequip[2]);
    EXPECT_EQ(int(gs.Equip[2]), 0);
    // An empty slot's label falls back to the name of the slot.
    EXPECT_EQ(s->InvEqupLabel[2]->text(), QStringLiteral("Coat"));
    clickTab(s->tabinvent, 3);
    doubleClickRow(s->dwMList, 0);
    EXPECT_EQ(int(gs.Equip[13]), 45);
    // Putting on an item for slot 13 turns the worn side to page 2, where that slot is.
    EXPECT_EQ(s->sstabequp->tab(), 2);
    EXPECT_TRUE(s->page(2)->isVisible());
    EXPECT_FALSE(s->page(0)->isVisible());
    // The label takes the item off as well, here by a double click.
    QTest::mouseDClick(s->InvEqupLabel[13], Qt::LeftButton);
    EXPECT_EQ(int(gs.Equip[13]), 0);
    click(s->Closebox);
    EXPECT_FALSE(s->isVisible());
}

// A new hunter, with the mouse alone: a tag at the licence desk, a call,
// binoculars and a coat at the outfitter's, a look at the inventory, the camp,
// a stand with a quarry and a weapon; the stand keeps him.
TEST_F(Outfitting, TheWholePathFromTheLodgeToAStand)
{
    startAt(QStringLiteral("3lodge"), 0);
    // Copied before anything is bought, so the sum further down holds for whatever money the
    // hunter starts with.
    const int money = gs.Money;
    const int tag = tagCost(gs, 16);

    // Each play has to be registered before the step that makes the hunt open its screen.
    onOpen<LicenceScreen>(screen::Licence, [](LicenceScreen& s) {
        click(s.Tagpic[16]);
        click(s.Closebox);
    });
    select(QStringLiteral("*licence"));
    // Checked straight after select, so the screen has been opened, played and closed by the time
    // select returns.
    EXPECT_EQ(int(gs.TagState[16]), 128);

    onOpen<StoreScreen>(screen::Store, [](StoreScreen& s) {
        // No tab is clicked first, as the coat is in the category the store opens on.
        EXPECT_TRUE(pageTo(s, QStringLiteral("Wool Hunting Coat")));
        click(s.Buybutton);
        clickTab(s.TabCat, 1);
        EXPECT_TRUE(pageTo(s, QStringLiteral("8x42 Roof Prism Binoculars")));
        click(s.Buybutton);
        clickTab(s.TabCat, 2);
        EXPECT_TRUE(pageTo(s, QStringLiteral("Deer Grunt Call")));
        click(s.Buybutton);
        click(s.Closebox);
    });
    select(QStringLiteral("!store"));
    // The coat, the binoculars and the call come to 179 + 249 + 19 = 447, on top of the tag.
    EXPECT_EQ(int(gs.Money), money - tag - 179 - 249 - 19);

    onOpen<InventoryScreen>(screen::Inventory, [](InventoryScreen& s) {
        EXPECT_EQ(s.InvEqupLabel[2]->text(), QStringLiteral("Wool Hunting Coat"));
        // Slots 7 and 8 are on the second page, so their labels are not in sight until its tab is
        // clicked.
        clickTab(s.sstabequp, 1);
        EXPECT_TRUE(s.InvEqupLabel[7]->isVisible());
        EXPECT_EQ(s.InvEqupLabel[7]->text(), QStringLiteral("8x42 Roof Prism Binoculars"));
        EXPECT_EQ(s.InvEqupLabel[8]->text(), QStringLiteral("Deer Grunt Call"));
        click(s.Closebox);
    });
    click(control<PictureButton>("butinv"));

    select(QStringLiteral("^camp"));
    EXPECT_EQ(int(gs.LocKind), 2);

    // Replaces the play registered for the lodge. The desk now asks for the quarry, and a click on
    // the held tag both chooses it and closes the screen, with no Closebox.
    onOpen<LicenceScreen>(screen::Licence, [](LicenceScreen& s) {
        EXPECT_EQ(s.Licencelab->text(), QStringLiteral("What do you want to hunt?"));
        click(s.Tagpic[16]);
    });
    // Takes the weapon of the opening page, hence weapon 1 below.
    onOpen<WeaponScreen>(screen::Weapons, [](WeaponScreen& s) { click(s.Selwep); });
    // This one step opens both the licence and the weapon screen, so both plays must be in place
    // by now.
    select(QStringLiteral("^3Pstnd1"));

    EXPECT_EQ(int(gs.HuntSpecies), 16);
    EXPECT_EQ(int(gs.Weapon), 1);
    EXPECT_EQ(int(gs.LocKind), 3) << "the stand keeps the hunter";
    EXPECT_TRUE(shownPanorama().contains(QStringLiteral("Pstnd1"))) << shownPanorama();
    EXPECT_TRUE(up(control<QLabel>("Huntbox")));
    EXPECT_TRUE(up(control<PictureButton>("Callbutton")));
    EXPECT_TRUE(up(control<PictureButton>("Scope")));
    EXPECT_FALSE(up(control<PictureButton>("Windbut")));

    // The voice lines of the outfitting screens, in order.
    QStringList ours;
    // Other voice lines of the hunt are dropped, but the order and number of these five still
    // count: one said twice would fail.
    for (const QString& c : cues)
        if (QStringList{QStringLiteral("thankyou"), QStringLiteral("chtag"), QStringLiteral("gconfirm"),
                        QStringLiteral("smallg"), QStringLiteral("chweap")}
                .contains(c))
            ours << c;
    EXPECT_EQ(ours, (QStringList{QStringLiteral("thankyou"), QStringLiteral("chtag"), QStringLiteral("gconfirm"),
                                 QStringLiteral("smallg"), QStringLiteral("chweap")}));
}

// A plain TEST without the fixture, so it runs even when the generated content is absent.
TEST(OutfittingScreens, RegisterUnderTheNamesTheHuntUses)
{
    ScreenRegistry registry;
    registerOutfittingScreens(registry);
    for (const char* name : {screen::Licence, screen::Weapons, screen::Store, screen::Inventory})
        EXPECT_TRUE(registry.has(QString::fromLatin1(name))) << name;
}

}  // namespace
}  // namespace rw::test

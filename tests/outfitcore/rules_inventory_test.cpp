// The inventory: shownSlots and pages, putting on and taking off, the weapon and
// the gear scores on leaving.
#include "core/outfitting/inventory.h"
#include "outfitcore/outfit_support.h"

#include <gtest/gtest.h>

#include <map>

namespace rw::test {
namespace {

// Drives InventoryDesk against a view that records what it is told instead of drawing, then checks
// both the recording and the game state. An InventoryCase starts with five owned items and item 13
// worn in slot 2. Tests may still alter the game state or the catalog file after that, because the
// desk takes them up at Form_Load; clicks come after the load. The slot map keeps just the last
// icon and label for a slot, so it shows the final picture and not the order of calls.
class RecordingInventoryView : public InventoryView {
public:
    void listOwned(const QList<OwnedRow>& r) override { rows = r; }
    void showSlot(int slot, int icon, const QString& label) override { shownSlots[slot] = {icon, label}; }
    void showEquipTab(int tab) override { equipTab = tab; }
    void showWeapon(const QString& name, int icon) override { weapon = name; weaponIcon = icon; }
    void showWallet(const QString& t) override { wallet = t; }
    void closeScreen() override { closed = true; }
    QList<OwnedRow> rows;
    std::map<int, std::pair<int, QString>> shownSlots;
    int equipTab = -1;
    QString weapon;
    int weaponIcon = -1;
    QString wallet;
    bool closed = false;
};

struct InventoryCase : OutfitFixture {
    RecordingInventoryView view;
    // Members are built in the order they are declared, so the view exists before the desk is
    // given it; gs and messages belong to the base class and are built earlier still.
    InventoryDesk desk{gs, messages, view};
    InventoryCase()
    {
        // Three clothes, one pair of optics and a tent: the first page gets three rows, page 3 one
        // and page 4 none. Only 13 is also worn, which keeps owning apart from wearing.
        for (int item : {13, 14, 15, 1, 40})
            AddtoInv(gs, item);
        gs.Equip[2] = 13;
    }
};

TEST(InventorySlots, NamesPagesAndPictures)
{
    const char* names[] = {"Hat",   "Coat",   "Pants",          "Blaze", "Coveralls", "Footwear",     "Optics",  "Calls",
                           "Lures", "Scents", "Wind Indicator", "Knife", "Tent",      "Sleeping Bag", "Baggage", "Safety"};
    // Slots count from 1 but the array from 0, hence s - 1. Slots 1 to 6 belong to page 0, 7 to 12
    // to page 1 and 13 to 16 to page 2.
    for (int s = 1; s <= 16; ++s) {
        EXPECT_EQ(slotName(s), QString::fromLatin1(names[s - 1]));
        EXPECT_EQ(equipTabOf(s), s <= 6 ? 0 : (s < 13 ? 1 : 2)) << s;
    }
    EXPECT_EQ(equipTabOf(12), 1);
    EXPECT_EQ(equipTabOf(13), 2);
    // Slot 0 has no name, yet icon 0 still has a picture path, because an empty slot is drawn with
    // it.
    EXPECT_TRUE(slotName(0).isEmpty());
    EXPECT_EQ(slotIcon(0), QStringLiteral("invpics\\icon0.bmp"));
    EXPECT_EQ(slotIcon(13), QStringLiteral("invpics\\icon13.bmp"));
    EXPECT_EQ(weaponIcon(0), QStringLiteral("pict\\wicon0.bmp"));
}

TEST(InventoryLoad, ListsTheOwnedClothesAndShowsEverySlotTheWeaponAndTheWallet)
{
    InventoryCase c;
    c.desk.Form_Load();
    EXPECT_EQ(c.view.rows, (QList<OwnedRow>{{QStringLiteral("Wool Coat"), 13, 2}, {QStringLiteral("Blaze Hat"), 14, 1},
                                            {QStringLiteral("Parka"), 15, 2}}));
    // The count must be checked before the lookups below: operator[] on a map adds a missing key,
    // which would hide a slot that was not shown.
    ASSERT_EQ(c.view.shownSlots.size(), 16u);
    // A filled slot shows its own number as the icon and the item's name; an empty one shows icon
    // 0 and the slot's name.
    EXPECT_EQ(c.view.shownSlots[2], std::make_pair(2, QStringLiteral("Wool Coat")));
    EXPECT_EQ(c.view.shownSlots[1], std::make_pair(0, QStringLiteral("Hat")));
    EXPECT_EQ(c.view.shownSlots[16], std::make_pair(0, QStringLiteral("Safety")));
    EXPECT_EQ(c.view.weapon, QStringLiteral("No Weapon Selected"));
    EXPECT_EQ(c.view.weaponIcon, 0) << "no weapon shows icon 0";
    EXPECT_EQ(c.view.wallet, QStringLiteral("$2500")) << "plain number text";
    c.desk.Tabinvent_Click(3);
    EXPECT_EQ(c.view.rows, (QList<OwnedRow>{{QStringLiteral("Dome Tent"), 40, 13}}));
    c.desk.Tabinvent_Click(4);
    EXPECT_TRUE(c.view.rows.isEmpty());
}

TEST(InventoryEquip, EveryCase)
{
    struct Case {
        const char* what;
        int item;
        int slot;
        int wantTab;
        QString wantLabel;
    };
    const std::vector<Case> cases = {
        {"replaces the coat; the coat stays owned", 15, 2, 0, QStringLiteral("Parka")},
        {"the same item again changes nothing", 13, 2, 0, QStringLiteral("Wool Coat")},
        {"optics go on the hunting aids page", 1, 7, 1, QStringLiteral("Binoculars A")},
        {"slot 13 opens Other", 40, 13, 2, QStringLiteral("Dome Tent")},
    };
    for (const Case& k : cases) {
        InventoryCase c;
        c.desk.Form_Load();
        c.desk.dwMList_DblClick(k.item);
        EXPECT_EQ(int(c.gs.Equip[k.slot]), k.item) << k.what;
        EXPECT_EQ(c.view.shownSlots[k.slot], std::make_pair(k.slot, k.wantLabel)) << k.what;
        EXPECT_EQ(c.view.equipTab, k.wantTab) << k.what;
        // Item 13 stays owned in each case, also when the parka takes its slot.
        EXPECT_TRUE(ownsItem(c.gs, 13)) << k.what;
    }
}

// An item whose record cannot be read (a price no 16-bit number holds) is
// reported and put on nowhere: never the item looked up before it.
TEST(InventoryEquip, AnItemThatCannotBeReadIsNotPutOn)
{
    InventoryCase c;
    std::vector<FixtureItem> items = fixtureItems();
    for (FixtureItem& it : items)
        if (it.id == 14)
            it.cost = 99999;
    // The catalog is rewritten before Form_Load, with the hat's price above 32767, so the desk
    // meets the bad record through its normal reading.
    const QString file = c.install.file(QStringLiteral("Dbase/catalog.isd"));
    QFile::remove(file);
    writeCatalog(file, items);
    c.desk.Form_Load();
    c.desk.dwMList_DblClick(15);  // the parka, read
    // Wiping the recording here means that whatever is found below came from the failing click. A
    // desk that fell back on the parka would show slot 2 again.
    c.view.equipTab = -1;
    c.view.shownSlots.clear();
    c.log.events.clear();
    c.desk.dwMList_DblClick(14);
    ASSERT_EQ(c.log.events.size(), 1);
    EXPECT_TRUE(c.log.events[0].startsWith(QStringLiteral("box:Error Test:Error: 6 "))) << c.log.events[0].toStdString();
    EXPECT_EQ(int(c.gs.Equip[1]), 0);
    EXPECT_EQ(int(c.gs.Equip[2]), 15);
    EXPECT_TRUE(c.view.shownSlots.empty());
    EXPECT_EQ(c.view.equipTab, -1);
}

TEST(InventoryEquip, NoRowDoesNothing)
{
    InventoryCase c;
    c.desk.Form_Load();
    c.desk.dwMList_DblClick(-1);
    EXPECT_EQ(c.view.equipTab, -1);
}

TEST(InventoryTakeOff, EmptiesTheSlotEvenWhenItWasEmpty)
{
    // Slot 2 holds the coat and slot 5 nothing; both must end empty and be drawn again with icon
    // 0.
    for (int slot : {2, 5}) {
        InventoryCase c;
        c.desk.Form_Load();
        c.desk.invequip_Click(slot);
        EXPECT_EQ(int(c.gs.Equip[slot]), 0);
        EXPECT_EQ(c.view.shownSlots[slot], std::make_pair(0, slotName(slot)));
        EXPECT_TRUE(ownsItem(c.gs, 13));
    }
    InventoryCase c;
    c.desk.Form_Load();
    c.desk.InvEqupLabel_DblClick(2);
    EXPECT_EQ(int(c.gs.Equip[2]), 0);
}

TEST(InventoryWeapon, ShowsTheCarriedWeapon)
{
    InventoryCase c;
    c.gs.Weapon = 8;
    c.desk.Form_Load();
    EXPECT_EQ(c.view.weapon, QStringLiteral("Aluminum Bow"));
    EXPECT_EQ(c.view.weaponIcon, 8);
}

TEST(InventoryExit, RecomputesTheGearScores)
{
    InventoryCase c;
    c.desk.Form_Load();
    c.desk.dwMList_DblClick(14);  // hat: worth 14; the coat 13
    // Closing adds up what is worn, 14 + 13 = 27. The parka is owned but not worn, so it adds
    // nothing.
    c.desk.Closebox_Click();
    EXPECT_EQ(int(c.gs.ClothingScore), 27);
    EXPECT_TRUE(c.view.closed);
}

TEST(InventoryLoad, ADamagedEquipmentNumberShowsAnEmptySlot)
{
    InventoryCase c;
    // Neither 200 nor 99 leads to an item: the slot falls back to icon 0 and its own name, and the
    // list keeps its three clothes.
    c.gs.Equip[3] = 200;
    c.gs.InvItems[10] = 99;
    c.desk.Form_Load();
    EXPECT_EQ(c.view.shownSlots[3], std::make_pair(0, QStringLiteral("Pants")));
    EXPECT_EQ(c.view.rows.size(), 3);
}

}  // namespace
}  // namespace rw::test

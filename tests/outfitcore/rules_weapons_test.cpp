// The weapon rack: paging with wrap-around, taking a weapon, leaving unarmed.
#include "core/outfitting/weapons.h"
#include "outfitcore/outfit_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace rw::test {
namespace {

// Calls the rack's click handlers directly, with no widgets, and checks what they leave in the
// game state, the recording view and the log of messages and voice lines. A fresh RackCase ties
// one rack to its own game state, clock, log and view, so nothing carries over between cases.
// Form_Load must run before any click, as it shows the first page. Paging then moves the index,
// and taking a weapon or leaving settles the state and closes the view.
class RecordingWeaponView : public WeaponView {
public:
    // Keeps the last page whole and also lists every name shown, so a test can check both the
    // final content and how often the rack drew. A step that draws nothing leaves both untouched.
    void showWeapon(const WeaponPage& p) override { page = p; names << p.name; }
    void closeScreen() override { closed = true; }
    WeaponPage page;
    QStringList names;
    bool closed = false;
};

// The order of the members matters: the view is built before the rack that is handed it, and the
// fixture's members come before both.
struct RackCase : OutfitFixture {
    RecordingWeaponView view;
    WeaponRack rack{gs, messages, &voice, clock, view};
};

TEST(WeaponPaging, WrapsAtBothEnds)
{
    struct Case {
        int from, next, previous;
    };
    // The two ends and one number in the middle: from 9 the next is 1 and the previous is 8.
    for (const Case& k : {Case{1, 2, 9}, Case{9, 1, 8}, Case{5, 6, 4}})
        EXPECT_EQ(std::make_pair(nextWeapon(k.from), previousWeapon(k.from)), std::make_pair(k.next, k.previous)) << k.from;
    RackCase c;
    c.rack.Form_Load();
    c.rack.Catback_Click();
    EXPECT_EQ(c.rack.WepIndex(), 9);
    c.rack.Catnext_Click();
    EXPECT_EQ(c.rack.WepIndex(), 1);
    // One name for each draw, so a step that drew twice would fail here although the index is
    // right.
    EXPECT_EQ(c.view.names, (QStringList{QStringLiteral("name1"), QStringLiteral("name9"), QStringLiteral("name1")}));
}

TEST(WeaponPage, TheTenLabelsAndThePicture)
{
    RackCase c;
    c.rack.Form_Load();
    const WeaponPage& p = c.view.page;
    EXPECT_EQ(p.name, QStringLiteral("name1"));
    EXPECT_EQ(p.description, QStringLiteral("desc1"));
    EXPECT_EQ(p.length, QStringLiteral("L: len1"));
    EXPECT_EQ(p.weight, QStringLiteral("W: wt1"));
    EXPECT_EQ(p.ammo, QStringLiteral("Ammo: ammo1"));
    EXPECT_EQ(p.velocity, QStringLiteral("V: vel1"));
    EXPECT_EQ(p.game, QStringLiteral("game1"));
    EXPECT_EQ(p.trajectory, QStringLiteral("T: traj1"));
    EXPECT_EQ(p.poa, QStringLiteral("POA: poa1"));
    EXPECT_EQ(p.energy, QStringLiteral("E: en1"));
    EXPECT_EQ(p.picture, QStringLiteral("pict\\weapon1.bmp"));
    // Comparing the whole list also shows that a good load brings up no message box.
    EXPECT_EQ(c.log.events, QStringList{QStringLiteral("say:chweap")}) << "said without text";
}

TEST(WeaponPage, AWeaponMissingFromTheTableLeavesThePreviousPageAndCanBeTaken)
{
    RackCase c;
    c.rack.Form_Load();
    c.rack.Catnext_Click();
    c.rack.Catnext_Click();
    c.rack.Catnext_Click();  // 4 has no record
    EXPECT_EQ(c.rack.WepIndex(), 4);
    // The index has moved to 4 but the view still holds what it was given for 3.
    EXPECT_EQ(c.view.page.name, QStringLiteral("name3"));
    EXPECT_EQ(c.view.page.picture, QStringLiteral("pict\\weapon3.bmp"));
    c.rack.Selwep_Click();
    EXPECT_EQ(int(c.gs.Weapon), 4);
    // The prefix follows the index, not the page in sight: weapon 3 would have given "rifle0".
    EXPECT_EQ(c.gs.WeaponPic, QStringLiteral("bolt0"));
}

TEST(WeaponPage, PagingPausesAboutHalfASecond)
{
    RackCase c;
    c.rack.Form_Load();
    const qint64 before = c.clock.steady;
    c.rack.Catnext_Click();
    // Only a lower bound, read from the fixture's clock, so the exact length of the pause is free
    // to differ.
    EXPECT_GE(c.clock.steady - before, 400);
}

TEST(WeaponSelect, TakesNumberPrefixHotPointAndRounds)
{
    struct Case {
        int weapon;
        const char* prefix;
        int x, y, rounds;
    };
    for (const Case& k : {Case{1, "rifle0", 159, 65, 6}, Case{3, "rifle0", 159, 65, 6}, Case{2, "bolt0", 159, 65, 6},
                          Case{5, "hgun0", 153, 94, 6}, Case{6, "12ga0", 160, 77, 3}, Case{7, "54hr0", 148, 132, 1},
                          Case{8, "Bow0", 47, 163, 5}, Case{9, "RBow0", 135, 162, 5}}) {
        RackCase c;
        c.rack.Form_Load();
        // The rack opens at 1, so weapon 9 takes eight clicks, passing 4 on the way.
        while (c.rack.WepIndex() != k.weapon)
            c.rack.Catnext_Click();
        c.rack.Selwep_Click();
        EXPECT_EQ(int(c.gs.Weapon), k.weapon);
        EXPECT_EQ(c.gs.WeaponPic, QString::fromLatin1(k.prefix));
        EXPECT_EQ(std::make_tuple(int(c.gs.AimOffX), int(c.gs.AimOffY), int(c.gs.ShotsPerLoad)),
                  std::make_tuple(k.x, k.y, k.rounds))
            << k.weapon;
        EXPECT_TRUE(c.view.closed);
    }
}

TEST(WeaponSelect, ExitUnarmsTheHunterAndKeepsThePictures)
{
    RackCase c;
    // Set as if weapon 3 had been taken earlier, so a reset of any of these values would show.
    c.gs.Weapon = 3;
    c.gs.WeaponPic = QStringLiteral("rifle0");
    c.gs.AimOffX = 159;
    c.rack.Form_Load();
    c.rack.Catnext_Click();
    c.rack.Cancelbox_Click();
    EXPECT_EQ(int(c.gs.Weapon), 0);
    EXPECT_EQ(c.gs.WeaponPic, QStringLiteral("rifle0"));
    EXPECT_EQ(int(c.gs.AimOffX), 159);
    EXPECT_TRUE(c.view.closed);
}

TEST(WeaponSelect, AMissingTableIsReportedAndLeavesAnEmptyPage)
{
    RackCase c;
    // Removed after the rack is built but before Form_Load, so it is the load that meets the
    // missing table.
    QFile::remove(c.install.file(QStringLiteral("Dbase/weapon.isd")));
    c.rack.Form_Load();
    ASSERT_EQ(c.log.events.size(), 2);
    EXPECT_TRUE(c.log.events[0].startsWith(QStringLiteral("box:Error Test:")));
    EXPECT_TRUE(c.view.page.name.isEmpty());
    c.rack.Catnext_Click();
    c.rack.Selwep_Click();
    // One step from 1 gives 2, taken although no page was ever shown.
    EXPECT_EQ(int(c.gs.Weapon), 2);
}

// A damaged weapon table is the one file report, once; the page stays as it
// was, the weapon can still be taken and the game goes on.
TEST(WeaponPage, ADamagedTableIsReportedOnceAndTheGameGoesOn)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a field missing",
         [](const QString& file) {
             QFile::remove(file);
             QList<DataColumn> cols = schema::weapon::columns();
             cols.removeLast();  // no "Energy"
             DataTableWriter w(file, QStringLiteral("weapon"), cols);
             QVariantList row{1};
             // Starts at 1 because the row already holds the weapon's number, which keeps the row
             // as wide as the shortened column list.
             for (int i = 1; i < cols.size(); ++i)
                 row << QStringLiteral("x");
             w.addRow(row);
             w.finish();
         },
         "box:Error Test:Error: 3265 "},
        {"records that no longer read",
         [](const QString& file) {
             QFile f(file);
             // A failed ASSERT leaves only this lambda; the test itself would go on with an
             // undamaged file.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 page = 4096;  // the records start on the second page
             ASSERT_GT(f.size(), page);
             f.seek(page);
             // Overwrites everything after the first page and keeps the file's length.
             f.write(QByteArray(int(f.size() - page), '\xA5'));
         },
         "box:Error Test:Error: 3024 "},
    };
    for (const Case& k : cases) {
        RackCase c;
        const QString file = c.install.file(QStringLiteral("Dbase/weapon.isd"));
        k.damage(file);
        c.rack.Form_Load();
        // Two more draws, ending back at 1. With the load that makes three chances to report, yet
        // the log may hold just one box and the voice line.
        c.rack.Catnext_Click();
        c.rack.Catback_Click();
        ASSERT_EQ(c.log.events.size(), 2) << k.what << " " << c.log.events.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(c.log.events[0].startsWith(QLatin1String(k.error))) << c.log.events[0].toStdString();
        EXPECT_TRUE(c.log.events[0].endsWith(file)) << k.what;
        EXPECT_EQ(c.log.events[1], QStringLiteral("say:chweap"));
        EXPECT_TRUE(c.view.page.name.isEmpty()) << k.what;
        c.rack.Selwep_Click();
        EXPECT_EQ(int(c.gs.Weapon), 1) << k.what;
        EXPECT_TRUE(c.view.closed);
    }
}

}  // namespace
}  // namespace rw::test

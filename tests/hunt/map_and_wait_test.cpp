// The hunt screen's map of places and its wait at a stand: the Map button
// and key open the map, a click on a place a way leads to travels there as
// its hotspot would; the Wait button and key run the ticks fast at a stand
// until something happens.
#include "hunt_support.h"

#include "core/hunt/fast_forward.h"
#include "core/hunt/hunt_session.h"
#include "hunt/hunt_mechanics_binding.h"
#include "hunt/place_map_screen.h"
#include "platform/widgets/picture_button.h"

#include <QTest>

namespace rw::test {
namespace {

class MapAndWait : public BoundHuntFixture {
protected:
    void atStand()
    {
        gs.HuntSpecies = 16;
        gs.Weapon = 1;
        gs.StandNum = 2;
        gs.StandDesc = QStringLiteral("Box blind at the cornfield");
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(9, 0, 0));
        startAt(QStringLiteral("3Pstnd2"), place::Stand);
        // The stand is on screen: the encounter tick may roll.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(hunt.get()));
        hunt->mainView().repaint();
    }
    int interval() { return binding->session().fastForward().tickIntervalMs(); }
};

TEST_F(MapAndWait, TheMapShowsTheHuntersPlaceAndAClickGoesWhereAWayLeads)
{
    startAt(QStringLiteral("3lodge"), place::Lodge);
    QString choice;
    PlaceMapScreen screen(ctx, hunt.get(), hunt->rules().readPlaceMap(), hunt->rules().placeShown(), choice);
    screen.show();
    PlaceMapView* v = screen.view();
    ASSERT_GE(v->here(), 0);
    EXPECT_EQ(v->map().places[std::size_t(v->here())].panorama, QStringLiteral("3lodge"));
    const int camp = v->map().indexOf(QStringLiteral("Pcamp"));
    const int stand = v->map().indexOf(QStringLiteral("3Pstnd2"));
    ASSERT_GE(camp, 0);
    ASSERT_GE(stand, 0);
    EXPECT_TRUE(v->reachable(camp));
    EXPECT_FALSE(v->reachable(stand));
    // Every place has a place of its own on the map.
    for (int a = 0; a < int(v->map().places.size()); ++a)
        for (int b = a + 1; b < int(v->map().places.size()); ++b)
            EXPECT_FALSE(v->placeRect(a).intersects(v->placeRect(b))) << a << " " << b;
    // A stand no way leads to from the lodge: nothing.
    QTest::mouseClick(v, Qt::LeftButton, {}, v->placeRect(stand).center());
    EXPECT_TRUE(choice.isEmpty());
    EXPECT_TRUE(screen.isVisible());
    QTest::mouseMove(v, v->placeRect(camp).center());
    EXPECT_EQ(v->hint(), QStringLiteral("Go to camp (click to go)"));
    QTest::mouseClick(v, Qt::LeftButton, {}, v->placeRect(camp).center());
    EXPECT_EQ(choice, QStringLiteral("Pcamp"));
    EXPECT_EQ(screen.result(), int(QDialog::Accepted));
}

TEST_F(MapAndWait, TheMapKeyAndButtonOpenTheMapAndTheChoiceIsTravelled)
{
    startAt(QStringLiteral("3lodge"), place::Lodge);
    auto* button = control<PictureButton>("Mapbut");
    ASSERT_TRUE(up(button));
    button->click();
    EXPECT_EQ(screens.shown, QStringList{QStringLiteral("PlaceMap")});
    EXPECT_EQ(shownPanorama(), QStringLiteral("13lodge.svh"));

    screens.actions.insert(QStringLiteral("PlaceMap"), [this] { hunt->rules().MapChoice = QStringLiteral("Pcamp"); });
    const QDateTime before = gs.GameTime;
    QTest::keyClick(hunt.get(), Qt::Key_M);
    EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    EXPECT_EQ(before.secsTo(gs.GameTime), 2 * 3600);
    EXPECT_TRUE(hunt->encounterTimerOn());

    // Not inside another handler of the view, nor while the night holds it.
    screens.shown.clear();
    hunt->mainView().setHotspotEvents(false);
    QTest::keyClick(hunt.get(), Qt::Key_M);
    hunt->mainView().setHotspotEvents(true);
    hunt->mainView().setNavigation(false);
    QTest::keyClick(hunt.get(), Qt::Key_M);
    hunt->mainView().setNavigation(true);
    EXPECT_TRUE(screens.shown.isEmpty());
}

TEST_F(MapAndWait, TheWaitRunsTheTicksFastUntilSomethingHappens)
{
    startAt(QStringLiteral("3lodge"), place::Lodge);
    auto* wait = control<PictureButton>("Waitbut");
    EXPECT_FALSE(up(wait));
    QTest::keyClick(hunt.get(), Qt::Key_F);  // not at a stand: nothing
    EXPECT_FALSE(binding->session().fastForward().active());

    atStand();
    EXPECT_TRUE(up(wait));
    EXPECT_EQ(interval(), kEncounterTickMs);
    random.fallback = (45 + 0.5) / 121;  // ticks where nothing happens
    QTest::keyClick(hunt.get(), Qt::Key_F);
    EXPECT_TRUE(binding->session().fastForward().active());
    EXPECT_EQ(interval(), kEncounterTickMs / kFastForwardSpeed);
    EXPECT_TRUE(hunt->encounterTimerOn());
    EXPECT_EQ(wait->caption(), QStringLiteral("Waiting"));
    const QDateTime start = gs.GameTime;
    clock.advanceMs(3 * (kEncounterTickMs / kFastForwardSpeed));
    EXPECT_EQ(start.secsTo(gs.GameTime), 15 * 60);
    // An animal's call: the wait ends at once, the next tick a whole tick later.
    random.fallback = (5 + 0.5) / 121;
    clock.advanceMs(kEncounterTickMs / kFastForwardSpeed);
    EXPECT_EQ(start.secsTo(gs.GameTime), 20 * 60);
    EXPECT_FALSE(binding->session().fastForward().active());
    EXPECT_EQ(interval(), kEncounterTickMs);
    EXPECT_EQ(wait->caption(), QStringLiteral("Wait"));
    clock.advanceMs(kEncounterTickMs - 1);
    EXPECT_EQ(start.secsTo(gs.GameTime), 20 * 60);
    // Pressed again it waits again; the button stops it.
    random.fallback = (45 + 0.5) / 121;
    wait->click();
    EXPECT_TRUE(binding->session().fastForward().active());
    wait->click();
    EXPECT_FALSE(binding->session().fastForward().active());
    EXPECT_EQ(interval(), kEncounterTickMs);
    // A screen opened over the hunt ends a wait (the inventory here).
    wait->click();
    hunt->rules().butinv_Click();
    EXPECT_FALSE(binding->session().fastForward().active());
    // Leaving the stand ends a wait.
    wait->click();
    hunt->Campbut_Click();
    EXPECT_FALSE(up(wait));
    clock.advanceMs(kEncounterTickMs);
    EXPECT_FALSE(binding->session().fastForward().active());
    EXPECT_EQ(interval(), kEncounterTickMs);
}

// An animal near the stand: the key and the button start no wait (it would
// run past the animal); the button says why until the next tick, which
// comes at its usual time.
TEST_F(MapAndWait, NoWaitWhileAnAnimalIsNear)
{
    atStand();
    auto* wait = control<PictureButton>("Waitbut");
    ASSERT_TRUE(up(wait));
    hunt->setEncounterTimer(true);  // the ticks of the stand, at their usual time
    gs.Species = 16;
    binding->session().mechanics().NearTicks = 10;
    random.fallback = (45 + 0.5) / 51;  // ticks where nothing happens
    const QDateTime start = gs.GameTime;
    QTest::keyClick(hunt.get(), Qt::Key_F);
    EXPECT_FALSE(binding->session().fastForward().active());
    EXPECT_EQ(interval(), kEncounterTickMs);
    EXPECT_EQ(wait->caption(), QStringLiteral("Animal near"));
    wait->click();
    EXPECT_FALSE(binding->session().fastForward().active());
    clock.advanceMs(kEncounterTickMs / kFastForwardSpeed);
    EXPECT_EQ(start.secsTo(gs.GameTime), 0);
    clock.advanceMs(kEncounterTickMs);
    EXPECT_EQ(start.secsTo(gs.GameTime), 5 * 60);
    EXPECT_EQ(wait->caption(), QStringLiteral("Wait"));
    // It has gone: the wait starts.
    gs.Species = 0;
    QTest::keyClick(hunt.get(), Qt::Key_F);
    EXPECT_TRUE(binding->session().fastForward().active());
    EXPECT_EQ(wait->caption(), QStringLiteral("Waiting"));
}

}  // namespace
}  // namespace rw::test

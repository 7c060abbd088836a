// The target range screen over the generated lane pictures, driven by real
// mouse clicks: a full load fired and its holes drawn, the spent load, the
// reload, an adjusted sight moving the next group, the aim point kept
// between visits, clicks made before the range appeared, the range shown
// larger over a larger hunt screen, and the screen opened by name as the
// hunt screen opens it.
#include "shooting/trange.h"

#include "core/reference.h"
#include "coresupport/recording_view.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/screen_scaler.h"
#include "support/screen_fixture.h"
#include "ui/screen_registry.h"

#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

class TrangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!builtContentHas(QStringLiteral("pict/1range3.bmp")) || !builtContentHas(QStringLiteral("pict/bullet30.bmp")))
            GTEST_SKIP() << "the content has not been generated";
        t.ctx.sound = &sound;
        carry(1);
    }
    void TearDown() override { delete form; }

    // Carries a weapon: its aiming picture, hot point and load, and the lane that suits it.
    void carry(int weapon)
    {
        GameState& g = t.gs;
        g.Weapon = weapon;
        static const char* pics[] = {"", "rifle0", "rifle0", "bolt0", "rifle0", "hgun0", "12ga0", "54hr0", "Bow0", "RBow0"};
        g.WeaponPic = QString::fromLatin1(pics[weapon]);
        AimingTable(g);
        g.FlowState = weapon == 5 ? "0" : weapon >= 8 ? "1" : weapon >= 6 ? "2" : "3";
    }
    Trange& open()
    {
        scene.prepare();
        scene.form().show();
        QApplication::processEvents();
        form = &scene.form();
        return *form;
    }
    // A real click on the range at a pixel of the range window.
    void clickAt(QPoint p)
    {
        QTest::mouseMove(form->ActiveRDX1, p);
        QTest::mouseClick(form->ActiveRDX1, Qt::LeftButton, Qt::NoModifier, p);
    }
    static void press(PictureButton* b, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
    }
    int shownHoles() const
    {
        int n = 0;
        for (int k = 0; k < 10; ++k)
            n += form->holeVisible(k) ? 1 : 0;
        return n;
    }
    // The picture as the player sees it now, with the aiming picture moved
    // out of the way (to the top right corner).
    QImage seen()
    {
        QTest::mouseMove(form->ActiveRDX1, QPoint(1000, 10));
        return form->picture();
    }

    ScreenTestContext t;
    RecordingChannel sound;
    RangeScene scene{t.ctx};
    Trange* form = nullptr;
};

TEST_F(TrangeTest, AFullLoadFiredThenReloaded)
{
    Trange& r = open();
    // Lane 3 on the 1024 layout: the target area 2, 70 .. 1021, 592.
    EXPECT_EQ(r.range().TargetX1, 2);
    EXPECT_EQ(r.range().TargetY2, 592);
    ASSERT_TRUE(r.sightVisible());
    EXPECT_FALSE(r.Reloadbut->isVisible());
    const QImage before = seen();

    // Six shots for weapon 1, on the white of the target face.
    const QPoint shots[] = {{540, 160}, {525, 245}, {455, 180}, {430, 240}, {505, 165}, {470, 275}};
    for (int k = 0; k < 6; ++k) {
        sound.log.clear();
        clickAt(shots[k]);
        ASSERT_EQ(sound.log.size(), 2) << k;
        EXPECT_TRUE(sound.log[0].endsWith(QStringLiteral("wepsnd1.wav"), Qt::CaseInsensitive));
        EXPECT_EQ(sound.log[1], QStringLiteral("Play "));
        EXPECT_TRUE(r.holeVisible(k)) << k;
        EXPECT_EQ(r.holePosition(k), shots[k] - QPoint(5, 5));
        EXPECT_EQ(r.holeDepth(k), 25 + k);
        EXPECT_EQ(r.sightFrame(), 0);  // back at rest after the recoil
    }
    EXPECT_EQ(r.range().ShotsFired, 6);
    EXPECT_TRUE(r.Reloadbut->isVisible());
    EXPECT_FALSE(r.sightVisible());

    // The holes show where the shots went: dark where the paper was light.
    const QImage after = seen();
    for (QPoint p : shots) {
        EXPECT_GT(qGray(before.pixel(p)), 150) << p.x() << "," << p.y();
        EXPECT_LT(qGray(after.pixel(p)), 80) << p.x() << "," << p.y();
    }

    // The spent load fires nothing.
    sound.log.clear();
    clickAt({600, 300});
    EXPECT_TRUE(sound.log.isEmpty());
    EXPECT_EQ(shownHoles(), 6);

    press(r.Reloadbut);
    EXPECT_EQ(shownHoles(), 0);
    EXPECT_FALSE(r.Reloadbut->isVisible());
    EXPECT_TRUE(r.sightVisible());
    EXPECT_EQ(r.range().ShotsFired, 0);
    ASSERT_EQ(sound.log.size(), 3);
    EXPECT_TRUE(sound.log[0].endsWith(QStringLiteral("reload1.wav"), Qt::CaseInsensitive));
    EXPECT_EQ(sound.log[1], QStringLiteral("Play wait"));
    EXPECT_EQ(sound.log[2], QStringLiteral("Close"));
    const QImage cleared = seen();
    for (QPoint p : shots)
        EXPECT_GT(qGray(cleared.pixel(p)), 150);

    clickAt(shots[0]);
    EXPECT_EQ(shownHoles(), 1);
}

TEST_F(TrangeTest, AnAdjustedSightMovesTheNextGroup)
{
    t.gs.SightV[1] = 4;
    t.gs.SightH[1] = -2;
    Trange& r = open();
    clickAt({540, 160});
    clickAt({440, 262});
    EXPECT_EQ(r.holePosition(0).x(), 540 + 12 - 5);
    EXPECT_EQ(r.holePosition(0).y(), 160 - 6 - 5);

    // Up moves SightV down, right moves SightH up; the group on the target stays.
    press(r.Dup, 6);  // 4 -> -2
    press(r.Dright, 5);  // -2 -> 3
    EXPECT_EQ(t.gs.SightV[1], -2);
    EXPECT_EQ(t.gs.SightH[1], 3);
    EXPECT_EQ(r.holePosition(0).x(), 547);
    clickAt({540, 160});
    clickAt({440, 262});
    EXPECT_EQ(r.holePosition(2).x(), 540 - 6 - 5);
    EXPECT_EQ(r.holePosition(2).y(), 160 + 9 - 5);
    EXPECT_EQ(r.holePosition(3).x(), 440 - 6 - 5);
    EXPECT_EQ(r.holePosition(3).y(), 262 + 9 - 5);

    // The limits: ten either way.
    press(r.ddown, 15);
    EXPECT_EQ(t.gs.SightV[1], 10);
    press(r.Dleft, 25);
    EXPECT_EQ(t.gs.SightH[1], -10);
    clickAt({500, 200});
    EXPECT_EQ(r.holePosition(4).x(), 500 + 30 - 5);
    EXPECT_EQ(r.holePosition(4).y(), 200 - 30 - 5);
}

TEST_F(TrangeTest, WeaponSevenReloadsAfterEveryShotAndAMissLeavesNoHole)
{
    carry(7);
    Trange& r = open();
    for (int i = 0; i < 3; ++i) {
        clickAt({20, 20});  // off the target
        EXPECT_EQ(shownHoles(), 0);
        EXPECT_TRUE(r.Reloadbut->isVisible());
        EXPECT_FALSE(r.sightVisible());
        press(r.Reloadbut);
        EXPECT_FALSE(r.Reloadbut->isVisible());
    }
    clickAt({500, 330});  // lane 2 on the 1024 layout: 352, 262 .. 718, 403
    EXPECT_EQ(shownHoles(), 1);
    EXPECT_EQ(r.holePosition(0).x(), 500 - 7);
    EXPECT_TRUE(r.Reloadbut->isVisible());
}

TEST_F(TrangeTest, EachVisitStartsEmptyAndTheAimPointIsKept)
{
    Trange& r = open();
    clickAt({540, 160});
    QTest::mouseMove(r.ActiveRDX1, QPoint(600, 300));
    QApplication::processEvents();
    EXPECT_EQ(r.range().AimX, 600);
    EXPECT_EQ(r.range().AimY, 300);
    press(r.ebutton);
    EXPECT_FALSE(r.isVisible());

    carry(5);
    open();
    EXPECT_EQ(shownHoles(), 0);
    EXPECT_EQ(r.range().ShotsFired, 0);
    EXPECT_EQ(r.range().AimX, 600);
    EXPECT_EQ(r.range().AimY, 300);
    // The sight's hot point on the aim point.
    EXPECT_EQ(r.sightPosition() + QPoint(t.gs.AimOffX, t.gs.AimOffY), QPoint(600, 300));
}

// Moves and clicks the player made before the range appeared (still in the
// queue when it is prepared) fire nothing; a click made on the range fires.
TEST_F(TrangeTest, InputQueuedBeforeTheRangeAppearedIsDropped)
{
    Trange& r = scene.form();
    form = &r;
    QWidget* view = r.ActiveRDX1;
    const QPointF p(540, 160);
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseMove, QPointF(600, 300), view->mapToGlobal(QPointF(600, 300)),
                                                      Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    sound.log.clear();
    open();
    QApplication::processEvents();
    EXPECT_EQ(r.range().ShotsFired, 0);
    EXPECT_EQ(shownHoles(), 0);
    EXPECT_TRUE(sound.log.isEmpty());
    EXPECT_EQ(r.range().AimX, 320);
    EXPECT_EQ(r.range().AimY, 240);
    clickAt(p.toPoint());
    EXPECT_EQ(r.range().ShotsFired, 1);
    EXPECT_TRUE(r.holeVisible(0));
}

// Over a hunt screen shown larger than the layout (1920 x 1080 shows the
// 1024 design at 1440 x 1080) the range is shown larger by the same factor;
// its picture, its aim point and its holes keep the layout's pixels.
TEST_F(TrangeTest, ShownLargerTheRangeKeepsTheLayoutsPixels)
{
    QWidget hunt;
    auto* surface = new ScreenCanvas(&hunt);
    surface->resize(1440, 1080);
    t.ctx.huntWindow = &hunt;
    Trange& r = open();
    EXPECT_EQ(r.ActiveRDX1->size(), QSize(1426, 854));
    EXPECT_EQ(r.picture().size(), QSize(1014, 607));
    // A layout pixel is 1426 / 1014 shown pixels (within half a pixel: the shown size is rounded).
    const auto shown = [](int x, int y) { return QPoint(x * 1426 / 1014, y * 854 / 607); };
    QTest::mouseMove(r.ActiveRDX1, shown(608, 288));
    EXPECT_NEAR(r.range().AimX, 608, 1);
    EXPECT_NEAR(r.range().AimY, 288, 1);
    const QPoint hot = r.sightPosition() + QPoint(t.gs.AimOffX, t.gs.AimOffY);
    EXPECT_NEAR(hot.x(), 608, 1);
    EXPECT_NEAR(hot.y(), 288, 1);
    clickAt(shown(544, 160));
    EXPECT_NEAR(r.range().ShotX, 544, 1);
    EXPECT_NEAR(r.range().ShotY, 160, 1);
    ASSERT_TRUE(r.holeVisible(0));
    EXPECT_NEAR(r.holePosition(0).x(), 544 - 5, 1);
    EXPECT_NEAR(r.holePosition(0).y(), 160 - 5, 1);
    delete form;  // before its owner goes
    form = nullptr;
}

TEST_F(TrangeTest, TheHuntScreenOpensTheRangeByNameAndItKeepsTheAimPoint)
{
    ScreenRegistry registry;
    registry.setContext(&t.ctx);
    HuntHooks hooks;
    installTargetRange(hooks, t.ctx, registry);
    ASSERT_TRUE(hooks.prepareRange);
    ASSERT_TRUE(registry.has(QStringLiteral("Trange")));
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        hooks.prepareRange();
        bool acted = false;
        whenModal<Trange>([&](Trange* r) {
            acted = true;
            EXPECT_EQ(r->range().ShotsFired, 0);
            if (visit == 0) {
                EXPECT_EQ(r->range().AimX, 320);
                EXPECT_EQ(r->range().AimY, 240);
            } else {
                EXPECT_EQ(r->range().AimX, 612);
                EXPECT_EQ(r->range().AimY, 288);
                EXPECT_FALSE(r->holeVisible(0));
            }
            QTest::mouseClick(r->ActiveRDX1, Qt::LeftButton, Qt::NoModifier, QPoint(540, 160));
            EXPECT_TRUE(r->holeVisible(0));
            QTest::mouseMove(r->ActiveRDX1, QPoint(612, 288));
            // Exit by its key, the pointer left where it aimed.
            r->ebutton->click();
        });
        registry.showModal(QStringLiteral("Trange"));
        EXPECT_TRUE(acted);
    }
}


// Each lane with a group of holes: where the holes are, the picture changed.
struct LaneCase {
    int weapon;
    QPoint face;  // the middle of the painted target on the 1024 layout
    int spread;
};
const LaneCase kLanes[] = {{5, {518, 278}, 24}, {8, {485, 247}, 40}, {6, {535, 297}, 18}, {1, {491, 210}, 50}};

int changeAround(const QImage& a, const QImage& b, QPoint p)
{
    int sum = 0;
    for (int y = p.y() - 3; y <= p.y() + 3; ++y)
        for (int x = p.x() - 3; x <= p.x() + 3; ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum;
}

TEST_F(TrangeTest, EveryLaneShowsItsHolesWhereTheSightErrorPutsThem)
{
    const bool shots = !qEnvironmentVariableIsEmpty("RW_SHOTS_DIR") &&
                       !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
    for (const LaneCase& c : kLanes) {
        SCOPED_TRACE(c.weapon);
        carry(c.weapon);
        t.gs.SightV[c.weapon] = 3;
        t.gs.SightH[c.weapon] = -2;
        Trange& r = open();
        const QImage before = seen();
        const QPoint group[] = {c.face + QPoint(-c.spread, -c.spread / 2), c.face + QPoint(c.spread / 2, -c.spread),
                                c.face + QPoint(c.spread, c.spread / 2), c.face + QPoint(-c.spread / 2, c.spread)};
        const int fired = std::min(4, int(t.gs.ShotsPerLoad));
        for (int k = 0; k < fired; ++k)
            clickAt(group[k]);
        const QImage after = seen();
        const QPoint shift(9, -6);
        for (int k = 0; k < fired; ++k) {
            EXPECT_TRUE(r.holeVisible(k));
            EXPECT_GT(changeAround(before, after, group[k] + shift), 50) << group[k].x() << "," << group[k].y();
        }
        if (shots) {
            r.move(40, 40);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&r));
            QTest::qWait(300);
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               qEnvironmentVariable("RW_SHOTS_DIR") + QStringLiteral("/range-lane%1.png").arg(t.gs.FlowState)});
        }
        press(r.ebutton);
        t.gs.SightV[c.weapon] = 0;
        t.gs.SightH[c.weapon] = 0;
    }
}

// The range draws the sight in the reticle preset of the settings, its hot
// point on the aim point, as the shot scene does.
TEST_F(TrangeTest, TheReticlePresetReachesTheRangesSight)
{
    carry(8);  // the compound bow: its fibre dot is the mark
    t.gs.ReticleStyle = QStringLiteral("Yellow");
    Trange& r = open();
    QTest::mouseMove(r.ActiveRDX1, QPoint(400, 200));
    QApplication::processEvents();
    ASSERT_EQ(r.sightPosition() + QPoint(t.gs.AimOffX, t.gs.AimOffY), QPoint(400, 200));
    EXPECT_EQ(r.picture().pixel(400, 200) & 0xffffffu, qRgb(255, 230, 0) & 0xffffffu);
    press(r.ebutton);

    t.gs.ReticleStyle = QStringLiteral("Classic");
    open();
    QTest::mouseMove(r.ActiveRDX1, QPoint(400, 200));
    QApplication::processEvents();
    EXPECT_EQ(r.picture().pixel(400, 200) & 0xffffffu, qRgb(250, 200, 40) & 0xffffffu) << "the dot as drawn";
}

}  // namespace
}  // namespace rw::test

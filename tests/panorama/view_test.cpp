#include "panorama_test_support.h"
#include "platform/panorama/panorama_view.h"
#include "support/case_names.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw::test {
namespace {

// A shown 400x300 view with the camp panorama facing "N" (direction 180),
// recording its events as text.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.move(20, 20);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        moveTo(outside);  // where an earlier test left the pointer does not count
        ASSERT_TRUE(view.setPanorama(files.svhPath));
        view.setViewDirection(648000);
        QObject::connect(&view, &PanoramaView::enterHotspot, [this](const QString& n, int s) {
            events.push_back("enter " + n.toStdString() + " " + std::to_string(s));
        });
        QObject::connect(&view, &PanoramaView::leaveHotspot, [this](const QString& n, int s) {
            events.push_back("leave " + n.toStdString() + " " + std::to_string(s));
        });
        QObject::connect(&view, &PanoramaView::selectHotspot,
                         [this](const QString& n) { events.push_back("select " + n.toStdString()); });
        QObject::connect(&view, &PanoramaView::locationChanged,
                         [this](qint64 h, qint64 v) { locations.push_back({h, v}); });
    }

    void moveTo(QPoint p) { QTest::mouseMove(&view, p); }
    void click(QPoint p) { QTest::mouseClick(&view, Qt::LeftButton, {}, p); }

    const QPoint centre{200, 150};
    const QPoint sky{200, 10};
    const QPoint outside{450, 150};  // right of the view
    PanoramaFiles files;
    PanoramaView view;
    std::vector<std::string> events;
    std::vector<std::pair<qint64, qint64>> locations;
};

using Events = std::vector<std::string>;

TEST_F(ViewTest, LoadedPanoramaReportsItsNameAndReadyState)
{
    // Read in, not yet drawn: loading; ready once it is on screen.
    EXPECT_EQ(view.readyState(), PanoramaView::kReadyLoading);
    view.repaint();
    EXPECT_EQ(view.readyState(), 4);
    EXPECT_EQ(view.panoramaName(), QStringLiteral("1Pcamp.svh"));
    // The red column 0 of the picture is at direction 0.25 ("S"), behind the
    // viewer; turning there brings it to the middle.
    view.setViewDirection(900);
    const QImage img = view.renderImage(QSize(400, 300));
    EXPECT_NEAR(reddestColumn(img), 199.5, 1.0);
}

TEST_F(ViewTest, HotspotHitTesting)
{
    struct Case {
        qint64 direction;
        QPointF point;
        const char* hotspot;
    };
    const Case cases[] = {
        {648000, {200, 150}, "^camp"},
        {648000, {200, 30}, ""},            // above the hotspot
        {648000, {10, 150}, ""},            // 29 degrees left: outside 170..190
        {612000, {200, 150}, ""},           // facing 170 exactly: the edge counts, see next
        {0, {200, 150}, "~PPOI31"},         // polygon across the seam
        {1292400, {200, 140}, "~PPOI31"},   // facing 359 degrees
        {0, {200, 100}, ""},                // above the polygon's top
        {306000, {200, 150}, "@guide"},     // facing 85
    };
    for (const Case& c : cases) {
        view.setViewDirection(c.direction);
        const QString expected = c.direction == 612000 ? QStringLiteral("^camp") : QString::fromUtf8(c.hotspot);
        EXPECT_EQ(view.hotspotAt(c.point), expected) << c.direction << " " << c.point.x() << "," << c.point.y();
    }
}

TEST_F(ViewTest, PointerEntersSelectsAndLeaves)
{
    moveTo(sky);
    moveTo(centre);
    moveTo(centre + QPoint(3, 0));  // still inside: nothing new
    click(centre);
    moveTo(sky);
    EXPECT_EQ(events, (Events{"enter ^camp 0", "select ^camp", "leave ^camp 0"}));
}

TEST_F(ViewTest, APointerMovingOverAStillViewDrawsNoNewFrame)
{
    moveTo(centre);
    view.repaint();
    const int drawn = view.framesDrawn();
    EXPECT_GE(drawn, 1);
    for (int k = 1; k <= 10; ++k) {
        moveTo(centre + QPoint(4 * k, 2 * k));
        view.repaint();  // even a whole repaint uses the frame kept
    }
    EXPECT_EQ(view.framesDrawn(), drawn);
    // Turning, zooming or resizing draws a new one.
    view.setViewDirection(view.viewDirection() + 3600);
    view.repaint();
    EXPECT_EQ(view.framesDrawn(), drawn + 1);
    view.setZoom(2);
    view.repaint();
    EXPECT_EQ(view.framesDrawn(), drawn + 2);
    view.resize(380, 300);
    view.repaint();
    EXPECT_EQ(view.framesDrawn(), drawn + 3);
}

// Collects the regions a widget is painted in.
class PaintedRegions : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            painted |= static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

TEST_F(ViewTest, TheLabelFollowsABurstOfPointerMovesToTheLastOne)
{
    moveTo(centre);
    QTest::qWait(50);  // the label has been drawn and its frame is over
    PaintedRegions spy;
    view.installEventFilter(&spy);
    // Moves faster than the display's frames: the label moves at most once a
    // frame, and the last move is drawn when its frame ends.
    for (int k = 1; k <= 10; ++k)
        moveTo(centre + QPoint(3 * k, 0));
    const QPoint last = centre + QPoint(30, 0);
    QTest::qWait(100);
    view.removeEventFilter(&spy);
    EXPECT_GE(spy.paints, 1);
    EXPECT_LE(spy.paints, 10);
    // The label's box lies below and right of the pointer ("Camp").
    EXPECT_TRUE(spy.painted.contains(last + QPoint(16, 22)));
    EXPECT_TRUE(spy.painted.contains(last + QPoint(30, 26)));
    // Only the label's boxes were drawn again.
    EXPECT_FALSE(spy.painted.contains(QPoint(10, 10)));
}

TEST_F(ViewTest, ClickWithoutMoveEntersBeforeSelecting)
{
    click(centre);
    EXPECT_EQ(events, (Events{"enter ^camp 0", "select ^camp"}));
    EXPECT_EQ(view.currentHotspot(), QStringLiteral("^camp"));
}

TEST_F(ViewTest, SwitchOffSilencesHotspotsUntilLeftAndEnteredAgain)
{
    view.setHotspotEvents(false);
    moveTo(centre);
    click(centre);
    EXPECT_TRUE(events.empty());
    view.setHotspotEvents(true);
    moveTo(centre + QPoint(2, 0));
    EXPECT_TRUE(events.empty());   // already pointed at when the switch came on
    moveTo(sky);                    // never reported entered: no leave
    moveTo(centre);
    EXPECT_EQ(events, (Events{"enter ^camp 0"}));
    view.setHotspotEvents(false);
    moveTo(sky);                    // left while off: forgotten
    view.setHotspotEvents(true);
    moveTo(sky + QPoint(1, 0));
    EXPECT_EQ(events, (Events{"enter ^camp 0"}));
}

TEST_F(ViewTest, HandlerThatSwitchesEventsOffAndLoadsAnotherPanorama)
{
    // What the hunt screen does on a select: events off, load, events on.
    PanoramaFiles other;
    QObject::connect(&view, &PanoramaView::selectHotspot, [&](const QString&) {
        view.setHotspotEvents(false);
        view.setPanorama(other.svhPath);
        view.setViewDirection(648000);
        view.setHotspotEvents(true);
    });
    click(centre);
    EXPECT_EQ(events, (Events{"enter ^camp 0", "select ^camp"}));
    EXPECT_EQ(view.readyState(), PanoramaView::kReadyLoading);  // the new one, not yet drawn
    moveTo(sky);
    EXPECT_EQ(events.size(), 2u);  // the new panorama's hotspot was entered silently
}

TEST_F(ViewTest, TurningTheViewUnderThePointerEntersAndLeaves)
{
    moveTo(centre);
    events.clear();
    view.setViewDirection(0);
    view.setViewDirection(648000);
    EXPECT_EQ(events, (Events{"leave ^camp 1", "enter ~PPOI31 1", "leave ~PPOI31 1", "enter ^camp 1"}));
}

TEST_F(ViewTest, ArrowKeysTurnUnderTheStillPointerAndItIsFollowed)
{
    view.setViewDirection(648000 - 15 * 3600);  // facing 165: the centre is off ^camp
    moveTo(centre);
    ASSERT_EQ(view.currentHotspot(), QString());
    events.clear();
    locations.clear();
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.viewDirection(), 648000 - 9 * 3600);
    // ^camp came under the pointer: entered, the hand shows it at once.
    EXPECT_EQ(events, (Events{"enter ^camp 1"}));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations.back(), (std::pair<qint64, qint64>{648000 - 9 * 3600, 0}));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(events.back(), "select ^camp");
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(events.back(), "leave ^camp 1");
    EXPECT_NE(view.cursor().shape(), Qt::PointingHandCursor);
}

// The player's own keys turn and zoom the view; the keys they replaced no longer do.
TEST_F(ViewTest, ReboundKeysMoveTheView)
{
    KeyBindings keys;
    ASSERT_TRUE(keys.setKeys(keyaction::TurnLeft, {Qt::Key_A}).isEmpty());
    ASSERT_TRUE(keys.setKeys(keyaction::TurnRight, {Qt::Key_D}).isEmpty());
    ASSERT_TRUE(keys.setKeys(keyaction::ZoomIn, {(Qt::ControlModifier | Qt::Key_Up).toCombined()}).isEmpty());
    view.setKeyBindings(&keys);
    view.setViewDirection(648000);
    QTest::keyClick(&view, Qt::Key_D);
    EXPECT_EQ(view.viewDirection(), 648000 + 3 * 3600);
    QTest::keyClick(&view, Qt::Key_A);
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(view.viewDirection(), 648000 - 3 * 3600);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.viewDirection(), 648000 - 3 * 3600) << "the old keys are free";
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    QTest::keyClick(&view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_GT(view.zoom(), 1.0);
    // Changed while the view is up: the next key is the new one's.
    ASSERT_TRUE(keys.setKeys(keyaction::TurnRight, {Qt::Key_L}).isEmpty());
    QTest::keyClick(&view, Qt::Key_D);
    EXPECT_EQ(view.viewDirection(), 648000 - 3 * 3600);
    view.setKeyBindings(nullptr);
}

TEST_F(ViewTest, KeyTurnsWithThePointerOffTheViewEnterNothing)
{
    // The centre passes over ^camp, but nothing is pointed at.
    view.setViewDirection(648000 - 15 * 3600);
    moveTo(outside);
    events.clear();
    for (int k = 0; k < 10; ++k)
        QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.currentHotspot(), QString());
    // Enter then takes the hotspot at the centre.
    view.setViewDirection(648000);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(events, (Events{"select ^camp"}));
}

TEST_F(ViewTest, ThePointerShapeShowsTheHotspotUnderThePointerNow)
{
    // Each move shows the hotspot of that position, not of the one before.
    const std::pair<QPoint, bool> moves[] = {{sky, false}, {centre, true}, {centre + QPoint(3, 0), true}, {sky, false}, {centre, true}};
    for (const auto& [point, hand] : moves) {
        moveTo(point);
        EXPECT_EQ(view.cursor().shape() == Qt::PointingHandCursor, hand) << point.x() << "," << point.y();
    }
    // A program turn under the still pointer changes it too.
    view.setViewDirection(0);
    EXPECT_EQ(view.currentHotspot(), QStringLiteral("~PPOI31"));
    view.setViewDirection(306000);
    EXPECT_EQ(view.currentHotspot(), QStringLiteral("@guide"));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ViewTest, NavigationSwitchOffStopsThePlayerNotTheProgram)
{
    view.setNavigation(false);
    locations.clear();
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_EQ(view.viewDirection(), 648000);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    EXPECT_TRUE(locations.empty());
    view.setZoom(1.5);
    view.setViewDirection(3600);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.5);
    EXPECT_EQ(view.viewDirection(), 3600);
    // Hotspots still select.
    view.setViewDirection(648000);
    click(centre);
    EXPECT_EQ(events.back(), "select ^camp");
}

TEST_F(ViewTest, ZoomKeysStayWithinLimits)
{
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view.zoom(), PanoramaView::kMaxZoom);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(view.zoom(), PanoramaView::kMinZoom);
    view.setZoom(100);
    EXPECT_DOUBLE_EQ(view.zoom(), PanoramaView::kMaxZoom);
    // Up and Down are the same zoom keys.
    view.setZoom(1.0);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_GT(view.zoom(), 1.0);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(view.zoom(), PanoramaView::kMinZoom);
}

TEST_F(ViewTest, TurnToGoesTheShortWayAndReportsWhereItEnds)
{
    struct Case {
        double from, to, afterFirstStep;  // degrees; first step 100 ms at 240 degrees a second
    };
    for (const Case c : {Case{170, 10, 146}, Case{350, 30, 14}, Case{10, 340, 346}, Case{90, 91, 91}}) {
        view.setViewDirection(qint64(c.from * 3600));
        locations.clear();
        view.turnTo(qint64(c.to * 3600), 999999999);
        EXPECT_TRUE(view.isTurning());
        view.advanceTurn(100);
        EXPECT_NEAR(view.viewDirectionDegrees(), c.afterFirstStep, 1e-6) << c.from << "->" << c.to;
        view.finishTurn();
        EXPECT_FALSE(view.isTurning());
        EXPECT_EQ(view.viewDirection(), qint64(c.to * 3600));
        ASSERT_FALSE(locations.empty());
        EXPECT_EQ(locations.back().first, qint64(c.to * 3600));
    }
}

TEST_F(ViewTest, TurnToRunsByItself)
{
    view.setViewDirection(0);
    view.turnTo(5 * 3600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isTurning(); }, 2000));
    EXPECT_EQ(view.viewDirection(), 18000);
    EXPECT_EQ(locations.back().first, 18000);
}

TEST_F(ViewTest, SettingTheDirectionEndsATurnAndAlwaysReports)
{
    view.turnTo(0);
    locations.clear();
    view.setViewDirection(648000);
    view.setViewDirection(648000);
    EXPECT_FALSE(view.isTurning());
    EXPECT_EQ(locations.size(), 2u);
    view.setViewDirection(-3600);
    EXPECT_EQ(view.viewDirection(), 1292400);
    view.setViewDirection(1296000 + 7);
    EXPECT_EQ(view.viewDirection(), 7);
}

TEST_F(ViewTest, HotspotDirectionByName)
{
    EXPECT_EQ(view.hotspotDirection(QStringLiteral("^camp")), 648000);
    EXPECT_EQ(view.hotspotDirection(QStringLiteral("~PPOI31")), 0);
    EXPECT_EQ(view.hotspotDirection(QStringLiteral("~ppoi31 ")), 0);
    EXPECT_EQ(view.hotspotDirection(QStringLiteral("@guide")), 306000);
    EXPECT_EQ(view.hotspotDirection(QStringLiteral("^nowhere")), -1);
}

TEST_F(ViewTest, DragTurnsFasterFurtherFromThePress)
{
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    // The drag is stepped by the test's own clock, not the wall clock.
    moveTo(QPoint(260, 200));
    const double beforeNear = view.viewDirectionDegrees();
    view.advanceDrag(120);
    const double near = view.viewDirectionDegrees() - beforeNear;
    moveTo(QPoint(390, 200));
    const double before = view.viewDirectionDegrees();
    view.advanceDrag(120);
    const double far = view.viewDirectionDegrees() - before;
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(390, 200));
    EXPECT_GT(near, 0);
    EXPECT_GT(far, near);
    // A drag is not a click.
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("select ^camp")), 0);
}

TEST(PanoramaViews, TwoViewsKeepTheirOwnState)
{
    PanoramaFiles files;
    PanoramaView a, b;
    ASSERT_TRUE(a.setPanorama(files.svhPath));
    a.setViewDirection(100);
    a.setZoom(2);
    a.setHotspotEvents(false);
    EXPECT_EQ(b.viewDirection(), 0);
    EXPECT_DOUBLE_EQ(b.zoom(), 1);
    EXPECT_TRUE(b.hotspotEvents());
    EXPECT_EQ(b.readyState(), 0);
    EXPECT_TRUE(b.panoramaName().isEmpty());
}

// The ready state tells what the view is doing: empty, loading (read in and
// not yet on screen) or ready (shown).
TEST(PanoramaViews, ReadyStateFollowsTheLoadAndTheFirstFrame)
{
    PanoramaFiles files;
    enum Step { Load, LoadBroken, Show, Hide, Draw };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int ready;
    };
    const Case cases[] = {
        {"nothing loaded", {}, PanoramaView::kReadyEmpty},
        {"loaded into a hidden view", {Load}, PanoramaView::kReadyLoading},
        {"loaded into a shown view, before its first frame", {Show, Load}, PanoramaView::kReadyLoading},
        {"loaded and drawn", {Show, Load, Draw}, PanoramaView::kReadyComplete},
        {"loaded hidden, then shown and drawn", {Load, Show, Draw}, PanoramaView::kReadyComplete},
        {"drawn, then hidden", {Show, Load, Draw, Hide}, PanoramaView::kReadyComplete},
        {"drawn, then another loaded while hidden", {Show, Load, Draw, Hide, Load}, PanoramaView::kReadyLoading},
        {"drawn, then a broken one", {Show, Load, Draw, LoadBroken, Draw}, PanoramaView::kReadyEmpty},
    };
    for (const Case& c : cases) {
        PanoramaView v;
        v.resize(200, 100);
        QSignalSpy failed(&v, &PanoramaView::loadFailed);
        for (Step s : c.steps) {
            switch (s) {
            case Load: ASSERT_TRUE(v.setPanorama(files.svhPath)) << c.what; break;
            case LoadBroken: v.setPanorama(files.folder.file(QStringLiteral("1Pnone.svh"))); break;
            case Show: v.show(); ASSERT_TRUE(QTest::qWaitForWindowExposed(&v)) << c.what; break;
            case Hide: v.hide(); break;
            case Draw: v.repaint(); break;
            }
        }
        EXPECT_EQ(v.readyState(), c.ready) << c.what;
    }
}

TEST(PanoramaViews, ResolutionVariantsShareOnePicture)
{
    PanoramaFiles files;
    PanoramaFiles::description().save(files.folder.file(QStringLiteral("6Pcamp.svh")));
    PanoramaView v;
    // Game-style path with backslashes.
    ASSERT_TRUE(v.setPanorama(files.folder.path() + QStringLiteral("6Pcamp.svh")));
    EXPECT_EQ(v.panoramaName(), QStringLiteral("6Pcamp.svh"));
}

struct BadFileCase {
    const char* what;
    const char* svh;      // nullptr: no .svh file at all
    bool writePicture;
    const char* mentions;
};

class BrokenPanorama : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BrokenPanorama, IsReportedOnceAndLeavesTheViewEmpty)
{
    const BadFileCase& c = GetParam();
    PanoramaFiles good;
    TempFolder t;
    if (c.svh)
        t.write(QStringLiteral("1Pbad.svh"), c.svh);
    if (c.writePicture)
        t.write(QStringLiteral("p.png"), QByteArray("this is no picture"));
    PanoramaView v;
    v.resize(200, 100);
    ASSERT_TRUE(v.setPanorama(good.svhPath));
    QSignalSpy failed(&v, &PanoramaView::loadFailed);
    QSignalSpy left(&v, &PanoramaView::leaveHotspot);
    EXPECT_FALSE(v.setPanorama(t.file(QStringLiteral("1Pbad.svh"))));
    ASSERT_EQ(failed.count(), 1);
    const QString message = failed.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.mentions))) << message.toStdString();
    EXPECT_NE(v.readyState(), 4);
    EXPECT_TRUE(v.panoramaName().isEmpty());
    EXPECT_EQ(v.hotspotDirection(QStringLiteral("^camp")), -1);
    EXPECT_TRUE(v.hotspotAt(QPointF(100, 50)).isEmpty());
    const QImage img = v.renderImage(QSize(50, 20));
    EXPECT_EQ(img.pixel(25, 10), qRgb(0, 0, 0));
    v.grab();  // painting an empty view is fine
    v.setViewDirection(5);
    v.turnTo(7200);
    v.finishTurn();
    EXPECT_EQ(failed.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPanorama,
    ::testing::Values(BadFileCase{"missing file", nullptr, false, "1Pbad.svh was not found"},
                      BadFileCase{"damaged file", "[panorama]\nvfov=abc\n", false, "1Pbad.svh is damaged"},
                      BadFileCase{"missing picture",
                                  "[panorama]\nformat=svh 1\npicture=gone.png\nprojection=cylindrical\nvfov=60\nleft=0\n",
                                  false, "gone.png"},
                      BadFileCase{"damaged picture",
                                  "[panorama]\nformat=svh 1\npicture=p.png\nprojection=cylindrical\nvfov=60\nleft=0\n",
                                  true, "p.png"}),
    test::NamedByWhat());

}  // namespace
}  // namespace rw::test

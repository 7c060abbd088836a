// The fade from one panorama to the next: every frame of it is the old and
// the new picture blended at the view's size, never a blank; with the fade
// off the new panorama replaces the old at once, as a cut.
#include "panorama_test_support.h"
#include "platform/panorama/panorama_view.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace rw::test {
namespace {

// Two panoramas of different colours and picture sizes, each with a mark
// of its own, and a way from the first to the second in front of "N".
struct TwoPlaces {
    TempFolder folder;
    QString from, to;

    TwoPlaces()
    {
        QImage a = markedPicture(720, 180, 100);
        QImage b(1440, 360, QImage::Format_RGB32);
        b.fill(qRgb(220, 180, 40));
        for (int y = 0; y < b.height(); ++y)
            for (int x = 690; x < 700; ++x)
                b.setPixel(x, y, qRgb(20, 200, 60));
        a.save(folder.file(QStringLiteral("a.png")));
        b.save(folder.file(QStringLiteral("b.png")));
        SvhFile f = PanoramaFiles::description();
        f.picture = QStringLiteral("a.png");
        from = folder.file(QStringLiteral("1Pa.svh"));
        f.save(from);
        f.picture = QStringLiteral("b.png");
        f.vfov = 50;
        to = folder.file(QStringLiteral("1Pb.svh"));
        f.save(to);
    }
};

// A shown 320x200 view at the first place, drawn once, facing where the
// mark of the first picture is in sight.
class Crossfade : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(320, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setCrossfade(true);
        ASSERT_TRUE(view.setPanorama(places.from));
        view.setViewDirection(45 * 3600);
        old = frame();
    }

    QImage frame() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The second place alone, as a view of this size facing this way shows it.
    QImage newAlone()
    {
        PanoramaView other;
        other.resize(view.size());
        EXPECT_TRUE(other.setPanorama(places.to));
        other.setViewDirection(view.viewDirection());
        other.setZoom(view.zoom());
        return other.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TwoPlaces places;
    PanoramaView view;
    QImage old;
};

// Every pixel of `shown` is old x weight + new x (1 - weight), give or take
// the rounding of the blend; returns how many are not.
int offBlend(const QImage& shown, const QImage& oldFrame, const QImage& newFrame, double weight)
{
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb s = shown.pixel(x, y), o = oldFrame.pixel(x, y), n = newFrame.pixel(x, y);
            auto near = [&](int sv, int ov, int nv) { return std::abs(sv - (ov * weight + nv * (1 - weight))) <= 3; };
            if (!near(qRed(s), qRed(o), qRed(n)) || !near(qGreen(s), qGreen(o), qGreen(n)) ||
                !near(qBlue(s), qBlue(o), qBlue(n)))
                ++off;
        }
    return off;
}

int blackPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qRgb(qRed(img.pixel(x, y)), qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y))) == qRgb(0, 0, 0);
    return n;
}

TEST_F(Crossfade, EveryFrameBlendsTheOldAndNewPicturesAtTheViewSize)
{
    // The move turns and zooms the old view first, as a walk into the way does.
    view.setZoom(1.61);
    old = frame();
    ASSERT_TRUE(view.setPanorama(places.to));
    view.setZoom(1.0);
    view.setViewDirection(200 * 3600);
    const QImage fresh = newAlone();
    ASSERT_NE(old, fresh);
    ASSERT_EQ(blackPixels(old), 0);
    ASSERT_EQ(blackPixels(fresh), 0);
    // The first frame is the old picture; then a quarter of the fade at a time.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(view.isFading()) << step;
        const double weight = view.fadeWeight();
        EXPECT_NEAR(weight, 1.0 - step * 0.25, 0.01);
        const QImage shown = frame();
        ASSERT_EQ(shown.size(), view.size());
        EXPECT_EQ(offBlend(shown, old, fresh, weight), 0) << "at weight " << weight;
        EXPECT_EQ(blackPixels(shown), 0) << "at weight " << weight;
        view.advanceFade(PanoramaView::kCrossfadeMs / 4);
    }
    // At its end the new place alone.
    view.advanceFade(PanoramaView::kCrossfadeMs / 4 + 1);
    EXPECT_FALSE(view.isFading());
    EXPECT_EQ(frame(), fresh);
}

TEST_F(Crossfade, TheOldPictureStaysWhileTheNewOneIsRead)
{
    // A leave handler that draws while the view is between the two panoramas
    // (the pointer was on the way out) sees the old picture, not a blank.
    view.setViewDirection(648000);
    old = frame();
    QTest::mouseMove(&view, QPoint(160, 100));
    ASSERT_EQ(view.currentHotspot(), QStringLiteral("^camp"));
    QImage between;
    QObject::connect(&view, &PanoramaView::leaveHotspot, [&] { between = frame(); });
    ASSERT_TRUE(view.setPanorama(places.to));
    ASSERT_FALSE(between.isNull());
    EXPECT_EQ(between, old);
    QTest::mouseMove(&view, QPoint(400, 100));
}

TEST_F(Crossfade, RunsOutOnItsOwnOnceTheNewPictureIsShown)
{
    ASSERT_TRUE(view.setPanorama(places.to));
    ASSERT_TRUE(view.isFading());
    view.repaint();
    QTRY_VERIFY_WITH_TIMEOUT(!view.isFading(), 5000);
    // A second move fades from what was on screen.
    ASSERT_TRUE(view.setPanorama(places.from));
    EXPECT_TRUE(view.isFading());
}

TEST_F(Crossfade, AResizeOrAHideEndsItAtOnce)
{
    struct Case {
        const char* what;
        void (*act)(PanoramaView&);
    };
    const Case cases[] = {
        {"resized", [](PanoramaView& v) { v.resize(400, 260); }},
        {"hidden", [](PanoramaView& v) { v.hide(); }},
        {"fade switched off", [](PanoramaView& v) { v.setCrossfade(false); }},
        {"emptied", [](PanoramaView& v) { v.clearPanorama(); }},
    };
    for (const Case& c : cases) {
        view.show();
        view.resize(320, 200);
        view.setCrossfade(true);
        ASSERT_TRUE(view.setPanorama(places.from)) << c.what;
        frame();
        ASSERT_TRUE(view.setPanorama(places.to)) << c.what;
        ASSERT_TRUE(view.isFading()) << c.what;
        c.act(view);
        EXPECT_FALSE(view.isFading()) << c.what;
        // Whatever the view shows now is drawn at its own size, old picture gone.
        if (view.isVisible() && view.description()) {
            EXPECT_EQ(frame(), newAlone()) << c.what;
        }
    }
}

TEST_F(Crossfade, OffOrUnseenTheMoveIsACut)
{
    struct Case {
        const char* what;
        bool fade;
        bool shown;
    };
    const Case cases[] = {{"fade off", false, true}, {"view hidden", true, false}};
    for (const Case& c : cases) {
        view.setCrossfade(c.fade);
        view.setVisible(c.shown);
        ASSERT_TRUE(view.setPanorama(places.from)) << c.what;
        frame();
        ASSERT_TRUE(view.setPanorama(places.to)) << c.what;
        EXPECT_FALSE(view.isFading()) << c.what;
        EXPECT_EQ(view.fadeWeight(), 0) << c.what;
        view.show();
        EXPECT_EQ(frame(), newAlone()) << c.what;
    }
}

TEST_F(Crossfade, AFailedLoadEmptiesTheViewAsItAlwaysHas)
{
    QSignalSpy failed(&view, &PanoramaView::loadFailed);
    EXPECT_FALSE(view.setPanorama(places.folder.file(QStringLiteral("1Pnone.svh"))));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(view.isFading());
    const QImage shown = frame();
    EXPECT_EQ(blackPixels(shown), shown.width() * shown.height());
}

}  // namespace
}  // namespace rw::test

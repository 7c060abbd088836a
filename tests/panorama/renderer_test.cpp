/*
 * Draws small made-up pictures through PanoramaRenderer and checks where things land and that
 * frames agree. A test hands over a picture with its vertical field and left direction by
 * setPicture, narrows or widens the view by setViewFov where that matters, then lets render or
 * renderPart fill a QImage; the field and coordinate tests ask for numbers without drawing.
 * Expected values come from separate trigonometry, from a second renderer, or from the same one
 * with another thread count, kernel or region. The kernel choice belongs to the class and not to
 * one renderer, so the test that changes it must put it back.
 */
#include "panorama_test_support.h"
#include "platform/panorama/panorama_renderer.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rw::test {
namespace {

using Filter = PanoramaRenderer::Filter;

// One view of a picture with a single marked column. With left at 0, column 380 covers the
// directions 190 to 190.5.
struct ColumnCase {
    const char* what;
    int markColumn;     // of a 720-column picture: 2 columns per degree
    double left;        // direction at the picture's left edge
    double direction;   // view direction
    double zoom;
};

// Where a direction lands on a 400-pixel view with a 60-degree field at zoom 1,
// worked out independently of the renderer.
double expectedColumn(const ColumnCase& c)
{
    // The half picks the middle of the marked column: column 380 with left at 0 gives 190.25
    // degrees.
    const double markDir = c.left + (c.markColumn + 0.5) / 2.0;
    // The signed shorter way round, from -180 up to 180. fmod keeps the sign of its first operand,
    // so 540 (a turn and a half) is added to keep that positive for these cases. A mark at 359.75
    // seen from 5 gives 894.75, then 174.75, then -5.25: just left of the middle.
    double delta = std::fmod(markDir - c.direction + 540.0, 360.0) - 180.0;
    // Distance of the flat view from the eye, in pixels. Zoom divides the angle and not the
    // tangent, so zoom 2 leaves 15 degrees on each side.
    const double f = 200.0 / std::tan(30.0 / c.zoom * std::numbers::pi / 180.0);
    // Column 380 seen from 180 at zoom 1: f is 346.4 and delta 10.25, so the mark lies 62.6 pixels
    // right of the middle and the result is 262.1. The half is taken off because pixel 0 has its
    // middle at 0.5, while reddestColumn counts in whole pixel indices.
    return 200.0 + f * std::tan(delta * std::numbers::pi / 180.0) - 0.5;
}

class MarkedColumn : public ::testing::TestWithParam<ColumnCase> {};

// Finds the mark in the drawn frame by its colour and compares it with expectedColumn, so an error
// in the renderer's own mapping cannot hide in the expected value.
TEST_P(MarkedColumn, AppearsWhereItsDirectionIs)
{
    const ColumnCase& c = GetParam();
    PanoramaRenderer r;
    r.setPicture(markedPicture(720, 180, c.markColumn), 60, c.left);
    r.setViewFov(60);
    for (Filter filter : {Filter::Nearest, Filter::Bilinear}) {
        QImage view(400, 240, QImage::Format_RGB32);
        r.render(view, c.direction, c.zoom, filter);
        EXPECT_NEAR(reddestColumn(view), expectedColumn(c), 1.0) << c.what;
        // The whole column is marked, top to bottom.
        const int x = int(reddestColumn(view) + 0.5);
        // The limit lies between the ground's red of 90 and the mark's 255, so bilinear blending
        // at the column's edge may weaken the red somewhat. Both rows stay two pixels clear of the
        // frame's border.
        EXPECT_GT(qRed(view.pixel(x, 2)), 150) << c.what;
        EXPECT_GT(qRed(view.pixel(x, view.height() - 3)), 150) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MarkedColumn,
    ::testing::Values(ColumnCase{"straight ahead", 360, 0, 180.25, 1},
                      ColumnCase{"ten degrees right", 380, 0, 180.0, 1},
                      ColumnCase{"twenty degrees left", 320, 0, 180.0, 1},
                      ColumnCase{"zoomed in", 370, 0, 180.0, 2},
                      ColumnCase{"zoomed further", 362, 0, 180.0, 3.5},
                      ColumnCase{"left edge offset to N", 10, 180, 185.0, 1},
                      ColumnCase{"last column, view across the seam", 719, 0, 5.0, 1},
                      ColumnCase{"first column, view across the seam", 0, 0, 355.0, 1},
                      ColumnCase{"seam with an offset left edge", 715, 90, 85.0, 1.5}),
    test::NamedByWhat());

// tableBuilds counts how often the mapping tables were worked out. A new direction must reuse
// them; a new zoom or view size must not, or the frame would be drawn with the old mapping.
TEST(PanoramaRenderer, TurningOnlyShiftsTheTableAndResizeRebuildsIt)
{
    PanoramaRenderer r;
    r.setPicture(markedPicture(720, 180, 5), 60, 0);
    QImage view(320, 200, QImage::Format_RGB32);
    for (int d = 0; d < 360; d += 7)
        r.render(view, d, 1, Filter::Bilinear);
    // 52 directions, 0 to 357 in steps of 7, were drawn from the first build.
    EXPECT_EQ(r.tableBuilds(), 1);
    r.render(view, 10, 1.5, Filter::Bilinear);
    EXPECT_EQ(r.tableBuilds(), 2);
    QImage bigger(500, 200, QImage::Format_RGB32);
    r.render(bigger, 10, 1.5, Filter::Bilinear);
    EXPECT_EQ(r.tableBuilds(), 3);
}

// The next place's picture: one of the same size and field draws with the
// tables there are (emptying the view between the two keeps them), and what
// it draws is what fresh tables draw.
TEST(PanoramaRenderer, ANewPictureOfTheSameSizeAndFieldKeepsTheTables)
{
    struct Case {
        const char* what;
        QSize size;
        double vfov;
        // Builds after both pictures are drawn: 1 if the second used the first one's tables, 2 if
        // it needed its own.
        int builds;
    };
    const Case cases[] = {
        {"same size and field", {720, 180}, 60, 1},
        {"another width", {1440, 180}, 60, 2},
        {"another height", {720, 200}, 60, 2},
        {"another field", {720, 180}, 50, 2},
    };
    for (const Case& c : cases) {
        PanoramaRenderer r;
        r.setPicture(markedPicture(720, 180, 10), 60, 0);
        QImage view(320, 200, QImage::Format_RGB32);
        r.render(view, 30, 1, Filter::Bilinear);
        r.clear();
        const QImage next = markedPicture(c.size.width(), c.size.height(), 40);
        r.setPicture(next, c.vfov, 0);
        r.render(view, 30, 1, Filter::Bilinear);
        EXPECT_EQ(r.tableBuilds(), c.builds) << c.what;
        PanoramaRenderer fresh;
        fresh.setPicture(next, c.vfov, 0);
        QImage expected(320, 200, QImage::Format_RGB32);
        fresh.render(expected, 30, 1, Filter::Bilinear);
        EXPECT_EQ(view, expected) << c.what;
    }
}

// Blending equal pixels must give back that very colour. Bilinear weights that do not add up to a
// whole, or a read past the picture's edge, would show as a wrong pixel.
TEST(PanoramaRenderer, UniformPictureStaysUniformAcrossTheSeamAndAtAnySize)
{
    QImage pic(512, 128, QImage::Format_RGB32);
    pic.fill(qRgb(10, 200, 30));
    PanoramaRenderer r;
    r.setPicture(pic, 70, 0);
    for (QSize size : {QSize(1, 1), QSize(17, 300), QSize(640, 20), QSize(333, 211)}) {
        QImage view(size, QImage::Format_RGB32);
        // The left edge is at 0, so a view centred on 359.9 has the seam a tenth of a degree from
        // its middle. Three threads are asked for even where the view has a single row.
        r.render(view, 359.9, 1, Filter::Bilinear, 3);
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                ASSERT_EQ(view.pixel(x, y), qRgb(10, 200, 30)) << size.width() << "x" << size.height();
    }
}

// The picture differs from pixel to pixel so that a misplaced row would show, and 177 rows do not
// divide evenly among five threads.
TEST(PanoramaRenderer, ThreadsDrawTheSameFrame)
{
    QImage pic(800, 200, QImage::Format_RGB32);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    PanoramaRenderer r;
    r.setPicture(pic, 60, 30);
    QImage one(300, 177, QImage::Format_RGB32), many(300, 177, QImage::Format_RGB32);
    r.render(one, 123.4, 1.3, Filter::Bilinear, 1);
    r.render(many, 123.4, 1.3, Filter::Bilinear, 5);
    EXPECT_EQ(one, many);
}

TEST(PanoramaRenderer, TallViewIsNarrowedToThePicturesVerticalField)
{
    PanoramaRenderer r;
    r.setPicture(markedPicture(720, 180, 0), 40, 0);
    r.setViewFov(90);
    // A square view cannot show 90 degrees across without leaving the
    // picture's 40 degrees up and down.
    EXPECT_NEAR(r.horizontalFov(QSize(400, 400), 1), 40.0, 1e-9);
    // At 90 degrees across, f is 200 pixels and the 100 rows cover only about 28 degrees, within
    // the picture's 40, so nothing is narrowed.
    EXPECT_NEAR(r.horizontalFov(QSize(400, 100), 1), 90.0, 1e-9);
}

// Each point goes from the view to a direction and height in degrees and back. Direction 355 is
// close to the seam, so a wrapped direction must still lead back to the same pixel.
TEST(PanoramaRenderer, ViewAndSphereCoordinatesAreInverse)
{
    PanoramaRenderer r;
    r.setPicture(markedPicture(720, 180, 0), 60, 0);
    const QSize size(400, 300);
    for (QPointF p : {QPointF(200, 150), QPointF(10, 20), QPointF(390, 280)}) {
        const QPointF s = r.viewToSphere(size, 355, 1.2, p);
        const QPointF back = r.sphereToView(size, 355, 1.2, s);
        EXPECT_NEAR(back.x(), p.x(), 1e-6);
        EXPECT_NEAR(back.y(), p.y(), 1e-6);
    }
    // The middle of the view is the view direction itself, at height 0.
    EXPECT_NEAR(r.viewToSphere(size, 355, 1, QPointF(200, 150)).x(), 355, 1e-9);
    EXPECT_NEAR(r.viewToSphere(size, 355, 1, QPointF(200, 150)).y(), 0, 1e-9);
}

struct KernelCase {
    const char* what;
    QSize picture, view;
    double direction, zoom;
};

// A picture with detail in every channel of that size.
QImage busyPicture(QSize size)
{
    // The three channels follow different patterns, so swapped channels or a neighbouring pixel
    // read by mistake change the result.
    QImage pic(size, QImage::Format_RGB32);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, qRgb(x % 256, (y * 7) % 256, (x * y) % 256));
    return pic;
}

class EveryKernel : public ::testing::TestWithParam<KernelCase> {};

// Kernel 0 draws the reference and each higher one up to bestKernel must match it exactly, without
// tolerance. Where bestKernel is 0 there is nothing to compare.
TEST_P(EveryKernel, DrawsTheSamePixels)
{
    const KernelCase& c = GetParam();
    PanoramaRenderer r;
    r.setPicture(busyPicture(c.picture), 60, 30);
    const int best = PanoramaRenderer::bestKernel();
    for (Filter filter : {Filter::Nearest, Filter::Bilinear}) {
        PanoramaRenderer::setKernel(0);
        QImage plain(c.view, QImage::Format_RGB32);
        r.render(plain, c.direction, c.zoom, filter);
        for (int k = 1; k <= best; ++k) {
            PanoramaRenderer::setKernel(k);
            QImage fast(c.view, QImage::Format_RGB32);
            r.render(fast, c.direction, c.zoom, filter);
            EXPECT_EQ(fast, plain) << c.what << ": kernel " << k << " filter " << int(filter);
        }
    }
    // Gives the choice back to the renderer, which then takes the best kernel. Without this, later
    // tests in the same process would go on with the last kernel set. The checks above are EXPECT
    // and not ASSERT, so a mismatch does not skip this step.
    PanoramaRenderer::setKernel(-1);
    EXPECT_EQ(PanoramaRenderer::kernel(), best);
}

// Eight view columns are drawn together from eight picture pixels read side
// by side when they fit (from one or two pairs of picture rows), else pixel
// by pixel; the cases take every way.
INSTANTIATE_TEST_SUITE_P(
    Views, EveryKernel,
    ::testing::Values(KernelCase{"magnified, one or two row pairs a group", {800, 200}, {300, 177}, 359.7, 1.3},
                      KernelCase{"width leaving a remainder of seven", {800, 200}, {13, 9}, 359.7, 1.3},
                      KernelCase{"a single pixel", {800, 200}, {1, 1}, 359.7, 1.3},
                      KernelCase{"across the seam", {800, 200}, {300, 177}, 30.0, 1},
                      KernelCase{"more than eight picture columns a group", {800, 200}, {64, 40}, 100.0, 1},
                      KernelCase{"rows far apart within a group", {360, 720}, {240, 160}, 200.0, 1}),
    test::NamedByWhat());

TEST(PanoramaRenderer, APartIsThatPartOfTheWholeView)
{
    PanoramaRenderer r;
    r.setPicture(busyPicture({800, 200}), 60, 30);
    const QSize view(320, 200);
    for (Filter filter : {Filter::Nearest, Filter::Bilinear}) {
        QImage whole(view, QImage::Format_RGB32);
        r.render(whole, 42.5, 1.7, filter);
        // A larger image stands for a backing store with the view inside it.
        QImage store(400, 260, QImage::Format_RGB32);
        // A colour the busy picture is not drawn over outside the view, so that stray writes can
        // be seen.
        store.fill(Qt::blue);
        const QPoint at(31, 17);
        // The last two parts reach beyond the view: of the one at 300 only 20 columns count, and
        // of the one at -10, -10 only the 10 by 10 corner. The margin of 31 and 17 keeps that last
        // start inside the store.
        for (QRect part : {QRect(0, 0, 320, 200), QRect(5, 150, 77, 40), QRect(300, 0, 40, 30), QRect(-10, -10, 20, 20)}) {
            const QRect clipped = part & QRect(QPoint(), view);
            const QPoint first = at + part.topLeft();
            // The address is that of the part's own first pixel, even when it lies outside the
            // view, and not that of the view or of the clipped part. Pixels are four bytes wide.
            r.renderPart(store.bits() + qsizetype(first.y()) * store.bytesPerLine() + qsizetype(first.x()) * 4,
                         store.bytesPerLine(), view, part, 42.5, 1.7, filter);
            EXPECT_EQ(store.copy(clipped.translated(at)), whole.copy(clipped)) << part.x() << "," << part.y();
        }
        // Nothing outside the view was touched.
        EXPECT_EQ(store.pixel(at.x() - 1, at.y() - 1), qRgb(0, 0, 255));
        EXPECT_EQ(store.pixel(at.x() + view.width(), at.y() + view.height()), qRgb(0, 0, 255));
    }
}

}  // namespace
}  // namespace rw::test

// The neighbours read ahead by the view: a ready one is shown without
// reading it again, a missing or damaged one is told when the player goes
// there and not before, a changed file is read again.
#include "preload_support.h"
#include "platform/panorama/panorama_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace rw::test {
namespace {

TEST(PanoramaPreload, AReadyNeighbourIsShownWithoutReadingItAgain)
{
    Neighbourhood n;
    PanoramaView view;
    view.resize(200, 100);
    ASSERT_TRUE(view.setPanorama(n.camp.svhPath));
    EXPECT_EQ(view.preloader(), nullptr) << "no reader (and no thread) until there are neighbours";
    view.preloadNeighbours({{QStringLiteral("^camp"), n.paths[3]}});
    ASSERT_NE(view.preloader(), nullptr);
    view.preloader()->waitIdle();
    EXPECT_EQ(view.preloader()->reads(), 1);
    ASSERT_TRUE(view.setPanorama(n.paths[3]));
    EXPECT_EQ(view.preloadHits(), 1);
    EXPECT_EQ(view.panoramaName(), QStringLiteral("1Pn3.svh"));
    PanoramaView plain;
    ASSERT_TRUE(plain.setPanorama(n.paths[3]));
    EXPECT_EQ(view.renderImage(QSize(200, 100)), plain.renderImage(QSize(200, 100)));
    EXPECT_EQ(*view.description(), *plain.description());
}

TEST(PanoramaPreload, TheNearestWaysAreReadFirstAndTheOnePointedAtNext)
{
    Neighbourhood n;
    PanoramaView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseMove(&view, QPoint(450, 150));  // off the view
    ASSERT_TRUE(view.setPanorama(n.camp.svhPath));
    view.setViewDirection(0);
    // Facing 0: the point of interest (0) is nearest, then the guide (85),
    // then the camp (180); a way without a hotspot comes last.
    view.preloadNeighbours({{QString(), n.paths[0]},
                            {QStringLiteral("^camp"), n.paths[1]},
                            {QStringLiteral("@guide"), n.paths[2]},
                            {QStringLiteral("~PPOI31"), n.paths[3]}});
    view.preloader()->waitIdle();
    EXPECT_TRUE(view.preloader()->ready(n.paths[3]));
    EXPECT_TRUE(view.preloader()->ready(n.paths[2]));
    EXPECT_FALSE(view.preloader()->ready(n.paths[1]));
    EXPECT_EQ(view.preloader()->keptCount(), 2);
    // The player turns to the camp and points at it: it is read at once.
    view.setViewDirection(648000);
    QTest::mouseMove(&view, QPoint(200, 150));
    ASSERT_EQ(view.currentHotspot(), QStringLiteral("^camp"));
    view.preloader()->waitIdle();
    EXPECT_TRUE(view.preloader()->ready(n.paths[1]));
    EXPECT_EQ(view.preloader()->keptCount(), 2);
    QTest::mouseMove(&view, QPoint(450, 150));
}

struct FaultCase {
    const char* what;
    const char* svh;  // nullptr: no file
    const char* picture;  // bytes of "p.png", nullptr: none
};

class NeighbourFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NeighbourFault, IsToldWhenThePlayerGoesThereAndNotBefore)
{
    const FaultCase& c = GetParam();
    Neighbourhood n;
    if (c.svh)
        n.camp.folder.write(QStringLiteral("1Pbad.svh"), c.svh);
    if (c.picture)
        n.camp.folder.write(QStringLiteral("p.png"), c.picture);
    const QString bad = n.file("1Pbad.svh");

    // What a view that never read it ahead tells.
    PanoramaView plain;
    QSignalSpy plainFailed(&plain, &PanoramaView::loadFailed);
    EXPECT_FALSE(plain.setPanorama(bad));
    ASSERT_EQ(plainFailed.count(), 1);

    PanoramaView view;
    view.resize(200, 100);
    ASSERT_TRUE(view.setPanorama(n.camp.svhPath));
    QSignalSpy failed(&view, &PanoramaView::loadFailed);
    view.preloadNeighbours({{QStringLiteral("^camp"), bad}, {QString(), n.paths[0]}});
    view.preloader()->waitIdle();
    QCoreApplication::processEvents();
    // Found while the player looks around, and kept to be told.
    EXPECT_EQ(view.preloader()->faults(), QStringList{bad});
    EXPECT_EQ(failed.count(), 0) << "nothing is told before the move";
    // The move: the same message, once, and the view empties as ever.
    EXPECT_FALSE(view.setPanorama(bad));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), plainFailed.at(0).at(0).toString());
    EXPECT_EQ(view.readyState(), PanoramaView::kReadyEmpty);
    EXPECT_EQ(view.preloadHits(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourFault,
    ::testing::Values(
        FaultCase{"missing description", nullptr, nullptr},
        FaultCase{"damaged description", "[panorama]\nvfov=abc\n", nullptr},
        FaultCase{"missing picture", "[panorama]\nformat=svh 1\npicture=p.png\nprojection=cylindrical\nvfov=60\nleft=0\n",
                  nullptr},
        FaultCase{"damaged picture", "[panorama]\nformat=svh 1\npicture=p.png\nprojection=cylindrical\nvfov=60\nleft=0\n",
                  "this is no picture"}),
    [](const ::testing::TestParamInfo<FaultCase>& c) {
        std::string s = c.param.what;
        std::replace(s.begin(), s.end(), ' ', '_');
        return s;
    });

TEST(PanoramaPreload, AFileChangedSinceItWasReadIsReadAgain)
{
    Neighbourhood n;
    PanoramaView view;
    view.preloadNeighbours({{QString(), n.paths[1]}});
    view.preloader()->waitIdle();
    // Mended, or changed: a picture of another size.
    markedPicture(720, 180, 300).save(n.file("n1.png"));
    ASSERT_TRUE(view.setPanorama(n.paths[1]));
    EXPECT_EQ(view.preloadHits(), 0);
    PanoramaView plain;
    ASSERT_TRUE(plain.setPanorama(n.paths[1]));
    EXPECT_EQ(view.renderImage(QSize(120, 60)), plain.renderImage(QSize(120, 60)));

    // A neighbour missing when read and there by the move is shown.
    const QString late = n.file("1Plate.svh");
    view.preloadNeighbours({{QString(), late}});
    view.preloader()->waitIdle();
    ASSERT_EQ(view.preloader()->faults(), QStringList{late});
    QFile::copy(n.paths[2], late);
    QSignalSpy failed(&view, &PanoramaView::loadFailed);
    EXPECT_TRUE(view.setPanorama(late));
    EXPECT_EQ(failed.count(), 0);
}

// While the neighbours are not held (the optics raised over the view) none
// is kept and none is read, not even ways given meanwhile; held again, the
// last ways given are read.
TEST(PanoramaPreload, NeighboursLetGoWhileNotHeldAreReadAgainWhenHeld)
{
    Neighbourhood n;
    PanoramaView view;
    view.resize(200, 100);
    ASSERT_TRUE(view.setPanorama(n.camp.svhPath));
    view.preloadNeighbours({{QString(), n.paths[0]}, {QString(), n.paths[1]}});
    view.preloader()->waitIdle();
    ASSERT_EQ(view.preloader()->keptCount(), 2);
    view.holdNeighbours(false);
    EXPECT_FALSE(view.neighboursHeld());
    EXPECT_EQ(view.preloader()->keptCount(), 0);
    EXPECT_EQ(view.preloader()->keptBytes(), 0);
    view.preloadNeighbours({{QString(), n.paths[2]}});
    view.preloader()->waitIdle();
    EXPECT_EQ(view.preloader()->keptCount(), 0);
    EXPECT_EQ(view.preloader()->reads(), 2);
    view.holdNeighbours(true);
    view.preloader()->waitIdle();
    EXPECT_TRUE(view.preloader()->ready(n.paths[2]));
    EXPECT_EQ(view.preloader()->keptCount(), 1);
    ASSERT_TRUE(view.setPanorama(n.paths[2]));
    EXPECT_EQ(view.preloadHits(), 1);
}

}  // namespace
}  // namespace rw::test

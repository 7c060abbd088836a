// The neighbours read ahead: a ready one is shown without reading it again,
// a missing or damaged one is told when the player goes there and not
// before, a changed file is read again, and the reader keeps a few at most
// whatever its callers do at once.
#include "panorama_test_support.h"
#include "platform/panorama/panorama_preload.h"
#include "platform/panorama/panorama_view.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace rw::test {
namespace {

// Panoramas 1Pn0 .. 1Pn7 of their own pictures, beside the camp.
struct Neighbourhood {
    PanoramaFiles camp;
    QStringList paths;

    Neighbourhood()
    {
        for (int i = 0; i < 8; ++i) {
            const QString pic = QStringLiteral("n%1.png").arg(i);
            markedPicture(360, 90, 10 * i).save(camp.folder.file(pic));
            SvhFile f = PanoramaFiles::description();
            f.picture = pic;
            paths.push_back(camp.folder.file(QStringLiteral("1Pn%1.svh").arg(i)));
            f.save(paths.back());
        }
    }
    QString file(const char* name) const { return camp.folder.file(QString::fromLatin1(name)); }
};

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

TEST(PanoramaPreload, KeepsAFewAtMostTheWantedFirst)
{
    Neighbourhood n;
    PanoramaPreloader p(3);
    p.want(n.paths);
    p.waitIdle();
    EXPECT_EQ(p.reads(), 3);
    EXPECT_EQ(p.keptCount(), 3);
    const qsizetype one = PanoramaPicture(markedPicture(360, 90, 0)).sizeInBytes();
    EXPECT_EQ(p.keptBytes(), 3 * one);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.ready(n.paths[i])) << i;
    EXPECT_FALSE(p.ready(n.paths[5]));
    // The player points at the way to the sixth: it is read, the last kept goes.
    p.prefer(n.paths[5]);
    p.waitIdle();
    EXPECT_EQ(p.keptCount(), 3);
    EXPECT_TRUE(p.ready(n.paths[5]));
    EXPECT_FALSE(p.ready(n.paths[2]));
    // A place with no ways out keeps nothing.
    p.want({});
    EXPECT_EQ(p.keptCount(), 0);
    EXPECT_EQ(p.keptBytes(), 0);
}

TEST(PanoramaPreload, ManyCallersAtOnceLeaveItWholeAndBounded)
{
    Neighbourhood n;
    for (int round = 0; round < 3; ++round) {
        PanoramaPreloader p(2);
        std::atomic<bool> stop = false;
        std::atomic<int> overfull = 0;
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t)
            callers.emplace_back([&, t] {
                for (int i = 0; !stop; ++i) {
                    const QString& a = n.paths[(i + t) % 8];
                    switch ((i + t) % 4) {
                    case 0: p.want({a, n.paths[(i * 3) % 8], n.paths[(i + 5) % 8]}); break;
                    case 1: p.prefer(a); break;
                    case 2:
                        if (auto r = p.ready(a); r && (!r->ok() || r->picture.isNull()))
                            ++overfull;
                        break;
                    default:
                        if (p.keptCount() > p.capacity())
                            ++overfull;
                        break;
                    }
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        stop = true;
        for (auto& c : callers)
            c.join();
        EXPECT_EQ(overfull, 0);
        EXPECT_LE(p.keptCount(), 2);
        // Destroyed while it may still be reading: it stops and lets go.
    }
}

}  // namespace
}  // namespace rw::test

// How many threads the view draws with, what a turning frame looks like and
// how much the renderer keeps beside the picture.
#include "panorama_test_support.h"
#include "platform/panorama/panorama_renderer.h"
#include "platform/panorama/panorama_view.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace rw::test {
namespace {

using Filter = PanoramaRenderer::Filter;

// Runs the body with this thread allowed only on its first processor.
template <typename F>
void onOneProcessor(F body)
{
    // Pid 0 means the calling thread, and threads started inside body inherit its mask. The
    // ASSERTs return from this helper alone, so when the mask can't be read or set, body is
    // skipped and the calling test goes on.
    cpu_set_t old, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
    int first = 0;
    // The first allowed processor need not be 0: a process confined to processors 2 and 3 gives
    // first = 2. Asking for one outside the allowed set may make the call fail.
    while (!CPU_ISSET(first, &old))
        ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    body();
    sched_setaffinity(0, sizeof old, &old);
}

TEST(PanoramaThreads, CountTheProcessorsTheGameMayRunOn)
{
    onOneProcessor([] {
        EXPECT_EQ(PanoramaRenderer::processorsAllowed(), 1);
        PanoramaView view;
        EXPECT_EQ(view.renderThreads(), 1);
    });
    PanoramaView view;
    EXPECT_EQ(view.renderThreads(), std::clamp(PanoramaRenderer::processorsAllowed(), 1, PanoramaView::kMaxRenderThreads));
}

TEST(PanoramaThreads, ManyThreadsOnOneProcessorDrawTheSameFrame)
{
    PanoramaRenderer r;
    r.setPicture(markedPicture(720, 180, 100), 60, 0);
    QImage one(640, 400, QImage::Format_RGB32), many(640, 400, QImage::Format_RGB32);
    r.render(one, 50, 1, Filter::Bilinear, 1);
    onOneProcessor([&] {
        // Each round overwrites many, so the comparison below sees the twentieth frame.
        for (int k = 0; k < 20; ++k)
            r.render(many, 50, 1, Filter::Bilinear, 8);
    });
    EXPECT_EQ(one, many);
}

TEST(PanoramaView, ATurningFrameIsTheStillFrameOfItsDirection)
{
    PanoramaFiles files;
    PanoramaView view;
    view.resize(400, 300);
    ASSERT_TRUE(view.setPanorama(files.svhPath));
    view.setViewDirection(170 * 3600);
    const QImage still = view.renderImage(view.size());
    EXPECT_EQ(view.renderImage(view.size(), PanoramaView::kTurningFilter), still);
}

TEST(PanoramaRenderer, TablesAreSmallBesideTheFrameAndFollowTheViewSize)
{
    PanoramaRenderer r;
    r.setPicture(markedPicture(4096, 1024, 5), 62.5, 0);
    QImage big(2400, 1500, QImage::Format_RGB32);
    r.render(big, 10, 1, Filter::Bilinear);
    // RGB32 takes 4 bytes a pixel: 2400 x 1500 x 4 = 14,400,000, so the tables must stay under
    // 9,600,000. For the 400 x 250 frame the limit falls to 400,000.
    const size_t frameBytes = size_t(big.sizeInBytes());
    EXPECT_LT(r.tableBytes(), frameBytes * 2 / 3);
    QImage small(400, 250, QImage::Format_RGB32);
    r.render(small, 10, 1, Filter::Bilinear);
    // A smaller view gives the larger one's tables back.
    EXPECT_LT(r.tableBytes(), size_t(small.sizeInBytes()));
}

TEST(PanoramaPicture, IsSharedNotCopied)
{
    const PanoramaPicture picture(markedPicture(720, 180, 5));
    EXPECT_EQ(picture.size(), QSize(720, 180));
    PanoramaRenderer a, b;
    a.setPicture(picture, 60, 0);
    b.setPicture(picture, 60, 0);
    // constBits() gives the pixel address without detaching, so equal pointers prove that the
    // renderers read one stored image; equal pixels would not.
    EXPECT_EQ(a.picture().padded().constBits(), picture.padded().constBits());
    EXPECT_EQ(b.picture().padded().constBits(), picture.padded().constBits());
}

}  // namespace
}  // namespace rw::test

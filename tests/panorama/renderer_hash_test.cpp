// The renderer's pictures, pinned: a table of views is drawn and each frame's
// pixels hashed. The hashes were taken from the renderer before its picture
// store, tables and row pool were reworked; a change to the mapping, the
// filters or the rounding shows here as a changed hash.
#include "platform/panorama/panorama_renderer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rw::test {
namespace {

using Filter = PanoramaRenderer::Filter;

// Noise in every channel and bit, so that every pixel read matters.
QImage noisePicture(QSize size, uint32_t seed)
{
    QImage pic(size, QImage::Format_RGB32);
    for (int y = 0; y < pic.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(pic.scanLine(y));
        for (int x = 0; x < pic.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    return pic;
}

uint64_t hashOf(const QImage& img, QRect part)
{
    uint64_t h = 1469598103934665603ull;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            h ^= line[x];
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct HashCase {
    const char* what;
    QSize picture;
    double vfov, left, viewFov;
    QSize view;
    double direction, zoom;
    uint64_t bilinear, nearest;  // the frame's hash with each filter
};

class PinnedPicture : public ::testing::TestWithParam<HashCase> {};

// Every kernel, one thread or several, whole or drawn in parts: the same hash.
TEST_P(PinnedPicture, HashesAsBefore)
{
    const HashCase& c = GetParam();
    PanoramaRenderer r;
    r.setPicture(noisePicture(c.picture, uint32_t(c.picture.width() * 31 + c.picture.height())), c.vfov, c.left);
    r.setViewFov(c.viewFov);
    const QRect all(QPoint(0, 0), c.view);
    for (int kernel = 0; kernel <= PanoramaRenderer::bestKernel(); ++kernel) {
        PanoramaRenderer::setKernel(kernel);
        for (auto [filter, expected] : {std::pair{Filter::Bilinear, c.bilinear}, std::pair{Filter::Nearest, c.nearest}}) {
            for (int threads : {1, 3}) {
                QImage view(c.view, QImage::Format_RGB32);
                r.render(view, c.direction, c.zoom, filter, threads);
                const uint64_t got = hashOf(view, all);
                EXPECT_EQ(got, expected) << c.what << ", kernel " << kernel << ", "
                                         << (filter == Filter::Bilinear ? "bilinear" : "nearest") << ", " << threads
                                         << " threads: 0x" << std::hex << got;
            }
            // Into memory starting on a page (a shared backing store) and
            // 16 bytes on: a large frame's rows are written past the caches
            // in whole groups or in halves.
            for (size_t shift : {size_t(0), size_t(16)}) {
                const qsizetype bpl = qsizetype(c.view.width()) * 4;
                const size_t bytes = (size_t(bpl) * size_t(c.view.height()) + shift + 4095) & ~size_t(4095);
                std::unique_ptr<uchar, decltype(&std::free)> mem(static_cast<uchar*>(std::aligned_alloc(4096, bytes)),
                                                                 &std::free);
                r.renderPart(mem.get() + shift, bpl, c.view, all, c.direction, c.zoom, filter, 1);
                const QImage store(mem.get() + shift, c.view.width(), c.view.height(), bpl, QImage::Format_RGB32);
                EXPECT_EQ(hashOf(store, all), expected) << c.what << " on a page + " << shift << ", kernel " << kernel;
            }
            // In four parts, one of them at an odd column.
            QImage parts(c.view, QImage::Format_RGB32);
            const int mx = c.view.width() / 2 + 3, my = c.view.height() / 3;
            for (QRect part : {QRect(0, 0, mx, my), QRect(mx, 0, c.view.width() - mx, my),
                               QRect(0, my, mx, c.view.height() - my),
                               QRect(mx, my, c.view.width() - mx, c.view.height() - my)})
                r.renderPart(parts.bits() + qsizetype(part.y()) * parts.bytesPerLine() + qsizetype(part.x()) * 4,
                             parts.bytesPerLine(), c.view, part, c.direction, c.zoom, filter, 2);
            EXPECT_EQ(hashOf(parts, all), expected) << c.what << " in parts, kernel " << kernel;
        }
    }
    PanoramaRenderer::setKernel(-1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PinnedPicture,
    ::testing::Values(
        HashCase{"the game's view of a main picture", {4096, 1024}, 62.5, 0, 60, {1014, 607}, 150.0, 1, 0x3636f3a30eb70377ull,
                 0x85c9fc902728eceull},
        HashCase{"the same zoomed in", {4096, 1024}, 62.5, 0, 60, {1014, 607}, 33.3, 2.7, 0x36b93ec7d8a26805ull,
                 0x7903b9342067e50aull},
        HashCase{"across the seam", {4096, 1024}, 62.5, 90, 60, {640, 380}, 90.2, 1, 0x4c91cb4e08924877ull,
                 0xbdbe496e954c62bull},
        HashCase{"a detailed optics picture", {6144, 1536}, 40, 0, 30, {800, 480}, 359.95, 1, 0xa1464f4239cbea41ull,
                 0x565fe1b20fb64763ull},
        HashCase{"an odd width and height", {1001, 333}, 55, 12, 60, {333, 211}, 271.7, 1.3, 0x501065bd89bb41f7ull,
                 0x9ea42ef06f4c4dfbull},
        HashCase{"a tall field, rows far apart", {360, 720}, 120, 0, 60, {240, 160}, 200, 1, 0x2b4bac028630221bull,
                 0xe97fc3bd0c7fd7bbull},
        HashCase{"a view narrowed by its height", {720, 180}, 40, 0, 90, {200, 300}, 10, 1, 0x5332296a8c83c30aull,
                 0xac664cfac202d11cull},
        HashCase{"a view wider than the picture", {512, 128}, 70, 0, 60, {1500, 300}, 5, 1, 0xa022082b7676979aull,
                 0xde2e74049d5e14ffull},
        HashCase{"a 4K window: magnified, written past the caches", {4096, 1024}, 62.5, 0, 60, {3840, 2160}, 123.4, 1,
                 0x65313713854beb5aull, 0xa20692ea4f176d43ull},
        HashCase{"a tiny view", {800, 200}, 60, 30, 60, {7, 3}, 359.7, 1.3, 0x53cd16eaf929ac00ull,
                 0xe8286945bfb2e61bull}));

}  // namespace
}  // namespace rw::test

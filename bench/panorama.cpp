// Panorama view rendering speed: our lookup-table renderer against FFmpeg's
// v360 filter doing the same cylinder-to-flat remap.
//
//   bench_panorama [frames] [v360-still-frames] [v360-turn-frames]
//
// Renders `frames` (default 1000) frames of a 4096x1024 cylindrical picture
// into a 1024x607 view, nearest and bilinear, one core and all cores, for a
// still view and for a turn (direction changing every frame). v360 runs with
// one thread on a looped still picture; for the turn its yaw is changed before
// every frame through the filter graph's command interface (what sendcmd does).
#include "platform/panorama/panorama_renderer.h"

#include <QColor>
#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPicW = 4096, kPicH = 1024, kViewW = 1024, kViewH = 607;

QImage testPicture()
{
    QImage img(kPicW, kPicH, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < kPicH; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kPicW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28);
            const int r = (x * 255 / kPicW + noise) & 255;
            const int g = (y * 255 / kPicH + ((x / 64 + y / 64) % 2) * 60) & 255;
            const int b = ((x ^ y) & 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return img;
}

double msPerFrame(Clock::duration d, int frames)
{
    return std::chrono::duration<double, std::milli>(d).count() / frames;
}

struct Ours {
    double still, turn;
};

Ours timeOurs(rw::PanoramaRenderer& r, rw::PanoramaRenderer::Filter filter, int threads, int frames)
{
    QImage target(kViewW, kViewH, QImage::Format_RGB32);
    r.render(target, 0, 1, filter, threads);  // builds the table
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i)
        r.render(target, 30.0, 1, filter, threads);
    auto t1 = Clock::now();
    for (int i = 0; i < frames; ++i)
        r.render(target, i * 0.37, 1, filter, threads);
    auto t2 = Clock::now();
    return {msPerFrame(t1 - t0, frames), msPerFrame(t2 - t1, frames)};
}

// Times v360 on `frames` frames; `turn` changes the yaw before each one.
// Returns a negative number when the graph cannot be built.
double timeV360(const QImage& pic, double vfov, double hfovView, double vfovView, int frames, bool turn)
{
    AVFilterGraph* graph = avfilter_graph_alloc();
    graph->nb_threads = 1;
    AVFilterContext* src = nullptr;
    AVFilterContext* sink = nullptr;
    char args[256];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1",
                  kPicW, kPicH, int(AV_PIX_FMT_GBRP));
    if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph) < 0
        || avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph) < 0) {
        avfilter_graph_free(&graph);
        return -1;
    }
    char desc[512];
    std::snprintf(desc, sizeof desc,
                  "v360=input=cylindrical:output=flat:ih_fov=360:iv_fov=%.4f:h_fov=%.4f:v_fov=%.4f:w=%d:h=%d:interp=line",
                  vfov, hfovView, vfovView, kViewW, kViewH);
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = src;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink;
    int rc = avfilter_graph_parse_ptr(graph, desc, &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (rc < 0 || avfilter_graph_config(graph, nullptr) < 0) {
        avfilter_graph_free(&graph);
        return -1;
    }
    if (graph->nb_filters != 3)
        std::printf("  note: the v360 graph has %u filters (a conversion was added)\n", graph->nb_filters);

    AVFrame* in = av_frame_alloc();
    in->format = AV_PIX_FMT_GBRP;
    in->width = kPicW;
    in->height = kPicH;
    av_frame_get_buffer(in, 0);
    for (int y = 0; y < kPicH; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        for (int x = 0; x < kPicW; ++x) {
            in->data[0][y * in->linesize[0] + x] = uint8_t(qGreen(line[x]));
            in->data[1][y * in->linesize[1] + x] = uint8_t(qBlue(line[x]));
            in->data[2][y * in->linesize[2] + x] = uint8_t(qRed(line[x]));
        }
    }
    AVFrame* out = av_frame_alloc();
    auto one = [&](int i) {
        if (turn) {
            char yaw[32], res[64];
            std::snprintf(yaw, sizeof yaw, "%.3f", std::fmod(i * 0.37, 360.0) - 180.0);
            avfilter_graph_send_command(graph, "v360", "yaw", yaw, res, sizeof res, 0);
        }
        in->pts = i;
        if (av_buffersrc_add_frame_flags(src, in, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return;
        while (av_buffersink_get_frame(sink, out) >= 0)
            av_frame_unref(out);
    };
    one(0);  // first frame builds v360's maps
    auto t0 = Clock::now();
    for (int i = 1; i <= frames; ++i)
        one(i);
    auto t1 = Clock::now();
    av_frame_free(&out);
    av_frame_free(&in);
    avfilter_graph_free(&graph);
    return msPerFrame(t1 - t0, frames);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int v360Still = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const int v360Turn = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));

    const QImage pic = testPicture();
    // The picture's natural vertical field as a cylinder: half height over radius.
    const double vfov = 2 * std::atan((kPicH / 2.0) / (kPicW / (2 * M_PI))) * 180 / M_PI;
    rw::PanoramaRenderer r;
    r.setPicture(pic, vfov, 0);
    r.setViewFov(60);
    const double hfovView = r.horizontalFov(QSize(kViewW, kViewH), 1);
    const double f = r.focalLength(QSize(kViewW, kViewH), 1);
    const double vfovView = 2 * std::atan((kViewH / 2.0) / f) * 180 / M_PI;
    std::printf("panorama %dx%d (vfov %.2f), view %dx%d (h_fov %.2f, v_fov %.2f), %d frames, %d cores\n",
                kPicW, kPicH, vfov, kViewW, kViewH, hfovView, vfovView, frames, cores);

    using F = rw::PanoramaRenderer::Filter;
    const Ours n1 = timeOurs(r, F::Nearest, 1, frames);
    const Ours b1 = timeOurs(r, F::Bilinear, 1, frames);
    const Ours nN = timeOurs(r, F::Nearest, cores, frames);
    const Ours bN = timeOurs(r, F::Bilinear, cores, frames);
    std::printf("%-22s %10s %10s\n", "ours, ms per frame", "still", "turning");
    std::printf("%-22s %10.3f %10.3f\n", "nearest, 1 core", n1.still, n1.turn);
    std::printf("%-22s %10.3f %10.3f\n", "bilinear, 1 core", b1.still, b1.turn);
    std::printf("%-22s %10.3f %10.3f\n", "nearest, all cores", nN.still, nN.turn);
    std::printf("%-22s %10.3f %10.3f\n", "bilinear, all cores", bN.still, bN.turn);
    std::printf("lookup table builds: %d\n", r.tableBuilds());
    std::fflush(stdout);

    const double vs = timeV360(pic, vfov, hfovView, vfovView, v360Still, false);
    const double vt = timeV360(pic, vfov, hfovView, vfovView, v360Turn, true);
    if (vs < 0 || vt < 0) {
        std::printf("v360: the filter graph could not be built\n");
        return 1;
    }
    std::printf("v360 interp=line, 1 thread: still %.3f ms (%d frames), turning %.3f ms (%d frames)\n",
                vs, v360Still, vt, v360Turn);
    std::printf("ratio v360 / ours, bilinear 1 core: still %.1fx (target 6x), turning %.1fx (target 50x)\n",
                vs / b1.still, vt / b1.turn);
    std::printf("ratio v360 / ours, nearest 1 core:  still %.1fx, turning %.1fx\n", vs / n1.still, vt / n1.turn);
    return 0;
}

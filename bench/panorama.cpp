// Panorama view rendering speed: our renderer against FFmpeg's v360 filter
// doing the same cylinder-to-flat remap, like for like (our bilinear against
// v360 interp=line, our nearest against interp=near).
//
//   bench_panorama [rounds] [our-frames] [v360-still-frames] [v360-turn-frames]
//   bench_panorama --frames N [still|turning] [bilinear|nearest] [threads] [WxH]
//   bench_panorama --sizes [rounds] [threads] [turning filter] [WxH ...]
//
// The second form draws only our N frames and prints nothing else of note:
// for timing the whole process from outside (`/usr/bin/time -v`, say) and
// comparing two builds of the renderer.
//
// A 4096x1024 cylindrical picture is drawn into a 1024x607 view (the game's
// full-screen view) facing one way (still) or turning a little every frame.
// Before timing anything the two sides draw the same view and the pictures
// are compared: a ratio is printed only when they agree (mean difference of
// the channels under kAgree levels of 255).
//
// Timing: the program pins itself to one processor (four for the threaded
// row, the number of threads the game draws with), and runs the sides in
// short alternating blocks, `rounds` times (default 9), so that a change of
// load hits both alike. Each figure is the median over the rounds with the
// lowest and highest round beside it, in milliseconds of processor time per
// frame (the thread's own CPU clock: time the processor spent on other
// programs is not counted); the threaded row is wall-clock time. Ratios are
// taken round by round and their median printed.
#include "platform/panorama/panorama_renderer.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <sched.h>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace {

constexpr int kPicW = 4096, kPicH = 1024, kViewW = 1024, kViewH = 607;
constexpr double kAgree = 2.0;
constexpr double kTurnStep = 0.37;  // degrees per frame while turning
using Filter = rw::PanoramaRenderer::Filter;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A landscape-like picture: smooth bands and gradients, soft-edged blocks,
// a little noise. Fine enough to show a wrong direction or field at once,
// smooth enough that the two sides' half-pixel conventions do not swamp the
// comparison.
QImage testPicture()
{
    QImage img(kPicW, kPicH, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < kPicH; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kPicW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = double(seed >> 29);
            const double a = 2 * M_PI * x / kPicW;
            const double blocks = 40 * std::sin(a * 24) * std::sin(2 * M_PI * y / 256.0);
            const int r = int(120 + 80 * std::sin(a * 3) + blocks + noise);
            const int g = int(40 + 170.0 * y / kPicH + 0.5 * blocks);
            const int b = int(128 + 90 * std::cos(a * 7 + y / 90.0) + noise);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

struct Stats {
    double median, low, high;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double med = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {med, v.front(), v.back()};
}

// One v360 graph: cylindrical picture in, flat view out.
class V360 {
public:
    V360(const QImage& pic, double vfov, double hfovView, double vfovView, const char* interp, QSize view = {kViewW, kViewH})
    {
        m_graph = avfilter_graph_alloc();
        m_graph->nb_threads = 1;
        char args[256];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1", kPicW, kPicH,
                      int(AV_PIX_FMT_GBRP));
        if (avfilter_graph_create_filter(&m_src, avfilter_get_by_name("buffer"), "in", args, nullptr, m_graph) < 0
            || avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, m_graph)
                   < 0)
            return;
        char desc[512];
        std::snprintf(desc, sizeof desc,
                      "v360=input=cylindrical:output=flat:ih_fov=360:iv_fov=%.4f:h_fov=%.4f:v_fov=%.4f:w=%d:h=%d:interp=%s",
                      vfov, hfovView, vfovView, view.width(), view.height(), interp);
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        outputs->name = av_strdup("in");
        outputs->filter_ctx = m_src;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = m_sink;
        const int rc = avfilter_graph_parse_ptr(m_graph, desc, &inputs, &outputs, nullptr);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        if (rc < 0 || avfilter_graph_config(m_graph, nullptr) < 0)
            return;
        if (m_graph->nb_filters != 3)
            std::printf("  note: the v360 graph has %u filters (a conversion was added)\n", m_graph->nb_filters);
        m_in = av_frame_alloc();
        m_in->format = AV_PIX_FMT_GBRP;
        m_in->width = kPicW;
        m_in->height = kPicH;
        av_frame_get_buffer(m_in, 0);
        for (int y = 0; y < kPicH; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
            for (int x = 0; x < kPicW; ++x) {
                m_in->data[0][y * m_in->linesize[0] + x] = uint8_t(qGreen(line[x]));
                m_in->data[1][y * m_in->linesize[1] + x] = uint8_t(qBlue(line[x]));
                m_in->data[2][y * m_in->linesize[2] + x] = uint8_t(qRed(line[x]));
            }
        }
        m_out = av_frame_alloc();
        m_ok = true;
    }
    ~V360()
    {
        av_frame_free(&m_out);
        av_frame_free(&m_in);
        avfilter_graph_free(&m_graph);
    }
    bool ok() const { return m_ok; }

    // One frame with that yaw (degrees, 0 = the picture's middle column);
    // `keep` fills `view` with the result.
    void frame(double yaw, QImage* keep = nullptr)
    {
        if (yaw != m_yaw) {
            char text[32], res[64];
            std::snprintf(text, sizeof text, "%.4f", yaw);
            avfilter_graph_send_command(m_graph, "v360", "yaw", text, res, sizeof res, 0);
            m_yaw = yaw;
        }
        m_in->pts = m_pts++;
        if (av_buffersrc_add_frame_flags(m_src, m_in, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return;
        while (av_buffersink_get_frame(m_sink, m_out) >= 0) {
            if (keep) {
                *keep = QImage(m_out->width, m_out->height, QImage::Format_RGB32);
                for (int y = 0; y < m_out->height; ++y) {
                    auto* line = reinterpret_cast<QRgb*>(keep->scanLine(y));
                    for (int x = 0; x < m_out->width; ++x)
                        line[x] = qRgb(m_out->data[2][y * m_out->linesize[2] + x], m_out->data[0][y * m_out->linesize[0] + x],
                                       m_out->data[1][y * m_out->linesize[1] + x]);
                }
            }
            av_frame_unref(m_out);
        }
    }

private:
    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_src = nullptr;
    AVFilterContext* m_sink = nullptr;
    AVFrame* m_in = nullptr;
    AVFrame* m_out = nullptr;
    double m_yaw = 0;
    int64_t m_pts = 0;
    bool m_ok = false;
};

// Mean difference of the channels, 0..255.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(la[x]) - qRed(lb[x])) + std::abs(qGreen(la[x]) - qGreen(lb[x]))
                   + std::abs(qBlue(la[x]) - qBlue(lb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// The processors this program may run on.
std::vector<int> allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
    return cpus;
}

bool pinTo(const std::vector<int>& cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus)
        CPU_SET(c, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// A frame starting on a page, as the game's is: at a large window the view
// draws straight into the backing store, which the display server shares
// and which therefore starts on a page.
QImage frameOnPage(QSize size)
{
    const qsizetype bpl = qsizetype(size.width()) * 4;
    const size_t bytes = (size_t(bpl) * size_t(size.height()) + 4095) & ~size_t(4095);
    void* mem = std::aligned_alloc(4096, bytes);
    return QImage(static_cast<uchar*>(mem), size.width(), size.height(), bpl, QImage::Format_RGB32,
                  [](void* p) { std::free(p); }, mem);
}

// Our renderer alone: `frames` frames of the benchmark's view.
int oursOnly(int frames, bool turn, Filter filter, int threads, QSize view)
{
    rw::PanoramaRenderer r;
    const QImage pic = testPicture();
    r.setPicture(pic, 2 * std::atan((kPicH / 2.0) / (kPicW / (2 * M_PI))) * 180 / M_PI, 0);
    r.setViewFov(60);
    QImage target = frameOnPage(view);
    double dir = 30;
    r.render(target, dir, 1, filter, threads);
    const double t0 = cpuMs(), w0 = wallMs();
    for (int i = 0; i < frames; ++i) {
        if (turn)
            dir = std::fmod(dir + kTurnStep, 360.0);
        r.render(target, dir, 1, filter, threads);
    }
    std::printf("%d %s %s frames of %dx%d, %d threads: %.3f ms each, %.3f ms of wall clock (kernel %d)\n", frames,
                turn ? "turning" : "still", filter == Filter::Bilinear ? "bilinear" : "nearest", view.width(),
                view.height(), threads, (cpuMs() - t0) / frames, (wallMs() - w0) / frames, rw::PanoramaRenderer::kernel());
    return 0;
}

// The machine's load, for the record: other programs share the processors.
std::string loadAverage()
{
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    char text[64] = "?";
    if (f) {
        if (!std::fgets(text, sizeof text, f))
            text[0] = 0;
        std::fclose(f);
    }
    std::string s(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The per-round ratio of two rows, median and spread.
Stats ratioOf(const std::vector<double>& num, const std::vector<double>& den)
{
    std::vector<double> q;
    for (size_t k = 0; k < num.size() && k < den.size(); ++k)
        q.push_back(num[k] / den[k]);
    return stats(q);
}

// --sizes: for each view size our still and turning frames against v360 of
// the same size, our turning frame against our still one, `threads` threads
// against one (wall clock, both free to run on every allowed processor) and our
// one-core still frame against the write floor: the time this processor takes
// to fill a frame's bytes with memset, measured in the same rounds.
int sizesMode(int rounds, Filter turnFilter, int threads, const std::vector<QSize>& sizes)
{
    const std::vector<int> cpus = allowedCpus();
    const int home = cpus.empty() ? -1 : cpus[cpus.size() / 2];
    const std::vector<int> one{home};
    const bool pinned = home >= 0 && pinTo(one);
    std::printf("kernel %d; %s; %d rounds; %d processors allowed; load average %s\n", rw::PanoramaRenderer::kernel(),
                pinned ? ("pinned to processor " + std::to_string(home)).c_str() : "NOT pinned", rounds,
                int(cpus.size()), loadAverage().c_str());
    std::printf("turning filter: %s\n", turnFilter == Filter::Bilinear ? "bilinear" : "nearest");
    const QImage pic = testPicture();
    const double vfov = 2 * std::atan((kPicH / 2.0) / (kPicW / (2 * M_PI))) * 180 / M_PI;
    bool allAgree = true;
    for (const QSize size : sizes) {
        rw::PanoramaRenderer r;
        r.setPicture(pic, vfov, 0);
        r.setViewFov(60);
        const double hfovView = r.horizontalFov(size, 1);
        const double vfovView = 2 * std::atan((size.height() / 2.0) / r.focalLength(size, 1)) * 180 / M_PI;
        V360 still(pic, vfov, hfovView, vfovView, "line", size);
        V360 turn(pic, vfov, hfovView, vfovView, turnFilter == Filter::Bilinear ? "line" : "near", size);
        if (!still.ok() || !turn.ok()) {
            std::printf("v360: the filter graph could not be built\n");
            return 1;
        }
        // Do both sides draw the same picture?
        QImage ours(size, QImage::Format_RGB32), theirs;
        bool agree = true;
        for (auto [filter, graph] : {std::pair{Filter::Bilinear, &still}, std::pair{turnFilter, &turn}}) {
            r.render(ours, 180 + 23.0, 1, filter);
            graph->frame(23.0, &theirs);
            graph->frame(0);
            const double diff = meanDifference(ours, theirs);
            agree = agree && diff < kAgree;
            std::printf("size %dx%d picture check, %s: mean difference %.2f of 255\n", size.width(), size.height(),
                        filter == Filter::Bilinear ? "bilinear / interp=line" : "nearest / interp=near", diff);
        }
        allAgree = allAgree && agree;

        const double pixels = double(size.width()) * size.height();
        const double scale = (1024.0 * 607.0) / pixels;
        const int ourFrames = std::max(6, int(60 * scale));
        const int v360Still = std::max(2, int(12 * scale));
        const int v360Turn = 2;
        std::vector<uint32_t> floorBuffer(size_t(pixels), 0);
        QImage target = frameOnPage(size);
        double ourDir = 30, theirYaw = 0;
        auto ourBlock = [&](Filter filter, bool turning, int n, bool wall) {
            r.render(target, ourDir, 1, filter, n);
            r.render(target, ourDir, 1, filter, n);
            const double t0 = wall ? wallMs() : cpuMs();
            for (int i = 0; i < ourFrames; ++i) {
                if (turning)
                    ourDir = std::fmod(ourDir + kTurnStep, 360.0);
                r.render(target, ourDir, 1, filter, n);
            }
            return ((wall ? wallMs() : cpuMs()) - t0) / ourFrames;
        };
        auto theirBlock = [&](V360& graph, bool turning, int frames) {
            graph.frame(theirYaw);
            const double t0 = cpuMs();
            for (int i = 0; i < frames; ++i) {
                if (turning)
                    theirYaw = std::fmod(theirYaw + kTurnStep + 180.0, 360.0) - 180.0;
                graph.frame(theirYaw);
            }
            return (cpuMs() - t0) / frames;
        };
        auto floorBlock = [&] {
            const double t0 = cpuMs();
            for (int i = 0; i < ourFrames; ++i)
                std::memset(floorBuffer.data(), i & 0xFF, floorBuffer.size() * 4);
            return (cpuMs() - t0) / ourFrames;
        };
        std::vector<double> oursStill, oursTurn, v360S, v360T, floorMs, wallOne, wallMany;
        // Each of our blocks follows a v360 block, so both find the caches
        // alike. The threaded blocks run on every processor the program may
        // use, as the game does: the scheduler puts the threads where the
        // machine is idle.
        for (int round = 0; round < rounds; ++round) {
            v360S.push_back(theirBlock(still, false, v360Still));
            oursStill.push_back(ourBlock(Filter::Bilinear, false, 1, false));
            v360T.push_back(theirBlock(turn, true, v360Turn));
            oursTurn.push_back(ourBlock(turnFilter, true, 1, false));
            floorMs.push_back(floorBlock());
            if (pinned)
                pinTo(cpus);
            wallOne.push_back(ourBlock(Filter::Bilinear, false, 1, true));
            wallMany.push_back(ourBlock(Filter::Bilinear, false, threads, true));
            if (pinned)
                pinTo(one);
        }
        const char* rowNames[] = {"ours still", "v360 still", "ours turning", "v360 turning", "write floor",
                                  "ours still, 1 thread (wall)", "ours still, threads (wall)"};
        const std::vector<double>* rowsMs[] = {&oursStill, &v360S, &oursTurn, &v360T, &floorMs, &wallOne, &wallMany};
        std::printf("size %dx%d ms per frame (median, lowest, highest):\n", size.width(), size.height());
        for (int k = 0; k < 7; ++k) {
            const Stats s = stats(*rowsMs[k]);
            std::printf("  %-30s %9.3f %9.3f %9.3f\n", rowNames[k], s.median, s.low, s.high);
        }
        const int W = size.width(), H = size.height();
        if (agree) {
            std::printf("size %dx%d still %.1fx\n", W, H, ratioOf(v360S, oursStill).median);
            std::printf("size %dx%d turning %.1fx\n", W, H, ratioOf(v360T, oursTurn).median);
        } else {
            std::printf("size %dx%d: the pictures do not agree, no ratio against v360\n", W, H);
        }
        std::printf("size %dx%d turn/still %.2fx\n", W, H, ratioOf(oursTurn, oursStill).median);
        std::printf("size %dx%d threads %d speedup %.2fx\n", W, H, threads, ratioOf(wallOne, wallMany).median);
        std::printf("size %dx%d floor %.2fx\n", W, H, ratioOf(oursStill, floorMs).median);
        std::fflush(stdout);
    }
    std::printf("load average at the end %s\n", loadAverage().c_str());
    return allAgree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--sizes") {
        // --sizes [rounds] [threads] [turning filter: bilinear|nearest] [WxH ...]
        const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
        const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
        const Filter turnFilter = argc > 4 && std::string(argv[4]) == "nearest" ? Filter::Nearest : Filter::Bilinear;
        std::vector<QSize> sizes;
        for (int k = 5; k < argc; ++k) {
            int w = 0, h = 0;
            if (std::sscanf(argv[k], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
                sizes.emplace_back(w, h);
        }
        if (sizes.empty())
            sizes = {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)};
        return sizesMode(rounds, turnFilter, threads, sizes);
    }
    if (argc > 2 && std::string(argv[1]) == "--frames") {
        const bool turn = argc > 3 && std::string(argv[3]) == "turning";
        const bool nearest = argc > 4 && std::string(argv[4]) == "nearest";
        const int threads = argc > 5 ? std::max(1, std::atoi(argv[5])) : 1;
        int w = kViewW, h = kViewH;
        if (argc > 6 && (std::sscanf(argv[6], "%dx%d", &w, &h) != 2 || w < 1 || h < 1))
            w = kViewW, h = kViewH;
        return oursOnly(std::max(1, std::atoi(argv[2])), turn, nearest ? Filter::Nearest : Filter::Bilinear, threads,
                        QSize(w, h));
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int ourFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const int v360Still = argc > 3 ? std::max(1, std::atoi(argv[3])) : 12;
    const int v360Turn = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;

    const std::vector<int> cpus = allowedCpus();
    const int home = cpus.empty() ? -1 : cpus[cpus.size() / 2];
    std::vector<int> one{home}, four;
    for (size_t k = 0; k < cpus.size() && four.size() < 4; ++k)
        four.push_back(cpus[(cpus.size() / 2 + k) % cpus.size()]);
    const bool pinned = home >= 0 && pinTo(one);

    const QImage pic = testPicture();
    // The picture's natural vertical field as a cylinder: half height over radius.
    const double vfov = 2 * std::atan((kPicH / 2.0) / (kPicW / (2 * M_PI))) * 180 / M_PI;
    rw::PanoramaRenderer r;
    r.setPicture(pic, vfov, 0);
    r.setViewFov(60);
    const QSize viewSize(kViewW, kViewH);
    const double hfovView = r.horizontalFov(viewSize, 1);
    const double f = r.focalLength(viewSize, 1);
    const double vfovView = 2 * std::atan((kViewH / 2.0) / f) * 180 / M_PI;
    std::printf("panorama %dx%d (vfov %.2f), view %dx%d (h_fov %.2f, v_fov %.2f); kernel %d; %s\n", kPicW, kPicH, vfov,
                kViewW, kViewH, hfovView, vfovView, rw::PanoramaRenderer::kernel(),
                pinned ? ("pinned to processor " + std::to_string(home)).c_str() : "NOT pinned");
    std::printf("%d rounds; a block is %d of our frames, %d v360 still frames, %d v360 turning frames\n", rounds,
                ourFrames, v360Still, v360Turn);

    V360 line(pic, vfov, hfovView, vfovView, "line");
    V360 near(pic, vfov, hfovView, vfovView, "near");
    if (!line.ok() || !near.ok()) {
        std::printf("v360: the filter graph could not be built\n");
        return 1;
    }

    // --- do both sides draw the same picture? -------------------------------
    // v360's yaw 0 faces the picture's middle column, our direction 180 with
    // the picture's left edge at 0.
    const double checkYaw = 23.0;
    QImage ours(viewSize, QImage::Format_RGB32), theirs;
    bool agree = true;
    for (auto [filter, graph, name] : {std::tuple{Filter::Bilinear, &line, "bilinear / interp=line"},
                                       std::tuple{Filter::Nearest, &near, "nearest / interp=near"}}) {
        r.render(ours, 180 + checkYaw, 1, filter);
        graph->frame(checkYaw, &theirs);
        graph->frame(0);
        const double diff = meanDifference(ours, theirs);
        r.render(ours, 180 + checkYaw + 3, 1, filter);
        const double shifted = meanDifference(ours, theirs);
        std::printf("picture check, %s: mean difference %.2f of 255 (%s); 3 degrees off it is %.2f\n", name, diff,
                    diff < kAgree ? "same picture" : "NOT the same picture", shifted);
        agree = agree && diff < kAgree;
    }
    std::fflush(stdout);

    // --- timing -------------------------------------------------------------
    struct Row {
        const char* name;
        std::function<double()> run;  // ms per frame for one block
        std::vector<double> ms;
    };
    double ourDir = 30, theirYaw = 0;
    auto ourBlock = [&](Filter filter, bool turn, int threads) {
        return [&, filter, turn, threads] {
            QImage target = frameOnPage(viewSize);
            r.render(target, ourDir, 1, filter, threads);
            const bool wall = threads > 1;
            const double t0 = wall ? wallMs() : cpuMs();
            for (int i = 0; i < ourFrames; ++i) {
                if (turn)
                    ourDir = std::fmod(ourDir + kTurnStep, 360.0);
                r.render(target, ourDir, 1, filter, threads);
            }
            return ((wall ? wallMs() : cpuMs()) - t0) / ourFrames;
        };
    };
    auto theirBlock = [&](V360& graph, bool turn, int frames) {
        return [&, turn, frames] {
            graph.frame(theirYaw);  // a still block starts from maps already built
            const double t0 = cpuMs();
            for (int i = 0; i < frames; ++i) {
                if (turn)
                    theirYaw = std::fmod(theirYaw + kTurnStep + 180.0, 360.0) - 180.0;
                graph.frame(theirYaw);
            }
            return (cpuMs() - t0) / frames;
        };
    };
    std::vector<Row> rows;
    rows.push_back({"ours bilinear, still", ourBlock(Filter::Bilinear, false, 1), {}});
    rows.push_back({"v360 interp=line, still", theirBlock(line, false, v360Still), {}});
    rows.push_back({"ours nearest, still", ourBlock(Filter::Nearest, false, 1), {}});
    rows.push_back({"v360 interp=near, still", theirBlock(near, false, v360Still), {}});
    rows.push_back({"ours bilinear, turning", ourBlock(Filter::Bilinear, true, 1), {}});
    rows.push_back({"v360 interp=line, turning", theirBlock(line, true, v360Turn), {}});
    rows.push_back({"ours nearest, turning", ourBlock(Filter::Nearest, true, 1), {}});
    rows.push_back({"v360 interp=near, turning", theirBlock(near, true, v360Turn), {}});
    const size_t threadedFrom = rows.size();
    rows.push_back({"ours bilinear, still, 4 threads", ourBlock(Filter::Bilinear, false, 4), {}});
    rows.push_back({"ours bilinear, turning, 4 threads", ourBlock(Filter::Bilinear, true, 4), {}});

    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < rows.size(); ++k) {
            const bool threaded = k >= threadedFrom;
            if (threaded && pinned)
                pinTo(four);
            rows[k].ms.push_back(rows[k].run());
            if (threaded && pinned)
                pinTo(one);
        }

    std::printf("\n%-36s %9s %9s %9s\n", "ms per frame", "median", "lowest", "highest");
    for (const Row& row : rows) {
        const Stats s = stats(row.ms);
        std::printf("%-36s %9.3f %9.3f %9.3f%s\n", row.name, s.median, s.low, s.high,
                    &row - rows.data() >= std::ptrdiff_t(threadedFrom) ? "  (wall clock)" : "");
    }
    if (!agree) {
        std::printf("\nthe pictures do not agree: no ratios\n");
        return 1;
    }
    auto ratio = [&](size_t v360Row, size_t oursRow, const char* name) {
        std::vector<double> q;
        for (int k = 0; k < rounds; ++k)
            q.push_back(rows[v360Row].ms[size_t(k)] / rows[oursRow].ms[size_t(k)]);
        const Stats s = stats(q);
        std::printf("%-36s %8.1fx %8.1fx %8.1fx\n", name, s.median, s.low, s.high);
    };
    std::printf("\n%-36s %9s %9s %9s\n", "v360 / ours, one core, like for like", "median", "lowest", "highest");
    ratio(1, 0, "bilinear, still (target 8x)");
    ratio(5, 4, "bilinear, turning (target 60x)");
    ratio(3, 2, "nearest, still");
    ratio(7, 6, "nearest, turning");
    std::printf("lookup table builds: %d\n", r.tableBuilds());
    return 0;
}

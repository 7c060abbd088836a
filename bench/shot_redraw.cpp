// The shot scene's redraw: our compositor showing a clip enlarged 3x
// (960 x 720) with the sight moving over it, at 30 redraws a second, against
// FFmpeg doing the plain part of the same work with one thread: decoding the
// same clip and scaling each frame to 960 x 720 with nearest-neighbour.
//
//   bench_shot_redraw [clip.avi] [runs]
//
// Both sides are timed in processor time of the whole process (our decoding
// runs on its own thread), over the whole length of the clip; "per redraw"
// divides by the redraws the scene makes in that time (30 a second).
#include "core/paths.h"
#include "core/services.h"
#include "platform/compositor/compositor.h"

#include <QApplication>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class StepClock : public rw::Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    qint64 steadyMs() override { return ms; }
    void spin() override {}
    // The compositor asks for no calls of the clock.
    int callAfter(qint64, std::function<void()>) override { return 0; }
    void cancel(int) override {}
    qint64 ms = 0;
};

struct Result {
    double cpu = 0;
    int redraws = 0;
    qint64 clipMs = 0;
};

// Our scene: clip at depth 10 scaled 3x at (27, -57) on a 1014 x 607 stage,
// the rifle's sight at depth 5 following a moving aim point.
Result ours(const QString& clip, const QString& sight)
{
    StepClock clock;
    rw::rdx::Control control(clock);
    control.resize(1014, 607);
    control.setRateSetting(30);
    auto stage = control.Stage();
    stage->setColor(0);
    auto src = rw::rdx::as<rw::rdx::AVSource>(control.NewObject("RDXCOM.AVSource"));
    src->Load(clip);
    auto sprite = rw::rdx::as<rw::rdx::DynamicDataSprite>(control.NewObject("RDXCOM.DynamicDataSprite"));
    sprite->SetData(src);
    sprite->setDestination(stage);
    auto scale = rw::rdx::as<rw::rdx::ScaleEffect>(control.NewObject("RDXCOM.ScaleEffect"));
    scale->setParams(0, 3, 0, 3);
    sprite->ApplyEffect(scale);
    sprite->setPosition(27, -57, 10);
    auto img = rw::rdx::as<rw::rdx::SingleImage>(control.NewObject("RDXCOM.SingleImage"));
    img->Load(sight);
    img->setTransparencyColor(255);
    auto sightSprite = rw::rdx::as<rw::rdx::StaticDataSprite>(control.NewObject("RDXCOM.StaticDataSprite"));
    sightSprite->SetData(img);
    sightSprite->setDestination(stage);

    Result r;
    r.clipMs = src->lengthMs();
    // Let the decoder fill its queue before timing, as it does while the scene is prepared.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double start = cpuSeconds();
    src->Play(0, 0, 0);
    for (int i = 0; src->getstate() == 0; ++i) {
        clock.ms = (i * 1000LL) / 30;
        // The decoder runs ahead on its thread; wait (sleeping) for the frame of this moment.
        for (int w = 0; w < 2000 && !src->frameReadyForNow(); ++w)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        sightSprite->setPosition(300 + (i * 7) % 400 - 159, 200 + (i * 3) % 200 - 65, 5);
        control.redraw();
        ++r.redraws;
    }
    r.cpu = cpuSeconds() - start;
    return r;
}

// FFmpeg alone, one thread: decode every frame and scale it to 960 x 720, nearest-neighbour.
Result ffmpeg(const QString& clip)
{
    Result r;
    AVFormatContext* fmt = nullptr;
    const QByteArray name = QFile::encodeName(clip);
    if (avformat_open_input(&fmt, name.constData(), nullptr, nullptr) < 0)
        return r;
    avformat_find_stream_info(fmt, nullptr);
    const AVCodec* dec = nullptr;
    const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    AVCodecContext* ctx = avcodec_alloc_context3(dec);
    avcodec_parameters_to_context(ctx, fmt->streams[stream]->codecpar);
    ctx->thread_count = 1;
    avcodec_open2(ctx, dec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* sws = nullptr;
    std::vector<uint8_t> out(960 * 720 * 4);
    uint8_t* dst[4] = {out.data(), nullptr, nullptr, nullptr};
    int lines[4] = {960 * 4, 0, 0, 0};
    int frames = 0;
    const double start = cpuSeconds();
    auto drain = [&] {
        while (avcodec_receive_frame(ctx, frame) == 0) {
            sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), 960, 720, AV_PIX_FMT_RGB32,
                                       SWS_POINT, nullptr, nullptr, nullptr);
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, lines);
            ++frames;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == stream && avcodec_send_packet(ctx, pkt) == 0)
            drain();
        av_packet_unref(pkt);
    }
    avcodec_send_packet(ctx, nullptr);
    drain();
    r.cpu = cpuSeconds() - start;
    r.clipMs = frames * 1000LL / 15;
    r.redraws = frames;
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString content = rw::PathMap::defaultContentFolder();
    const QString clip = argc > 1 ? QString::fromLocal8Bit(argv[1]) : content + QStringLiteral("Vmain/P16a.avi");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString sight = content + QStringLiteral("pict/rifle00.bmp");
    if (!QFileInfo::exists(clip)) {
        std::fprintf(stderr, "no clip %s\n", qPrintable(clip));
        return 1;
    }
    // Best of several runs for each side (the machine may be busy).
    Result best, ref;
    for (int i = 0; i < runs; ++i) {
        const Result o = ours(clip, sight);
        if (i == 0 || o.cpu < best.cpu)
            best = o;
        const Result f = ffmpeg(clip);
        if (i == 0 || f.cpu < ref.cpu)
            ref = f;
    }
    const double seconds = best.clipMs / 1000.0;
    const double perRedraw = best.cpu / best.redraws * 1000;
    const double refPerRedraw = ref.cpu / (seconds * 30) * 1000;
    std::printf("clip %s: %.1f s, %d redraws at 30 a second\n", qPrintable(QFileInfo(clip).fileName()), seconds, best.redraws);
    std::printf("ours   (decode + 3x scale + sprites + sight): %.1f ms processor time, %.3f ms a redraw\n", best.cpu * 1000,
                perRedraw);
    std::printf("ffmpeg (decode + scale to 960x720, 1 thread):  %.1f ms processor time for %d frames, %.3f ms a redraw\n",
                ref.cpu * 1000, ref.redraws, refPerRedraw);
    std::printf("ratio ours / ffmpeg: %.2f\n", best.cpu / ref.cpu);
    std::printf("share of one core at 30 redraws a second: %.2f %%\n", best.cpu / seconds * 100);
    return 0;
}

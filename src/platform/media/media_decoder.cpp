/*
 * Reads media files through FFmpeg: it tells what a clip holds, fetches a single picture, and
 * decodes sound and picture on threads of their own. The work goes through `Track`, which is used
 * in a fixed order: open the file, open one track's decoder, then seek or pull frames. The sound
 * thread converts frames to the mixer's format and appends them to an `AudioSource` until the
 * track ends, breaks or is cancelled. The picture thread fills a short queue that the player looks
 * at and pops. A restart raises a generation number under the queue's mutex, and work begun for an
 * older generation is thrown away.
 */
#include "platform/media/media_decoder.h"

#include "platform/media/audio_output.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

namespace rw {

namespace {

QString avText(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// The demuxer, the decoder of one track and a packet and a frame, released together.
struct Track {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Set by openDecoder, and negative until a track is found; st() indexes with it, so st() and
    // seekMs may be called only after openDecoder has succeeded.
    int stream = -1;
    bool flushed = false;  // the demuxer is exhausted and the decoder drained

    // The FFmpeg release functions accept null pointers, so a track that failed halfway through
    // opening is released here as well.
    ~Track()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVStream* st() const { return format->streams[stream]; }

    // Opens the demuxer; returns 0 or an FFmpeg error code.
    int openFile(const QByteArray& path)
    {
        int r = avformat_open_input(&format, path.constData(), nullptr, nullptr);
        if (r < 0)
            return r;
        // A sound file whose header says everything (WAV) needs no look
        // into its samples; that look costs more than the rest of opening.
        bool complete = format->nb_streams > 0;
        // One track that is not sound, or lacks a codec, rate, channel count or duration, is
        // enough to require the longer look.
        for (unsigned i = 0; i < format->nb_streams && complete; ++i) {
            const AVStream* s = format->streams[i];
            const AVCodecParameters* p = s->codecpar;
            complete = p->codec_type == AVMEDIA_TYPE_AUDIO && p->codec_id != AV_CODEC_ID_NONE
                && p->sample_rate > 0 && p->ch_layout.nb_channels > 0 && s->duration != AV_NOPTS_VALUE;
        }
        if (complete)
            return 0;
        // The limit is in AV_TIME_BASE units, so this is half a second of the stream.
        format->max_analyze_duration = AV_TIME_BASE / 2;
        return avformat_find_stream_info(format, nullptr);
    }

    // Opens the decoder of the best track of `type`; returns 0 or an error code.
    int openDecoder(AVMediaType type)
    {
        const AVCodec* decoder = nullptr;
        // A missing track comes back as AVERROR_STREAM_NOT_FOUND, which probeClip tells apart from
        // a track that is there but cannot be decoded.
        stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        if (stream < 0)
            return stream;
        if (!decoder)
            return AVERROR_DECODER_NOT_FOUND;
        codec = avcodec_alloc_context3(decoder);
        if (!codec)
            return AVERROR(ENOMEM);
        int r = avcodec_parameters_to_context(codec, st()->codecpar);
        if (r < 0)
            return r;
        codec->pkt_timebase = st()->time_base;
        r = avcodec_open2(codec, decoder, nullptr);
        if (r < 0)
            return r;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        return packet && frame ? 0 : AVERROR(ENOMEM);
    }

    // The next decoded frame of the track into `frame`: 0, AVERROR_EOF or an error.
    int next()
    {
        for (;;) {
            // The decoder is asked before it is fed, because one packet may give several frames
            // and some decoders need several packets for one. EAGAIN means that it wants more
            // input.
            const int r = avcodec_receive_frame(codec, frame);
            if (r != AVERROR(EAGAIN))
                return r;
            if (flushed)
                return AVERROR_EOF;
            if (av_read_frame(format, packet) < 0) {
                // Any read failure counts as the end of the input. The null packet makes the
                // decoder hand out the frames it still holds back, which the next turns of the
                // loop collect.
                avcodec_send_packet(codec, nullptr);
                flushed = true;
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped; the next one may decode.
                avcodec_send_packet(codec, packet);
            }
            av_packet_unref(packet);
        }
    }

    // `rounding`: how a moment between two stream ticks is taken (down: to
    // the frame that covers it).
    void seekMs(qint64 ms, AVRounding rounding = AV_ROUND_NEAR_INF)
    {
        // Clip time starts at 0 while a stream's timestamps may not, so the stream's start time is
        // added here and taken off again in frameTimeMs. In a 1/12800 time base 1000 ms is 12800
        // ticks, plus that start.
        qint64 ts = av_rescale_q_rnd(ms, AVRational{1, 1000}, st()->time_base, rounding);
        if (st()->start_time != AV_NOPTS_VALUE)
            ts += st()->start_time;
        av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD);
        // Drops frames held from the old position and takes the decoder out of its draining state,
        // so that decoding can go on after the end had been reached.
        avcodec_flush_buffers(codec);
        flushed = false;
    }
};

// The track's length in ms, or -1 when unknown, so that a std::max over several tracks lets a
// known length win.
qint64 streamMs(const AVStream* st)
{
    if (st->duration == AV_NOPTS_VALUE || st->duration <= 0)
        return -1;
    return av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
}

// The YUVJ formats have the same memory layout as the plain ones and differ in using the full
// value range. `fullRange` is set for them and otherwise left as the caller passed it.
AVPixelFormat plainFormat(AVPixelFormat f, bool& fullRange)
{
    switch (f) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    default: return f;
    }
}

}  // namespace

bool probeClip(const QString& path, ClipInfo& info, QString& problem)
{
    info = ClipInfo{};
    Track t;
    int r = t.openFile(QFile::encodeName(path));
    if (r < 0) {
        problem = QStringLiteral("Cannot open the media file %1 (%2).").arg(path, avText(r));
        return false;
    }
    QString trackProblem;
    qint64 length = -1;
    // One demuxer, and each track's decoder opened in turn to see that it works.
    const auto release = [&t] {
        // openDecoder overwrites these pointers without freeing them, so they must be released
        // before the next track is opened. The calls also null them, which keeps the destructor
        // from freeing them twice.
        avcodec_free_context(&t.codec);
        av_frame_free(&t.frame);
        av_packet_free(&t.packet);
    };
    r = t.openDecoder(AVMEDIA_TYPE_AUDIO);
    if (r == 0) {
        info.hasAudio = true;
        length = std::max(length, streamMs(t.st()));
    } else if (r != AVERROR_STREAM_NOT_FOUND) {
        trackProblem = avText(r);
    }
    release();
    r = t.openDecoder(AVMEDIA_TYPE_VIDEO);
    // A decoder that opens but knows no picture size leaves r at 0 and falls through to the branch
    // below, which reports it.
    if (r == 0 && t.codec->width > 0 && t.codec->height > 0) {
        info.hasVideo = true;
        info.videoSize = QSize(t.codec->width, t.codec->height);
        AVRational rate = t.st()->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = t.st()->r_frame_rate;
        // The duration of one frame, rounded to the nearest ms and at least 1: 25/1 gives 40,
        // 30000/1001 gives 33. Without a usable rate 40 is taken.
        info.frameMs = rate.num > 0 && rate.den > 0 ? std::max<qint64>(1, av_rescale(1000, rate.den, rate.num))
                                                    : 40;
        length = std::max(length, streamMs(t.st()));
    } else if (r != AVERROR_STREAM_NOT_FOUND) {
        trackProblem = r < 0 ? avText(r) : QStringLiteral("no picture size");
    }
    release();
    // One playable track is enough; a problem with the other is then dropped without a report.
    if (!info.hasAudio && !info.hasVideo) {
        problem = QStringLiteral("The media file %1 holds no sound or picture that can be played%2.")
                      .arg(path, trackProblem.isEmpty() ? QString() : " (" + trackProblem + ")");
        return false;
    }
    // The container's own duration, in microseconds, is used when neither track gave a length; if
    // that is missing too, lengthMs becomes 0.
    if (length < 0 && t.format->duration != AV_NOPTS_VALUE)
        length = av_rescale(t.format->duration, 1000, AV_TIME_BASE);
    info.lengthMs = std::max<qint64>(0, length);
    return true;
}

// --- AudioDecoder ---------------------------------------------------------------

AudioDecoder::AudioDecoder(const QString& path, std::shared_ptr<AudioSource> source)
    : m_source(std::move(source))
{
    const QByteArray name = QFile::encodeName(path);
    m_thread = std::thread([this, name] { run(name); });
}

// The flag is looked at once per decoded frame, so the join may wait for the opening of the file
// or for the frame in hand.
AudioDecoder::~AudioDecoder()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

// However the decoding ends, even when the file does not open, finishDecoding is reached. Without
// it a source played to its end would wait for more sound forever.
void AudioDecoder::run(const QByteArray& path)
{
    Track t;
    SwrContext* swr = nullptr;
    std::vector<int16_t> out;
    if (t.openFile(path) == 0 && t.openDecoder(AVMEDIA_TYPE_AUDIO) == 0) {
        const qint64 ms = streamMs(t.st());
        // Room for the whole sound plus a tenth of a second, so that append seldom has to move the
        // samples while it holds the mutex the mixer needs. A clip of 2000 ms reserves 88200 +
        // 4410 frames.
        if (ms > 0)
            m_source->reserve(ms * AudioOutput::Rate / 1000 + AudioOutput::Rate / 10);
        int inRate = 0;
        AVSampleFormat inFormat = AV_SAMPLE_FMT_NONE;
        int inChannels = 0;
        // Block-coded sound (MS and IMA ADPCM) fills its last block with
        // padding; the file's own sample count says where the sound ends.
        const AVStream* st = t.st();
        const bool padded = st->codecpar->codec_id == AV_CODEC_ID_ADPCM_MS
                            || st->codecpar->codec_id == AV_CODEC_ID_ADPCM_IMA_WAV;
        // Counted in samples at the file's own rate, like nb_samples below, and not at the
        // output's rate; -1 means that nothing is cut.
        const qint64 declared = padded && st->duration != AV_NOPTS_VALUE && st->duration > 0 && st->codecpar->sample_rate > 0
                                    ? av_rescale_q(st->duration, st->time_base, AVRational{1, st->codecpar->sample_rate})
                                    : -1;
        qint64 taken = 0;
        // Converts `count` samples and appends the result; null data with a count of 0 draws out
        // what the resampler still holds. `room` is an upper bound, so just the `got` frames
        // really written are passed on.
        auto convert = [&](const uint8_t** data, int count) {
            const int room = swr_get_out_samples(swr, count);
            if (room <= 0)
                return;
            out.resize(static_cast<size_t>(room) * AudioOutput::Channels);
            uint8_t* dst = reinterpret_cast<uint8_t*>(out.data());
            const int got = swr_convert(swr, &dst, room, data, count);
            if (got > 0)
                m_source->append(out.data(), got);
        };
        while (!m_cancel) {
            const int r = t.next();
            if (r == AVERROR_EOF)
                break;
            if (r < 0)
                break;  // a broken stream ends the sound where it breaks
            AVFrame* f = t.frame;
            // The resampler is built from the first frame and rebuilt whenever rate, format or
            // channel count changes in mid-stream. The old one is emptied first, or its last
            // samples would be lost.
            if (!swr || f->sample_rate != inRate || f->format != inFormat
                || f->ch_layout.nb_channels != inChannels) {
                if (swr)
                    convert(nullptr, 0);
                swr_free(&swr);
                AVChannelLayout inLayout;
                // The resampler needs to know which speaker each channel belongs to; where the
                // file does not say, the usual layout for that number of channels is assumed.
                if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || f->ch_layout.nb_channels <= 0)
                    av_channel_layout_default(&inLayout, std::max(1, f->ch_layout.nb_channels));
                else
                    av_channel_layout_copy(&inLayout, &f->ch_layout);
                AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
                const int sr = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, AudioOutput::Rate,
                                                   &inLayout, static_cast<AVSampleFormat>(f->format),
                                                   f->sample_rate, 0, nullptr);
                av_channel_layout_uninit(&inLayout);
                if (sr < 0 || swr_init(swr) < 0) {
                    swr_free(&swr);
                    break;
                }
                inRate = f->sample_rate;
                inFormat = static_cast<AVSampleFormat>(f->format);
                inChannels = f->ch_layout.nb_channels;
            }
            int count = f->nb_samples;
            // With 2500 samples declared and blocks of 1012, the third block finds 2024 taken and
            // keeps 476; any later block is clamped to 0.
            if (declared >= 0)
                count = static_cast<int>(std::clamp<qint64>(declared - taken, 0, count));
            taken += f->nb_samples;
            if (count > 0)
                convert(const_cast<const uint8_t**>(f->extended_data), count);
            av_frame_unref(f);
        }
        if (swr && !m_cancel)
            convert(nullptr, 0);  // the resampler's last samples
    }
    swr_free(&swr);
    m_source->finishDecoding();
}

// --- VideoDecoder ---------------------------------------------------------------

namespace {

// A decoded frame as a picture (null when it cannot be converted).
QImage pictureOf(AVFrame* f, SwsContext*& sws)
{
    // `sws` belongs to the caller, who frees it after the last picture; it is reused from frame to
    // frame while size and format stay the same.
    bool fullRange = f->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat src = plainFormat(static_cast<AVPixelFormat>(f->format), fullRange);
    sws = sws_getCachedContext(sws, f->width, f->height, src, f->width, f->height,
                               AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    // Source and target share one coefficient table. The source range follows the frame and the
    // RGB side is full range; brightness is unchanged at 0, and 1 << 16 is a factor of 1.0 for
    // contrast and saturation.
    sws_setColorspaceDetails(sws, coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    QImage image(f->width, f->height, QImage::Format_RGB32);
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int lines[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, lines);
    return image;
}

// A frame's time in the clip.
qint64 frameTimeMs(const Track& t, const AVFrame* f, qint64 fallback)
{
    // Rounding down keeps a frame from seeming to begin later than it does: tick 1001 of a 1/30000
    // time base is 33.37 ms and gives 33. A frame without a timestamp gets the caller's fallback.
    const qint64 ts = f->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE)
        return fallback;
    const qint64 start = t.st()->start_time == AV_NOPTS_VALUE ? 0 : t.st()->start_time;
    return av_rescale_q_rnd(ts - start, t.st()->time_base, AVRational{1, 1000}, AV_ROUND_DOWN);
}

}  // namespace

// Seeks to a key frame and decodes forward from there. With frames at 0, 40, 80 and 120 and `ms`
// at 100, the one at 80 replaces the earlier ones, and the one at 120 ends the loop without being
// shown. The picture is null when the file has no video that opens.
QImage clipFrameAt(const QString& path, qint64 ms)
{
    Track t;
    if (t.openFile(QFile::encodeName(path)) != 0 || t.openDecoder(AVMEDIA_TYPE_VIDEO) != 0)
        return {};
    ms = std::max<qint64>(0, ms);
    // Rounded to the nearest tick, 79 ms in a 1/25 time base would become tick 2, which is 80 ms,
    // and a key frame there would already be too late.
    t.seekMs(ms, AV_ROUND_DOWN);
    SwsContext* sws = nullptr;
    QImage shown;
    // The last frame that begins at or before `ms` (the first, when none does).
    while (t.next() >= 0) {
        AVFrame* f = t.frame;
        // A frame without a timestamp is taken to lie exactly at `ms`, so it is shown and ends the
        // search.
        const qint64 at = frameTimeMs(t, f, ms);
        if (f->width > 0 && f->height > 0 && (shown.isNull() || at <= ms))
            shown = pictureOf(f, sws);
        av_frame_unref(f);
        if (at >= ms)
            break;
    }
    sws_freeContext(sws);
    return shown;
}

VideoDecoder::VideoDecoder(const QString& path, qint64 frameMs)
    : m_frameMs(std::max<qint64>(1, frameMs))
{
    const QByteArray name = QFile::encodeName(path);
    m_thread = std::thread([this, name] { run(name); });
}

VideoDecoder::~VideoDecoder()
{
    {
        // Set under the mutex, so the thread cannot miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// Returns at once; the thread does the seeking. The new generation makes it drop a frame it is
// still decoding for the old position, and clearing m_eof lets it work again after the end.
void VideoDecoder::restart(qint64 fromMs)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        m_target = std::max<qint64>(0, fromMs);
        m_queue.clear();
        m_eof = false;
    }
    m_wake.notify_all();
}

// Copies the oldest frame and leaves it queued, so the player can wait until it is due and then
// call pop. `frame` is untouched when the queue is empty.
bool VideoDecoder::front(VideoFrame& frame) const
{
    std::lock_guard lock(m_mutex);
    if (m_queue.empty())
        return false;
    frame = m_queue.front();
    return true;
}

void VideoDecoder::pop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_queue.empty())
            m_queue.pop_front();
    }
    // The thread may be asleep because the queue was full.
    m_wake.notify_all();
}

// Frames decoded but not yet popped still count as unfinished.
bool VideoDecoder::finished() const
{
    std::lock_guard lock(m_mutex);
    return m_eof && m_queue.empty();
}

void VideoDecoder::run(const QByteArray& path)
{
    Track t;
    const bool ok = t.openFile(path) == 0 && t.openDecoder(AVMEDIA_TYPE_VIDEO) == 0;
    SwsContext* sws = nullptr;
    // The last restart this thread has acted on; `target` and `counter` belong to it.
    int generation = -1;
    qint64 target = 0;
    qint64 counter = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Sleeps while the queue is full or the end is reached, until a pop, a restart or the
            // destructor changes that.
            m_wake.wait(lock, [&] {
                return m_quit || m_generation != generation || (!m_eof && m_queue.size() < QueueLength);
            });
            if (m_quit)
                break;
            if (m_generation != generation) {
                generation = m_generation;
                target = m_target;
                if (ok) {
                    // Seeking may read from the file, so it is done without the lock to keep the
                    // player from waiting. Going back to the top then notices a quit or a newer
                    // restart that came in meanwhile.
                    lock.unlock();
                    t.seekMs(target);
                    counter = 0;
                    continue;
                }
            }
            if (!ok) {
                // A file that did not open counts as finished at once, again after each restart,
                // and the thread then sleeps until it is told to quit.
                m_eof = true;
                continue;
            }
        }
        const int r = t.next();
        if (r < 0) {
            std::lock_guard lock(m_mutex);
            // If a restart came during the decoding, this end belongs to the old position and must
            // not stop the new run.
            if (m_generation == generation)
                m_eof = true;
            continue;
        }
        AVFrame* f = t.frame;
        // Without timestamps frames are counted from the starting point: after a restart at 1000
        // ms with 40 ms frames, the third one is placed at 1080.
        const qint64 ms = frameTimeMs(t, f, counter * m_frameMs + target);
        ++counter;
        // Frames before the one that covers the starting point are decoded
        // (their successors need them) but not shown.
        if (ms + m_frameMs <= target || f->width <= 0 || f->height <= 0) {
            // With 40 ms frames and a start at 1000, the frame at 960 is over by then and is
            // dropped, while one at 980 still covers the start and is kept.
            av_frame_unref(f);
            continue;
        }
        VideoFrame vf;
        vf.ms = ms;
        vf.image = pictureOf(f, sws);
        av_frame_unref(f);
        std::lock_guard lock(m_mutex);
        // The generation is tested again because decoding and conversion ran without the lock. The
        // queue stays within QueueLength, since this thread alone adds to it and found room before
        // decoding this one frame.
        if (m_generation == generation && !vf.image.isNull())
            m_queue.push_back(std::move(vf));
    }
    sws_freeContext(sws);
}

}  // namespace rw

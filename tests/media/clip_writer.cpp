/*
 * Writes small sound and picture clips to disk for tests. writeWav builds a whole PCM file in
 * memory, header first and then a 440 Hz tone, and saves it in one go. writeMjpegAvi goes through
 * FFmpeg: it sets up the streams and encoders, writes the header, then alternates one picture with
 * the sound that belongs to it. Both encoders are flushed before the trailer closes the file. A
 * Writer holds the FFmpeg objects, so that every early return frees them, and errors come back as
 * false.
 */
#include "clip_writer.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <memory>

namespace rw::test {

namespace {

// Low byte first, as RIFF files need it, whatever the byte order of the machine: 0x1234 is stored
// as 34 12.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

}  // namespace

// Takes 8 or 16 bits per sample; the sizes in the header fit the samples written only for these
// two.
bool writeWav(const QString& path, const WavFormat& f, qint64 frames)
{
    const int bytesPerSample = f.bits / 8;
    const quint32 dataBytes = quint32(frames * f.channels * bytesPerSample);
    QByteArray b;
    b.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. 100 stereo frames of 16 bits are 400 data bytes, so 436
    // is written.
    put32(b, 36 + dataBytes);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, quint16(f.channels));
    put32(b, quint32(f.rate));
    put32(b, quint32(f.rate * f.channels * bytesPerSample));
    put16(b, quint16(f.channels * bytesPerSample));
    put16(b, quint16(f.bits));
    b.append("data");
    put32(b, dataBytes);
    for (qint64 i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * M_PI * 440.0 * double(i) / f.rate);
        for (int c = 0; c < f.channels; ++c) {
            // WAV keeps 8-bit samples unsigned with silence at 128, and 16-bit samples signed
            // around 0. All channels of a frame get the same value.
            if (f.bits == 8)
                b.append(char(quint8(128 + std::lround(v * 127))));
            else
                put16(b, quint16(qint16(std::lround(v * 32767))));
        }
    }
    QFile file(path);
    // A file that cannot be opened and a write that comes up short both count as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(b) == b.size();
}

namespace {

// Owns what writeMjpegAvi allocates. The pointers start as null, which the free functions accept,
// so the destructor works at whatever step the function gives up. The two streams belong to oc and
// are freed with it.
struct Writer {
    AVFormatContext* oc = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* vs = nullptr;
    AVStream* as = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Writer()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        // The file is closed first, because freeing the format context does not close it and the
        // handle is reached through that context. It is null if the function failed before opening
        // the file.
        if (oc && oc->pb)
            avio_closep(&oc->pb);
        avformat_free_context(oc);
    }

    // Hands one frame to the encoder and writes every packet that is ready; a null frame starts
    // the flush. EAGAIN (more input wanted) and EOF (flushed) are the two normal ways for the loop
    // to end, so both return 0.
    int drain(AVCodecContext* enc, AVStream* st, AVFrame* in)
    {
        int r = avcodec_send_frame(enc, in);
        if (r < 0)
            return r;
        while ((r = avcodec_receive_packet(enc, packet)) == 0) {
            // The muxer may change the stream's time base when it writes the header, so the
            // encoder's times have to be converted to it.
            av_packet_rescale_ts(packet, enc->time_base, st->time_base);
            packet->stream_index = st->index;
            // This call takes over the packet's data and leaves the packet blank, so it can be
            // used again without an unref.
            r = av_interleaved_write_frame(oc, packet);
            if (r < 0)
                return r;
        }
        return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? 0 : r;
    }
};

// Returns false in every case so that callers can write "return fail(...)". The problem pointer
// may be null, and then the text is dropped.
bool fail(QString* problem, const char* what, int code)
{
    if (problem) {
        char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
        av_strerror(code, buf, sizeof buf);
        *problem = QStringLiteral("%1: %2").arg(what, buf);
    }
    return false;
}

}  // namespace

bool writeMjpegAvi(const QString& path, const AviFormat& f, QString* problem)
{
    const QByteArray name = QFile::encodeName(path);
    Writer w;
    int r = avformat_alloc_output_context2(&w.oc, nullptr, "avi", name.constData());
    if (r < 0)
        return fail(problem, "output", r);
    const AVCodec* mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!mjpeg)
        return fail(problem, "mjpeg encoder", AVERROR_ENCODER_NOT_FOUND);
    w.vs = avformat_new_stream(w.oc, nullptr);
    w.video = avcodec_alloc_context3(mjpeg);
    w.video->width = f.width;
    w.video->height = f.height;
    w.video->time_base = AVRational{1, f.fps};
    w.video->framerate = AVRational{f.fps, 1};
    // Plain YUV420P marked as full range: MJPEG's own range, no swscale warnings.
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    w.video->color_range = AVCOL_RANGE_JPEG;
    // Some containers keep the codec headers in one place for the whole file; the encoder must
    // know this before it is opened.
    if (w.oc->oformat->flags & AVFMT_GLOBALHEADER)
        w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(w.video, mjpeg, nullptr)) < 0)
        return fail(problem, "open mjpeg", r);
    // Copied only after opening, since the encoder fills in some of its parameters then.
    avcodec_parameters_from_context(w.vs->codecpar, w.video);
    w.vs->time_base = w.video->time_base;

    // Without a positive rate w.audio stays null, and the loop and the final flush skip the sound
    // on that account.
    if (f.audioRate > 0) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        w.as = avformat_new_stream(w.oc, nullptr);
        w.audio = avcodec_alloc_context3(pcm);
        w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        w.audio->sample_rate = f.audioRate;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        av_channel_layout_copy(&w.audio->ch_layout, &mono);
        w.audio->time_base = AVRational{1, f.audioRate};
        if ((r = avcodec_open2(w.audio, pcm, nullptr)) < 0)
            return fail(problem, "open pcm", r);
        avcodec_parameters_from_context(w.as->codecpar, w.audio);
        w.as->time_base = w.audio->time_base;
    }
    if ((r = avio_open(&w.oc->pb, name.constData(), AVIO_FLAG_WRITE)) < 0)
        return fail(problem, "create file", r);
    if ((r = avformat_write_header(w.oc, nullptr)) < 0)
        return fail(problem, "header", r);

    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    qint64 samplesWritten = 0;
    for (int k = 0; k < f.frames; ++k) {
        // One frame object serves for pictures and sound in turn. The unref drops its old buffer,
        // which the encoder may still hold, and resets its fields, so the format and size are set
        // again each time.
        av_frame_unref(w.frame);
        w.frame->format = AV_PIX_FMT_YUV420P;
        w.frame->width = f.width;
        w.frame->height = f.height;
        w.frame->color_range = AVCOL_RANGE_JPEG;
        if ((r = av_frame_get_buffer(w.frame, 0)) < 0)
            return fail(problem, "frame", r);
        // Each picture is 10 brighter than the one before: 20, 30, 40 and so on. The limit is
        // reached at k = 24, and later pictures share the grey 255.
        const int grey = std::min(255, 20 + k * 10);
        // A little texture around the grey: entirely flat pictures make
        // the decoder complain about a missing end marker.
        quint32 noise = 12345u + quint32(k);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                // The top four bits give 0 to 15, and less 8 that is -8 to 7, so the grey 20
                // varies between 12 and 27. The seed depends only on k, so each run draws the same
                // picture.
                noise = noise * 1664525u + 1013904223u;
                w.frame->data[0][y * w.frame->linesize[0] + x] =
                    uint8_t(std::clamp(grey + int(noise >> 28) - 8, 0, 255));
            }
        for (int y = 0; y < f.height / 2; ++y) {
            // 128 is the neutral colour value, which keeps the picture grey. In YUV420P both
            // colour planes have half the width and half the height.
            memset(w.frame->data[1] + y * w.frame->linesize[1], 128, size_t(f.width / 2));
            memset(w.frame->data[2] + y * w.frame->linesize[2], 128, size_t(f.width / 2));
        }
        w.frame->pts = k;
        if ((r = w.drain(w.video, w.vs, w.frame)) < 0)
            return fail(problem, "encode picture", r);

        if (w.audio) {
            // The end of this picture's sound is worked out from the start of the clip, so
            // rounding never adds up. At 22050 Hz and 12 pictures a second it gives 1837 after the
            // first picture and 3675 after the second, so the blocks hold 1837 and 1838 samples.
            const qint64 until = qint64(k + 1) * f.audioRate / f.fps;
            av_frame_unref(w.frame);
            w.frame->format = AV_SAMPLE_FMT_S16;
            w.frame->sample_rate = f.audioRate;
            AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
            av_channel_layout_copy(&w.frame->ch_layout, &mono);
            w.frame->nb_samples = int(until - samplesWritten);
            if ((r = av_frame_get_buffer(w.frame, 0)) < 0)
                return fail(problem, "sound frame", r);
            auto* s = reinterpret_cast<int16_t*>(w.frame->data[0]);
            // The angle counts from the start of the clip and not of the block, so the tone runs
            // on without a jump between blocks.
            for (int i = 0; i < w.frame->nb_samples; ++i)
                s[i] = int16_t(8000 * std::sin(2 * M_PI * 330.0 * double(samplesWritten + i) / f.audioRate));
            w.frame->pts = samplesWritten;
            samplesWritten = until;
            if ((r = w.drain(w.audio, w.as, w.frame)) < 0)
                return fail(problem, "encode sound", r);
        }
    }
    // Encoders may hold packets back, so both are emptied before the trailer, after which no
    // packet may follow.
    if ((r = w.drain(w.video, w.vs, nullptr)) < 0)
        return fail(problem, "flush picture", r);
    if (w.audio && (r = w.drain(w.audio, w.as, nullptr)) < 0)
        return fail(problem, "flush sound", r);
    if ((r = av_write_trailer(w.oc)) < 0)
        return fail(problem, "trailer", r);
    return true;
}

}  // namespace rw::test

/*
 * Writes QImages as a Motion JPEG AVI and reads the pictures of a video file back as QImages,
 * using FFmpeg's libraries and its own integer colour conversion. The writer's constructor opens
 * muxer, encoder and file; addFrame converts and encodes one picture at a time; finish flushes the
 * encoder and writes the index, and must come last for a complete file. A failure is kept as text
 * in m_error, and later calls return early once ok() is false. Reading is one function that hands
 * pictures to a callback in decoding order.
 */
#include "avi_io.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <algorithm>

namespace rw::clips {

namespace {
// Turns an FFmpeg error code into text. For an unknown code av_strerror still fills the buffer
// with a generic message.
QString averr(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// Full-range BT.601, the JPEG colour space.
void toYuv(const QImage& src, AVFrame* f)
{
    // Fixes the layout to 32 bits per pixel, so scan lines can be read as QRgb whatever format the
    // caller used.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    const int w = f->width, h = f->height;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uint8_t* Y = f->data[0] + y * f->linesize[0];
        for (int x = 0; x < w; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // The weights add up to 256, so the shift by 8 divides by their sum, and 128 rounds.
            // White gives (256 * 255 + 128) >> 8 = 255, pure red gives 77.
            Y[x] = uint8_t(std::clamp((77 * r + 150 * g + 29 * b + 128) >> 8, 0, 255));
        }
    }
    // Colour is stored at half size both ways, so each U and V sample is the average of a 2 by 2
    // block of pixels.
    for (int y = 0; y < h / 2; ++y) {
        const QRgb* l0 = reinterpret_cast<const QRgb*>(img.constScanLine(2 * y));
        const QRgb* l1 = reinterpret_cast<const QRgb*>(img.constScanLine(2 * y + 1));
        uint8_t* U = f->data[1] + y * f->linesize[1];
        uint8_t* V = f->data[2] + y * f->linesize[2];
        for (int x = 0; x < w / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (const QRgb c : {l0[2 * x], l0[2 * x + 1], l1[2 * x], l1[2 * x + 1]}) {
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
            r /= 4; g /= 4; b /= 4;
            // The weights of each row add up to 0, so greys land on the neutral 128. Pure blue
            // reaches 128 + 128 = 256 in U, which is why the clamp is needed before narrowing to a
            // byte.
            U[x] = uint8_t(std::clamp(((-43 * r - 85 * g + 128 * b + 128) >> 8) + 128, 0, 255));
            V[x] = uint8_t(std::clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128, 0, 255));
        }
    }
}

QImage fromYuv(const AVFrame* f)
{
    QImage img(f->width, f->height, QImage::Format_RGB32);
    // The J formats are the full-range variants. Both kinds go through the same full-range formula
    // below.
    const bool half = f->format == AV_PIX_FMT_YUVJ420P || f->format == AV_PIX_FMT_YUV420P;
    // 4:2:0 has one colour row for two picture rows, while 4:2:2 has one for each. Columns are
    // halved in either case.
    const bool halfH = !(f->format == AV_PIX_FMT_YUVJ422P || f->format == AV_PIX_FMT_YUV422P) && half;
    for (int y = 0; y < f->height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uint8_t* Y = f->data[0] + y * f->linesize[0];
        const int cy = halfH ? y / 2 : y;
        const uint8_t* U = f->data[1] + cy * f->linesize[1];
        const uint8_t* V = f->data[2] + cy * f->linesize[2];
        for (int x = 0; x < f->width; ++x) {
            const int yy = Y[x], u = U[x / 2] - 128, v = V[x / 2] - 128;
            // Fixed-point inverse of toYuv, scaled by 256: 359 / 256 is about 1.402. Pure red is
            // stored as 77, 85, 255 and comes back as 255, 1, 0, before any JPEG loss.
            const int r = yy + ((359 * v) >> 8);
            const int g = yy - ((88 * u + 183 * v) >> 8);
            const int b = yy + ((454 * u) >> 8);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}
}  // namespace

// Owns the FFmpeg objects, which stay null until created. The destructor therefore also cleans up
// after a constructor that stopped halfway.
struct AviWriter::Impl {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* pkt = nullptr;
    int64_t next = 0;
    int quality = 5;
    bool headerWritten = false;

    ~Impl()
    {
        av_packet_free(&pkt);
        av_frame_free(&frame);
        avcodec_free_context(&enc);
        // The output file is closed first, because freeing the format context does not close it.
        // After a successful finish, pb is already null and is skipped.
        if (fmt) {
            if (fmt->pb)
                avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }
    // Sends one frame, or null to flush, then writes out the packets the encoder has ready.
    // Returns 0 or a negative FFmpeg code.
    int drain(AVFrame* in)
    {
        int rc = avcodec_send_frame(enc, in);
        if (rc < 0)
            return rc;
        while ((rc = avcodec_receive_packet(enc, pkt)) >= 0) {
            // The muxer may choose another time base when the header is written, so timestamps are
            // converted from the encoder's units to the stream's.
            av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
            pkt->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one can be
            // used for the next receive.
            rc = av_interleaved_write_frame(fmt, pkt);
            if (rc < 0)
                return rc;
        }
        // EAGAIN means the encoder wants another frame and EOF that it is fully flushed; both are
        // the normal end of the loop.
        return (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) ? 0 : rc;
    }
};

AviWriter::AviWriter(const QString& path, int width, int height, int fps, int quality) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.quality = quality;
    const QByteArray p = path.toUtf8();
    int rc = avformat_alloc_output_context2(&d.fmt, nullptr, "avi", p.constData());
    if (rc < 0 || !d.fmt) {
        m_error = QStringLiteral("cannot make an AVI file: ") + averr(rc);
        return;
    }
    // Together with the encoder's flag below, keeps library version strings and similar varying
    // data out of the output.
    d.fmt->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) {
        m_error = QStringLiteral("no MJPEG encoder");
        return;
    }
    d.stream = avformat_new_stream(d.fmt, nullptr);
    d.enc = avcodec_alloc_context3(codec);
    d.enc->width = width;
    d.enc->height = height;
    d.enc->time_base = AVRational{1, fps};
    d.enc->framerate = AVRational{fps, 1};
    d.enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
    d.enc->color_range = AVCOL_RANGE_JPEG;
    // QSCALE asks for constant quality instead of a target bit rate. The quality is then given in
    // lambda units, hence the FF_QP2LAMBDA factor; a lower number means a better picture.
    d.enc->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    d.enc->global_quality = FF_QP2LAMBDA * quality;
    d.enc->thread_count = 1;
    // Some containers want codec headers stored once in the file header. The encoder has to know
    // this before it is opened.
    if (d.fmt->oformat->flags & AVFMT_GLOBALHEADER)
        d.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    rc = avcodec_open2(d.enc, codec, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("cannot open the MJPEG encoder: ") + averr(rc);
        return;
    }
    // Copied after opening, so that anything the encoder filled in while opening reaches the file
    // header.
    avcodec_parameters_from_context(d.stream->codecpar, d.enc);
    d.stream->time_base = d.enc->time_base;
    rc = avio_open(&d.fmt->pb, p.constData(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        m_error = QStringLiteral("cannot write %1: %2").arg(path, averr(rc));
        return;
    }
    rc = avformat_write_header(d.fmt, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("cannot write the AVI header: ") + averr(rc);
        return;
    }
    d.headerWritten = true;
    // Format and size must be set before av_frame_get_buffer, which works out the plane sizes from
    // them.
    d.frame = av_frame_alloc();
    d.frame->format = AV_PIX_FMT_YUVJ420P;
    d.frame->width = width;
    d.frame->height = height;
    d.frame->color_range = AVCOL_RANGE_JPEG;
    av_frame_get_buffer(d.frame, 0);
    d.pkt = av_packet_alloc();
}

AviWriter::~AviWriter() = default;

void AviWriter::addFrame(const QImage& image)
{
    if (!ok())
        return;
    Impl& d = *m_impl;
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame its own copy before toYuv overwrites it.
    av_frame_make_writable(d.frame);
    // A picture of another size is stretched to the clip's size without keeping its proportions.
    const QImage scaled = image.size() == QSize(d.frame->width, d.frame->height)
                              ? image
                              : image.scaled(d.frame->width, d.frame->height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    toYuv(scaled, d.frame);
    // Timestamps count frames in units of 1 / fps, so at 15 frames per second frame 30 is shown at
    // 2 seconds.
    d.frame->pts = d.next++;
    d.frame->quality = FF_QP2LAMBDA * d.quality;
    const int rc = d.drain(d.frame);
    if (rc < 0)
        m_error = QStringLiteral("cannot encode a frame: ") + averr(rc);
}

// The flush comes before the trailer so that late packets still get into the file and its index.
// Afterwards the encoder accepts no more frames.
bool AviWriter::finish()
{
    if (!ok())
        return false;
    Impl& d = *m_impl;
    int rc = d.drain(nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("cannot finish the clip: ") + averr(rc);
        return false;
    }
    rc = av_write_trailer(d.fmt);
    if (rc < 0) {
        m_error = QStringLiteral("cannot write the AVI index: ") + averr(rc);
        return false;
    }
    // Sets pb to null as well as closing, which keeps the destructor from closing the file a
    // second time.
    avio_closep(&d.fmt->pb);
    return true;
}

// Returns how many pictures were handed to the callback, or -1 with the reason in problem, which
// may be null. A callback that returns false stops the reading, and that picture is counted:
// stopping at index 2 returns 3.
int readAviFrames(const QString& path, const std::function<bool(const QImage&, int)>& cb, QString* problem)
{
    AVFormatContext* fmt = nullptr;
    const QByteArray p = path.toUtf8();
    auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return -1;
    };
    int rc = avformat_open_input(&fmt, p.constData(), nullptr, nullptr);
    if (rc < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(path, averr(rc)));
    // Releases everything on each later return. It is set up only after the open succeeded, since
    // a failed avformat_open_input frees the context itself.
    struct Closer {
        AVFormatContext** f;
        AVCodecContext* c = nullptr;
        AVFrame* fr = nullptr;
        AVPacket* pk = nullptr;
        ~Closer()
        {
            av_packet_free(&pk);
            av_frame_free(&fr);
            avcodec_free_context(&c);
            avformat_close_input(f);
        }
    } closer{&fmt};
    avformat_find_stream_info(fmt, nullptr);
    const int si = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (si < 0)
        return fail(QStringLiteral("%1 has no pictures").arg(path));
    const AVCodec* codec = avcodec_find_decoder(fmt->streams[si]->codecpar->codec_id);
    if (!codec)
        return fail(QStringLiteral("%1: no decoder").arg(path));
    closer.c = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(closer.c, fmt->streams[si]->codecpar);
    closer.c->thread_count = 1;
    if (avcodec_open2(closer.c, codec, nullptr) < 0)
        return fail(QStringLiteral("%1: cannot open the decoder").arg(path));
    closer.fr = av_frame_alloc();
    closer.pk = av_packet_alloc();
    int n = 0;
    bool go = true;
    // One packet may yield no picture or several, so the decoder is emptied after each packet
    // until it has nothing ready or the callback stops.
    auto receive = [&] {
        while (go && avcodec_receive_frame(closer.c, closer.fr) >= 0) {
            go = cb(fromYuv(closer.fr), n);
            ++n;
        }
    };
    while (go && av_read_frame(fmt, closer.pk) >= 0) {
        // Packets of other streams, such as sound, and packets the decoder refuses are passed over
        // without ending the read.
        if (closer.pk->stream_index == si && avcodec_send_packet(closer.c, closer.pk) >= 0)
            receive();
        // av_read_frame hands out a new reference each time, so it must be dropped before the next
        // read or memory would leak.
        av_packet_unref(closer.pk);
    }
    // A null packet makes the decoder release pictures it held back. This is skipped when the
    // callback asked to stop.
    if (go) {
        avcodec_send_packet(closer.c, nullptr);
        receive();
    }
    return n;
}

}  // namespace rw::clips

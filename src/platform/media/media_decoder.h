#pragma once
// Decoding of clips with the FFmpeg libraries, each on its own thread: the
// sound of a clip is decoded ahead into its AudioSource (our sounds are a few
// MB at most), the pictures a few frames ahead into a small queue.
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace rw {

class AudioSource;

struct ClipInfo {
    bool hasAudio = false;
    bool hasVideo = false;
    qint64 lengthMs = 0;
    QSize videoSize;
    qint64 frameMs = 0;  // one frame's duration, video only
};

// Opens the clip and checks that at least one of its tracks can be decoded.
// On failure returns false and a reason fit for a message.
bool probeClip(const QString& path, ClipInfo& info, QString& problem);

// Decodes a clip's sound track into `source` (16-bit stereo at the output
// rate) and marks it finished, also when decoding fails part way.
class AudioDecoder {
public:
    AudioDecoder(const QString& path, std::shared_ptr<AudioSource> source);
    ~AudioDecoder();  // cancels and waits for the thread
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

private:
    void run(const QByteArray& path);
    std::shared_ptr<AudioSource> m_source;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

struct VideoFrame {
    QImage image;
    qint64 ms = 0;  // the frame's time in the clip
};

// The picture of a clip at `ms` (the frame that covers it), decoded at once
// on the calling thread; a null image when the clip cannot be decoded.
QImage clipFrameAt(const QString& path, qint64 ms);

class VideoDecoder {
public:
    VideoDecoder(const QString& path, qint64 frameMs);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Drops the queued frames and decodes again from the frame that covers fromMs.
    void restart(qint64 fromMs);
    // The next frame, if one is decoded.
    bool front(VideoFrame& frame) const;
    void pop();
    // True when the queue is empty and no frame follows.
    bool finished() const;

private:
    void run(const QByteArray& path);

    static constexpr size_t QueueLength = 6;
    const qint64 m_frameMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<VideoFrame> m_queue;
    int m_generation = 0;
    qint64 m_target = 0;
    bool m_eof = false;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace rw

#include "platform/media/media_player.h"

#include "platform/media/audio_output.h"
#include "platform/media/media_command.h"

#include "core/wait_until.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>

namespace rw {

namespace {
// A late user-interface thread skips pictures only when it is this far behind,
// so that a busy moment does not thin out a clip.
constexpr qint64 LateMs = 250;
constexpr int TickMs = 10;

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}
}  // namespace

struct MediaPlayer::Clip {
    ClipInfo info;
    std::shared_ptr<AudioSource> audio;
    std::unique_ptr<AudioDecoder> audioDecoder;
    std::unique_ptr<VideoDecoder> video;
};

MediaPlayer::MediaPlayer(QWidget* parent, AudioOutput* output)
    : QWidget(parent)
    , m_output(output ? output : &AudioOutput::shared())
    , m_clock(&systemClock())
{
    m_ticker.setInterval(TickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &MediaPlayer::tick);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MediaPlayer::setClock(Clock& clock)
{
    // The time counted so far stays; it goes on by the new clock.
    const bool running = m_timerRunning;
    if (running) {
        m_timerBaseMs = clockMs();
        stopClipTimer();
    }
    m_clock = &clock;
    if (running)
        startClipTimer();
}

MediaPlayer::~MediaPlayer()
{
    // Nobody hears of a player that is going away: no stop report.
    closeClip(false);
    quitWaits();
}

void MediaPlayer::setFileName(const QString& hostPath)
{
    closeClip(true);
    m_fileName = hostPath;
    m_frame = QImage();
    m_frameMs = -1;
    update();
    if (hostPath.isEmpty())
        return;
    if (!QFileInfo(hostPath).isFile()) {
        emit error(QStringLiteral("The media file %1 was not found.").arg(hostPath));
        return;
    }
    ClipInfo info;
    QString problem;
    if (!probeClip(hostPath, info, problem)) {
        emit error(problem);
        return;
    }
    auto clip = std::make_unique<Clip>();
    clip->info = info;
    if (info.hasAudio) {
        clip->audio = std::make_shared<AudioSource>();
        m_output->add(clip->audio);
        clip->audioDecoder = std::make_unique<AudioDecoder>(hostPath, clip->audio);
    }
    if (info.hasVideo) {
        clip->video = std::make_unique<VideoDecoder>(hostPath, info.frameMs);
        m_queueFromMs = 0;  // the decoder starts at the beginning by itself
    }
    m_clip = std::move(clip);
    m_state = State::Stopped;
    m_audioClock = false;
    m_timerBaseMs = 0;
    if (info.hasVideo) {
        resize(zoomedSize());
        updateGeometry();
    }
}

void MediaPlayer::command(const QString& text)
{
    const MediaCommand c = parseMediaCommand(text);
    switch (c.kind) {
    case MediaCommand::Invalid:
        emit error(c.problem);
        break;
    case MediaCommand::Play:
        startPlayback(0, -1);
        break;
    case MediaCommand::PlayWait:
        startPlayback(0, -1);
        waitForEnd();
        break;
    case MediaCommand::PlayRange:
        startPlayback(c.fromMs, c.toMs);
        break;
    case MediaCommand::Pause:
        pausePlayback();
        break;
    case MediaCommand::Resume:
        resumePlayback();
        break;
    case MediaCommand::Stop:
        stopPlayback(true);
        break;
    case MediaCommand::Close:
        closeClip(true);
        break;
    }
}

qint64 MediaPlayer::lengthMs() const
{
    if (!m_clip)
        return 0;
    // Once a sound is decoded its length is known to the sample.
    if (m_clip->audio && !m_clip->video && m_clip->audio->decodingDone())
        return m_clip->audio->decodedFrames() * 1000 / AudioOutput::Rate;
    return m_clip->info.lengthMs;
}

int MediaPlayer::mode() const
{
    switch (m_state) {
    case State::Playing: return mci::Playing;
    case State::Paused: return mci::Paused;
    default: return mci::Stopped;
    }
}

void MediaPlayer::setStereo(double pan, double gain)
{
    if (m_clip && m_clip->audio)
        m_clip->audio->setPlace(pan, gain);
}

std::pair<int, int> MediaPlayer::stereoWeights() const
{
    return m_clip && m_clip->audio ? m_clip->audio->channelWeights() : std::pair<int, int>{1024, 1024};
}

bool MediaPlayer::hasAudio() const { return m_clip && m_clip->audio; }
bool MediaPlayer::hasVideo() const { return m_clip && m_clip->video; }
QSize MediaPlayer::videoSize() const { return m_clip ? m_clip->info.videoSize : QSize(); }

qint64 MediaPlayer::positionMs() const { return m_clip ? clockMs() : 0; }

void MediaPlayer::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 1, 1000);
    if (hasVideo()) {
        resize(zoomedSize());
        updateGeometry();
    }
}

qint64 MediaPlayer::deliveredAudioFrames() const
{
    return hasAudio() ? m_clip->audio->deliveredFrames() : 0;
}

QSize MediaPlayer::zoomedSize() const
{
    const QSize s = videoSize();
    return QSize(s.width() * m_zoom / 100, s.height() * m_zoom / 100);
}

QSize MediaPlayer::sizeHint() const
{
    return hasVideo() ? zoomedSize() : QSize(0, 0);
}

void MediaPlayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_frame.isNull())
        p.fillRect(rect(), Qt::black);
    else {
        // A clip shown at another size than its own is scaled smoothly.
        if (m_frame.size() != size())
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(rect(), m_frame);
    }
}

// --- playback -------------------------------------------------------------------

qint64 MediaPlayer::clockMs() const
{
    if (m_audioClock && m_clip && m_clip->audio)
        return m_clip->audio->positionFrames() * 1000 / AudioOutput::Rate;
    return m_timerBaseMs + (m_timerRunning ? m_clock->steadyMs() - m_timerStartMs : 0);
}

void MediaPlayer::startClipTimer()
{
    m_timerStartMs = m_clock->steadyMs();
    m_timerRunning = true;
}

void MediaPlayer::startPlayback(qint64 fromMs, qint64 toMs)
{
    if (!m_clip) {
        // Nothing to play is played at once: the player is stopped, and a
        // caller waiting for the end hears of it.
        emit modeChange(mci::Stopped);
        return;
    }
    // A new play command replaces the one before without a stop report.
    fromMs = std::max<qint64>(0, fromMs);
    m_playToMs = toMs;
    if (m_clip->audio) {
        const qint64 toFrame = toMs < 0 ? -1 : toMs * AudioOutput::Rate / 1000;
        m_clip->audio->start(fromMs * AudioOutput::Rate / 1000, toFrame);
        m_audioClock = true;
        stopClipTimer();
    } else {
        m_audioClock = false;
        m_timerBaseMs = fromMs;
        startClipTimer();
    }
    if (m_clip->video) {
        if (m_queueFromMs != fromMs)
            m_clip->video->restart(fromMs);
        m_queueFromMs = -1;
        m_videoDone = false;
        m_videoEndMs = fromMs;
    } else {
        m_videoDone = true;
    }
    m_state = State::Playing;
    m_ticker.start();
    emit modeChange(mci::Playing);
}

void MediaPlayer::waitForEnd()
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    // The screen goes on painting and its timers run, but no click or key
    // is acted on until the clip has ended.
    // The wait ends at the next stop (or close), or when the player goes away.
    QPointer<MediaPlayer> self(this);
    const quint64 stopsBefore = m_waitEnds;
    waitUntilIgnoringInput([&] { return !self || self->m_waitEnds != stopsBefore; }, -1);
}

void MediaPlayer::quitWaits() { ++m_waitEnds; }

void MediaPlayer::pausePlayback()
{
    if (!m_clip) {
        emit modeChange(mci::Paused);
        return;
    }
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    if (m_state == State::Playing) {
        if (m_clip->audio)
            m_clip->audio->setPaused(true);
        if (!m_audioClock) {
            m_timerBaseMs = clockMs();
            stopClipTimer();
        }
        m_state = State::Paused;
        // A clip paused before its first picture (the intro's "Play", "pause
        // wait") still shows that picture while it waits.
        if (!m_clip->video || !m_frame.isNull())
            m_ticker.stop();
    }
    emit modeChange(mci::Paused);
}

void MediaPlayer::resumePlayback()
{
    if (!m_clip) {
        emit modeChange(mci::Stopped);
        return;
    }
    if (m_state != State::Paused)
        return;
    if (m_clip->audio)
        m_clip->audio->setPaused(false);
    if (!m_audioClock)
        startClipTimer();
    m_state = State::Playing;
    m_ticker.start();
    emit modeChange(mci::Playing);
}

void MediaPlayer::stopPlayback(bool report)
{
    if (m_state != State::Playing && m_state != State::Paused)
        return;
    const qint64 at = clockMs();
    if (m_clip && m_clip->audio)
        m_clip->audio->stop();
    m_audioClock = false;
    m_timerBaseMs = at;
    stopClipTimer();
    m_state = State::Stopped;
    m_ticker.stop();
    quitWaits();
    if (report)
        emit modeChange(mci::Stopped);
}

void MediaPlayer::finishPlayback()
{
    stopPlayback(true);
}

void MediaPlayer::closeClip(bool report)
{
    stopPlayback(report);
    // The report may have closed the clip already (the hunt screen answers a
    // stop with "Close").
    if (!m_clip)
        return;
    std::unique_ptr<Clip> clip = std::move(m_clip);
    if (clip->audio)
        m_output->remove(clip->audio);
    clip.reset();  // the decoders stop and their threads end here
    m_state = State::Closed;
    m_queueFromMs = -1;
}

void MediaPlayer::tick()
{
    if (m_state == State::Paused && m_clip && m_clip->video) {
        presentFrames(clockMs());
        if (m_state == State::Paused && !m_frame.isNull())
            m_ticker.stop();
        return;
    }
    if (m_state != State::Playing || !m_clip)
        return;
    if (m_clip->video && !m_videoDone) {
        presentFrames(clockMs());
        if (!m_clip || m_state != State::Playing)
            return;
    }
    const bool audioDone = !m_clip->audio || m_clip->audio->reachedEnd();
    if (m_clip->audio && audioDone && m_audioClock) {
        // A picture track longer than the sound goes on by the timer.
        m_timerBaseMs = clockMs();
        m_audioClock = false;
        startClipTimer();
    }
    if (audioDone && m_videoDone)
        finishPlayback();
}

void MediaPlayer::presentFrames(qint64 now)
{
    VideoDecoder& video = *m_clip->video;
    bool pastStretch = false;
    VideoFrame f;
    while (video.front(f)) {
        if (m_playToMs >= 0 && f.ms >= m_playToMs) {
            pastStretch = true;
            break;
        }
        if (f.ms > now)
            break;
        video.pop();
        VideoFrame next;
        if (video.front(next) && next.ms <= now && now - f.ms > LateMs)
            continue;
        const State before = m_state;
        showFrame(f);
        // Whoever took the picture may have stopped or closed the clip.
        if (!m_clip || m_state != before)
            return;
        m_videoEndMs = f.ms + m_clip->info.frameMs;
        if (m_playToMs >= 0)
            m_videoEndMs = std::min(m_videoEndMs, m_playToMs);
    }
    if (pastStretch)
        m_videoEndMs = m_playToMs;
    if ((pastStretch || video.finished()) && now >= m_videoEndMs)
        m_videoDone = true;
}

void MediaPlayer::showFrame(const VideoFrame& frame)
{
    m_frame = frame.image;
    m_frameMs = frame.ms;
    update();
    emit frameReady(m_frame, m_frameMs);
}

}  // namespace rw

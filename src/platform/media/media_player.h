#pragma once
// A media player widget driven by command strings (see media_command.h).
// It plays the sound through the shared AudioOutput and shows the pictures of
// a clip in itself, at the clip's size times the zoom. Mode changes (525
// stopped, 526 playing, 529 paused) and errors are signalled on the thread
// that owns the player, the user-interface thread.
#include "core/services.h"
#include "platform/media/media_decoder.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace rw {

class AudioOutput;
class AudioSource;

class MediaPlayer : public QWidget, public MediaChannel {
    Q_OBJECT
public:
    // output: the sound output to use; the shared one when null.
    explicit MediaPlayer(QWidget* parent = nullptr, AudioOutput* output = nullptr);
    // The game clock that times a clip without sound (the sound's own
    // position times a clip with sound). The system clock until told; the
    // clock must outlive the player.
    void setClock(Clock& clock);
    ~MediaPlayer() override;

    // Opens the file (a host path), ending and closing any open clip first.
    // A missing or undecodable file leaves no clip open and raises error().
    void setFileName(const QString& hostPath) override;
    QString fileName() const override { return m_fileName; }
    void command(const QString& text) override;
    qint64 lengthMs() const override;

    int mode() const;           // mci::Stopped, mci::Playing or mci::Paused
    bool isOpen() const { return m_clip != nullptr; }
    bool hasAudio() const;
    bool hasVideo() const;
    QSize videoSize() const;    // the clip's own picture size
    qint64 positionMs() const;  // the clip's clock

    // Places the open clip's sound in the stereo field (AudioSource::setPlace);
    // each clip opened starts in the middle at full level.
    void setStereo(double pan, double gain);
    // The open clip's channel weights in 1/1024 (left, right); the middle
    // at full level when no clip with sound is open.
    std::pair<int, int> stereoWeights() const;

    // Zoom in percent of the clip's picture size (100 = as recorded).
    void setZoom(int percent);
    int zoom() const { return m_zoom; }

    QImage currentFrame() const { return m_frame; }
    qint64 currentFrameMs() const { return m_frameMs; }

    // Sound frames (at AudioOutput::Rate) handed to the output since the last play command.
    qint64 deliveredAudioFrames() const;

    QSize sizeHint() const override;

signals:
    void modeChange(int mode);
    void error(const QString& text);
    // Each picture as it is shown, with its time in the clip.
    void frameReady(const QImage& frame, qint64 ms);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class State { Closed, Stopped, Playing, Paused };
    struct Clip;

    void startPlayback(qint64 fromMs, qint64 toMs);
    void waitForEnd();
    void pausePlayback();
    void resumePlayback();
    void stopPlayback(bool report);
    void finishPlayback();
    void closeClip(bool report);
    void tick();
    void presentFrames(qint64 now);
    void showFrame(const VideoFrame& frame);
    qint64 clockMs() const;
    void quitWaits();
    QSize zoomedSize() const;

    AudioOutput* m_output;
    std::unique_ptr<Clip> m_clip;
    QString m_fileName;
    State m_state = State::Closed;
    int m_zoom = 100;
    QTimer m_ticker;
    quint64 m_waitEnds = 0;  // counts the ends of "Play wait" waits

    // The clip's clock: the sound's position while the sound plays, else the
    // game clock's time since m_timerStartMs, counted on from m_timerBaseMs.
    void startClipTimer();
    void stopClipTimer() { m_timerRunning = false; }
    Clock* m_clock;
    bool m_audioClock = false;
    qint64 m_timerBaseMs = 0;
    bool m_timerRunning = false;
    qint64 m_timerStartMs = 0;

    qint64 m_playToMs = -1;
    bool m_videoDone = true;
    qint64 m_videoEndMs = 0;
    qint64 m_queueFromMs = -1;  // where the decoder's queue starts, -1 once used

    QImage m_frame;
    qint64 m_frameMs = -1;
};

}  // namespace rw

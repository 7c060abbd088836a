#pragma once
// The program's sound output: one mixer that pulls the playing clips' sound
// and hands it to an SDL2 audio device. When no device can be opened (no sound
// card, no server, SDL_AUDIODRIVER=dummy refused ...) a silent output takes
// its place: it consumes the same samples at the real rate, so clips still
// keep time and still end.
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rw {

// The decoded sound of one clip, in the output's format (interleaved 16-bit
// stereo at AudioOutput::Rate). The decoder appends, the player starts,
// pauses and stops it, the output pulls from it on its own thread; one mutex
// guards all of it.
class AudioSource {
public:
    // Decoder side.
    void reserve(qint64 frames);
    void append(const int16_t* samples, qint64 frames);
    void finishDecoding();

    // Player side: play frames [from, to); to < 0 plays to the end.
    void start(qint64 fromFrame, qint64 toFrame);
    void setPaused(bool paused);
    void stop();
    bool playing() const;      // started and not yet at its end or stopped
    bool reachedEnd() const;   // the last start has played out to its end
    qint64 positionFrames() const;
    qint64 deliveredFrames() const;  // frames handed to the output since start
    qint64 decodedFrames() const;
    bool decodingDone() const;
    // Where the sound sits in the stereo field: pan -1 (left) .. 1 (right)
    // at a level of gain (0..1). The far side keeps a little of the sound,
    // so that a player with one ear or one speaker still hears it. The
    // middle at full level (the default) plays the sound as decoded.
    void setPlace(double pan, double gain);
    // The weights of the left and right channels now, in 1/1024.
    std::pair<int, int> channelWeights() const;

    // Output side: adds up to `frames` frames into acc; returns how many.
    int mixInto(int32_t* acc, int frames);

private:
    mutable std::mutex m_mutex;
    std::vector<int16_t> m_samples;
    bool m_done = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    qint64 m_pos = 0;
    qint64 m_end = -1;
    qint64 m_delivered = 0;
    int m_leftWeight = 1024;
    int m_rightWeight = 1024;
};

class AudioOutput {
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    // A power of two: the dummy driver paces whole milliseconds per buffer,
    // and 1024 frames keeps that within 1 %.
    static constexpr int BufferFrames = 1024;

    enum class Kind { Pending, Device, Silent };

    // The one output every player uses unless it is given another.
    static AudioOutput& shared();

    // allowDevice false: always the silent output (for tests and for a
    // machine where the device misbehaves).
    explicit AudioOutput(bool allowDevice = true);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void add(const std::shared_ptr<AudioSource>& source);
    // After remove returns, the output no longer touches the source.
    void remove(const std::shared_ptr<AudioSource>& source);

    Kind kind() const { return m_kind.load(); }
    // The level every source is played at, 0 (silent) .. 100 (as decoded).
    void setVolume(int percent) { m_volume = std::clamp(percent, 0, 100); }
    int volume() const { return m_volume.load(); }
    // Frames the output has consumed since it started (all sources together).
    qint64 framesConsumed() const { return m_consumed.load(); }

private:
    void run();
    void runSilent();
    void mix(int16_t* out, int frames);
    static void sdlCallback(void* self, uint8_t* stream, int len);

    const bool m_allowDevice;
    std::atomic<Kind> m_kind{Kind::Pending};
    std::atomic<qint64> m_consumed{0};
    std::atomic<int> m_volume{100};
    std::mutex m_sourcesMutex;
    std::vector<std::shared_ptr<AudioSource>> m_sources;
    std::vector<int32_t> m_acc;
    std::mutex m_stateMutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace rw

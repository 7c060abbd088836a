#include "platform/media/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace rw {

// --- AudioSource --------------------------------------------------------------

void AudioSource::reserve(qint64 frames)
{
    std::lock_guard lock(m_mutex);
    if (frames > 0 && frames < (qint64(1) << 28))
        m_samples.reserve(static_cast<size_t>(frames * AudioOutput::Channels));
}

void AudioSource::append(const int16_t* samples, qint64 frames)
{
    std::lock_guard lock(m_mutex);
    m_samples.insert(m_samples.end(), samples, samples + frames * AudioOutput::Channels);
}

void AudioSource::finishDecoding()
{
    std::lock_guard lock(m_mutex);
    m_done = true;
}

void AudioSource::start(qint64 fromFrame, qint64 toFrame)
{
    std::lock_guard lock(m_mutex);
    m_pos = std::max<qint64>(0, fromFrame);
    m_end = toFrame;
    m_playing = true;
    m_paused = false;
    m_ended = false;
    m_delivered = 0;
}

void AudioSource::setPaused(bool paused)
{
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

void AudioSource::stop()
{
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_paused = false;
}

bool AudioSource::playing() const
{
    std::lock_guard lock(m_mutex);
    return m_playing;
}

bool AudioSource::reachedEnd() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

qint64 AudioSource::positionFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_pos;
}

qint64 AudioSource::deliveredFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_delivered;
}

qint64 AudioSource::decodedFrames() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<qint64>(m_samples.size()) / AudioOutput::Channels;
}

bool AudioSource::decodingDone() const
{
    std::lock_guard lock(m_mutex);
    return m_done;
}

void AudioSource::setPlace(double pan, double gain)
{
    // The far side falls to 15 % of the level; the near side keeps it whole.
    constexpr double kFarSide = 0.15;
    pan = std::clamp(pan, -1.0, 1.0);
    gain = std::clamp(gain, 0.0, 1.0);
    const double left = gain * (pan > 0 ? 1.0 - (1.0 - kFarSide) * pan : 1.0);
    const double right = gain * (pan < 0 ? 1.0 + (1.0 - kFarSide) * pan : 1.0);
    std::lock_guard lock(m_mutex);
    m_leftWeight = int(std::lround(left * 1024));
    m_rightWeight = int(std::lround(right * 1024));
}

std::pair<int, int> AudioSource::channelWeights() const
{
    std::lock_guard lock(m_mutex);
    return {m_leftWeight, m_rightWeight};
}

int AudioSource::mixInto(int32_t* acc, int frames)
{
    std::lock_guard lock(m_mutex);
    if (!m_playing || m_paused)
        return 0;
    const qint64 avail = static_cast<qint64>(m_samples.size()) / AudioOutput::Channels;
    const qint64 limit = m_end >= 0 ? std::min(m_end, avail) : avail;
    const qint64 n = std::clamp<qint64>(limit - m_pos, 0, frames);
    // Only a stretch inside the decoded sound is ever pointed at: a start past
    // its end (or before any sound is decoded) mixes nothing.
    if (n > 0) {
        const int16_t* src = m_samples.data() + m_pos * AudioOutput::Channels;
        if (m_leftWeight == 1024 && m_rightWeight == 1024) {
            for (qint64 i = 0; i < n * AudioOutput::Channels; ++i)
                acc[i] += src[i];
        } else {
            for (qint64 i = 0; i < n * AudioOutput::Channels; i += 2) {
                acc[i] += src[i] * m_leftWeight / 1024;
                acc[i + 1] += src[i + 1] * m_rightWeight / 1024;
            }
        }
    }
    m_pos += n;
    m_delivered += n;
    // A stretch that ends beyond the decoded sound ends with the sound; while
    // the decoder is still busy the source simply waits for more.
    if (m_pos >= limit && (m_done || (m_end >= 0 && m_pos >= m_end))) {
        m_playing = false;
        m_ended = true;
    }
    return static_cast<int>(n);
}

// --- AudioOutput --------------------------------------------------------------

AudioOutput& AudioOutput::shared()
{
    static AudioOutput output;
    return output;
}

AudioOutput::AudioOutput(bool allowDevice)
    : m_allowDevice(allowDevice)
{
    m_acc.resize(static_cast<size_t>(BufferFrames * Channels * 4));
    // Opening a device can take a while (a sound server that does not
    // answer); it is done on the output's own thread, never on the caller's.
    m_thread = std::thread([this] { run(); });
}

AudioOutput::~AudioOutput()
{
    {
        std::lock_guard lock(m_stateMutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void AudioOutput::add(const std::shared_ptr<AudioSource>& source)
{
    std::lock_guard lock(m_sourcesMutex);
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void AudioOutput::remove(const std::shared_ptr<AudioSource>& source)
{
    std::lock_guard lock(m_sourcesMutex);
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

void AudioOutput::mix(int16_t* out, int frames)
{
    const size_t count = static_cast<size_t>(frames * Channels);
    {
        std::lock_guard lock(m_sourcesMutex);
        if (m_acc.size() < count)
            m_acc.resize(count);  // only if a device insists on a larger buffer
        std::fill(m_acc.begin(), m_acc.begin() + static_cast<std::ptrdiff_t>(count), 0);
        for (const auto& s : m_sources)
            s->mixInto(m_acc.data(), frames);
        const int32_t volume = m_volume.load();
        if (volume != 100)
            for (size_t i = 0; i < count; ++i)
                m_acc[i] = m_acc[i] * volume / 100;
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<int16_t>(std::clamp<int32_t>(m_acc[i], -32768, 32767));
    }
    m_consumed += frames;
}

void AudioOutput::sdlCallback(void* self, uint8_t* stream, int len)
{
    auto* output = static_cast<AudioOutput*>(self);
    const int frames = len / static_cast<int>(sizeof(int16_t) * Channels);
    output->mix(reinterpret_cast<int16_t*>(stream), frames);
}

void AudioOutput::run()
{
    SDL_AudioDeviceID device = 0;
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that
    // nobody reads, and the game could not be stopped from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_allowDevice && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = Rate;
        want.format = AUDIO_S16SYS;
        want.channels = Channels;
        want.samples = BufferFrames;
        want.callback = &AudioOutput::sdlCallback;
        want.userdata = this;
        SDL_AudioSpec have;
        // No changes allowed: SDL converts to whatever the device wants, so
        // the mixer's format never varies.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (device != 0) {
        m_kind = Kind::Device;
        SDL_PauseAudioDevice(device, 0);
        std::unique_lock lock(m_stateMutex);
        m_wake.wait(lock, [this] { return m_quit; });
        lock.unlock();
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_kind = Kind::Silent;
    runSilent();
}

void AudioOutput::runSilent()
{
    using clock = std::chrono::steady_clock;
    std::vector<int16_t> scratch(static_cast<size_t>(BufferFrames * Channels));
    const auto started = clock::now();
    qint64 pumped = 0;
    std::unique_lock lock(m_stateMutex);
    while (!m_quit) {
        lock.unlock();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - started).count();
        const qint64 due = elapsed * Rate / 1000000;
        // After a long stall (a suspended machine) the silent output does not
        // race through the backlog: it goes on from now.
        if (due - pumped > Rate)
            pumped = due - BufferFrames;
        while (pumped + BufferFrames <= due) {
            mix(scratch.data(), BufferFrames);
            pumped += BufferFrames;
        }
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_quit; });
    }
}

}  // namespace rw

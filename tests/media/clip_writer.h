#pragma once
// Writers for the small sound and video files the media tests play: PCM WAV
// files with a hand-written header and MJPEG AVI clips encoded with FFmpeg.
#include <QString>

namespace rw::test {

struct WavFormat {
    int rate = 22050;
    int channels = 1;
    int bits = 16;  // 8 (unsigned) or 16
};

// A tone of `frames` sample frames. Returns false when the file cannot be written.
bool writeWav(const QString& path, const WavFormat& format, qint64 frames);

// Bytes of one frame count: the expected length in ms of `frames` at `rate`.
inline qint64 framesToMs(qint64 frames, int rate) { return frames * 1000 / rate; }

struct AviFormat {
    int width = 320;
    int height = 240;
    int fps = 15;
    int frames = 20;
    int audioRate = 0;  // 0: no sound track; else 16-bit mono PCM at this rate
};

// Frame k is a grey picture with a little noise whose brightness rises with k.
bool writeMjpegAvi(const QString& path, const AviFormat& format, QString* problem = nullptr);

}  // namespace rw::test

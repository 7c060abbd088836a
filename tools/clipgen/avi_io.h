#pragma once
// AVI files with MJPEG pictures, written and read through the FFmpeg
// libraries. Output is bit-exact: the same frames give the same bytes.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace rw::clips {

class AviWriter {
public:
    // quality: the JPEG quantiser scale, 2 (best) .. 31; moderate is about 5.
    AviWriter(const QString& path, int width, int height, int fps, int quality = 5);
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    void addFrame(const QImage& image);
    // Writes the index and closes the file; false on any failure.
    bool finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_error;
};

// Decodes every picture of a clip; the callback gets each frame with its
// number and may return false to stop. Returns the number of frames decoded,
// or -1 with a reason when the file cannot be read.
int readAviFrames(const QString& path, const std::function<bool(const QImage&, int)>& frame, QString* problem = nullptr);

}  // namespace rw::clips

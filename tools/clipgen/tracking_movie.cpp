/*
 * Draws a walk along a blood trail frame by frame and writes it as an AVI file. writeTrackingMovie
 * lays out the drops and bushes from the seed before encoding starts, and its frame callback only
 * reads them, so the whole movie shows one trail. encodeClip asks the callback for each frame in
 * order and moves the finished file into place.
 */
#include "tracking_movie.h"

#include "avi_io.h"
#include "clip_plan.h"
#include "render.h"
#include "skeleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <vector>

namespace rw::clips {

bool encodeClip(const QString& path, int frames, const std::function<QImage(int)>& frame, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".tmp.avi");
    {
        AviWriter w(tmp, ClipWidth, ClipHeight, FramesPerSecond, 5);
        // A failed write ends the loop early; finish then reports the failure, so there is no
        // separate check per frame.
        for (int i = 0; i < frames && w.ok(); ++i)
            w.addFrame(frame(i));
        if (!w.finish()) {
            if (error)
                *error = w.error();
            QFile::remove(tmp);
            return false;
        }
    }
    // QFile::rename does not overwrite, so an older clip has to go first.
    QFile::remove(path);
    if (QFile::rename(tmp, path))
        return true;
    if (error)
        *error = QStringLiteral("cannot move %1 into place").arg(tmp);
    return false;
}

// A blood trail through the brush, seen walking along it.
bool writeTrackingMovie(const QString& path, QChar world, int variant, std::uint32_t seed, QString* error)
{
    // The extra 200 pixels are room for the sideways sway: x0 below runs from 40 to 160, and 160 +
    // 320 still lies within 520.
    const QImage bg = paintBackground(world, seed, QSize(ClipWidth + 200, ClipHeight));
    const int frames = 12 * FramesPerSecond;
    // The movie depends on the order and number of draws from this generator; adding one changes
    // everything drawn after it.
    Rng rng(seed);
    struct Drop { double z, x, r; };
    std::vector<Drop> drops;
    for (int i = 0; i < 60; ++i)
        drops.push_back({rng.range(0, 60), rng.range(-0.5, 0.5) + (variant ? 0.15 * std::sin(i * 0.3) : 0), rng.range(0.6, 1.4)});
    struct Bush { double z, x, h; };
    std::vector<Bush> brush;
    for (int i = 0; i < 40; ++i)
        brush.push_back({rng.range(0, 60), rng.range(-3, 3), rng.range(0.6, 1.4)});
    const QColor leaf = world == QChar('Y') ? QColor(40, 62, 48) : (world == QChar('P') ? QColor(150, 80, 30) : QColor(90, 100, 60));
    return encodeClip(path, frames, [&](int i) {
        const double t = i / double(FramesPerSecond);
        const double camera = t * 4.0;  // metres walked
        const int x0 = int(100 + 60 * std::sin(t * 0.4));
        QImage img = bg.copy(x0, 0, ClipWidth, ClipHeight);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double horizon = 132;
        auto project = [&](double z, double x, double& sx, double& sy, double& scale) {
            const double d = z - std::fmod(camera, 60.0);
            // The trail is a loop of 60 metres: with the camera at 20, something at 5 is behind it
            // and reappears 45 ahead.
            const double dz = d < 0 ? d + 60 : d;
            scale = 1.0 / (0.3 + dz * 0.25);
            sx = ClipWidth / 2.0 + x * 220 * scale + 20 * std::sin(t * 0.4);
            // Far things gather at the horizon and near ones move down; the min stops them at the
            // clip's bottom edge.
            sy = horizon + (ClipHeight - horizon) * std::min(1.0, scale * 0.9);
            return dz;
        };
        for (const Drop& d : drops) {
            double sx, sy, sc;
            project(d.z, d.x, sx, sy, sc);
            p.setBrush(QColor(140, 10, 12));
            p.drawEllipse(QPointF(sx, sy), 6 * sc * d.r + 0.6, 3 * sc * d.r + 0.4);
        }
        // Painted after the drops, so a bush can cover blood on the ground.
        for (const Bush& b : brush) {
            double sx, sy, sc;
            project(b.z, b.x, sx, sy, sc);
            const double h = 80 * sc * b.h;
            p.setBrush(leaf.darker(100 + int(30 * b.h)));
            for (int k = 0; k < 5; ++k)
                p.drawEllipse(QPointF(sx + (k - 2) * h * 0.18, sy - h * (0.3 + 0.12 * (k % 2))), h * 0.22, h * 0.3);
            // Blood on the leaves on the trail's side.
            if (std::abs(b.x) < 1.2) {
                p.setBrush(QColor(150, 12, 14));
                p.drawEllipse(QPointF(sx, sy - h * 0.35), h * 0.03 + 0.5, h * 0.02 + 0.5);
            }
        }
        paintWeather(p, world, seed, i, img.size());
        return img;
    }, error);
}


}  // namespace rw::clips

#pragma once
// Pictures and panorama files made for the panorama tests.
#include "platform/panorama/svh_file.h"
#include "support/fixtures.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace rw::test {

inline const QRgb kGround = qRgb(90, 90, 90);
inline const QRgb kMark = qRgb(255, 0, 0);

// A grey picture with one red column.
inline QImage markedPicture(int width, int height, int markColumn)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(kGround);
    for (int y = 0; y < height; ++y)
        img.setPixel(markColumn, y, kMark);
    return img;
}

// The middle of the band of screen columns whose middle-row pixel is the
// reddest (a marked picture column is several screen columns wide when
// zoomed in).
inline double reddestColumn(const QImage& img)
{
    const int y = img.height() / 2;
    auto redness = [&](int x) { return qRed(img.pixel(x, y)) - qGreen(img.pixel(x, y)); };
    int best = -1;
    for (int x = 0; x < img.width(); ++x)
        best = std::max(best, redness(x));
    double sum = 0;
    int count = 0;
    for (int x = 0; x < img.width(); ++x)
        if (redness(x) >= best - 8) {
            sum += x;
            ++count;
        }
    return count ? sum / count : -1;
}

// Folder with a picture and a camp panorama: "^camp" straight ahead of
// direction 180 ("N"), "~PPOI31" a polygon across 0/360, "@guide" with a
// direction of its own.
struct PanoramaFiles {
    TempFolder folder;
    QString svhPath;

    PanoramaFiles()
    {
        markedPicture(720, 180, 0).save(folder.file(QStringLiteral("Pcamp.png")));
        svhPath = folder.file(QStringLiteral("1Pcamp.svh"));
        description().save(svhPath);
    }

    static SvhFile description()
    {
        SvhFile f;
        f.picture = QStringLiteral("Pcamp.png");
        f.vfov = 60;
        f.left = 0;
        f.viewfov = 60;
        f.hotspots.push_back(SvhHotspot::rect(QStringLiteral("^camp"), 170, 190, -5, 5, QStringLiteral("Camp")));
        f.hotspots.push_back(SvhHotspot::poly(QStringLiteral("~PPOI31"),
                                              {QPointF(350, -4), QPointF(10, -4), QPointF(0, 6)}));
        SvhHotspot guide = SvhHotspot::rect(QStringLiteral("@guide"), 80, 100, -20, 20);
        guide.direction = 85;
        f.hotspots.push_back(guide);
        return f;
    }
};

}  // namespace rw::test

// panodemo [folder] [direction-degrees]
//
// Writes a generated 360-degree test panorama (sky, hills, a compass band
// and a cabin marked by the hotspot "^camp" with the label "Return to Camp")
// into the folder (a temporary one by default) and shows it in a panorama
// view. The window title follows the view direction and the hotspot events.
#include "platform/panorama/panorama_view.h"
#include "platform/panorama/svh_file.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h / 2.0);
    sky.setColorAt(0, QColor(70, 120, 200));
    sky.setColorAt(1, QColor(190, 215, 240));
    p.fillRect(0, 0, w, h / 2, sky);
    p.fillRect(0, h / 2, w, h - h / 2, QColor(80, 110, 60));
    // Hills that join up across the seam.
    QPolygonF hills;
    hills << QPointF(0, h);
    for (int x = 0; x <= w; x += 4) {
        const double a = 2 * M_PI * x / w;
        hills << QPointF(x, h / 2.0 - h * (0.08 + 0.05 * std::sin(3 * a) + 0.03 * std::sin(7 * a + 1)));
    }
    hills << QPointF(w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 95, 55));
    p.drawPolygon(hills);
    // Compass band: a tick every 10 degrees, the directions by name.
    p.setPen(QColor(255, 255, 255));
    QFont f = p.font();
    f.setPixelSize(h / 24);
    f.setBold(true);
    p.setFont(f);
    const char* names[] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
    for (int d = 0; d < 360; d += 10) {
        const int x = d * w / 360;
        p.drawLine(x, int(h * 0.60), x, int(h * (d % 45 == 0 ? 0.64 : 0.62)));
        if (d % 45 == 0)
            for (int shift : {-w, 0, w})  // the name at 0 degrees straddles the seam
                p.drawText(QRect(x + shift - 50, int(h * 0.645), 100, h / 20), Qt::AlignCenter,
                           QString::fromLatin1(names[d / 45]));
    }
    // A cabin straight ahead of "N" (180 degrees).
    const int cx = w / 2;
    p.setBrush(QColor(120, 70, 40));
    p.drawRect(cx - w / 90, int(h * 0.46), w / 45, int(h * 0.08));
    p.setBrush(QColor(90, 40, 30));
    p.drawPolygon(QPolygon({QPoint(cx - w / 70, int(h * 0.46)), QPoint(cx + w / 70, int(h * 0.46)),
                            QPoint(cx, int(h * 0.40))}));
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const double direction = argc > 2 ? std::atof(argv[2]) : 175.0;
    QDir().mkpath(folder);

    const int W = 4096, H = 1024;
    testPicture(W, H).save(folder + QStringLiteral("/Pdemo.png"));
    rw::SvhFile svh;
    svh.picture = QStringLiteral("Pdemo.png");
    svh.vfov = 2 * std::atan((H / 2.0) / (W / (2 * M_PI))) * 180 / M_PI;
    svh.left = 0;
    svh.viewfov = 60;
    // The cabin: 176..184 degrees, from the ground up to its roof.
    svh.hotspots.push_back(rw::SvhHotspot::rect(QStringLiteral("^camp"), 176, 184, -4, 8, QStringLiteral("Return to Camp")));
    QString error;
    if (!svh.save(folder + QStringLiteral("/1Pdemo.svh"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    rw::PanoramaView view;
    view.resize(1024, 607);
    QObject::connect(&view, &rw::PanoramaView::loadFailed,
                     [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    auto title = [&view](const QString& extra) {
        view.setWindowTitle(QStringLiteral("panodemo %1 - %2 - %3")
                                .arg(view.panoramaName())
                                .arg(view.viewDirection() / 3600.0, 0, 'f', 1)
                                .arg(extra));
    };
    QObject::connect(&view, &rw::PanoramaView::locationChanged, [&](qint64, qint64) { title({}); });
    QObject::connect(&view, &rw::PanoramaView::enterHotspot,
                     [&](const QString& n, int s) { title(QStringLiteral("enter %1 (%2)").arg(n).arg(s)); });
    QObject::connect(&view, &rw::PanoramaView::leaveHotspot,
                     [&](const QString& n, int s) { title(QStringLiteral("leave %1 (%2)").arg(n).arg(s)); });
    QObject::connect(&view, &rw::PanoramaView::selectHotspot,
                     [&](const QString& n) { title(QStringLiteral("select %1").arg(n)); });
    if (!view.setPanorama(folder + QStringLiteral("/1Pdemo.svh")))
        return 1;
    view.setViewDirection(qint64(direction * 3600));
    view.show();
    return app.exec();
}

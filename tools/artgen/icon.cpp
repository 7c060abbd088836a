// The game's icon for the desktop's menus and docks: a dusk sky over two
// ridges, seen through a rifle scope's ring and cross hairs. Drawn on a
// 256-unit square and scaled, so every size is the same picture; below 32
// pixels the finer parts (the pines, the thin rim) are left out and the hairs
// are thicker.
#include "icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace rw::art {

QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const bool fine = size >= 32;

    // The plate: a rounded square of dusk sky.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0.0, QColor(34, 46, 84));
    sky.setColorAt(0.55, QColor(196, 104, 58));
    sky.setColorAt(0.75, QColor(242, 178, 86));
    sky.setColorAt(1.0, QColor(242, 178, 86));
    p.fillPath(plate, sky);
    p.setClipPath(plate);

    // The sun low behind the ridges.
    QRadialGradient sun(QPointF(160, 158), 46);
    sun.setColorAt(0.0, QColor(255, 236, 170));
    sun.setColorAt(0.45, QColor(255, 214, 120));
    sun.setColorAt(1.0, QColor(255, 214, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(160, 158), 46, 46);

    // Far ridge, then the near one with a few pines.
    QPolygonF far;
    far << QPointF(0, 176) << QPointF(40, 142) << QPointF(74, 160) << QPointF(118, 118) << QPointF(150, 148)
        << QPointF(190, 126) << QPointF(256, 170) << QPointF(256, 256) << QPointF(0, 256);
    p.setBrush(QColor(88, 70, 96));
    p.drawPolygon(far);
    QPolygonF near;
    near << QPointF(0, 206) << QPointF(56, 182) << QPointF(110, 196) << QPointF(168, 170) << QPointF(256, 200)
         << QPointF(256, 256) << QPointF(0, 256);
    p.setBrush(QColor(30, 44, 40));
    p.drawPolygon(near);
    if (fine) {
        for (const QPointF base : {QPointF(36, 194), QPointF(52, 190), QPointF(196, 186), QPointF(214, 192)}) {
            QPolygonF pine;
            pine << QPointF(base.x(), base.y() - 34) << QPointF(base.x() + 9, base.y() + 2) << QPointF(base.x() - 9, base.y() + 2);
            p.drawPolygon(pine);
        }
    }
    p.setClipping(false);

    // The scope: a dark ring with a light rim, cross hairs with a gap in the
    // middle and thicker posts towards the ring, a red dot at the centre.
    const QPointF c(128, 128);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(18, 18, 20), fine ? 18 : 26));
    p.drawEllipse(c, 86, 86);
    if (fine) {
        p.setPen(QPen(QColor(236, 228, 210), 4));
        p.drawEllipse(c, 96, 96);
    }
    const double thin = fine ? 3.5 : 8, thick = fine ? 10 : 14;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 18, 20));
    for (int side = 0; side < 4; ++side) {
        p.save();
        p.translate(c);
        p.rotate(90 * side);
        p.drawRect(QRectF(12, -thin / 2, 46, thin));    // the fine hair
        p.drawRect(QRectF(52, -thick / 2, 36, thick));  // the post
        p.restore();
    }
    p.setBrush(QColor(200, 30, 24));
    p.drawEllipse(c, fine ? 5 : 9, fine ? 5 : 9);
    p.end();
    return img;
}

}  // namespace rw::art

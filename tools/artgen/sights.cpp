// Aiming pictures (scope reticles, open sights, bead, peep and bow sights),
// the target range lanes and their bullet holes.
//
// Aiming pictures and holes are shown with pure red as the transparent
// colour. They are drawn on a transparent canvas first and then flattened
// onto pure red with a hard alpha threshold: an antialiased edge blended
// with red would show as a red fringe in the game.
#include "art.h"
#include "noise.h"

#include <QPainterPath>

#include <cmath>

namespace rw::art {

namespace {

const QRgb kTransparent = qRgb(255, 0, 0);

QImage flattenOnRed(const QImage& argb)
{
    QImage out(argb.size(), QImage::Format_RGB32);
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = in[x];
            if (qAlpha(c) < 128) {
                o[x] = kTransparent;
            } else {
                QRgb v = qRgb(qRed(c), qGreen(c), qBlue(c));
                if (v == kTransparent)
                    v = qRgb(254, 0, 0);
                o[x] = v;
            }
        }
    }
    return out;
}

// Recoil: the sight jumps up and a little right, then settles.
const QPointF kRecoil[kAimingFrames] = {{0, 0}, {3, -12}, {5, -22}, {3, -15}, {1, -7}, {0, -2}};

void drawScope(QPainter& p, QPointF c, QSize size)
{
    const double lens = c.y() - 12;        // fits above the hot point
    const double ring = lens + 9;
    // the rifle under the scope: receiver and stock seen from behind
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 34, 20));
    QPainterPath stock;
    stock.moveTo(c.x() - 40, size.height());
    stock.quadTo(c.x() - 30, c.y() + ring + 10, c.x() - 14, c.y() + ring - 4);
    stock.lineTo(c.x() + 14, c.y() + ring - 4);
    stock.quadTo(c.x() + 30, c.y() + ring + 10, c.x() + 40, size.height());
    stock.closeSubpath();
    p.drawPath(stock);
    p.setBrush(QColor(30, 32, 36));
    p.drawRect(QRectF(c.x() - 12, c.y() + ring - 12, 24, 26));
    // eyepiece ring
    QPainterPath ringPath;
    ringPath.addEllipse(c, ring, ring);
    ringPath.addEllipse(c, lens, lens);
    p.setBrush(QColor(22, 22, 24));
    p.drawPath(ringPath);
    p.setPen(QPen(QColor(90, 92, 98), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, ring - 1, ring - 1);
    // duplex reticle: heavy posts outside, fine wire in the middle
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    const double post = 4, inner = lens * 0.35;
    p.drawRect(QRectF(c.x() - lens, c.y() - post / 2, lens - inner, post));
    p.drawRect(QRectF(c.x() + inner, c.y() - post / 2, lens - inner, post));
    p.drawRect(QRectF(c.x() - post / 2, c.y() - lens, post, lens - inner));
    p.drawRect(QRectF(c.x() - post / 2, c.y() + inner, post, lens - inner));
    p.drawRect(QRectF(c.x() - inner, c.y() - 0.5, 2 * inner, 1));
    p.drawRect(QRectF(c.x() - 0.5, c.y() - inner, 1, 2 * inner));
}

void drawOpenSights(QPainter& p, QPointF c, QSize size)
{
    // rear sight blade with a square notch; front post whose top is the aim point
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 34));
    QPainterPath rear;
    rear.addRect(QRectF(c.x() - 70, c.y() + 2, 140, 30));
    QPainterPath notch;
    notch.addRect(QRectF(c.x() - 11, c.y() + 2, 22, 14));
    p.drawPath(rear.subtracted(notch));
    p.setBrush(QColor(46, 46, 52));
    p.drawRect(QRectF(c.x() - 4, c.y() - 0.5, 8, 24));
    // slide and grip seen from behind
    p.setBrush(QColor(40, 40, 46));
    p.drawRect(QRectF(c.x() - 34, c.y() + 32, 68, 30));
    p.setBrush(QColor(80, 50, 30));
    p.drawRoundedRect(QRectF(c.x() - 28, c.y() + 62, 56, size.height() - c.y() - 62), 8, 8);
    p.setBrush(QColor(200, 150, 120));
    p.drawEllipse(QRectF(c.x() - 60, c.y() + 70, 50, size.height() - c.y() - 60));
    p.drawEllipse(QRectF(c.x() + 10, c.y() + 70, 50, size.height() - c.y() - 60));
}

void drawBead(QPainter& p, QPointF c, QSize size)
{
    // ventilated rib running from the receiver up to the bead
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 34, 38));
    QPainterPath rib;
    rib.moveTo(c.x() - 3, c.y() + 4);
    rib.lineTo(c.x() + 3, c.y() + 4);
    rib.lineTo(c.x() + 40, size.height());
    rib.lineTo(c.x() - 40, size.height());
    rib.closeSubpath();
    p.drawPath(rib);
    p.setBrush(QColor(60, 60, 66));
    for (int i = 0; i < 6; ++i) {
        const double t = (i + 1) / 7.0;
        const double y = c.y() + 4 + (size.height() - c.y() - 4) * t;
        p.drawRect(QRectF(c.x() - 3 - 37 * t, y, 6 + 74 * t, 2));
    }
    p.setBrush(QColor(240, 236, 220));
    p.drawEllipse(c, 4.5, 4.5);
    p.setBrush(QColor(20, 20, 22));
    p.drawRect(QRectF(c.x() - 70, size.height() - 30, 140, 30));
}

void drawPeep(QPainter& p, QPointF c, QSize size)
{
    // front post rising into the middle of the peep
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    p.drawRect(QRectF(c.x() - 3, c.y() - 0.5, 6, 18.5));
    p.drawRect(QRectF(c.x() - 16, c.y() + 18, 32, 6));
    // the peep ring of the rear sight, centred on the aim point
    QPainterPath ring;
    ring.addEllipse(c, 44, 44);
    ring.addEllipse(c, 15, 15);
    p.setBrush(QColor(26, 24, 22));
    p.drawPath(ring);
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(c.x() - 8, c.y() + 44, 16, size.height() - c.y() - 44));
    p.setBrush(QColor(100, 50, 26));
    p.drawRoundedRect(QRectF(c.x() - 50, size.height() - 40, 100, 40), 10, 10);
}

void drawBowSight(QPainter& p, QPointF c, QSize size, bool recurve)
{
    const double guard = 26;
    // riser on the left with the string's shadow on the right
    p.setPen(Qt::NoPen);
    p.setBrush(recurve ? QColor(110, 60, 30) : QColor(120, 126, 136));
    const double riserX = recurve ? c.x() - guard - 80 : 2;
    p.drawRoundedRect(QRectF(riserX, 0, 22, size.height()), 8, 8);
    p.setBrush(QColor(40, 30, 26));
    p.drawRoundedRect(QRectF(riserX - 2, size.height() * 0.55, 26, size.height() * 0.25), 6, 6);
    // bracket from the riser to the pin guard, kept outside the guard
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(riserX + 20, c.y() - 3, c.x() - guard - riserX - 20, 6));
    QPainterPath ring;
    ring.addEllipse(c, guard, guard);
    ring.addEllipse(c, guard - 5, guard - 5);
    p.drawPath(ring);
    if (recurve) {
        // arrow tip resting under the aim point, a small aiming dot on the guard
        p.setBrush(QColor(70, 200, 70));
        p.drawEllipse(c, 3, 3);
        p.setBrush(QColor(180, 150, 100));
        p.drawRect(QRectF(c.x() - 1.5, c.y() + guard + 2, 3, size.height() - c.y() - guard - 2));
    } else {
        // pin from below ending in a fibre dot on the aim point
        p.setBrush(QColor(40, 40, 44));
        p.drawRect(QRectF(c.x() - 1, c.y(), 2, guard - 3));
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(c, 3, 3);
    }
}

QImage aiming(const PictureEntry& e)
{
    const bool expansion = e.param >= kExpansionMark;
    const int param = e.param % kExpansionMark;
    const AimingDef& d = aimingDefs()[param / 10];
    const int frame = param % 10;
    QImage canvas(d.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kRecoil[frame]);
    // pixel (x, y) is the square from x to x+1: its centre is the hot point
    const QPointF c = expansion ? QPointF(d.altX + 0.5, d.altY + 0.5) : QPointF(d.hotX + 0.5, d.hotY + 0.5);
    const QString style = QString::fromLatin1(d.style);
    if (style == "scope")
        drawScope(p, c, d.size);
    else if (style == "open")
        drawOpenSights(p, c, d.size);
    else if (style == "bead")
        drawBead(p, c, d.size);
    else if (style == "peep")
        drawPeep(p, c, d.size);
    else
        drawBowSight(p, c, d.size, style == "bowring");
    p.end();
    return flattenOnRed(canvas);
}

QImage lane(const PictureEntry& e)
{
    const LaneDef* l = nullptr;
    for (const LaneDef& x : laneDefs())
        if (x.digit == e.param)
            l = &x;
    QImage img(e.size, QImage::Format_RGB32);
    const int w = e.size.width(), h = e.size.height();
    const double s = w / 640.0;
    const uint32_t seed = 1800 + static_cast<uint32_t>(e.param);
    // sky, far timber, an earth berm behind the targets, mown grass
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double ridge = 0.18 - fbm(u, 0.5, seed, 3, 5, false) * 0.12;
            const double berm = 0.55 + fbm(u, 1.5, seed + 1, 2, 3, false) * 0.04;
            QColor c;
            if (v < ridge)
                c = mix(QColor(120, 160, 210), QColor(220, 220, 210), v / std::max(0.01, ridge));
            else if (v < 0.32)
                c = mix(QColor(50, 80, 50), QColor(70, 90, 50), fbm(u * 3, v * 6, seed + 2, 8, 4, false));
            else if (v < berm)
                c = mix(QColor(130, 100, 70), QColor(110, 84, 56), fbm(u * 2, v * 4, seed + 3, 6, 4, false));
            else
                c = mix(QColor(110, 130, 60), QColor(80, 100, 44), v) ;
            const double n = 0.92 + valueNoise(x / 2.0, y / 2.0, seed + 4) * 0.12;
            line[x] = shade(c.rgb(), n);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // the target sits inside both content sets' target areas
    const QRectF area(std::max(l->bx1, l->ex1) * s, std::max(l->by1, l->ey1) * s, (std::min(l->bx2, l->ex2) - std::max(l->bx1, l->ex1)) * s,
                      (std::min(l->by2, l->ey2) - std::max(l->by1, l->ey1)) * s);
    const QPointF c = area.center();
    const double r = std::min(area.width(), area.height()) / 2 - 2 * s;
    // posts and the backing board
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 64, 40));
    p.drawRect(QRectF(c.x() - r - 6 * s, c.y() - r * 0.6, 6 * s, h - c.y() + r * 0.6));
    p.drawRect(QRectF(c.x() + r, c.y() - r * 0.6, 6 * s, h - c.y() + r * 0.6));
    if (e.param == 1) {
        // archery: a straw bale with a painted face
        p.setBrush(QColor(210, 180, 100));
        p.drawRoundedRect(QRectF(c.x() - r * 1.15, c.y() - r * 1.1, r * 2.3, r * 2.25), 6 * s, 6 * s);
        const QColor rings[] = {QColor(250, 250, 250), QColor(30, 30, 30), QColor(60, 120, 210), QColor(220, 50, 40), QColor(250, 210, 40)};
        for (int i = 0; i < 5; ++i) {
            p.setBrush(rings[i]);
            p.drawEllipse(c, r * (1 - 0.19 * i), r * (1 - 0.19 * i));
        }
    } else {
        p.setBrush(QColor(246, 242, 230));
        p.drawRect(QRectF(c.x() - r * 1.05, c.y() - r * 1.05, r * 2.1, r * 2.1));
        if (e.param == 0) {
            // handgun: a black silhouette bull
            p.setBrush(QColor(30, 30, 30));
            p.drawEllipse(c, r * 0.85, r * 0.85);
            p.setPen(QPen(QColor(240, 240, 240), 1.2 * s));
            p.setBrush(Qt::NoBrush);
            for (int i = 1; i <= 3; ++i)
                p.drawEllipse(c, r * 0.2 * i, r * 0.2 * i);
        } else {
            p.setPen(QPen(QColor(30, 30, 30), 1.2 * s));
            p.setBrush(Qt::NoBrush);
            for (int i = 1; i <= 5; ++i)
                p.drawEllipse(c, r * 0.19 * i, r * 0.19 * i);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 40, 30));
            p.drawEllipse(c, r * 0.19, r * 0.19);
            p.setPen(QPen(QColor(30, 30, 30), 1 * s));
            p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
            p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        }
    }
    // lane number board
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 230, 200));
    const QRectF board(16 * s, h - 60 * s, 70 * s, 44 * s);
    p.drawRect(board);
    titleText(p, board, QStringLiteral("Lane %1").arg(e.param), 16 * s, QColor(40, 30, 20));
    return img;
}

QImage bulletHole(const PictureEntry& e)
{
    const int laneDigit = e.param / 10, n = e.param % 10;
    const LaneDef* l = nullptr;
    for (const LaneDef& x : laneDefs())
        if (x.digit == laneDigit)
            l = &x;
    QImage canvas(l->hole, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(-l->holeX + 0.5, -l->holeY + 0.5);  // the impact point
    Rng rng(static_cast<uint32_t>(e.param) * 7 + 1);
    if (laneDigit == 1) {
        // an arrow in the bale: the shaft leaning back out of the target and its fletching
        const QPointF nock = c + QPointF(10 + 3 * n, -22 - 2 * n);
        p.setPen(QPen(QColor(60, 50, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, nock);
        const QColor fl[] = {QColor(240, 240, 40), QColor(40, 160, 230), QColor(250, 120, 30)};
        p.setPen(Qt::NoPen);
        p.setBrush(fl[n % 3]);
        p.drawEllipse(nock, 5, 5);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(c, 2.5, 2.5);
    } else {
        const double r = laneDigit == 2 ? 5.5 : laneDigit == 3 ? 3.5 : 4.5;
        // torn paper rim, then the dark hole
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 196, 186));
        QPainterPath rim;
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5, rr = r * rng.range(1.1, 1.45);
            const QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            if (i == 0)
                rim.moveTo(q);
            else
                rim.lineTo(q);
        }
        rim.closeSubpath();
        p.drawPath(rim);
        p.setBrush(QColor(24, 22, 20));
        p.drawEllipse(c, r, r);
        if (laneDigit == 0) {
            p.setPen(QPen(QColor(40, 36, 34), 1));
            for (int i = 0; i < 4; ++i) {
                const double a = rng.range(0, 2 * M_PI);
                p.drawLine(c + QPointF(std::cos(a) * r, std::sin(a) * r), c + QPointF(std::cos(a) * r * 2.6, std::sin(a) * r * 2.6));
            }
        }
    }
    p.end();
    return flattenOnRed(canvas);
}

}  // namespace

QImage paintSight(const PictureEntry& e)
{
    switch (e.painter) {
    case Painter::Aiming: return aiming(e);
    case Painter::RangeLane: return lane(e);
    case Painter::BulletHole: return bulletHole(e);
    default: return {};
    }
}

}  // namespace rw::art

#include "render.h"

#include "clip_plan.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace rw::clips {

namespace {
constexpr double kPi = 3.14159265358979323846;

// --- landscapes ---------------------------------------------------------------

void sky(QPainter& p, QSize sz, QColor top, QColor bottom, double horizon)
{
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, sz.width(), horizon + 2), g);
}

// A ridge line across the picture: base height plus a few sine waves.
void ridge(QPainter& p, QSize sz, Rng& rng, double base, double amp, QColor c, double jag = 0, double offset = 0)
{
    const double k = sz.height() / 240.0;
    QPolygonF poly;
    poly << QPointF(0, sz.height());
    const double f1 = rng.range(0.01, 0.03), f2 = rng.range(0.04, 0.09), ph1 = rng.range(0, 6), ph2 = rng.range(0, 6);
    for (int x = 0; x <= sz.width(); x += 2) {
        const double u = x / k + offset;
        double y = base + amp * (0.6 * std::sin(u * f1 + ph1) + 0.4 * std::sin(u * f2 + ph2));
        if (jag > 0)
            y -= jag * std::abs(std::sin(u * 0.045 + ph1)) * std::abs(std::sin(u * 0.013 + ph2)) * 2.0;
        poly << QPointF(x, y * k);
    }
    poly << QPointF(sz.width(), sz.height());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(poly);
}

void conifer(QPainter& p, double x, double base, double h, QColor c, bool snow)
{
    const double w = h * 0.32;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 25));
    p.drawRect(QRectF(x - w * 0.06, base - h * 0.12, w * 0.12, h * 0.14));
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base - h * (0.45 + tier * 0.27);
        const double bot = base - h * (0.08 + tier * 0.25);
        const double hw = w * (1.0 - tier * 0.25) / 2;
        QPolygonF t;
        t << QPointF(x, top - h * 0.12) << QPointF(x + hw, bot) << QPointF(x - hw, bot);
        p.setBrush(c.darker(100 + tier * 8));
        p.drawPolygon(t);
        if (snow) {
            QPolygonF s;
            s << QPointF(x, top - h * 0.12) << QPointF(x + hw * 0.5, top + (bot - top) * 0.35) << QPointF(x - hw * 0.6, top + (bot - top) * 0.4);
            p.setBrush(QColor(238, 242, 247));
            p.drawPolygon(s);
        }
    }
}

void leafTree(QPainter& p, Rng& rng, double x, double base, double h, const std::vector<QColor>& colours)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 52, 38));
    p.drawRect(QRectF(x - h * 0.03, base - h * 0.7, h * 0.06, h * 0.7));
    for (int i = 0; i < 7; ++i) {
        const QColor c = colours[rng.next() % colours.size()];
        p.setBrush(c);
        const double r = h * rng.range(0.14, 0.24);
        p.drawEllipse(QPointF(x + h * rng.range(-0.25, 0.25), base - h * rng.range(0.62, 0.95)), r, r * 0.85);
    }
}

void groundBand(QPainter& p, QSize sz, double horizon, QColor top, QColor bottom)
{
    QLinearGradient g(0, horizon, 0, sz.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, horizon, sz.width(), sz.height() - horizon), g);
}

void speckle(QPainter& p, Rng& rng, QSize sz, double from, int count, const std::vector<QColor>& colours, double size)
{
    const double k = sz.height() / 240.0;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double y = rng.range(from, sz.height());
        const double depth = (y - from) / (sz.height() - from + 1);
        p.setBrush(colours[rng.next() % colours.size()]);
        const double r = size * k * (0.4 + depth);
        p.drawEllipse(QPointF(rng.range(0, sz.width()), y), r * 1.4, r * 0.7);
    }
}

void grassTufts(QPainter& p, Rng& rng, QSize sz, double from, int count, QColor c)
{
    const double k = sz.height() / 240.0;
    for (int i = 0; i < count; ++i) {
        const double y = rng.range(from, sz.height());
        const double depth = (y - from) / (sz.height() - from + 1);
        const double x = rng.range(0, sz.width());
        p.setPen(QPen(i % 2 ? c : c.darker(115), std::max(1.0, k * (0.5 + depth))));
        for (int b = -2; b <= 2; ++b)
            p.drawLine(QPointF(x, y), QPointF(x + b * 1.5 * k * (0.5 + depth), y - k * (3 + 6 * depth)));
    }
}
}  // namespace

QImage paintBackground(QChar world, std::uint32_t seed, QSize sz, double offset)
{
    QImage img(sz, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    Rng rng(seed ^ 0x5bd1e995u);
    // Scaled by height: a wider picture shows more of the land, not a bigger one.
    const double k = sz.height() / 240.0;
    const double W = sz.width() / k;
    const double wide = W / 320.0;
    const double horizon = 132 * k;
    switch (world.toLatin1()) {
    case 'P': {  // autumn hardwood forest of the Piedmont
        sky(p, sz, QColor(170, 190, 210), QColor(228, 222, 204), horizon);
        ridge(p, sz, rng, 96, 8, QColor(128, 142, 166), 0, offset * 0.2);
        ridge(p, sz, rng, 112, 6, QColor(140, 120, 92), 0, offset * 0.4);
        groundBand(p, sz, horizon, QColor(126, 92, 56), QColor(92, 66, 40));
        const std::vector<QColor> leaves = {QColor(196, 98, 30), QColor(214, 156, 44), QColor(160, 58, 26), QColor(138, 106, 44), QColor(110, 120, 46)};
        for (int i = 0; i < int(26 * wide); ++i) {
            Rng r2(seed + i * 7919u);
            const double x = std::fmod(r2.range(0, W + 40) * k - offset * 0.7 * k + 100 * (W + 40) * k, (W + 40) * k) - 20 * k;
            leafTree(p, rng, x, horizon + rng.range(0, 8) * k, rng.range(50, 80) * k, leaves);
        }
        speckle(p, rng, sz, horizon + 6 * k, int(260 * wide), {QColor(170, 90, 30), QColor(190, 140, 50), QColor(120, 60, 30), QColor(80, 58, 36)}, 1.2);
        break;
    }
    case 'D': {  // Dakota grass plains
        sky(p, sz, QColor(110, 160, 212), QColor(222, 232, 238), horizon);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(255, 255, 255, 170));
            const double cx = rng.range(0, W) * k, cy = rng.range(20, 70) * k;
            for (int j = 0; j < 4; ++j)
                p.drawEllipse(QPointF(cx + j * 12 * k, cy + rng.range(-3, 3) * k), 16 * k, 7 * k);
        }
        ridge(p, sz, rng, 122, 5, QColor(168, 154, 112), 0, offset * 0.2);
        groundBand(p, sz, horizon, QColor(200, 176, 112), QColor(160, 134, 74));
        grassTufts(p, rng, sz, horizon + 4 * k, int(320 * wide), QColor(176, 150, 82));
        for (int i = 0; i < 6; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(110, 112, 66));
            p.drawEllipse(QPointF(rng.range(0, W) * k, rng.range(136, 150) * k), 8 * k, 4 * k);
        }
        break;
    }
    case 'B': {  // Bitterroot mountain timber
        sky(p, sz, QColor(130, 170, 214), QColor(220, 230, 238), horizon);
        ridge(p, sz, rng, 78, 18, QColor(112, 126, 150), 22, offset * 0.15);
        p.save();
        p.setClipRect(QRectF(0, 0, sz.width(), 72 * k));
        ridge(p, sz, rng, 78, 18, QColor(236, 240, 246), 22, offset * 0.15);
        p.restore();
        ridge(p, sz, rng, 104, 8, QColor(70, 96, 84), 0, offset * 0.3);
        groundBand(p, sz, horizon, QColor(132, 130, 82), QColor(100, 96, 58));
        for (int i = 0; i < int(40 * wide); ++i) {
            const double x = rng.range(-10, W + 10) * k;
            conifer(p, x, horizon + rng.range(-4, 6) * k, rng.range(40, 70) * k, QColor(44, 74, 48), false);
        }
        grassTufts(p, rng, sz, horizon + 8 * k, 180, QColor(120, 128, 70));
        speckle(p, rng, sz, horizon + 10 * k, 30, {QColor(130, 130, 130), QColor(150, 146, 140)}, 2.2);
        break;
    }
    case 'T': {  // Teton peaks over sage flats
        sky(p, sz, QColor(100, 156, 214), QColor(214, 228, 240), horizon);
        ridge(p, sz, rng, 84, 12, QColor(92, 102, 124), 46, offset * 0.1);
        p.save();
        p.setClipRect(QRectF(0, 0, sz.width(), 62 * k));
        ridge(p, sz, rng, 84, 12, QColor(240, 244, 248), 46, offset * 0.1);
        p.restore();
        ridge(p, sz, rng, 112, 4, QColor(58, 84, 66), 0, offset * 0.3);
        groundBand(p, sz, horizon, QColor(150, 156, 118), QColor(118, 124, 92));
        for (int i = 0; i < int(14 * wide); ++i)
            conifer(p, rng.range(-10, W + 10) * k, horizon + rng.range(-2, 3) * k, rng.range(26, 40) * k, QColor(48, 72, 52), false);
        speckle(p, rng, sz, horizon + 4 * k, int(220 * wide), {QColor(140, 152, 126), QColor(120, 132, 110), QColor(160, 166, 140)}, 2.0);
        break;
    }
    default: {  // 'Y': the Yukon in snow
        sky(p, sz, QColor(164, 176, 190), QColor(214, 220, 226), horizon);
        ridge(p, sz, rng, 86, 16, QColor(196, 204, 214), 18, offset * 0.15);
        ridge(p, sz, rng, 108, 6, QColor(120, 132, 140), 0, offset * 0.3);
        groundBand(p, sz, horizon, QColor(236, 240, 246), QColor(212, 222, 234));
        for (int i = 0; i < int(34 * wide); ++i)
            conifer(p, rng.range(-10, W + 10) * k, horizon + rng.range(-3, 6) * k, rng.range(44, 76) * k, QColor(34, 56, 46), true);
        speckle(p, rng, sz, horizon + 8 * k, 70, {QColor(196, 206, 222), QColor(224, 230, 240)}, 3.0);
        break;
    }
    }
    return img;
}

void paintWeather(QPainter& p, QChar world, std::uint32_t seed, int frame, QSize sz)
{
    if (world != QChar('Y'))
        return;
    const double k = sz.height() / 240.0;
    Rng rng(seed ^ 0x1234567u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 70; ++i) {
        const double x0 = rng.range(0, 320), y0 = rng.range(0, 240), v = rng.range(12, 30), r = rng.range(0.6, 1.4);
        const double t = frame / double(FramesPerSecond);
        const double y = std::fmod(y0 + v * t, 240.0);
        const double x = std::fmod(x0 + 4 * std::sin(t + i) + 330.0, 320.0);
        p.drawEllipse(QPointF(x * k, y * k), r * k, r * k);
    }
}

// --- animals ------------------------------------------------------------------

namespace {

QPointF lerpP(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// A closed smooth path through the points (quadratic curves through their midpoints).
QPainterPath smoothClosed(const QPolygonF& pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    if (n < 3)
        return path;
    path.moveTo(lerpP(pts[n - 1], pts[0], 0.5));
    for (int i = 0; i < n; ++i)
        path.quadTo(pts[i], lerpP(pts[i], pts[(i + 1) % n], 0.5));
    path.closeSubpath();
    return path;
}

void limb(QPainter& p, QPointF a, QPointF b, double w1, double w2, QColor c)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len < 1e-6)
        return;
    const QPointF n(-d.y() / len, d.x() / len);
    QPolygonF poly;
    poly << a + n * (w1 / 2) << b + n * (w2 / 2) << b - n * (w2 / 2) << a - n * (w1 / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(poly);
    p.drawEllipse(a, w1 / 2, w1 / 2);
    p.drawEllipse(b, w2 / 2, w2 / 2);
}

struct HeadFrame {
    QPointF o, f, u;  // skull point, forward and up unit vectors (clip)
    double len, h;
    QPointF at(double fx, double uy) const { return o + f * (fx * len) + u * (uy * h); }
};

HeadFrame headFrame(const AnimalDef& a, const Figure& fig)
{
    HeadFrame hf;
    hf.o = fig.headJoint;
    const QPointF d = fig.nose - fig.headJoint;
    hf.len = std::max(1.0, std::hypot(d.x(), d.y()));
    hf.f = d / hf.len;
    hf.u = fig.dir > 0 ? QPointF(hf.f.y(), -hf.f.x()) : QPointF(-hf.f.y(), hf.f.x());
    hf.h = a.headHeight * fig.scale;
    return hf;
}

void paintLeg(QPainter& p, const AnimalDef& a, const Leg& L, double s, bool nearSide)
{
    QColor upper = nearSide ? a.coat : a.coat.darker(135);
    QColor lower = nearSide ? a.coat.darker(110) : a.coat.darker(145);
    if (a.body == QLatin1String("bear") || a.body == QLatin1String("muskox") || a.body == QLatin1String("small"))
        lower = upper;
    if (a.has(QStringLiteral("stockings")))
        lower = nearSide ? a.light : a.light.darker(130);
    double w = a.leg * s * 0.16;
    if (a.body == QLatin1String("bear") || a.body == QLatin1String("bison") || a.body == QLatin1String("muskox"))
        w = a.leg * s * 0.3;
    else if (a.body == QLatin1String("small") || a.body == QLatin1String("hare"))
        w = a.leg * s * 0.45;
    else if (a.body == QLatin1String("cat") || a.body == QLatin1String("canine"))
        w = a.leg * s * 0.18;
    limb(p, L.top, L.knee, w * 1.5, w * 0.8, upper);
    limb(p, L.knee, L.foot, w * 0.75, w * 0.55, lower);
    // Hoof or paw.
    p.setBrush(nearSide ? a.dark : a.dark.darker(130));
    p.drawEllipse(L.foot + QPointF(0, -w * 0.1), w * 0.42, w * 0.3);
}

void paintTail(QPainter& p, const AnimalDef& a, const Figure& f, const Pose& pose)
{
    const double s = f.scale;
    const QString& t = a.tail;
    const QPointF b = f.tailBase, e = f.tailTip;
    if (t == QLatin1String("flag")) {
        limb(p, b, e, s * 0.07, s * 0.09, a.coat);
        if (pose.tailUp > 0.3) {
            p.setBrush(a.light);
            p.drawEllipse(lerpP(b, e, 0.6), s * 0.09 * pose.tailUp, s * 0.11 * pose.tailUp);
        }
    } else if (t == QLatin1String("long")) {
        const QPointF mid = lerpP(b, e, 0.5) + QPointF(0, s * 0.06);
        limb(p, b, mid, s * 0.06, s * 0.05, a.coat);
        limb(p, mid, e, s * 0.05, s * 0.05, a.coat);
        p.setBrush(a.dark);
        p.drawEllipse(e, s * 0.035, s * 0.035);
    } else if (t == QLatin1String("bushy")) {
        limb(p, b, e, s * 0.08, s * 0.13, a.coat);
        limb(p, lerpP(b, e, 0.8), e, s * 0.1, s * 0.07, a.accent);
    } else if (t == QLatin1String("ringed") || t == QLatin1String("striped")) {
        limb(p, b, e, s * 0.1, s * 0.09, a.dark);
        for (int i = 1; i <= 4; ++i) {
            const QPointF c = lerpP(b, e, i / 5.0);
            p.setBrush(t == QLatin1String("ringed") ? a.light : a.accent);
            if (t == QLatin1String("ringed"))
                p.drawEllipse(c, s * 0.045, s * 0.045);
        }
        if (t == QLatin1String("striped"))
            limb(p, lerpP(b, e, 0.4), e, s * 0.04, s * 0.06, a.accent);
    } else if (t == QLatin1String("flat")) {
        p.setBrush(a.dark);
        p.drawEllipse(lerpP(b, e, 0.6), s * 0.16, s * 0.06);
    } else if (t == QLatin1String("tuft")) {
        limb(p, b, e, s * 0.03, s * 0.03, a.coat.darker(120));
        p.setBrush(a.dark);
        p.drawEllipse(e, s * 0.04, s * 0.07);
    } else if (t == QLatin1String("quill")) {
        limb(p, b, e, s * 0.12, s * 0.08, a.coat);
    } else if (t != QLatin1String("stub") && t != QLatin1String("fan")) {
        limb(p, b, e, s * 0.07, s * 0.06, a.coat);
    }
}

void paintAntlers(QPainter& p, const AnimalDef& a, const Figure& f, const HeadFrame& hf)
{
    const double s = f.scale;
    const QString& kind = a.antlers;
    // Antler up: between the head's up and its back.
    const QPointF up = hf.u * 0.85 - hf.f * 0.5;
    const QPointF fwd = hf.f;
    const QColor c = a.accent;
    auto beam = [&](QPointF from, std::initializer_list<std::pair<double, double>> pts, double w) {
        QPointF last = from;
        for (auto [fu, ff] : pts) {
            const QPointF next = from + up * (fu * s) + fwd * (ff * s);
            limb(p, last, next, w, w * 0.8, c);
            last = next;
        }
        return last;
    };
    for (int side = 0; side < 2; ++side) {
        const QPointF base = f.crown + fwd * (side ? 0.0 : -0.03 * s);
        const double w = s * (kind == QLatin1String("moose") ? 0.05 : 0.028) * (side ? 1.0 : 0.8);
        p.save();
        if (side == 0)
            p.setOpacity(0.75);
        if (kind == QLatin1String("whitetail")) {
            beam(base, {{0.12, -0.04}, {0.22, 0.04}, {0.26, 0.16}, {0.24, 0.26}}, w);
            for (double t : {0.04, 0.12, 0.2}) {
                const QPointF root = base + up * ((0.2 + t * 0.3) * s) + fwd * ((t - 0.02) * s);
                limb(p, root, root + up * (0.13 * s), w * 0.8, w * 0.5, c);
            }
        } else if (kind == QLatin1String("mule") || kind == QLatin1String("blacktail")) {
            const double k = kind == QLatin1String("mule") ? 1.0 : 0.75;
            const QPointF fork = beam(base, {{0.16 * k, -0.02}}, w);
            limb(p, fork, fork + up * (0.14 * k * s) + fwd * (0.08 * s), w, w * 0.6, c);
            limb(p, fork, fork + up * (0.12 * k * s) - fwd * (0.09 * s), w, w * 0.6, c);
            const QPointF f2 = fork + up * (0.07 * k * s) - fwd * (0.045 * s);
            limb(p, f2, f2 + up * (0.08 * k * s) - fwd * (0.02 * s), w * 0.8, w * 0.5, c);
        } else if (kind == QLatin1String("elk")) {
            beam(base, {{0.18, -0.1}, {0.36, -0.22}, {0.5, -0.3}, {0.58, -0.26}}, w * 1.2);
            for (double t : {0.05, 0.16, 0.28, 0.4}) {
                const QPointF root = base + up * (t * 1.2 * s) - fwd * (t * 0.62 * s);
                limb(p, root, root + fwd * (0.14 * s) + up * (0.05 * s), w, w * 0.5, c);
            }
        } else if (kind == QLatin1String("moose")) {
            const QPointF out = base + up * (0.05 * s) - fwd * (0.02 * s);
            QPolygonF palm;
            palm << out << out + up * (0.12 * s) - fwd * (0.22 * s) << out + up * (0.26 * s) - fwd * (0.2 * s)
                 << out + up * (0.3 * s) - fwd * (0.05 * s) << out + up * (0.22 * s) + fwd * (0.08 * s) << out + up * (0.06 * s) + fwd * (0.04 * s);
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            p.drawPolygon(palm);
            for (int i = 0; i < 5; ++i) {
                const QPointF q = lerpP(palm[1], palm[4], i / 4.0);
                limb(p, q, q + up * (0.06 * s) - fwd * (0.01 * s), w * 0.5, w * 0.2, c);
            }
        } else if (kind == QLatin1String("caribou")) {
            beam(base, {{0.2, -0.14}, {0.42, -0.2}, {0.56, -0.08}, {0.6, 0.04}}, w);
            const QPointF brow = base + up * (0.05 * s);
            limb(p, brow, brow + fwd * (0.16 * s) + up * (0.03 * s), w, w * 1.4, c);
            const QPointF top = base + up * (0.5 * s) - fwd * (0.14 * s);
            limb(p, top, top + up * (0.08 * s) + fwd * (0.06 * s), w * 0.8, w * 0.5, c);
        }
        p.restore();
    }
}

void paintHorns(QPainter& p, const AnimalDef& a, const Figure& f, const HeadFrame& hf)
{
    const double s = f.scale;
    const QString& kind = a.horns;
    const QColor c = a.accent;
    p.setPen(Qt::NoPen);
    if (kind == QLatin1String("curl")) {
        // A heavy curl from the crown back, down and forward round the ear.
        QPointF last = f.crown;
        for (int i = 1; i <= 12; ++i) {
            const double ang = i / 12.0 * 1.6 * kPi;
            const double r = 0.13 * s * (1.0 - i / 30.0);
            const QPointF centre = hf.at(0.0, 0.1) - hf.f * (0.1 * s);
            const QPointF q = centre + hf.u * (std::cos(ang) * r) - hf.f * (std::sin(ang) * r * 0.9) + hf.f * (0.0);
            limb(p, last, q, s * 0.08 * (1.0 - i / 16.0), s * 0.075 * (1.0 - i / 16.0), c);
            last = q;
        }
    } else if (kind == QLatin1String("goat")) {
        const QPointF b = f.crown;
        const QPointF m = b + hf.u * (0.09 * s) - hf.f * (0.04 * s);
        limb(p, b, m, s * 0.035, s * 0.025, c);
        limb(p, m, m + hf.u * (0.04 * s) - hf.f * (0.06 * s), s * 0.025, s * 0.01, c);
    } else if (kind == QLatin1String("pronghorn")) {
        const QPointF b = f.crown;
        const QPointF t = b + hf.u * (0.22 * s) - hf.f * (0.02 * s);
        limb(p, b, t, s * 0.04, s * 0.02, c);
        limb(p, t, t - hf.f * (0.05 * s) - hf.u * (0.02 * s), s * 0.02, s * 0.01, c);
        const QPointF pr = b + hf.u * (0.12 * s);
        limb(p, pr, pr + hf.f * (0.05 * s) + hf.u * (0.02 * s), s * 0.025, s * 0.012, c);
    } else if (kind == QLatin1String("bison")) {
        const QPointF b = f.crown - hf.f * (0.02 * s);
        const QPointF m = b - hf.u * (0.0) - hf.f * (0.06 * s) + hf.u * (0.03 * s);
        limb(p, b, m, s * 0.035, s * 0.03, c);
        limb(p, m, m + hf.u * (0.07 * s) + hf.f * (0.02 * s), s * 0.03, s * 0.012, c);
    } else if (kind == QLatin1String("muskox")) {
        const QPointF b = f.crown;
        limb(p, b, b - hf.f * (0.08 * s) - hf.u * (0.1 * s), s * 0.06, s * 0.04, c);
        const QPointF e = b - hf.f * (0.08 * s) - hf.u * (0.1 * s);
        limb(p, e, e + hf.f * (0.06 * s) + hf.u * (0.02 * s), s * 0.04, s * 0.015, c);
    }
}

void paintQuadruped(QPainter& p, const AnimalDef& a, const Pose& pose, const Figure& f)
{
    const double s = f.scale;
    const double D = a.depth;
    const double yb = f.pivot.y() - D / 2;
    // Shadow on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(pose.x, pose.ground - 1), s * 0.6 * pose.squeeze, s * 0.07);

    // Legs and tail behind the body: the torso covers the tops of the legs.
    paintLeg(p, a, f.legs[0], s, false);
    paintLeg(p, a, f.legs[2], s, false);
    paintTail(p, a, f, pose);
    paintLeg(p, a, f.legs[3], s, true);
    paintLeg(p, a, f.legs[1], s, true);
    const QPen outline(a.coat.darker(170), std::max(0.8, s * 0.012));

    // Torso outline: rump, back, withers, chest, brisket, belly, flank.
    const double hump = a.has(QStringLiteral("hump")) ? 0.22 : 0.0;
    QPolygonF body;
    body << f.map(-0.52, yb + D * 0.55) << f.map(-0.46, yb + D * 0.98) << f.map(-0.1, yb + D * 0.94) << f.map(0.18, yb + D * (1.0 + hump * 0.6))
         << f.map(0.34, yb + D * (1.02 + hump)) << f.map(0.52, yb + D * 0.7) << f.map(0.5, yb + D * 0.2) << f.map(0.34, yb - D * 0.02)
         << f.map(0.0, yb + D * 0.02) << f.map(-0.36, yb + D * 0.04) << f.map(-0.5, yb + D * 0.2);
    const QPainterPath torso = smoothClosed(body);

    // Neck (drawn first so the torso covers its base).
    const double nw = a.neckWidth * s;
    {
        const QPointF d = f.headJoint - f.neckBase;
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        const QPointF n(-d.y() / len, d.x() / len);
        QPolygonF neck;
        neck << f.neckBase + n * (nw * 1.1) << f.headJoint + n * (nw * 0.55) << f.headJoint - n * (nw * 0.55) << f.neckBase - n * (nw * 1.2)
             << f.map(0.2, yb + D * 0.6);
        p.setBrush(a.has(QStringLiteral("mane")) ? a.dark : a.coat);
        p.setPen(QPen(a.coat.darker(170), std::max(0.8, s * 0.012)));
        p.drawPath(smoothClosed(neck));
        p.setPen(Qt::NoPen);
    }
    p.setPen(outline);
    p.setBrush(a.coat);
    p.drawPath(torso);
    p.setPen(Qt::NoPen);
    p.save();
    p.setClipPath(torso);
    // Shading: darker along the back, the light colour along the belly.
    {
        QLinearGradient g(f.map(0, yb + D), f.map(0, yb));
        g.setColorAt(0, a.coat.darker(118));
        g.setColorAt(0.45, a.coat);
        g.setColorAt(0.8, a.coat);
        g.setColorAt(1, a.light);
        p.setBrush(g);
        p.drawPath(torso);
    }
    if (a.has(QStringLiteral("rump"))) {
        p.drawEllipse(f.map(-0.52, yb + D * 0.62), s * 0.12 * pose.squeeze, s * D * 0.3);
    }
    if (a.has(QStringLiteral("hump")) || a.has(QStringLiteral("mane"))) {
        p.setBrush(a.has(QStringLiteral("mane")) ? a.dark : a.coat.darker(118));
        p.drawEllipse(f.map(0.42, yb + D * 0.7), s * 0.24 * pose.squeeze, s * D * 0.55);
    }
    if (a.has(QStringLiteral("saddle"))) {
        p.setBrush(a.dark);
        p.drawEllipse(f.map(-0.05, yb + D * 1.0), s * 0.35 * pose.squeeze, s * D * 0.3);
    }
    if (a.has(QStringLiteral("stripe"))) {
        p.setBrush(a.accent);
        p.drawEllipse(f.map(-0.05, yb + D * 0.92), s * 0.45 * pose.squeeze, s * D * 0.14);
    }
    if (a.has(QStringLiteral("bands"))) {  // pronghorn's white side and throat bands
        p.setBrush(a.light);
        p.drawEllipse(f.map(-0.05, yb + D * 0.12), s * 0.4 * pose.squeeze, s * D * 0.2);
    }
    p.restore();
    if (a.has(QStringLiteral("skirt"))) {
        p.setBrush(a.dark);
        QPolygonF sk;
        sk << f.map(-0.5, yb + D * 0.3) << f.map(0.5, yb + D * 0.3) << f.map(0.46, yb - D * 0.35) << f.map(-0.46, yb - D * 0.35);
        p.drawPath(smoothClosed(sk));
    }
    if (a.has(QStringLiteral("quills"))) {
        p.setPen(QPen(a.light, std::max(1.0, s * 0.012)));
        for (int i = 0; i < 22; ++i) {
            const double lx = -0.5 + i / 21.0;
            const QPointF r = f.map(lx, yb + D * (0.75 + 0.2 * std::sin(kPi * (lx + 0.5))));
            p.drawLine(r, r + QPointF(-f.dir * s * 0.08, -s * 0.1));
        }
        p.setPen(Qt::NoPen);
    }

    // Head.
    const HeadFrame hf = headFrame(a, f);
    QPolygonF head;
    head << hf.at(-0.18, 0.45) << hf.at(0.25, 0.6) << hf.at(0.7, 0.32) << hf.at(1.0, 0.12) << hf.at(1.0, -0.28) << hf.at(0.62, -0.42)
         << hf.at(0.15, -0.55) << hf.at(-0.22, -0.2);
    p.setBrush(a.has(QStringLiteral("mane")) && a.body != QLatin1String("horse") ? a.dark : a.coat);
    if (a.has(QStringLiteral("whitehead")))
        p.setBrush(a.light);
    const QPainterPath headPath = smoothClosed(head);
    p.setPen(outline);
    p.drawPath(headPath);
    p.setPen(Qt::NoPen);
    // Ears.
    const bool roundEars = a.body == QLatin1String("bear") || a.body == QLatin1String("small");
    const bool tallEars = a.body == QLatin1String("canine") || a.body == QLatin1String("hare") || a.body == QLatin1String("cat");
    const double earLen = tallEars ? (a.body == QLatin1String("hare") ? 1.3 : 0.75) : (roundEars ? 0.28 : 0.55);
    for (int side = 0; side < 2; ++side) {
        const QPointF eb = hf.at(0.02 - side * 0.06, 0.45);
        const QPointF dir = (hf.u * 1.0 - hf.f * 0.6) * (earLen * hf.h);
        p.setBrush(side == 0 ? a.coat.darker(130) : a.coat);
        if (roundEars) {
            p.drawEllipse(eb + dir * 0.5, hf.h * 0.18, hf.h * 0.18);
        } else {
            QPolygonF ear;
            ear << eb - hf.f * (hf.h * 0.15) << eb + dir + hf.f * (hf.h * 0.05) << eb + hf.f * (hf.h * 0.2);
            p.drawPath(smoothClosed(ear));
            if (a.has(QStringLiteral("tufts"))) {
                p.setPen(QPen(a.dark, std::max(1.0, s * 0.01)));
                p.drawLine(eb + dir, eb + dir * 1.4);
                p.setPen(Qt::NoPen);
            }
        }
    }
    // Face markings, nose and eye.
    if (a.has(QStringLiteral("muzzle"))) {
        p.setBrush(a.light);
        p.drawEllipse(hf.at(0.8, -0.3), hf.len * 0.07, hf.h * 0.2);
    }
    if (a.has(QStringLiteral("mask"))) {
        p.setBrush(a.dark);
        p.drawEllipse(hf.at(0.42, 0.12), hf.len * 0.22, hf.h * 0.2);
    }
    if (a.has(QStringLiteral("blaze"))) {
        p.setBrush(a.accent);
        limb(p, hf.at(-0.1, 0.3), hf.at(0.95, 0.0), hf.h * 0.22, hf.h * 0.12, a.accent);
    }
    p.setBrush(a.dark);
    p.drawEllipse(hf.at(0.98, -0.05), std::max(1.0, hf.h * 0.16), std::max(1.0, hf.h * 0.16));
    p.setBrush(QColor(20, 16, 12));
    p.drawEllipse(hf.at(0.38, 0.2), std::max(0.9, hf.h * 0.1), std::max(0.9, hf.h * 0.1));
    if (a.has(QStringLiteral("beard"))) {
        p.setBrush(a.body == QLatin1String("goat") ? a.light : a.dark);
        QPolygonF beard;
        beard << hf.at(0.35, -0.4) << hf.at(0.7, -0.4) << hf.at(0.5, -1.3);
        p.drawPolygon(beard);
    }
    if (a.has(QStringLiteral("bell"))) {
        p.setBrush(a.dark);
        p.drawEllipse(hf.at(0.0, -0.85), hf.h * 0.2, hf.h * 0.45);
    }
    paintAntlers(p, a, f, hf);
    paintHorns(p, a, f, hf);

}

void paintBird(QPainter& p, const AnimalDef& a, const Pose& pose, const Figure& f)
{
    const double s = f.scale;
    const double D = a.depth;
    const double yb = f.pivot.y() - D / 2;
    p.setPen(Qt::NoPen);
    if (pose.lift < 0.05) {
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawEllipse(QPointF(pose.x, pose.ground - 1), s * 0.4, s * 0.05);
    }
    const QColor legColour = a.accent.isValid() && a.body == QLatin1String("turkey") ? QColor(170, 120, 120) : a.dark;
    for (int i = 0; i < 2; ++i) {
        const Leg& L = f.legs[i];
        const double w = std::max(1.2, s * 0.035);
        limb(p, L.top, L.knee, w * 1.6, w, i == 0 ? legColour.darker(130) : legColour);
        limb(p, L.knee, L.foot, w, w * 0.8, i == 0 ? legColour.darker(130) : legColour);
        p.setPen(QPen(i == 0 ? legColour.darker(130) : legColour, w * 0.7));
        p.drawLine(L.foot, L.foot + QPointF(f.dir * s * 0.08, 0));
        p.setPen(Qt::NoPen);
    }
    // Tail: the turkey's fan, or a wedge.
    if (a.tail == QLatin1String("fan")) {
        const QPointF base = f.tailBase;
        const int n = 9;
        for (int i = 0; i < n; ++i) {
            const double spread = pose.tailUp > 0.3 ? 150.0 : 40.0;
            const QPointF d = f.tailTip - base;
            const double ang = std::atan2(d.y(), d.x()) + (i - (n - 1) / 2.0) / (n - 1) * spread * kPi / 180.0;
            const double len = std::hypot(d.x(), d.y());
            const QPointF tip = base + QPointF(std::cos(ang), std::sin(ang)) * len;
            limb(p, base, tip, s * 0.05, s * 0.09, i % 2 ? a.coat.darker(120) : a.coat);
            p.setBrush(a.light);
            p.drawEllipse(tip, s * 0.03, s * 0.03);
        }
    } else {
        limb(p, f.tailBase, f.tailTip, s * 0.14, s * 0.1, a.has(QStringLiteral("whitetail")) ? a.light : a.coat.darker(115));
    }
    // Body.
    QPolygonF body;
    body << f.map(-0.5, yb + D * 0.5) << f.map(-0.3, yb + D * 0.95) << f.map(0.2, yb + D * 1.0) << f.map(0.48, yb + D * 0.7)
         << f.map(0.45, yb + D * 0.25) << f.map(0.1, yb) << f.map(-0.35, yb + D * 0.12);
    p.setBrush(a.coat);
    p.setPen(QPen(a.coat.darker(170), std::max(0.8, s * 0.012)));
    p.drawPath(smoothClosed(body));
    p.setPen(Qt::NoPen);
    // Wing: folded on the side, or raised and beating.
    const double wingAngle = pose.wings * (35 + 40 * std::sin(pose.flap));
    {
        const QPointF root = f.map(0.15, yb + D * 0.75);
        const double len = s * (a.body == QLatin1String("eagle") || a.body == QLatin1String("crane") || a.body == QLatin1String("swan") ? 1.1 : 0.75);
        const double ang = (f.tilt + 180 - 10 + wingAngle * 1.8) * kPi / 180.0;
        const QPointF tip = root + QPointF(f.dir * std::cos(ang) * len * (pose.wings > 0.05 ? 1.0 : 0.7), -std::sin(ang) * len * (pose.wings > 0.05 ? 1.0 : 0.4));
        QPolygonF wing;
        wing << root << lerpP(root, tip, 0.5) + QPointF(0, -s * 0.06) << tip << lerpP(root, tip, 0.6) + QPointF(0, s * 0.08) << root + QPointF(-f.dir * s * 0.1, s * 0.12);
        p.setBrush(a.coat.darker(125));
        p.drawPath(smoothClosed(wing));
        if (a.has(QStringLiteral("bars"))) {
            p.setPen(QPen(a.light, std::max(1.0, s * 0.015)));
            for (double t : {0.45, 0.65, 0.85})
                p.drawLine(lerpP(root, tip, t) + QPointF(0, -s * 0.04), lerpP(root, tip, t) + QPointF(0, s * 0.05));
            p.setPen(Qt::NoPen);
        }
    }
    // Neck and head.
    const bool bare = a.body == QLatin1String("turkey");
    const QColor neckColour = bare ? a.accent : (a.has(QStringLiteral("whitehead")) ? a.light : a.coat);
    limb(p, f.neckBase, f.headJoint, a.neckWidth * s * 1.6, a.neckWidth * s, neckColour);
    const HeadFrame hf = headFrame(a, f);
    const QColor headColour = bare ? QColor(150, 170, 210) : (a.has(QStringLiteral("whitehead")) ? a.light : a.coat);
    p.setBrush(headColour);
    p.drawEllipse(f.headJoint, hf.h * 0.9, hf.h * 0.8);
    // Beak.
    QPolygonF beak;
    beak << hf.at(0.2, 0.35) << hf.at(1.0, -0.05) << hf.at(0.2, -0.4);
    p.setBrush(a.has(QStringLiteral("yellowbeak")) ? QColor(230, 190, 40) : a.dark);
    p.drawPolygon(beak);
    p.setBrush(QColor(15, 12, 10));
    p.drawEllipse(hf.at(0.05, 0.2), std::max(0.8, hf.h * 0.18), std::max(0.8, hf.h * 0.18));
    if (a.has(QStringLiteral("wattle"))) {
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(hf.at(0.15, -0.9), hf.h * 0.35, hf.h * 0.6);
        p.drawEllipse(hf.at(0.5, 0.4) + hf.f * 0.0, hf.h * 0.15, hf.h * 0.35);
    }
    if (a.has(QStringLiteral("crown"))) {
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(hf.at(0.0, 0.55), hf.h * 0.4, hf.h * 0.25);
    }
    if (a.has(QStringLiteral("beard"))) {
        const QPointF b0 = f.map(0.42, yb + D * 0.55);
        p.setBrush(QColor(30, 24, 20));
        QPolygonF beard;
        beard << b0 << b0 + QPointF(f.dir * s * 0.05, 0) << b0 + QPointF(f.dir * s * 0.03, s * 0.25);
        p.drawPolygon(beard);
    }
}

}  // namespace

void paintAnimal(QPainter& p, const AnimalDef& a, const Pose& pose)
{
    const Figure f = solveFigure(a, pose);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (a.bird)
        paintBird(p, a, pose, f);
    else
        paintQuadruped(p, a, pose, f);
    p.restore();
}

QImage renderFrame(const AnimalDef& a, const QImage& background, const Pose& pose, QChar world, std::uint32_t seed, int frame)
{
    QImage img = background.copy();
    QPainter p(&img);
    paintAnimal(p, a, pose);
    paintWeather(p, world, seed, frame, img.size());
    return img;
}

}  // namespace rw::clips

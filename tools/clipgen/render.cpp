/*
 * Paints the pictures of an animal clip in two stages: a landscape chosen by a world letter, then
 * frames that each lay one posed animal and any falling snow over a copy of it. Landscapes are
 * built back to front from gradients, sine ridges and scattered plants, in units of 1/240 of the
 * picture height. Animals are drawn from joints that solveFigure works out, as overlapping tapered
 * shapes whose paint order decides what hides what. Random choices come from generators started
 * from the caller's seed, so repeated frames agree with each other. Many helpers leave their pen
 * and brush set on the shared painter, and later steps build on that state.
 */
#include "render.h"

#include "clip_plan.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rw::clips {

namespace {
constexpr double kPi = 3.14159265358979323846;

// --- landscapes ---------------------------------------------------------------

void sky(QPainter& p, QSize sz, QColor top, QColor bottom, double horizon)
{
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The two extra pixels run under the top of the ground band, so a horizon that falls between
    // pixels leaves no unpainted seam.
    p.fillRect(QRectF(0, 0, sz.width(), horizon + 2), g);
}

// A ridge line across the picture: base height plus a few sine waves.
std::vector<QPointF> ridge(QPainter& p, QSize sz, Rng& rng, double base, double amp, QColor c, double jag = 0, double offset = 0)
{
    // Heights and frequencies are given for a picture 240 units tall, and k turns units into
    // pixels. At a height of 480, k is 2 and a base of 96 lands at pixel row 192.
    const double k = sz.height() / 240.0;
    QPolygonF poly;
    poly << QPointF(0, sz.height());
    // Each ridge takes four draws from the shared generator, so adding, removing or reordering
    // ridges changes everything painted after them for the same seed.
    const double f1 = rng.range(0.01, 0.03), f2 = rng.range(0.04, 0.09), ph1 = rng.range(0, 6), ph2 = rng.range(0, 6);
    for (int x = 0; x <= sz.width(); x += 2) {
        // The offset moves the sampling point, not the pixels. A larger offset slides the same
        // hills to the left, and callers give distant ridges a smaller share of it to make them
        // seem further away.
        const double u = x / k + offset;
        double y = base + amp * (0.6 * std::sin(u * f1 + ph1) + 0.4 * std::sin(u * f2 + ph2));
        // Picture y grows downward, so subtracting raises the peaks. Both sines are at most 1, so
        // a jag of 22 lifts a point by up to 44 units.
        if (jag > 0)
            y -= jag * std::abs(std::sin(u * 0.045 + ph1)) * std::abs(std::sin(u * 0.013 + ph2)) * 2.0;
        poly << QPointF(x, y * k);
    }
    // Together with the first point this corner closes the shape along the bottom edge, so the
    // hill is filled all the way down and whatever comes later paints over its foot.
    poly << QPointF(sz.width(), sz.height());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(poly);
    // Drops the two bottom corners and hands back just the skyline in pixels, which is the form
    // snowcaps needs.
    return std::vector<QPointF>(poly.begin() + 1, poly.end() - 1);
}

// Snow on the peaks of a ridge line: it follows the ridge down from every
// summit above the snow line, deeper on the high peaks, ragged at its lower edge.
void snowcaps(QPainter& p, QSize sz, const std::vector<QPointF>& line, double snowline, QColor snow)
{
    // The snow line arrives in 240ths of the height while the ridge points are already pixels, so
    // only the former is scaled.
    const double k = sz.height() / 240.0;
    const double sl = snowline * k;
    QPolygonF poly;
    std::vector<QPointF> lower;
    for (const QPointF& q : line) {
        // Snow reaches 65 percent of the way from the ridge to the snow line. With k at 1, a snow
        // line of 66 and a summit at 40 give (66 - 40) * 0.65 = 16.9 pixels of depth before the
        // ragged edge is added.
        double cap = (sl - q.y()) * 0.65;
        if (cap > 0) {
            // The three waves shift the lower edge by up to 6.5 units either way. They depend on x
            // alone, so the pattern is the same for each seed.
            cap += k * (3.0 * std::sin(q.x() / k * 0.23) + 2.0 * std::sin(q.x() / k * 0.61 + 1.0) + 1.5 * std::sin(q.x() / k * 1.37));
            // Near the snow line the waves can outweigh a thin cap. Without the clamp the lower
            // edge would rise above the ridge and paint snow on the sky.
            cap = std::max(cap, 0.0);
        } else {
            // A zero cap makes the upper and lower edges coincide, so the polygon has no area
            // there and one shape can carry several separate peaks.
            cap = 0;
        }
        poly << q;
        lower.push_back(q + QPointF(0, cap));
    }
    // The lower edge is added from right to left so that the outline runs round the snow instead
    // of crossing itself.
    for (auto it = lower.rbegin(); it != lower.rend(); ++it)
        poly << *it;
    p.setPen(Qt::NoPen);
    p.setBrush(snow);
    p.drawPolygon(poly);
}

// Draws a short trunk and three overlapping triangles from the bottom tier to the top one, so that
// each higher tier covers the tip of the one below. The top tip stands at 0.99 + 0.12 = 1.11 times
// h above the base, so h is a little less than the full height.
void conifer(QPainter& p, double x, double base, double h, QColor c, bool snow)
{
    const double w = h * 0.32;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 25));
    // The trunk runs 0.02 of h below the base, which sinks its foot into the ground.
    p.drawRect(QRectF(x - w * 0.06, base - h * 0.12, w * 0.12, h * 0.14));
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base - h * (0.45 + tier * 0.27);
        const double bot = base - h * (0.08 + tier * 0.25);
        // Half widths shrink by a quarter of the lowest tier at each step. For h = 100 the width
        // is 32 and the tiers reach 16, 12 and 8 to each side.
        const double hw = w * (1.0 - tier * 0.25) / 2;
        QPolygonF t;
        t << QPointF(x, top - h * 0.12) << QPointF(x + hw, bot) << QPointF(x - hw, bot);
        p.setBrush(c.darker(100 + tier * 8));
        p.drawPolygon(t);
        if (snow) {
            QPolygonF s;
            // The snow shares the tip of its tier and reaches further down the left side than the
            // right, so it looks blown to one side.
            s << QPointF(x, top - h * 0.12) << QPointF(x + hw * 0.5, top + (bot - top) * 0.35) << QPointF(x - hw * 0.6, top + (bot - top) * 0.4);
            p.setBrush(QColor(238, 242, 247));
            p.drawPolygon(s);
        }
    }
}

// Takes brightness as a percentage, with 100 meaning unchanged. QColor::darker divides by its
// factor, so the percentage is inverted: 72 becomes darker(138), which is about 72 percent of the
// brightness. The lower bound of 1 prevents a division by zero.
QColor shade(QColor c, int percent) { return percent >= 100 ? c.lighter(percent) : c.darker(10000 / std::max(1, percent)); }

// A hardwood in autumn. Each tree has its own colour and one of a few crown
// shapes: a broad oak dome, a tall narrow poplar, a wide spreading crown, a
// young tree; lit on the upper left, shaded underneath.
void leafTree(QPainter& p, Rng& rng, double x, double base, double h, const std::vector<QColor>& colours)
{
    // The order of the draws fixes the look of the tree for a given seed, and the colour list must
    // not be empty because its size is used as a divisor. Both colours may turn out the same,
    // which gives a tree of a single colour.
    const int kind = int(rng.next() % 4);
    const QColor main = colours[rng.next() % colours.size()];
    const QColor second = colours[rng.next() % colours.size()];
    double cw, ch, cy;  // crown half width, half height, centre height (fractions of h)
    switch (kind) {
    case 0: cw = 0.36; ch = 0.26; cy = 0.72; break;    // oak dome
    case 1: cw = 0.17; ch = 0.36; cy = 0.66; break;    // tall poplar
    case 2: cw = 0.48; ch = 0.18; cy = 0.76; break;    // spreading crown
    // This also shrinks h itself, so the trunk, limbs and clumps below all use the reduced height:
    // a tree asked for at 60 is built at 48.
    default: cw = 0.22; ch = 0.2; cy = 0.55; h *= 0.8; break;  // young tree
    }
    cw *= rng.range(0.85, 1.15);
    // Trunk and a pair of limbs into the crown.
    const QColor bark(70 + int(rng.range(-8, 8)), 52, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    const double tw = h * (kind == 3 ? 0.025 : 0.035);
    QPolygonF trunk;
    // The trunk narrows from 2.8 to 1.2 times tw and ends at the centre of the crown, where the
    // clumps painted later hide its top.
    trunk << QPointF(x - tw * 1.4, base) << QPointF(x - tw * 0.6, base - h * cy) << QPointF(x + tw * 0.6, base - h * cy) << QPointF(x + tw * 1.4, base);
    p.drawPolygon(trunk);
    p.setPen(QPen(bark, std::max(1.0, tw * 0.7), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, base - h * (cy - 0.12)), QPointF(x - h * cw * 0.6, base - h * (cy + ch * 0.3)));
    p.drawLine(QPointF(x, base - h * (cy - 0.06)), QPointF(x + h * cw * 0.55, base - h * (cy + ch * 0.4)));
    p.setPen(Qt::NoPen);
    // Crown: clumps over an ellipse, the lower and right ones darker.
    const int clumps = kind == 1 ? 10 : (kind == 3 ? 6 : 14);
    // The first pass lays down a dark mass over the full crown. The second scatters new, brighter
    // clumps over 80 percent of that spread and slightly higher, so the dark ones show round the
    // edge and give the crown depth.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < clumps; ++i) {
            const double ang = rng.range(0, 2 * kPi);
            // The square root spreads the clumps evenly over the area of the crown; a plain
            // uniform radius would crowd them in the middle. The factor 0.8 holds the centres
            // inside the ellipse, since each clump adds its own radius.
            const double rr = std::sqrt(rng.uniform()) * 0.8;
            const double ox = std::cos(ang) * rr * cw, oy = std::sin(ang) * rr * ch;
            const double r = h * rng.range(0.08, 0.14) * (kind == 1 ? 0.8 : 1.0);
            const double light = -ox / cw * 0.5 - oy / ch * 0.5;  // +1 upper left .. -1 lower right
            QColor c = rng.uniform() < 0.25 ? second : main;
            if (pass == 0)
                c = shade(c, 72);  // the shaded body of the crown first
            else
                c = shade(c, int(92 + 22 * light));
            p.setBrush(c);
            const double sx = pass == 0 ? 1.0 : 0.8;
            p.drawEllipse(QPointF(x + h * ox * sx, base - h * (cy + oy * sx + (pass ? 0.03 : 0.0))), r, r * 0.85);
        }
    }
}

void groundBand(QPainter& p, QSize sz, double horizon, QColor top, QColor bottom)
{
    QLinearGradient g(0, horizon, 0, sz.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, horizon, sz.width(), sz.height() - horizon), g);
}

// Scatters flat dots between the row from and the bottom edge, growing with depth so that near
// ones look larger. The colour list must not be empty.
void speckle(QPainter& p, Rng& rng, QSize sz, double from, int count, const std::vector<QColor>& colours, double size)
{
    const double k = sz.height() / 240.0;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double y = rng.range(from, sz.height());
        // Runs from 0 at the far edge to just under 1 at the bottom. The added 1 keeps the divisor
        // above zero when from equals the picture height.
        const double depth = (y - from) / (sz.height() - from + 1);
        p.setBrush(colours[rng.next() % colours.size()]);
        // Dots range from 0.4 to nearly 1.4 times the given size, which is in 240ths of the
        // height, while from is already in pixels.
        const double r = size * k * (0.4 + depth);
        p.drawEllipse(QPointF(rng.range(0, sz.width()), y), r * 1.4, r * 0.7);
    }
}

// Each tuft is five blades fanning out from one root. Depth makes the near ones taller, from 3 up
// to about 9 units, and also wider and drawn with a thicker line.
void grassTufts(QPainter& p, Rng& rng, QSize sz, double from, int count, QColor c)
{
    const double k = sz.height() / 240.0;
    for (int i = 0; i < count; ++i) {
        const double y = rng.range(from, sz.height());
        const double depth = (y - from) / (sz.height() - from + 1);
        const double x = rng.range(0, sz.width());
        // Alternating two shades keeps neighbouring tufts apart, and the floor of one pixel keeps
        // the blades visible in small pictures.
        p.setPen(QPen(i % 2 ? c : c.darker(115), std::max(1.0, k * (0.5 + depth))));
        for (int b = -2; b <= 2; ++b)
            p.drawLine(QPointF(x, y), QPointF(x + b * 1.5 * k * (0.5 + depth), y - k * (3 + 6 * depth)));
    }
}
}  // namespace

// The world letter picks the scene, and a letter without a case of its own gets the snowy one. The
// offset is in 240ths of the height and slides the layers that use it to the left, nearer layers
// further than distant ones.
QImage paintBackground(QChar world, std::uint32_t seed, QSize sz, double offset)
{
    // A new QImage has undefined pixels. Each scene therefore has to call both sky and groundBand,
    // which between them cover the whole picture.
    QImage img(sz, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The constant keeps this stream of numbers apart from the ones that paintWeather and the tree
    // positions start from the same seed.
    Rng rng(seed ^ 0x5bd1e995u);
    // Scaled by height: a wider picture shows more of the land, not a bigger one.
    const double k = sz.height() / 240.0;
    // The picture width in units, followed by its ratio to a 320 unit view, which scales many of
    // the plant counts. A 640 by 240 picture has wide = 2 and gets 52 hardwoods instead of 26,
    // while 640 by 480 has k = 2 and stays at 26.
    const double W = sz.width() / k;
    const double wide = W / 320.0;
    const double horizon = 132 * k;
    switch (world.toLatin1()) {
    case 'P': {  // autumn hardwood forest of the Piedmont
        sky(p, sz, QColor(170, 190, 210), QColor(228, 222, 204), horizon);
        // The layers take 0.2, 0.4 and, for the trees, 0.7 of the offset. An offset of 100 moves
        // them 20, 40 and 70 units, so the nearer ones pass the distant ones.
        ridge(p, sz, rng, 96, 8, QColor(128, 142, 166), 0, offset * 0.2);
        ridge(p, sz, rng, 112, 6, QColor(140, 120, 92), 0, offset * 0.4);
        groundBand(p, sz, horizon, QColor(126, 92, 56), QColor(92, 66, 40));
        const std::vector<QColor> leaves = {QColor(196, 98, 30), QColor(214, 156, 44), QColor(160, 58, 26), QColor(138, 106, 44), QColor(110, 120, 46)};
        for (int i = 0; i < int(26 * wide); ++i) {
            // A generator for each tree ties its position to the seed and its index alone. The
            // shared generator still supplies shape and colour in the same order, so a tree keeps
            // its look when the offset changes.
            Rng r2(seed + i * 7919u);
            // Trees wrap round a strip that extends 20 units past both sides of the picture.
            // Adding 100 strip widths keeps the value positive, since fmod keeps the sign of its
            // first argument. With W = 320, a start of 50 and an offset of 100: 50 - 70 + 36000 =
            // 35980, which leaves 340 modulo 360, and minus 20 gives 320, so the tree comes back
            // at the right edge.
            const double x = std::fmod(r2.range(0, W + 40) * k - offset * 0.7 * k + 100 * (W + 40) * k, (W + 40) * k) - 20 * k;
            leafTree(p, rng, x, horizon + rng.range(0, 8) * k, rng.range(50, 80) * k, leaves);
        }
        speckle(p, rng, sz, horizon + 6 * k, int(260 * wide), {QColor(170, 90, 30), QColor(190, 140, 50), QColor(120, 60, 30), QColor(80, 58, 36)}, 1.2);
        break;
    }
    case 'D': {  // Dakota grass plains
        sky(p, sz, QColor(110, 160, 212), QColor(222, 232, 238), horizon);
        p.setPen(Qt::NoPen);
        // Each cloud is a row of four ellipses set 12 units apart. As they are 32 units wide they
        // merge into one bank, and the translucent white grows denser where they overlap.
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
        // The inner call to ridge must finish before snowcaps can run, so the mountain is painted
        // first and its skyline then receives the snow. The next ridge and the ground cover its
        // lower slopes.
        snowcaps(p, sz, ridge(p, sz, rng, 78, 18, QColor(112, 126, 150), 22, offset * 0.15), 66, QColor(236, 240, 246));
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
        // The same chain as in the timber scene, but with more than twice the jag and a higher
        // snow line, 58 against 66, which gives steeper peaks with snow starting further up.
        snowcaps(p, sz, ridge(p, sz, rng, 84, 12, QColor(92, 102, 124), 46, offset * 0.1), 58, QColor(240, 244, 248));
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

// Works out each flake afresh from the seed and the frame number and stores nothing between calls,
// so frames can be rendered in any order. It leaves its own pen and brush on the painter.
void paintWeather(QPainter& p, QChar world, std::uint32_t seed, int frame, QSize sz)
{
    if (world != QChar('Y'))
        return;
    const double k = sz.height() / 240.0;
    // Restarting the generator for each frame gives flake i the same start, speed and size every
    // time; only the time differs. A draw that depended on the frame would make the flakes jump
    // about.
    Rng rng(seed ^ 0x1234567u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 70; ++i) {
        const double x0 = rng.range(0, 320), y0 = rng.range(0, 240), v = rng.range(12, 30), r = rng.range(0.6, 1.4);
        const double t = frame / double(FramesPerSecond);
        // A flake that passes the bottom comes back at the top. Starting at 200 with speed 20,
        // after 3 seconds it is at 260 modulo 240 = 20.
        const double y = std::fmod(y0 + v * t, 240.0);
        // The sway is 4 units either way, with the index shifting its phase so that the flakes do
        // not swing together. Adding 330 keeps the value positive before the wrap: a start of 0 at
        // full left sway gives 326, which wraps to 6.
        const double x = std::fmod(x0 + 4 * std::sin(t + i) + 330.0, 320.0);
        p.drawEllipse(QPointF(x * k, y * k), r * k, r * k);
    }
}

// --- animals ------------------------------------------------------------------

namespace {

QPointF lerpP(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

// Blends red, green and blue but not alpha, so the result is opaque even when an input was
// translucent.
QColor lerpColour(QColor a, QColor b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t), int(a.blue() + (b.blue() - a.blue()) * t));
}

// A closed smooth path through the points (quadratic curves through their midpoints).
QPainterPath smoothClosed(const QPolygonF& pts)
{
    QPainterPath path;
    const int n = int(pts.size());
    // Fewer than three points enclose no area, and the empty path returned draws nothing.
    if (n < 3)
        return path;
    // The curve starts and ends halfway between the last and first points, and the points
    // themselves only pull on it. It therefore stays inside the corners: at the corner (0, 0) of a
    // unit square it passes through (0.125, 0.125). Outlines given to this function have to be
    // drawn a little larger than the shape wanted.
    path.moveTo(lerpP(pts[n - 1], pts[0], 0.5));
    for (int i = 0; i < n; ++i)
        path.quadTo(pts[i], lerpP(pts[i], pts[(i + 1) % n], 0.5));
    path.closeSubpath();
    return path;
}

// Draws a straight segment of width w1 at a and w2 at b, with round ends that cover the gaps where
// chained segments change direction. It leaves no pen and the brush set to c, which callers make
// use of when they add details.
void limb(QPainter& p, QPointF a, QPointF b, double w1, double w2, QColor c)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A segment without length has no direction to build its sides from, so nothing is drawn, not
    // even the round ends.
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

// A coordinate system fixed to the head, so that features follow it as it turns. In at(), the
// first value counts head lengths from the skull towards the nose and the second counts head
// heights upward; (1, 0) is normally the nose itself.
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
    // The minimum of one pixel avoids a division by zero when nose and skull coincide. Below that
    // distance f becomes shorter than a unit vector.
    hf.len = std::max(1.0, std::hypot(d.x(), d.y()));
    hf.f = d / hf.len;
    // The perpendicular is chosen by facing so that it points up the picture both ways. Facing
    // right, f = (1, 0) gives (0, -1); facing left, (-1, 0) gives (0, -1) as well.
    hf.u = fig.dir > 0 ? QPointF(hf.f.y(), -hf.f.x()) : QPointF(-hf.f.y(), hf.f.x());
    hf.h = a.headHeight * fig.scale;
    return hf;
}

bool isBody(const AnimalDef& a, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (a.body == QLatin1String(n))
            return true;
    return false;
}

// Decides between a hoof and a paw in paintLeg, so a new hoofed family must be added here or it is
// drawn with paws.
bool hoofed(const AnimalDef& a)
{
    return isBody(a, {"deer", "elk", "moose", "caribou", "pronghorn", "sheep", "goat", "bison", "muskox", "horse"});
}

// A tapered segment with a slight muscle bulge on one side.
void taper(QPainter& p, QPointF a, QPointF b, double w1, double w2, QColor c, double bulge = 0.0)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // As in limb, a segment without length is skipped because its normal cannot be computed.
    if (len < 1e-6)
        return;
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath path;
    path.moveTo(a + n * (w1 / 2));
    // The control point sits 40 percent of the way along, at the mean half width plus the bulge.
    // With widths 10 and 4 and a bulge of 0.18 that is 3.5 + 1.8 = 5.3 on this side and 3.5 + 0.9
    // = 4.4 on the other, which takes half the bulge.
    path.quadTo(lerpP(a, b, 0.4) + n * ((w1 + w2) / 4 + bulge * w1), b + n * (w2 / 2));
    path.lineTo(b - n * (w2 / 2));
    path.quadTo(lerpP(a, b, 0.4) - n * ((w1 + w2) / 4 + bulge * 0.5 * w1), a - n * (w1 / 2));
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.drawEllipse(a, w1 / 2, w1 / 2);
    p.drawEllipse(b, w2 / 2, w2 / 2);
}

// Width is a share of the leg's own length, by family. A leg of 0.5 at scale 100 comes out 13
// pixels wide for a bear and 6 for a deer, which falls through to the last line.
double legWidth(const AnimalDef& a, double s)
{
    if (isBody(a, {"bear", "bison", "muskox"}))
        return a.leg * s * 0.26;
    if (isBody(a, {"small", "hare"}))
        return a.leg * s * 0.42;
    if (isBody(a, {"cat", "canine"}))
        return a.leg * s * 0.17;
    if (isBody(a, {"moose", "horse"}))
        return a.leg * s * 0.13;
    return a.leg * s * 0.12;
}

// Draws one leg from the body down, so that each lower part overlaps the end of the one above.
// Legs on the far side use darker colours, which sets them apart from the near ones.
void paintLeg(QPainter& p, const AnimalDef& a, const Figure& f, const Leg& L, bool nearSide)
{
    const double s = f.scale;
    QColor upper = nearSide ? a.coat : a.coat.darker(140);
    QColor lower = nearSide ? a.coat.darker(112) : a.coat.darker(150);
    // These tests run from general to specific and each one overwrites the last: stockings replace
    // the colour for the family, and socks replace stockings.
    if (isBody(a, {"bear", "muskox", "small"}))
        lower = upper.darker(108);
    if (a.has(QStringLiteral("stockings")))
        lower = nearSide ? a.light : a.light.darker(130);
    if (a.has(QStringLiteral("socks")))  // the red fox's black legs
        lower = nearSide ? a.dark : a.dark.darker(130);
    const double w = legWidth(a, s);
    // Forearm or gaskin: broad at the body, narrowing to the knee or hock.
    const double top = w * (L.front ? 1.9 : 2.3);
    taper(p, L.top, L.knee, top, w * 0.85, upper, L.front ? 0.08 : 0.18);
    // Cannon: slim and straight down to the fetlock; the joint a little knobbly.
    p.setBrush(lower);
    p.drawEllipse(L.knee, w * 0.5, w * 0.5);
    taper(p, L.knee, L.foot, w * 0.8, w * 0.55, lower);
    const QPointF fwd(f.dir, 0);
    const QColor hoof = nearSide ? a.dark : a.dark.darker(130);
    p.setBrush(hoof);
    if (hoofed(a)) {
        // A hoof: a small wedge, toe forward.
        const double hw = w * 0.55, hh = w * 0.75;
        QPolygonF h;
        // The horizontal offsets are multiplied by the facing, so the toe points the way the
        // animal faces. The sole lies slightly below the foot joint.
        h << L.foot + QPointF(-f.dir * hw * 0.7, -hh * 0.6) << L.foot + QPointF(f.dir * hw * 0.6, -hh * 0.5)
          << L.foot + QPointF(f.dir * hw * 1.1, hh * 0.35) << L.foot + QPointF(-f.dir * hw * 0.8, hh * 0.35);
        p.drawPolygon(h);
    } else {
        // A paw, toes forward.
        p.setBrush(lower.darker(115));
        p.drawEllipse(L.foot + fwd * (w * 0.25) + QPointF(0, -w * 0.05), w * 0.55, w * 0.32);
    }
}

void softShadow(QPainter& p, QPointF c, double rx, double ry, int alpha)
{
    // Shadows too small or too faint to see are skipped, which also keeps zero out of the scaling
    // below.
    if (rx < 1 || ry < 0.5 || alpha <= 0)
        return;
    p.save();
    // A radial gradient is round, so a unit circle is painted on a stretched painter to get an
    // ellipse with an even falloff. The save and restore around it keep the stretch away from
    // later drawing.
    p.translate(c);
    p.scale(rx, ry);
    QRadialGradient g(QPointF(0, 0), 1.0);
    g.setColorAt(0, QColor(0, 0, 0, alpha));
    g.setColorAt(0.6, QColor(0, 0, 0, alpha * 2 / 3));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

// Chooses the tail by name. The tail runs from the solved base to the solved tip, so its movement
// comes from the figure and this function adds just the shape and markings.
void paintTail(QPainter& p, const AnimalDef& a, const Figure& f, const Pose& pose)
{
    const double s = f.scale;
    const QString& t = a.tail;
    const QPointF b = f.tailBase, e = f.tailTip;
    if (t == QLatin1String("flag")) {
        limb(p, b, e, s * 0.07, s * 0.09, a.coat);
        // The pale underside appears once the tail is raised past 0.3 and then grows in proportion
        // to the raise.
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
        // A name that matches nothing above gets a plain tail. The names stub and fan draw nothing
        // here; paintBird paints the fan itself.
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
    // Each pair gives a distance up and a distance forward, measured from the base of the beam and
    // not from the previous point, in multiples of the figure scale. The end point is returned so
    // that a fork can grow from it.
    auto beam = [&](QPointF from, std::initializer_list<std::pair<double, double>> pts, double w) {
        QPointF last = from;
        for (auto [fu, ff] : pts) {
            const QPointF next = from + up * (fu * s) + fwd * (ff * s);
            limb(p, last, next, w, w * 0.8, c);
            last = next;
        }
        return last;
    };
    // The far antler is drawn first, set slightly back, thinner and at 75 percent opacity, and the
    // near one then covers it. The save and restore in each round stop the opacity from carrying
    // over.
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
            // Both kinds share one forked shape, with the upward distances of the second cut to
            // three quarters.
            const double k = kind == QLatin1String("mule") ? 1.0 : 0.75;
            const QPointF fork = beam(base, {{0.16 * k, -0.02}}, w);
            limb(p, fork, fork + up * (0.14 * k * s) + fwd * (0.08 * s), w, w * 0.6, c);
            limb(p, fork, fork + up * (0.12 * k * s) - fwd * (0.09 * s), w, w * 0.6, c);
            const QPointF f2 = fork + up * (0.07 * k * s) - fwd * (0.045 * s);
            limb(p, f2, f2 + up * (0.08 * k * s) - fwd * (0.02 * s), w * 0.8, w * 0.5, c);
        } else if (kind == QLatin1String("elk")) {
            beam(base, {{0.18, -0.1}, {0.36, -0.22}, {0.5, -0.3}, {0.58, -0.26}}, w * 1.2);
            // The tine roots follow a straight line that leans back roughly like the beam and are
            // not read from the beam's points. A change to the beam has to be matched here, or the
            // tines come away from it.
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
                // The roots divide the line between vertices 1 and 4 of the palm into four equal
                // steps, so the order of the vertices above matters.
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

// Horn sizes follow the figure scale while their directions follow the head, so they tilt with it.
// A name that matches no branch draws nothing.
void paintHorns(QPainter& p, const AnimalDef& a, const Figure& f, const HeadFrame& hf)
{
    const double s = f.scale;
    const QString& kind = a.horns;
    const QColor c = a.accent;
    p.setPen(Qt::NoPen);
    if (kind == QLatin1String("curl")) {
        // A heavy curl from the crown back, down and forward round the ear.
        QPointF last = f.crown;
        // Twelve short segments turn through 288 degrees, starting above the centre and going
        // back, down and forward. The radius shrinks from about 0.126 to 0.078 of the scale and
        // the starting width of a segment from 0.075 to 0.02, which gives the taper.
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
        // The same point at which the first segment ended; the upturned tip has to start there to
        // join it.
        const QPointF e = b - hf.f * (0.08 * s) - hf.u * (0.1 * s);
        limb(p, e, e + hf.f * (0.06 * s) + hf.u * (0.02 * s), s * 0.04, s * 0.015, c);
    }
}

// Paints from back to front: shadow, far legs, tail, near legs, torso with neck, markings, head,
// then antlers and horns. Moving a step changes what covers what.
void paintQuadruped(QPainter& p, const AnimalDef& a, const Pose& pose, const Figure& f)
{
    const double s = f.scale;
    const double D = a.depth;
    // The lower line of the trunk in body coordinates, where y grows upward. Heights further down
    // are given as yb plus a share of the depth.
    const double yb = f.pivot.y() - D / 2;
    // A soft shadow on the ground, fading as the body rises off it.
    softShadow(p, QPointF(pose.x, pose.ground - 1), s * 0.66 * pose.squeeze + s * 0.15 * pose.fall, s * 0.08, int(70 * std::max(0.3, 1.0 - pose.lift * 4)));

    // Legs and tail behind the body: the torso covers the tops of the legs.
    paintLeg(p, a, f, f.legs[0], false);
    paintLeg(p, a, f, f.legs[2], false);
    paintTail(p, a, f, pose);
    // The near pair follows the tail so that it passes in front, while the far pair stays behind
    // it.
    paintLeg(p, a, f, f.legs[3], true);
    paintLeg(p, a, f, f.legs[1], true);
    const QPen outline(a.coat.darker(175), std::max(0.8, s * 0.011));

    // The build of the family: how much the belly tucks up before the hind legs,
    // how high the shoulder hump stands.
    const bool lean = isBody(a, {"deer", "elk", "caribou", "pronghorn", "horse", "canine", "cat", "goat", "sheep"});
    // The tuck lifts the belly point in front of the hind legs, in shares of the depth. That point
    // lies at 0.08 + tuck: 0.38 for a canine or cat, 0.28 for the other lean builds and 0.13 for
    // heavy ones.
    const double tuck = lean ? (isBody(a, {"canine", "cat"}) ? 0.3 : 0.2) : 0.05;
    double hump = 0;
    // Without the hump trait the back stays level whatever the family. With it, the family sets
    // the height as a share of the depth, and 0.18 serves those not listed.
    if (a.has(QStringLiteral("hump"))) {
        hump = 0.18;
        if (a.body == QLatin1String("bison")) hump = 0.42;
        else if (a.body == QLatin1String("moose")) hump = 0.26;
        else if (a.body == QLatin1String("bear")) hump = 0.2;
    }
    // Places a point on the trunk: lx runs from about -0.5 at the rump to 0.5 at the chest, fy
    // from 0 at the belly to 1 at the back. As it goes through f.map, shapes built with it follow
    // the body's pose.
    auto at = [&](double lx, double fy) { return f.map(lx, yb + D * fy); };
    // Torso: buttock, rump, loin, back, withers, point of shoulder, brisket,
    // girth, belly, flank, stifle.
    QPolygonF body;
    // The hump counts in full at the withers, half at the front of the shoulder and a quarter at
    // mid back, so it rises as one slope. For a bison the heights are 1.42, 1.11 and 1.055. Some
    // points lie beyond the intended outline because the smoothing pulls the curve inside them.
    body << at(-0.54, 0.52) << at(-0.48, 0.9) << at(-0.26, 0.98) << at(0.02, 0.95 + hump * 0.25) << at(0.24, 1.0 + hump)
         << at(0.42, 0.9 + hump * 0.5) << at(0.55, 0.55) << at(0.48, 0.1) << at(0.3, -0.03) << at(0.02, 0.03 + tuck * 0.25)
         << at(-0.24, 0.08 + tuck) << at(-0.42, 0.14) << at(-0.53, 0.3);
    const QPainterPath torso = smoothClosed(body);

    // Neck: from the withers and the chest up to the head, one outline with the torso.
    const double nw = a.neckWidth * s;
    QPainterPath neckPath;
    {
        const QPointF d = f.headJoint - f.neckBase;
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        // One of the two normals of the neck. The test below takes its dot product with the
        // direction from belly to back and flips it when that is negative, so the crest stays on
        // the back for either facing.
        QPointF n(-d.y() / len, d.x() / len);
        // n points to the animal's back side (up for a level neck).
        if ((f.map(0, yb + D) - f.map(0, yb)).y() * n.y() + (f.map(0, yb + D) - f.map(0, yb)).x() * n.x() < 0)
            n = -n;
        QPolygonF neck;
        // The first point lies at the withers and the last ones well inside the torso, so the two
        // shapes overlap and can be merged without a gap.
        neck << at(0.16, 0.96 + hump) << lerpP(at(0.3, 1.0 + hump * 0.8), f.headJoint + n * (nw * 0.5), 0.5) + n * (nw * 0.15)
             << f.headJoint + n * (nw * 0.5) << f.headJoint - n * (nw * 0.6)
             << lerpP(at(0.56, 0.4), f.headJoint - n * (nw * 0.6), 0.5) - n * (nw * 0.12) << at(0.5, 0.25) << at(0.3, 0.5);
        neckPath = smoothClosed(neck);
    }
    // Merging the shapes lets the outline run round the whole silhouette, with no line across the
    // shoulder.
    const QPainterPath whole = torso.united(neckPath);
    p.setPen(outline);
    p.setBrush(a.coat);
    p.drawPath(whole);
    p.setPen(Qt::NoPen);
    p.save();
    // From here to the matching restore, markings may overshoot freely, because anything outside
    // the silhouette is cut off.
    p.setClipPath(whole);
    // Shading: darker along the back, the light colour along the belly.
    {
        // The ends are body points, so the shading tilts with the animal instead of staying level
        // with the picture. It fills the torso alone, and the neck gets its own shading below.
        QLinearGradient g(at(0, 1.05 + hump), at(0, -0.02));
        g.setColorAt(0, a.coat.darker(125));
        g.setColorAt(0.35, a.coat);
        g.setColorAt(0.72, a.coat);
        g.setColorAt(0.9, lerpColour(a.coat, a.light, 0.6));
        g.setColorAt(1, a.light);
        p.setBrush(g);
        p.drawPath(torso);
    }
    // The horse is tested first so that one with the mane trait still gets a strip along the neck
    // and not the dark forequarter. The head colour below makes the same exception.
    if (a.body == QLatin1String("horse")) {
        // A horse's mane: a dark strip along the crest of the neck.
        const QPointF d = f.headJoint - f.neckBase;
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        QPointF n(-d.y() / len, d.x() / len);
        if ((f.map(0, yb + D) - f.map(0, yb)).y() * n.y() + (f.map(0, yb + D) - f.map(0, yb)).x() * n.x() < 0)
            n = -n;
        QPolygonF mane;
        mane << at(0.2, 0.98) << f.headJoint + n * (nw * 0.75) << f.headJoint + n * (nw * 0.1) << lerpP(f.neckBase, f.headJoint, 0.5) + n * (nw * 0.35)
             << at(0.3, 0.8);
        p.setBrush(a.dark);
        p.drawPath(smoothClosed(mane));
    } else if (a.has(QStringLiteral("mane")) || a.body == QLatin1String("bison")) {
        // A darker, shaggier forequarter and neck.
        const QColor m = a.has(QStringLiteral("mane")) ? a.dark : a.coat.darker(125);
        // The colour fades out towards the hindquarters, further back for a bison, to -0.05
        // instead of 0.18. Ahead of the start the gradient stays solid, so the chest and neck are
        // fully covered.
        QLinearGradient g(at(0.5, 0.5), at(a.body == QLatin1String("bison") ? -0.05 : 0.18, 0.5));
        g.setColorAt(0, m);
        g.setColorAt(0.55, QColor(m.red(), m.green(), m.blue(), 200));
        g.setColorAt(1, QColor(m.red(), m.green(), m.blue(), 0));
        p.setBrush(g);
        p.drawPath(whole);
    } else {
        // The neck a touch darker along its crest.
        p.setPen(QPen(a.coat.darker(118), nw * 0.35, Qt::SolidLine, Qt::RoundCap));
        const QPointF d = f.headJoint - f.neckBase;
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        QPointF n(-d.y() / len, d.x() / len);
        if ((f.map(0, yb + D) - f.map(0, yb)).y() * n.y() + (f.map(0, yb + D) - f.map(0, yb)).x() * n.x() < 0)
            n = -n;
        p.drawLine(f.neckBase + n * (nw * 0.6), f.headJoint + n * (nw * 0.45));
        // The fills that follow need the pen off, or this broad neck stroke would outline each of
        // them.
        p.setPen(Qt::NoPen);
    }
    // A highlight on the shoulder and the haunch, where the light falls.
    for (const auto& [lx, fy, r] : {std::tuple{0.26, 0.72, 0.26}, std::tuple{-0.36, 0.72, 0.22}}) {
        QRadialGradient g(at(lx, fy), s * r);
        // Coats with a lightness below 50 get a weaker highlight, since the same pale glow stands
        // out more on a dark colour.
        g.setColorAt(0, QColor(255, 250, 235, a.coat.lightness() < 50 ? 34 : 46));
        g.setColorAt(1, QColor(255, 250, 235, 0));
        p.setBrush(g);
        p.drawEllipse(at(lx, fy), s * r, s * r);
    }
    if (a.has(QStringLiteral("rump"))) {
        // A pale rump patch, soft at its front edge.
        const QPointF c = at(-0.55, 0.6);
        // The centre lies a little behind the buttock point, -0.55 against -0.54, so the clip
        // trims the rear and the soft front edge is what shows.
        p.save();
        p.translate(c);
        p.scale(s * 0.14 * pose.squeeze, s * D * 0.34);
        QRadialGradient g(QPointF(0, 0), 1.0);
        g.setColorAt(0, a.light);
        g.setColorAt(0.65, a.light);
        g.setColorAt(1, QColor(a.light.red(), a.light.green(), a.light.blue(), 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }
    // The ellipse is centred on the back line, so the clip cuts off what rises above the back and
    // leaves a patch hanging down the sides.
    if (a.has(QStringLiteral("saddle"))) {
        p.setBrush(a.dark);
        p.drawEllipse(at(-0.05, 1.0), s * 0.35 * pose.squeeze, s * D * 0.3);
    }
    if (a.has(QStringLiteral("stripe"))) {
        p.setBrush(a.accent);
        p.drawEllipse(at(-0.05, 0.92), s * 0.45 * pose.squeeze, s * D * 0.14);
    }
    if (a.has(QStringLiteral("bands"))) {  // pronghorn's white side and throat bands
        p.setBrush(a.light);
        p.drawEllipse(at(-0.05, 0.12), s * 0.4 * pose.squeeze, s * D * 0.2);
        p.drawEllipse(lerpP(f.neckBase, f.headJoint, 0.55), nw * 0.7, nw * 0.35);
    }
    // Muscle lines: the back of the shoulder blade and the front of the thigh.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 26), std::max(0.8, s * 0.012), Qt::SolidLine, Qt::RoundCap));
    {
        QPainterPath m;
        m.moveTo(at(0.3, 0.92 + hump * 0.6));
        m.quadTo(at(0.14, 0.5), at(0.3, 0.08));
        m.moveTo(at(-0.22, 0.9));
        m.quadTo(at(-0.16, 0.45), at(-0.36, 0.16));
        p.drawPath(m);
    }
    p.setPen(Qt::NoPen);
    // Ends the clip, because the skirt, quills and head that follow reach beyond the silhouette of
    // the body.
    p.restore();
    if (a.has(QStringLiteral("skirt"))) {
        // The musk ox's long guard hair hanging to the knees.
        QLinearGradient g(at(0, 0.5), at(0, -0.4));
        g.setColorAt(0, a.dark);
        g.setColorAt(1, a.dark.darker(130));
        p.setBrush(g);
        // The lower points go down to 0.4 of the depth below the belly line. As the legs are
        // already painted, the hair hangs over their upper parts.
        QPolygonF sk;
        sk << at(-0.52, 0.4) << at(0.52, 0.4) << at(0.48, -0.3) << at(0.3, -0.38) << at(0.1, -0.32) << at(-0.15, -0.4) << at(-0.46, -0.32);
        p.drawPath(smoothClosed(sk));
    }
    if (a.has(QStringLiteral("quills"))) {
        p.setPen(QPen(a.light, std::max(1.0, s * 0.012)));
        for (int i = 0; i < 22; ++i) {
            // The 22 quills are spaced evenly from -0.5 to 0.5. Their roots follow the arch of the
            // back, at 0.75 of the depth at both ends and 0.95 in the middle.
            const double lx = -0.5 + i / 21.0;
            const QPointF r = f.map(lx, yb + D * (0.75 + 0.2 * std::sin(kPi * (lx + 0.5))));
            p.drawLine(r, r + QPointF(-f.dir * s * 0.08, -s * 0.1));
        }
        p.setPen(Qt::NoPen);
    }

    // Head: skull, forehead, muzzle and nose, chin and jaw, by family.
    const HeadFrame hf = headFrame(a, f);
    // The profile starts behind the skull, goes over the forehead to the nose and comes back along
    // the jaw, in the head's own units. A family without a branch gets the long face at the end.
    QPolygonF head;
    if (isBody(a, {"bear"})) {
        head << hf.at(-0.2, 0.5) << hf.at(0.18, 0.75) << hf.at(0.5, 0.5) << hf.at(0.78, 0.22) << hf.at(1.02, 0.14) << hf.at(1.04, -0.22)
             << hf.at(0.72, -0.38) << hf.at(0.25, -0.62) << hf.at(-0.25, -0.3);
    } else if (isBody(a, {"canine", "cat", "small", "hare"})) {
        const double snout = a.body == QLatin1String("canine") ? 0.16 : 0.3;
        head << hf.at(-0.2, 0.5) << hf.at(0.2, 0.68) << hf.at(0.52, 0.4) << hf.at(0.85, snout) << hf.at(1.03, snout * 0.5) << hf.at(1.02, -0.2)
             << hf.at(0.7, -0.33) << hf.at(0.2, -0.58) << hf.at(-0.24, -0.25);
    } else if (isBody(a, {"moose"})) {
        head << hf.at(-0.18, 0.45) << hf.at(0.22, 0.58) << hf.at(0.6, 0.4) << hf.at(0.95, 0.3) << hf.at(1.08, 0.0) << hf.at(1.02, -0.5)
             << hf.at(0.8, -0.48) << hf.at(0.6, -0.36) << hf.at(0.15, -0.55) << hf.at(-0.22, -0.2);
    } else if (isBody(a, {"bison", "muskox"})) {
        head << hf.at(-0.2, 0.55) << hf.at(0.3, 0.7) << hf.at(0.75, 0.4) << hf.at(1.02, 0.15) << hf.at(1.02, -0.35) << hf.at(0.6, -0.55)
             << hf.at(0.1, -0.65) << hf.at(-0.25, -0.25);
    } else {
        // Deer, elk, sheep, goats, horses: a long face narrowing to the nose.
        head << hf.at(-0.2, 0.42) << hf.at(0.18, 0.62) << hf.at(0.45, 0.44) << hf.at(0.8, 0.2) << hf.at(1.02, 0.08) << hf.at(1.04, -0.2)
             << hf.at(0.9, -0.34) << hf.at(0.55, -0.36) << hf.at(0.15, -0.55) << hf.at(-0.22, -0.22);
    }
    QColor headColour = a.has(QStringLiteral("mane")) && a.body != QLatin1String("horse") ? a.dark : a.coat;
    // Tested after the mane, so a white head wins when an animal has both traits.
    if (a.has(QStringLiteral("whitehead")))
        headColour = a.light;
    const QPainterPath headPath = smoothClosed(head);
    // Ears behind the head: the far one darker.
    const bool roundEars = isBody(a, {"bear", "small"});
    const bool tallEars = isBody(a, {"canine", "hare", "cat"});
    // Ear length in head heights: 1.3 for a hare, 0.75 for a canine or cat, 0.28 for round ears,
    // 0.7 for a deer and 0.55 for the rest.
    const double earLen = tallEars ? (a.body == QLatin1String("hare") ? 1.3 : 0.75) : (roundEars ? 0.28 : (a.body == QLatin1String("deer") ? 0.7 : 0.55));
    // Side 0 is the far ear, darker and without its inner detail, and goes down before the head;
    // side 1 is the near one and goes on top. Ears lean back from the head's up direction. The pen
    // must be off on entry, and it is off again on return.
    auto ear = [&](int side) {
        const QPointF eb = hf.at(0.02 - side * 0.08, 0.45);
        const QPointF dir = (hf.u * 1.0 - hf.f * 0.6) * (earLen * hf.h);
        const QColor c = side == 0 ? headColour.darker(135) : headColour;
        p.setBrush(c);
        if (roundEars) {
            p.drawEllipse(eb + dir * 0.5, hf.h * 0.19, hf.h * 0.19);
            if (side == 1) {
                p.setBrush(c.darker(140));
                p.drawEllipse(eb + dir * 0.5, hf.h * 0.09, hf.h * 0.09);
            }
        } else {
            QPolygonF e;
            e << eb - hf.f * (hf.h * 0.16) << eb + dir * 0.55 - hf.f * (hf.h * 0.12) << eb + dir + hf.f * (hf.h * 0.04) << eb + dir * 0.5 + hf.f * (hf.h * 0.2)
              << eb + hf.f * (hf.h * 0.2);
            p.drawPath(smoothClosed(e));
            if (side == 1) {
                // The inside of the ear, lighter.
                QPolygonF in;
                in << eb + dir * 0.2 << eb + dir * 0.55 - hf.f * (hf.h * 0.04) << eb + dir * 0.85 + hf.f * (hf.h * 0.03) << eb + dir * 0.45 + hf.f * (hf.h * 0.12);
                p.setBrush(lerpColour(a.light, c, 0.35));
                p.drawPath(smoothClosed(in));
            }
            if (a.has(QStringLiteral("tufts"))) {
                p.setPen(QPen(a.dark, std::max(1.0, s * 0.01)));
                p.drawLine(eb + dir, eb + dir * 1.4);
                p.setPen(Qt::NoPen);
            }
        }
    };
    ear(0);
    p.setPen(outline);
    p.setBrush(headColour);
    p.drawPath(headPath);
    p.setPen(Qt::NoPen);
    p.save();
    // Keeps the shading, face markings and mouth line inside the head.
    p.setClipPath(headPath);
    {
        // The face lit from above, the jaw in shade.
        QLinearGradient g(hf.at(0.4, 0.6), hf.at(0.4, -0.6));
        g.setColorAt(0, headColour.lighter(112));
        g.setColorAt(0.55, headColour);
        g.setColorAt(1, headColour.darker(120));
        p.setBrush(g);
        p.drawPath(headPath);
    }
    // Face markings.
    if (a.has(QStringLiteral("muzzle"))) {
        p.setBrush(a.light);
        p.drawEllipse(hf.at(0.84, -0.24), hf.len * 0.1, hf.h * 0.2);
        p.drawEllipse(hf.at(0.3, -0.5), hf.len * 0.16, hf.h * 0.14);  // throat patch
    }
    if (isBody(a, {"bear"})) {
        // Mixing the coat halfway with a fixed brown lets the muzzle stand out while still
        // following the colour of the bear.
        p.setBrush(lerpColour(a.coat, QColor(150, 110, 70), 0.5));
        p.drawEllipse(hf.at(0.85, -0.05), hf.len * 0.2, hf.h * 0.3);
    }
    if (a.has(QStringLiteral("mask"))) {
        p.setBrush(a.dark);
        p.drawEllipse(hf.at(0.42, 0.12), hf.len * 0.22, hf.h * 0.2);
    }
    if (a.has(QStringLiteral("blaze")))
        limb(p, hf.at(-0.1, 0.3), hf.at(0.95, 0.0), hf.h * 0.22, hf.h * 0.12, a.accent);
    // Mouth line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(headColour.darker(170), std::max(0.6, hf.h * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hf.at(1.0, -0.26), hf.at(0.72, -0.3));
    p.setPen(Qt::NoPen);
    p.restore();
    // The near ear waits until the clip is lifted, since it rises above the head outline and would
    // be cut off.
    ear(1);
    // Nose and nostril, eye with its glint.
    p.setBrush(a.dark);
    // The minimum sizes here and at the eye keep the face readable when the animal is small.
    p.drawEllipse(hf.at(0.98, -0.04), std::max(1.0, hf.h * 0.17), std::max(1.0, hf.h * 0.15));
    p.setBrush(QColor(10, 8, 6));
    p.drawEllipse(hf.at(0.95, -0.06), std::max(0.5, hf.h * 0.07), std::max(0.5, hf.h * 0.05));
    const QPointF eye = hf.at(0.36, 0.2);
    const double er = std::max(0.9, hf.h * 0.11);
    p.setBrush(headColour.darker(150));
    p.drawEllipse(eye, er * 1.5, er * 1.3);
    p.setBrush(QColor(18, 14, 10));
    p.drawEllipse(eye, er, er);
    // The glint needs an eye radius above 1.4, which means a head height of about 13 pixels; on a
    // smaller head it would blur into the eye.
    if (er > 1.4) {
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(eye + hf.u * (er * 0.35) + hf.f * (er * 0.3), er * 0.35, er * 0.35);
    }
    if (a.has(QStringLiteral("beard"))) {
        p.setBrush(a.body == QLatin1String("goat") ? a.light : a.dark);
        QPolygonF beard;
        // The points hang from the jaw to 1.3 head heights below the skull in the head's own
        // frame, so the beard swings as the head tilts.
        beard << hf.at(0.35, -0.4) << hf.at(0.7, -0.4) << hf.at(0.55, -1.0) << hf.at(0.5, -1.3) << hf.at(0.42, -0.9);
        p.drawPath(smoothClosed(beard));
    }
    if (a.has(QStringLiteral("bell"))) {
        p.setBrush(a.dark);
        p.drawEllipse(hf.at(0.0, -0.85), hf.h * 0.2, hf.h * 0.45);
    }
    // Antlers and horns come last so that they lie over the near ear and the skull.
    paintAntlers(p, a, f, hf);
    paintHorns(p, a, f, hf);
}

// Paints shadow, legs, tail, body, wing, neck and head in that order, so the wing lies over the
// body and the neck over the root of the wing. It uses just the first two legs of the figure,
// index 0 being the far one.
void paintBird(QPainter& p, const AnimalDef& a, const Pose& pose, const Figure& f)
{
    const double s = f.scale;
    const double D = a.depth;
    const double yb = f.pivot.y() - D / 2;
    p.setPen(Qt::NoPen);
    // The shadow of a bird does not fade; it vanishes as soon as the lift reaches 0.05.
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
            // Nine feathers are spread evenly on both sides of the line from base to tip. A raised
            // tail spans 150 degrees, from -75 to 75 in steps of 18.75, and a lowered one spans
            // 40, from -20 to 20.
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
        // With wings at 1 the beat swings wingAngle between 35 - 40 = -5 and 35 + 40 = 75 degrees.
        // The factor of 1.8 widens that to -9 and 135, added to a resting direction of 170 degrees
        // plus the body tilt.
        const double ang = (f.tilt + 180 - 10 + wingAngle * 1.8) * kPi / 180.0;
        // The sine is negated because picture y grows downward, and the facing mirrors the wing.
        // At 0.05 or below the wing counts as folded and is drawn shorter and much flatter, so it
        // lies along the side.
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
    // For a turkey the bare skin colour comes first, so the white head trait has no effect on it
    // here or in the head colour below.
    const QColor neckColour = bare ? a.accent : (a.has(QStringLiteral("whitehead")) ? a.light : a.coat);
    limb(p, f.neckBase, f.headJoint, a.neckWidth * s * 1.6, a.neckWidth * s, neckColour);
    const HeadFrame hf = headFrame(a, f);
    const QColor headColour = bare ? QColor(150, 170, 210) : (a.has(QStringLiteral("whitehead")) ? a.light : a.coat);
    p.setBrush(headColour);
    p.drawEllipse(f.headJoint, hf.h * 0.9, hf.h * 0.8);
    // Beak.
    QPolygonF beak;
    // The tip is placed at 1.0 head length, where the solved nose lies, so the beak follows the
    // direction of the head.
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
        // The offsets are in picture coordinates and not body ones, so the tuft hangs straight
        // down however the body is tilted.
        beard << b0 << b0 + QPointF(f.dir * s * 0.05, 0) << b0 + QPointF(f.dir * s * 0.03, s * 0.25);
        p.drawPolygon(beard);
    }
}

}  // namespace

// Turns the definition and the pose into joint positions once, then passes them to the painter for
// birds or for four-legged animals. The save and restore give the caller back its painter with
// pen, brush, clip and hints as they were.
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

// Builds one finished frame. For a steady clip the caller passes the same background, world and
// seed each time and changes the pose and the frame number.
QImage renderFrame(const AnimalDef& a, const QImage& background, const Pose& pose, QChar world, std::uint32_t seed, int frame)
{
    // The frame gets its own pixels, so the caller's background is unchanged and can be used again
    // for the next frame.
    QImage img = background.copy();
    QPainter p(&img);
    paintAnimal(p, a, pose);
    // Painted after the animal so that the snow falls in front of it.
    paintWeather(p, world, seed, frame, img.size());
    return img;
}

}  // namespace rw::clips

// Procedural surfaces (wood, leather, canvas, paper) and the small drawing
// helpers every screen picture shares.
#include "art.h"
#include "noise.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace rw::art {

namespace {

// Multiplies the red, green and blue channels by f, drops the fraction and clamps to 0..255, so f
// above 1 brightens until a channel saturates: 200 at f 1.3 gives 260, stored as 255. The result
// is opaque whatever alpha base had.
QRgb scaleRgb(QColor base, double f)
{
    return qRgb(qBound(0, int(base.red() * f), 255), qBound(0, int(base.green() * f), 255), qBound(0, int(base.blue() * f), 255));
}

// Calls f for the pixels of r0 that lie inside the image. f gets coordinates counted from r0's own
// corner, not the clipped one, so a rectangle starting at x = -10 begins at f(10, ...) and its
// pattern doesn't shift. Rows are written as QRgb, so the image must have 32 bits per pixel.
template <typename F>
void perPixel(QImage& img, const QRect& r0, F&& f)
{
    // QRect's right() and bottom() are the last pixel inside, hence the <= in the loops; an empty
    // intersection runs no pass.
    const QRect r = r0.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = f(x - r0.left(), y - r0.top());
    }
}

}  // namespace

void fillWood(QImage& img, const QRect& r, QColor base, uint32_t seed, Grain g)
{
    // Kept as doubles so that x / w below is a fraction rather than an integer division.
    const double w = std::max(1, r.width()), h = std::max(1, r.height());
    perPixel(img, r, [&](int x, int y) {
        // along runs from 0 to 1 over the length while across stays in pixels, so a longer board
        // stretches the grain but keeps its ring spacing.
        double along = (g == Grain::Horizontal ? x / w : y / h);
        double across = (g == Grain::Horizontal ? y : x);
        const double warp = fbm(along * 2, across / 90.0, seed, 3, 4, false) * 14;
        // Without the warp a ring repeats about every 20 pixels across (2 pi / 0.32); the noise
        // terms bend the rings.
        const double ring = std::sin((across + warp * 3) * 0.32 + fbm(along * 8, across / 40.0, seed + 5, 2, 3, false) * 6);
        const double fine = fbm(along * 40, across / 3.0, seed + 9, 4, 3, false);
        const double f = 0.78 + 0.12 * ring + 0.22 * fine;
        return scaleRgb(base, f);
    });
}

// Lays boards from the top down and cuts the last to what is left: a height of 100 with
// plankHeight 30 gives 30, 30, 30 and 10. plankHeight must be positive, or y would not advance.
void fillPlanks(QImage& img, const QRect& r, QColor base, uint32_t seed, int plankHeight)
{
    Rng rng(seed);
    for (int y = r.top(), i = 0; y <= r.bottom(); y += plankHeight, ++i) {
        const QRect pr(r.left(), y, r.width(), std::min(plankHeight, r.bottom() - y + 1));
        // lighter() darkens for factors below 100, so boards vary to both sides of base.
        const QColor tint = base.lighter(90 + rng.below(25));
        // fillWood uses seed, seed + 5 and seed + 9; steps of 31 keep the boards' noise seeds from
        // coinciding.
        fillWood(img, pr, tint, seed + 31U * static_cast<uint32_t>(i));
        // The painter is opened after fillWood has written the pixels and closes at the end of the
        // pass, before the next board is written directly.
        QPainter p(&img);
        p.setPen(QPen(QColor(20, 12, 6, 180), 1.5));
        p.drawLine(pr.topLeft(), pr.topRight());
        p.setPen(QPen(QColor(255, 230, 190, 50), 1));
        p.drawLine(pr.topLeft() + QPoint(0, 2), pr.topRight() + QPoint(0, 2));
        // butt joints and nails
        int x = r.left() + rng.below(std::max(1, r.width() / 2));
        while (x < r.right()) {
            p.setPen(QPen(QColor(20, 12, 6, 160), 1.5));
            p.drawLine(QPoint(x, pr.top()), QPoint(x, pr.bottom()));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 36, 34));
            p.drawEllipse(QPointF(x + 6, pr.top() + pr.height() * 0.3), 1.6, 1.6);
            p.drawEllipse(QPointF(x + 6, pr.top() + pr.height() * 0.7), 1.6, 1.6);
            x += r.width() / 3 + rng.below(std::max(1, r.width() / 2));
        }
    }
}

void fillLeather(QImage& img, const QRect& r, QColor base, uint32_t seed)
{
    perPixel(img, r, [&](int x, int y) {
        // Cell-like creases: the difference of two noises at fine scale.
        const double a = valueNoise(x / 3.1, y / 3.1, seed);
        const double b = valueNoise(x / 7.0, y / 7.0, seed + 1);
        const double broad = fbm(x / 400.0, y / 400.0, seed + 2, 3, 4, false);
        // Taking the absolute value folds the difference at zero, so the places where both noises
        // agree become thin dark valleys.
        const double crease = std::abs(a - b);
        const double f = 0.72 + 0.35 * broad + 0.18 * crease;
        return scaleRgb(base, f);
    });
}

void fillCanvas(QImage& img, const QRect& r, QColor base, uint32_t seed)
{
    perPixel(img, r, [&](int x, int y) {
        // Darkens one column and one row in three as the weave; where they cross the factor is
        // 0.93 * 0.95, about 0.88.
        const double warp = (x % 3 == 0 ? 0.93 : 1.0) * (y % 3 == 0 ? 0.95 : 1.0);
        // The first noise is stretched down and the second across, giving uneven threads in both
        // directions.
        const double n = valueNoise(x / 1.5, y / 40.0, seed) * 0.08 + valueNoise(x / 40.0, y / 1.5, seed + 3) * 0.08;
        const double broad = fbm(x / 300.0, y / 300.0, seed + 7, 2, 4, false);
        return scaleRgb(base, warp * (0.84 + n + 0.18 * broad));
    });
}

void fillPaper(QImage& img, const QRect& r, QColor base, uint32_t seed)
{
    const double cw = r.width(), ch = r.height();
    perPixel(img, r, [&](int x, int y) {
        const double fibre = valueNoise(x / 1.3, y / 1.3, seed) * 0.05;
        const double blotch = fbm(x / 180.0, y / 180.0, seed + 1, 2, 4, false);
        const double dx = (x / cw - 0.5) * 2, dy = (y / ch - 0.5) * 2;
        // Zero over the inner 80 percent, then rising to (1 - 0.8) * 0.8 = 0.16 at the border,
        // which darkens the sheet's rim.
        const double edge = std::max(0.0, std::max(std::abs(dx), std::abs(dy)) - 0.8) * 0.8;
        return scaleRgb(base, 0.90 + fibre + 0.10 * blotch - edge);
    });
}

void fillNoiseGradient(QImage& img, const QRect& r, QColor top, QColor bottom, uint32_t seed, double grain)
{
    const double h = std::max(1, r.height());
    perPixel(img, r, [&](int x, int y) {
        const double t = y / h;
        const QColor c = mix(top, bottom, t);
        // grain scales the swing around 1; a grain of 0 leaves the plain gradient.
        const double n = 1 + (valueNoise(x / 2.0, y / 2.0, seed) - 0.5) * grain;
        return scaleRgb(c, n);
    });
}

// Darkens what is already in the image, so it belongs after the painting. A corner has d = 1 and
// gets the factor 1 - strength; the middle of an edge has d = 0.5 and loses a quarter of strength.
void vignette(QImage& img, double strength)
{
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            const double d = std::min(1.0, (dx * dx + dy * dy) / 2.0);
            line[x] = shade(line[x], 1 - strength * d * d);
        }
    }
}

// Draws a pale copy slightly lower first and the ink over it, which makes the letters look pressed
// in.
void titleText(QPainter& p, const QRectF& r, const QString& text, double pixelSize, QColor ink, int flags)
{
    p.save();
    p.setFont(serifFont(pixelSize));
    p.setPen(QColor(255, 240, 210, 110));
    p.drawText(r.translated(0, std::max(1.0, pixelSize / 22)), flags, text);
    p.setPen(ink);
    p.drawText(r, flags, text);
    p.restore();
}

void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, QColor fill, QColor outline, int flags)
{
    p.save();
    p.setFont(f);
    p.setPen(outline);
    // A 48 pixel font gets an outline of 3. A font sized in points reports pixelSize() -1 and
    // falls back to 1.
    const double d = std::max(1.0, f.pixelSize() / 16.0);
    // The steps are exactly -d, 0 and d, so the text is drawn at eight offsets and the centre is
    // left for the fill.
    for (double dx = -d; dx <= d; dx += d)
        for (double dy = -d; dy <= d; dy += d)
            if (dx != 0 || dy != 0)
                p.drawText(r.translated(dx, dy), flags, text);
    p.setPen(fill);
    p.drawText(r, flags, text);
    p.restore();
}

void insetPanel(QPainter& p, const QRectF& r, QColor fill, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(r.translated(0, 2), radius, radius);
    p.setBrush(fill);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    // The highlight stops a radius short of both ends to stay off the rounded corners.
    p.drawLine(QPointF(r.left() + radius, r.bottom() - 0.5), QPointF(r.right() - radius, r.bottom() - 0.5));
    p.restore();
}

void raisedFrame(QPainter& p, const QRectF& r, QColor c, double width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(width); ++i) {
        // Shades run from 140 percent outside to 80 inside: width 5 gives 140, 125, 110, 95, 80.
        // The lower bound avoids dividing by zero at width 1.
        const double t = i / std::max(1.0, width - 1);
        p.setPen(QPen(c.lighter(int(140 - 60 * t)), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5));
    }
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawRect(r.adjusted(width, width, -width, -width));
    p.restore();
}

void rivet(QPainter& p, QPointF c, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The bright centre sits up and to the left, so the rivet looks lit from there.
    QRadialGradient g(c - QPointF(radius * 0.4, radius * 0.4), radius * 1.4);
    g.setColorAt(0, QColor(255, 236, 170));
    g.setColorAt(0.5, QColor(176, 132, 60));
    g.setColorAt(1, QColor(70, 46, 18));
    p.setPen(QPen(QColor(40, 26, 10), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.restore();
}

void stitchedBorder(QPainter& p, const QRectF& r, QColor thread)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(thread, 1.6, Qt::CustomDashLine, Qt::RoundCap);
    // Dash lengths count in pen widths: 4.8 pixels on and 4 off, before the round caps lengthen
    // the dashes.
    pen.setDashPattern({3, 2.5});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 8, 8);
    p.restore();
}

// Returns a static string, or an empty one outside 1 to 16. The numbers are the ones the species
// pictures and tags pass on to drawAnimal.
const char* speciesName(int s)
{
    static const char* n[] = {"",           "Bighorn Sheep", "Bison",         "Black Bear", "Brown Bear", "Caribou",
                              "Cougar",     "Blacktail Deer", "Coyote",       "Elk",        "Grizzly Bear", "Moose",
                              "Mountain Goat", "Mule Deer",   "Pronghorn",    "Turkey",     "Whitetail Deer"};
    return s >= 1 && s <= 16 ? n[s] : "";
}

// Both sets share the numbering 0 to 9 and differ in 1 to 7; other numbers give an empty string.
const char* weaponName(int w, bool expansion)
{
    static const char* b[] = {"No Weapon Selected", ".257 Rifle", ".280 Rifle", ".300 Rifle", ".338 Rifle",
                              "44 Magnum Handgun", "12 Gauge Shotgun", ".54 Black Powder Rifle", "Aluminum Bow", "Recurve Bow"};
    static const char* x[] = {"No Weapon Selected", ".243 Rifle", ".308 Rifle", "7mm Magnum", "8mm Magnum",
                              ".358 Bolt Action Pistol", "30-30 Lever Gun", "45-70 Sharps Rifle", "Aluminum Bow", "Recurve Bow"};
    return w >= 0 && w <= 9 ? (expansion ? x[w] : b[w]) : "";
}

// The sets differ in world 2 alone; numbers outside 0 to 3 give an empty string.
const char* worldName(int w, bool expansion)
{
    static const char* b[] = {"Piedmont", "Dakota", "Bitterroot", "Yukon"};
    static const char* x[] = {"Piedmont", "Dakota", "Teton", "Yukon"};
    return w >= 0 && w <= 3 ? (expansion ? x[w] : b[w]) : "";
}

}  // namespace rw::art

#include "platform/compositor/aiming_mark.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace rw::rdx {

namespace {

// Colours of one mark differ by no more than this in any channel (the
// pictures are drawn in flat colours; the antialiased rim where a mark meets
// the body of the sight is a blend and stays the body's).
constexpr int kSameColour = 8;
// The mark lies within a scope's lens of the hot point.
constexpr int kMarkReach = 96;
// A see-through hot point (between two posts, say) takes a mark this close.
constexpr int kSeekRadius = 2;
// The shift search compares this many of the mark's pixels at most.
constexpr int kShiftSamples = 64;

// `img` is RGB32 (each caller converts once).
QRgb rgbAt(const QImage& img, int x, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x] & 0x00ffffffu; }

bool sameColour(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kSameColour && std::abs(qGreen(a) - qGreen(b)) <= kSameColour
           && std::abs(qBlue(a) - qBlue(b)) <= kSameColour;
}

QRgb fromColour(const RgbColour& c, QRgb key)
{
    QRgb v = qRgb(c.r, c.g, c.b) & 0x00ffffffu;
    // Never the transparent colour: such a pixel would vanish.
    if (v == key)
        v = qRgb(qRed(v) > 0 ? qRed(v) - 1 : 1, qGreen(v), qBlue(v)) & 0x00ffffffu;
    return v;
}

}  // namespace

AimingMark findAimingMark(const QImage& bitmap, QPoint hot, QRgb key)
{
    AimingMark mark;
    if (bitmap.isNull())
        return mark;
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRect bounds = img.rect();
    auto drawn = [&](QPoint p) { return bounds.contains(p) && rgbAt(img, p.x(), p.y()) != key; };
    std::optional<QPoint> seed;
    for (int r = 0; r <= kSeekRadius && !seed; ++r)
        for (int dy = -r; dy <= r && !seed; ++dy)
            for (int dx = -r; dx <= r && !seed; ++dx)
                if (std::max(std::abs(dx), std::abs(dy)) == r && drawn(hot + QPoint(dx, dy)))
                    seed = hot + QPoint(dx, dy);
    if (!seed)
        return mark;
    mark.colour = rgbAt(img, seed->x(), seed->y());
    const QRect reach = QRect(hot - QPoint(kMarkReach, kMarkReach), hot + QPoint(kMarkReach, kMarkReach)).intersected(bounds);
    std::vector<char> seen(size_t(img.width()) * size_t(img.height()), 0);
    std::deque<QPoint> todo{*seed};
    seen[size_t(seed->y()) * size_t(img.width()) + size_t(seed->x())] = 1;
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        mark.pixels.push_back(p);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (!reach.contains(q))
                    continue;
                char& s = seen[size_t(q.y()) * size_t(img.width()) + size_t(q.x())];
                if (s)
                    continue;
                s = 1;
                const QRgb c = rgbAt(img, q.x(), q.y());
                if (c != key && sameColour(c, mark.colour))
                    todo.push_back(q);
            }
    }
    return mark;
}

std::optional<QPoint> findMarkShift(const QImage& bitmap, const AimingMark& mark, QRgb key, int reach)
{
    if (mark.isEmpty() || bitmap.isNull())
        return std::nullopt;
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> samples;
    const size_t stride = std::max<size_t>(1, mark.pixels.size() / kShiftSamples);
    for (size_t i = 0; i < mark.pixels.size(); i += stride)
        samples.push_back(mark.pixels[i]);
    // How many of the points fit at shift s; the count stops early (and is
    // then below `enough`) once so many have missed that it cannot reach it.
    auto fits = [&](QPoint s, const std::vector<QPoint>& pts, int enough) {
        int n = 0, missed = 0;
        const int mayMiss = int(pts.size()) - enough;
        for (const QPoint& p : pts) {
            const QPoint q = p + s;
            bool fit = false;
            if (img.rect().contains(q)) {
                const QRgb c = rgbAt(img, q.x(), q.y());
                fit = c != key && sameColour(c, mark.colour);
            }
            if (fit)
                ++n;
            else if (++missed > mayMiss)
                break;
        }
        return n;
    };
    std::optional<QPoint> best;
    int bestFit = -1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint s(dx, dy);
            const int f = fits(s, samples, std::max(0, bestFit));
            const bool nearer = best && f == bestFit && s.manhattanLength() < best->manhattanLength();
            if (f > bestFit || nearer) {
                bestFit = f;
                best = s;
            }
        }
    // The whole mark must be there (nine in ten of its pixels), not a piece
    // of the sight's body that happens to share its colour.
    if (!best || fits(*best, mark.pixels, 0) * 10 < int(mark.pixels.size()) * 9)
        return std::nullopt;
    return best;
}

QImage restyleAimingPicture(const QImage& bitmap, const AimingMark& mark, QPoint shift, const ReticlePreset& preset, QRgb key)
{
    if (preset.classic() || mark.isEmpty() || bitmap.isNull())
        return bitmap;
    QImage out = bitmap.convertToFormat(QImage::Format_RGB32);
    const int w = out.width(), h = out.height();
    const int thick = std::max(0, preset.thicken);
    const int edge = preset.edge ? std::max(0, preset.edgeWidth) : 0;
    const int reach = thick + edge;
    // Chebyshev distance to the mark, up to `reach` (farther stays as drawn).
    std::vector<int> dist(size_t(w) * size_t(h), reach + 1);
    for (const QPoint& m : mark.pixels) {
        const QPoint p = m + shift;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = p.x() + dx, y = p.y() + dy;
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                int& d = dist[size_t(y) * size_t(w) + size_t(x)];
                d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
            }
    }
    const QRgb core = preset.colour ? fromColour(*preset.colour, key) : mark.colour;
    const QRgb rim = preset.edge ? fromColour(*preset.edge, key) : core;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = dist[size_t(y) * size_t(w) + size_t(x)];
            if (d <= thick)
                line[x] = 0xff000000u | core;
            else if (d <= reach)
                line[x] = 0xff000000u | rim;
        }
    }
    return out;
}

void restyleAimingPictures(std::span<const std::shared_ptr<SingleImage>> pictures, QPoint hot, const ReticlePreset& preset)
{
    if (preset.classic() || pictures.empty() || !pictures.front() || pictures.front()->bitmap().isNull())
        return;
    const QRgb key = pictures.front()->transparencyColour();
    AimingMark mark = findAimingMark(pictures.front()->bitmap(), hot, key);
    const bool ownMark = !mark.isEmpty();
    if (!ownMark) {
        // No mark on the hot point: a preset with a colour of its own puts a
        // dot there; one that keeps the picture's colours has nothing to thicken.
        if (!preset.colour)
            return;
        mark.pixels = {hot};
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& pic = pictures[i];
        if (!pic || pic->bitmap().isNull())
            continue;
        std::optional<QPoint> shift = QPoint(0, 0);
        if (i > 0 && ownMark)
            shift = findMarkShift(pic->bitmap(), mark, key);
        if (shift)
            pic->replaceBitmap(restyleAimingPicture(pic->bitmap(), mark, *shift, preset, key));
    }
}

}  // namespace rw::rdx

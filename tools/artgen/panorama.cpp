// The panoramas. A picture covers 360 degrees across (direction 0 at the left
// edge) on a cylinder. It is drawn in two passes:
//  1. per pixel: sky with clouds, layered ridges, the ground plane with
//     water that mirrors what stands above it;
//  2. with QPainter: trees, rocks and grass, then the things the hotspots name.
// Every noise is periodic across the width and every drawn thing near an
// edge is drawn a second time one width over, so a full turn shows no seam.
#include "map_labels.h"
#include "panorama.h"

#include "art.h"
#include "noise.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace rw::art {

using rw::content::Hotspot;
using rw::content::Place;

// The picture is a cylinder unrolled flat, so its width is the circumference and this is its
// radius in pixels. It turns tangents and size-over-distance ratios into pixels: at a width of
// 3072 it is about 489, so one yard seen at 100 yards is about 4.9 pixels. sizeAt(), yOf() and
// elevationOf() all scale by it, which keeps ground, trees and hotspots in one perspective.
double PanoramaGeometry::focal() const { return width / (2 * M_PI); }
// Half the picture height over the focal length is the tangent of half the view angle. A picture
// twice as high as the focal length therefore covers 90 degrees.
double PanoramaGeometry::vfovDegrees() const { return 2 * std::atan(height / 2.0 / focal()) * 180 / M_PI; }
// Maps a compass direction linearly onto a column. Directions outside one turn are folded back
// first, so -90 is treated as 270 and lands at three quarters of the width.
double PanoramaGeometry::xOf(double d) const
{
    // fmod keeps the sign of its argument, so a negative direction stays negative here and needs
    // the full turn added below before it is scaled.
    double n = std::fmod(d, 360.0);
    if (n < 0)
        n += 360;
    return n / 360.0 * width;
}
// The horizon sits at half the height, and rows grow downwards, so a positive elevation gives a
// smaller y. The tangent runs away towards 90 degrees up or down, so this is meant for elevations
// well inside that range.
double PanoramaGeometry::yOf(double e) const { return height / 2.0 - focal() * std::tan(e * M_PI / 180); }
// The exact inverse of yOf(). Canvas::pixel() uses it to turn a row into an elevation, and the
// lodge yard uses it to find how far off a building stands, so the two formulas must be changed
// together.
double PanoramaGeometry::elevationOf(double y) const { return std::atan((height / 2.0 - y) / focal()) * 180 / M_PI; }

// Picks the region by an exact, case-sensitive match. Whatever matches none of the three letters,
// the empty string and "T" included, becomes Highland; expansionStyle() builds on that for "T".
Region regionOf(const QString& l)
{
    if (l == "P")
        return Region::Piedmont;
    if (l == "D")
        return Region::Dakota;
    if (l == "Y")
        return Region::Yukon;
    return Region::Highland;
}

namespace {

// A ground point d yards away appears atan(4 / d) below the horizon, for instance 18.4 degrees at
// 12 yards. ground() and groundY() both use this constant, so the painted plane and the things
// standing on it agree about distance.
constexpr double kEyeHeight = 4.0;  // yards above the ground at a stand

// One ridge line, drawn as a skyline around the full turn. Canvas computes its height as base +
// amp * max(0, (n - 0.28) * 2.4) with noise n, so the crest can reach about 1.7 times amp above
// base. The region tables fill these fields by position, so a new field or a changed order touches
// each table.
struct Layer {
    double base, amp;  // degrees
    // Lattice cells across the full turn in the first octave. The count is whole, which is what
    // lets the skyline close at the seam; fewer cells give broader hills, more octaves give a
    // rougher edge.
    int cells, octaves;
    QColor colour;
    double haze;       // 0 near .. 1 lost in the sky
    // forest chooses the canopy shading instead of bare rock and also makes snow start higher on
    // the slope; snow switches the snow cover on for this layer.
    bool forest, snow;
    double sharp;      // >0 gives peaks (ridged noise)
};

// Everything that makes one region look different from another. Canvas reads the sky, layer and
// ground colours for the pixel pass, and the painter functions read the tree and ground settings
// afterwards.
struct Style {
    QColor skyTop, skyHorizon, cloud, haze;
    // The order matters: Canvas::aboveFrom() searches from the last entry back to the first and
    // stops at the first ridge that covers the pixel, so a far layer put last would hide the near
    // ones.
    std::vector<Layer> layers;  // far first
    QColor grassNear, grassFar, soil;
    // conifers and broadleaf together decide what tree() draws: with both set it rolls for each
    // tree, with broadleaf unset it draws conifers. snowGround also puts snow on rocks, shrubs and
    // logs.
    bool autumn = false, conifers = true, broadleaf = false, snowGround = false;
    // Scales the number of trees scatter() tries to place; 1 means 438 attempts along the forest
    // edge for a full turn.
    double treeDensity = 1;
    QColor conifer = QColor(34, 66, 42);
};

// Sets a common sky and haze first, then lets each case override what differs. Fields a case
// leaves alone keep the defaults of Style, so a Yukon without an explicit broadleaf setting has
// conifers.
Style styleOf(Region r)
{
    Style s;
    s.skyTop = QColor(70, 120, 190);
    s.skyHorizon = QColor(236, 214, 182);
    s.cloud = QColor(255, 246, 232);
    s.haze = QColor(190, 196, 200);
    switch (r) {
    case Region::Piedmont:
        // The values of a row are base, amp, cells, octaves, colour, haze, forest, snow and sharp.
        // The haze falls from 0.55 to 0.08 towards the viewer, which is what makes the three
        // ridges read as separate distances.
        s.layers = {{2.5, 3.5, 3, 5, QColor(120, 120, 140), 0.55, false, false, 0},
                    {1.8, 3.0, 5, 5, QColor(150, 96, 50), 0.3, true, false, 0},
                    {1.0, 3.5, 8, 5, QColor(160, 90, 40), 0.08, true, false, 0}};
        s.grassNear = QColor(150, 130, 70);
        s.grassFar = QColor(140, 120, 64);
        s.soil = QColor(120, 80, 48);
        s.autumn = true;
        s.broadleaf = true;
        s.treeDensity = 1.2;
        break;
    case Region::Dakota:
        s.skyTop = QColor(60, 118, 200);
        s.layers = {{1.2, 1.6, 3, 4, QColor(150, 150, 160), 0.5, false, false, 0},
                    {0.7, 1.2, 6, 5, QColor(168, 150, 96), 0.2, false, false, 0}};
        s.grassNear = QColor(190, 164, 96);
        s.grassFar = QColor(176, 156, 96);
        s.soil = QColor(140, 110, 70);
        // With conifers off and broadleaf on, tree() picks a broadleaf without rolling for the
        // kind. The low density of 0.15 leaves only 65 attempts along the forest edge.
        s.conifers = false;
        s.broadleaf = true;
        s.treeDensity = 0.15;
        break;
    case Region::Highland:
        // The far range can rise steeply: noise of 0.6 gives 6 + 12 * 0.768, about 15 degrees
        // above the horizon. Its sharp value of 0.8 blends 40 percent ridged noise into the
        // skyline.
        s.layers = {{6, 12, 3, 6, QColor(120, 130, 156), 0.45, false, true, 0.8},
                    {3.5, 7, 4, 6, QColor(70, 92, 80), 0.25, true, true, 0.5},
                    {1.2, 3, 7, 5, QColor(46, 72, 52), 0.06, true, false, 0}};
        s.grassNear = QColor(160, 140, 80);
        s.grassFar = QColor(130, 130, 76);
        s.soil = QColor(110, 90, 66);
        s.broadleaf = false;
        s.treeDensity = 1;
        break;
    case Region::Yukon:
        s.skyTop = QColor(96, 136, 190);
        s.skyHorizon = QColor(232, 220, 214);
        s.layers = {{5, 11, 3, 6, QColor(190, 200, 220), 0.4, false, true, 0.9},
                    {3, 6, 5, 6, QColor(110, 120, 130), 0.2, true, true, 0.6},
                    {1.0, 2.5, 7, 5, QColor(40, 60, 52), 0.05, true, true, 0}};
        // The ground colours are those of snow here, since ground() and the map spots use
        // grassNear and grassFar whatever lies on the ground. snowGround then selects the matching
        // bare patches and snow caps.
        s.grassNear = QColor(236, 240, 246);
        s.grassFar = QColor(214, 222, 234);
        s.soil = QColor(120, 116, 110);
        s.snowGround = true;
        s.conifer = QColor(30, 56, 44);
        s.treeDensity = 0.8;
        break;
    }
    return s;
}

// The lodge and the range are shared by every region: a plain backdrop of
// low wooded hills that fits the Piedmont, the plains, the Rockies and the Yukon.
Style sharedStyle()
{
    // Starts from the Highland sky, ground and trees and replaces only the ridges and the tree
    // density. None of the new layers has snow, so the backdrop suits the warmer regions too.
    Style s = styleOf(Region::Highland);
    s.layers = {{4.0, 4.5, 3, 5, QColor(118, 128, 146), 0.42, false, false, 0.15},
                {2.6, 3.4, 5, 5, QColor(78, 98, 72), 0.2, true, false, 0.1},
                {1.2, 2.0, 8, 5, QColor(62, 84, 56), 0.06, true, false, 0}};
    s.treeDensity = 0.9;
    return s;
}

// The expansion's own regions: the Black Hills rise from the plains as dark,
// pine-covered rocky foothills; the Tetons stand as sharp, high peaks.
Style expansionStyle(Region r, const QString& worldLetter)
{
    // Begins with the plain style of the region, so a letter without a branch below comes back
    // unchanged. For "T" the region is Highland, because regionOf() has no case for that letter,
    // and only the ridges are exchanged.
    Style s = styleOf(r);
    if (worldLetter == QLatin1String("D")) {
        s.layers = {{2.0, 2.6, 4, 5, QColor(110, 116, 130), 0.45, false, false, 0.35},
                    {1.6, 3.2, 6, 6, QColor(44, 58, 46), 0.18, true, false, 0.45},
                    {0.7, 1.2, 8, 5, QColor(150, 136, 92), 0.05, false, false, 0}};
        // The Dakota style already has broadleaf set. With conifers on as well, tree() rolls for
        // each tree and about one in four comes out as a conifer.
        s.conifers = true;
        s.treeDensity = 0.45;
    } else if (worldLetter == QLatin1String("T")) {
        s.layers = {{9, 16, 4, 6, QColor(108, 118, 146), 0.22, false, true, 1.0},
                    {3.5, 6, 5, 6, QColor(62, 84, 72), 0.16, true, true, 0.6},
                    {1.2, 2.6, 7, 5, QColor(46, 72, 52), 0.05, true, false, 0}};
    }
    return s;
}

// An ellipse laid out in direction and distance, not in pixels, so perspective flattens it on its
// own. ground() divides by halfWidth and by half of farD - nearD, so the width must not be zero
// and farD must lie beyond nearD.
struct Pond {
    double dir, halfWidth;  // degrees
    double nearD, farD;     // yards
};

// Computes the colour of a single pixel for the first pass. The skylines are worked out once in
// the constructor and then only looked up, since a pixel asks for them several times. The object
// keeps references to the geometry and the style, so both must outlive it, and the ponds must be
// added before the first call to pixel().
class Canvas {
public:
    // Fills one skyline height per layer and column, then the upper edge of the ground. Each layer
    // has its own seed and its own row in the noise, so that the ridges don't repeat one another's
    // shape.
    Canvas(const PanoramaGeometry& g, const Style& s, uint32_t seed) : m_g(g), m_s(s), m_seed(seed)
    {
        const int w = g.width;
        m_tops.resize(s.layers.size());
        for (size_t k = 0; k < s.layers.size(); ++k) {
            const Layer& L = s.layers[k];
            m_tops[k].resize(w);
            for (int x = 0; x < w; ++x) {
                // The half pixel samples the middle of the column. u runs over one full turn,
                // which is the period of the noise, so the last column joins the first.
                const double u = (x + 0.5) / w;
                double n = fbm(u, 0.37 * double(k), seed + 101U * uint32_t(k), L.cells, L.octaves);
                if (L.sharp > 0) {
                    // Folding the noise around 0.5 turns each crossing of that value into a crest
                    // with a crease: 0.5 gives 1, while 0.2 and 0.8 both give 0.4.
                    const double ridged = 1 - std::abs(2 * fbm(u, 1.7 + k, seed + 202U * uint32_t(k), L.cells * 2, 4) - 1);
                    // sharp moves at most half the weight to the ridged noise. A value of 0.8
                    // keeps 0.6 of the smooth noise and takes 0.4 of the ridged one.
                    n = n * (1 - L.sharp * 0.5) + ridged * L.sharp * 0.5;
                }
                // Noise below 0.28 is cut off, which leaves stretches of skyline lying flat at
                // base between the hills. The result is in degrees above the horizon.
                m_tops[k][x] = L.base + L.amp * std::max(0.0, (n - 0.28) * 2.4);
            }
        }
        // The ground ends between 0.3 and 0.9 degrees above the true horizon, in a gently uneven
        // line. That hides the foot of the ridges, whose bases in the region tables start at 0.7
        // degrees.
        m_groundTop.resize(w);
        for (int x = 0; x < w; ++x)
            m_groundTop[x] = 0.3 + 0.6 * fbm((x + 0.5) / w, 9.1, seed + 303, 9, 4);
    }

    // Filled by the caller after construction. ground() takes them in order and returns at the
    // first one that contains the pixel, so where two overlap the earlier one wins.
    std::vector<Pond> ponds;

    // The column is wrapped, so a neighbour just outside the picture, such as -1 or the width
    // itself, reads the value from the other side.
    double groundTop(int x) const { return m_groundTop[wrapIndex(x, m_g.width)]; }
    // Same wrapping as groundTop(). ridge() depends on it when it compares the skyline up to eight
    // pixels to each side of an edge column.
    double layerTop(size_t k, int x) const { return m_tops[k][wrapIndex(x, m_g.width)]; }

    // Builds the colour in order: gradient, sun glow, then clouds on top. The elevation may be
    // slightly negative, for instance behind a low ridge, so each use of it is clamped at zero.
    QRgb sky(int x, double el) const
    {
        const double u = (x + 0.5) / m_g.width;
        // The gradient is complete at 38 degrees. The exponent of 0.6 lets the upper colour come
        // in early: at 19 degrees, halfway, its weight is already about 0.66.
        const double t = std::clamp(el / 38.0, 0.0, 1.0);
        QColor c = mix(m_s.skyHorizon, m_s.skyTop, std::pow(t, 0.6));
        // morning sun low in the east (direction 270)
        double dd = std::abs(u * 360 - 270);
        // Takes the shorter way round the circle. Direction 10 is 260 degrees from 270 when
        // subtracted, but only 100 apart; without this the glow would break off at the seam.
        dd = std::min(dd, 360 - dd);
        // A bell curve sideways and a decay upwards. At 30 degrees to the side the glow is down to
        // about 0.61, and above 6 degrees of elevation it falls by a factor of e every 14 degrees.
        const double glow = std::exp(-(dd * dd) / 1800.0 - std::max(0.0, el - 6) / 14.0);
        c = mix(c, QColor(255, 232, 190), std::clamp(glow * 0.55, 0.0, 1.0));
        // clouds: periodic noise, flattened towards the horizon
        const double v = 1.0 / (0.08 + std::max(0.0, el) / 30.0);
        // v grows from about 0.9 at 30 degrees to 12.5 at the horizon, so the same cloud pattern
        // is squeezed ever flatter lower down. The 0.08 in its divisor keeps it finite at zero
        // elevation.
        const double n = fbm(u, v * 0.12, m_seed + 7, 6, 6);
        // Noise up to 0.5 stays clear sky, and cover is full from about 0.81 on. The second factor
        // fades the clouds out over the lowest three degrees, where the squeezed noise would turn
        // into streaks.
        const double cover = std::clamp((n - 0.5) * 3.2, 0.0, 1.0) * std::clamp(el / 3.0, 0.0, 1.0);
        if (cover > 0) {
            const double shadeF = 0.82 + 0.18 * fbm(u, v * 0.3, m_seed + 8, 12, 3);
            QColor cl = m_s.cloud;
            // Blue is darkened a little less than red and green: a shade of 0.82 gives blue a
            // factor of 0.829. That leaves the shaded parts of a cloud slightly cool.
            cl = QColor(int(cl.red() * shadeF), int(cl.green() * shadeF), int(cl.blue() * (shadeF * 0.95 + 0.05)));
            c = mix(c, cl, cover * 0.9);
        }
        return c.rgb();
    }

    // Colour of whatever stands above the ground plane at (x, el): a ridge or the sky.
    QRgb above(int x, double el) const { return aboveFrom(m_s.layers.size(), x, el); }

    // The nearest of layers [0, n) that stands at (x, el), or the sky; the
    // skyline is smoothed over one pixel so ridges have no stair steps.
    QRgb aboveFrom(size_t n, int x, double el) const
    {
        // The height of one pixel in degrees near the horizon, about 0.12 at a width of 3072. It
        // is the distance over which a skyline is blended.
        const double px = 360.0 / m_g.width;
        // Counts down from the nearest layer. The test comes before the decrement, so the unsigned
        // index stops at zero and doesn't wrap round.
        for (size_t k = n; k-- > 0;) {
            const double top = layerTop(k, x);
            // The cover is one half exactly on the skyline, full from half a pixel below it and
            // zero from half a pixel above it.
            const double cover = (top - el) / px + 0.5;
            if (cover >= 1)
                return ridge(k, x, el, top);
            // On the edge itself the pixel mixes this ridge with whatever stands behind it. The
            // recursive call sees only the layers farther than k, so it ends at the sky at the
            // latest. The elevation handed to ridge() is capped at the skyline because its depth
            // must not be negative.
            if (cover > 0)
                return mix(QColor(aboveFrom(k, x, el)), QColor(ridge(k, x, std::min(el, top), top)), cover).rgb();
        }
        return sky(x, el);
    }

    // Shades a point of layer k that lies at or below its skyline. The order of the steps counts:
    // surface first, then snow, then the darker valley, and haze last, so that distance dulls the
    // snow along with the rest.
    QRgb ridge(size_t k, int x, double el, double top) const
    {
        const Layer& L = m_s.layers[k];
        const double u = (x + 0.5) / m_g.width;
        const double depth = top - el;  // degrees under the skyline
        QColor c = L.colour;
        if (L.forest) {
            // canopy: fine noise, autumn colours in the broadleaf country
            const double fine = valueNoise(x / 2.0, el * 9, m_seed + 500U + uint32_t(k), m_g.width / 2);
            if (m_s.autumn) {
                static const QColor leaves[] = {QColor(186, 84, 30), QColor(206, 148, 44), QColor(150, 44, 28), QColor(110, 110, 44),
                                                QColor(170, 110, 40), QColor(80, 90, 44)};
                // The noise period must be the whole number of cells that fits the width, or the
                // canopy would show a cut at the seam. At 3072 pixels and 4.8 pixels a cell it is
                // exactly 640.
                const double pick = valueNoise(x / 4.8, el * 4, m_seed + 600U + uint32_t(k), int(std::lround(m_g.width / 4.8)));
                // Turns the noise into an index into the six leaf colours; the minimum keeps it
                // inside the array. Neighbouring pixels share a noise cell, so colours come in
                // clumps the size of tree crowns.
                c = mix(c, leaves[std::min(5, int(pick * 6))], 0.7);
            } else {
                c = mix(c, m_s.conifer, 0.5);
            }
            // darker() takes a percentage, and 100 leaves the colour as it is. The fine noise
            // takes it up to nearly 140, which is roughly 71 percent of the brightness.
            c = c.darker(int(100 + 40 * fine));
        } else {
            // bare rock: striations down the slope and light on the sunward faces
            const double stria = fbm(u, el * 0.004, m_seed + 450U + uint32_t(k), L.cells * 48, 3);
            // The slope is read off the skyline 8 pixels to each side, not off the rock itself, so
            // a whole face down from the crest gets the same light. tanh keeps it between -1 and 1
            // on the steepest peaks.
            const double slope = std::tanh((layerTop(k, x + 8) - layerTop(k, x - 8)) * 1.5);
            // The factor lies between about 71 and 139. Values below 100 make darker() lighten the
            // colour, so falling skylines come out bright and rising ones dark.
            c = c.darker(int(85 + 40 * stria + 14 * slope));
        }
        if (L.snow) {
            // Snow in the high country lies along the skyline: the higher the
            // crest stands over its layer, the deeper the snow reaches down
            // from it; gullies carry it further, ribs and steep faces less,
            // and the lower edge breaks up in soft, noisy tongues.
            const double lift = (top - L.base) / std::max(0.1, L.amp);  // 0 at the foot, ~1.7 on the peaks
            // Forest holds its snow back to the highest crests. In the Highland style the bare
            // range is white where it tops 6 + 0.35 * 12 = 10.2 degrees and the wooded one where
            // it tops 3.5 + 0.95 * 7 = 10.15 degrees.
            const double start = L.forest ? 0.95 : 0.35;
            if (lift > start) {
                // Two noises of different width: 40 times the layer's cells for the gullies and
                // 150 times for narrow streaks. Each multiplies the reach below, so snow runs
                // deepest where both are high.
                const double gully = fbm(u, 0.5 + 0.1 * double(k), m_seed + 470U + uint32_t(k), L.cells * 40, 4);
                const double streak = fbm(u, 0.9 + 0.1 * double(k), m_seed + 475U + uint32_t(k), L.cells * 150, 3);
                // Converts the skyline's change over 8 pixels into degrees of height per degree of
                // direction, so the result doesn't depend on the picture's width. A slope of 1 is
                // a 45-degree edge on the picture.
                const double slope = std::abs(layerTop(k, x + 4) - layerTop(k, x - 4)) / 8.0 * m_g.width / 360.0;
                // How many degrees the snow comes down from the crest. The last factor is 1.3 on
                // level crests, 0.8 at a slope of 1 and 0.3 from a slope of 2 on, so steep faces
                // keep a thin cap.
                double reach = (lift - start) * L.amp * (L.forest ? 0.3 : 0.42) * (0.5 + 0.9 * gully) * (0.55 + 0.9 * streak) *
                               std::clamp(1.3 - slope * 0.5, 0.3, 1.3);
                const double ragged = fbm(u, el / 360.0 * 1.4, m_seed + 480U + uint32_t(k), L.cells * 90, 4) - 0.5;
                // The ragged part shifts the lower edge by at most half of the limit, and the
                // limit shrinks with the reach. A reach of 1 moves by up to 0.45 degrees, while a
                // thin cap is not torn away as a whole.
                reach += ragged * std::min(1.6, 0.2 + reach * 0.7);
                // A deep snow field gets a wider, softer edge. Even when the ragged step leaves
                // reach slightly below zero, down to about -0.1, this stays near 0.095, so the
                // division that follows is sound.
                const double soft = 0.12 + 0.25 * reach;
                // Half covered where the depth equals the reach, and fading over the width of soft
                // around it.
                const double cover = std::clamp((reach - depth) / soft + 0.5, 0.0, 1.0);
                if (cover > 0) {
                    // snow is lit from the east, blue in the shade of the faces
                    const double face = std::clamp((layerTop(k, x + 6) - layerTop(k, x - 6)) * 2.0, -1.0, 1.0);
                    // A skyline rising to the right gives a positive face and pulls the snow
                    // towards blue; a falling one keeps it white. This matches the light and dark
                    // sides of the bare rock above.
                    QColor snowC = mix(QColor(248, 248, 250), QColor(196, 208, 228), 0.5 + 0.5 * face);
                    snowC = snowC.darker(int(100 + 12 * (fbm(u, el / 360.0, m_seed + 490U, L.cells * 120, 2) - 0.5)));
                    c = mix(c, snowC, smooth(cover) * 0.96);
                }
            }
        }
        // The darkening grows with the distance from the skyline and stops at 5 degrees, where the
        // factor has reached 130.
        c = c.darker(int(100 + std::min(30.0, depth * 6)));  // darker low in the valley
        c = mix(c, m_s.haze, L.haze);
        return c.rgb();
    }

    // Colours a point of the ground plane by casting the view ray onto it: the elevation gives a
    // distance, and the patterns are laid out by direction and the logarithm of that distance. A
    // pond returns early; otherwise patches, swells, blades and haze are applied in turn.
    QRgb ground(int x, double el) const
    {
        const double u = (x + 0.5) / m_g.width;
        const double top = groundTop(x);
        // At the horizon the tangent goes to zero and above it the distance would turn negative,
        // so from -0.05 degrees up a made-up distance of 1200 yards and more is used. Both sides
        // of the switch count as fully far in the shading below.
        const double d = el < -0.05 ? kEyeHeight / std::tan(-el * M_PI / 180) : 1200 + (el + 0.05) * 800;
        // In logarithmic distance a pattern gets larger on the ground the farther it lies, which
        // stops it from shrinking into flicker near the horizon. The lower bound of one yard keeps
        // the logarithm from going negative.
        const double ld = std::log(std::max(1.0, d));
        for (const Pond& p : ponds) {
            double dd = std::abs(u * 360 - p.dir);
            // A pond near direction 0 must also catch the columns at the other edge, so the
            // shorter angle round the circle is used.
            dd = std::min(dd, 360 - dd);
            const double span = (p.farD - p.nearD) / 2, mid = (p.farD + p.nearD) / 2;
            // The ellipse equation: 0 in the middle of the pond and 1 on its rim, with direction
            // measured against halfWidth and distance against half the pond's depth.
            const double e = (dd / p.halfWidth) * (dd / p.halfWidth) + ((d - mid) / span) * ((d - mid) / span);
            // The noise moves the rim between 0.875 and 1.125, so the shore is uneven instead of a
            // clean oval.
            if (e < 1 + 0.25 * (fbm(u, ld, m_seed + 11, 64, 3) - 0.5)) {
                const double shore = -std::atan(kEyeHeight / p.farD) * 180 / M_PI;
                // The view is reflected about the far shore line. With that shore at -1 degree, a
                // water pixel at -3 degrees shows what stands at +1. Ridges and sky are mirrored,
                // but not trees, which are painted later.
                const double mirrored = 2 * shore - el;
                QColor r = QColor(above(x, mirrored));
                const double ripple = valueNoise(x / 3.0, ld * 40, m_seed + 12, m_g.width / 3);
                r = mix(r, QColor(50, 76, 96), 0.15 + 0.12 * ripple);
                // Tests the same e as the rim does, so the muddy band follows the wobbling shore
                // on each side of the pond.
                if (e > 0.85)
                    r = mix(r, QColor(90, 80, 60), 0.5);  // muddy shore line
                return r.rgb();
            }
        }
        const double n1 = fbmCubic(u, ld * 1.5, m_seed + 13, 48, 5);
        const double n2 = valueNoise(x / 1.6, ld * 60, m_seed + 14, int(std::lround(m_g.width / 1.6)));
        // Runs from 0 at about 12 yards, where the logarithm is 2.5, to 1 at about 1100 yards,
        // where it is 7. It moves the ground from its near to its far colour and fades out the
        // fine detail.
        const double far = std::clamp((ld - 2.5) / 4.5, 0.0, 1.0);
        QColor c = mix(m_s.grassNear, m_s.grassFar, far);
        // broad patches of lusher and drier ground
        const double n0 = fbmCubic(u, ld * 0.6, m_seed + 15, 12, 4);
        // Noise of 0.5 leaves the colour alone. Above that the ground gets darker and below it
        // lighter, in proportion: 0.75 blends in the darker tone with a weight of 0.4.
        c = n0 > 0.5 ? mix(c, c.darker(135), (n0 - 0.5) * 1.6) : mix(c, c.lighter(115), (0.5 - n0) * 1.2);
        // Bare soil shows through only in the low spots of the noise and grows in from nothing at
        // 0.35, so the patches have soft edges. A value of 0.2 gives a soil weight of 0.3.
        if (!m_s.snowGround && n1 < 0.35)
            c = mix(c, m_s.soil, (0.35 - n1) * 2);
        if (m_s.snowGround && n1 < 0.3)
            c = mix(c, QColor(120, 110, 100), (0.3 - n1) * 1.5);
        // low swells and hollows, lit from the east: shade by the slope of a broad
        // noise (a cubic one: its slope has no seams along the lattice columns)
        const double du = 4.0 / m_g.width;
        // Samples the height of the swells 4 pixels to the left and right and takes the difference
        // as the slope. At the picture's edges u leaves the range 0 to 1, which is fine because
        // the noise wraps there.
        const double hA = fbmCubic(u - du, ld * 0.8, m_seed + 16, 40, 3), hB = fbmCubic(u + du, ld * 0.8, m_seed + 16, 40, 3);
        // The slope is damped with distance to 30 percent of its strength, so far ground doesn't
        // look more broken than near ground.
        const double relief = std::clamp((hB - hA) * 60 * (1 - far * 0.7), -1.0, 1.0);
        c = relief > 0 ? mix(c, c.darker(125), relief * 0.6) : mix(c, c.lighter(118), -relief * 0.6);
        // fine blades of grass near the viewer
        const double blade = valueNoise(x / 1.2, ld * 14, m_seed + 17, int(std::lround(m_g.width / 1.2)));
        // Both fine noises vanish with distance. Near the viewer the factor runs from 90 to 133,
        // while on the far ground it settles at 90, a slight lightening.
        c = c.darker(int(90 + 25 * n2 * (1 - far) + 18 * blade * (1 - far)));
        c = mix(c, m_s.haze, far * 0.35);
        if (el > top - 0.6)
            c = mix(c, QColor(above(x, top + 0.01)), 0.0);
        return c.rgb();
    }

    // The entry point for the first pass. The elevation is taken at the middle of the row, and the
    // uneven upper edge of the ground decides whether the pixel belongs to the plane or to what
    // stands behind it.
    QRgb pixel(int x, int y) const
    {
        const double el = m_g.elevationOf(y + 0.5);
        if (el <= groundTop(x))
            return ground(x, el);
        return above(x, el);
    }

private:
    // References, not copies: the geometry and the style passed to the constructor have to stay
    // alive and unchanged, because the skylines below were computed from them.
    const PanoramaGeometry& m_g;
    const Style& m_s;
    uint32_t m_seed;
    // Skyline heights in degrees, indexed by layer and then column, with the far layer first as in
    // the style.
    std::vector<std::vector<double>> m_tops;
    std::vector<double> m_groundTop;
};

// Draws `fn` at its place and again one picture width to the left or right
// when it comes near an edge, so a thing that crosses the seam is whole.
void wrapped(QPainter&, int width, double x, double halfExtent, const std::function<void(double)>& fn)
{
    // fn can run more than once for one thing. Anything random must therefore be seeded inside it,
    // or the halves on both sides of the seam won't match. With a width of 3072, a thing at 10
    // that reaches 50 pixels is drawn at 10 and at 3082.
    fn(x);
    if (x - halfExtent < 0)
        fn(x + width);
    if (x + halfExtent > width)
        fn(x - width);
}

// The screen region of a hotspot, centred on its direction. Only the centre is folded into the
// picture, so a region near direction 0 may start at a negative x or run past the right edge;
// callers test or draw copies one width over. high must be above low for a positive height.
QRectF hotspotRect(const PanoramaGeometry& g, const Hotspot& h)
{
    const double x0 = g.xOf(h.direction) - h.width / 360.0 * g.width / 2;
    return QRectF(x0, g.yOf(h.high), h.width / 360.0 * g.width, g.yOf(h.low) - g.yOf(h.high));
}

// What a hotspot is comes from its kind; the free scene text only adds detail.
bool hasWord(const Hotspot& h, const char* w) { return h.kind.contains(QLatin1String(w), Qt::CaseInsensitive); }

// Draws a name board as wide as its text. With a post, bottomCentre is the foot of the post and
// the board sits one board height above it; without one, it is the middle of the board's lower
// edge.
void signBoard(QPainter& p, QPointF bottomCentre, double height, const QString& text, bool post = true)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = serifFont(height * 0.42);
    // The text width is measured with the same font that draws it, and 0.4 of the board height is
    // left on each side.
    const double tw = QFontMetricsF(f).horizontalAdvance(text) + height * 0.8;
    const QRectF board(bottomCentre.x() - tw / 2, bottomCentre.y() - height * (post ? 2.0 : 1.0), tw, height);
    if (post) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 56, 34));
        p.drawRect(QRectF(bottomCentre.x() - height * 0.08, board.bottom(), height * 0.16, height));
    }
    p.setPen(QPen(QColor(50, 30, 14), 2));
    p.setBrush(QColor(150, 104, 60));
    p.drawRoundedRect(board, 3, 3);
    p.setPen(QColor(252, 240, 214));
    p.setFont(f);
    p.drawText(board, Qt::AlignCenter, text);
    p.restore();
}

// Paints a log house into r from back to front: wall, roof, chimney, door and windows, then the
// porch. r includes the roof, which takes the upper 35 percent, but the eaves stand out 6 percent
// of the width on each side. The seed affects only the chimney stones.
void logBuilding(QPainter& p, const QRectF& r, QColor logs, uint32_t seed, bool porch)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double roofH = r.height() * 0.35;
    const QRectF wall(r.left(), r.top() + roofH, r.width(), r.height() - roofH);
    p.setPen(Qt::NoPen);
    p.setBrush(logs);
    p.drawRect(wall);
    // A dozen logs fill the wall; on a small house the logs stay at least 3 pixels thick, so there
    // are fewer of them but they can still be told apart.
    const double logH = std::max(3.0, wall.height() / 12);
    for (double y = wall.top(); y < wall.bottom(); y += logH) {
        QLinearGradient g(0, y, 0, y + logH);
        g.setColorAt(0, logs.lighter(125));
        g.setColorAt(0.6, logs);
        g.setColorAt(1, logs.darker(160));
        p.setBrush(g);
        // Each log is a little longer than the wall and has round ends, which gives the corners
        // their notched look.
        p.drawRoundedRect(QRectF(wall.left() - logH * 0.3, y, wall.width() + logH * 0.6, logH), logH / 2, logH / 2);
    }
    QPainterPath roof;
    roof.moveTo(r.left() - r.width() * 0.06, r.top() + roofH);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right() + r.width() * 0.06, r.top() + roofH);
    roof.closeSubpath();
    p.setBrush(QColor(70, 64, 60));
    p.drawPath(roof);
    // the gable end: board-and-batten under the eaves, shingle courses along the roof edges
    p.save();
    // The shingle lines are drawn far too long on purpose and cut to the roof's outline. The inner
    // save and restore confine the clip, which would otherwise cut off the chimney and the door as
    // well.
    p.setClipPath(roof);
    for (int i = 1; i < 7; ++i) {
        const double y = r.top() + roofH * i / 7.0;
        p.setPen(QPen(QColor(96, 88, 80), 1));
        p.drawLine(QPointF(r.left() - r.width(), y), QPointF(r.right() + r.width(), y));
    }
    QLinearGradient rs(r.left(), 0, r.right(), 0);
    rs.setColorAt(0, QColor(0, 0, 0, 50));
    rs.setColorAt(1, QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(rs);
    p.drawPath(roof);
    p.restore();
    p.setPen(QPen(QColor(40, 36, 34), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(r.left() - r.width() * 0.06, r.top() + roofH), QPointF(r.center().x(), r.top()),
                              QPointF(r.right() + r.width() * 0.06, r.top() + roofH)}));
    // a stone chimney up the side
    {
        // A generator of its own, so the same seed gives the same stones and a house drawn twice
        // at the seam looks alike.
        Rng cr(seed);
        const double chW = r.width() * 0.1, chX = r.left() + r.width() * 0.8;
        const double chTop = r.top() + roofH * 0.15;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 114, 106));
        p.drawRect(QRectF(chX, chTop, chW, r.bottom() - chTop));
        p.setBrush(QColor(150, 144, 134));
        const double sh = std::max(2.0, chW * 0.35);
        // Odd courses start half a stone to the left, as in laid masonry. The stones are then cut
        // at both edges of the chimney, and about three in ten are left out so that the darker
        // mortar shows.
        for (double y = chTop; y < r.bottom() - 1; y += sh)
            for (double x = chX + ((int((y - chTop) / sh) % 2) ? -sh * 0.5 : 0); x < chX + chW; x += sh * 1.1)
                if (cr.uniform() < 0.7)
                    p.drawRoundedRect(QRectF(std::max(chX, x), y + 0.5, std::min(sh, chX + chW - std::max(chX, x)), sh - 1), 1, 1);
    }
    p.setPen(Qt::NoPen);
    // door and windows
    p.setBrush(QColor(60, 36, 20));
    p.drawRect(QRectF(r.center().x() - wall.width() * 0.09, wall.bottom() - wall.height() * 0.62, wall.width() * 0.18, wall.height() * 0.62));
    p.setBrush(QColor(250, 220, 150));
    for (double wx : {0.18, 0.72})
        p.drawRect(QRectF(wall.left() + wall.width() * wx, wall.top() + wall.height() * 0.28, wall.width() * 0.12, wall.height() * 0.24));
    p.setPen(QPen(QColor(60, 36, 20), 1.5));
    p.setBrush(Qt::NoBrush);
    for (double wx : {0.18, 0.72})
        p.drawRect(QRectF(wall.left() + wall.width() * wx, wall.top() + wall.height() * 0.28, wall.width() * 0.12, wall.height() * 0.24));
    if (porch) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(100, 70, 40));
        p.drawRect(QRectF(wall.left(), wall.bottom() - wall.height() * 0.06, wall.width(), wall.height() * 0.06));
    }
    // The posts start a quarter of the way down the wall and end at its foot, and the small roof
    // is drawn last so that it covers their upper ends.
    if (porch) {
        // porch posts under a small roof over the door
        p.setBrush(QColor(80, 56, 34));
        const double py = wall.top() + wall.height() * 0.25;
        for (double px : {0.32, 0.68})
            p.drawRect(QRectF(r.left() + r.width() * px - 1.5, py, 3, wall.bottom() - py));
        p.setBrush(QColor(70, 64, 60));
        p.drawRect(QRectF(r.left() + r.width() * 0.28, py - 3, r.width() * 0.44, 4));
    }
    p.restore();
}

void trail(QPainter& p, const QRectF& r, QColor dirt, double bottomY, double horizonY)
{
    // A worn track from under the viewer's feet to the far edge of the
    // region, narrowing with distance, with grass down its middle.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = r.center().x();
    // The far end lies 30 percent down the region, but at least two pixels below the horizon line
    // passed in, so that the track cannot climb into the sky.
    const double far = std::max(r.top() + r.height() * 0.3, horizonY + 2);
    const double w0 = r.width() * 0.5, w1 = std::max(2.0, r.width() * 0.04);
    QPainterPath path;
    path.moveTo(cx - w0, bottomY);
    // Up the left side, across the narrow far end and down the right side. The control points are
    // not mirrored, which gives the track a slight bend.
    path.cubicTo(cx - w0 * 0.5, bottomY - (bottomY - far) * 0.45, cx - r.width() * 0.15, far + (bottomY - far) * 0.15, cx - w1, far);
    path.lineTo(cx + w1, far);
    path.cubicTo(cx - r.width() * 0.05, far + (bottomY - far) * 0.15, cx + w0 * 0.5, bottomY - (bottomY - far) * 0.45, cx + w0, bottomY);
    path.closeSubpath();
    QLinearGradient g(0, far, 0, bottomY);
    QColor a = dirt.lighter(105), b = dirt.darker(115);
    // Only the far end is translucent, so the track melts into the ground there and is solid at
    // the viewer's feet.
    a.setAlpha(150);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    QPainterPath mid;
    mid.moveTo(cx - w0 * 0.12, bottomY);
    mid.cubicTo(cx - w0 * 0.06, bottomY - (bottomY - far) * 0.45, cx - r.width() * 0.08, far + (bottomY - far) * 0.15, cx, far);
    mid.cubicTo(cx - r.width() * 0.06, far + (bottomY - far) * 0.15, cx + w0 * 0.06, bottomY - (bottomY - far) * 0.45, cx + w0 * 0.12, bottomY);
    p.setBrush(QColor(120, 120, 60, 120));
    p.drawPath(mid);
    p.restore();
}

// The label if there is one, otherwise the name without its first character. An empty name gives
// an empty text.
QString shortLabel(const Hotspot& h)
{
    QString l = h.label.isEmpty() ? h.name.mid(1) : h.label;
    return l;
}

// What the drawing functions share for one picture. It holds references, so the geometry, style,
// place and painter must outlive it. Everyone draws with the same painter, so a function that
// changes its state should put it back.
struct Scene {
    const PanoramaGeometry& g;
    const Style& s;
    Region region;
    const Place& place;
    QPainter& p;
    uint32_t seed;
};

// Picks a leaf colour and varies it a little, so neighbouring trees differ. Outside the autumn
// style the colour is fixed and no random number is used up.
QColor treeColour(const Scene& sc, Rng& rng)
{
    if (sc.s.autumn) {
        static const QColor c[] = {QColor(196, 92, 34), QColor(214, 156, 40), QColor(160, 50, 30), QColor(120, 120, 44),
                                   QColor(180, 120, 40), QColor(226, 186, 60), QColor(136, 36, 40), QColor(98, 104, 48)};
        const QColor b = c[rng.below(8)];
        // The hue moves by -7 to +6 degrees. The added 360 keeps the remainder positive for the
        // reds: hue 3 less 7 becomes 356 rather than -4.
        return QColor::fromHsv((b.hue() + rng.below(14) - 7 + 360) % 360, qBound(0, b.saturation() + rng.below(40) - 20, 255),
                               qBound(0, b.value() + rng.below(36) - 18, 255));
    }
    return QColor(110, 130, 60);
}

void tree(const Scene& sc, QPointF base, double h, Rng& rng)
{
    // The random number is drawn only when the style has both kinds of tree. It decides for a
    // broadleaf three times in four.
    const bool broad = sc.s.broadleaf && (!sc.s.conifers || rng.uniform() < 0.75);
    if (broad)
        drawBroadleaf(sc.p, base, h * (sc.s.autumn ? rng.range(0.75, 1.2) : 1.0), treeColour(sc, rng), rng.next());
    else
        drawConifer(sc.p, base, h, sc.s.conifer, rng.next(), sc.s.snowGround);
}

// The row where a ground point at this distance appears. It works out to focal() * 4 / yards below
// the horizon, so at a width of 3072 a point 12 yards off is about 163 pixels down.
double groundY(const PanoramaGeometry& g, double yards) { return g.yOf(-std::atan(kEyeHeight / yards) * 180 / M_PI); }
// Apparent size by simple perspective. At a width of 3072 an 18-yard tree 100 yards away is about
// 88 pixels high. Distances under a yard count as one, which prevents a division by zero.
double sizeAt(const PanoramaGeometry& g, double sizeYards, double yards) { return g.focal() * sizeYards / std::max(1.0, yards); }

// A point on the ground plane `yards` away, `offsetDeg` degrees to the right of screen column `cx`.
QPointF groundPoint(const PanoramaGeometry& g, double cx, double offsetDeg, double yards)
{
    // Works from a column, not a direction, so that a copy shifted by one picture width for the
    // seam keeps its parts together.
    return QPointF(cx + offsetDeg / 360.0 * g.width, groundY(g, yards));
}

// A worn path on the ground plane from a few yards in front of the viewer to
// `farYards`, bending aside on its way (perspective-true: it narrows and
// flattens with distance), with darker trampled edges and a few stones.
// Returns the far end.
QPointF groundPath(const Scene& sc, double cx, double nearYards, double farYards, double widthYards, double bendDeg,
                   QColor dirt, Rng& rng, bool ruts = false)
{
    QPainter& p = sc.p;
    const int n = 48;
    std::vector<QPointF> left, right, mid;
    // Shifts the small waves in the bend and the width, so that two paths with the same bend don't
    // have the same outline.
    const double phase = rng.range(0, 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double d = nearYards * std::pow(farYards / nearYards, t);  // even steps in depth
        // The sideways course in units of the bend. It is 0 at the start, so the path begins at
        // the viewer's column; it first swings the other way and from t = 0.8 on stays close to 1.
        // The last wave grows with t and moves the far end by at most 6 percent.
        const double s = smooth(std::min(1.0, t * 1.25)) - 0.4 * std::sin(std::min(1.0, t * 1.6) * M_PI) + 0.06 * std::sin((t + phase) * 3 * M_PI) * t;
        const double off = bendDeg * s;
        // The width varies by up to 12 percent either way, so the edges don't run like ruled
        // lines.
        const double hw = widthYards / 2 * (1 + 0.12 * std::sin((t + phase) * 5 * M_PI));
        const QPointF c = groundPoint(sc.g, cx, off, d);
        const double px = sizeAt(sc.g, hw, d);
        left.push_back(c - QPointF(px, 0));
        right.push_back(c + QPointF(px, 0));
        mid.push_back(c);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(left[0]);
    for (size_t i = 1; i < left.size(); ++i)
        path.lineTo(left[i]);
    // The outline goes out along the left edge and comes back along the right one, hence the
    // backward loop; going forward twice would cross the shape over itself.
    for (size_t i = right.size(); i-- > 0;)
        path.lineTo(right[i]);
    path.closeSubpath();
    // trampled, darker verge first, then the bare track
    QColor verge = mix(sc.s.grassNear, dirt, 0.45).darker(112);
    verge.setAlpha(170);
    // The stroke is centred on the outline, so its inner half is covered when the track is filled
    // afterwards. What remains visible is a worn rim outside the edge.
    p.setPen(QPen(verge, std::max(2.0, sizeAt(sc.g, widthYards * 0.1, nearYards * 4)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QLinearGradient gr(0, mid.back().y(), 0, mid.front().y());
    QColor farC = mix(dirt, sc.s.haze, 0.3);
    gr.setColorAt(0, farC);
    gr.setColorAt(0.5, dirt.lighter(108));
    gr.setColorAt(1, dirt.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(gr);
    p.drawPath(path);
    // across is a share of the half width: -1 is the left edge, 0 the middle and 1 the right edge.
    // The line is drawn piece by piece because a single stroke can't change its width on the way.
    auto band = [&](double across, double widthYd, QColor c) {
        // a line along the track that narrows with distance like the track
        for (size_t i = 0; i + 1 < mid.size(); ++i) {
            const double d = nearYards * std::pow(farYards / nearYards, double(i) / n);
            const QPointF a0 = mid[i] + (right[i] - mid[i]) * across, a1 = mid[i + 1] + (right[i + 1] - mid[i + 1]) * across;
            p.setPen(QPen(c, std::max(0.7, sizeAt(sc.g, widthYd, d)), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a0, a1);
        }
    };
    if (ruts) {
        // two wheel ruts with grass between
        QColor rc = dirt.darker(128);
        rc.setAlpha(200);
        band(-0.55, 0.35, rc);
        band(0.55, 0.35, rc);
        QColor g = sc.s.grassNear.darker(110);
        g.setAlpha(140);
        band(0, 0.3, g);
    } else {
        QColor wc = dirt.darker(118);
        wc.setAlpha(120);
        band(0.1, 0.3, wc);  // the worn line the boots keep to
    }
    // stones and footprints of darker soil along the track
    p.setPen(Qt::NoPen);
    // The exponent draws the stones towards the viewer: a random 0.5 becomes about 0.33 of the
    // way. Stones that would be smaller than 0.6 pixels are skipped, since they would only blur
    // the track.
    for (int i = 0; i < 22; ++i) {
        const double t = std::pow(rng.uniform(), 1.6);
        const size_t k = std::min(mid.size() - 1, size_t(t * n));
        const double across = rng.range(-0.9, 0.9);
        const QPointF q = mid[k] + (right[k] - mid[k]) * across;
        const double d = nearYards * std::pow(farYards / nearYards, double(k) / n);
        const double rr = sizeAt(sc.g, rng.range(0.03, 0.08), d);
        if (rr < 0.6)
            continue;
        p.setBrush(rng.uniform() < 0.5 ? dirt.darker(140) : QColor(150, 146, 136));
        p.drawEllipse(q, rr * 1.4, rr * 0.6);
    }
    p.restore();
    // wayOut() plants its trees round this point, so it must be the end of the middle line, bend
    // and waves included.
    return mid.back();
}

// A signpost: a post with an arrow board pointing the way.
void signPost(QPainter& p, QPointF foot, double height, const QString& text, bool pointRight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double boardH = height * 0.26;
    QFont f = serifFont(std::max(9.0, boardH * 0.55));
    // The board grows with its text, so a long name is not cut; the extra 1.2 board heights leave
    // room for the arrow tip and the margins.
    const double tw = QFontMetricsF(f).horizontalAdvance(text) + boardH * 1.2;
    const double postW = std::max(2.0, height * 0.06);
    QLinearGradient pg(foot.x() - postW, 0, foot.x() + postW, 0);
    pg.setColorAt(0, QColor(70, 50, 32));
    pg.setColorAt(1, QColor(112, 82, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(pg);
    p.drawRect(QRectF(foot.x() - postW / 2, foot.y() - height, postW, height));
    const double top = foot.y() - height * 0.95;
    // The board overlaps the post by 0.4 of its height and extends to the side it points to. For a
    // left arrow the whole text width is therefore subtracted.
    const double x0 = pointRight ? foot.x() - boardH * 0.4 : foot.x() + boardH * 0.4 - tw;
    QPainterPath board;
    if (pointRight) {
        board.moveTo(x0, top);
        board.lineTo(x0 + tw - boardH * 0.45, top);
        board.lineTo(x0 + tw, top + boardH / 2);
        board.lineTo(x0 + tw - boardH * 0.45, top + boardH);
        board.lineTo(x0, top + boardH);
    } else {
        board.moveTo(x0 + tw, top);
        board.lineTo(x0 + boardH * 0.45, top);
        board.lineTo(x0, top + boardH / 2);
        board.lineTo(x0 + boardH * 0.45, top + boardH);
        board.lineTo(x0 + tw, top + boardH);
    }
    board.closeSubpath();
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(board.translated(2, 2));
    QLinearGradient bg(0, top, 0, top + boardH);
    bg.setColorAt(0, QColor(176, 128, 76));
    bg.setColorAt(1, QColor(128, 86, 48));
    p.setPen(QPen(QColor(58, 36, 18), 1.5));
    p.setBrush(bg);
    p.drawPath(board);
    p.setPen(QColor(252, 242, 218));
    p.setFont(f);
    // The text is centred in the straight part only. The rectangle stops half a board height short
    // of the tip, on whichever side the tip is.
    const QRectF tr(pointRight ? x0 + boardH * 0.2 : x0 + boardH * 0.5, top, tw - boardH * 0.7, boardH);
    p.drawText(tr, Qt::AlignCenter, text);
    p.restore();
}

// A way out of the place: a path (or a road with ruts) from the viewer's
// feet into the woods, with trees on both sides of its far end and a
// signpost by the near end.
void wayOut(const Scene& sc, const Hotspot& h, const QRectF& r, bool road)
{
    // Seeded from the picture and the hotspot's line, not from a shared generator. The path thus
    // keeps its shape when other hotspots are added, and both copies at the seam are the same.
    Rng rng(sc.seed ^ hash32(uint32_t(h.line) * 7 + 3));
    const double cx = r.center().x();
    const double halfDeg = h.width / 2;
    // The path leaves to the left or the right and bends by 50 to 80 percent of half the hotspot's
    // width, so its far end stays within the region apart from the small wave.
    const double bend = (rng.uniform() < 0.5 ? -1 : 1) * halfDeg * rng.range(0.5, 0.8);
    const double farYards = road ? 260 : rng.range(150, 220);
    QColor dirt = road ? QColor(150, 132, 108) : sc.s.soil.lighter(118);
    if (sc.s.snowGround)
        dirt = QColor(206, 206, 204);
    const QPointF end = groundPath(sc, cx, 3.2, farYards, road ? 3.6 : 1.5, bend, dirt, rng, road);
    // the woods the path disappears into: trees flank the far end
    const double endDeg = (end.x() - cx) / sc.g.width * 360;
    std::vector<std::pair<double, double>> trees;  // offset deg, yards
    // Trees alternate between the two sides. The gap is an angle worked out from a width in yards,
    // so the way stays open at each distance: 2.5 yards at 100 yards is about 1.4 degrees.
    for (int i = 0; i < 22; ++i) {
        const double side = i % 2 ? 1 : -1;
        const double yards = farYards * rng.range(0.4, 1.3);
        const double gap = std::atan((road ? 4.5 : 2.5) / yards) * 180 / M_PI;
        trees.push_back({endDeg + side * (gap + rng.range(0, halfDeg * 0.9)), yards});
    }
    // Far trees first, so that the nearer ones are painted over them.
    std::sort(trees.begin(), trees.end(), [](auto& a, auto& b) { return a.second > b.second; });
    for (const auto& [deg, yards] : trees) {
        const QPointF base = groundPoint(sc.g, cx, deg, yards);
        tree(sc, base, std::min(r.height() * 0.9, sizeAt(sc.g, rng.range(14, 22), yards)), rng);
    }
    // the signpost beside the track, pointing along it
    const double postYards = road ? 16 : 13;
    // The post stands on the side away from the bend, just off the track, while its board points
    // towards the bend. The path therefore doesn't run through the sign.
    const double postDeg = (bend > 0 ? -1 : 1) * std::atan((road ? 3.2 : 1.8) / postYards) * 180 / M_PI;
    const QPointF foot = groundPoint(sc.g, cx, postDeg, postYards);
    // The clamp keeps the name readable whatever the picture's width. At 3072 a path's post at 13
    // yards would be about 71 pixels and stays so; a road's at 16 yards would be 58 and becomes
    // 60.
    signPost(sc.p, foot, std::clamp(sizeAt(sc.g, 1.9, postYards), 60.0, 90.0), shortLabel(h), bend > 0);
}

// A weathered dead tree: a bare grey trunk with a few broken limbs, the
// kind of landmark a hunter picks a spot out by.
void drawSnag(QPainter& p, QPointF base, double h, Rng& rng)
{
    // Draws a trunk and four limbs on alternating sides. It leaves its own pen set on the painter,
    // so the caller has to save and restore around it.
    const QColor wood(112, 102, 90);
    const double w = std::max(1.5, h * 0.05);
    p.setPen(QPen(wood.darker(130), w, Qt::SolidLine, Qt::RoundCap));
    const QPointF top(base.x() + rng.range(-0.06, 0.06) * h, base.y() - h);
    p.drawLine(base, top);
    p.setPen(QPen(wood, w * 0.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double t = rng.range(0.35, 0.85);
        const QPointF at = base + (top - base) * t;
        const double side = i % 2 ? 1 : -1;
        // Limbs higher up are shorter: the last factor falls from about 0.93 at the lowest to 0.68
        // at the highest possible start.
        const double len = h * rng.range(0.12, 0.24) * (1.1 - t * 0.5);
        p.drawLine(at, at + QPointF(side * len, -len * rng.range(0.4, 0.9)));
    }
}

// A point of interest: the kind of spot an animal could stand in, drawn at
// the source's distance inside the hotspot's region. A spot must be found by
// a player who looks for it, far ones too: it stands in a worn opening a
// shade off the grass around it and carries a landmark of its own (a snag,
// the knoll's rocks, the drift), never a glow.
void drawPoi(const Scene& sc, const Hotspot& h, const QRectF& r)
{
    QPainter& p = sc.p;
    // A distance below 10 yards, a missing zero included, is treated as 10, so the spot doesn't
    // fall out of the bottom of the view.
    const double yards = std::max(10, h.yards);
    // The row follows from the distance but is held inside the region, at least 35 percent from
    // its top and 8 percent from its bottom. What is drawn must lie where the hotspot can be
    // clicked.
    const double feet = std::clamp(groundY(sc.g, yards), r.top() + r.height() * 0.35, r.bottom() - r.height() * 0.08);
    const double cx = r.center().x();
    const double w = r.width();
    Rng rng(sc.seed ^ hash32(uint32_t(h.line) * 31 + uint32_t(h.direction * 10)));
    // far spots are drawn a little larger than life so they read at a glance
    const double treeH = std::clamp(sizeAt(sc.g, 18, yards) * 1.4, r.height() * 1.1, r.height() * 1.8);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The number selects the main scenery below: 1 meadow, 2 timber, 3 water edge, 4 rocky knoll,
    // 5 thicket, 6 snowfield.
    const int t = h.terrain;
    // the ground of the spot: a worn patch a shade browner than its surroundings
    QColor patch = t == 6 || sc.s.snowGround ? QColor(246, 248, 252) : mix(sc.s.grassNear, sc.s.soil, 0.45);
    // The water edge and the knoll get no patch, since the pond and the outcrop already mark their
    // ground.
    if (t != 3 && t != 4) {
        // lying flat on the ground: a shallow oval fading at its rim, not a
        // smudge down the view
        const double rx = w * 0.5, ry = std::clamp(w * 0.09, 3.0, std::max(3.0, (r.bottom() - feet) * 0.9 + 2));
        // A round gradient is squeezed into a flat oval by the painter's scale, so the fade
        // follows the rim all the way round. Only the alpha changes towards the edge, which keeps
        // the rim from darkening.
        QRadialGradient gr(QPointF(0, 0), rx);
        patch.setAlpha(215);
        gr.setColorAt(0, patch);
        gr.setColorAt(0.45, patch);
        patch.setAlpha(0);
        gr.setColorAt(1, patch);
        p.save();
        p.translate(cx, feet + 1);
        p.scale(1, ry / rx);
        p.setPen(Qt::NoPen);
        p.setBrush(gr);
        p.drawEllipse(QPointF(0, 0), rx, rx);
        p.restore();
    }
    if (t == 1) {
        // a meadow opening framed by trees on both sides
        for (int i = 0; i < 8; ++i) {
            // The trees stand from 0.45 to 0.75 of the width off the centre, alternating sides, so
            // the middle of the opening stays free.
            const double side = i % 2 ? 1 : -1;
            tree(sc, QPointF(cx + side * w * rng.range(0.45, 0.75), feet - rng.range(0, 3)), treeH * rng.range(0.7, 1.0), rng);
        }
        // tall grass and a few flowers in the opening, not a scatter of specks
        for (int i = 0; i < 10; ++i)
            drawGrassTuft(p, QPointF(cx + rng.range(-w * 0.4, w * 0.4), feet + rng.range(0, std::max(1.0, r.bottom() - feet))),
                          std::max(3.0, treeH * 0.1), sc.s.grassNear.darker(115), rng.next());
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 10; ++i) {
            p.setBrush(i % 3 ? QColor(214, 190, 80) : QColor(226, 224, 210));
            const double fr = std::max(1.2, treeH * 0.016);
            p.drawEllipse(QPointF(cx + rng.range(-w * 0.35, w * 0.35), feet + rng.range(-1, std::max(1.0, r.bottom() - feet))), fr, fr);
        }
    }
    if (t == 4) {
        // a rocky knoll: a grey outcrop rising from the ground, boulders at its foot
        QPainterPath knoll;
        knoll.moveTo(cx - w * 0.6, feet + 1);
        const int n = 12;
        for (int i = 1; i < n; ++i) {
            const double tt = double(i) / n;
            // Half a sine wave gives the outline, and the random factor breaks it into a jagged
            // one. The power of 0.8 makes the shoulders fuller than a plain sine would.
            knoll.lineTo(cx - w * 0.6 + w * 1.2 * tt, feet - treeH * 0.55 * std::pow(std::sin(tt * M_PI), 0.8) * rng.range(0.75, 1.05));
        }
        knoll.lineTo(cx + w * 0.6, feet + 1);
        knoll.closeSubpath();
        QLinearGradient kg(cx - w * 0.6, feet - treeH * 0.5, cx + w * 0.6, feet);
        const QColor rockC = sc.s.snowGround ? QColor(120, 118, 116) : QColor(138, 128, 114);
        kg.setColorAt(0, rockC.lighter(125));
        kg.setColorAt(1, rockC.darker(150));
        p.setPen(QPen(rockC.darker(180), 1));
        p.setBrush(kg);
        p.drawPath(knoll);
        p.setPen(QPen(rockC.darker(150), 1));
        for (int i = 0; i < 6; ++i) {
            const double sx = cx + rng.range(-w * 0.4, w * 0.4);
            p.drawLine(QPointF(sx, feet - treeH * rng.range(0.1, 0.4)), QPointF(sx + rng.range(-3, 3), feet));
        }
        for (int i = 0; i < 2; ++i)
            drawConifer(p, QPointF(cx + rng.range(-w * 0.3, w * 0.3), feet - treeH * 0.35), treeH * 0.5, sc.s.conifer, rng.next(), sc.s.snowGround);
    }
    if (t == 6) {
        // a snowfield: a lying drift with a ragged edge, lit from above and
        // shaded blue on its lower side, with stones and stalks breaking through
        const double half = w * 0.7, depth = std::max(5.0, treeH * 0.16);
        // The upper edge is traced from left to right and the lower edge back from right to left,
        // which makes one closed shape. Both are highest or deepest in the middle and get their
        // own random factors.
        QPainterPath drift;
        const int n = 18;
        drift.moveTo(cx - half, feet + depth * 0.35);
        for (int i = 1; i < n; ++i) {
            const double tt = double(i) / n;
            const double lift = std::pow(std::sin(tt * M_PI), 0.6) * depth * rng.range(0.55, 0.8);
            drift.lineTo(cx - half + 2 * half * tt, feet - lift);
        }
        drift.lineTo(cx + half, feet + depth * 0.35);
        for (int i = n - 1; i > 0; --i) {
            const double tt = double(i) / n;
            drift.lineTo(cx - half + 2 * half * tt, feet + depth * (0.35 + 0.25 * std::sin(tt * M_PI)) * rng.range(0.8, 1.1));
        }
        drift.closeSubpath();
        QLinearGradient dg(0, feet - depth, 0, feet + depth * 0.6);
        dg.setColorAt(0, QColor(244, 246, 250));
        dg.setColorAt(0.6, QColor(226, 232, 242));
        dg.setColorAt(1, QColor(186, 198, 220));
        p.setPen(QPen(QColor(170, 180, 200), 1));
        p.setBrush(dg);
        p.drawPath(drift);
        for (int i = 0; i < 4; ++i)
            drawRock(p, QPointF(cx + rng.range(-half * 0.8, half * 0.8), feet + rng.range(-depth * 0.2, depth * 0.3)),
                     treeH * rng.range(0.05, 0.1), QColor(110, 106, 100), rng.next(), true);
        p.setPen(QPen(QColor(120, 100, 60), 1));
        for (int i = 0; i < 14; ++i) {
            const double sx = cx + rng.range(-half * 0.9, half * 0.9), sy = feet + rng.range(-depth * 0.3, depth * 0.4);
            p.drawLine(QPointF(sx, sy), QPointF(sx + rng.range(-1.5, 1.5), sy - rng.range(2, 5)));
        }
    }
    // These tests are not exclusive: scenery chosen by terrain and scenery chosen by words of the
    // kind add up. A meadow whose kind mentions a fence gets its framing trees here and the fence
    // further down.
    if (t == 2 || hasWord(h, "woods") || hasWord(h, "tree")) {
        // a timber edge: dark undergrowth under a dense row of trees
        p.setPen(Qt::NoPen);
        p.setBrush(sc.s.conifer.darker(140));
        for (int i = 0; i < 10; ++i)
            p.drawEllipse(QPointF(cx + rng.range(-w * 0.6, w * 0.6), feet - treeH * 0.08), w * rng.range(0.08, 0.16), treeH * rng.range(0.08, 0.14));
        for (int i = 0; i < 9; ++i)
            tree(sc, QPointF(cx + rng.range(-w * 0.65, w * 0.65), feet - treeH * 0.08 - rng.range(0, 3)), treeH * rng.range(0.8, 1.15), rng);
        for (int i = 0; i < 7; ++i)
            tree(sc, QPointF(cx + rng.range(-w * 0.5, w * 0.5), feet - rng.range(1, 4) * treeH * 0.03), treeH * rng.range(0.7, 1.1), rng);
    }
    if (t == 4 || hasWord(h, "rock") || hasWord(h, "ridge") || hasWord(h, "slope")) {
        for (int i = 0; i < 5; ++i)
            drawRock(p, QPointF(cx + rng.range(-w * 0.4, w * 0.4), feet + rng.range(-1, 2)), treeH * rng.range(0.15, 0.35),
                     QColor(126, 120, 112), rng.next(), sc.s.snowGround);
    }
    if (t == 5 || hasWord(h, "thicket") || hasWord(h, "brush") || hasWord(h, "deadfall")) {
        for (int i = 0; i < 9; ++i)
            drawBroadleaf(p, QPointF(cx + rng.range(-w * 0.45, w * 0.45), feet + rng.range(0, 3)), treeH * rng.range(0.2, 0.35),
                          sc.s.autumn ? QColor(150, 90, 40) : QColor(100, 100, 56), rng.next());
        if (hasWord(h, "deadfall")) {
            p.setPen(QPen(QColor(110, 96, 80), std::max(2.0, treeH * 0.04), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(cx - w * 0.3, feet), QPointF(cx + w * 0.25, feet - treeH * 0.1));
        }
    }
    if (t == 3) {
        // reeds and cattails along the shore (the water is in the ground pass)
        for (int i = 0; i < 10; ++i)
            drawGrassTuft(p, QPointF(cx + rng.range(-w * 0.5, w * 0.5), feet + rng.range(-1, 2)), std::max(3.0, treeH * 0.12),
                          QColor(110, 110, 60), rng.next());
    }
    if (t == 6) {
        for (int i = 0; i < 2; ++i)
            drawConifer(p, QPointF(cx + rng.range(-w * 0.5, w * 0.5), feet - 1), treeH * rng.range(0.5, 0.9), sc.s.conifer, rng.next(), true);
    }
    if (hasWord(h, "fence")) {
        p.setPen(QPen(QColor(90, 70, 50), std::max(1.0, treeH * 0.015)));
        const double postH = std::max(4.0, treeH * 0.08);
        // Seven posts with six gaps between them; the two rails below run over the full length at
        // fixed shares of the post height.
        for (int i = 0; i <= 6; ++i) {
            const double x = cx - w * 0.45 + w * 0.9 * i / 6;
            p.drawLine(QPointF(x, feet), QPointF(x, feet - postH));
        }
        p.drawLine(QPointF(cx - w * 0.45, feet - postH * 0.8), QPointF(cx + w * 0.45, feet - postH * 0.8));
        p.drawLine(QPointF(cx - w * 0.45, feet - postH * 0.45), QPointF(cx + w * 0.45, feet - postH * 0.45));
    }
    if (hasWord(h, "windmill")) {
        const double th = treeH * 1.1;
        p.setPen(QPen(QColor(80, 80, 84), std::max(1.0, th * 0.02)));
        p.drawLine(QPointF(cx - th * 0.1, feet), QPointF(cx, feet - th));
        p.drawLine(QPointF(cx + th * 0.1, feet), QPointF(cx, feet - th));
        // Twelve spokes, 30 degrees apart, make the wheel at the top of the tower.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.drawLine(QPointF(cx, feet - th), QPointF(cx + std::cos(a) * th * 0.18, feet - th + std::sin(a) * th * 0.18));
        }
        p.setBrush(QColor(110, 110, 116));
        p.drawRect(QRectF(cx + th * 0.15, feet - th * 0.12, th * 0.3, th * 0.12));
    }
    if (hasWord(h, "trail") || hasWord(h, "road")) {
        QPen pen(sc.s.soil.lighter(115), std::max(2.0, w * 0.06), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        QPainterPath tr;
        tr.moveTo(cx - w * 0.5, feet + 2);
        tr.quadTo(cx, feet - 2, cx + w * 0.5, feet + 1);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tr);
    }
    if (hasWord(h, "ruin")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(100, 80, 60));
        p.drawRect(QRectF(cx - treeH * 0.3, feet - treeH * 0.35, treeH * 0.6, treeH * 0.35));
        p.setBrush(QColor(40, 30, 20));
        p.drawRect(QRectF(cx - treeH * 0.06, feet - treeH * 0.22, treeH * 0.12, treeH * 0.22));
    }
    // the spot's landmark: a snag at the edge of the opening (the knoll and
    // the drift are landmarks of their own)
    if (t != 4 && t != 6) {
        // The snag gets a generator of its own, seeded by a single draw, so changes to its limbs
        // don't disturb the grass that is drawn after it.
        Rng sr(rng.next());
        drawSnag(p, QPointF(cx + (rng.uniform() < 0.5 ? -1 : 1) * w * rng.range(0.25, 0.4), feet + 1), treeH * rng.range(0.8, 1.0), sr);
    }
    // grass along the spot so it reads as ground
    if (t == 1 || t == 3)
        for (int i = 0; i < 12; ++i)
            drawGrassTuft(p, QPointF(cx + rng.range(-w * 0.5, w * 0.5), feet + rng.range(0, std::max(1.0, r.bottom() - feet))),
                          std::max(2.0, treeH * 0.06), sc.s.grassNear.darker(120), rng.next());
    p.restore();
}

// A pickup truck seen from the side, `len` pixels long, wheels on `foot`'s line.
void pickupTruck(QPainter& p, QPointF foot, double len, QColor paint, bool faceRight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the foot is the origin, y is negative upwards and each measure is a share of
    // the length. The truck is laid out facing right; the mirrored scale turns the whole drawing
    // round, so the outline is needed only once.
    p.translate(foot);
    if (!faceRight)
        p.scale(-1, 1);
    const double L = len, wr = L * 0.09;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(0, 0), L * 0.55, L * 0.04);
    // bed and body
    QPainterPath body;
    body.moveTo(-L * 0.5, -wr * 0.9);
    body.lineTo(-L * 0.5, -L * 0.25);
    body.lineTo(-L * 0.02, -L * 0.25);
    body.lineTo(-L * 0.02, -L * 0.4);
    body.lineTo(L * 0.18, -L * 0.4);
    body.lineTo(L * 0.27, -L * 0.27);
    body.lineTo(L * 0.48, -L * 0.24);
    body.quadTo(L * 0.52, -L * 0.2, L * 0.5, -wr * 0.9);
    body.closeSubpath();
    QLinearGradient bg(0, -L * 0.4, 0, 0);
    bg.setColorAt(0, paint.lighter(125));
    bg.setColorAt(0.5, paint);
    bg.setColorAt(1, paint.darker(160));
    p.setBrush(bg);
    p.setPen(QPen(paint.darker(200), 1));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    // windows, door line, bumper, lamp
    p.setBrush(QColor(150, 180, 200));
    QPainterPath win;
    win.moveTo(L * 0.01, -L * 0.265);
    win.lineTo(L * 0.01, -L * 0.375);
    win.lineTo(L * 0.165, -L * 0.375);
    win.lineTo(L * 0.245, -L * 0.265);
    win.closeSubpath();
    p.drawPath(win);
    p.setPen(QPen(paint.darker(170), 1));
    p.drawLine(QPointF(L * 0.2, -L * 0.26), QPointF(L * 0.2, -wr * 1.2));
    p.drawLine(QPointF(-L * 0.48, -L * 0.23), QPointF(-L * 0.04, -L * 0.23));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 196));
    p.drawRect(QRectF(L * 0.44, -wr * 1.3, L * 0.08, wr * 0.5));
    p.drawRect(QRectF(-L * 0.53, -wr * 1.3, L * 0.06, wr * 0.5));
    p.setBrush(QColor(250, 236, 190));
    p.drawRect(QRectF(L * 0.47, -L * 0.21, L * 0.03, L * 0.04));
    // The wheel centres sit one radius above the foot line, so the tyres touch the ground there.
    // They are drawn last to cover the lower edge of the body.
    for (double wx : {-L * 0.3, L * 0.3}) {
        p.setBrush(QColor(24, 24, 24));
        p.drawEllipse(QPointF(wx, -wr), wr, wr);
        p.setBrush(QColor(150, 150, 154));
        p.drawEllipse(QPointF(wx, -wr), wr * 0.45, wr * 0.45);
    }
    p.restore();
}

// The lodge yard between the buildings: a gravel path joining their doors,
// a flagpole, a hitching rail, a woodpile under a lean-to, a pickup, a
// split-rail fence; each only where it covers no hotspot.
void drawLodgeYard(const Scene& sc, const std::vector<QRectF>& keep)
{
    QPainter& p = sc.p;
    const PanoramaGeometry& g = sc.g;
    const int W = g.width;
    // A region may stick out over an edge of the picture, so each one is also tested one width to
    // the left and right. Without that, something at the other edge could cover its far part.
    auto clear = [&](const QRectF& r) {
        for (const QRectF& k : keep)
            for (double off : {-double(W), 0.0, double(W)})
                if (k.translated(off, 0).intersects(r))
                    return false;
        return true;
    };
    // The reverse of groundY(). Rows less than 0.3 degrees below the horizon count as 0.3, which
    // limits the answer to about 764 yards instead of running to infinity.
    auto yardsAtY = [&](double y) { return kEyeHeight / std::tan(std::max(0.3, -g.elevationOf(y)) * M_PI / 180); };
    // the doors: where each building or person stands on the ground
    std::vector<std::pair<double, double>> stops;  // direction, yards
    for (const Hotspot& h : sc.place.hotspots) {
        // Spots for animals and ways out have no door, so the path doesn't call at them.
        if (h.isPoi() || h.action() == '^')
            continue;
        const QRectF r = hotspotRect(g, h);
        const bool person = h.action() == '@' || hasWord(h, "person");
        // These rows must match where drawThing() puts the feet: people stand 8 percent above the
        // region's bottom, and buildings end at 85 percent of its height.
        const double y = person ? r.bottom() - r.height() * 0.08 : r.top() + r.height() * 0.85;
        stops.push_back({std::fmod(h.direction + 360, 360), std::clamp(yardsAtY(y), 12.0, 60.0)});
    }
    // pathYards() looks for the pair of neighbours around a direction, so the stops have to be in
    // order round the circle.
    std::sort(stops.begin(), stops.end());
    // Gives the distance of the path in a direction by blending between the stops on either side.
    // Without stops the path is a circle at 25 yards.
    auto pathYards = [&](double dir) {
        if (stops.empty())
            return 25.0;
        for (size_t i = 0; i < stops.size(); ++i) {
            const auto& a = stops[i];
            // The last stop is joined to the first one a full turn later. With stops at 350 and
            // 20, direction 5 is looked up as 365 between 350 and 380, exactly halfway.
            const auto& b = i + 1 < stops.size() ? stops[i + 1] : std::make_pair(stops[0].first + 360, stops[0].second);
            double d = dir;
            if (d < a.first)
                d += 360;
            if (d >= a.first && d <= b.first) {
                // The lower bound on the divisor covers two stops with the same direction, where
                // the difference is zero.
                const double t = smooth((d - a.first) / std::max(1e-6, b.first - a.first));
                // Blends the logarithms, so the path changes evenly to the eye: halfway between 12
                // and 48 yards is 24. The factor 0.92 lays it a little in front of the doors.
                return std::exp(std::log(a.second) * (1 - t) + std::log(b.second) * t) * 0.92;
            }
        }
        return stops[0].second;
    };
    {
        QPainterPath top, bottom;
        std::vector<QPointF> up, down;
        // Runs 6 degrees past both edges, so the band's closed ends and their outline fall outside
        // the picture and the path continues across the seam.
        for (double d = -6; d <= 366; d += 0.5) {
            const double yd = pathYards(std::fmod(d + 360, 360));
            const double half = 2.4 + 0.4 * std::sin(d * 0.21);
            const double x = d / 360.0 * W;
            up.push_back(QPointF(x, groundY(g, yd + half)));
            // The near edge is kept at least 3 yards away, since the row runs off towards infinity
            // as the distance goes to zero.
            down.push_back(QPointF(x, groundY(g, std::max(3.0, yd - half))));
        }
        QPainterPath band;
        band.moveTo(up[0]);
        for (const QPointF& q : up)
            band.lineTo(q);
        for (size_t i = down.size(); i-- > 0;)
            band.lineTo(down[i]);
        band.closeSubpath();
        p.save();
        p.setPen(QPen(QColor(120, 110, 80, 120), 3));
        p.setBrush(QColor(176, 160, 130));
        p.drawPath(band);
        // gravel
        Rng gr(sc.seed + 31);
        p.setPen(Qt::NoPen);
        // Each pebble is placed within 5 percent of the path's distance and sized for it, so the
        // gravel gets finer where the path runs farther off.
        for (int i = 0; i < 2500; ++i) {
            const double d = gr.range(0, 360);
            const double yd = pathYards(d) * gr.range(0.95, 1.05);
            const QPointF q(d / 360.0 * W, groundY(g, yd));
            const double rr = sizeAt(g, 0.06, yd);
            p.setBrush(gr.uniform() < 0.5 ? QColor(140, 128, 104) : QColor(206, 196, 172));
            p.drawEllipse(q, rr * 1.5, rr * 0.6);
        }
        p.restore();
    }
    Rng rng(sc.seed + 77);
    auto at = [&](double dir, double yards) { return QPointF(g.xOf(dir), groundY(g, yards)); };
    // flagpole
    for (double dir : {4.0, 355.0, 10.0}) {  // never on the seam itself
        // The directions are tried in order and the first one with a free box is used, ended by
        // the break. If all are taken the flagpole is left out; the rail, the woodpile and the
        // pickup below work the same way.
        const double yd = 45, u = sizeAt(g, 1, yd);
        const QPointF f = at(dir, yd);
        // Lopsided because the flag, 3 yards long, flies to the right of the pole.
        const QRectF box(f.x() - u * 0.3, f.y() - u * 14, u * 3.4, u * 14);
        if (!clear(box))
            continue;
        wrapped(p, W, f.x(), box.width(), [&](double x) {
            p.save();
            p.setPen(QPen(QColor(210, 210, 214), std::max(1.5, u * 0.12)));
            p.drawLine(QPointF(x, f.y()), QPointF(x, f.y() - u * 13.5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 200, 80));
            p.drawEllipse(QPointF(x, f.y() - u * 13.6), u * 0.18, u * 0.18);
            // the flag, waving
            const QRectF fl(x, f.y() - u * 13.3, u * 3, u * 1.8);
            for (int i = 0; i < 7; ++i) {
                QPainterPath stripe;
                // Each stripe has the same wave on its upper and lower edge, so that neighbours
                // meet without gaps. Even stripes are red, which makes both the first and the last
                // one red.
                const double y0 = fl.top() + fl.height() * i / 7, y1 = fl.top() + fl.height() * (i + 1) / 7;
                stripe.moveTo(fl.left(), y0);
                stripe.cubicTo(fl.left() + fl.width() * 0.35, y0 - u * 0.25, fl.left() + fl.width() * 0.65, y0 + u * 0.25, fl.right(), y0 + u * 0.1);
                stripe.lineTo(fl.right(), y1 + u * 0.1);
                stripe.cubicTo(fl.left() + fl.width() * 0.65, y1 + u * 0.25, fl.left() + fl.width() * 0.35, y1 - u * 0.25, fl.left(), y1);
                stripe.closeSubpath();
                p.setBrush(i % 2 ? QColor(240, 236, 228) : QColor(176, 34, 40));
                p.drawPath(stripe);
            }
            p.setBrush(QColor(40, 50, 110));
            p.drawRect(QRectF(fl.left(), fl.top(), fl.width() * 0.4, fl.height() * 4 / 7));
            p.restore();
        });
        break;
    }
    // a split-rail fence along the back of the yard
    for (const auto& [d0, d1, yd] : std::vector<std::tuple<double, double, double>>{{186, 216, 38}, {256, 282, 50}, {297, 324, 46}, {338, 350, 60}}) {
        const double u = sizeAt(g, 1, yd);
        // A post that would cover a hotspot is kept in the list as a marker far off to the left.
        // If it were dropped, the posts on both sides of the gap would become neighbours and a
        // rail would run across the hotspot.
        std::vector<QPointF> posts;
        for (double d = d0; d <= d1 + 1e-6; d += 2.2) {
            const QPointF q = at(d, yd);
            if (clear(QRectF(q.x() - u, q.y() - u * 1.6, 2 * u, u * 1.6)))
                posts.push_back(q);
            else
                posts.push_back(QPointF(-1e9, 0));
        }
        p.save();
        for (size_t i = 0; i < posts.size(); ++i) {
            if (posts[i].x() < -1e8)
                continue;
            p.setPen(QPen(QColor(92, 70, 48), std::max(1.5, u * 0.18), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(posts[i], posts[i] - QPointF(0, u * 1.4));
            // Rails are drawn only between two real posts, so the fence is open wherever a marker
            // stands.
            if (i + 1 < posts.size() && posts[i + 1].x() > -1e8) {
                p.setPen(QPen(QColor(128, 100, 70), std::max(1.2, u * 0.12), Qt::SolidLine, Qt::RoundCap));
                for (double hgt : {0.55, 1.15})
                    p.drawLine(posts[i] - QPointF(0, u * hgt), posts[i + 1] - QPointF(0, u * (hgt + 0.08)));
            }
        }
        p.restore();
    }
    // a hitching rail with a saddle over it
    for (double dir : {160.0, 165.0, 155.0}) {
        const double yd = 22, u = sizeAt(g, 1, yd);
        const QPointF f = at(dir, yd);
        const QRectF box(f.x() - u * 2.2, f.y() - u * 1.6, u * 4.4, u * 1.7);
        if (!clear(box))
            continue;
        p.save();
        p.setPen(QPen(QColor(96, 70, 44), std::max(2.0, u * 0.16), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(f + QPointF(-u * 2, 0), f + QPointF(-u * 2, -u * 1.3));
        p.drawLine(f + QPointF(u * 2, 0), f + QPointF(u * 2, -u * 1.3));
        p.setPen(QPen(QColor(140, 104, 64), std::max(2.0, u * 0.14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(f + QPointF(-u * 2.15, -u * 1.2), f + QPointF(u * 2.15, -u * 1.2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 56, 30));
        QPainterPath saddle;
        saddle.moveTo(f + QPointF(-u * 0.9, -u * 1.25));
        saddle.quadTo(f + QPointF(-u * 0.3, -u * 1.6), f + QPointF(u * 0.6, -u * 1.3));
        saddle.lineTo(f + QPointF(u * 0.55, -u * 0.7));
        saddle.lineTo(f + QPointF(-u * 0.8, -u * 0.75));
        saddle.closeSubpath();
        p.drawPath(saddle);
        p.setBrush(QColor(60, 90, 130));
        p.drawRect(QRectF(f.x() - u * 0.75, f.y() - u * 0.85, u * 1.25, u * 0.35));
        p.restore();
        break;
    }
    // a woodpile under a lean-to roof
    for (double dir : {80.0, 76.0, 84.0}) {
        const double yd = 30, u = sizeAt(g, 1, yd);
        const QPointF f = at(dir, yd);
        const QRectF box(f.x() - u * 2.4, f.y() - u * 2.4, u * 4.8, u * 2.5);
        if (!clear(box))
            continue;
        wrapped(p, W, f.x(), box.width(), [&](double x) {
            p.save();
            const QPointF c(x, f.y());
            p.setPen(QPen(QColor(80, 58, 38), std::max(1.5, u * 0.14)));
            p.drawLine(c + QPointF(-u * 2.1, 0), c + QPointF(-u * 2.1, -u * 2.0));
            p.drawLine(c + QPointF(u * 2.1, 0), c + QPointF(u * 2.1, -u * 1.6));
            p.setPen(Qt::NoPen);
            const double lr = u * 0.16;
            for (int row = 0; row < 9; ++row)
                for (int i = 0; i < 13; ++i) {
                    // Odd rows are shifted by half a log radius, and the next check drops logs
                    // that would stick out past the right post.
                    const QPointF lc = c + QPointF(-u * 1.95 + lr + i * lr * 1.9 + (row % 2) * lr * 0.5, -lr * (1 + row * 1.8));
                    if (lc.x() > c.x() + u * 1.95 - lr)
                        continue;
                    p.setBrush(QColor(110 + rng.below(30), 78 + rng.below(16), 48));
                    p.drawEllipse(lc, lr, lr * 0.9);
                    p.setBrush(QColor(200, 168, 118));
                    p.drawEllipse(lc, lr * 0.66, lr * 0.6);
                }
            QPainterPath roof;
            roof.moveTo(c + QPointF(-u * 2.4, -u * 2.05));
            roof.lineTo(c + QPointF(u * 2.4, -u * 1.6));
            roof.lineTo(c + QPointF(u * 2.4, -u * 1.45));
            roof.lineTo(c + QPointF(-u * 2.4, -u * 1.9));
            roof.closeSubpath();
            p.setBrush(QColor(80, 72, 66));
            p.drawPath(roof);
            p.restore();
        });
        break;
    }
    // the outfitter's pickup, parked by the road out
    for (double dir : {120.0, 117.0, 123.0}) {
        const double yd = 24, u = sizeAt(g, 1, yd);
        const QPointF f = at(dir, yd);
        const QRectF box(f.x() - u * 3, f.y() - u * 2.2, u * 6, u * 2.3);
        if (!clear(box))
            continue;
        pickupTruck(p, f, u * 5.6, QColor(60, 90, 120), false);
        break;
    }
}

// The hotspots of the lodge, camp, range and map: the things they name.
void drawThing(const Scene& sc, const Hotspot& h, const QRectF& r)
{
    // Chooses the drawing from the kind and the action, and the first branch that fits wins. The
    // order matters: a marker is tested before the action characters, and whatever fits nothing
    // becomes a log building with a sign.
    QPainter& p = sc.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = r.center().x();
    const double horizon = sc.g.yOf(0);
    // Signs follow the size of the region but stay between 14 and 30 pixels high, so small ones
    // can be read and large ones don't hide their building.
    const double signH = std::clamp(r.height() * 0.12, 14.0, 30.0);
    // Seeded per hotspot, so both copies at the seam agree and a new hotspot doesn't change how
    // the others look.
    Rng rng(sc.seed ^ hash32(uint32_t(h.line) + 17));
    const QChar a = h.action();
    if (hasWord(h, "map marker")) {
        // a pin with a number flag on the map board
        const double y = r.center().y();
        p.setPen(QPen(QColor(60, 20, 10), 2));
        p.drawLine(QPointF(cx, y + r.height() * 0.3), QPointF(cx, y - r.height() * 0.2));
        p.setBrush(QColor(200, 40, 30));
        QPainterPath flag;
        flag.moveTo(cx, y - r.height() * 0.2);
        flag.lineTo(cx + r.width() * 0.35, y - r.height() * 0.12);
        flag.lineTo(cx, y - r.height() * 0.04);
        p.drawPath(flag);
        p.setBrush(QColor(30, 20, 10));
        p.drawEllipse(QPointF(cx, y + r.height() * 0.3), 4, 3);
        // the name on a paper tag under the pin, the tag as wide as its text
        const QFont f = art::mapLabelFont(art::mapLabelPixels(r.height()));
        const QString label = shortLabel(h);
        // The tag must come from the shared label functions, since the picture tests use them to
        // prove that tags don't collide. A size worked out here would escape those tests.
        const QRectF tag = art::mapLabelTag(f, label, QPointF(cx, y + r.height() * 0.34));
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(244, 234, 206));
        p.drawRoundedRect(tag, 3, 3);
        art::drawMapLabel(p, f, tag, label, QColor(40, 24, 10));
    } else if (a == '@' || hasWord(h, "person")) {
        const QString n = h.name.toLower();
        // The role is guessed from words in the name, tried from top to bottom. A name with none
        // of them passes an empty role on.
        const QString role = n.contains("guide")       ? QStringLiteral("guide")
                             : n.contains("outfit")    ? QStringLiteral("outfitter")
                             : n.contains("clerk")     ? QStringLiteral("clerk")
                             : n.contains("warden")    ? QStringLiteral("warden")
                             : n.contains("camp") || n.contains("cook") ? QStringLiteral("cook")
                                                                         : QString();
        drawPerson(p, QPointF(cx, r.bottom() - r.height() * 0.08), r.height() * 0.8, role, rng.next());
    } else if (a == ':' || hasWord(h, "lane")) {
        // a target frame on its posts down the lane, the lane number on a board
        const double tw = r.width() * 0.45, th = r.height() * 0.4;
        const QRectF face(cx - tw / 2, r.top() + r.height() * 0.25, tw, th);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 64, 40));
        p.drawRect(QRectF(face.left(), face.bottom(), 4, r.bottom() - face.bottom()));
        p.drawRect(QRectF(face.right() - 4, face.bottom(), 4, r.bottom() - face.bottom()));
        p.setBrush(QColor(246, 242, 230));
        p.drawRect(face);
        const QPointF c = face.center();
        const double rr = std::min(tw, th) * 0.42;
        p.setPen(QPen(QColor(20, 20, 20), 1.5));
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 4; ++i)
            p.drawEllipse(c, rr * i / 4, rr * i / 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 30));
        p.drawEllipse(c, rr / 4, rr / 4);
        signBoard(p, QPointF(cx, r.bottom()), signH, shortLabel(h));
    } else if (hasWord(h, "vehicle")) {
        // a pickup truck at the road's end
        const double len = r.width() * 0.9;
        pickupTruck(p, QPointF(cx, r.bottom() - r.height() * 0.12), len, QColor(132, 40, 30), true);
        signBoard(p, QPointF(cx, r.bottom() - r.height() * 0.12 - len * 0.45), signH, shortLabel(h), false);
    } else if (a == '^' && (hasWord(h, "trail") || hasWord(h, "road") || h.kind.isEmpty() || sc.place.kind == "lodge")) {
        // At the lodge each way out is drawn as a road with ruts; elsewhere only when the kind
        // says so.
        wayOut(sc, h, r, hasWord(h, "road") || sc.place.kind == "lodge");
    } else if (hasWord(h, "stand")) {
        // a ladder stand against a tree, seen down the trail
        trail(p, r, sc.s.soil.lighter(120), r.bottom(), sc.g.yOf(0.4));
        tree(sc, QPointF(cx, r.top() + r.height() * 0.7), r.height() * 0.7, rng);
        signBoard(p, QPointF(cx + r.width() * 0.3, r.bottom() - r.height() * 0.1), signH, shortLabel(h));
    } else {
        // buildings and furnishings of the lodge yard, each with its sign
        QColor logs(130, 86, 50);
        if (hasWord(h, "store"))
            logs = QColor(140, 96, 56);
        else if (hasWord(h, "desk") || a == '*')
            logs = QColor(120, 100, 80);
        else if (a == '+' || hasWord(h, "trophy"))
            logs = QColor(110, 70, 44);
        else if (a == '$' || hasWord(h, "television"))
            logs = QColor(96, 80, 70);
        // The building takes the upper 85 percent of the region. drawLodgeYard() relies on that
        // figure to lead its path to the door.
        const QRectF bld(r.left() + r.width() * 0.05, r.top(), r.width() * 0.9, r.height() * 0.85);
        logBuilding(p, bld, logs, rng.next(), true);
        if (a == '+' || hasWord(h, "trophy")) {
            // antlers over the door
            p.setPen(QPen(QColor(230, 220, 196), 2.5, Qt::SolidLine, Qt::RoundCap));
            const QPointF c(bld.center().x(), bld.top() + bld.height() * 0.42);
            for (double sx : {-1.0, 1.0}) {
                p.drawLine(c, c + QPointF(sx * bld.width() * 0.12, -bld.height() * 0.08));
                p.drawLine(c + QPointF(sx * bld.width() * 0.06, -bld.height() * 0.04), c + QPointF(sx * bld.width() * 0.07, -bld.height() * 0.1));
            }
        }
        if (a == '$' || hasWord(h, "television")) {
            // a film reel on the gable
            p.setPen(QPen(QColor(30, 30, 30), 2));
            p.setBrush(QColor(200, 200, 200));
            const QPointF c(bld.center().x(), bld.top() + bld.height() * 0.22);
            p.drawEllipse(c, bld.height() * 0.07, bld.height() * 0.07);
            p.setBrush(QColor(30, 30, 30));
            for (int i = 0; i < 5; ++i) {
                const double ang = i * 2 * M_PI / 5;
                p.drawEllipse(c + QPointF(std::cos(ang), std::sin(ang)) * bld.height() * 0.04, 2, 2);
            }
        }
        signBoard(p, QPointF(cx, bld.top() + bld.height() * 0.58), signH, shortLabel(h), false);
    }
    Q_UNUSED(horizon);
    p.restore();
}

// Tent, fire and woodpile of the camp, in the widest gap between hotspots.
double widestGap(const Place& place)
{
    // Finds the middle of the largest stretch without a hotspot. paintPanorama() and drawCamp()
    // both call this, so the ground kept free is the ground the tent is put on.
    std::vector<double> d;
    for (const Hotspot& h : place.hotspots)
        d.push_back(std::fmod(h.direction + 360, 360));
    // With no hotspots the whole turn is free, and direction 0 is as good as another.
    if (d.empty())
        return 0;
    std::sort(d.begin(), d.end());
    double best = 0, at = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        // The last direction is compared with the first one a turn later, so the gap across the
        // seam counts. For 10, 100 and 200 the gaps are 90, 100 and 170, and the answer is 285. A
        // single hotspot at 90 gives 270, straight opposite.
        const double next = i + 1 < d.size() ? d[i + 1] : d[0] + 360;
        if (next - d[i] > best) {
            best = next - d[i];
            at = d[i] + best / 2;
        }
    }
    // The middle of the gap over the seam can lie beyond 360, so it is folded back.
    return std::fmod(at, 360);
}

void drawCamp(const Scene& sc)
{
    QPainter& p = sc.p;
    const double dir = widestGap(sc.place);
    const double x = sc.g.xOf(dir);
    const double tentYards = 12;
    const double yb = groundY(sc.g, tentYards);
    // All measures of the camp are multiples of this unit, about 55 pixels at a width of 3072.
    // paintPanorama() repeats the 1.35 and the 12 yards to keep trees away, so the three places
    // must change together.
    const double u = sizeAt(sc.g, 1.35, tentYards);  // pixels per yard at the tent (a roomy tent)
    wrapped(p, sc.g.width, x, u * 12, [&](double cx) {
        // Created inside the function that wrapped() calls, so that a camp lying across the seam
        // gets the same stones and logs in both copies.
        Rng rng(sc.seed + 4242);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // trampled ground of the camp
        QRadialGradient tg(QPointF(cx + u * 1.5, yb + u * 0.3), u * 6);
        QColor tr = mix(sc.s.grassNear, sc.s.soil, 0.55);
        tr.setAlpha(170);
        tg.setColorAt(0, tr);
        tr.setAlpha(0);
        tg.setColorAt(1, tr);
        p.setPen(Qt::NoPen);
        p.setBrush(tg);
        p.drawEllipse(QPointF(cx + u * 1.5, yb + u * 0.3), u * 6.5, u * 1.4);
        // wall tent: front gable facing the viewer, the side wall going back to the left
        const double tw = u * 2.2, wallH = u * 1.1, ridgeH = u * 2.1, depth = u * 1.6;
        const QColor canvas(222, 208, 172);
        // The side is painted before the front gable, which covers the edge they share.
        QPainterPath side;  // the side roof and wall, receding
        side.moveTo(cx - tw, yb);
        side.lineTo(cx - tw, yb - wallH);
        side.lineTo(cx, yb - ridgeH);
        side.lineTo(cx - depth, yb - ridgeH - u * 0.25);
        side.lineTo(cx - tw - depth, yb - wallH - u * 0.2);
        side.lineTo(cx - tw - depth, yb - u * 0.2);
        side.closeSubpath();
        p.setPen(QPen(QColor(120, 104, 76), 1.2));
        p.setBrush(canvas.darker(118));
        p.drawPath(side);
        QPainterPath front;
        front.moveTo(cx - tw, yb);
        front.lineTo(cx - tw, yb - wallH);
        front.lineTo(cx, yb - ridgeH);
        front.lineTo(cx + tw, yb - wallH);
        front.lineTo(cx + tw, yb);
        front.closeSubpath();
        QLinearGradient fg(cx - tw, 0, cx + tw, 0);
        fg.setColorAt(0, canvas.darker(104));
        fg.setColorAt(1, canvas.lighter(108));
        p.setBrush(fg);
        p.drawPath(front);
        // seams and the open door flaps
        p.setPen(QPen(QColor(170, 152, 116), 1));
        p.drawLine(QPointF(cx - tw, yb - wallH), QPointF(cx + tw, yb - wallH));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(52, 40, 28));
        QPainterPath door;
        door.moveTo(cx - u * 0.55, yb);
        door.lineTo(cx, yb - ridgeH * 0.92);
        door.lineTo(cx + u * 0.55, yb);
        p.drawPath(door);
        p.setBrush(canvas.darker(130));
        QPainterPath flap;
        flap.moveTo(cx - u * 0.55, yb);
        flap.lineTo(cx, yb - ridgeH * 0.92);
        flap.lineTo(cx - u * 0.85, yb - u * 0.3);
        flap.closeSubpath();
        p.drawPath(flap);
        // guy ropes and stakes
        p.setPen(QPen(QColor(110, 96, 74), 1));
        for (double sx : {-1.0, 1.0}) {
            p.drawLine(QPointF(cx + sx * tw, yb - wallH), QPointF(cx + sx * (tw + u * 0.9), yb + u * 0.15));
            p.drawLine(QPointF(cx + sx * tw * 0.5, yb - (wallH + ridgeH) * 0.5), QPointF(cx + sx * (tw + u * 0.5), yb + u * 0.2));
        }
        // stove pipe with a thin thread of smoke
        p.setPen(QPen(QColor(70, 70, 72), std::max(2.0, u * 0.12)));
        p.drawLine(QPointF(cx - depth * 0.6, yb - ridgeH * 0.9), QPointF(cx - depth * 0.6, yb - ridgeH - u * 0.7));
        p.setPen(Qt::NoPen);
        // fire ring of stones, logs, flames, a glow on the ground and a smoke plume
        const QPointF f(cx + u * 4.2, yb + u * 0.9);
        QRadialGradient glow(f, u * 2.2);
        glow.setColorAt(0, QColor(255, 170, 80, 110));
        glow.setColorAt(1, QColor(255, 170, 80, 0));
        p.setBrush(glow);
        p.drawEllipse(f, u * 2.2, u * 0.8);
        p.setBrush(QColor(40, 30, 24));
        p.drawEllipse(f, u * 0.55, u * 0.18);
        for (int i = 0; i < 11; ++i) {
            const double a = i * 2 * M_PI / 11;
            const QPointF st = f + QPointF(std::cos(a) * u * 0.62, std::sin(a) * u * 0.2);
            p.setBrush(QColor(128 + rng.below(30), 122 + rng.below(30), 114 + rng.below(26)));
            p.drawEllipse(st, u * 0.13, u * 0.09);
        }
        p.setPen(QPen(QColor(90, 60, 36), std::max(2.0, u * 0.12), Qt::SolidLine, Qt::RoundCap));
        for (double sx : {-1.0, -0.3, 0.4, 1.0})
            p.drawLine(f + QPointF(sx * u * 0.45, u * 0.05), f + QPointF(sx * u * 0.05, -u * 0.55));
        p.setPen(Qt::NoPen);
        for (int layer = 0; layer < 3; ++layer) {
            const QColor fc[] = {QColor(220, 70, 20, 220), QColor(250, 150, 30, 230), QColor(255, 236, 150, 240)};
            // Red, orange and yellow flames lie over one another at 100, 70 and 40 percent of the
            // size, so the brightest sits in the core.
            const double sc2 = 1.0 - layer * 0.3;
            for (int i = 0; i < 4; ++i) {
                QPainterPath flame;
                const double bx = f.x() + (i - 1.5) * u * 0.16 * sc2;
                // The remainder gives uneven heights without random numbers: the factors 0.7, 0.95
                // and 1.2 change from flame to flame and from layer to layer.
                const double fh = u * (0.7 + 0.25 * ((i * 7 + layer) % 3)) * sc2;
                flame.moveTo(bx - u * 0.16 * sc2, f.y());
                flame.quadTo(bx - u * 0.14 * sc2, f.y() - fh * 0.5, bx + u * 0.04, f.y() - fh);
                flame.quadTo(bx + u * 0.12 * sc2, f.y() - fh * 0.45, bx + u * 0.16 * sc2, f.y());
                flame.closeSubpath();
                p.setBrush(fc[layer]);
                p.drawPath(flame);
            }
        }
        // smoke rises, widens and drifts with the breeze
        for (int i = 0; i < 16; ++i) {
            // Along the plume the puffs rise from 1 to 6.5 units, get wider and grow fainter, and
            // the squared term carries the upper ones off to the right.
            const double t = i / 15.0;
            const QPointF sp = f + QPointF(u * (0.3 * std::sin(t * 5) + t * t * 2.5), -u * (1.0 + t * 5.5));
            const double rad = u * (0.25 + t * 0.9);
            QRadialGradient sg(sp, rad);
            sg.setColorAt(0, QColor(214, 214, 218, int(90 * (1 - t * 0.7))));
            sg.setColorAt(1, QColor(214, 214, 218, 0));
            p.setBrush(sg);
            p.drawEllipse(sp, rad, rad * 0.8);
        }
        // woodpile: split logs stacked between two posts, a chopping block with an axe
        const double wx = cx - tw - depth - u * 2.4, wy = yb - u * 0.1;
        const double lr = u * 0.17;
        p.setBrush(QColor(92, 64, 40));
        p.drawRect(QRectF(wx - u * 0.1, wy - lr * 9.5, u * 0.1, lr * 9.5));
        p.drawRect(QRectF(wx + u * 2.0, wy - lr * 9.5, u * 0.1, lr * 9.5));
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i < 6; ++i) {
                const QPointF lc(wx + lr * 1.05 + i * lr * 1.95 + (row % 2) * lr * 0.5, wy - lr * (1 + row * 1.85));
                // Drops a log that would overlap the right post; this happens before its colour is
                // rolled, so it uses up no random numbers.
                if (lc.x() > wx + u * 2.0 - lr * 0.6)
                    continue;
                p.setBrush(QColor(120 + rng.below(30), 84 + rng.below(20), 50));
                p.drawEllipse(lc, lr, lr * 0.92);
                p.setBrush(QColor(206, 172, 120));
                p.drawEllipse(lc + QPointF(lr * 0.08, 0), lr * 0.7, lr * 0.64);
                p.setPen(QPen(QColor(160, 120, 80), 0.8));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(lc + QPointF(lr * 0.08, 0), lr * 0.35, lr * 0.3);
                p.setPen(Qt::NoPen);
            }
        const QPointF blk(wx + u * 3.0, wy + u * 0.4);
        p.setBrush(QColor(110, 78, 48));
        p.drawRect(QRectF(blk.x() - u * 0.3, blk.y() - u * 0.45, u * 0.6, u * 0.45));
        p.setBrush(QColor(196, 162, 112));
        p.drawEllipse(QPointF(blk.x(), blk.y() - u * 0.45), u * 0.3, u * 0.09);
        p.setPen(QPen(QColor(140, 100, 60), std::max(1.5, u * 0.05), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(blk.x() - u * 0.05, blk.y() - u * 0.5), QPointF(blk.x() + u * 0.35, blk.y() - u * 1.1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 156));
        p.drawRect(QRectF(blk.x() - u * 0.15, blk.y() - u * 0.58, u * 0.2, u * 0.12));
        p.restore();
    });
}

void drawMapBoard(const Scene& sc)
{
    // the quick-hunt map: a map sheet around the lower half of the view,
    // with rivers and contour lines, under the markers of the hotspots
    QPainter& p = sc.p;
    // The sheet covers the view from 14 degrees above to 22 degrees below the horizon and the full
    // width. A marker has to lie within that band to stand on the map.
    const double top = sc.g.yOf(14), bottom = sc.g.yOf(-22);
    const QRectF sheet(0, top, sc.g.width, bottom - top);
    QImage paper(sheet.size().toSize(), QImage::Format_RGB32);
    const QColor land = sc.region == Region::Yukon ? QColor(226, 230, 226) : sc.region == Region::Dakota ? QColor(226, 214, 170)
                                                                                                        : QColor(206, 214, 170);
    for (int y = 0; y < paper.height(); ++y) {
        // The image has 32 bits per pixel, so a row can be written directly as an array of QRgb,
        // which is much faster than setting pixels one by one.
        auto* line = reinterpret_cast<QRgb*>(paper.scanLine(y));
        for (int x = 0; x < paper.width(); ++x) {
            const double u = (x + 0.5) / paper.width(), v = double(y) / paper.height();
            const double n = fbm(u, v * 0.25, sc.seed + 77, 24, 5);
            QColor c = mix(land, land.darker(130), n);
            // The noise is read as a height, and a line is drawn in the lowest 7 percent of each
            // twentieth of it. Contours therefore follow equal heights and close on themselves.
            if (std::fmod(n * 20, 1.0) < 0.07)
                c = QColor(150, 110, 70);
            // The river runs where the second noise equals the row's share of the sheet height,
            // which gives one winding line round the full turn, with half a width of one percent
            // of the sheet.
            const double river = std::abs(fbm(u, 3.3, sc.seed + 78, 6, 3) - v);
            if (river < 0.01)
                c = QColor(80, 130, 190);
            line[x] = shade(c.rgb(), 0.94 + valueNoise(x / 1.5, y / 1.5, sc.seed + 79, 0) * 0.06);
        }
    }
    p.drawImage(sheet.topLeft(), paper);
    p.setPen(QPen(QColor(90, 60, 30), 4));
    p.drawLine(QPointF(0, top), QPointF(sc.g.width, top));
    p.drawLine(QPointF(0, bottom), QPointF(sc.g.width, bottom));
    // a title on the sheet, once, opposite the markers' mean direction
    const double dir = widestGap(sc.place);
    const QString title = sc.place.title.isEmpty() ? QStringLiteral("Hunting Map") : sc.place.title;
    wrapped(p, sc.g.width, sc.g.xOf(dir), 400, [&](double x) {
        outlinedText(p, QRectF(x - 400, top + 20, 800, 60), title, serifFont(40), QColor(60, 36, 16), QColor(240, 230, 200));
    });
}

void scatter(const Scene& sc, const std::vector<QRectF>& keepClear)
{
    QPainter& p = sc.p;
    Rng rng(sc.seed + 999);
    const int W = sc.g.width;
    // Same test as in the lodge yard: the regions are also compared one width to each side, so
    // that a hotspot at the seam is kept clear on both edges.
    auto clear = [&](const QRectF& r) {
        for (const QRectF& k : keepClear)
            for (double off : {-double(W), 0.0, double(W)})
                if (k.translated(off, 0).intersects(r))
                    return false;
        return true;
    };
    // forest edge at the foot of the nearest ridge
    const double density = sc.s.treeDensity;
    // Counts go by a full turn of the 3072-pixel picture, so that a picture
    // drawn at more detail (the optics picture) holds the same things.
    const int perTurn = 3072;
    // An integer division first, so 438 attempts for a full turn, times the density: 1.2 gives
    // 525. Trees that would cover a hotspot are dropped and not tried elsewhere, so a busy place
    // has fewer.
    const int edgeTrees = int(perTurn / 7 * density);
    for (int i = 0; i < edgeTrees; ++i) {
        const double x = rng.range(0, W);
        const double yards = rng.range(350, 900);
        const double y = groundY(sc.g, yards);
        const double h = sizeAt(sc.g, rng.range(14, 24), yards);
        // The crown is taken as 0.8 of the height wide, and the box stands on the tree's foot.
        const QRectF box(x - h * 0.4, y - h, h * 0.8, h);
        if (!clear(box))
            continue;
        {
            const uint32_t ts = rng.next();  // both copies of a tree at the seam alike
            wrapped(p, W, x, h, [&](double cx) { Rng tr(ts); tree(sc, QPointF(cx, y), h, tr); });
        }
    }
    // scattered trees and rocks at middle distance
    for (int i = 0; i < int(60 * density) + 10; ++i) {
        const double x = rng.range(0, W);
        const double yards = rng.range(60, 300);
        const double y = groundY(sc.g, yards);
        const double h = sizeAt(sc.g, rng.range(12, 20), yards);
        const QRectF box(x - h * 0.4, y - h, h * 0.8, h);
        if (!clear(box))
            continue;
        // The share of trees falls with the density and the rest become rocks: 70 percent trees at
        // a density of 1, but 31.5 percent at 0.15.
        if (rng.uniform() < 0.7 * std::min(1.0, density + 0.3))
            {
            const uint32_t ts = rng.next();  // both copies of a tree at the seam alike
            wrapped(p, W, x, h, [&](double cx) { Rng tr(ts); tree(sc, QPointF(cx, y), h, tr); });
        }
        else
{
                const uint32_t rs = rng.next();
                wrapped(p, W, x, h, [&](double cx) { drawRock(p, QPointF(cx, y), h * 0.3, QColor(130, 124, 116), rs, sc.s.snowGround); });
            }
    }
    // foreground: grass tufts, stones, rocks, shrubs and fallen logs, far first
    struct Bit {
        double x, yards;
        int kind;
        uint32_t seed;
    };
    // The foreground is collected first and drawn afterwards, because it has to be sorted by
    // distance. Each piece carries its own seed, so its look doesn't depend on the sorted order.
    std::vector<Bit> bits;
    for (int i = 0; i < perTurn / 12; ++i) {
        const double x = rng.range(0, W);
        // Even steps in the logarithm put more pieces close to the viewer: half of them lie within
        // about 10.4 yards, although the range goes to 24.
        const double yards = std::exp(rng.range(std::log(4.5), std::log(24.0)));
        const double r = rng.uniform();
        // The thresholds add up to 68 percent grass tufts, 14 percent groups of stones, 6 percent
        // single rocks, 9 percent shrubs and 3 percent fallen logs.
        const int kind = r < 0.68 ? 0 : r < 0.82 ? 1 : r < 0.88 ? 2 : r < 0.97 ? 3 : 4;
        bits.push_back({x, yards, kind, rng.next()});
    }
    std::sort(bits.begin(), bits.end(), [](const Bit& a, const Bit& b) { return a.yards > b.yards; });
    const QColor tuft = sc.s.snowGround ? QColor(150, 140, 110) : sc.s.grassNear.darker(130);
    const QColor stone(132, 126, 118);
    for (const Bit& b : bits) {
        const double y = groundY(sc.g, b.yards);
        const double u = sizeAt(sc.g, 1, b.yards);  // pixels per yard there
        Rng br(b.seed);
        // The room a piece needs to each side, by kind. The same figure serves the test against
        // the hotspots and, doubled, the check for the seam.
        const double ext = b.kind == 4 ? u * 2.2 : b.kind == 3 ? u * 0.9 : u * 0.6;
        if (!clear(QRectF(b.x - ext, y - ext, 2 * ext, ext)))
            continue;
        wrapped(p, W, b.x, ext * 2, [&](double cx) {
            // Restarted from the stored seed on each call, so both copies of a piece at the seam
            // come out the same.
            Rng r2(b.seed);
            switch (b.kind) {
            case 0:
                drawGrassTuft(p, QPointF(cx, y), u * r2.range(0.35, 0.7), tuft, r2.next());
                break;
            case 1:  // a scatter of stones half sunk in the ground
                for (int k = 0; k < 4; ++k)
                    drawRock(p, QPointF(cx + r2.range(-u * 0.5, u * 0.5), y + r2.range(-u * 0.05, u * 0.08)), u * r2.range(0.1, 0.3),
                             stone.darker(90 + r2.below(30)), r2.next(), sc.s.snowGround);
                break;
            case 2:
                drawRock(p, QPointF(cx, y), u * r2.range(0.8, 1.6), stone, r2.next(), sc.s.snowGround);
                break;
            case 3: {  // a low shrub
                QColor leaf = sc.s.autumn ? QColor(150, 80, 36) : sc.s.snowGround ? QColor(80, 76, 56) : QColor(96, 100, 50);
                leaf = QColor::fromHsv((leaf.hue() + r2.below(30) - 15 + 360) % 360, leaf.saturation(), leaf.value());
                p.save();
                p.setPen(QPen(QColor(70, 54, 40), std::max(0.8, u * 0.02)));
                for (int k = 0; k < 6; ++k)
                    p.drawLine(QPointF(cx + r2.range(-u * 0.1, u * 0.1), y), QPointF(cx + r2.range(-u * 0.5, u * 0.5), y - u * r2.range(0.3, 0.7)));
                p.setPen(Qt::NoPen);
                for (int k = 0; k < 14; ++k) {
                    const double bx = cx + r2.range(-u * 0.55, u * 0.55), by = y - u * r2.range(0.15, 0.65);
                    const double rr = u * r2.range(0.12, 0.22);
                    // Dark leaves come first, then the middle tone, and the last three are light
                    // and moved up to the right, which makes the bush look lit from that side.
                    QColor c = k < 6 ? leaf.darker(130) : k < 11 ? leaf : leaf.lighter(125);
                    p.setBrush(c);
                    p.drawEllipse(QPointF(bx + (k >= 11 ? u * 0.08 : 0), by - (k >= 11 ? u * 0.06 : 0)), rr, rr * 0.8);
                }
                if (sc.s.snowGround) {
                    p.setBrush(QColor(238, 242, 250, 220));
                    p.drawEllipse(QPointF(cx, y - u * 0.62), u * 0.45, u * 0.12);
                }
                p.restore();
                break;
            }
            case 4: {  // a fallen log with branch stubs
                p.save();
                const double len = u * r2.range(2.5, 4.2), th = u * r2.range(0.22, 0.34);
                const double tilt = r2.range(-0.12, 0.12);
                p.translate(cx, y);
                // The tilt is in radians and rotate() takes degrees; 57.3 converts it, so a log
                // leans by at most about 7 degrees. The origin has been moved to the log's place
                // on the ground, so it turns about that point.
                p.rotate(tilt * 57.3);
                QLinearGradient lg(0, -th, 0, 0);
                lg.setColorAt(0, QColor(150, 130, 106));
                lg.setColorAt(0.4, QColor(112, 92, 70));
                lg.setColorAt(1, QColor(62, 50, 40));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 60));
                p.drawEllipse(QPointF(0, 0), len * 0.55, th * 0.3);
                p.setBrush(lg);
                p.drawRoundedRect(QRectF(-len / 2, -th, len, th), th * 0.4, th * 0.4);
                p.setPen(QPen(QColor(84, 68, 52), std::max(0.8, th * 0.08)));
                for (int k = 0; k < 4; ++k) {
                    const double sx = r2.range(-len * 0.4, len * 0.4);
                    p.drawLine(QPointF(sx, -th * 0.8), QPointF(sx + r2.range(-th, th), -th * r2.range(1.6, 2.6)));
                }
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(196, 168, 124));
                p.drawEllipse(QPointF(len / 2 - th * 0.1, -th / 2), th * 0.22, th * 0.5);
                p.setBrush(QColor(160, 130, 96));
                p.drawEllipse(QPointF(len / 2 - th * 0.1, -th / 2), th * 0.1, th * 0.25);
                if (sc.s.snowGround) {
                    p.setBrush(QColor(240, 244, 250));
                    p.drawRoundedRect(QRectF(-len / 2, -th * 1.15, len * 0.9, th * 0.3), th * 0.15, th * 0.15);
                }
                p.restore();
                break;
            }
            }
        });
    }
}

}  // namespace

// Paints one picture from a place. The pixel pass fills the whole image first; then a painter adds
// scenery, then the hotspots on top, far ones before near ones. The same place, letter and
// geometry give the same picture, since all randomness comes from the seed.
QImage paintPanorama(const Place& place, const QString& worldLetter, const PanoramaGeometry& g)
{
    const Region region = regionOf(worldLetter);
    // No world letter means a place shared by the regions, and it gets the neutral backdrop.
    // Otherwise the expansion set has its own ridges, and the rest use the region's plain style.
    const Style style = worldLetter.isEmpty()                      ? sharedStyle()
                        : place.set == QLatin1String("expansion") ? expansionStyle(region, worldLetter)
                                                                   : styleOf(region);
    // Derived from the panorama's name, so renaming a panorama changes its clouds, hills and
    // trees, while editing its hotspots leaves the landscape as it was.
    const uint32_t seed = seedOf(place.panorama.toUtf8().constData());
    Canvas canvas(g, style, seed);
    // a pond at every water-edge point of interest, at its distance
    for (const Hotspot& h : place.hotspots)
        if (h.isPoi() && h.terrain == 3) {
            const double yd = std::max(15, h.yards);
            // The pond is wider than its hotspot, 0.8 of the hotspot's width to each side. It
            // starts just before the spot's distance and ends well beyond it: 100 yards gives 95
            // to 180.
            canvas.ponds.push_back({h.direction, h.width * 0.8, yd * 0.95, yd * 1.6 + 20});
        }
    // A Dakota stand without a water edge of its own gets a distant pond in the widest gap between
    // its hotspots.
    if (region == Region::Dakota && place.kind == "stand" && canvas.ponds.empty())
        canvas.ponds.push_back({std::fmod(widestGap(place) + 0, 360), 12, 150, 320});
    QImage img(g.width, g.height, QImage::Format_RGB32);
    for (int y = 0; y < g.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < g.width; ++x)
            line[x] = canvas.pixel(x, y);
    }
    // Opened only after the rows have been written directly, so the painter works on the finished
    // background.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Scene sc{g, style, region, place, p, seed};
    std::vector<QRectF> keep;
    // Each region gets a margin of 6 pixels at the sides and 20 above, so that scenery doesn't
    // touch what the hotspot shows.
    for (const Hotspot& h : place.hotspots)
        keep.push_back(hotspotRect(g, h).adjusted(-6, -20, 6, 0));
    for (const Hotspot& h : place.hotspots)
        if (!h.isPoi() && h.action() == '^') {
            // the path of a way out runs down to the viewer's feet
            const QRectF r = hotspotRect(g, h);
            // The region itself is already kept; this adds the strip from its lower edge to the
            // bottom of the picture.
            keep.push_back(QRectF(r.left(), r.bottom() - 1, r.width(), g.height - r.bottom() + 1));
        }
    if (place.kind == "camp") {
        // the camp's tent, fire and woodpile
        const double cx = g.xOf(widestGap(place)), u = sizeAt(g, 1.35, 12);
        // Two boxes, one behind the tent and one for the camp's ground. Direction and unit must be
        // those of drawCamp(), or trees and rocks would be scattered into the camp.
        keep.push_back(QRectF(cx - u * 8, groundY(g, 12) - u * 5, u * 14, u * 4));
        keep.push_back(QRectF(cx - u * 3, groundY(g, 12) - u * 1, u * 9, u * 6));
    }
    // The map gets its sheet and no scenery, since trees would stand on the paper.
    if (place.kind == "map")
        drawMapBoard(sc);
    else
        scatter(sc, keep);
    if (place.kind == "camp")
        drawCamp(sc);
    if (place.kind == "lodge")
        drawLodgeYard(sc, keep);
    // far things first so nearer ones overlap them
    std::vector<const Hotspot*> order;
    for (const Hotspot& h : place.hotspots)
        order.push_back(&h);
    // Sorts pointers, so the place itself stays untouched. The stable sort keeps hotspots at equal
    // distance in the order of the place, and the later one covers the earlier.
    std::stable_sort(order.begin(), order.end(), [](const Hotspot* a, const Hotspot* b) { return a->yards > b->yards; });
    for (const Hotspot* h : order) {
        const QRectF r = hotspotRect(g, *h);
        // The reach is 1.6 times the width, because trees, drifts and signs stand out beyond the
        // region. The region is moved along with cx, and the drawing functions seed themselves
        // from the hotspot, so both copies are alike.
        wrapped(p, g.width, r.center().x(), r.width() * 1.6, [&](double cx) {
            const QRectF rr = r.translated(cx - r.center().x(), 0);
            if (h->isPoi())
                drawPoi(sc, *h, rr);
            else
                drawThing(sc, *h, rr);
        });
    }
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}

}  // namespace rw::art

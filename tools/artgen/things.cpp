// Pictures without a resolution letter: world maps, night and end pictures,
// jail, loading screen, sponsor logo, species, tags, catalog items, slot
// icons, weapons.
#include "art.h"
#include "item_subjects.h"
#include "noise.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace rw::art {

namespace {

// The dark brown shared by map labels, tag names and captions.
const QColor kInk(44, 28, 14);

// QImage leaves the pixels of a new image uninitialised, so a painter must cover the whole area
// first, by a fill or a pixel loop, before it draws details. The 32 bit format is what the direct
// QRgb row writes below rely on.
QImage blank(QSize s) { return QImage(s, QImage::Format_RGB32); }

// Paints terrain from one noise height per pixel, then puts markers, compass, title and frame over
// it. e.param indexes the colour, water and name tables directly, so it must be 0 to 3.
QImage worldMap(const PictureEntry& e)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    // The region number is the sole input of the seed, which feeds the terrain, the paper grain
    // and the marker positions alike; changing it moves the stands as well as the land.
    const uint32_t seed = 900 + static_cast<uint32_t>(e.param);
    // Land coloured by height and region; water where the height is low.
    const QColor low[] = {QColor(150, 120, 60), QColor(180, 170, 100), QColor(110, 130, 80), QColor(200, 205, 210)};
    const QColor high[] = {QColor(100, 80, 40), QColor(140, 130, 80), QColor(230, 230, 230), QColor(250, 250, 255)};
    // The height below which a region is water; a larger value floods more of the map.
    const double water[] = {0.3, 0.33, 0.28, 0.3};
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Both coordinates are divided by the width, so hills keep their proportions on a map
            // that isn't square.
            const double n = fbm(x / double(w), y / double(w), seed, 4, 6, false);
            const double paper = 0.92 + valueNoise(x / 1.5, y / 1.5, seed + 9) * 0.08;
            QColor c;
            // Land colour starts to change at height 0.35 and reaches the high colour near 0.77
            // (0.35 + 1 / 2.4). A height of 0.5 gives 0.36 of the way. Between the water level and
            // 0.35 the clamp keeps the plain low colour.
            if (n < water[e.param])
                c = QColor(96, 140, 170);
            else
                c = mix(low[e.param], high[e.param], std::clamp((n - 0.35) * 2.4, 0.0, 1.0));
            // contour lines every few steps
            const double band = std::fmod(n * 18, 1.0);
            // A unit of height has 18 bands, and the first 6 percent of a band is drawn as the
            // line: 0.5 * 18 = 9.0 is on a line, 0.52 * 18 = 9.36 is not. Steep ground therefore
            // gets thin, close lines. The second test keeps lines off the water.
            if (band < 0.06 && n >= water[e.param])
                c = c.darker(125);
            line[x] = shade(c.rgb(), paper);
        }
    }
    // Opened after the pixel loop, so the direct row writes are finished before painting starts.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(seed);
    // stand markers and the lodge
    for (int s = 1; s <= 4; ++s) {
        // The stands lie at 0.27, 0.46, 0.65 and 0.84 of the width, moved by up to 16 pixels,
        // which keeps them in order from left to right on a wide enough sheet. The height range
        // stays above the lodge at 0.8.
        const QPointF at(w * (0.08 + 0.19 * s) + rng.range(-16, 16), h * rng.range(0.3, 0.72));
        p.setPen(QPen(QColor(150, 20, 20), 2));
        p.setBrush(QColor(230, 60, 40));
        p.drawEllipse(at, 4, 4);
        const QFont f = sansFont(11, true);
        const QString label = QStringLiteral("Stand %1").arg(s);
        // Measured with the same font the label is drawn in; the side test and the box below
        // depend on that width.
        const double tw = QFontMetricsF(f).horizontalAdvance(label);
        // the label goes right of the marker, or left of it where it would leave the sheet
        const QPointF textAt = at.x() + 6 + tw <= w - 6 ? at + QPointF(6, 4) : at + QPointF(-6 - tw, 4);
        // Dark letters with a pale, partly transparent outline, the reverse of the headings on
        // dark pictures, so the label stays readable over any terrain colour.
        outlinedText(p, QRectF(textAt.x() - 2, textAt.y() - 13, tw + 4, 18), label, f, kInk, QColor(236, 226, 196, 200));
    }
    // outlinedText restores the painter, so the red pen of the last marker is still set here: it
    // edges the lodge and colours its name.
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(QRectF(w * 0.12, h * 0.8, 10, 8));
    p.drawText(QPointF(w * 0.12 + 14, h * 0.8 + 9), QStringLiteral("Lodge"));
    // compass rose
    const QPointF cr(w - 30, h - 34);
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(cr + QPointF(0, -18), cr + QPointF(0, 18));
    p.drawLine(cr + QPointF(-18, 0), cr + QPointF(18, 0));
    p.drawText(QRectF(cr.x() - 8, cr.y() - 34, 16, 14), Qt::AlignCenter, QStringLiteral("N"));
    // The title of map 2 is wider than worldName's, which says Bitterroot or Teton depending on
    // the set, so one picture fits both names. The order must match the colour tables above.
    const char* names[] = {"Piedmont, Virginia", "Dakota", "Northern Rockies", "Yukon"};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 228, 196, 220));
    p.drawRoundedRect(QRectF(8, 8, w - 16, 30), 5, 5);
    titleText(p, QRectF(8, 8, w - 16, 30), QString::fromUtf8(names[e.param]), 17, kInk);
    // A pen 3 wide is centred on its path; the inset of 1.5 keeps the full stroke inside the
    // picture.
    p.setPen(QPen(QColor(60, 40, 20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    return img;
}

// Scatters stars from the top down to maxY, which the caller chooses to suit its skyline. The
// number follows the width, one star per three pixels, so a picture 640 wide gets 213.
void stars(QImage& img, uint32_t seed, double maxY)
{
    Rng rng(seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < img.width() / 3; ++i) {
        const double a = rng.range(80, 255);
        p.setBrush(QColor(255, 255, 240, int(a)));
        // About one star in ten is drawn at double size, which breaks up the even sprinkle.
        const double r = rng.uniform() < 0.1 ? 1.4 : 0.7;
        p.drawEllipse(QPointF(rng.range(0, img.width()), rng.range(0, maxY)), r, r);
    }
}

QImage night(const PictureEntry& e)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    fillNoiseGradient(img, img.rect(), QColor(6, 10, 30), QColor(30, 40, 70), 1001, 0.06);
    stars(img, 1002, h * 0.6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 220));
    p.drawEllipse(QPointF(w * 0.78, h * 0.2), h * 0.06, h * 0.06);
    // A disc in the gradient's top colour, shifted right and slightly up, covers part of the moon
    // and leaves a crescent. If the sky colour changes, this one has to follow or the disc will
    // show.
    p.setBrush(QColor(6, 10, 30));
    p.drawEllipse(QPointF(w * 0.78 + h * 0.03, h * 0.19), h * 0.055, h * 0.055);
    // black ridge and trees
    QPainterPath ridge;
    ridge.moveTo(0, h);
    // The skyline takes a point every 4 pixels. The noise is read at x / w, so its shape scales
    // with the picture, and it lifts the line from 0.62 of the height upwards. The corner points
    // before and after the loop let the fill reach the bottom.
    for (int x = 0; x <= w; x += 4)
        ridge.lineTo(x, h * 0.62 - fbm(x / double(w), 0.3, 1003, 3, 4, false) * h * 0.2);
    ridge.lineTo(w, h);
    p.setBrush(QColor(10, 14, 18));
    p.drawPath(ridge);
    Rng rng(1004);
    // The tree bases lie below the ridge's base line of 0.62, so the trees stand in front of it as
    // near-black silhouettes.
    for (int i = 0; i < 40; ++i)
        drawConifer(p, QPointF(rng.range(0, w), h * rng.range(0.7, 0.85)), h * rng.range(0.12, 0.22), QColor(12, 18, 20), rng.next());
    if (e.param == 0) {
        // the lodge with lit windows
        p.setBrush(QColor(20, 16, 14));
        p.drawRect(QRectF(w * 0.3, h * 0.66, w * 0.3, h * 0.2));
        QPainterPath roof;
        roof.moveTo(w * 0.28, h * 0.67);
        roof.lineTo(w * 0.45, h * 0.52);
        // The path is left open: filling joins the last point to the first by itself, here along
        // the eaves.
        roof.lineTo(w * 0.62, h * 0.67);
        p.drawPath(roof);
        p.setBrush(QColor(255, 200, 100));
        // The four windows start at 0.33, 0.40, 0.47 and 0.54 of the width; the last ends at 0.57,
        // inside the wall that ends at 0.60.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(w * (0.33 + 0.07 * i), h * 0.71, w * 0.03, h * 0.05));
    } else {
        // the tent glowing and the embers of the fire
        QPainterPath tent;
        tent.moveTo(w * 0.35, h * 0.88);
        tent.lineTo(w * 0.45, h * 0.68);
        tent.lineTo(w * 0.55, h * 0.88);
        p.setBrush(QColor(120, 80, 40));
        p.drawPath(tent);
        // The gradient reaches full transparency at the same radius as the ellipse drawn with it,
        // so the glow fades out without a visible rim. Change both radii together.
        QRadialGradient g(QPointF(w * 0.65, h * 0.86), h * 0.12);
        g.setColorAt(0, QColor(255, 160, 60, 230));
        g.setColorAt(1, QColor(255, 120, 40, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(w * 0.65, h * 0.86), h * 0.12, h * 0.12);
    }
    outlinedText(p, QRectF(0, h * 0.88, w, h * 0.1), e.param == 0 ? QStringLiteral("Night falls at the lodge")
                                                                   : QStringLiteral("Night falls over camp"),
                 serifFont(h * 0.05, false, true), QColor(230, 230, 240), QColor(0, 0, 0));
    return img;
}

// Both endings share the layout and, through the fixed seed 1103, the skyline; good selects the
// sky and ridge colours, the texts and whether the figure and animal appear.
QImage endPicture(const PictureEntry& e, bool good)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    if (good)
        fillNoiseGradient(img, img.rect(), QColor(250, 170, 90), QColor(120, 60, 50), 1101, 0.04);
    else
        fillNoiseGradient(img, img.rect(), QColor(100, 110, 130), QColor(40, 44, 56), 1102, 0.05);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ridge;
    ridge.moveTo(0, h);
    for (int x = 0; x <= w; x += 4)
        ridge.lineTo(x, h * 0.7 - fbm(x / double(w), 0.7, 1103, 3, 5, false) * h * 0.25);
    ridge.lineTo(w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(good ? QColor(60, 30, 30) : QColor(24, 28, 34));
    p.drawPath(ridge);
    if (good) {
        // The figure and the animal use one dark colour, so they stand as silhouettes against the
        // evening sky. Animal 9 is the elk in speciesName's numbering.
        drawFigure(p, QPointF(w * 0.42, h * 0.66), h * 0.2, QColor(30, 20, 16), QColor(30, 20, 16), 5);
        drawAnimal(p, 9, QPointF(w * 0.56, h * 0.66), h * 0.14, QColor(30, 20, 16));
    }
    // The heading's box ends at 0.25 of the height, exactly where the box of the line below
    // begins.
    outlinedText(p, QRectF(0, h * 0.1, w, h * 0.15), good ? QStringLiteral("A Hunt to Remember") : QStringLiteral("Better Luck Next Season"),
                 serifFont(h * 0.09), QColor(255, 244, 220), QColor(30, 16, 10));
    outlinedText(p, QRectF(0, h * 0.25, w, h * 0.08),
                 good ? QStringLiteral("Your tags are filled and the season is yours.") : QStringLiteral("The season is over. The woods will be here next year."),
                 serifFont(h * 0.04, false, true), QColor(255, 244, 220), QColor(30, 16, 10));
    return img;
}

// Paints a block wall pixel by pixel, then bars, two cross rails and a sign over it. Blocks and
// bar thickness are fixed in pixels, while the bars' spacing and the sign follow the picture size.
QImage jail(const PictureEntry& e)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    // block wall behind bars
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Blocks are 80 by 40 with odd rows shifted by half a block; bx and by are the
            // position inside a block, whose first 3 columns and rows are mortar. At x 10, y 50
            // the row is 1 and bx, by are 50, 10: block. At y 42, by is 2: mortar.
            const int row = y / 40, bx = (x + (row % 2) * 40) % 80, by = y % 40;
            const bool mortar = bx < 3 || by < 3;
            const double n = 0.85 + valueNoise(x / 3.0, y / 3.0, 1201) * 0.15;
            line[x] = shade(mortar ? qRgb(110, 110, 104) : qRgb(150, 148, 136), n);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        // Adding a half puts the bars in the middle of twelve equal strips, so the gaps at both
        // edges are half a spacing. At width 640 the first centres are near 27 and 80.
        const double x = w * (i + 0.5) / 12;
        // The gradient spans exactly this bar, with its brightest point left of the middle, which
        // makes the flat strip look round. It has to be rebuilt for each bar because its end
        // points are picture coordinates.
        QLinearGradient g(x - 8, 0, x + 8, 0);
        g.setColorAt(0, QColor(30, 30, 34));
        g.setColorAt(0.4, QColor(140, 140, 150));
        g.setColorAt(1, QColor(20, 20, 24));
        p.fillRect(QRectF(x - 8, 0, 16, h), g);
    }
    // The rails come after the bars so that they pass in front of them.
    p.fillRect(QRectF(0, h * 0.12, w, 14), QColor(50, 50, 56));
    p.fillRect(QRectF(0, h * 0.85, w, 14), QColor(50, 50, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 210));
    const QRectF sign(w * 0.25, h * 0.38, w * 0.5, h * 0.24);
    p.drawRect(sign);
    // The heading takes the upper 55 percent of the sign and the line below it the lower half.
    titleText(p, sign.adjusted(0, 0, 0, -sign.height() * 0.45), QStringLiteral("COUNTY JAIL"), h * 0.07, QColor(120, 20, 20));
    titleText(p, sign.adjusted(0, sign.height() * 0.5, 0, 0), QStringLiteral("Poaching is a crime."), h * 0.04, kInk);
    return img;
}

// Covers the picture with leather first, because fillLeather writes the pixels directly and would
// erase anything painted earlier; the border and the two lines of text follow.
QImage loading(const PictureEntry& e)
{
    QImage img = blank(e.size);
    fillLeather(img, img.rect(), QColor(70, 44, 26), 1301);
    QPainter p(&img);
    const int w = e.size.width(), h = e.size.height();
    stitchedBorder(p, QRectF(20, 20, w - 40, h - 40), QColor(220, 190, 130));
    outlinedText(p, QRectF(0, h * 0.3, w, h * 0.2), QStringLiteral("Ridgewild"), serifFont(h * 0.13), QColor(246, 226, 180),
                 QColor(30, 16, 6));
    outlinedText(p, QRectF(0, h * 0.55, w, h * 0.08), QStringLiteral("Loading the hunt ..."), serifFont(h * 0.045, false, true),
                 QColor(240, 224, 190), QColor(30, 16, 6));
    return img;
}

// Draws the mark on the left and fits two lines of lettering into what remains. The mark is sized
// mainly by the height, so a wider logo gives its extra room to the text.
QImage sponsorLogo(const PictureEntry& e)
{
    QImage img = blank(e.size);
    img.fill(QColor(246, 242, 230));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = e.size.width(), h = e.size.height();
    p.setPen(QPen(QColor(70, 80, 90), 3));
    p.drawRoundedRect(QRectF(3, 3, w - 6, h - 6), 10, 10);
    // grey water: three wave lines under a peak
    QPainterPath peak;
    peak.moveTo(14, h * 0.62);
    // Apart from the left foot, the corners are multiples of the height even along x, so the peak
    // keeps its shape in logos of different widths and ends at 0.72 of the height.
    peak.lineTo(h * 0.42, h * 0.2);
    peak.lineTo(h * 0.72, h * 0.62);
    p.setBrush(QColor(110, 120, 130));
    p.setPen(Qt::NoPen);
    p.drawPath(peak);
    p.setPen(QPen(QColor(90, 110, 130), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const double y = h * (0.7 + 0.08 * i);
        wave.moveTo(12, y);
        // Four humps of 16 pixels run from x 12 to 76. The control point lies 5 above the ends,
        // and a quadratic curve rises half of that, so a wave is 2.5 high.
        for (int k = 0; k < 4; ++k)
            wave.quadTo(12 + 8 * (2 * k + 1), y - 5, 12 + 16 * (k + 1), y);
        p.drawPath(wave);
    }
    // The name and the line under it shrink until they fit beside the peak.
    const double room = w - h * 0.9 - 8;
    // Takes the wanted size down by half a pixel at a time until the text fits, and stops at 6
    // even if it still doesn't. It measures in serifFont because titleText draws in that font; a
    // different font there would make the fit wrong.
    const auto fit = [room](const QString& t, double size) {
        while (size > 6 && QFontMetricsF(serifFont(size)).horizontalAdvance(t) > room)
            size -= 0.5;
        return size;
    };
    const QString name = QStringLiteral("Greywater"), line = QStringLiteral("OUTDOOR SUPPLY");
    titleText(p, QRectF(h * 0.85, h * 0.12, w - h * 0.9, h * 0.5), name, fit(name, h * 0.32), QColor(50, 60, 70));
    titleText(p, QRectF(h * 0.85, h * 0.55, w - h * 0.9, h * 0.3), line, fit(line, h * 0.14), QColor(120, 60, 30));
    return img;
}

// Body colours by the numbers of speciesName. Caribou, blacktail, elk, mule deer and whitetail (5,
// 7, 9, 13, 16) have no case of their own and share the default brown, as would a number outside
// the table.
QColor speciesColour(int s)
{
    switch (s) {
    case 2: return {70, 48, 30};
    case 3: return {26, 22, 20};
    case 4: return {96, 62, 36};
    case 10: return {120, 90, 60};
    case 12: return {236, 232, 220};
    case 6: return {176, 130, 80};
    case 8: return {150, 120, 90};
    case 11: return {60, 40, 28};
    case 15: return {60, 44, 32};
    case 1: return {140, 110, 80};
    case 14: return {196, 146, 90};
    default: return {150, 104, 66};
    }
}

// Draws one animal on paper with its name below. e.param is the species number and also seeds the
// paper and the grass, so the species differ in their background too.
QImage species(const PictureEntry& e)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    fillPaper(img, img.rect(), QColor(238, 226, 196), 1400 + static_cast<uint32_t>(e.param));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // ground line and a few grass strokes, the animal standing over them
    p.setPen(QPen(QColor(120, 100, 60), 1.5));
    p.drawLine(QPointF(w * 0.1, h * 0.8), QPointF(w * 0.9, h * 0.8));
    Rng rng(static_cast<uint32_t>(e.param));
    for (int i = 0; i < 12; ++i)
        drawGrassTuft(p, QPointF(rng.range(w * 0.1, w * 0.9), h * 0.8), h * 0.06, QColor(120, 120, 60), rng.next());
    // The turkey (15) is drawn at 0.55 of the height instead of 0.42, so that it fills the card
    // better.
    const double size = e.param == 15 ? h * 0.55 : h * 0.42;
    drawAnimal(p, e.param, QPointF(w * 0.45, h * 0.8), size, speciesColour(e.param));
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, w - 4, h - 4));
    // The name's box starts at 0.82 of the height, just under the ground line at 0.8.
    titleText(p, QRectF(0, h * 0.82, w, h * 0.17), QString::fromUtf8(speciesName(e.param)), h * 0.09, kInk);
    return img;
}

// Paints the card, hole and border common to the three kinds, then the content for one of them.
// e.param seeds the paper in each case but is read as a species for kind 0 alone.
QImage tag(const PictureEntry& e, int kind)
{
    // kind 0 held (species e.param), 1 filled, 2 not huntable
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    img.fill(QColor(60, 44, 30));
    // The card leaves 2 pixels of the brown ground showing around it, which separates the tag from
    // its surroundings.
    const QRect card(2, 2, w - 4, h - 4);
    fillPaper(img, card, kind == 2 ? QColor(180, 176, 170) : QColor(250, 206, 90), 1500 + static_cast<uint32_t>(e.param));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // punched hole with a string
    p.setBrush(QColor(60, 44, 30));
    p.setPen(QPen(QColor(150, 120, 60), 1));
    // Filled with the colour of the ground behind the card, so the spot looks cut through. The two
    // colours must stay equal.
    p.drawEllipse(QPointF(10, h / 2.0), 4, 4);
    p.setPen(QPen(QColor(120, 80, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 4.5, w - 9, h - 9));
    if (kind == 0) {
        // The species colour is darkened to stand out from the yellow card. The turkey again gets
        // a larger size, 0.45 of the height against 0.3.
        drawAnimal(p, e.param, QPointF(w * 0.62, h * 0.62), h * (e.param == 15 ? 0.45 : 0.3), speciesColour(e.param).darker(130));
        // The name on one line between the animal and the border: the long
        // names ("Whitetail Deer") take a smaller type rather than a second
        // line that would run past the tag's edge.
        const QString name = QString::fromUtf8(speciesName(e.param));
        // Starts at x 16, clear of the hole that ends at 14, and ends 6 pixels from the right and
        // bottom edges, inside the border line at 4.5.
        const QRectF nameBox(16, h * 0.68, w - 22, h - 6 - h * 0.68);
        double px = 10;
        // Shrinks from 10 in half-pixel steps and stops at 6, so a very long name could still be
        // wider than the box. The font measured must be the bold sans set below.
        while (px > 6 && QFontMetricsF(sansFont(px, true)).horizontalAdvance(name) > nameBox.width())
            px -= 0.5;
        p.setFont(sansFont(px, true));
        p.setPen(kInk);
        p.drawText(nameBox, Qt::AlignCenter, name);
        p.setFont(sansFont(8, true));
        p.setPen(QColor(150, 30, 20));
        p.drawText(QRectF(16, 6, w - 22, 12), Qt::AlignLeft, QStringLiteral("TAG"));
    } else if (kind == 1) {
        p.setFont(sansFont(12, true));
        p.setPen(QColor(90, 60, 20));
        p.drawText(QRectF(14, 6, w - 18, 16), Qt::AlignCenter, QStringLiteral("TAG"));
        p.save();
        // Moves the origin near the card's middle and turns it, so that the stamp's frame and word
        // can share one box centred on zero, -32 to 32 by -11 to 11. The negative angle tilts it
        // counterclockwise.
        p.translate(w / 2.0 + 4, h / 2.0 + 6);
        p.rotate(-14);
        p.setPen(QPen(QColor(180, 20, 20), 2));
        p.drawRect(QRectF(-32, -11, 64, 22));
        p.setFont(sansFont(14, true));
        p.drawText(QRectF(-32, -11, 64, 22), Qt::AlignCenter, QStringLiteral("FILLED"));
        p.restore();
    } else {
        p.setFont(sansFont(10, true));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(14, 6, w - 18, h - 12), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("NOT HUNTED HERE"));
        // Drawn after the words and partly transparent, so the stroke crosses them out yet leaves
        // them readable.
        p.setPen(QPen(QColor(100, 100, 100, 160), 2));
        p.drawLine(QPointF(16, h - 8), QPointF(w - 8, 8));
    }
    return img;
}

// --- catalog items --------------------------------------------------------

ItemInfo itemInfo(int n, const ArtInputs& in)
{
    // An entry in the catalog wins outright; the rules below serve numbers the catalog doesn't
    // hold.
    if (in.items.contains(n))
        return in.items.value(n);
    // The fallback: numbers up to 6 are optics, 7 to 12 calls, and the rest go round the other
    // slots with no name set, which leaves the caption off their pictures.
    ItemInfo i;
    if (n <= 6) {
        i.category = 2;
        i.slot = 7;
        i.name = n <= 4 ? QStringLiteral("Binoculars") : QStringLiteral("Rangefinder");
    } else if (n <= 12) {
        static const char* calls[] = {"Turkey Box Call", "Deer Grunt Call", "Elk Bugle", "Predator Distress Call", "Moose Cow Call",
                                      "Rattling Antlers"};
        i.category = 3;
        i.slot = 8;
        // n is 7 to 12 here, so the index stays within the six names. drawSlotSymbol picks its
        // call drawings by the same numbers, so this order and its cases belong together.
        i.name = QString::fromUtf8(calls[n - 7]);
    } else {
        // Until the catalog says otherwise, spread the rest over the other slots.
        static const int kSlotCycle[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16};
        // The list has 14 entries and leaves out slots 7 and 8, which the branches above cover.
        // Item 13 gets slot 1, item 20 gets index 7 and so slot 10, and item 27 starts again at
        // slot 1.
        i.slot = kSlotCycle[(n - 13) % 14];
        // Category 2 is missing on purpose of the ranges: slot 7 is its sole slot, and the cycle
        // doesn't contain it.
        i.category = i.slot <= 6 ? 1 : i.slot <= 12 ? 3 : i.slot <= 15 ? 4 : 5;
    }
    return i;
}

// One symbol per slot; the same drawing serves the slot icon and the item picture.
void drawSlotSymbol(QPainter& p, int slot, const QRectF& r, QColor tint, uint32_t seed, int item)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are placed as fractions of this width and height from the centre, with y growing
    // downwards, so one drawing serves a small icon and a large item picture.
    const double w = r.width(), h = r.height();
    const QPointF c = r.center();
    // Sets a solid pen with round caps and joins and leaves the brush alone; cases that need other
    // strokes call it again.
    auto pen = [&](QColor col, double width) { p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    // Of the cases below, the coat's camouflage is the one that draws from this.
    Rng rng(seed);
    const QColor dark = tint.darker(170);
    // Outline and tint are the defaults for the cases. The outline scales with the symbol but
    // stays at least one pixel wide, so it doesn't vanish in the icons.
    pen(dark, std::max(1.0, w / 60));
    p.setBrush(tint);
    switch (slot) {
    case 1: {  // hat
        // The brim goes first so that the crown covers its middle, and the band then lies across
        // the crown.
        p.drawEllipse(QRectF(c.x() - w * 0.4, c.y() + h * 0.05, w * 0.8, h * 0.18));
        p.drawRoundedRect(QRectF(c.x() - w * 0.22, c.y() - h * 0.3, w * 0.44, h * 0.42), w * 0.1, w * 0.1);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - w * 0.22, c.y() - h * 0.02, w * 0.44, h * 0.06));
        break;
    }
    case 2: case 4: case 5: {  // coat, blaze vest, coveralls
        // One outline serves three garments, traced from the left collar down, across the hem and
        // up the right side. Slot 4 and slot 5 change a few heights in it; left and right points
        // mirror each other and must be changed in pairs.
        QPainterPath coat;
        coat.moveTo(c.x() - w * 0.15, c.y() - h * 0.38);
        coat.lineTo(c.x() - w * 0.4, c.y() - h * 0.25);
        // For slot 4 the sleeve ends 0.1 of the height above the centre instead of 0.15 below,
        // which turns the coat into a vest.
        coat.lineTo(c.x() - w * 0.42, c.y() + (slot == 4 ? -h * 0.1 : h * 0.15));
        coat.lineTo(c.x() - w * 0.28, c.y() + (slot == 4 ? -h * 0.1 : h * 0.15));
        // Coveralls reach down to 0.45 of the height, the other two to 0.38.
        coat.lineTo(c.x() - w * 0.26, c.y() + h * (slot == 5 ? 0.45 : 0.38));
        coat.lineTo(c.x() + w * 0.26, c.y() + h * (slot == 5 ? 0.45 : 0.38));
        coat.lineTo(c.x() + w * 0.28, c.y() + (slot == 4 ? -h * 0.1 : h * 0.15));
        coat.lineTo(c.x() + w * 0.42, c.y() + (slot == 4 ? -h * 0.1 : h * 0.15));
        coat.lineTo(c.x() + w * 0.4, c.y() - h * 0.25);
        coat.lineTo(c.x() + w * 0.15, c.y() - h * 0.38);
        // The curve dips between the collar points as a neckline and ends at the start point, so
        // the outline is closed.
        coat.quadTo(c.x(), c.y() - h * 0.2, c.x() - w * 0.15, c.y() - h * 0.38);
        p.drawPath(coat);
        p.drawLine(QPointF(c.x(), c.y() - h * 0.25), QPointF(c.x(), c.y() + h * 0.36));
        // An odd item number switches the blotches on. drawLook uses this by passing 1 or 0 in
        // place of the real number.
        if (slot == 2 && item % 2) {  // camouflage blotches
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 10; ++i) {
                p.setBrush(i % 2 ? QColor(70, 60, 40, 160) : QColor(40, 60, 30, 160));
                p.drawEllipse(QPointF(c.x() + rng.range(-w * 0.25, w * 0.25), c.y() + rng.range(-h * 0.2, h * 0.3)), w * 0.06, h * 0.04);
            }
        }
        break;
    }
    case 3: {  // pants
        QPainterPath pants;
        pants.moveTo(c.x() - w * 0.25, c.y() - h * 0.38);
        pants.lineTo(c.x() + w * 0.25, c.y() - h * 0.38);
        pants.lineTo(c.x() + w * 0.3, c.y() + h * 0.42);
        pants.lineTo(c.x() + w * 0.06, c.y() + h * 0.42);
        // The inner point just above the centre parts the two legs.
        pants.lineTo(c.x(), c.y() - h * 0.05);
        pants.lineTo(c.x() - w * 0.06, c.y() + h * 0.42);
        pants.lineTo(c.x() - w * 0.3, c.y() + h * 0.42);
        pants.closeSubpath();
        p.drawPath(pants);
        break;
    }
    case 6: {  // boot
        QPainterPath boot;
        boot.moveTo(c.x() - w * 0.2, c.y() - h * 0.4);
        boot.lineTo(c.x() + w * 0.05, c.y() - h * 0.4);
        boot.lineTo(c.x() + w * 0.08, c.y() + h * 0.1);
        boot.quadTo(c.x() + w * 0.42, c.y() + h * 0.12, c.x() + w * 0.42, c.y() + h * 0.3);
        boot.lineTo(c.x() + w * 0.42, c.y() + h * 0.4);
        boot.lineTo(c.x() - w * 0.22, c.y() + h * 0.4);
        boot.closeSubpath();
        p.drawPath(boot);
        p.setBrush(dark);
        // The sole spans the same width as the boot's base, from -0.22 to 0.42, and covers its
        // lowest strip.
        p.drawRect(QRectF(c.x() - w * 0.22, c.y() + h * 0.33, w * 0.64, h * 0.07));
        break;
    }
    case 7: {  // binoculars or rangefinder
        // 5 and 6 are the rangefinders in itemInfo's numbering; drawLook passes 5 to get this
        // drawing and 1 to get the binoculars.
        if (item == 5 || item == 6) {
            p.drawRoundedRect(QRectF(c.x() - w * 0.35, c.y() - h * 0.2, w * 0.7, h * 0.4), w * 0.06, w * 0.06);
            p.setBrush(QColor(60, 90, 130));
            p.drawEllipse(QPointF(c.x() + w * 0.22, c.y()), w * 0.1, w * 0.1);
            p.setBrush(QColor(200, 40, 30));
            p.drawRect(QRectF(c.x() - w * 0.25, c.y() - h * 0.3, w * 0.12, h * 0.1));
        } else {
            // The factor -1 or 1 mirrors a barrel to either side. The brush is set anew in each
            // pass because the lens has changed it.
            for (double sx : {-1.0, 1.0}) {
                p.setBrush(tint);
                p.drawRoundedRect(QRectF(c.x() + sx * w * 0.2 - w * 0.15, c.y() - h * 0.3, w * 0.3, h * 0.6), w * 0.08, w * 0.08);
                p.setBrush(QColor(60, 90, 130));
                p.drawEllipse(QPointF(c.x() + sx * w * 0.2, c.y() + h * 0.22), w * 0.1, w * 0.06);
            }
            p.setBrush(dark);
            p.drawRect(QRectF(c.x() - w * 0.06, c.y() - h * 0.15, w * 0.12, h * 0.18));
        }
        break;
    }
    case 8: {  // calls
        // The numbers follow itemInfo's list of calls: 7 is the box call, 12 the antlers, 9 the
        // elk bugle and 11 the moose call. Other values give the shortest tube.
        if (item == 12) {  // rattling antlers
            pen(QColor(220, 206, 180), std::max(1.5, w / 22));
            for (double sx : {-1.0, 1.0}) {
                QPainterPath beam;
                beam.moveTo(c.x() + sx * w * 0.05, c.y() + h * 0.38);
                // The curve swings out to the side and back in towards the tip; the short lines
                // added below are the tines, mirrored by sx like the beam.
                beam.quadTo(c.x() + sx * w * 0.45, c.y(), c.x() + sx * w * 0.15, c.y() - h * 0.38);
                p.setBrush(Qt::NoBrush);
                p.drawPath(beam);
                for (int i = 1; i <= 3; ++i)
                    p.drawLine(QPointF(c.x() + sx * w * 0.3, c.y() + h * (0.2 - 0.2 * i)),
                               QPointF(c.x() + sx * w * 0.1, c.y() + h * (0.1 - 0.2 * i)));
            }
        } else if (item == 7) {  // box call
            p.setBrush(QColor(170, 120, 70));
            p.drawRect(QRectF(c.x() - w * 0.38, c.y() - h * 0.1, w * 0.76, h * 0.25));
            p.drawLine(QPointF(c.x() - w * 0.38, c.y() - h * 0.18), QPointF(c.x() + w * 0.38, c.y() - h * 0.12));
        } else {  // tube calls of different lengths
            const double len = (item == 9 ? 0.85 : item == 11 ? 0.75 : 0.55) * w;
            p.save();
            // With the origin at the symbol's centre the tube turns about its own middle, and the
            // shapes can be given from -len / 2 to len / 2. The inner restore drops the rotation
            // again.
            p.translate(c);
            p.rotate(-20);
            p.setBrush(tint);
            p.drawRoundedRect(QRectF(-len / 2, -h * 0.08, len, h * 0.16), h * 0.05, h * 0.05);
            p.setBrush(dark);
            p.drawEllipse(QRectF(len / 2 - w * 0.08, -h * 0.14, w * 0.12, h * 0.28));
            p.restore();
        }
        break;
    }
    case 9: {  // lures: a bottle with a drop
        p.drawRoundedRect(QRectF(c.x() - w * 0.16, c.y() - h * 0.2, w * 0.32, h * 0.58), w * 0.06, w * 0.06);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - w * 0.08, c.y() - h * 0.38, w * 0.16, h * 0.18));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(c.x() - w * 0.13, c.y(), w * 0.26, h * 0.2));
        break;
    }
    case 10: {  // scent: a spray can with a mist
        p.drawRoundedRect(QRectF(c.x() - w * 0.14, c.y() - h * 0.25, w * 0.28, h * 0.63), w * 0.05, w * 0.05);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - w * 0.05, c.y() - h * 0.35, w * 0.1, h * 0.1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 220, 230, 150));
        // The puffs move away from the nozzle at the can's top and alternate slightly in height.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(c.x() + w * (0.12 + 0.06 * i), c.y() - h * (0.34 + 0.02 * (i % 2))), w * 0.03, w * 0.03);
        break;
    }
    case 11: {  // wind indicator: a puffer bottle and a drifting wisp
        p.drawRoundedRect(QRectF(c.x() - w * 0.32, c.y() - h * 0.1, w * 0.22, h * 0.45), w * 0.05, w * 0.05);
        // The bottle is filled, but the wisp is an open curve; without clearing the brush the area
        // under it would be filled as well.
        p.setBrush(Qt::NoBrush);
        pen(QColor(230, 230, 230), std::max(1.0, w / 30));
        QPainterPath wisp;
        wisp.moveTo(c.x() - w * 0.2, c.y() - h * 0.15);
        wisp.cubicTo(c.x(), c.y() - h * 0.35, c.x() + w * 0.1, c.y(), c.x() + w * 0.38, c.y() - h * 0.25);
        p.drawPath(wisp);
        break;
    }
    case 12: {  // knife
        QPainterPath blade;
        blade.moveTo(c.x() - w * 0.05, c.y() - h * 0.05);
        blade.lineTo(c.x() + w * 0.4, c.y() - h * 0.12);
        blade.quadTo(c.x() + w * 0.3, c.y() + h * 0.1, c.x() - w * 0.05, c.y() + h * 0.08);
        blade.closeSubpath();
        p.setBrush(QColor(200, 206, 214));
        p.drawPath(blade);
        p.setBrush(QColor(110, 70, 40));
        p.drawRoundedRect(QRectF(c.x() - w * 0.4, c.y() - h * 0.05, w * 0.36, h * 0.13), h * 0.05, h * 0.05);
        break;
    }
    case 13: {  // tent
        QPainterPath tent;
        tent.moveTo(c.x() - w * 0.42, c.y() + h * 0.35);
        tent.lineTo(c.x(), c.y() - h * 0.35);
        tent.lineTo(c.x() + w * 0.42, c.y() + h * 0.35);
        tent.closeSubpath();
        p.drawPath(tent);
        p.setBrush(dark);
        // The door is left open at the bottom: the fill still closes it, but no outline is drawn
        // along the ground.
        QPainterPath door;
        door.moveTo(c.x() - w * 0.12, c.y() + h * 0.35);
        door.lineTo(c.x(), c.y() - h * 0.05);
        door.lineTo(c.x() + w * 0.12, c.y() + h * 0.35);
        p.drawPath(door);
        break;
    }
    case 14: {  // sleeping bag rolled
        p.drawRoundedRect(QRectF(c.x() - w * 0.38, c.y() - h * 0.2, w * 0.76, h * 0.4), h * 0.2, h * 0.2);
        p.setBrush(dark);
        // The dark ellipse near the right end reads as the spiral end of the roll, and the two
        // lines after it as its straps.
        p.drawEllipse(QPointF(c.x() + w * 0.3, c.y()), w * 0.08, h * 0.2);
        pen(QColor(60, 40, 20), std::max(1.0, w / 40));
        p.drawLine(QPointF(c.x() - w * 0.1, c.y() - h * 0.2), QPointF(c.x() - w * 0.1, c.y() + h * 0.2));
        p.drawLine(QPointF(c.x() + w * 0.1, c.y() - h * 0.2), QPointF(c.x() + w * 0.1, c.y() + h * 0.2));
        break;
    }
    case 15: {  // baggage: a pack
        p.drawRoundedRect(QRectF(c.x() - w * 0.28, c.y() - h * 0.3, w * 0.56, h * 0.68), w * 0.1, w * 0.1);
        p.setBrush(dark);
        // Repeats the pack's width and top edge at a smaller height, so it lies over the body as
        // the lid.
        p.drawRoundedRect(QRectF(c.x() - w * 0.28, c.y() - h * 0.3, w * 0.56, h * 0.2), w * 0.1, w * 0.1);
        p.drawRect(QRectF(c.x() - w * 0.16, c.y() + h * 0.05, w * 0.32, h * 0.2));
        break;
    }
    case 16: {  // safety: a first-aid kit / harness sign
        p.setBrush(QColor(230, 80, 30));
        p.drawRoundedRect(QRectF(c.x() - w * 0.35, c.y() - h * 0.28, w * 0.7, h * 0.56), w * 0.06, w * 0.06);
        p.setBrush(QColor(250, 250, 250));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(c.x() - w * 0.06, c.y() - h * 0.18, w * 0.12, h * 0.36));
        p.drawRect(QRectF(c.x() - w * 0.18, c.y() - h * 0.06, w * 0.36, h * 0.12));
        break;
    }
    default: {  // empty slot: a dashed outline
        // Reached for slot 0 and other numbers without a symbol. The pen is built here because the
        // helper above makes solid lines.
        QPen d(QColor(150, 140, 120), std::max(1.0, w / 20), Qt::DashLine);
        p.setPen(d);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(w * 0.15, h * 0.15, -w * 0.15, -h * 0.15), w * 0.1, w * 0.1);
        break;
    }
    }
    p.restore();
}

// Slot 4 is blaze orange whatever the item. Otherwise neighbouring item numbers in a slot get
// different colours: slot 2 with item 13 gives (6 + 13) % 7 = 5, the dark grey. The arguments must
// not be negative, since the result is used as an index.
QColor slotTint(int slot, int item)
{
    if (slot == 4)
        return {250, 110, 20};
    static const QColor tints[] = {QColor(110, 90, 60), QColor(100, 110, 70), QColor(120, 100, 70), QColor(70, 70, 60),
                                   QColor(90, 70, 50),  QColor(60, 60, 60),   QColor(150, 120, 70)};
    return tints[(slot * 3 + item) % 7];
}

// Draws the crown, then the bobble, then the cuff, whose band from 0.08 to 0.24 of the height
// hides the crown's lower edge at 0.12. The ribs come last and stay inside the cuff.
void drawKnitCap(QPainter& p, const QRectF& r, QColor tint)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const QPointF c = r.center();
    const QColor dark = tint.darker(150);
    p.setPen(QPen(dark, std::max(1.0, w / 60)));
    p.setBrush(tint);
    // the crown, the bobble on top and the folded cuff
    QPainterPath crown;
    crown.moveTo(c.x() - w * 0.3, c.y() + h * 0.12);
    crown.cubicTo(c.x() - w * 0.32, c.y() - h * 0.32, c.x() + w * 0.32, c.y() - h * 0.32, c.x() + w * 0.3, c.y() + h * 0.12);
    crown.closeSubpath();
    p.drawPath(crown);
    p.drawEllipse(QPointF(c.x(), c.y() - h * 0.27), w * 0.07, w * 0.07);
    p.setBrush(tint.darker(115));
    p.drawRoundedRect(QRectF(c.x() - w * 0.33, c.y() + h * 0.08, w * 0.66, h * 0.16), w * 0.04, w * 0.04);
    // ribs of the knit
    p.setPen(QPen(dark, std::max(1.0, w / 90)));
    // Nine ribs from -0.28 to 0.28 of the width, within the cuff's half width of 0.33.
    for (int i = -4; i <= 4; ++i)
        p.drawLine(QPointF(c.x() + i * w * 0.07, c.y() + h * 0.1), QPointF(c.x() + i * w * 0.07, c.y() + h * 0.22));
    p.restore();
}

// The drawings of the subjects that no slot symbol shows.
void drawLook(QPainter& p, Look look, const QRectF& r, QColor tint, uint32_t seed, int item, bool camo)
{
    const double w = r.width(), h = r.height();
    const QPointF c = r.center();
    const QColor dark = tint.darker(170);
    auto pen = [&](QColor col, double width) { p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    // Hands the whole drawing to drawSlotSymbol. asItem stands in for the item number where that
    // number selects a variant.
    auto slotSymbol = [&](int slot, int asItem) { drawSlotSymbol(p, slot, r, tint, seed, asItem); };
    // The looks that a slot symbol already shows return from here, before the painter state is
    // saved; the others fall through to the second switch. A return placed after the save below
    // would leave the state unbalanced.
    switch (look) {
    case Look::KnitCap: drawKnitCap(p, r, tint); return;
    case Look::Hat: slotSymbol(1, item); return;
    // The coat's blotches follow the odd or even number it is given, so camo is turned into 1 or 0
    // and the real item number is dropped.
    case Look::Coat: slotSymbol(2, camo ? 1 : 0); return;
    case Look::Pants: slotSymbol(3, item); return;
    case Look::Vest: slotSymbol(4, item); return;
    case Look::Coveralls: slotSymbol(5, item); return;
    case Look::Boots: slotSymbol(6, item); return;
    case Look::Binoculars: slotSymbol(7, 1); return;
    case Look::Rangefinder: slotSymbol(7, 5); return;
    case Look::BoxCall: slotSymbol(8, 7); return;
    case Look::Antlers: slotSymbol(8, 12); return;
    // In slot 8 the numbers 7 and 12 would draw the box call or the antlers, so they are replaced
    // by 8, which gives the short tube. Other numbers pass through and keep their tube length.
    case Look::TubeCall: slotSymbol(8, item == 7 || item == 12 ? 8 : item); return;
    case Look::Bottle: slotSymbol(9, item); return;
    case Look::SprayCan: slotSymbol(10, item); return;
    case Look::WindPuffer: slotSymbol(11, item); return;
    case Look::Knife: slotSymbol(12, item); return;
    case Look::Tent: slotSymbol(13, item); return;
    case Look::SleepingBag: slotSymbol(14, item); return;
    case Look::Pack: slotSymbol(15, item); return;
    case Look::FirstAid: slotSymbol(16, item); return;
    default: break;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    pen(dark, std::max(1.0, w / 60));
    p.setBrush(tint);
    switch (look) {
    case Look::FlapCap: {  // a peaked cap with flaps hanging over the ears
        QPainterPath crown;
        crown.moveTo(c.x() - w * 0.28, c.y() + h * 0.05);
        crown.cubicTo(c.x() - w * 0.3, c.y() - h * 0.34, c.x() + w * 0.3, c.y() - h * 0.34, c.x() + w * 0.28, c.y() + h * 0.05);
        crown.closeSubpath();
        p.drawPath(crown);
        p.drawRoundedRect(QRectF(c.x() - w * 0.34, c.y() + h * 0.02, w * 0.16, h * 0.3), w * 0.06, w * 0.06);
        p.drawRoundedRect(QRectF(c.x() + w * 0.18, c.y() + h * 0.02, w * 0.16, h * 0.3), w * 0.06, w * 0.06);
        p.setBrush(dark);
        // Angles count in sixteenths of a degree, counterclockwise from the right, so 180 * 16 is
        // half a turn and the chord is the upper half of the ellipse: the cap's peak.
        p.drawChord(QRectF(c.x() - w * 0.06, c.y() - h * 0.04, w * 0.5, h * 0.16), 0, 180 * 16);
        break;
    }
    case Look::HeadNet: {  // a hood of mesh with an open face
        QPainterPath hood;
        hood.addEllipse(QRectF(c.x() - w * 0.3, c.y() - h * 0.38, w * 0.6, h * 0.76));
        p.drawPath(hood);
        p.save();
        // The clip cuts the straight mesh lines off at the hood's outline. It is dropped by the
        // restore after the loops, before the face opening is painted over the mesh.
        p.setClipPath(hood);
        pen(dark, std::max(1.0, w / 90));
        for (double x = -0.3; x <= 0.3; x += 0.06)
            p.drawLine(QPointF(c.x() + w * x, c.y() - h * 0.4), QPointF(c.x() + w * x, c.y() + h * 0.4));
        for (double y = -0.38; y <= 0.38; y += 0.06)
            p.drawLine(QPointF(c.x() - w * 0.3, c.y() + h * y), QPointF(c.x() + w * 0.3, c.y() + h * y));
        p.restore();
        p.setBrush(QColor(230, 214, 186));
        p.drawEllipse(QRectF(c.x() - w * 0.12, c.y() - h * 0.08, w * 0.24, h * 0.14));
        break;
    }
    case Look::BibOveralls: {  // trousers with a bib and two straps
        // Reuses the trousers in a box whose top is lowered by 0.12 of the height, which makes
        // room for the bib. The call restores the painter, so the bib below still gets the tint
        // and outline set before the switch.
        drawSlotSymbol(p, 3, r.adjusted(0, h * 0.12, 0, 0), tint, seed, item);
        // The bib reaches down to -0.18 of the height, below the trousers' waist at about -0.27,
        // so no gap shows between them.
        p.drawRect(QRectF(c.x() - w * 0.17, c.y() - h * 0.38, w * 0.34, h * 0.2));
        pen(dark, std::max(1.5, w / 30));
        p.drawLine(QPointF(c.x() - w * 0.15, c.y() - h * 0.38), QPointF(c.x() - w * 0.2, c.y() - h * 0.46));
        p.drawLine(QPointF(c.x() + w * 0.15, c.y() - h * 0.38), QPointF(c.x() + w * 0.2, c.y() - h * 0.46));
        break;
    }
    case Look::Jar: {  // a wide jar with a screw lid
        p.drawRoundedRect(QRectF(c.x() - w * 0.26, c.y() - h * 0.18, w * 0.52, h * 0.52), w * 0.08, w * 0.08);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - w * 0.28, c.y() - h * 0.32, w * 0.56, h * 0.14));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(c.x() - w * 0.18, c.y(), w * 0.36, h * 0.18));
        break;
    }
    case Look::Wafers: {  // a fan of round scent wafers
        // The discs have a radius of 0.15 of the width but are 0.14 apart, so they overlap; the
        // two alternating tints and heights keep them distinguishable.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? tint : tint.lighter(120));
            p.drawEllipse(QPointF(c.x() - w * 0.21 + i * w * 0.14, c.y() + (i % 2 ? h * 0.06 : -h * 0.06)), w * 0.15, w * 0.15);
        }
        break;
    }
    case Look::Pouch: {  // a belt pouch, a knife handle and a glove out of it
        p.setBrush(QColor(110, 70, 40));
        p.drawRoundedRect(QRectF(c.x() - w * 0.24, c.y() + h * 0.1, w * 0.14, h * 0.28), w * 0.04, w * 0.04);
        p.setBrush(QColor(220, 190, 90));
        // Its top at -0.2 of the height stands out above the pouch, which starts at -0.05 and is
        // drawn afterwards to cover the lower part.
        p.drawRoundedRect(QRectF(c.x() + w * 0.08, c.y() - h * 0.2, w * 0.18, h * 0.3), w * 0.06, w * 0.06);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(c.x() - w * 0.34, c.y() - h * 0.05, w * 0.68, h * 0.42), w * 0.08, w * 0.08);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - w * 0.34, c.y() - h * 0.05, w * 0.68, h * 0.1));
        break;
    }
    case Look::Duffel: {  // a long round bag with two handles
        p.drawRoundedRect(QRectF(c.x() - w * 0.4, c.y() - h * 0.14, w * 0.8, h * 0.42), h * 0.2, h * 0.2);
        // Clears the fill so that the handle and seam are plain strokes across the bag.
        p.setBrush(Qt::NoBrush);
        pen(dark, std::max(1.5, w / 28));
        p.drawArc(QRectF(c.x() - w * 0.16, c.y() - h * 0.34, w * 0.32, h * 0.4), 0, 180 * 16);
        p.drawLine(QPointF(c.x() - w * 0.36, c.y() + h * 0.04), QPointF(c.x() + w * 0.36, c.y() + h * 0.04));
        break;
    }
    case Look::Harness: {  // crossing straps, a buckle and the tether
        p.setBrush(Qt::NoBrush);
        pen(tint, std::max(2.0, w / 14));
        p.drawLine(QPointF(c.x() - w * 0.28, c.y() - h * 0.36), QPointF(c.x() + w * 0.22, c.y() + h * 0.3));
        p.drawLine(QPointF(c.x() + w * 0.28, c.y() - h * 0.36), QPointF(c.x() - w * 0.22, c.y() + h * 0.3));
        p.drawLine(QPointF(c.x() - w * 0.3, c.y() + h * 0.2), QPointF(c.x() + w * 0.3, c.y() + h * 0.2));
        pen(QColor(200, 200, 210), std::max(1.5, w / 30));
        // The straps cross about 0.01 of the height below the centre; the buckle is centred there
        // and drawn after them so that it covers the crossing.
        p.drawRect(QRectF(c.x() - w * 0.07, c.y() - h * 0.05, w * 0.14, h * 0.12));
        p.drawLine(QPointF(c.x(), c.y() - h * 0.05), QPointF(c.x(), c.y() - h * 0.42));
        break;
    }
    case Look::Compass: {  // a folded map under a round compass with its needle
        p.setBrush(QColor(230, 220, 180));
        p.drawRect(QRectF(c.x() - w * 0.4, c.y() - h * 0.1, w * 0.5, h * 0.44));
        pen(QColor(90, 130, 80), std::max(1.0, w / 60));
        p.drawLine(QPointF(c.x() - w * 0.36, c.y() + h * 0.1), QPointF(c.x() + w * 0.05, c.y() + h * 0.02));
        pen(dark, std::max(1.0, w / 60));
        p.setBrush(QColor(240, 240, 235));
        p.drawEllipse(QPointF(c.x() + w * 0.12, c.y() - h * 0.04), w * 0.24, w * 0.24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 20));
        // The tip is set off by a share of the width, not the height, because the dial is a circle
        // with a radius of 0.24 of the width. At 0.2 the needle stays inside it for a box of any
        // proportions.
        QPolygonF needle({QPointF(c.x() + w * 0.12, c.y() - h * 0.04 - w * 0.2), QPointF(c.x() + w * 0.16, c.y() - h * 0.04),
                          QPointF(c.x() + w * 0.08, c.y() - h * 0.04)});
        p.drawPolygon(needle);
        break;
    }
    case Look::Gps: {  // a handheld receiver: screen, keys, aerial
        p.drawRoundedRect(QRectF(c.x() - w * 0.18, c.y() - h * 0.3, w * 0.36, h * 0.68), w * 0.06, w * 0.06);
        p.setBrush(QColor(150, 190, 150));
        p.drawRect(QRectF(c.x() - w * 0.12, c.y() - h * 0.22, w * 0.24, h * 0.24));
        p.setBrush(dark);
        // The aerial's foot meets the top of the case at -0.3 of the height.
        p.drawRect(QRectF(c.x() + w * 0.08, c.y() - h * 0.44, w * 0.06, h * 0.14));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(c.x() - w * 0.08 + i * w * 0.08, c.y() + h * 0.16), w * 0.025, w * 0.025);
        break;
    }
    case Look::Radios: {  // two hand radios side by side
        // Both radios are the same drawing moved by sx; the aerial is on the right side of each,
        // so it is shifted rather than mirrored.
        for (double sx : {-1.0, 1.0}) {
            p.setBrush(tint);
            p.drawRoundedRect(QRectF(c.x() + sx * w * 0.17 - w * 0.13, c.y() - h * 0.2, w * 0.26, h * 0.56), w * 0.05, w * 0.05);
            p.setBrush(dark);
            p.drawRect(QRectF(c.x() + sx * w * 0.17 + w * 0.04, c.y() - h * 0.4, w * 0.05, h * 0.2));
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(c.x() + sx * w * 0.17 - w * 0.08, c.y() - h * 0.1, w * 0.16, h * 0.18));
        }
        break;
    }
    case Look::Headlamp: {  // a head band with the lamp and its beam
        p.setBrush(Qt::NoBrush);
        pen(dark, std::max(2.0, w / 16));
        p.drawEllipse(QRectF(c.x() - w * 0.32, c.y() - h * 0.2, w * 0.52, h * 0.4));
        pen(dark, std::max(1.0, w / 60));
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(c.x() + w * 0.12, c.y() - h * 0.12, w * 0.18, h * 0.24), w * 0.04, w * 0.04);
        // No outline for the beam, since an edge would make the transparent light look solid.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 160, 170));
        // The beam starts at 0.3 of the width, which is the lamp's right edge, and widens from
        // there.
        QPolygonF beam({QPointF(c.x() + w * 0.3, c.y() - h * 0.08), QPointF(c.x() + w * 0.48, c.y() - h * 0.26),
                        QPointF(c.x() + w * 0.48, c.y() + h * 0.26), QPointF(c.x() + w * 0.3, c.y() + h * 0.08)});
        p.drawPolygon(beam);
        break;
    }
    case Look::TrailTape: {  // a roll of tape with its loose end
        p.setBrush(QColor(250, 110, 20));
        p.drawEllipse(QPointF(c.x() - w * 0.08, c.y()), w * 0.26, w * 0.26);
        // The pale disc in the middle reads as the core of the roll. The brush then returns to
        // orange for the loose end, which must match the roll.
        p.setBrush(QColor(230, 220, 200));
        p.drawEllipse(QPointF(c.x() - w * 0.08, c.y()), w * 0.1, w * 0.1);
        p.setBrush(QColor(250, 110, 20));
        QPolygonF end({QPointF(c.x() + w * 0.1, c.y() + h * 0.14), QPointF(c.x() + w * 0.42, c.y() + h * 0.26),
                       QPointF(c.x() + w * 0.4, c.y() + h * 0.36), QPointF(c.x() + w * 0.08, c.y() + h * 0.24)});
        p.drawPolygon(end);
        break;
    }
    case Look::Whistle: {  // a whistle and a round signal mirror
        p.drawRoundedRect(QRectF(c.x() - w * 0.4, c.y() - h * 0.3, w * 0.36, h * 0.2), h * 0.08, h * 0.08);
        p.drawEllipse(QPointF(c.x() - w * 0.08, c.y() - h * 0.16), w * 0.1, w * 0.1);
        p.setBrush(QColor(200, 214, 226));
        p.drawRect(QRectF(c.x() - w * 0.02, c.y() - h * 0.02, w * 0.4, h * 0.36));
        // The small bright disc is the aiming spot of the mirror drawn just before it.
        p.setBrush(QColor(240, 246, 250));
        p.drawEllipse(QPointF(c.x() + w * 0.18, c.y() + h * 0.16), w * 0.06, w * 0.06);
        break;
    }
    case Look::HandWarmers: {  // two warmer packets with wavy heat
        for (int i = 0; i < 2; ++i)
            p.drawRoundedRect(QRectF(c.x() - w * 0.36 + i * w * 0.38, c.y() - h * 0.04 + i * h * 0.06, w * 0.32, h * 0.34),
                              w * 0.04, w * 0.04);
        p.setBrush(Qt::NoBrush);
        pen(QColor(220, 80, 30), std::max(1.0, w / 40));
        // Three upright curves of heat rise from the packets; the control points lie on opposite
        // sides, which bends each into an S.
        for (int i = 0; i < 3; ++i) {
            QPainterPath wave;
            const double x = c.x() - w * 0.2 + i * w * 0.2;
            wave.moveTo(x, c.y() - h * 0.1);
            wave.cubicTo(x - w * 0.05, c.y() - h * 0.2, x + w * 0.05, c.y() - h * 0.28, x, c.y() - h * 0.4);
            p.drawPath(wave);
        }
        break;
    }
    case Look::SurvivalTin: {  // a tin with its lid and a red cross-less band
        p.drawRoundedRect(QRectF(c.x() - w * 0.36, c.y() - h * 0.18, w * 0.72, h * 0.46), w * 0.05, w * 0.05);
        p.setBrush(dark);
        // The lid is slightly wider than the tin and overlaps its top edge, so it has to be drawn
        // after it.
        p.drawRect(QRectF(c.x() - w * 0.38, c.y() - h * 0.26, w * 0.76, h * 0.12));
        p.setBrush(QColor(250, 110, 20));
        p.drawRect(QRectF(c.x() - w * 0.36, c.y() + h * 0.02, w * 0.72, h * 0.08));
        break;
    }
    // The looks that returned from the first switch don't get here; a look with no case in either
    // switch draws nothing.
    default:
        break;
    }
    p.restore();
}

// The subject of an item from its name; an item no subject names is drawn
// as its slot's symbol, and the content check reports it.
std::optional<ItemSubject> subjectFor(const ItemInfo& info) { return subjectOf(info.name); }

// Decides colour and shape from the item's name, ignoring letter case, before falling back on its
// slot. The item number is used twice: as the seed and as the number that selects a variant of the
// symbol.
void drawItem(QPainter& p, const ItemInfo& info, int item, const QRectF& r)
{
    // An item named for its blaze orange is drawn in it.
    const QColor tint = info.name.contains(QStringLiteral("Blaze"), Qt::CaseInsensitive) ||
                                info.name.contains(QStringLiteral("Deterrent"), Qt::CaseInsensitive)
                            ? QColor(250, 110, 20)
                            : slotTint(info.slot, item);
    // Affects the coat look alone. An item drawn by its slot symbol shows blotches according to
    // its odd or even number instead.
    const bool camo = info.name.contains(QStringLiteral("Camouflage"), Qt::CaseInsensitive);
    if (const auto subject = subjectFor(info))
        drawLook(p, subject->look, r, tint, static_cast<uint32_t>(item), item, camo);
    else
        drawSlotSymbol(p, info.slot, r, tint, static_cast<uint32_t>(item), item);
}

// Lays canvas and a soft light, then the drawing in the upper three quarters and the name beneath
// it. An item with an empty name gets no caption.
QImage item(const PictureEntry& e, const ArtInputs& in)
{
    QImage img = blank(e.size);
    const ItemInfo info = itemInfo(e.param, in);
    fillCanvas(img, img.rect(), QColor(210, 200, 176), 1600 + static_cast<uint32_t>(e.param));
    QPainter p(&img);
    const int w = e.size.width(), h = e.size.height();
    // A pale light that is strongest behind the drawing and fully transparent at half the width,
    // so it leaves no edge on the canvas.
    QRadialGradient g(QPointF(w / 2.0, h * 0.45), w * 0.5);
    g.setColorAt(0, QColor(255, 250, 235, 150));
    g.setColorAt(1, QColor(255, 250, 235, 0));
    p.fillRect(img.rect(), g);
    // The box ends at 0.77 of the height, just above the caption, which starts at 0.78.
    drawItem(p, info, e.param, QRectF(w * 0.18, h * 0.05, w * 0.64, h * 0.72));
    if (!info.name.isEmpty()) {
        p.setFont(sansFont(11, true));
        p.setPen(kInk);
        p.drawText(QRectF(4, h * 0.78, w - 8, h * 0.2), Qt::AlignCenter | Qt::TextWordWrap, info.name);
    }
    p.setPen(QPen(QColor(120, 100, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

// The slot icons' ground: a light card with a thin brown edge; `draw` fills
// the inside.
template <typename Draw>
QImage iconCard(const QSize& size, Draw draw)
{
    QImage img = blank(size);
    img.fill(QColor(232, 224, 204));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 120, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    // The inset of one pixel keeps the drawing's box off the border. draw runs while the painter
    // is open and finds the border's pen and an empty brush set, so it has to choose its own.
    draw(p, QRectF(1, 1, size.width() - 2, size.height() - 2));
    return img;
}

// The inventory's small picture of one item: the catalog's drawing on the
// slot icons' ground.
QImage itemIcon(const PictureEntry& e, const ArtInputs& in)
{
    // Capturing by reference is fine here because iconCard calls the function before it returns
    // and doesn't keep it.
    return iconCard(e.size, [&](QPainter& p, const QRectF& inside) { drawItem(p, itemInfo(e.param, in), e.param, inside); });
}

QImage slotIcon(const PictureEntry& e)
{
    // Slots 7 and 8 need an item number to choose a drawing: 1 gives the binoculars and 8 a tube
    // call. The 13 for the others is odd, so the coat in slot 2 shows its camouflage.
    const int sampleItem = e.param == 7 ? 1 : e.param == 8 ? 8 : 13;
    return iconCard(e.size, [&](QPainter& p, const QRectF& inside) {
        // The tint is taken for item 0, so an icon's colour depends on the slot alone.
        drawSlotSymbol(p, e.param, inside, slotTint(e.param, 0), 3, sampleItem);
    });
}

// --- weapons --------------------------------------------------------------

// The expansion set's own guns where they differ from the base set's: a
// bolt-action pistol (5), a lever-action carbine (6), a falling-block
// buffalo rifle (7).
void drawExpansionGun(QPainter& p, const QRectF& r, int weapon)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // x0 is the left edge and y the line of the action, 45 percent down the box; the parts are
    // placed from these two, with negative offsets above the line.
    const double x0 = r.left(), y = r.top() + h * 0.45;
    const QColor steel(54, 58, 64);
    const QColor wood = weapon == 7 ? QColor(150, 96, 50) : QColor(128, 78, 40);
    p.setPen(QPen(QColor(20, 20, 24), 1.2));
    if (weapon == 5) {
        // bolt-action pistol: a long barrel over a short wooden stock, bolt knob on top
        p.setBrush(steel);
        p.drawRect(QRectF(x0 + w * 0.28, y - h * 0.1, w * 0.6, h * 0.08));
        p.drawRect(QRectF(x0 + w * 0.2, y - h * 0.14, w * 0.16, h * 0.14));
        // The bolt knob stands above the receiver, and the short line after it joins the two.
        p.drawEllipse(QPointF(x0 + w * 0.26, y - h * 0.2), h * 0.04, h * 0.04);
        p.drawLine(QPointF(x0 + w * 0.26, y - h * 0.16), QPointF(x0 + w * 0.28, y - h * 0.1));
        p.setBrush(wood);
        QPainterPath grip;
        grip.moveTo(x0 + w * 0.12, y - h * 0.02);
        grip.lineTo(x0 + w * 0.4, y - h * 0.02);
        grip.lineTo(x0 + w * 0.42, y + h * 0.06);
        grip.lineTo(x0 + w * 0.22, y + h * 0.08);
        grip.lineTo(x0 + w * 0.16, y + h * 0.4);
        grip.lineTo(x0 + w * 0.07, y + h * 0.38);
        grip.closeSubpath();
        p.drawPath(grip);
    } else {
        // Weapons 6 and 7 share this stock and the receiver after it; they differ from the barrel
        // onwards.
        QPainterPath stock;
        stock.moveTo(x0 + w * 0.02, y + h * 0.02);
        stock.lineTo(x0 + w * 0.04, y + h * 0.3);
        stock.quadTo(x0 + w * 0.2, y + h * 0.18, x0 + w * 0.3, y + h * 0.1);
        stock.lineTo(x0 + w * 0.3, y - h * 0.03);
        stock.quadTo(x0 + w * 0.15, y - h * 0.05, x0 + w * 0.02, y + h * 0.02);
        p.setBrush(wood);
        p.drawPath(stock);
        p.setBrush(steel);
        p.drawRect(QRectF(x0 + w * 0.3, y - h * 0.07, w * 0.12, h * 0.12));
        if (weapon == 6) {
            // lever-action carbine: short barrel over a tube magazine, a wooden forend and the lever loop
            p.drawRect(QRectF(x0 + w * 0.42, y - h * 0.06, w * 0.4, h * 0.04));
            // The magazine tube runs under the barrel and ends at 0.78 of the width, a little
            // short of the muzzle at 0.82. The forend is drawn after both so that it wraps them.
            p.drawRect(QRectF(x0 + w * 0.42, y - h * 0.015, w * 0.36, h * 0.035));
            p.setBrush(wood);
            p.drawRoundedRect(QRectF(x0 + w * 0.44, y - h * 0.03, w * 0.2, h * 0.07), 3, 3);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(steel, 3));
            // With the brush cleared the lever is a ring, and its upper part crosses the lower
            // edge of the receiver.
            p.drawEllipse(QRectF(x0 + w * 0.27, y + h * 0.04, w * 0.12, h * 0.16));
        } else {
            // buffalo rifle: a long heavy octagon barrel, tang sight, falling-block lever
            p.drawRect(QRectF(x0 + w * 0.42, y - h * 0.065, w * 0.56, h * 0.06));
            p.drawRect(QRectF(x0 + w * 0.27, y - h * 0.16, w * 0.015, h * 0.1));
            p.setBrush(wood);
            p.drawRoundedRect(QRectF(x0 + w * 0.44, y - h * 0.005, w * 0.18, h * 0.06), 3, 3);
            p.setPen(QPen(steel, 2.5));
            p.setBrush(Qt::NoBrush);
            // Starting at 180 degrees and turning another 180 counterclockwise gives the lower
            // half of the ellipse, so the lever hangs below the receiver.
            p.drawArc(QRectF(x0 + w * 0.31, y, w * 0.1, h * 0.16), 180 * 16, 180 * 16);
        }
    }
    p.restore();
}

// Draws a weapon by the numbers of weaponName: 8 and 9 are bows, 5 the handgun, and the rest share
// a stock, action and barrel with extras for some. Both sets use the same drawings except for 5 to
// 7, which the expansion flag hands over.
void drawLongGun(QPainter& p, const QRectF& r, int weapon, bool expansion = false)
{
    // Done before the painter state is saved, so this early return has nothing to restore.
    if (expansion && weapon >= 5 && weapon <= 7) {
        drawExpansionGun(p, r, weapon);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    const double x0 = r.left(), y = r.top() + h * 0.45;
    const QColor wood = weapon == 7 ? QColor(120, 60, 30) : QColor(140, 86, 44);
    const QColor steel(54, 58, 64);
    // The bows and the handgun below share no parts with the long guns, so they finish here; each
    // of these branches has to restore the painter itself before returning.
    if (weapon == 8 || weapon == 9) {
        // bows: riser, limbs and the string, drawn across the picture
        QPainterPath bow;
        const double cx = x0 + w * 0.5;
        // Weapon 8 is one even curve. Weapon 9 is two mirrored halves that meet at the centre,
        // with control points that turn the limb tips back.
        if (weapon == 8) {
            bow.moveTo(x0 + w * 0.1, y + h * 0.05);
            bow.quadTo(cx, y - h * 0.55, x0 + w * 0.9, y + h * 0.05);
        } else {
            bow.moveTo(x0 + w * 0.06, y - h * 0.05);
            bow.cubicTo(x0 + w * 0.25, y + h * 0.05, cx - w * 0.15, y - h * 0.5, cx, y - h * 0.4);
            bow.cubicTo(cx + w * 0.15, y - h * 0.5, x0 + w * 0.75, y + h * 0.05, x0 + w * 0.94, y - h * 0.05);
        }
        p.setPen(QPen(weapon == 8 ? QColor(150, 156, 166) : QColor(110, 60, 30), h * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bow);
        p.setPen(QPen(QColor(230, 226, 210), 1.2));
        // The string's ends repeat the start and end points of the bow's path for the same weapon,
        // so a change to the limbs has to be made here too.
        p.drawLine(QPointF(x0 + w * (weapon == 8 ? 0.1 : 0.06), y + h * (weapon == 8 ? 0.05 : -0.05)),
                   QPointF(x0 + w * (weapon == 8 ? 0.9 : 0.94), y + h * (weapon == 8 ? 0.05 : -0.05)));
        p.setPen(QPen(QColor(60, 40, 30), h * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - w * 0.04, y - h * 0.38), QPointF(cx + w * 0.04, y - h * 0.38));
        // an arrow on the string
        p.setPen(QPen(QColor(170, 140, 90), 2));
        p.drawLine(QPointF(cx, y - h * 0.3), QPointF(cx, y + h * 0.45));
        p.restore();
        return;
    }
    if (weapon == 5) {
        // handgun, drawn larger: frame, cylinder, grip, long barrel
        p.setPen(QPen(QColor(20, 20, 24), 1.2));
        p.setBrush(steel);
        p.drawRect(QRectF(x0 + w * 0.3, y - h * 0.12, w * 0.5, h * 0.1));
        p.drawRoundedRect(QRectF(x0 + w * 0.22, y - h * 0.2, w * 0.14, h * 0.25), 4, 4);
        p.setBrush(wood);
        QPainterPath grip;
        grip.moveTo(x0 + w * 0.2, y);
        grip.lineTo(x0 + w * 0.14, y + h * 0.4);
        grip.lineTo(x0 + w * 0.24, y + h * 0.42);
        grip.lineTo(x0 + w * 0.3, y + h * 0.02);
        p.drawPath(grip);
        p.restore();
        return;
    }
    // stock
    QPainterPath stock;
    // Traced from the top of the butt down, forward along the belly to the end of the forend at
    // 0.62 of the width, then back over the top to the start.
    stock.moveTo(x0 + w * 0.02, y + h * 0.02);
    stock.lineTo(x0 + w * 0.04, y + h * 0.32);
    stock.quadTo(x0 + w * 0.2, y + h * 0.2, x0 + w * 0.3, y + h * 0.12);
    stock.lineTo(x0 + w * 0.62, y + h * 0.08);
    stock.lineTo(x0 + w * 0.62, y - h * 0.02);
    stock.lineTo(x0 + w * 0.3, y - h * 0.03);
    stock.quadTo(x0 + w * 0.15, y - h * 0.05, x0 + w * 0.02, y + h * 0.02);
    p.setPen(QPen(wood.darker(170), 1.2));
    p.setBrush(wood);
    p.drawPath(stock);
    // action and barrel
    p.setBrush(steel);
    p.drawRect(QRectF(x0 + w * 0.3, y - h * 0.07, w * 0.22, h * 0.09));
    // Weapon 6, the shotgun, has a slightly shorter and clearly thicker barrel, 0.07 of the height
    // against 0.045. The barrel starts at 0.5, inside the action that ends at 0.52, so the two
    // join without a gap.
    const double barrelEnd = weapon == 6 ? 0.97 : 0.98;
    p.drawRect(QRectF(x0 + w * 0.5, y - h * 0.05, w * (barrelEnd - 0.5), h * (weapon == 6 ? 0.07 : 0.045)));
    // Weapons 1 to 4 are the rifles that carry a scope: a tube with a wider piece over each end.
    if (weapon >= 1 && weapon <= 4) {
        // scope with its mounts
        p.drawRoundedRect(QRectF(x0 + w * 0.3, y - h * 0.22, w * 0.26, h * 0.1), 4, 4);
        p.drawRoundedRect(QRectF(x0 + w * 0.27, y - h * 0.25, w * 0.06, h * 0.16), 3, 3);
        p.drawRoundedRect(QRectF(x0 + w * 0.53, y - h * 0.24, w * 0.07, h * 0.14), 3, 3);
        if (weapon == 2 || weapon == 4) {  // bolt handle
            p.drawLine(QPointF(x0 + w * 0.36, y), QPointF(x0 + w * 0.34, y + h * 0.12));
            p.drawEllipse(QPointF(x0 + w * 0.34, y + h * 0.13), h * 0.03, h * 0.03);
        }
    }
    if (weapon == 7) {  // ramrod under the barrel and a hammer
        p.setPen(QPen(QColor(90, 70, 40), 2));
        // The ramrod runs below the barrel and past the end of the stock at 0.62.
        p.drawLine(QPointF(x0 + w * 0.6, y + h * 0.05), QPointF(x0 + w * 0.95, y + h * 0.03));
        p.setBrush(steel);
        p.drawRect(QRectF(x0 + w * 0.33, y - h * 0.14, w * 0.02, h * 0.07));
    }
    // trigger guard
    p.setPen(QPen(steel, 2));
    p.setBrush(Qt::NoBrush);
    // Half an ellipse from 180 degrees on, counterclockwise, which is its lower half: the guard
    // hangs open towards the action.
    p.drawArc(QRectF(x0 + w * 0.33, y, w * 0.07, h * 0.14), 180 * 16, 180 * 16);
    p.restore();
}

// Shows the weapon on wood with its number and name. One parameter carries both facts: values from
// kExpansionMark up mean the expansion set, and the remainder is the weapon, so the mark plus 5 is
// that set's weapon 5.
QImage weaponPicture(const PictureEntry& e)
{
    const bool expansion = e.param >= kExpansionMark;
    const int weapon = e.param % kExpansionMark;
    QImage img = blank(e.size);
    // The seed uses the full parameter with the mark, so the same weapon number gets different
    // grain in the two sets.
    fillWood(img, img.rect(), QColor(190, 150, 100), 1700 + static_cast<uint32_t>(e.param));
    QPainter p(&img);
    drawLongGun(p, QRectF(10, 8, e.size.width() - 20, e.size.height() - 20), weapon, expansion);
    p.setFont(serifFont(12, true));
    p.setPen(kInk);
    // The caption is right-aligned in the bottom 20 pixels; the first arg call fills the number
    // and the second the name, which comes from the same set as the drawing.
    p.drawText(QRectF(8, e.size.height() - 20, e.size.width() - 16, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("No. %1  %2").arg(weapon).arg(QString::fromLatin1(weaponName(weapon, expansion))));
    return img;
}

// Draws a small weapon on the same card colours as the slot icons. The parameter is taken as a
// plain weapon number, and drawLongGun's expansion flag is left at its default, so 5 to 7 show the
// base set's guns.
QImage weaponIcon(const PictureEntry& e)
{
    QImage img = blank(e.size);
    img.fill(QColor(232, 224, 204));
    QPainter p(&img);
    p.setPen(QPen(QColor(140, 120, 90), 1));
    p.drawRect(QRectF(0.5, 0.5, e.size.width() - 1, e.size.height() - 1));
    // Number 0 is "No Weapon Selected" and gets a dashed outline, like an empty equipment slot.
    if (e.param == 0) {
        p.setPen(QPen(QColor(150, 140, 120), 2, Qt::DashLine));
        p.drawRoundedRect(QRectF(8, 6, e.size.width() - 16, e.size.height() - 12), 4, 4);
    } else {
        drawLongGun(p, QRectF(2, 2, e.size.width() - 4, e.size.height() - 4), e.param);
    }
    return img;
}

}  // namespace

// Routes an entry to its painter. The catalog data in `in` matters to the two item pictures alone,
// and the three tag pictures and two endings share one function each. A painter kind not listed
// here gives a null image, which a caller can test with isNull().
QImage paintThing(const PictureEntry& e, const ArtInputs& in)
{
    switch (e.painter) {
    case Painter::WorldMap: return worldMap(e);
    case Painter::Night: return night(e);
    case Painter::EndGood: return endPicture(e, true);
    case Painter::EndBad: return endPicture(e, false);
    case Painter::Jail: return jail(e);
    case Painter::Loading: return loading(e);
    case Painter::SponsorLogo: return sponsorLogo(e);
    case Painter::Species: return species(e);
    case Painter::Tag: return tag(e, 0);
    case Painter::FilledTag: return tag(e, 1);
    case Painter::NotHuntableTag: return tag(e, 2);
    case Painter::Item: return item(e, in);
    case Painter::SlotIcon: return slotIcon(e);
    case Painter::ItemIcon: return itemIcon(e, in);
    case Painter::WeaponPicture: return weaponPicture(e);
    case Painter::WeaponIcon: return weaponIcon(e);
    default: return {};
    }
}

}  // namespace rw::art

// Backgrounds of the full screens and the dialog screens, the hunt screen's
// bars and the optics frames. Each leaves its middle calm for the controls
// the screen places on it and puts its title in the top band.
#include "art.h"
#include "item_subjects.h"
#include "noise.h"

#include <QPainterPath>

#include <cmath>

namespace rw::art {

namespace {

const QColor kWalnut(112, 72, 40);
const QColor kPine(160, 112, 64);
const QColor kLeather(104, 58, 30);
const QColor kCanvas(176, 160, 120);
const QColor kPaper(232, 218, 186);
const QColor kInk(44, 28, 14);

// The pixels start uninitialised, so each painter here must cover the whole size before it
// returns. RGB32 stores four bytes per pixel, which is what lets paintVista treat a scan line as
// an array of QRgb.
QImage blank(QSize s) { return QImage(s, QImage::Format_RGB32); }

// A quick landscape for splash and menu pictures: sky, three ridges, a
// line of timber and a meadow, morning light from the left.
void paintVista(QImage& img, const QRect& r, uint32_t seed, bool autumn)
{
    // Sky and ridges are written straight into scan lines with no clipping, so r must lie wholly
    // inside img and img must be RGB32. The layers go from back to front, each covering part of
    // the one before.
    const int w = r.width(), h = r.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(r.top() + y));
        const double t = double(y) / h;
        // The weight reaches 1 at t = 1 / 1.7, about 59 percent of the way down; the clamp keeps
        // the warm horizon colour from there on.
        const QColor sky = mix(QColor(92, 140, 196), QColor(246, 214, 168), std::min(1.0, t * 1.7));
        for (int x = 0; x < w; ++x) {
            const double cloud = fbm(x / double(w), y / double(h) * 3, seed, 4, 5, false);
            // Noise up to 0.52 leaves clear sky, and clouds thin out towards the ground. Noise of
            // 0.72 gives a weight of 0.2 * 3 = 0.6 at the top row but 0.3 halfway down.
            const double c = std::max(0.0, cloud - 0.52) * 3 * (1 - t);
            line[r.left() + x] = mix(sky, QColor(255, 248, 236), std::min(1.0, c)).rgb();
        }
    }
    const QColor ridges[] = {QColor(132, 150, 170), QColor(92, 112, 118), QColor(58, 78, 66)};
    // Far ridge first: each one fills every column down to the bottom, so the next, lower and
    // flatter, hides its foot. With h = 480, k = 0 and n = 0.5, base is 216 and the crest lies 0.2
    // * 480 * 0.35 = 33.6 higher, at row 182.
    for (int k = 0; k < 3; ++k) {
        const double base = h * (0.45 + 0.1 * k);
        for (int x = 0; x < w; ++x) {
            const double n = fbm(x / double(w), k * 3.1, seed + 11U * static_cast<uint32_t>(k), 3 + k, 5, false);
            const int top = int(base - (n - 0.3) * h * (0.35 - 0.08 * k));
            // A crest can rise above the picture, and the clamp keeps scanLine off negative rows.
            // The shading below still measures from the unclamped top, so a cut-off peak keeps the
            // tone it would have at that depth.
            for (int y = std::max(0, top); y < h; ++y) {
                const double shadeF = 1 - 0.25 * double(y - top) / h;
                reinterpret_cast<QRgb*>(img.scanLine(r.top() + y))[r.left() + x] = shade(ridges[k].rgb(), shadeF);
            }
        }
    }
    // The painter opens only after the direct pixel writes and closes on return, which leaves the
    // image free for the caller's own painter; an image can have only one active painter.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // All trees and tufts draw from this one sequence, so adding, removing or reordering a draw
    // changes everything planted after it, though the seed stays the same.
    Rng rng(seed);
    const double treeLine = h * 0.72;
    // The counts follow the width to keep the density alike at each resolution: 640 pixels give 71
    // trees and, further down, 128 grass tufts.
    for (int i = 0; i < w / 9; ++i) {
        const double x = r.left() + rng.range(0, w);
        const double th = h * rng.range(0.08, 0.16);
        // With autumn false the short circuit takes no number from rng and every tree is a
        // conifer. With it true, about six trees in ten are broadleaf.
        if (autumn && rng.uniform() < 0.6) {
            const QColor crowns[] = {QColor(196, 92, 34), QColor(214, 150, 40), QColor(160, 48, 30), QColor(120, 120, 40)};
            drawBroadleaf(p, QPointF(x, r.top() + treeLine + rng.range(0, h * 0.04)), th, crowns[rng.below(4)], rng.next());
        } else {
            drawConifer(p, QPointF(x, r.top() + treeLine + rng.range(0, h * 0.04)), th, QColor(38, 70, 44), rng.next());
        }
    }
    QLinearGradient g(0, r.top() + treeLine, 0, r.bottom());
    g.setColorAt(0, QColor(150, 140, 70));
    g.setColorAt(1, QColor(90, 84, 40));
    // Painted after the trees and starting 0.02 h below the tree line, so it buries the feet of
    // those planted lower, which may stand up to 0.04 h below the line. The rectangle runs 0.02 h
    // past the bottom of r; when r is the whole image, the painter clips that.
    p.fillRect(QRectF(r.left(), r.top() + treeLine + h * 0.02, w, h - treeLine), g);
    for (int i = 0; i < w / 5; ++i)
        drawGrassTuft(p, QPointF(r.left() + rng.range(0, w), r.top() + rng.range(treeLine + h * 0.05, h)), h * rng.range(0.02, 0.05),
                      QColor(170, 150, 80), rng.next());
}

// Paints rows 0 to bandH, plus a highlight line two pixels below the band. The area below must
// therefore be filled first, or it would cover that line. An empty title leaves bare wood and
// rivets. The pen of p is changed, so callers set their own afterwards.
void titleBand(QImage& img, QPainter& p, const QString& title, int bandH, uint32_t seed)
{
    fillWood(img, QRect(0, 0, img.width(), bandH), kWalnut, seed);
    p.setPen(QPen(QColor(30, 18, 8), 2));
    p.drawLine(0, bandH, img.width(), bandH);
    p.setPen(QPen(QColor(220, 180, 120, 90), 1));
    p.drawLine(0, bandH + 2, img.width(), bandH + 2);
    if (!title.isEmpty())
        outlinedText(p, QRectF(0, 0, img.width(), bandH), title, serifFont(bandH * 0.58), QColor(244, 222, 170), QColor(40, 22, 8));
    rivet(p, QPointF(bandH * 0.35, bandH * 0.5), bandH * 0.12);
    rivet(p, QPointF(img.width() - bandH * 0.35, bandH * 0.5), bandH * 0.12);
}

QImage huntTop(const PictureEntry& e)
{
    QImage img = blank(e.size);
    // Turns the letter into an index into resolutions(), so it depends on the order of that list:
    // '6' picks entry 0 with a bar of 106, '8' entry 1, and anything else entry 2. The bar must
    // match the height of the panel pictures laid over it.
    const int bar = resolutions()[e.letter == '6' ? 0 : e.letter == '8' ? 1 : 2].barHeight;
    // The added 1 makes up for the integer division: 106 / 3 + 1 = 36, and three times 36 covers
    // the 106 rows.
    fillPlanks(img, QRect(0, 0, e.size.width(), bar), kWalnut, 101, bar / 3 + 1);
    fillLeather(img, QRect(0, bar, e.size.width(), e.size.height() - bar), QColor(60, 44, 30), 102);
    QPainter p(&img);
    p.setPen(QPen(QColor(20, 12, 6), 3));
    p.drawLine(0, bar, e.size.width(), bar);
    return img;
}

// Serves both bar panels, whose widths come from the table: on a 640-wide screen the left one is
// 256 and the right one 384, which together fill the bar.
QImage panel(const PictureEntry& e, bool left)
{
    QImage img = blank(e.size);
    if (left)
        fillLeather(img, img.rect(), kLeather, 201);
    else
        fillCanvas(img, img.rect(), QColor(128, 116, 84), 202);
    QPainter p(&img);
    stitchedBorder(p, QRectF(img.rect()).adjusted(4, 4, -4, -4), left ? QColor(226, 196, 140) : QColor(70, 52, 30));
    raisedFrame(p, img.rect(), left ? QColor(80, 44, 20) : QColor(96, 80, 50), 3);
    // Radius and inset both come from the height, so each rivet sits equally far from its two
    // edges however wide the panel is: at height 106 the radius is 4.24 and the centre lies 12.72
    // in.
    const double rr = e.size.height() * 0.04;
    rivet(p, QPointF(rr * 3, rr * 3), rr);
    rivet(p, QPointF(e.size.width() - rr * 3, rr * 3), rr);
    rivet(p, QPointF(rr * 3, e.size.height() - rr * 3), rr);
    rivet(p, QPointF(e.size.width() - rr * 3, e.size.height() - rr * 3), rr);
    return img;
}

QImage blankPanel(const PictureEntry& e)
{
    QImage img = blank(e.size);
    fillWood(img, img.rect(), kPine, 301);
    QPainter p(&img);
    raisedFrame(p, img.rect(), QColor(90, 56, 28), 4);
    const double h = e.size.height();
    p.setRenderHint(QPainter::Antialiasing);
    // Burned-in brand: a ridge line over the name.
    QPainterPath ridge;
    // The brand is centred and scaled by height alone. The ridge spans 2.4 h, about 254 pixels at
    // height 106, which fits the 384-pixel panel; a much narrower panel would cut it off.
    const double cx = e.size.width() / 2.0;
    ridge.moveTo(cx - h * 1.2, h * 0.42);
    ridge.lineTo(cx - h * 0.5, h * 0.18);
    ridge.lineTo(cx - h * 0.2, h * 0.3);
    ridge.lineTo(cx + h * 0.25, h * 0.1);
    ridge.lineTo(cx + h * 1.2, h * 0.42);
    p.setPen(QPen(QColor(60, 30, 10, 200), h * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(ridge);
    titleText(p, QRectF(0, h * 0.38, e.size.width(), h * 0.45), QStringLiteral("RIDGEWILD"), h * 0.36, QColor(60, 30, 10));
    return img;
}

QImage splash(const PictureEntry& e)
{
    QImage img = blank(e.size);
    paintVista(img, img.rect(), 401, true);
    // Comes before the titles, so that only the landscape is darkened and the lettering keeps its
    // full brightness.
    vignette(img, 0.5);
    QPainter p(&img);
    const double h = e.size.height();
    outlinedText(p, QRectF(0, h * 0.06, e.size.width(), h * 0.18), QStringLiteral("Ridgewild"), serifFont(h * 0.15),
                 QColor(252, 236, 200), QColor(40, 24, 10, 220));
    outlinedText(p, QRectF(0, h * 0.22, e.size.width(), h * 0.07), QStringLiteral("A Hunting Season in Four Wild Places"),
                 serifFont(h * 0.035, false, true), QColor(250, 240, 220), QColor(30, 20, 10, 200));
    return img;
}

QImage postcard(const PictureEntry& e)
{
    QImage img = blank(e.size);
    fillWood(img, img.rect(), QColor(96, 62, 36), 501);
    // One margin taken from the width serves all four sides, so the wood shows evenly: 640 / 24
    // gives 26 pixels.
    const int m = e.size.width() / 24;
    const QRect card(m, m, e.size.width() - 2 * m, e.size.height() - 2 * m);
    fillPaper(img, card, kPaper, 502);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 40, 30), 2));
    p.drawRect(QRectF(card).adjusted(8, 8, -8, -8));
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.drawRect(QRectF(card).adjusted(13, 13, -13, -13));
    const double h = e.size.height();
    titleText(p, QRectF(card.left(), card.top() + h * 0.03, card.width(), h * 0.09), QStringLiteral("Greetings from Hunting Country"),
              h * 0.055, kInk);
    // The stamp low in the middle, between the Quick Hunt button and Start
    // the Hunt and under the world's description, where no control of the
    // world selection covers it. No postmark: a bare ring beside it read as
    // a stray outline on the form.
    const QRectF stamp(card.left() + h * 0.50, card.bottom() - h * 0.16, h * 0.09, h * 0.11);
    p.setPen(QPen(QColor(120, 30, 30), 1.5, Qt::DotLine));
    p.setBrush(QColor(200, 160, 110));
    p.drawRect(stamp);
    // The tree stands 4 pixels above the stamp's lower edge. At h = 480 the stamp is 52.8 high and
    // the tree 39.6, which leaves about 9 pixels free above it.
    drawConifer(p, QPointF(stamp.center().x(), stamp.bottom() - 4), stamp.height() * 0.75, QColor(40, 80, 50), 7);
    return img;
}

QImage mainMenu(const PictureEntry& e)
{
    QImage img = blank(e.size);
    fillPlanks(img, img.rect(), QColor(104, 68, 40), 601, e.size.height() / 12 + 1);
    QPainter p(&img);
    const double w = e.size.width(), h = e.size.height();
    const QRectF board(w * 0.2, h * 0.12, w * 0.6, h * 0.78);
    // The painter is closed while fillCanvas writes to the image directly. Beginning again resets
    // pen, brush and hints to their defaults, so any setting the frame and title need must be made
    // after that.
    p.end();
    fillCanvas(img, board.toRect(), QColor(150, 120, 80), 602);
    p.begin(&img);
    raisedFrame(p, board, QColor(84, 50, 24), std::max(6.0, w / 90));
    titleText(p, QRectF(0, h * 0.01, w, h * 0.1), QStringLiteral("Ridgewild Lodge"), h * 0.06, QColor(250, 228, 180));
    // Steps 12 pixels from each corner towards the middle; comparing the corner with the picture's
    // centre gives the sign for each axis.
    for (QPointF c : {board.topLeft(), board.topRight(), board.bottomLeft(), board.bottomRight()})
        rivet(p, c + QPointF(c.x() < w / 2 ? 12 : -12, c.y() < h / 2 ? 12 : -12), std::max(3.0, w / 200));
    return img;
}

// Fills the body by kind, lays the title band over the top, then adds the details of that kind.
// The param must be a valid DialogKind: dialogDef indexes its array unchecked, before the switch
// could fall back to its default.
QImage dialog(const PictureEntry& e)
{
    QImage img = blank(e.size);
    const int w = e.size.width(), h = e.size.height();
    // At the table's sizes the division decides: heights 369, 468 and 607 give bands of 33, 42 and
    // 55. The minimum of 28 matters only for smaller pictures.
    const int band = std::max(28, h / 11);
    const DialogDef& d = dialogDef(e.param);
    const uint32_t seed = 700 + static_cast<uint32_t>(e.param);
    const QRect body(0, band, w, h - band);
    switch (e.param) {
    case DlgWeapon: fillPlanks(img, body, QColor(120, 80, 46), seed, h / 8 + 1); break;
    case DlgCatalog: fillPaper(img, body, QColor(236, 224, 196), seed); break;
    case DlgInventory: fillCanvas(img, body, kCanvas, seed); break;
    case DlgLicense: fillPaper(img, body, QColor(226, 230, 206), seed); break;
    case DlgAward: fillPaper(img, body, QColor(240, 228, 196), seed); break;
    case DlgTrophy: fillLeather(img, body, QColor(110, 30, 24), seed); break;
    case DlgTest: fillPaper(img, body, QColor(236, 232, 214), seed); break;
    case DlgGuide: fillLeather(img, body, QColor(70, 62, 36), seed); break;
    default: fillCanvas(img, body, QColor(120, 110, 84), seed); break;
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    titleBand(img, p, QString::fromUtf8(d.title), band, seed + 1);
    // Light paper needs dark rules to show up, while leather, canvas and planks need pale ones.
    const bool paper = e.param == DlgCatalog || e.param == DlgLicense || e.param == DlgAward || e.param == DlgTest;
    const QColor line = paper ? QColor(120, 80, 40, 150) : QColor(240, 210, 150, 120);
    p.setPen(QPen(line, 1.5));
    // Keeps the border an outline; a brush would paint over the body. The rounded rectangles of
    // the licence and award rely on this too.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, band + 8, w - 16, h - band - 16));
    if (e.param == DlgLicense || e.param == DlgAward) {
        // engraved guilloche border of an official paper
        p.setPen(QPen(QColor(60, 100, 70, 90), 0.8));
        // Each step moves in by 4 on every side, hence 8 off width and height: the insets are 14,
        // 18 and 22.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(14 + 4 * i, band + 14 + 4 * i, w - 28 - 8 * i, h - band - 28 - 8 * i), 10, 10);
        titleText(p, QRectF(0, h - 30, w, 24), e.param == DlgLicense ? QStringLiteral("Issued under the game laws of the state")
                                                                      : QStringLiteral("Awarded for a fair chase trophy"),
                  13, QColor(70, 80, 60), Qt::AlignCenter);
    }
    if (e.param == DlgTest) {
        // ruled lines of a test paper, faint so the statements read over them
        p.setPen(QPen(QColor(110, 140, 190, 70), 1));
        // The spacing grows with the height but never drops below 18 pixels: a height of 369 gives
        // 23.
        for (int y = band + 40; y < h - 20; y += std::max(18, h / 16))
            p.drawLine(20, y, w - 20, y);
        p.setPen(QPen(QColor(200, 80, 80, 90), 1));
        p.drawLine(48, band + 10, 48, h - 10);
    }
    if (e.param == DlgTrophy || e.param == DlgGuide) {
        stitchedBorder(p, QRectF(14, band + 14, w - 28, h - band - 28), QColor(230, 200, 140, 200));
        // gold tooling in the corners
        p.setPen(QPen(QColor(214, 176, 90, 170), 1.5));
        for (QPointF c : {QPointF(24, band + 24), QPointF(w - 24, band + 24), QPointF(24, h - 24), QPointF(w - 24, h - 24)})
            p.drawEllipse(c, 5, 5);
    }
    if (e.param == DlgPeople) {
        // frame for the speaker's picture on the left; the text goes right of it
        const QRectF frame(18, band + 18, h * 0.36, h * 0.45);
        raisedFrame(p, frame, QColor(110, 74, 40), 5);
    }
    if (e.param == DlgWeapon) {
        // two gun-rack pegs either side of the picture area
        for (double yy : {0.35, 0.6}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 36, 18));
            // The pegs mirror each other, from 0.06 to 0.10 of the width and from 0.90 to 0.94,
            // and leave the middle free.
            p.drawRoundedRect(QRectF(w * 0.06, h * yy, w * 0.04, h * 0.03), 3, 3);
            p.drawRoundedRect(QRectF(w * 0.9, h * yy, w * 0.04, h * 0.03), 3, 3);
        }
    }
    return img;
}

QImage optics(const PictureEntry& e, bool rangefinder)
{
    QImage img = blank(e.size);
    img.fill(QColor(8, 8, 8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = e.size.width(), h = e.size.height();
    QPainterPath eye;
    if (rangefinder) {
        eye.addEllipse(QPointF(w / 2, h / 2), h * 0.46, h * 0.46);
    } else {
        // The centres lie 0.6 h apart with radii of 0.45 h, so the circles overlap by 0.3 h and
        // together reach 0.75 h to each side. At 630 x 369 that leaves about 38 pixels at either
        // edge.
        eye.addEllipse(QPointF(w / 2 - h * 0.3, h / 2), h * 0.45, h * 0.45);
        eye.addEllipse(QPointF(w / 2 + h * 0.3, h / 2), h * 0.45, h * 0.45);
        // The default odd-even rule would leave the overlap of the two circles as a hole. With
        // winding fill, simplified() merges them into one outline, so no rim is stroked across the
        // middle.
        eye.setFillRule(Qt::WindingFill);
    }
    // rubber eyecup rim, then the glass (the optics view is drawn over it)
    p.setPen(QPen(QColor(40, 40, 40), h * 0.03));
    p.setBrush(QColor(26, 34, 40));
    p.drawPath(eye.simplified());
    QRadialGradient g(QPointF(w / 2, h / 2), h * 0.6);
    g.setColorAt(0, QColor(60, 80, 90));
    g.setColorAt(1, QColor(14, 18, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The second pass has no pen and covers the inner half of the rim stroke, which straddles the
    // outline; about 0.015 h of rubber stays visible.
    p.drawPath(eye.simplified());
    if (rangefinder) {
        p.setPen(QPen(QColor(220, 40, 30), 1.5));
        p.setBrush(Qt::NoBrush);
        const QPointF c(w / 2, h / 2);
        p.drawRect(QRectF(c - QPointF(h * 0.06, h * 0.06), QSizeF(h * 0.12, h * 0.12)));
        p.setFont(sansFont(h * 0.035, true));
        // The text box ends 0.36 h below the centre, where the circle is still about 0.29 h wide
        // to each side, so its half width of 0.2 h stays on the glass.
        p.drawText(QRectF(c.x() - h * 0.2, c.y() + h * 0.3, h * 0.4, h * 0.06), Qt::AlignCenter, QStringLiteral("RANGE  YDS"));
    }
    p.setPen(QColor(150, 150, 150));
    p.setFont(sansFont(std::max(9.0, h * 0.028), true));
    p.drawText(QRectF(0, h - h * 0.06, w - 12, h * 0.05), Qt::AlignRight | Qt::AlignVCenter,
               opticsMarking(rangefinder));
    return img;
}

}  // namespace

// The one entry point to the painters above. A painter value that is not a screen gives a null
// image, which the caller can tell by isNull().
QImage paintScreen(const PictureEntry& e)
{
    switch (e.painter) {
    case Painter::HuntTop: return huntTop(e);
    case Painter::HuntLeft: return panel(e, true);
    case Painter::HuntRight: return panel(e, false);
    case Painter::HuntBlank: return blankPanel(e);
    case Painter::Splash: return splash(e);
    case Painter::Postcard: return postcard(e);
    case Painter::MainMenu: return mainMenu(e);
    case Painter::Dialog: return dialog(e);
    case Painter::Binoculars: return optics(e, false);
    case Painter::Rangefinder: return optics(e, true);
    default: return {};
    }
}

}  // namespace rw::art

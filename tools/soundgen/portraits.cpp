/*
 * Paints a head-and-shoulders picture of a speaker with plain QPainter shapes and returns it as an
 * image. The role text drives everything: lookFor turns it into colours and face features, and
 * drawPortrait also tests it directly for clothes, blush and hat. There are no layers, so the
 * order of the drawing steps is the order of depth, from background and body through face to hat
 * and caption. Positions are fixed pixel values centred on x = 60; only the background, the bottom
 * of the body, the guide's stripes and the caption follow the size constants.
 */
#include "portraits.h"

#include "fontlib/content_fonts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rw::sound {

namespace {

// lookFor fills this by position, so the order of the fields matters: adding one in the middle
// would shift the flags. In the outfitter's entry, for example, false, false, false, true means
// glasses only.
struct Look {
    QColor sky, shirt, shirtDark, skin, hair;
    bool beard = false, moustache = false, longHair = false, glasses = false;
};

Look lookFor(const QString& role)
{
    if (role == QLatin1String("guide"))
        return {QColor(150, 190, 220), QColor(200, 60, 40), QColor(120, 30, 20), QColor(224, 178, 140), QColor(110, 80, 50), true};
    if (role == QLatin1String("outfitter"))
        return {QColor(190, 170, 130), QColor(60, 110, 70), QColor(30, 70, 40), QColor(230, 190, 160), QColor(90, 90, 90), false, false, false, true};
    if (role == QLatin1String("clerk"))
        return {QColor(200, 200, 215), QColor(70, 100, 170), QColor(40, 60, 120), QColor(236, 196, 170), QColor(140, 70, 40), false, false, true};
    if (role == QLatin1String("warden"))
        return {QColor(160, 200, 170), QColor(190, 170, 110), QColor(120, 100, 60), QColor(200, 150, 115), QColor(60, 45, 30), false, true};
    if (role == QLatin1String("cook"))
        return {QColor(210, 180, 140), QColor(235, 235, 230), QColor(180, 180, 175), QColor(226, 170, 135), QColor(150, 150, 150), false, true};
    // Any other role gets this plain look; drawPortrait then adds no special clothes and gives it
    // simple hair instead of a hat.
    return {QColor(170, 190, 200), QColor(255, 120, 0), QColor(190, 80, 0), QColor(224, 178, 140), QColor(80, 60, 40)};
}

}  // namespace

QImage drawPortrait(const QString& role, const QString& caption)
{
    const int w = kPortraitWidth, h = kPortraitHeight;
    // A new QImage has undefined pixels, so the gradient fill below has to cover the whole picture
    // before anything else is drawn.
    QImage img(w, h, QImage::Format_RGB32);
    const Look l = lookFor(role);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, l.sky.lighter(115));
    bg.setColorAt(1, l.sky.darker(130));
    p.fillRect(img.rect(), bg);
    p.setPen(QPen(QColor(40, 30, 20), 1.5));

    // Shoulders and clothes.
    QPainterPath body;
    body.moveTo(8, h);
    body.cubicTo(10, 112, 30, 104, 60, 104);
    body.cubicTo(90, 104, 110, 112, 112, h);
    body.closeSubpath();
    p.setBrush(l.shirt);
    p.drawPath(body);
    // Neck.
    p.setBrush(l.skin.darker(108));
    p.drawRect(QRectF(50, 88, 20, 18));

    if (role == QLatin1String("guide")) {
        // Plaid: darker stripes; blaze-orange vest over it.
        p.save();
        // The stripes run across the full width and the vest panels are plain rectangles; the clip
        // cuts both to the shoulder line. restore() must follow, or the head would be clipped away
        // as well.
        p.setClipPath(body);
        p.setPen(QPen(l.shirtDark, 3));
        for (int x = 0; x < w; x += 10)
            p.drawLine(x, 100, x, h);
        for (int y = 108; y < h; y += 10)
            p.drawLine(0, y, w, y);
        p.setPen(QPen(QColor(40, 30, 20), 1.5));
        p.setBrush(QColor(255, 120, 0));
        p.drawRect(QRectF(8, 112, 34, 40));
        p.drawRect(QRectF(78, 112, 34, 40));
        p.restore();
    } else if (role == QLatin1String("outfitter") || role == QLatin1String("cook")) {
        // Apron with a pocket.
        p.setBrush(role == QLatin1String("cook") ? QColor(250, 250, 250) : QColor(150, 110, 60));
        p.drawRect(QRectF(36, 112, 48, 40));
        p.drawLine(36, 112, 48, 104);
        p.drawLine(84, 112, 72, 104);
        p.drawRect(QRectF(52, 124, 16, 10));
    } else if (role == QLatin1String("warden")) {
        // Khaki shirt with pocket flaps, a badge and a shoulder patch.
        p.setBrush(l.shirtDark);
        p.drawRect(QRectF(30, 118, 18, 8));
        p.drawRect(QRectF(72, 118, 18, 8));
        p.setBrush(QColor(230, 200, 60));
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between radius 8 and 3.5 and make a
        // five-pointed star. y grows downwards, so starting at -90 degrees puts the first corner
        // at the top, at (39, 126); the second is near (41.1, 131.2).
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = (k % 2) ? 3.5 : 8;
            star << QPointF(39 + r * std::cos(a), 134 + r * std::sin(a));
        }
        p.drawPolygon(star);
        p.setBrush(QColor(40, 90, 50));
        p.drawEllipse(QRectF(96, 114, 12, 14));
    } else if (role == QLatin1String("clerk")) {
        // Collar and a name tag.
        p.setBrush(QColor(245, 245, 245));
        p.drawPolygon(QPolygonF{QPointF(48, 104), QPointF(60, 118), QPointF(72, 104)});
        p.setBrush(QColor(250, 250, 235));
        p.drawRect(QRectF(74, 122, 24, 10));
    }

    // Long hair behind the face.
    if (l.longHair) {
        p.setBrush(l.hair);
        p.drawRoundedRect(QRectF(26, 26, 68, 62), 24, 24);
        // The lower edge of the hair meets the top of the neck at y = 88, so the neck is painted
        // again over it.
        p.setBrush(l.skin.darker(108));
        p.drawRect(QRectF(50, 88, 20, 18));
    }
    // Head and ears.
    p.setBrush(l.skin);
    // The ears come before the head, whose ellipse starts at x = 34 and ends at x = 86 and so
    // covers their inner edges.
    p.drawEllipse(QRectF(27, 56, 10, 16));
    p.drawEllipse(QRectF(83, 56, 10, 16));
    p.drawEllipse(QRectF(34, 32, 52, 64));
    // Eyes, brows, nose, smile.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(44, 56, 11, 7));
    p.drawEllipse(QRectF(65, 56, 11, 7));
    p.setBrush(QColor(60, 80, 110));
    p.drawEllipse(QRectF(47.5, 57, 5, 5));
    p.drawEllipse(QRectF(68.5, 57, 5, 5));
    p.setPen(QPen(l.hair.darker(120), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(43, 52), QPointF(55, 50));
    p.drawLine(QPointF(65, 50), QPointF(77, 52));
    p.setPen(QPen(l.skin.darker(140), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 62), QPointF(57, 73));
    p.drawLine(QPointF(57, 73), QPointF(62, 74));
    if (l.glasses) {
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        // Without this the lenses would be filled with the brush last used and hide the eyes.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(41, 52, 16, 14));
        p.drawEllipse(QRectF(63, 52, 16, 14));
        p.drawLine(QPointF(57, 58), QPointF(63, 58));
    }
    if (l.beard) {
        p.setPen(QPen(QColor(40, 30, 20), 1.2));
        p.setBrush(l.hair);
        QPainterPath beard;
        // The first curve is the outer edge along the jaw and the second runs back higher up,
        // which leaves the face free. At the middle they pass y = 91.5 and y = 75, so the beard is
        // about 16 pixels deep there.
        beard.moveTo(35, 66);
        beard.cubicTo(36, 100, 84, 100, 85, 66);
        beard.cubicTo(80, 78, 40, 78, 35, 66);
        p.drawPath(beard);
    }
    // A beard brings a moustache with it, although the guide's entry sets only the beard flag.
    if (l.moustache || l.beard) {
        p.setPen(Qt::NoPen);
        p.setBrush(l.hair.darker(110));
        p.drawEllipse(QRectF(48, 75, 24, 6));
    }
    p.setPen(QPen(QColor(150, 50, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Drawn after the beard so the mouth stays visible. Qt counts angles in sixteenths of a
    // degree, anticlockwise from the right, so the arc runs from 200 to 340 degrees, the lower
    // side of the ellipse, and looks like a smile.
    p.drawArc(QRectF(50, 74, 20, 12), 200 * 16, 140 * 16);
    if (role == QLatin1String("clerk")) {
        p.setPen(Qt::NoPen);
        // The alpha of 120 out of 255 lets the skin show through.
        p.setBrush(QColor(240, 150, 150, 120));
        p.drawEllipse(QRectF(40, 68, 10, 6));
        p.drawEllipse(QRectF(70, 68, 10, 6));
    }

    // Hats.
    p.setPen(QPen(QColor(40, 30, 20), 1.5));
    if (role == QLatin1String("guide")) {
        p.setBrush(QColor(120, 85, 50));
        p.drawEllipse(QRectF(14, 36, 92, 16));
        p.drawRoundedRect(QRectF(36, 14, 48, 32), 12, 12);
        p.setBrush(QColor(60, 40, 25));
        p.drawRect(QRectF(36, 36, 48, 6));
    } else if (role == QLatin1String("outfitter")) {
        p.setBrush(QColor(255, 120, 0));
        p.drawChord(QRectF(33, 18, 54, 40), 0, 180 * 16);
        p.drawRoundedRect(QRectF(56, 34, 40, 7), 3, 3);
    } else if (role == QLatin1String("warden")) {
        // Campaign hat: wide flat brim and a pinched crown.
        p.setBrush(QColor(150, 120, 70));
        p.drawEllipse(QRectF(10, 36, 100, 14));
        p.drawPolygon(QPolygonF{QPointF(38, 42), QPointF(50, 12), QPointF(60, 18), QPointF(70, 12), QPointF(82, 42)});
        p.setBrush(QColor(90, 60, 30));
        p.drawRect(QRectF(39, 36, 42, 5));
    } else if (role == QLatin1String("cook")) {
        p.setBrush(QColor(252, 252, 252));
        p.drawRect(QRectF(38, 24, 44, 18));
        p.drawEllipse(QRectF(30, 2, 30, 30));
        p.drawEllipse(QRectF(45, 0, 30, 30));
        p.drawEllipse(QRectF(60, 2, 30, 30));
    } else if (role == QLatin1String("clerk")) {
        // A fringe over the forehead.
        p.setBrush(l.hair);
        p.drawChord(QRectF(33, 26, 54, 34), 0, 180 * 16);
    } else {
        // Hair on top.
        p.setBrush(l.hair);
        p.drawChord(QRectF(34, 28, 52, 36), 0, 180 * 16);
    }

    // Caption.
    p.setPen(Qt::NoPen);
    // A half-transparent band keeps white text readable on any clothes colour; it is drawn over
    // the body, so nothing important should sit in the lowest 18 pixels.
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRect(QRectF(0, h - 18, w, 18));
    p.setFont(rw::content::sansFont(12, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h - 18, w, 18), Qt::AlignCenter, caption);
    // The painter must let go of the image before it is returned, since the painter's own
    // destructor would run only after the return value is made.
    p.end();
    return img;
}

}  // namespace rw::sound

// Trees, rocks, grass, people and animal silhouettes, drawn with QPainter.
// Used by the panoramas and by the screen pictures alike.
#include "art.h"
#include "noise.h"

#include <QPainterPath>

#include <cmath>

namespace rw::art {

// Paints each kind of scenery by code at a caller-given point, with sizes and offsets taken mostly
// as fractions of one height or width, so the shapes scale together. That point is where the
// subject meets the ground, and since y grows downwards, going up means subtracting. The public
// functions save the painter first and restore it last, so callers keep their pen, brush and
// hints. Plants, rocks and people build a local generator from the seed, so adding or reordering a
// draw changes what later draws yield. Later shapes paint over earlier ones, which makes the
// drawing order part of the result. Both human figures share helpers for legs and torso, while
// animals take their proportions from a table.
void drawConifer(QPainter& p, QPointF base, double height, QColor foliage, uint32_t seed, bool snow)
{
    Rng rng(seed);
    const double w = height * rng.range(0.28, 0.38);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 40, 26));
    p.drawRect(QRectF(base.x() - height * 0.025, base.y() - height * 0.16, height * 0.05, height * 0.16));
    // Tiers of drooping boughs, each a little narrower, darker inside.
    const int tiers = height > 30 ? 6 + rng.below(3) : 3;
    // Works from the ground up, so a higher tier covers the top of the one below it.
    for (int i = 0; i < tiers; ++i) {
        // The 1.6 makes a tier reach past the start of the next, so no gap shows between them.
        // With 6 tiers, tier 0 spans 0.10 to 0.34 of the height and tier 1 already starts at 0.25.
        const double t0 = double(i) / tiers, t1 = double(i + 1.6) / tiers;
        const double y0 = base.y() - height * (0.1 + 0.9 * t0);
        // The clamp holds the tip at the requested height: for the last of 6 tiers t1 is 1.1,
        // which would otherwise give 1.09 times the height.
        const double y1 = base.y() - height * std::min(1.0, 0.1 + 0.9 * t1);
        const double hw = w * (1 - t0) * rng.range(0.85, 1.1);
        QPainterPath path;
        path.moveTo(base.x() - hw, y0);
        path.quadTo(base.x() - hw * 0.4, y0 - (y0 - y1) * 0.25, base.x(), y1);
        path.quadTo(base.x() + hw * 0.4, y0 - (y0 - y1) * 0.25, base.x() + hw, y0);
        path.quadTo(base.x(), y0 - (y0 - y1) * 0.12, base.x() - hw, y0);
        // The fixed part of the darkening fades with height, from 120 at the lowest tier to 103 at
        // the top one of 6; the random part keeps neighbouring tiers from matching exactly.
        const QColor c = foliage.darker(100 + int(20 * (1 - t0)) + rng.below(12));
        p.setBrush(c);
        p.drawPath(path);
        if (height > 16) {
            // sunlit right side
            QPainterPath lit;
            lit.moveTo(base.x(), y1);
            lit.quadTo(base.x() + hw * 0.4, y0 - (y0 - y1) * 0.25, base.x() + hw, y0);
            lit.lineTo(base.x() + hw * 0.3, y0 - (y0 - y1) * 0.1);
            lit.closeSubpath();
            // Blue is raised less than red and green, which warms the highlight, and alpha 120
            // lets the tier's own shade show through.
            p.setBrush(QColor(foliage.lighter(125).red(), foliage.lighter(125).green(), foliage.lighter(115).blue(), 120));
            p.drawPath(lit);
        }
        if (snow) {
            QPainterPath s;
            s.moveTo(base.x() - hw * 0.9, y0 - 0.5);
            s.quadTo(base.x() - hw * 0.4, y0 - (y0 - y1) * 0.3, base.x(), y1 + (y0 - y1) * 0.15);
            s.quadTo(base.x() + hw * 0.4, y0 - (y0 - y1) * 0.3, base.x() + hw * 0.9, y0 - 0.5);
            // The lower edge of the snow arches higher than the tier's own lower edge (0.35
            // against 0.12 at the control point), so a band of green stays visible under it.
            s.quadTo(base.x(), y0 - (y0 - y1) * 0.35, base.x() - hw * 0.9, y0 - 0.5);
            p.setBrush(QColor(236, 242, 250, 210));
            p.drawPath(s);
        }
    }
    p.restore();
}

// Paints back to front: trunk, limbs, then three layers of leaf blobs that hide most of the wood.
// The crown form is drawn from the seed too, so one height and colour can give quite different
// trees.
void drawBroadleaf(QPainter& p, QPointF base, double height, QColor crown, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Trunk and a few limbs.
    const QColor bark(72, 58, 46);
    QPainterPath trunk;
    const double tw = height * 0.045;
    trunk.moveTo(base.x() - tw, base.y());
    trunk.quadTo(base.x() - tw * 0.6, base.y() - height * 0.3, base.x() - tw * 0.4, base.y() - height * 0.55);
    trunk.lineTo(base.x() + tw * 0.4, base.y() - height * 0.55);
    trunk.quadTo(base.x() + tw * 0.6, base.y() - height * 0.3, base.x() + tw, base.y());
    trunk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    p.drawPath(trunk);
    p.setPen(QPen(bark, std::max(0.8, tw * 0.6), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double yb = base.y() - height * rng.range(0.35, 0.55);
        // Even limbs go left and odd ones right, so both sides get two whatever the seed.
        const double dx = (i % 2 ? 1 : -1) * height * rng.range(0.12, 0.25);
        p.drawLine(QPointF(base.x(), yb), QPointF(base.x() + dx, yb - height * rng.range(0.12, 0.25)));
    }
    // Crown: clusters of leaf blobs, shadowed low-left and lit high-right.
    // crowns differ: round oaks, tall narrow poplars, wide spreading maples, a lopsided one now and then
    const int form = rng.below(4);
    // Only forms 0 and 3 draw a random width here, and only form 3 draws a sideways shift below,
    // so the forms use up different numbers of draws before the blobs start.
    const double rxF = form == 1 ? 0.2 : form == 2 ? 0.46 : rng.range(0.3, 0.4);
    const double ryF = form == 1 ? 0.42 : form == 2 ? 0.26 : 0.32;
    const double cx = base.x() + (form == 3 ? height * rng.range(-0.08, 0.08) : 0.0);
    // The narrow form is centred lower because it is taller: 0.58 + 0.42 puts its crown ellipse's
    // top at exactly the full height, while the wide form ends at 0.65 + 0.26 = 0.91. Blobs
    // centred near the rim still reach beyond that.
    const double cy = base.y() - height * (form == 1 ? 0.58 : 0.65), rx = height * rxF, ry = height * ryF;
    const int blobs = height > 24 ? 22 : 8;
    // Pass 0 lays dark blobs, pass 1 the plain colour and pass 2 smaller light ones, so the
    // shadows show only where later passes leave gaps.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < blobs; ++i) {
            // The square root spreads the blobs evenly over the area instead of crowding them at
            // the centre: a draw of 0.25 gives distance 0.5, so a quarter of the blobs fall in the
            // inner quarter of the area.
            const double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.uniform());
            double bx = cx + std::cos(a) * rx * d, by = cy + std::sin(a) * ry * d;
            const double br = height * rng.range(0.08, 0.15) * (pass == 2 ? 0.7 : 1.0);
            QColor c = crown;
            if (pass == 0)
                c = crown.darker(135);
            else if (pass == 2) {
                c = crown.lighter(125);
                bx += rx * 0.15;
                by -= ry * 0.2;
            }
            // Adding 360 before the remainder keeps the hue from going negative: hue 3 with a draw
            // of 0 becomes 355. A grey crown reports hue -1, which also lands in range, and its
            // zero saturation keeps it grey. The value is clamped because QColor rejects
            // components outside 0 to 255.
            c = QColor::fromHsv((c.hue() + rng.below(16) - 8 + 360) % 360, c.saturation(), qBound(0, c.value() + rng.below(20) - 10, 255));
            // Building the colour from HSV made it opaque, so the alpha of the highlights has to
            // be set afterwards; any transparency in the crown argument is dropped.
            c.setAlpha(pass == 2 ? 190 : 255);
            // Without this the limb pen would outline the blobs in bark colour.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(bx, by), br, br * 0.85);
        }
    }
    p.restore();
}

// Builds a flat-bottomed outline from eight jittered points under a sine arch, then shades it with
// one diagonal gradient. Snow and the crack are laid on top at fixed fractions of the rock's
// height, not fitted to the jittered outline.
void drawRock(QPainter& p, QPointF base, double width, QColor c, uint32_t seed, bool snow)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const int n = 9;
    const double h = width * rng.range(0.45, 0.7);
    path.moveTo(base.x() - width / 2, base.y());
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n;
        const double x = base.x() - width / 2 + width * t;
        // The sine brings the outline down towards the ground at both ends and the random factor
        // roughens it. At i = 4 the sine is about 0.98, so the point lies between roughly 0.74 and
        // 1.03 of h.
        const double y = base.y() - h * std::sin(t * M_PI) * rng.range(0.75, 1.05);
        path.lineTo(x, y);
    }
    path.lineTo(base.x() + width / 2, base.y());
    path.closeSubpath();
    // Runs from the upper left to the lower right of the rock, so the light seems to come from the
    // upper left.
    QLinearGradient g(base.x() - width / 2, base.y() - h, base.x() + width / 2, base.y());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(0.55, c);
    g.setColorAt(1, c.darker(170));
    // The minimum keeps the outline visible on small rocks; it takes over below a width of 30.
    p.setPen(QPen(c.darker(200), std::max(0.5, width / 60)));
    p.setBrush(g);
    p.drawPath(path);
    if (snow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 245, 252));
        p.drawEllipse(QPointF(base.x() - width * 0.05, base.y() - h * 0.88), width * 0.3, h * 0.16);
    }
    // The pen must be set again here, because the snow branch turns it off.
    p.setPen(QPen(c.darker(160), std::max(0.5, width / 80)));
    p.drawLine(QPointF(base.x() - width * 0.1, base.y() - h * 0.7), QPointF(base.x() + width * 0.05, base.y() - h * 0.3));
    p.restore();
}

// Draws each blade as one stroked curve, starting at a scattered root and leaning at random to
// either side.
void drawGrassTuft(QPainter& p, QPointF base, double height, QColor c, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int blades = 5 + rng.below(6);
    for (int i = 0; i < blades; ++i) {
        const double lean = rng.range(-0.5, 0.5) * height;
        const double h = height * rng.range(0.6, 1.0);
        QPainterPath b;
        b.moveTo(base.x() + rng.range(-height * 0.15, height * 0.15), base.y());
        // The control point has 0.6 of the blade's height but only 0.3 of its lean, so the blade
        // rises steeply first and bends over towards the tip.
        b.quadTo(base.x() + lean * 0.3, base.y() - h * 0.6, base.x() + lean, base.y() - h);
        // A factor under 100 makes lighter() darken instead, so this one call gives blades on both
        // sides of the base colour.
        p.setPen(QPen(c.lighter(80 + rng.below(50)), std::max(0.6, height / 14), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(b);
    }
    p.restore();
}

namespace {

// What every standing figure shares: two legs with boots (the pen as set) and
// the outline of the body, feet at (x, y), h tall.
void figureLegs(QPainter& p, double x, double y, double h, QColor trousers)
{
    p.setBrush(trousers);
    p.drawRect(QRectF(x - h * 0.09, y - h * 0.45, h * 0.07, h * 0.45));
    p.drawRect(QRectF(x + h * 0.02, y - h * 0.45, h * 0.07, h * 0.45));
    p.setBrush(QColor(40, 30, 22));
    p.drawRect(QRectF(x - h * 0.1, y - h * 0.04, h * 0.09, h * 0.04));
    p.drawRect(QRectF(x + h * 0.01, y - h * 0.04, h * 0.09, h * 0.04));
}

// Returns only the outline, so the caller picks fill and pen. The shoulder curve has its control
// point at 0.84 h but peaks at 0.81 h, halfway between that and its ends at 0.78 h.
QPainterPath figureBody(double x, double y, double h)
{
    QPainterPath body;
    body.moveTo(x - h * 0.13, y - h * 0.42);
    body.lineTo(x - h * 0.12, y - h * 0.78);
    body.quadTo(x, y - h * 0.84, x + h * 0.12, y - h * 0.78);
    body.lineTo(x + h * 0.13, y - h * 0.42);
    body.closeSubpath();
    return body;
}

}  // namespace

// Draws the plain figure, without a face or hands. The height h reaches roughly to the top of the
// head, at 0.965 h; the hat goes up to 1.02 h, so leave room above. The seed affects only how far
// the right arm is held out.
void drawFigure(QPainter& p, QPointF feet, double h, QColor coat, QColor hat, uint32_t seed)
{
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double x = feet.x(), y = feet.y();
    // legs, then the body
    figureLegs(p, x, y, h, QColor(70, 60, 48));
    const QPainterPath body = figureBody(x, y, h);
    p.setBrush(coat);
    p.drawPath(body);
    // arms
    p.setPen(QPen(coat.darker(115), h * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - h * 0.13, y - h * 0.76), QPointF(x - h * 0.17, y - h * 0.5));
    // The first draw decides between an arm held out and one that mirrors the left; drawPerson
    // makes the same test on its first draw, so a shared seed gives both the same pose.
    p.drawLine(QPointF(x + h * 0.13, y - h * 0.76), QPointF(x + h * (rng.uniform() > 0.5 ? 0.22 : 0.17), y - h * 0.52));
    p.setPen(Qt::NoPen);
    // head and hat
    p.setBrush(QColor(214, 170, 134));
    p.drawEllipse(QPointF(x, y - h * 0.89), h * 0.065, h * 0.075);
    p.setBrush(hat);
    p.drawRect(QRectF(x - h * 0.11, y - h * 0.95, h * 0.22, h * 0.025));
    p.drawRoundedRect(QRectF(x - h * 0.065, y - h * 1.02, h * 0.13, h * 0.08), h * 0.02, h * 0.02);
    p.restore();
}

// Picks a set of colours and features by role, then draws one common body with the optional parts
// switched on by that set. Drawing goes from the legs up and from back to front, ending with the
// hat, which covers the top of the hair.
void drawPerson(QPainter& p, QPointF feet, double h, const QString& role, uint32_t seed)
{
    // The same shirts, hats and hair as the speaker portraits.
    struct Look {
        QColor shirt, hat, skin, hair;
        QColor vest;   // invalid: none
        QColor apron;  // invalid: none
        enum Hat { Brim, Cap, Campaign, Toque, Bare } hatKind;
        bool beard, moustache;
    };
    // Any role not matched below, including an empty string, keeps this look. The two empty braces
    // leave vest and apron as invalid colours, which the isValid() tests further down take as
    // absent.
    Look l{QColor(255, 120, 0), QColor(120, 85, 50), QColor(224, 178, 140), QColor(80, 60, 40), {}, {}, Look::Cap, false, false};
    if (role == QLatin1String("guide"))
        l = {QColor(200, 60, 40), QColor(120, 85, 50), QColor(224, 178, 140), QColor(110, 80, 50), QColor(255, 120, 0), {}, Look::Brim, true, false};
    else if (role == QLatin1String("outfitter"))
        l = {QColor(60, 110, 70), QColor(255, 120, 0), QColor(230, 190, 160), QColor(90, 90, 90), {}, QColor(150, 110, 60), Look::Cap, false, false};
    else if (role == QLatin1String("clerk"))
        l = {QColor(70, 100, 170), QColor(), QColor(236, 196, 170), QColor(140, 70, 40), {}, {}, Look::Bare, false, false};
    else if (role == QLatin1String("warden"))
        l = {QColor(190, 170, 110), QColor(150, 120, 70), QColor(200, 150, 115), QColor(60, 45, 30), {}, {}, Look::Campaign, false, true};
    else if (role == QLatin1String("cook"))
        l = {QColor(235, 235, 230), QColor(252, 252, 252), QColor(226, 170, 135), QColor(150, 150, 150), {}, QColor(250, 250, 250), Look::Toque, false, true};

    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 30, 20, 200), std::max(1.0, h * 0.008));
    const double x = feet.x(), y = feet.y();
    // legs and boots, then the shirt with the vest or the apron over it
    p.setPen(Qt::NoPen);
    figureLegs(p, x, y, h, QColor(60, 66, 84));
    const QPainterPath body = figureBody(x, y, h);
    // This pen stays set through the vest and the apron, so they get the same outline as the
    // shirt.
    p.setPen(outline);
    p.setBrush(l.shirt);
    p.drawPath(body);
    if (l.vest.isValid()) {
        p.setBrush(l.vest);
        // Two side panels instead of one rectangle, leaving a strip 0.09 h wide where the shirt
        // shows down the middle.
        p.drawRect(QRectF(x - h * 0.125, y - h * 0.76, h * 0.08, h * 0.3));
        p.drawRect(QRectF(x + h * 0.045, y - h * 0.76, h * 0.08, h * 0.3));
    }
    if (l.apron.isValid()) {
        p.setBrush(l.apron);
        // The apron ends at 0.36 h, below the shirt's hem at 0.42 h, so it hangs over the top of
        // the legs.
        p.drawRect(QRectF(x - h * 0.08, y - h * 0.66, h * 0.16, h * 0.3));
    }
    // arms and hands
    p.setPen(QPen(l.shirt.darker(115), h * 0.06, Qt::SolidLine, Qt::RoundCap));
    const QPointF leftHand(x - h * 0.17, y - h * 0.5), rightHand(x + h * (rng.uniform() > 0.5 ? 0.22 : 0.17), y - h * 0.52);
    p.drawLine(QPointF(x - h * 0.13, y - h * 0.76), leftHand);
    p.drawLine(QPointF(x + h * 0.13, y - h * 0.76), rightHand);
    p.setPen(Qt::NoPen);
    p.setBrush(l.skin);
    p.drawEllipse(leftHand, h * 0.028, h * 0.028);
    p.drawEllipse(rightHand, h * 0.028, h * 0.028);
    // neck, hair, head
    p.drawRect(QRectF(x - h * 0.025, y - h * 0.84, h * 0.05, h * 0.04));
    const QPointF head(x, y - h * 0.89);
    const double rx = h * 0.065, ry = h * 0.075;
    p.setBrush(l.hair);
    // The hair is a slightly larger ellipse set higher than the face and drawn before it, so only
    // a rim shows. Its top is 1.15 ry above the centre and the face's is 0.9 ry, which leaves 0.25
    // ry of hair: 3.75 units at h = 200.
    p.drawEllipse(head - QPointF(0, ry * 0.15), rx * 1.08, ry * 1.0);
    p.setPen(outline);
    p.setBrush(l.skin);
    p.drawEllipse(head + QPointF(0, ry * 0.05), rx, ry * 0.95);
    // the face: brows, eyes, nose, mouth, beard or moustache
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 20));
    // The eye line is the reference for brows, nose, moustache and mouth, so moving it moves them
    // together. The floor of 0.8 keeps the eyes visible on figures less than about 89 units tall.
    const double eyeY = head.y() - ry * 0.08, eyeR = std::max(0.8, h * 0.009);
    p.drawEllipse(QPointF(x - rx * 0.38, eyeY), eyeR, eyeR);
    p.drawEllipse(QPointF(x + rx * 0.38, eyeY), eyeR, eyeR);
    p.setPen(QPen(l.hair.darker(130), std::max(0.8, h * 0.007)));
    p.drawLine(QPointF(x - rx * 0.6, eyeY - ry * 0.22), QPointF(x - rx * 0.18, eyeY - ry * 0.26));
    p.drawLine(QPointF(x + rx * 0.18, eyeY - ry * 0.26), QPointF(x + rx * 0.6, eyeY - ry * 0.22));
    p.setPen(QPen(l.skin.darker(135), std::max(0.8, h * 0.007)));
    p.drawLine(QPointF(x, eyeY + ry * 0.05), QPointF(x + rx * 0.08, eyeY + ry * 0.35));
    if (l.beard) {
        p.setPen(Qt::NoPen);
        p.setBrush(l.hair);
        QPainterPath beard;
        beard.moveTo(x - rx * 0.95, head.y() + ry * 0.05);
        // Two curves between the same cheek points make a crescent: in the middle it covers about
        // 0.375 ry to 0.75 ry below the head's centre.
        beard.quadTo(x, head.y() + ry * 1.45, x + rx * 0.95, head.y() + ry * 0.05);
        beard.quadTo(x, head.y() + ry * 0.7, x - rx * 0.95, head.y() + ry * 0.05);
        p.drawPath(beard);
    }
    if (l.moustache) {
        p.setPen(QPen(l.hair.darker(110), std::max(1.0, h * 0.012), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - rx * 0.35, eyeY + ry * 0.45), QPointF(x + rx * 0.35, eyeY + ry * 0.45));
    }
    // The mouth comes after the beard because it lies inside it, at 0.54 ry below the centre, and
    // would be painted over otherwise.
    p.setPen(QPen(QColor(120, 50, 40), std::max(0.8, h * 0.008), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - rx * 0.25, eyeY + ry * 0.62), QPointF(x + rx * 0.25, eyeY + ry * 0.62));
    // the hat
    p.setPen(outline);
    p.setBrush(l.hat);
    switch (l.hatKind) {
    case Look::Brim:
        p.drawEllipse(QRectF(x - h * 0.12, y - h * 0.965, h * 0.24, h * 0.035));
        p.drawRoundedRect(QRectF(x - h * 0.065, y - h * 1.03, h * 0.13, h * 0.08), h * 0.02, h * 0.02);
        break;
    case Look::Cap:
        // Qt measures these angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, closed by a straight line at the bottom.
        p.drawChord(QRectF(x - h * 0.07, y - h * 1.0, h * 0.14, h * 0.11), 0, 180 * 16);
        // The visor extends only to the right, which turns the cap that way.
        p.drawRoundedRect(QRectF(x, y - h * 0.955, h * 0.1, h * 0.018), 2, 2);
        break;
    case Look::Campaign:
        p.drawEllipse(QRectF(x - h * 0.13, y - h * 0.965, h * 0.26, h * 0.03));
        // The middle point is lower than its neighbours, 1.02 h against 1.04 h, which gives the
        // crown a dent.
        p.drawPolygon(QPolygonF{QPointF(x - h * 0.06, y - h * 0.955), QPointF(x - h * 0.035, y - h * 1.04),
                                QPointF(x, y - h * 1.02), QPointF(x + h * 0.035, y - h * 1.04), QPointF(x + h * 0.06, y - h * 0.955)});
        break;
    case Look::Toque:
        p.drawRect(QRectF(x - h * 0.06, y - h * 0.99, h * 0.12, h * 0.04));
        p.drawEllipse(QRectF(x - h * 0.08, y - h * 1.07, h * 0.16, h * 0.1));
        break;
    // Draws nothing, which is why the bare-headed look can leave its hat colour unset.
    case Look::Bare:
        break;
    }
    p.restore();
}

namespace {

// Proportions of one four-legged animal. The numbers are fractions of the h given to drawAnimal,
// so one entry serves any size.
struct Build {
    // A tail above 0.2 is drawn as a long curve and anything shorter as a small tuft, so the value
    // also selects the shape.
    double bodyLen, bodyH, legLen, neckUp, headSize, tail;
    int horns;  // 0 none, 1 antlers, 2 curl, 3 short hooks, 4 palmate, 5 pronged, 6 caribou
    bool hump, beard;
};

// Maps a species number to its proportions. Numbers without a case get the default build, antlers
// included, so an unknown species still draws something. Species 15 does not come through here, as
// drawAnimal handles it on its own.
Build buildOf(int s)
{
    switch (s) {
    case 1: return {1.2, 0.55, 0.5, 0.25, 0.22, 0.05, 2, false, false};
    case 2: return {1.5, 0.85, 0.45, 0.05, 0.3, 0.12, 3, true, true};
    // Three species share one build and differ only in the hump, which 3 lacks and 4 and 10 have.
    case 3: case 4: case 10: return {1.35, 0.75, 0.38, 0.05, 0.28, 0.02, 0, s != 3, false};
    case 5: return {1.3, 0.55, 0.6, 0.3, 0.22, 0.05, 6, false, false};
    case 6: return {1.4, 0.45, 0.42, 0.05, 0.2, 0.9, 0, false, false};
    case 8: return {1.1, 0.4, 0.45, 0.12, 0.2, 0.45, 0, false, false};
    case 9: return {1.35, 0.6, 0.62, 0.35, 0.24, 0.05, 1, false, false};
    case 11: return {1.45, 0.7, 0.75, 0.2, 0.3, 0.04, 4, true, true};
    case 12: return {1.15, 0.6, 0.45, 0.2, 0.2, 0.04, 3, false, true};
    case 14: return {1.1, 0.45, 0.6, 0.35, 0.2, 0.04, 5, false, false};
    default: return {1.2, 0.5, 0.62, 0.35, 0.2, 0.08, 1, false, false};
    }
}

}  // namespace

// Draws a silhouette facing right. Here h is a scale and not the finished height: the default
// build has its back at 0.62 + 0.5 = 1.12 h, with head and antlers above that. Species 15 has its
// own drawing and returns early; the others go through the build table, from legs to horns.
void drawAnimal(QPainter& p, int species, QPointF feet, double h, QColor body)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    const double x = feet.x(), y = feet.y();
    if (species == 15) {
        // Turkey: round body, fanned tail, small head on a long neck.
        QPainterPath fan;
        for (int i = 0; i <= 8; ++i) {
            // The angles run from 0.55 to 1.45 pi, where the cosine is negative, so the fan opens
            // behind the body. The negated absolute sine below keeps the feathers from dropping
            // under the fan's centre.
            const double a = M_PI * (0.55 + 0.9 * i / 8.0);
            QPointF c(x - h * 0.35, y - h * 0.55);
            p.setBrush(i % 2 ? body.darker(130) : body);
            p.drawEllipse(c + QPointF(std::cos(a) * h * 0.35, -std::abs(std::sin(a)) * h * 0.35), h * 0.12, h * 0.2);
        }
        p.setBrush(body);
        p.drawEllipse(QPointF(x, y - h * 0.5), h * 0.38, h * 0.28);
        p.setPen(QPen(QColor(190, 170, 120), h * 0.04));
        p.drawLine(QPointF(x - h * 0.05, y - h * 0.25), QPointF(x - h * 0.08, y));
        p.drawLine(QPointF(x + h * 0.08, y - h * 0.25), QPointF(x + h * 0.1, y));
        p.setPen(QPen(body.lighter(120), h * 0.07, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x + h * 0.3, y - h * 0.6), QPointF(x + h * 0.42, y - h * 0.95));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 40, 40));
        p.drawEllipse(QPointF(x + h * 0.45, y - h * 0.98), h * 0.06, h * 0.06);
        // This early exit needs its own restore to match the save at the top.
        p.restore();
        return;
    }
    const Build b = buildOf(species);
    const double L = b.bodyLen * h, B = b.bodyH * h, legs = b.legLen * h;
    // The back line, from which body, neck, head and tail are placed. With the default build and h
    // = 100, legs are 62 and the body 50, so it lies 112 above the feet.
    const double top = y - legs - B;
    // legs
    p.setPen(QPen(body.darker(120), h * 0.07, Qt::SolidLine, Qt::RoundCap));
    for (double lx : {-0.42, -0.3, 0.32, 0.42})
        p.drawLine(QPointF(x + lx * L, y - legs - B * 0.2), QPointF(x + lx * L * 1.05, y));
    p.setPen(Qt::NoPen);
    // body
    QPainterPath bp;
    bp.addRoundedRect(QRectF(x - L / 2, top, L, B), B * 0.45, B * 0.45);
    if (b.hump)
        bp.addEllipse(QPointF(x + L * 0.25, top + B * 0.1), L * 0.22, B * 0.35);
    p.drawPath(bp);
    // neck and head
    const QPointF neckBase(x + L * 0.4, top + B * 0.3);
    // A larger neckUp lifts the head and also pushes it forward a little. With the default build
    // and h = 100 the head lies 73 in front of the centre and 25 above the back.
    const QPointF head(x + L * 0.55 + b.neckUp * h * 0.2, top - b.neckUp * h + B * 0.2);
    p.setPen(QPen(body, h * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(neckBase, head);
    p.setPen(Qt::NoPen);
    const double hs = b.headSize * h;
    // The ellipse reaches 0.85 of the head size forward but only 0.35 back, which forms the
    // muzzle.
    p.drawEllipse(QRectF(head.x() - hs * 0.35, head.y() - hs * 0.35, hs * 1.2, hs * 0.6));
    p.drawEllipse(QPointF(head.x() - hs * 0.05, head.y() - hs * 0.35), hs * 0.12, hs * 0.2);  // ear
    if (b.beard) {
        p.drawEllipse(QPointF(head.x() + hs * 0.3, head.y() + hs * 0.35), hs * 0.15, hs * 0.3);
    }
    // tail
    if (b.tail > 0.2) {
        QPainterPath t;
        t.moveTo(x - L / 2, top + B * 0.3);
        // The control point is lower than the tip, so the tail sags and then lifts towards its
        // end.
        t.quadTo(x - L / 2 - b.tail * h * 0.5, top + B * 1.4, x - L / 2 - b.tail * h, top + B * 0.9);
        p.setPen(QPen(body, h * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(t);
    } else {
        p.setBrush(species == 16 || species == 7 ? QColor(240, 236, 226) : body);
        p.drawEllipse(QPointF(x - L / 2, top + B * 0.25), h * 0.05, h * 0.08);
    }
    // horns and antlers
    const QColor horn = QColor(210, 196, 170);
    // The beam is an open path, and a body-coloured brush left set would fill the area it
    // encloses.
    p.setBrush(Qt::NoBrush);
    // Common root for whatever grows from the head, near the ear; the kinds below are placed
    // relative to it.
    const QPointF crown(head.x() - hs * 0.05, head.y() - hs * 0.3);
    switch (b.horns) {
    case 1:
    case 6: {
        p.setPen(QPen(horn, h * 0.03, Qt::SolidLine, Qt::RoundCap));
        // The size depends on the species and not on the horn kind, so kinds 1 and 6 come out
        // alike apart from that.
        const double size = (species == 9 ? 0.75 : 0.5) * h;
        QPainterPath beam;
        beam.moveTo(crown);
        beam.quadTo(crown + QPointF(-size * 0.5, -size * 0.4), crown + QPointF(-size * 0.1, -size));
        p.drawPath(beam);
        for (int i = 1; i <= 4; ++i) {
            const double t = i / 5.0;
            // Finds the root of a tine on the beam. The x part is the beam's own quadratic curve
            // at t, while the height is simply t, which stays within 0.05 of size from the curve.
            // For i = 2, t is 0.4 and the root is 0.256 size back and 0.4 size up.
            const QPointF on = crown + QPointF(-size * 0.5 * 2 * t * (1 - t) - size * 0.1 * t * t, -size * t);
            p.drawLine(on, on + QPointF(size * 0.18, -size * 0.2));
        }
        break;
    }
    case 2: {
        p.setPen(QPen(horn.darker(110), h * 0.07, Qt::SolidLine, Qt::RoundCap));
        // In sixteenths of a degree: starts at 30 and sweeps 250 counter-clockwise over the top
        // and down the back, leaving the curl open towards the face.
        p.drawArc(QRectF(crown.x() - hs * 0.7, crown.y() - hs * 0.2, hs * 0.8, hs * 0.8), 30 * 16, 250 * 16);
        break;
    }
    case 3:
        p.setPen(QPen(species == 12 ? QColor(30, 30, 30) : QColor(40, 34, 30), h * 0.035, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(crown, crown + QPointF(-hs * 0.2, -hs * 0.45));
        break;
    case 4:
        p.setPen(Qt::NoPen);
        // This kind is a filled shape, so it needs the brush that was cleared above.
        p.setBrush(horn);
        p.drawEllipse(QRectF(crown.x() - h * 0.35, crown.y() - h * 0.2, h * 0.35, h * 0.15));
        break;
    case 5:
        p.setPen(QPen(QColor(30, 26, 22), h * 0.035, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(crown, crown + QPointF(0, -hs * 0.6));
        // The prong leaves the horn at 0.3 of the head size, halfway up its length of 0.6, and
        // points forward.
        p.drawLine(crown + QPointF(0, -hs * 0.3), crown + QPointF(hs * 0.15, -hs * 0.35));
        break;
    default:
        break;
    }
    p.restore();
}

}  // namespace rw::art

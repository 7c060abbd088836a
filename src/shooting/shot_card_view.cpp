/*
 * Paints a finished shot as one card: the clip's picture with zone outlines and reticle on the
 * left, the texts on the right. Nothing is laid out in advance; paintEvent derives all sizes from
 * the widget's current width and height, so a resize needs no other code. The wording comes from
 * lines(), whose entries paintEvent picks by index, so the two must change together. A mouse press
 * or a key press ends in finish(), which reports the closing once and leaves removing the widget
 * to whoever listens.
 */
#include "shooting/shot_card_view.h"

#include "core/hunt/shot_outcome.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace rw {

namespace {
// Zone boxes and the reticle position are given in this 320 x 240 space. The frame is stretched
// over the same rectangle whatever its own size, so the outlines stay on the picture.
constexpr int kClipWidth = 320;
constexpr int kClipHeight = 240;

// A zone's colour (the colours the clip maker draws them in).
QColor zoneColour(int code)
{
    // Codes 5 to 8 have a colour each, 9 and above share the blue, and what is left, 4 and below,
    // gets the orange at the end.
    if (code == 7)
        return QColor(230, 40, 40);
    if (code == 6)
        return QColor(40, 210, 230);
    if (code == 5)
        return QColor(220, 60, 220);
    if (code == 8)
        return QColor(60, 210, 60);
    if (code >= 9)
        return QColor(70, 110, 240);
    return QColor(240, 150, 40);
}
}  // namespace

ShotCardView::ShotCardView(ShotCard card, QImage frame, QWidget* parent)
    : QWidget(parent), m_card(std::move(card)), m_frame(std::move(frame))
{
    setObjectName(QStringLiteral("ShotCard"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // widget; its first fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

// Gives seven lines in a fixed order: 0 the title, 1 to 4 the facts, 5 the verdict, 6 the hint.
// paintEvent reads up to l[6], so a line must not be left out even when its value is empty; an
// empty zone name therefore becomes "none".
QStringList ShotCardView::lines() const
{
    const ShotCard& c = m_card;
    QStringList l;
    l << (isGameSpecies(c.species) ? QStringLiteral("Your shot at the %1") : QStringLiteral("Your shot at a %1")).arg(c.speciesName);
    l << QStringLiteral("Zone struck: %1").arg(c.zoneName.isEmpty() ? QStringLiteral("none") : c.zoneName);
    l << QStringLiteral("Range: %1 (%2 yards)").arg(c.rangeName).arg(c.rangeYards);
    // The value -10 has to be tested before the general negative case, which would otherwise
    // swallow it and drop the "not allowed" wording. Other negative ratings show the weapon's name
    // alone.
    if (c.weaponRating == -10)
        l << QStringLiteral("Weapon: %1, not allowed for this animal at this range").arg(c.weaponName);
    else if (c.weaponRating < 0)
        l << QStringLiteral("Weapon: %1").arg(c.weaponName);
    else
        l << QStringLiteral("Weapon: %1, rating %2 for this animal at this range").arg(c.weaponName).arg(c.weaponRating);
    l << QStringLiteral("Moment: zone record %1 of clip %2 (%3 s)").arg(c.zoneRecord).arg(c.clip).arg(c.clipMs / 1000.0, 0, 'f', 1);
    l << c.verdict;
    l << QStringLiteral("Click or press a key to go on.");
    return l;
}

void ShotCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(22, 26, 22));
    // At a height of 607 the margin is 607 / 40 = 15 pixels; below 360 it stays at 8.
    const int margin = std::max(8, height() / 40);

    // The picture on the left, as large as it fits beside the texts.
    const double scale = std::min((width() * 0.6 - 2 * margin) / kClipWidth, (height() - 2.0 * margin) / kClipHeight);
    // The smaller factor wins, so the clip keeps its 4:3 shape. On 1014 x 607 the width allows
    // (608.4 - 30) / 320 = 1.81 and the height 577 / 240 = 2.40, giving a picture of about 578 x
    // 434, centred vertically.
    const QRectF pic(margin, (height() - kClipHeight * scale) / 2, kClipWidth * scale, kClipHeight * scale);
    if (!m_frame.isNull())
        p.drawImage(pic, m_frame);
    else
        p.fillRect(pic, QColor(50, 56, 50));
    p.setPen(QPen(QColor(200, 200, 190), 1));
    p.drawRect(pic);

    QFont small = font();
    small.setPixelSize(std::max(10, int(height() / 48)));
    p.setFont(small);
    // The clip keeps outlines that reach past the picture from running into the texts; the restore
    // after the loop lifts it again and also resets pen and brush.
    p.save();
    p.setClipRect(pic);
    auto toPic = [&](double x, double y) { return QPointF(pic.left() + x * scale, pic.top() + y * scale); };
    // The outlines, the struck zone's last and filled.
    std::vector<const CardZone*> order;
    // Two passes instead of a sort: the struck zones go in last and so lie over any neighbour they
    // overlap. Several zones may carry the struck code, and each of them is filled.
    for (const CardZone& z : m_card.zones)
        if (z.code != m_card.zoneStruck)
            order.push_back(&z);
    for (const CardZone& z : m_card.zones)
        if (z.code == m_card.zoneStruck)
            order.push_back(&z);
    for (const CardZone* z : order) {
        const bool struck = z->code == m_card.zoneStruck;
        const QColor c = zoneColour(z->code);
        // right() and bottom() are taken as the last pixel inside the box, so one is added to
        // reach its far edge: a right() of 99 ends at 100 * scale.
        const QRectF box(toPic(z->box.left(), z->box.top()), toPic(z->box.right() + 1, z->box.bottom() + 1));
        if (struck)
            p.fillRect(box, QColor(c.red(), c.green(), c.blue(), 70));
        p.setPen(QPen(c, struck ? 3 : 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
    p.restore();
    // The reticle: a ring and a cross at the shot.
    p.save();
    p.setClipRect(pic);
    const QPointF at = toPic(m_card.reticleX, m_card.reticleY);
    // The ring grows with the picture but never falls below 6 pixels; at scale 1.81 the radius is
    // about 10.9.
    const double r = std::max(6.0, 6 * scale);
    // The wide black ring goes first, so the narrower yellow one on top keeps a dark edge on both
    // sides.
    p.setPen(QPen(Qt::black, 4));
    p.drawEllipse(at, r, r);
    p.setPen(QPen(QColor(255, 240, 90), 2));
    p.drawEllipse(at, r, r);
    // Each arm runs from 2r to r/3 from the centre, which leaves the point of the shot itself
    // uncovered.
    p.drawLine(at - QPointF(2 * r, 0), at - QPointF(r / 3, 0));
    p.drawLine(at + QPointF(r / 3, 0), at + QPointF(2 * r, 0));
    p.drawLine(at - QPointF(0, 2 * r), at - QPointF(0, r / 3));
    p.drawLine(at + QPointF(0, r / 3), at + QPointF(0, 2 * r));
    p.restore();

    // The texts on the right.
    const QStringList l = lines();
    // The column starts two margins right of the picture and ends one margin short of the widget's
    // edge, hence the three margins taken off the width.
    const QRectF text(pic.right() + 2 * margin, pic.top(), width() - pic.right() - 3 * margin, pic.height());
    QFont title = font();
    title.setPixelSize(std::max(14, int(height() / 22)));
    title.setBold(true);
    QFont body = font();
    body.setPixelSize(std::max(12, int(height() / 34)));
    QFont verdict = body;
    verdict.setBold(true);
    verdict.setPixelSize(std::max(13, int(height() / 28)));

    double y = text.top();
    // Draws one wrapped paragraph at y and moves y down by the height it really took plus 0.6 of
    // the font size. The order of the calls is thus the order on the card, and a line that wraps
    // pushes the later ones down.
    auto put = [&](const QString& s, const QFont& f, const QColor& c) {
        p.setFont(f);
        p.setPen(c);
        const QRectF box(text.left(), y, text.width(), text.bottom() - y);
        QRectF used;
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s, &used);
        y += used.height() + f.pixelSize() * 0.6;
    };
    const QColor plain(225, 225, 210);
    put(l[0], title, plain);
    for (int i = 1; i <= 4; ++i)
        put(l[i], body, i == 4 ? QColor(160, 165, 150) : plain);
    // The legend of the outlines: a square of each zone's colour and its name.
    if (!m_card.zones.empty()) {
        p.setFont(small);
        const double sq = small.pixelSize();
        double x = text.left();
        QStringList named;
        for (const CardZone& z : m_card.zones) {
            // Zones that share a name get a single entry, coloured after the first of them.
            if (named.contains(z.name))
                continue;
            named << z.name;
            const double w = sq * 1.6 + p.fontMetrics().horizontalAdvance(z.name) + sq;
            // An entry that would pass the right edge starts a new row. One wider than the whole
            // column is still drawn, at the start of a row.
            if (x + w > text.right()) {
                x = text.left();
                y += sq * 1.6;
            }
            const QColor c = zoneColour(z.code);
            p.setPen(QPen(c, z.code == m_card.zoneStruck ? 3 : 1.5));
            p.setBrush(z.code == m_card.zoneStruck ? QColor(c.red(), c.green(), c.blue(), 70) : QColor(Qt::transparent));
            p.drawRect(QRectF(x, y, sq, sq));
            p.setPen(plain);
            p.drawText(QPointF(x + sq * 1.4, y + sq * 0.9), z.name);
            x += w;
        }
        p.setBrush(Qt::NoBrush);
        y += sq * 1.6;
    }
    y += body.pixelSize();
    put(l[5], verdict, m_card.lawful ? QColor(120, 220, 120) : QColor(250, 100, 90));
    p.setFont(body);
    p.setPen(QColor(160, 165, 150));
    // The hint is tied to the picture's bottom edge, not to y, so it stays in place however long
    // the texts above it are.
    p.drawText(QRectF(text.left(), pic.bottom() - body.pixelSize() * 1.5, text.width(), body.pixelSize() * 1.5),
               Qt::AlignLeft | Qt::AlignBottom, l[6]);
}

void ShotCardView::mousePressEvent(QMouseEvent* e)
{
    // Accepting the event keeps the click from travelling on to the parent widget under the card.
    e->accept();
    finish();
}

void ShotCardView::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    finish();
}

void ShotCardView::finish()
{
    // A second click or a repeating key can arrive before the owner has removed the card. The flag
    // is set before the signal goes out, so even input handled inside a connected slot cannot
    // raise it again.
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}

}  // namespace rw

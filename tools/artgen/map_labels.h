#pragma once
// The name tags under the markers of the quick-hunt maps. A tag is as wide as
// its text, so a name is never cut; the picture tests lay the tags of every
// map out the same way to prove that neighbouring tags never run together.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>

namespace rw::art {

// The label's letter size for a marker hotspot this many pixels high.
inline double mapLabelPixels(double markerHeight) { return std::clamp(markerHeight * 0.1, 13.0, 24.0); }

// Unhinted like every other text of the pictures: the hinted shapes and
// widths change with the font library's version.
inline QFont mapLabelFont(double pixels)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(std::max(6, int(pixels)));
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws the label centred in its tag in the colour given. The letters are
// filled as outlines (the font file's own curves) by the painter, as every
// other shape of the picture is, not drawn by the font library's glyph
// rasteriser, whose output changes from version to version.
inline void drawMapLabel(QPainter& p, const QFont& f, const QRectF& tag, const QString& text, const QColor& colour)
{
    const QFontMetricsF m(f);
    const QPointF baseline(tag.center().x() - m.horizontalAdvance(text) / 2,
                           tag.center().y() + (m.ascent() - m.descent()) / 2);
    QPainterPath letters;
    letters.addText(baseline, f, text);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(letters);
    p.restore();
}

// The tag of a label whose top edge is centred on topCentre.
inline QRectF mapLabelTag(const QFont& f, const QString& text, QPointF topCentre)
{
    const QFontMetricsF m(f);
    const double w = m.horizontalAdvance(text) + m.height() * 0.9;
    const double h = m.height() * 1.35;
    return QRectF(topCentre.x() - w / 2, topCentre.y(), w, h);
}

}  // namespace rw::art

#pragma once
// The name tags under the markers of the quick-hunt maps. A tag is as wide as
// its text, so a name is never cut; the picture tests lay the tags of every
// map out the same way to prove that neighbouring tags never run together.
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>

namespace rw::art {

// The label's letter size for a marker hotspot this many pixels high.
inline double mapLabelPixels(double markerHeight) { return std::clamp(markerHeight * 0.1, 13.0, 24.0); }

inline QFont mapLabelFont(double pixels)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(std::max(6, int(pixels)));
    f.setBold(true);
    return f;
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

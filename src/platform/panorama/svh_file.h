#pragma once
// The ".svh" panorama description: a picture beside the file, its projection
// and vertical field, the direction at its left edge and the named hotspots.
// The layout is described in docs/formats.md. This unit needs QtCore only, so
// the content generator writes panoramas through it as well.
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace rw {

struct SvhHotspot {
    enum class Shape { Rect, Polygon };

    QString name;   // first character is the action character
    QString label;  // shown near the hotspot while the pointer is on it; may be empty
    Shape shape = Shape::Rect;
    // Rect: directions from `from` rightwards to `to` (degrees, may cross 0/360),
    // elevations `low` to `high` (degrees, positive up).
    double from = 0, to = 0, low = 0, high = 0;
    // Polygon: points (x = direction, y = elevation), degrees.
    QList<QPointF> polygon;
    // Direction reported for the hotspot; the middle of its range when absent.
    std::optional<double> direction;

    static SvhHotspot rect(QString name, double from, double to, double low, double high,
                           QString label = {});
    static SvhHotspot poly(QString name, QList<QPointF> points, QString label = {});

    // The direction the view reports for this hotspot, degrees in [0, 360).
    double reportedDirection() const;

    bool operator==(const SvhHotspot&) const = default;
};

struct SvhFile {
    QString picture;          // file name beside the .svh file
    double vfov = 60;         // vertical field of the picture, degrees
    double left = 0;          // direction at the picture's left edge, degrees
    double viewfov = 60;      // horizontal field of the view at zoom 1, degrees
    QList<SvhHotspot> hotspots;

    // Reads a file; on failure returns nothing and sets *error to a sentence
    // naming the file and the fault ("line 7: bad number ...").
    static std::optional<SvhFile> load(const QString& path, QString* error = nullptr);
    static std::optional<SvhFile> parse(const QString& text, QString* error = nullptr);

    QString toText() const;
    bool save(const QString& path, QString* error = nullptr) const;

    // The hotspot of that name: exact first, then ignoring letter case and
    // surrounding blanks. nullptr when there is none.
    const SvhHotspot* find(const QString& name) const;

    bool operator==(const SvhFile&) const = default;
};

// A direction in degrees brought into [0, 360).
double normalizedDegrees(double d);

}  // namespace rw

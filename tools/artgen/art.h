#pragma once
// Painters of the picture generator. Every painter is a pure function of its
// arguments (fixed seeds), so the same sources always give the same bytes.
#include "picture_table.h"
#include "fontlib/content_fonts.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

namespace rw::art {

// What the catalog tells the item painters; filled from content/catalog when
// it is there, otherwise by item number ranges.
struct ItemInfo {
    QString name;
    int category = 0;  // 1 Clothing, 2 Optics, 3 Tools, 4 Camping, 5 Safety
    int slot = 0;      // equipment slot 1..16
};
struct ArtInputs {
    QMap<int, ItemInfo> items;
};

QImage drawPicture(const PictureEntry& e, const ArtInputs& in);

// --- textures (textures.cpp) ---------------------------------------------
enum class Grain { Horizontal, Vertical };
void fillWood(QImage& img, const QRect& r, QColor base, uint32_t seed, Grain g = Grain::Horizontal);
void fillPlanks(QImage& img, const QRect& r, QColor base, uint32_t seed, int plankHeight);
void fillLeather(QImage& img, const QRect& r, QColor base, uint32_t seed);
void fillCanvas(QImage& img, const QRect& r, QColor base, uint32_t seed);
void fillPaper(QImage& img, const QRect& r, QColor base, uint32_t seed);
void fillNoiseGradient(QImage& img, const QRect& r, QColor top, QColor bottom, uint32_t seed, double grain);
void vignette(QImage& img, double strength);

// --- drawing helpers (textures.cpp) --------------------------------------
// The content fonts, loaded from their files (fontlib/content_fonts.h).
using rw::content::sansFont;
using rw::content::serifFont;
// Engraved title: dark text with a light lower edge, centred in r.
void titleText(QPainter& p, const QRectF& r, const QString& text, double pixelSize, QColor ink = QColor(40, 26, 14),
               int flags = Qt::AlignCenter);
// Text with a soft dark outline so it reads over any background.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, QColor fill, QColor outline,
                  int flags = Qt::AlignCenter);
// A recessed panel where a screen puts its controls: darker, with a bevel.
void insetPanel(QPainter& p, const QRectF& r, QColor fill, double radius = 6);
void raisedFrame(QPainter& p, const QRectF& r, QColor c, double width);
void rivet(QPainter& p, QPointF c, double radius);
void stitchedBorder(QPainter& p, const QRectF& r, QColor thread);

// --- landscape elements shared by pictures and panoramas (scenery.cpp) ----
void drawConifer(QPainter& p, QPointF base, double height, QColor foliage, uint32_t seed, bool snow = false);
void drawBroadleaf(QPainter& p, QPointF base, double height, QColor crown, uint32_t seed);
void drawRock(QPainter& p, QPointF base, double width, QColor c, uint32_t seed, bool snow = false);
void drawGrassTuft(QPainter& p, QPointF base, double height, QColor c, uint32_t seed);
void drawFigure(QPainter& p, QPointF feet, double height, QColor coat, QColor hat, uint32_t seed);
// The people of the lodge and the camp, dressed as their portraits are
// (role: guide, outfitter, clerk, warden, cook), with a face.
void drawPerson(QPainter& p, QPointF feet, double height, const QString& role, uint32_t seed);
// Species silhouettes, facing right, standing on `feet`, about `height` tall at the shoulder.
void drawAnimal(QPainter& p, int species, QPointF feet, double height, QColor body);

// --- painters ------------------------------------------------------------
QImage paintScreen(const PictureEntry& e);          // screens.cpp
QImage paintThing(const PictureEntry& e, const ArtInputs& in);  // things.cpp
QImage paintSight(const PictureEntry& e);           // sights.cpp (aiming, lanes, holes)

inline QColor mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}
inline QRgb shade(QRgb c, double f)
{
    auto ch = [f](int v) { return qBound(0, static_cast<int>(v * f), 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

const char* speciesName(int s);
const char* weaponName(int w, bool expansion);
const char* worldName(int w, bool expansion);

}  // namespace rw::art

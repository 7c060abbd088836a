#pragma once
// What the hunter's guide says of the animals that are not game, and the
// lookalike pairs: a lawful game species and an animal that must not be shot
// but looks like it. Read from content/animals/guide.txt; the guide's region
// sections, the lookalike pictures of the docs and the content tests share it.
#include "animal_source.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

namespace rw::clips {

struct Lookalike {
    int lawful = 0;       // the game species
    int other = 0;        // the non-game or protected animal
    QString title;
    QString worlds;       // world letters where both live and the lawful one is hunted
    QStringList differ;   // size, colour, height: what the clips show differently
    QString look;         // the guide's hint: what to look for before the shot
};

struct GuideNotes {
    QMap<int, QString> about;   // animals 17..42
    QList<Lookalike> pairs;
    QStringList problems;       // empty when the source is sound
};

GuideNotes parseGuideNotes(const QString& text);
GuideNotes readGuideNotes(const QString& path);

// What a hunter sees of an animal in one frame of its clip.
struct FigureLook {
    int area = 0;         // pixels of the figure
    int height = 0;       // rows from the figure's top to its lowest pixel
    QColor mean;          // mean colour of the figure as the clip shows it
};
// The figure is where `drawn` (the frame as painted, before encoding) differs
// from `landscape` (the same without the animal); its colour is read from
// `frame`, the frame decoded from the clip file.
FigureLook lookOf(const QImage& frame, const QImage& drawn, const QImage& landscape);
// Distance of two colours in RGB levels.
double colourDistance(const QColor& a, const QColor& b);
// True when the two looks differ in the named way (size, colour, height) by
// the margins the guide's source promises; `why` tells the figures.
bool looksDiffer(const FigureLook& a, const FigureLook& b, const QString& measure, QString* why = nullptr);

struct ClipScript;
// The frame of a main clip a hunter judges the animal by: soon after it has
// stopped, its head up.
int lookFrame(const ClipScript& script);
// The landscape of a main clip's frame without the animal (snow included).
QImage landscapeOf(QChar world, const ClipScript& script, int frame);

struct ClipSet;
// The look of a main clip's animal at its lookFrame, that frame decoded from
// the clip file under `content` (into `shown` when given). False when the
// clip or the frame cannot be read.
bool lookOfClip(const AnimalDef& a, const ClipSet& set, const QString& content, FigureLook& look, QImage* shown = nullptr);
// The close set (index 0) of an animal in a world, or nullptr.
const ClipSet* closeSet(const QList<ClipSet>& catalogue, QChar world, int animal);

// The guide book's picture of an animal: standing broadside with its head up
// in the landscape of its region, `size` pixels.
QImage guidePicture(const AnimalDef& a, QChar world, QSize size = {200, 130});

}  // namespace rw::clips

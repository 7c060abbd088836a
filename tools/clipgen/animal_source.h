#pragma once
// The animals of the clips: who they are, how they are built and coloured,
// where they live and which clip sets each world has of them. Read from the
// human-edited source content/animals/animals.txt.
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace rw::clips {

enum class AnimalClass { Game, NonGame, Protected };

// One clip set of an animal in one world: the trophy's measures as the video
// table holds them (text, empty meaning 0).
struct TrophyMeasure {
    QString size;
    QString weight;
};

struct AnimalDef {
    int number = 0;
    QString name;
    AnimalClass cls = AnimalClass::Game;
    QString body;            // quadruped family or bird family, see skeleton.h
    bool bird = false;
    double length = 90;      // torso length in clip pixels at the near distance
    double walkSpeed = 40;   // clip pixels per second at the near distance
    // Proportions in torso lengths.
    double depth = 0.45, leg = 0.8, neck = 0.45, neckWidth = 0.18, head = 0.3, headHeight = 0.14;
    double neckRest = 35;    // neck angle while walking, degrees above level
    QColor coat, light, dark, accent;
    QString antlers;         // none, whitetail, mule, blacktail, elk, moose, caribou
    QString horns;           // none, curl, goat, pronghorn, bison, muskox
    QString tail;            // short, flag, long, bushy, ringed, striped, flat, fan, tuft, quill, stub
    QStringList features;    // hump, beard, mane, rump, mask, stripe, tufts, bell, skirt, wattle, quills, spots, crest
    QStringList worlds;      // world letters where it lives
    QMap<QChar, QList<TrophyMeasure>> sets;  // per world letter; game species only
    QString sourceText;      // the animal's block as written, for change detection

    bool has(const QString& feature) const { return features.contains(feature); }
    bool isGame() const { return cls == AnimalClass::Game; }
    // The clip sets of one world; animals without measures get one set.
    QList<TrophyMeasure> setsIn(QChar world) const;
};

struct AnimalSource {
    QMap<int, AnimalDef> animals;
    QStringList problems;  // empty when the source is sound
};

// Parses the text of the source. Problems are collected, never thrown.
AnimalSource parseAnimalSource(const QString& text);
// Reads the file; a missing file is a problem.
AnimalSource readAnimalSource(const QString& path);

// Body-family defaults for the proportions; the source may override them.
void applyBodyDefaults(AnimalDef& a);

}  // namespace rw::clips

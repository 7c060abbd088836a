#pragma once
// Which clips exist, and how the animal moves in each: a pose for every
// frame. The poses are the one source of both the pictures and the zones.
#include "animal_source.h"
#include "skeleton.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace rw::clips {

constexpr int FramesPerSecond = 15;
constexpr int RecordMs = 360;  // one hit-zone record per 360 ms of the clip

// One clip set: a main clip with its hit-zone file and trophy photograph,
// and for game species a hit clip (and an arrow hit clip) and an escape clip.
struct ClipSet {
    int animal = 0;
    QChar world;
    int index = 0;           // 0-based number of the set in its world
    QString name;            // "P16a": world letter, animal number, set letter
    TrophyMeasure measure;
    bool game = false;
    bool arrow = false;      // has its own arrow hit clip

    QString mainFolder() const { return game ? QStringLiteral("Vmain") : QStringLiteral("VProt"); }
    QString hitName() const { return name + 'H'; }
    QString arrowName() const { return name + 'A'; }
    QString escapeName() const { return name + 'E'; }
};

// How the animal of a set behaves while it is in view: it feeds with its
// head up now and then, stands alert with its head high, or comes and goes
// at a run.
enum class SetManner { Feeding, Alert, Running };
// The manner of a set: by its number in its world (a, b feeding; c, d alert;
// e, f running; then again). Odd sets stand farther off and quartering; from
// the third set on the sides alternate with the first pair's.
SetManner mannerOf(const ClipSet& set);

// The huntable game species of a world in the base set ('B') or the
// expansion set ('X').
QList<int> huntable(char contentSet, QChar world);
// The worlds of a content set, in world order.
QString worldLetters(char contentSet);
// Every clip set, in a fixed order: by world letter (P D B T Y), then animal, then set.
QList<ClipSet> clipCatalogue(const AnimalSource& src);

struct ClipScript {
    std::vector<Pose> frames;
    bool quartering = false;
    double groundY = 200;
    std::uint32_t seed = 0;
    int durationMs() const { return int(frames.size()) * 1000 / FramesPerSecond; }
};

enum class ClipKind { Main, Hit, Arrow, Escape };
ClipScript planClip(const AnimalDef& a, const ClipSet& set, ClipKind kind);

// How far antlers, horns or tall ears reach above the crown of the head, in torso lengths.
double crownReach(const AnimalDef& a);
// The highest clip y the animal of a pose reaches, antlers included.
double figureTop(const AnimalDef& a, const Pose& pose);
// Lowers the animal (its ground no lower than `lowest`) and, if that is not
// enough, makes it smaller, until its raised head stays `margin` below the top.
void fitInPicture(const AnimalDef& a, double neck, double& scale, double& ground, double margin, double lowest);

// A movie's animal (the intro and the world movies) walking across a scene
// of `frames` frames: its pose in frame i. Its raised head and antlers stay
// kMovieTopMargin pixels below the top of the picture: start-up enlarges the
// intro by the screen height over 240, rounded, so on a screen a little less
// than a whole number of 240s high (660, 900 pixels ...) the enlarged intro is
// taller than the screen and loses up to 10 clip pixels at the top.
inline constexpr double kMovieTopMargin = 24.0;
Pose moviePose(const AnimalDef& a, int i, int frames, std::uint32_t seed);

// The frame on screen at a moment of the clip.
inline int frameAt(int ms) { return ms * FramesPerSecond / 1000; }
// How many hit-zone records a main clip of this many frames has: enough that
// every moment up to and including the clip's end has its record.
inline int recordCount(int frames) { return frames * 1000 / FramesPerSecond / RecordMs + 1; }

// FNV-1a of a text: the clip's fixed seed.
std::uint32_t seedOf(const QString& text);

// A small deterministic random generator (the clips must come out the same on every build).
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 2654435761ull + 0x9E3779B97F4A7C15ull) {}
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return std::uint32_t(s >> 16);
    }
    double uniform() { return (next() & 0xFFFFFF) / double(0x1000000); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
};

}  // namespace rw::clips

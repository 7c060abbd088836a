#pragma once
// What the shot card shows after a shot: the moment of the trigger (the clip
// and its zone record), where the reticle was, the outlines of the hit zones
// of that moment with their names, the zone struck, the range band, the
// weapon and its rating, and the verdict in plain words. A plain value made
// from the game state and the shot's verdict as they stand when the shot is
// resolved; making one reads them and changes nothing, so a card can be kept
// and made again from the same values.
#include "core/game_state.h"
#include "core/hunt/hit_zones.h"
#include "core/hunt/shot_steps.h"

#include <QRect>
#include <QString>

#include <vector>

namespace rw {

// One hit zone of the frame, in clip pixels (scale 1).
struct CardZone {
    int code = 0;
    QRect box;
    QString name;
};

// What the shot did to the animal, before the law is asked.
enum class ShotEffect { Kill, Wound, Miss, Refused, Untested };

struct ShotCard {
    int species = 0;
    QString speciesName;      // lower case: "whitetail deer", "protected animal"
    QString clip;             // the main clip's name (ClipMain)
    long long zoneRecord = 0; // the hit-zone record of the trigger (HitFrame)
    double clipMs = 0;        // the clip time at the trigger
    double reticleX = 0, reticleY = 0;  // the shot, in clip pixels (scale 1)
    std::vector<CardZone> zones;        // the zones of that record, in slot order
    int zoneStruck = 0;       // 0: none
    QString zoneName;         // "" when none was struck
    int rangeBand = 0;
    int rangeYards = 0;
    QString rangeName;        // "close", "middle" or "far"
    int weapon = 0;
    QString weaponName;
    int weaponRating = 0;
    int result = 0;           // ShotResult as the judgement will read it
    ShotEffect effect = ShotEffect::Untested;
    QString effectText;       // "Kill", "Wound", "Miss", ...
    bool lawful = true;
    QString reason;           // why the shot is unlawful; "" when lawful
    QString note;             // a lawful shot that still counts for nothing, and why; "" otherwise
    QString verdict;          // the whole verdict in one line
};

// The name of a zone code: heart, lungs, shoulder, forward body, neck and
// spine, gut and hindquarters ("" for no zone).
QString zoneName(int code);
// The name of a range band: 0 close, 1 middle, 2 far.
QString rangeBandName(int band);

// The card of the shot just resolved. `place` is where the shot went (screen
// pixels, the clip's place and scale, the record number), `clipMs` the clip
// time at the trigger; the zones are read from the clip's hit-zone file (none
// when it cannot be read, or when the animal had no hit test).
ShotCard MakeShotCard(const GameState& gs, const ShotVerdict& verdict, const ShotPlace& place, double clipMs);

// The game path of the card's clip ("Vmain\" for a game species, "VProt\"
// for the rest, as the shot scene opens it); "" when the card has no clip.
QString ShotCardClipFile(const GameState& gs, const ShotCard& card);

}  // namespace rw

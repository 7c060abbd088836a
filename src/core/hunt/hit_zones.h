#pragma once
// The hit test of a shot: the click is tested against the rectangular hit
// zones of the main clip's hit-zone file ("Vmain\" + ClipMain + ".dat") for
// the moment of the shot, and the zone's code, the weapon's rating, the
// clothing score and the skill decide whether the hit kills, wounds or misses.
// The outcome is left in HitFlags, HitZone and HitQuality of the game state.
#include "core/game_state.h"
#include "core/services.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace rw {

inline constexpr int kZoneRecordBytes = 50;
inline constexpr int kZoneSlots = 5;
// One record of the hit-zone file covers this much clip time: the shot scene
// reads record GetCurrentTime / 120 / 3.
inline constexpr int kZoneRecordMs = 360;

// HitFlags classes (0..15 are the miss bits: 1 left, 2 right, 4 above, 8 below).
namespace hit {
inline constexpr int KillClean = 64;    // zone codes 1..7
inline constexpr int KillSpine = 16;    // zone code 8
inline constexpr int Wound = -32;       // zone code 9, or quality 2..4
inline constexpr int GraveWound = -128; // quality 0..1
inline constexpr int NotAllowed = -254; // the weapon may not be used on this animal
}  // namespace hit

// The shot screen's zone table: slot k of the record just read.
struct ZoneTable {
    std::array<int, kZoneSlots> ZoneX1{}, ZoneY1{}, ZoneX2{}, ZoneY2{}, ZoneCode{};
};

// What the shot screen hands the test: the click in screen pixels, where the
// clip lies and how much it is enlarged, and the record number.
struct ShotPlace {
    double ShotX = 0, ShotY = 0;
    int VidLeft = 0, VidTop = 0, VidScale = 1;
    long long HitFrame = 0;
    double ClipMs = 0;  // the clip time at the trigger (the hit test reads HitFrame)
};

// The record number for a clip time in milliseconds: Int(ms / 120 / 3).
long long hitFrameFor(double clipMs);

// Game path of the hit-zone file of the main clip.
QString hitZoneFile(const GameState& gs);

// Copies HitRec slot by slot into the zone table.
void Assignvaltoarr(const GameState& gs, ZoneTable& zones);

// Every record of a hit-zone file (a host path) as a zone table, in order;
// a file that cannot be read, or one shorter than a record, gives none.
// (The balance simulator's hunter looks at the animal through them.)
std::vector<ZoneTable> ReadZoneRecords(const QString& hostPath);

// The whole test. A record number of 0 reads record 1; one past the end of
// the file reads the last record. A missing file, or one shorter than a
// record, gives the "Error Test" report with the file's path and makes the
// shot a plain miss (HitFlags 0); HitZone and HitQuality stay as on a miss.
void Checkhit(GameState& gs, const ShotPlace& shot, ZoneTable& zones, Messages& messages, Random& random);

// The quality figure: Int((ClothingScore / 10 + zone + WeaponRating) / 3) - Skill,
// in floating point and rounded down.
int hitQuality(int clothingScore, int zone, int weaponRating, int skill);

}  // namespace rw

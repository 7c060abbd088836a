#pragma once
// The outcome of a shot in the shot scene, once the click has been tested:
// the result code the hunt screen judges afterwards (ShotResult). A shot at a
// non-game or protected animal needs no hit test; for a game species the hit
// test's HitFlags become a kill, a wound (half of them turn into misses, and
// a turkey is never wounded), a miss or a refused weapon, and a missing or
// filled tag overrides whatever the shot did. The shot screen and the balance
// simulator both use these rules.
#include "core/game_state.h"
#include "core/services.h"

namespace rw {

// Result codes left in ShotResult.
namespace shot {
inline constexpr int NoShot = 0;
inline constexpr int Miss = 1;
inline constexpr int KillClean = 2;
inline constexpr int KillSpine = 3;
inline constexpr int Wound = 4;
inline constexpr int NonGame = 5;
inline constexpr int Protected = 6;
inline constexpr int NoTag = 7;
inline constexpr int TagFilled = 8;
inline constexpr int NotAllowed = 9;
inline constexpr int GraveWound = 10;
}  // namespace shot

// True for the game species 1..16, the animals the hit test is run for.
inline bool isGameSpecies(int species) { return species >= 1 && species <= 16; }

// The result of a shot at an animal that is no game species: 5 for a
// non-game animal (17..26), 6 for anything else that is not 1..16.
int strangerShotResult(int species);

// The weapon that may take any animal: the judgement counts a refused shot
// with it as a clean kill at the right rating.
inline constexpr int kAnyAnimalWeapon = 4;
inline constexpr int kAnyAnimalRating = 7;
// The result the judgement acts on for a shot's result.
inline int judgedShotResult(int weapon, int result)
{
    return weapon == kAnyAnimalWeapon && result == shot::NotAllowed ? shot::KillClean : result;
}

// True when the hit test's HitFlags are a kill (16 or more): the hit clip
// plays, otherwise the escape clip.
inline bool hitFlagsKill(int hitFlags) { return hitFlags >= 16; }

// Sets ShotResult from HitFlags after Checkhit for a game species: the kill
// classes, the miss, the wounds (reseeding, then an even chance that the wound
// becomes a miss), the refused weapon; then the tag of the species: a filled
// one (32) gives 8, and any state but a held tag (no tag 64, "not hunted
// here" 255) gives 7, whatever the shot did.
void ShotResultFromHit(GameState& gs, Random& random);

}  // namespace rw

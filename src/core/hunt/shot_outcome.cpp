/*
 * Settles the result code of a shot, from the species alone for a stranger, or from HitFlags and
 * then the tag for a game species.
 */
#include "core/hunt/shot_outcome.h"

#include "core/hunt/hit_zones.h"
#include "core/outfitting/tags.h"

namespace rw {

int strangerShotResult(int species)
{
    if (species >= 17 && species <= 26)
        return shot::NonGame;
    return shot::Protected;
}

// Needs HitFlags already set by the hit test, and a species that is a valid index into TagState.
void ShotResultFromHit(GameState& g, Random& random)
{
    if (g.HitFlags == hit::KillClean) {
        g.ShotResult = shot::KillClean;
    } else if (g.HitFlags == hit::KillSpine) {
        g.ShotResult = shot::KillSpine;
    } else if (!hitFlagsKill(g.HitFlags)) {
        const int flags = g.HitFlags;
        if (g.Species == 15 && (flags == hit::GraveWound || flags == hit::Wound))
            g.HitFlags = 0;  // a turkey is never wounded
        // Flags of 0 to 15 are a miss, including the 0 just set for species 15; wounds are settled
        // further down.
        if (g.HitFlags >= 0 && g.HitFlags <= 15)
            g.ShotResult = shot::Miss;
        if (g.HitFlags == hit::GraveWound || g.HitFlags == hit::Wound) {
            random.reseed();
            const int r = random.draw(100);
            // Clearing the flags as well as setting the result keeps the wound tests below from
            // matching, so the miss stands.
            if (r < 50) {
                g.HitFlags = 0;
                g.ShotResult = shot::Miss;
            }
        }
        if (g.HitFlags == hit::GraveWound)
            g.ShotResult = shot::GraveWound;
        else if (g.HitFlags == hit::Wound)
            g.ShotResult = shot::Wound;
        else if (g.HitFlags == hit::NotAllowed)
            g.ShotResult = shot::NotAllowed;
    }
    // Only a held tag makes the shot lawful: "not hunted here" (255), or any
    // state that is no tag, is no tag.
    const int state = g.TagState[g.Species];
    // Must come last, as it replaces any result above. HitFlags are left alone, so the card can
    // still tell a kill from a miss.
    if (state == tag::Filled)
        g.ShotResult = shot::TagFilled;
    else if (!tagHeld(state))
        g.ShotResult = shot::NoTag;
}

}  // namespace rw

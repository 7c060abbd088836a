#pragma once
// The procedures of the hunt that their own modules fill in: the shot scene
// and its judgement, the end checks, the encounter tick, the end of the day
// and the target range. An empty one does nothing.
#include <functional>

namespace rw {

struct HuntHooks {
    std::function<void()> prepareShot;    // Vrdxinit: readies the shot scene before it is shown
    std::function<void()> judgeShot;      // the judgement of the shot just taken
    std::function<void()> endChecks;      // all tags used, jail (the pending move is handled here)
    std::function<void()> encounterTick;  // the body of the encounter tick
    std::function<void()> endOfDay;       // the tail of AddTime
    std::function<void()> prepareRange;   // RDXInit: readies the target range before it is shown
    std::function<void()> huntBegun;      // a hunt is on the screen: a new one, or a saved one loaded
    // Told, for the hunt journal: the hunter reached a place, blew a call,
    // ended the tracking of a wounded animal (found it, or lost the trail).
    std::function<void()> reachedPlace;
    std::function<void()> callBlown;
    std::function<void(bool found)> trailEnded;
    // The move that follows a wound has shown the stand the animal ran to.
    std::function<void()> trailStandShown;
};

}  // namespace rw

#pragma once
// The hotspots of a place's panorama as its description file on disk gives
// them, for the map of places: the game's own reading, and the one its tests
// compare with the place sources.
#include "core/game_state.h"
#include "core/hunt/place_map.h"

namespace rw {

// Reads the main view's description of a panorama name ("3Pstnd1"); no
// hotspots (nullopt) when the file is missing or damaged.
PanoramaHotspots HotspotsFromPanoramaFiles(const GameState& gs);

}  // namespace rw

#pragma once
// The keys of the hunt screen's own actions beyond the game's: each in one
// place, so that a table of key bindings can take them over.
#include <Qt>

namespace rw {

// Opens (and closes again) the map of places.
inline constexpr Qt::Key kMapKey = Qt::Key_M;
// At a stand: waits fast until something happens (again: stops waiting).
inline constexpr Qt::Key kFastForwardKey = Qt::Key_F;

}  // namespace rw

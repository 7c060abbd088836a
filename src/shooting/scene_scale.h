#pragma once
// The shot scene and the target range are laid out in pixels of the game's
// layout (the dialog metrics: 1014 x 607 for 1024 and wider). Over a hunt
// screen that is shown larger than that layout (1920 x 1080 shows the 1024
// design at 1440 x 1080) they are shown larger by the same factor, so that
// they cover the picture area as every other dialog does; their pictures,
// aim points and hit tests keep the layout's pixels.
#include "core/game_state.h"

#include <QSize>

class QWidget;

namespace rw {

// The hunt screen's surface width against the layout's width (640, 800 or
// 1024 by ArtRes); 1 when the owner has no scaled surface or shows the
// layout at its own size or smaller.
double SceneScaleOver(const GameState& gs, const QWidget* owner);

// The scene's size in the layout's pixels (DialogWidth x DialogHeight, at
// least 1 x 1) and the size it is shown at over `owner`.
struct SceneSizes {
    QSize layout, shown;
    bool scaled() const { return shown != layout; }
};
SceneSizes SceneSizesOver(const GameState& gs, const QWidget* owner);

}  // namespace rw

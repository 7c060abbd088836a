#pragma once
// The two clock rules the hunt screen's rules and the hunt mechanics share:
// moving the game clock on (and showing it), and the restart that a
// "RESTART" flow state asks for.
#include "core/game_state.h"
#include "core/hunt/hunt_view.h"
#include "core/services.h"

#include <QString>

namespace rw {

// Shows the time and the day of GameTime on the clock panel.
void showGameClock(const GameState& gs, HuntView& view);
// Adds ToAdd hours ("h") or minutes ("n") to GameTime and shows the clock;
// never ends the day.
void advanceGameTime(GameState& gs, HuntView& view, int toAdd, const QString& timevalue);
// When FlowState is "RESTART": clears it, hides the screen and asks the
// application to run start-up again (from its own loop, never from here).
void restartWhenAsked(GameState& gs, HuntView& view, AppControl& app);

}  // namespace rw

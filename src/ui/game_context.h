#pragma once
// What every screen is handed: the one game state and the services through
// which it speaks to the world.
#include "core/game_state.h"
#include "core/services.h"

class QWidget;

namespace rw {

struct GameContext {
    GameState& gs;
    Messages& messages;
    Clock& clock;
    Random& random;
    Screens& screens;
    AppControl& app;
    // Filled in by the hunt screen when it exists.
    Voice* voice = nullptr;
    MediaChannel* sound = nullptr;  // the hunt screen's player: the one sound channel
    EncounterTimerSwitch* encounterTimer = nullptr;
    QWidget* huntWindow = nullptr;
};

}  // namespace rw

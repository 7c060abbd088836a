#pragma once
// What every screen is handed: the one game state and the services through
// which it speaks to the world.
#include "core/game_state.h"
#include "core/key_bindings.h"
#include "core/services.h"
#include "core/web_launcher.h"

#include <functional>

class QWidget;

namespace rw {

class Conversation;
class HuntSession;
class SettingsEffects;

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
    Conversation* conversation = nullptr;  // the voice lines the conversation screen shows
    QWidget* huntWindow = nullptr;
    // The running hunt (the shot scene's steps, the award of a kill).
    HuntSession* hunt = nullptr;
    // Shows the time and the day on the hunt screen (after a load).
    std::function<void()> refreshClock;
    // Opens the program's help (F1, the Help buttons).
    std::function<void(QWidget* owner)> showHelp;
    WebOpener* webOpener = nullptr;
    WebAddresses webAddresses = defaultWebAddresses();
    QString settingsFile;  // the settings the game reads (and the settings screen writes)
    // The player's keys, live: the settings screen changes them.
    KeyBindings keys;
    // What the settings change beyond the game state (the mixer's volume,
    // full screen); null where nothing is there to change.
    SettingsEffects* settingsEffects = nullptr;
};

}  // namespace rw

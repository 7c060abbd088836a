#pragma once
// The settings the player changes on the settings screen, free of widgets:
// what each setting is, its keys in the settings file, its default, what a
// value in the file must look like (a bad one is told and the default
// taken), when it takes effect, and how the values are written back. The file
// is the one the game reads at start; writing it changes only the keys whose
// value changed and keeps every other key, section and comment as it was.
#include "core/game_state.h"
#include "core/key_bindings.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw {

struct GameSettings {
    int volume = 100;          // "VOLUME", 0..100
    bool fullScreen = false;   // "FULLSCR"
    QSize screenTwips{0, 0};   // "SW" x "SH"; 0 x 0 is the whole screen
    bool videos = true;        // "VIDON" 0 (the setting holds "video off")
    bool voice = true;         // "VOICE"
    bool captions = true;      // "CAPTIONS"
    bool crossfade = true;     // "CROSSFADE"
    QString reticle;           // "RETICLE", one of reticleChoices()
    bool shotCard = true;      // "SHOTCARD"
    KeyBindings keys;          // "KEY..."

    GameSettings();
    bool operator==(const GameSettings& o) const;
};

// Reads the file's section for the rows below, and collects what was bad.
struct SettingsReader;

// One row of the settings: its words, its keys in the file and when a
// change is seen. `text` is what the file holds for a value, one text a key;
// `read` takes the value from the file into the settings and, for a bad one,
// leaves the default and says why.
struct SettingInfo {
    const char* label;
    QStringList keys;
    bool needsRestart;  // seen from the next start of the game on
    std::function<QStringList(const GameSettings&)> text;
    std::function<void(GameSettings&, SettingsReader&)> read;
};
const std::vector<SettingInfo>& SettingsTable();

// The settings in a file (the defaults where it has none); every value that
// could not be used is told in `problems`, one line each.
GameSettings LoadGameSettings(const QString& iniFile, QStringList* problems = nullptr);

// Writes `values` into the file: the keys whose text differs from what the
// file holds (a key the file lacks only when its value is not the default).
// The file is replaced in one step; everything else in it stays. False with
// the reason in `error` when it cannot be written.
bool WriteGameSettings(const QString& iniFile, const GameSettings& values, QString* error = nullptr);

// What the changes from `before` to `after` that only a new start shows
// are, as a sentence for the player; empty when there are none.
QString RestartNote(const GameSettings& before, const GameSettings& after);

// What the settings change in the running game, beyond the game state.
class SettingsEffects {
public:
    virtual ~SettingsEffects() = default;
    virtual void setVolume(int level) = 0;
    virtual void setFullScreen(bool on) = 0;
    // What is in effect now (the volume and full-screen keys change them too).
    virtual int volume() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void setCaptions(bool) {}
    virtual void setCrossfade(bool) {}
};

// The settings as they are in effect: those of the file, with what the game
// changed since it read them (the volume and full-screen keys, the live keys,
// the game state's videos, voice and shot card).
GameSettings SettingsInEffect(const GameSettings& fromFile, const GameState& gs, const KeyBindings& keys,
                              const SettingsEffects& effects);

// Puts the settings into effect at once where they can be: the game state's
// videos, voice and shot card, the live key bindings, and the effects.
void ApplyGameSettings(const GameSettings& values, GameState& gs, KeyBindings& keys, SettingsEffects& effects);

// The window sizes the screen offers on a display of `display` pixels, in
// pixels; the whole screen (0 x 0) first.
QList<QSize> WindowSizeChoices(QSize display);
// "Whole screen" or "1024 x 768".
QString WindowSizeText(QSize pixels);

// The problems of a settings file as one message (empty when none).
QString SettingsProblemsText(const QString& iniFile, const QStringList& problems);

}  // namespace rw

#pragma once
// The game's keys: every action that has a key, the keys it has by default,
// and the player's own choice of them, kept in the settings as one key per
// action ("KEYLEFT=Left", several keys separated by blanks, "KEYPIC=" for
// none). A key is a Qt key code with its Ctrl, Alt, Meta (and, for keys that
// are no character, Shift) modifiers in one number, as
// QKeyCombination::toCombined() gives it. No key serves two actions.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QSettings;

namespace rw {

// Where an action's key works: on the hunt screen (and its panoramas), or in
// every window of the game.
enum class KeyScope { Hunt, Window };

struct KeyAction {
    const char* setting;  // its key in the settings, section "Hunt"
    const char* label;    // what the settings screen calls it
    KeyScope scope;
    QList<int> defaults;
};

// The actions, in the order the settings screen lists them. Adding an action
// is one line in KeyActions() (key_bindings.cpp) and a named constant here.
namespace keyaction {
inline constexpr const char* TurnLeft = "KEYLEFT";
inline constexpr const char* TurnRight = "KEYRIGHT";
inline constexpr const char* ZoomIn = "KEYZOOMIN";
inline constexpr const char* ZoomOut = "KEYZOOMOUT";
inline constexpr const char* Go = "KEYGO";
inline constexpr const char* Menu = "KEYMENU";
inline constexpr const char* Help = "KEYHELP";
inline constexpr const char* FullScreen = "KEYFULL";
inline constexpr const char* VolumeDown = "KEYVOLDN";
inline constexpr const char* VolumeUp = "KEYVOLUP";
inline constexpr const char* SoundOff = "KEYMUTE";
inline constexpr const char* Screenshot = "KEYPIC";
inline constexpr const char* Map = "KEYMAP";
inline constexpr const char* Wait = "KEYWAIT";
}  // namespace keyaction

const std::vector<KeyAction>& KeyActions();
// The action of a setting name, null when there is none.
const KeyAction* FindKeyAction(const QString& setting);

// A key's name as the settings and the screen write it ("F9", "Ctrl+S",
// "Left", "Plus"); empty for a key that has no name here.
QString KeyName(int key);
// The key of a name (any letter case); 0 when the name is no key.
int KeyFromName(const QString& name);
// A key as it arrives (code and modifiers) in the form the bindings keep:
// the keypad flag dropped, Shift kept only on keys that are no character.
int BindableKey(int keyCode, int modifiers);
// Keys that are only a modifier (Shift, Ctrl ...) or have no name.
bool IsBindableKey(int key);

class KeyBindings {
public:
    KeyBindings();  // every action at its defaults

    QList<int> keys(const char* action) const;
    // The action a key (BindableKey form) stands for; null when none.
    const char* actionOf(int key) const;
    bool is(const char* action, int key) const;

    // The player's choice of an action's keys. A key another action has, or
    // one that cannot be an action's key, is refused: the text tells why and
    // nothing changes. Empty when done.
    QString setKeys(const char* action, const QList<int>& keys);
    QString addKey(const char* action, int key);
    void resetToDefaults();
    void resetToDefaults(const char* action);

    // "Left" or "Up Plus Equal" or "" for no key.
    QString text(const char* action) const;

    // Reads every action's setting; a value with an unknown key name, or a
    // key another action took first, is told in `problems` and the action
    // keeps its default keys (or the ones not taken).
    void read(QSettings& section, QStringList& problems);

    bool operator==(const KeyBindings& o) const { return m_keys == o.m_keys; }
    bool operator!=(const KeyBindings& o) const { return !(*this == o); }

private:
    int indexOf(const char* action) const;
    QString refusal(int action, int key) const;
    std::vector<QList<int>> m_keys;  // by KeyActions() index
};

}  // namespace rw

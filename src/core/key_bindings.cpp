/*
 * Turns key presses and settings text into one combined key number and keeps which action owns it.
 * KeyFromName and KeyName convert between text and number, and a key without a name cannot be
 * bound. m_keys holds one key list per action at the index the action has in KeyActions(), so the
 * two must keep the same length and order. setKeys and read put keys through refusal(), which
 * stops a key from serving two actions; the full resetToDefaults() skips it and relies on the
 * default table naming no key twice.
 */
#include "core/key_bindings.h"

#include <QSettings>

#include <utility>

namespace rw {

namespace {

// Leaves out Qt's keypad flag, so a 5 on the keypad and the 5 of the main row become one key.
constexpr int kModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// One row serves both ways: codeName writes the name, codeOf reads it. A name may hold neither a
// blank nor a "+", since those separate keys and modifiers in the settings text.
struct NamedKey {
    int key;
    const char* name;
};

// The keys with names of their own; letters and digits are their character,
// F1..F35 their number.
constexpr NamedKey kNamed[] = {
    {Qt::Key_Left, "Left"},         {Qt::Key_Right, "Right"},         {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},         {Qt::Key_PageUp, "PageUp"},       {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Home, "Home"},         {Qt::Key_End, "End"},             {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},     {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},       {Qt::Key_Escape, "Escape"},       {Qt::Key_Tab, "Tab"},
    {Qt::Key_Space, "Space"},       {Qt::Key_Plus, "Plus"},           {Qt::Key_Minus, "Minus"},
    {Qt::Key_Equal, "Equal"},       {Qt::Key_Comma, "Comma"},         {Qt::Key_Period, "Period"},
    {Qt::Key_Slash, "Slash"},       {Qt::Key_Backslash, "Backslash"}, {Qt::Key_Semicolon, "Semicolon"},
    {Qt::Key_Apostrophe, "Apostrophe"}, {Qt::Key_BracketLeft, "BracketLeft"}, {Qt::Key_BracketRight, "BracketRight"},
    {Qt::Key_QuoteLeft, "Backquote"}, {Qt::Key_Asterisk, "Asterisk"},  {Qt::Key_Print, "Print"},
    {Qt::Key_Pause, "Pause"},       {Qt::Key_ScrollLock, "ScrollLock"}, {Qt::Key_VolumeDown, "VolumeDown"},
    {Qt::Key_VolumeUp, "VolumeUp"}, {Qt::Key_VolumeMute, "VolumeMute"}, {Qt::Key_MediaPlay, "MediaPlay"},
};

// The order here is the order KeyName writes, as in "Ctrl+Alt+F9"; KeyFromName takes the modifiers
// in any order.
constexpr struct {
    int modifier;
    const char* name;
} kModifiers[] = {{Qt::ControlModifier, "Ctrl"}, {Qt::AltModifier, "Alt"}, {Qt::MetaModifier, "Meta"}, {Qt::ShiftModifier, "Shift"}};

// The printable ASCII range; Qt's codes for arrows, F keys and the like lie far above it.
bool isCharacterKey(int code) { return code >= Qt::Key_Space && code <= Qt::Key_AsciiTilde; }

QString codeName(int code)
{
    for (const NamedKey& k : kNamed)
        if (k.key == code)
            return QString::fromLatin1(k.name);
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(code - Qt::Key_F1 + 1);
    if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9))
        return QString(QChar(code));
    return {};
}

int codeOf(const QString& name)
{
    for (const NamedKey& k : kNamed)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    if (name.size() == 1 && name[0].isLetterOrNumber() && name[0].unicode() < 128)
        return name[0].toUpper().unicode();
    // A lone "F" was taken as the letter above. "F12" gives 12 and so Key_F1 + 11, while "F36"
    // falls through to 0.
    if (name.size() >= 2 && name[0].toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 35)
            return Qt::Key_F1 + n - 1;
    }
    return 0;
}

// The keys the screens of the game answer themselves: Escape closes a
// screen, Enter and Space press its buttons, Tab moves between them. An
// action of every window cannot take them from the screens.
bool screensOwn(int key)
{
    const int code = key & ~kModifierMask;
    // Only the bare key belongs to the screens: Ctrl+Space differs from its code and passes.
    return key == code
           && (code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Tab
               || code == Qt::Key_Space);
}

// One bad name voids the whole value: the caller gets either all the keys, or none with `unknown`
// filled. A blank text gives no keys and leaves `unknown` alone, which stands for an action
// without a key.
QList<int> parseKeys(const QString& text, QString* unknown)
{
    QList<int> keys;
    for (const QString& name : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int key = KeyFromName(name);
        if (key == 0) {
            *unknown = name;
            return {};
        }
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

}  // namespace

const std::vector<KeyAction>& KeyActions()
{
    using namespace keyaction;
    // One line an action: its setting, its words on the settings screen,
    // where it works, its default keys.
    static const std::vector<KeyAction> actions = {
        {TurnLeft, "Turn left", KeyScope::Hunt, {Qt::Key_Left}},
        {TurnRight, "Turn right", KeyScope::Hunt, {Qt::Key_Right}},
        {ZoomIn, "Zoom in", KeyScope::Hunt, {Qt::Key_Up, Qt::Key_Plus, Qt::Key_Equal}},
        {ZoomOut, "Zoom out", KeyScope::Hunt, {Qt::Key_Down, Qt::Key_Minus}},
        {Go, "Go where the pointer shows", KeyScope::Hunt, {Qt::Key_Return, Qt::Key_Enter}},
        {Menu, "Game menu", KeyScope::Hunt, {Qt::Key_Escape}},
        {Map, "Map of places", KeyScope::Hunt, {Qt::Key_M}},
        {Wait, "Wait at a stand (fast)", KeyScope::Hunt, {Qt::Key_F}},
        {Help, "Help", KeyScope::Window, {Qt::Key_F1}},
        {FullScreen, "Full screen and back", KeyScope::Window, {Qt::Key_F11}},
        {VolumeDown, "Sound down", KeyScope::Window, {Qt::Key_F9, Qt::Key_VolumeDown}},
        {VolumeUp, "Sound up", KeyScope::Window, {Qt::Key_F10, Qt::Key_VolumeUp}},
        {SoundOff, "Sound off and on", KeyScope::Window, {Qt::Key_F12, Qt::Key_VolumeMute}},
        // F12, the usual picture key, is the sound's already.
        {Screenshot, "Save a picture of the screen", KeyScope::Window, {Qt::Key_F8, Qt::Key_Print}},
    };
    return actions;
}

const KeyAction* FindKeyAction(const QString& setting)
{
    for (const KeyAction& a : KeyActions())
        if (setting.compare(QLatin1String(a.setting), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QString KeyName(int key)
{
    const QString code = codeName(key & ~kModifierMask);
    if (code.isEmpty())
        return {};
    QString name;
    for (const auto& m : kModifiers)
        if (key & m.modifier)
            name += QLatin1String(m.name) + QLatin1Char('+');
    return name + code;
}

int KeyFromName(const QString& name)
{
    // "Ctrl+F9" splits into "Ctrl" and "F9"; the last part must be the key, those before it
    // modifiers.
    QStringList parts = name.trimmed().split(QLatin1Char('+'));
    // "Plus" is the name of the plus key; a lone "+" is taken for it too.
    if (name.trimmed() == QLatin1String("+"))
        return Qt::Key_Plus;
    if (parts.isEmpty())
        return 0;
    const int code = codeOf(parts.takeLast().trimmed());
    if (code == 0)
        return 0;
    int modifiers = 0;
    for (const QString& p : parts) {
        bool known = false;
        for (const auto& m : kModifiers)
            if (p.trimmed().compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
                modifiers |= m.modifier;
                known = true;
            }
        if (!known)
            return 0;
    }
    // Brought to the same form as a key press, or the two would not match: "Shift+M" becomes plain
    // M, "Shift+F9" keeps its Shift.
    return BindableKey(code, modifiers);
}

int BindableKey(int keyCode, int modifiers)
{
    int mods = modifiers & kModifierMask;
    // Shift makes another character of a character key ("+" of "="): the
    // character is the key.
    if (isCharacterKey(keyCode))
        mods &= ~int(Qt::ShiftModifier);
    // A letter arrives as its capital whatever the case.
    return keyCode | mods;
}

bool IsBindableKey(int key) { return !codeName(key & ~kModifierMask).isEmpty(); }

KeyBindings::KeyBindings() { resetToDefaults(); }

// Setting names are compared by content with letter case counting, unlike in FindKeyAction; -1
// means no such action.
int KeyBindings::indexOf(const char* action) const
{
    const auto& actions = KeyActions();
    for (size_t i = 0; i < actions.size(); ++i)
        if (qstrcmp(actions[i].setting, action) == 0)
            return int(i);
    return -1;
}

QList<int> KeyBindings::keys(const char* action) const
{
    const int i = indexOf(action);
    return i < 0 ? QList<int>() : m_keys[size_t(i)];
}

const char* KeyBindings::actionOf(int key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].contains(key))
            return KeyActions()[i].setting;
    return nullptr;
}

bool KeyBindings::is(const char* action, int key) const
{
    const int i = indexOf(action);
    return i >= 0 && m_keys[size_t(i)].contains(key);
}

// The gate for a single key: it needs a name, must not be one the screens answer (window actions
// only), and no other action may hold it. The action's own keys are passed over, so giving it a
// key it already has works. `action` must be a valid index; an empty text means allowed.
QString KeyBindings::refusal(int action, int key) const
{
    const KeyAction& a = KeyActions()[size_t(action)];
    if (!IsBindableKey(key))
        return QStringLiteral("That key cannot be given to an action. Choose another key.");
    if (a.scope == KeyScope::Window && screensOwn(key))
        return QStringLiteral("%1 is the key every screen of the game answers itself, so it cannot be the key for "
                              "\"%2\". Choose another key.")
            .arg(KeyName(key), QLatin1String(a.label));
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (int(i) != action && m_keys[i].contains(key))
            return QStringLiteral("%1 is already the key for \"%2\". Choose another key for \"%3\", or give \"%2\" "
                                  "another key first.")
                .arg(KeyName(key), QLatin1String(KeyActions()[i].label), QLatin1String(a.label));
    return {};
}

// Collects into `unique` and writes m_keys only after the last key has passed, so a refusal
// halfway leaves the old keys whole. Repeated keys are dropped; an empty list is accepted and
// leaves the action without a key.
QString KeyBindings::setKeys(const char* action, const QList<int>& keys)
{
    const int i = indexOf(action);
    if (i < 0)
        return QStringLiteral("There is no such action.");
    QList<int> unique;
    for (const int key : keys) {
        const QString why = refusal(i, key);
        if (!why.isEmpty())
            return why;
        if (!unique.contains(key))
            unique << key;
    }
    m_keys[size_t(i)] = unique;
    return {};
}

// A key the action already has counts as done. An unknown action has no keys here and goes on to
// setKeys, which refuses it.
QString KeyBindings::addKey(const char* action, int key)
{
    QList<int> now = keys(action);
    if (now.contains(key))
        return {};
    now << key;
    return setKeys(action, now);
}

void KeyBindings::resetToDefaults()
{
    m_keys.clear();
    for (const KeyAction& a : KeyActions())
        m_keys.push_back(a.defaults);
}

void KeyBindings::resetToDefaults(const char* action)
{
    const int i = indexOf(action);
    if (i < 0)
        return;
    // The defaults less any another action has been given meanwhile.
    QList<int> keys;
    // If M was given to turning left meanwhile, resetting the map action leaves it with no key.
    for (const int key : KeyActions()[size_t(i)].defaults)
        if (refusal(i, key).isEmpty())
            keys << key;
    m_keys[size_t(i)] = keys;
}

// Joined by blanks, the form parseKeys splits again.
QString KeyBindings::text(const char* action) const
{
    QStringList names;
    for (const int key : keys(action))
        names << KeyName(key);
    return names.join(QLatin1Char(' '));
}

// Builds `result` in two rounds, keys from the file and then defaults; within a round the earlier
// action in KeyActions() wins a contested key. With KEYLEFT=M and no KEYMAP, turning left gets M,
// the map's default M is refused without a message, and the map has no key.
void KeyBindings::read(QSettings& section, QStringList& problems)
{
    const auto& actions = KeyActions();
    // First what the file says of each action, then the defaults of those it
    // leaves alone, so that a key the player moved to another action is not
    // claimed back by its default.
    std::vector<QList<int>> wanted(actions.size());
    // Tells "KEYPIC=", an empty list the player wants, from a setting that is missing or
    // unreadable; only the latter get defaults.
    std::vector<bool> given(actions.size(), false);
    for (size_t i = 0; i < actions.size(); ++i) {
        const QString key = QLatin1String(actions[i].setting);
        if (!section.contains(key))
            continue;
        // "A, B" comes as a list from the settings reader: the same keys.
        const QString text = section.value(key).toStringList().join(QLatin1Char(' '));
        QString unknown;
        const QList<int> keys = parseKeys(text, &unknown);
        if (!unknown.isEmpty()) {
            // A fresh KeyBindings supplies the usual keys for the message, whatever this object
            // holds now.
            problems << QStringLiteral("%1=%2: \"%3\" is no key the game knows; \"%4\" keeps its usual keys (%5).")
                            .arg(key, text, unknown, QLatin1String(actions[i].label),
                                 KeyBindings().text(actions[i].setting));
            continue;
        }
        wanted[i] = keys;
        given[i] = true;
    }
    std::vector<QList<int>> result(actions.size());
    const auto take = [&](size_t i, const QList<int>& keys, bool fromFile) {
        for (const int key : keys) {
            // refusal() looks in m_keys, so it must see just the keys handed out so far; the
            // bindings from before the read would block keys that are free now.
            m_keys = result;
            const QString why = refusal(int(i), key);
            if (why.isEmpty())
                result[i] << key;
            else if (fromFile)
                problems << QStringLiteral("%1: %2").arg(QLatin1String(actions[i].setting), why);
        }
    };
    for (size_t i = 0; i < actions.size(); ++i)
        if (given[i]) {
            take(i, wanted[i], true);
            // None of the keys it was given could be its: the usual ones.
            if (result[i].isEmpty() && !wanted[i].isEmpty())
                given[i] = false;
        }
    // Also serves the actions whose own keys were all refused above; a default lost here is not
    // reported.
    for (size_t i = 0; i < actions.size(); ++i)
        if (!given[i])
            take(i, actions[i].defaults, false);
    m_keys = result;
}

}  // namespace rw

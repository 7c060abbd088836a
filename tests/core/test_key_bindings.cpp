// The keys of the game's actions: names both ways, a key for one action
// only, keys the screens answer themselves kept from the actions of every
// window, and the player's keys read back from the settings.
#include "core/key_bindings.h"

#include "support/fixtures.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(KeyBindings, NamesBothWays)
{
    struct Case {
        int key;
        const char* name;
    } const cases[] = {
        {Qt::Key_F9, "F9"},
        {Qt::Key_F12, "F12"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_A, "A"},
        {Qt::Key_7, "7"},
        {Qt::Key_Plus, "Plus"},
        {Qt::Key_VolumeMute, "VolumeMute"},
        {(Qt::ControlModifier | Qt::Key_S).toCombined(), "Ctrl+S"},
        {(Qt::ShiftModifier | Qt::Key_F8).toCombined(), "Shift+F8"},
        {(Qt::ControlModifier | Qt::AltModifier | Qt::Key_Print).toCombined(), "Ctrl+Alt+Print"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.key), QLatin1String(c.name));
        EXPECT_EQ(KeyFromName(QLatin1String(c.name)), c.key) << c.name;
    }
    EXPECT_EQ(KeyFromName(QStringLiteral("ctrl+s")), (Qt::ControlModifier | Qt::Key_S).toCombined()) << "any letter case";
    EXPECT_EQ(KeyFromName(QStringLiteral("+")), int(Qt::Key_Plus));
    for (const char* bad : {"", "Wiggle", "F36", "Hyper+A", "Ctrl+"})
        EXPECT_EQ(KeyFromName(QLatin1String(bad)), 0) << bad;
    // Every default key has a name, and every action a label and a key of its own.
    for (const KeyAction& a : KeyActions())
        for (const int key : a.defaults)
            EXPECT_FALSE(KeyName(key).isEmpty()) << a.setting;
}

TEST(KeyBindings, AKeyAsItArrives)
{
    // Shift makes "+" of "=": the character is the key. On an F key Shift is a key of its own.
    EXPECT_EQ(BindableKey(Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier), int(Qt::Key_Plus));
    EXPECT_EQ(BindableKey(Qt::Key_F8, Qt::ShiftModifier), (Qt::ShiftModifier | Qt::Key_F8).toCombined());
    EXPECT_EQ(BindableKey(Qt::Key_S, Qt::ControlModifier), (Qt::ControlModifier | Qt::Key_S).toCombined());
}

TEST(KeyBindings, EveryActionHasItsDefaultsAndNoKeyServesTwo)
{
    const KeyBindings keys;
    QList<int> seen;
    for (const KeyAction& a : KeyActions()) {
        EXPECT_EQ(keys.keys(a.setting), a.defaults) << a.setting;
        EXPECT_EQ(FindKeyAction(QLatin1String(a.setting)), &a);
        for (const int key : a.defaults) {
            EXPECT_FALSE(seen.contains(key)) << KeyName(key).toStdString() << " twice";
            seen << key;
            EXPECT_STREQ(keys.actionOf(key), a.setting);
        }
    }
    EXPECT_EQ(keys.actionOf(Qt::Key_Q), nullptr);
    // The picture key: F12 is the sound's, so F8 and Print.
    EXPECT_EQ(keys.text(keyaction::Screenshot), QStringLiteral("F8 Print"));
}

TEST(KeyBindings, ConflictsAreRefusedWithAMessage)
{
    KeyBindings keys;
    struct Case {
        const char* action;
        int key;
        const char* refusal;  // part of the message; empty when taken
    } const cases[] = {
        {keyaction::TurnLeft, Qt::Key_F9, "F9 is already the key for \"Sound down\""},
        {keyaction::Screenshot, Qt::Key_Left, "Left is already the key for \"Turn left\""},
        {keyaction::Help, Qt::Key_Escape, "every screen of the game answers itself"},
        {keyaction::Screenshot, Qt::Key_Return, "every screen of the game answers itself"},
        {keyaction::TurnLeft, Qt::Key_Shift, "cannot be given"},
        {keyaction::TurnLeft, Qt::Key_A, ""},
        {keyaction::TurnRight, Qt::Key_A, "A is already the key for \"Turn left\""},
        {keyaction::Menu, Qt::Key_K, ""},  // the game menu is the hunt screen's: any key
        {keyaction::Map, Qt::Key_K, "K is already the key for \"Game menu\""},
        {keyaction::Go, Qt::Key_Escape, ""},  // Escape is free once the menu has another key
    };
    for (const Case& c : cases) {
        const KeyBindings before = keys;
        const QString why = keys.setKeys(c.action, {c.key});
        if (*c.refusal == 0) {
            EXPECT_TRUE(why.isEmpty()) << c.action << ": " << why.toStdString();
            EXPECT_EQ(keys.keys(c.action), QList<int>{c.key});
        } else {
            EXPECT_TRUE(why.contains(QLatin1String(c.refusal))) << why.toStdString();
            EXPECT_TRUE(keys == before) << "a refused key changes nothing";
        }
    }
    EXPECT_TRUE(keys.addKey(keyaction::TurnLeft, Qt::Key_F9).contains(QStringLiteral("Sound down")));
    EXPECT_TRUE(keys.addKey(keyaction::TurnLeft, Qt::Key_Q).isEmpty());
    EXPECT_EQ(keys.text(keyaction::TurnLeft), QStringLiteral("A Q"));
    EXPECT_TRUE(keys.setKeys(keyaction::TurnLeft, {}).isEmpty());
    EXPECT_EQ(keys.text(keyaction::TurnLeft), QString());
    // The usual keys come back, less one another action has meanwhile.
    ASSERT_TRUE(keys.setKeys(keyaction::TurnRight, {Qt::Key_Left}).isEmpty());
    keys.resetToDefaults(keyaction::TurnLeft);
    EXPECT_TRUE(keys.keys(keyaction::TurnLeft).isEmpty());
    keys.resetToDefaults();
    EXPECT_TRUE(keys == KeyBindings());
}

TEST(KeyBindings, ReadFromTheSettings)
{
    test::TempFolder t;
    const QString ini = t.write("Hunting.ini", "[Hunt]\nKEYLEFT=A\nKEYRIGHT=d, Right\nKEYPIC=\nKEYHELP=Ctrl+H\n"
                                               "KEYMENU=F10\nKEYZOOMIN=Sparkle\nKEYFULL=Escape\n");
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Hunt"));
    KeyBindings keys;
    QStringList problems;
    keys.read(s, problems);
    EXPECT_EQ(keys.keys(keyaction::TurnLeft), QList<int>{Qt::Key_A});
    EXPECT_EQ(keys.keys(keyaction::TurnRight), (QList<int>{Qt::Key_D, Qt::Key_Right}));
    EXPECT_TRUE(keys.keys(keyaction::Screenshot).isEmpty()) << "an empty value is no key";
    EXPECT_EQ(keys.keys(keyaction::Help), QList<int>{(Qt::ControlModifier | Qt::Key_H).toCombined()});
    // The menu took F10 from the sound's default; the sound keeps its other key.
    EXPECT_EQ(keys.keys(keyaction::Menu), QList<int>{Qt::Key_F10});
    EXPECT_EQ(keys.keys(keyaction::VolumeUp), QList<int>{Qt::Key_VolumeUp});
    // An unknown name: the usual keys, told.
    EXPECT_EQ(keys.keys(keyaction::ZoomIn), KeyBindings().keys(keyaction::ZoomIn));
    // A key the screens answer themselves: told, and the usual key stays.
    EXPECT_EQ(keys.keys(keyaction::FullScreen), QList<int>{Qt::Key_F11});
    ASSERT_EQ(problems.size(), 2) << problems.join('|').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("KEYZOOMIN=Sparkle"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("KEYFULL: Escape is the key every screen"))) << problems[1].toStdString();
}

}  // namespace
}  // namespace rw

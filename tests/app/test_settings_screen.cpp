// The settings screen over the real application controller: a change takes
// effect at once (the volume reaches the mixer, full screen the game's
// window, a key the panorama), Done writes the file the game reads at start,
// Cancel puts back what was in effect; a key another action has is refused
// with a message; the picture key saves a PNG and says where.
#include "app/app_controller.h"

#include "core/game_settings.h"
#include "core/names.h"
#include "core/settings.h"
#include "files/filer.h"
#include "platform/media/audio_output.h"
#include "platform/widgets/picture_button.h"
#include "screens/settings_screen.h"
#include "startup/postcard.h"
#include "support/read_only_folder.h"
#include "support/screen_fixture.h"
#include "ui/window_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Each test begins with a fresh game state and a known settings file. The controller takes its
// settings from that file when it is built, so a test that needs other contents calls write before
// making the AppController.
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theGame() = GameState{};
        ini = DefaultSettingsFile();
        QDir().mkpath(QFileInfo(ini).absolutePath());
        // The note and the Web section are nothing the screen edits; they are there to show that
        // saving keeps lines it does not own.
        write("[Hunt]\nVIDON=1\n; the player's note\n[Web]\nDeveloper=https://example.org/\n");
    }
    void write(const QByteArray& text)
    {
        QFile f(ini);
        // Truncating makes the text the whole file. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray text() const { return test::TempFolder::read(ini); }
    // The key table lists the actions in the order of KeyActions(), so the index found is also the
    // row. An unknown action gives -1, which is no row.
    int rowOf(const char* action) const
    {
        for (size_t i = 0; i < KeyActions().size(); ++i)
            if (qstrcmp(KeyActions()[i].setting, action) == 0)
                return int(i);
        return -1;
    }

    QString ini;
    test::ScriptedMessages messages;
    test::FakeClock clock;
    test::ScriptedRandom random;
};

// Each control is checked where its value takes effect, then Done is checked twice: by the lines
// in the file and by reading them back as start-up would.
TEST_F(SettingsScreenTest, ChangesTakeEffectAtOnceAndDoneWritesThem)
{
    AppController app(&messages, &clock, &random);
    GameContext& ctx = app.context();
    ReadSettings(ctx.gs, ini);  // as start-up does
    // The window size is stored in twips. With 15 to a pixel, 640 x 480 becomes 640 * 15 = 9600
    // and 480 * 15 = 7200, the SW and SH expected below.
    ctx.gs.TwipsX = ctx.gs.TwipsY = 15;
    auto screen = std::make_unique<SettingsScreen>(ctx, nullptr);
    EXPECT_FALSE(screen->Videos->isChecked()) << "VIDON=1 is videos off";

    screen->Volume->setValue(30);
    EXPECT_EQ(AudioOutput::shared().volume(), 30) << "the mixer plays at the new level";
    screen->Voice->setChecked(false);
    EXPECT_FALSE(ctx.gs.VoiceOn);
    screen->ShotCard->setChecked(false);
    EXPECT_FALSE(ctx.gs.ShotCardOn);
    screen->Videos->setChecked(true);
    EXPECT_EQ(ctx.gs.VideoOff, 0);
    // Videos change at once, so the note must not speak of a restart yet; the window size chosen
    // next is what brings it up.
    EXPECT_FALSE(screen->Note->text().contains(QStringLiteral("next time")));
    screen->WindowSize->setCurrentIndex(1);  // 640 x 480
    EXPECT_TRUE(screen->Note->text().startsWith(QStringLiteral("Window size: takes effect the next time")))
        << screen->Note->text().toStdString();
    screen->Done->click();
    EXPECT_TRUE(messages.shown.empty());

    const QByteArray after = text();
    for (const char* line : {"VOLUME=30", "VOICE=0", "SHOTCARD=0", "VIDON=0", "SW=9600", "SH=7200", "; the player's note",
                             "Developer=https://example.org/"})
        EXPECT_TRUE(after.contains(line)) << line << " in\n" << after.toStdString();
    // What start-up reads is what was set.
    GameState gs;
    // A new GameState is filled here, so the values can only come from the file and not from the
    // context the screen changed.
    ReadSettings(gs, ini);
    EXPECT_EQ(gs.VideoOff, 0);
    EXPECT_FALSE(gs.VoiceOn);
    EXPECT_EQ(gs.ScreenW, 9600);
    EXPECT_EQ(SettingVolume(ini), 30);
    // The mixer is shared by the whole test program, so its level is put back for the tests that
    // follow.
    AudioOutput::shared().setVolume(100);
}

// One setting of each kind is changed, a level, a flag and a key, and each is seen in effect
// before Cancel. Otherwise the test would also pass if the changes had never been applied.
TEST_F(SettingsScreenTest, CancelPutsBackWhatWasInEffect)
{
    write("[Hunt]\nVOLUME=70\nVIDON=1\n");
    AppController app(&messages, &clock, &random);
    EXPECT_EQ(AudioOutput::shared().volume(), 70) << "the settings' level from the start";
    ReadSettings(app.context().gs, ini);
    auto screen = std::make_unique<SettingsScreen>(app.context(), nullptr);
    screen->Volume->setValue(20);
    screen->Videos->setChecked(true);
    // The row has to be selected first, since Change Key works on the selected action. It starts
    // the capture, and the next key sent to the screen becomes the binding.
    screen->Keys->selectRow(rowOf(keyaction::TurnLeft));
    screen->ChangeKey->click();
    QTest::keyClick(screen.get(), Qt::Key_A);
    // The capture does not have to end within the key click itself, so the test waits for it and
    // then lets pending events run before looking at the bindings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->capturing(); }));
    QApplication::processEvents();
    EXPECT_TRUE(app.context().keys.is(keyaction::TurnLeft, Qt::Key_A));
    EXPECT_EQ(AudioOutput::shared().volume(), 20);
    screen->Cancelbut->click();
    EXPECT_EQ(AudioOutput::shared().volume(), 70);
    EXPECT_NE(app.context().gs.VideoOff, 0);
    EXPECT_TRUE(app.context().keys.is(keyaction::TurnLeft, Qt::Key_Left));
    // The bytes are compared whole, so even writing the same values back in another layout would
    // fail.
    EXPECT_EQ(text(), QByteArray("[Hunt]\nVOLUME=70\nVIDON=1\n")) << "nothing written";
    AudioOutput::shared().setVolume(100);
}

// The volume key's level shows on the screen, and a change of another
// setting leaves a sound turned off by its key off.
TEST_F(SettingsScreenTest, OpensOnWhatTheKeysChangedSince)
{
    AppController app(&messages, &clock, &random);
    ReadSettings(app.context().gs, ini);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Two steps of ten take the level from 100 to 80, then F12 turns the sound off. The mixer is
    // at 0 while the level remembered is still 80, and that is what the slider must show.
    QTest::keyClick(&window, Qt::Key_F9);
    QTest::keyClick(&window, Qt::Key_F9);
    QTest::keyClick(&window, Qt::Key_F12);
    EXPECT_EQ(AudioOutput::shared().volume(), 0);
    auto screen = std::make_unique<SettingsScreen>(app.context(), nullptr);
    EXPECT_EQ(screen->Volume->value(), 80);
    // Changing an unrelated setting must not send the slider's 80 to the mixer, which would turn
    // the sound back on.
    screen->Captions->setChecked(false);
    EXPECT_EQ(AudioOutput::shared().volume(), 0) << "still off";
    screen->Volume->setValue(60);
    EXPECT_EQ(AudioOutput::shared().volume(), 60) << "a level of its own brings the sound back";
    screen->Done->click();
    EXPECT_TRUE(text().contains("VOLUME=60"));
    AudioOutput::shared().setVolume(100);
}

// While the screen captures a key, the press has to reach it even when the key already has an
// action. The refusal must leave both the old binding and the volume as they were.
TEST_F(SettingsScreenTest, AKeyAnotherActionHasIsRefusedWithAMessage)
{
    AppController app(&messages, &clock, &random);
    auto screen = std::make_unique<SettingsScreen>(app.context(), nullptr);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    screen->Keys->selectRow(rowOf(keyaction::TurnLeft));
    screen->ChangeKey->click();
    ASSERT_TRUE(screen->capturing());
    // F9 is the sound's: taken by the screen, not by the sound key.
    QTest::keyClick(screen.get(), Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->capturing(); }));
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Key not changed"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("F9 is already the key for \"Sound down\"")));
    // Had the sound key acted as well, the level would be 90.
    EXPECT_EQ(AudioOutput::shared().volume(), 100) << "the sound key did not act";
    EXPECT_TRUE(app.context().keys.is(keyaction::TurnLeft, Qt::Key_Left));
    // A free key is taken, Add Key adds one, and the table shows them.
    screen->AddKey->click();
    // Add Key keeps the existing key beside the new one, unlike Change Key. Both stand in one cell
    // and in one setting, parted by a space.
    QTest::keyClick(screen.get(), Qt::Key_J);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->capturing(); }));
    QApplication::processEvents();
    EXPECT_EQ(screen->Keys->item(rowOf(keyaction::TurnLeft), 1)->text(), QStringLiteral("Left J"));
    screen->Done->click();
    EXPECT_TRUE(text().contains("KEYLEFT=Left J")) << text().toStdString();
    // Loading the file afresh shows that the written list of two keys is also understood when
    // read.
    EXPECT_TRUE(LoadGameSettings(ini).keys.is(keyaction::TurnLeft, Qt::Key_J));
}

TEST_F(SettingsScreenTest, FullScreenActsOnTheGamesWindowAtOnce)
{
    AppController app(&messages, &clock, &random);
    GameContext& ctx = app.context();
    Postcard postcard(ctx, nullptr);
    postcard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&postcard));
    auto screen = std::make_unique<SettingsScreen>(ctx, &postcard);
    screen->FullScreen->setChecked(true);
    // The window system may change the window state later than the call, so the state is waited
    // for and not checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return postcard.isFullScreen(); }));
    EXPECT_TRUE(app.fullScreen());
    screen->FullScreen->setChecked(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !postcard.isFullScreen(); }));
    // Defaults is checked on the controls: full screen off and the volume at 100.
    screen->Defaults->click();
    EXPECT_FALSE(screen->FullScreen->isChecked());
    EXPECT_EQ(screen->Volume->value(), 100);
    postcard.hide();
}

// Neither value can be used: "loud" is no number and "Wiggle" names no key. The defaults apply
// instead, and both lines are quoted to the player, on the screen and again at start-up.
TEST_F(SettingsScreenTest, BadValuesAreShownAndToldAtTheFirstStart)
{
    write("[Hunt]\nVIDON=1\nVOLUME=loud\nKEYLEFT=Wiggle\n");
    AppController app(&messages, &clock, &random);
    auto screen = std::make_unique<SettingsScreen>(app.context(), nullptr);
    EXPECT_EQ(screen->Volume->value(), 100);
    EXPECT_TRUE(screen->Problems->text().contains(QStringLiteral("VOLUME=loud"))) << screen->Problems->text().toStdString();
    EXPECT_TRUE(screen->Problems->text().contains(QStringLiteral("KEYLEFT=Wiggle")));
    EXPECT_EQ(AudioOutput::shared().volume(), 100);
    screen.reset();
    // The skip stands here and not at the top because only start-up needs the generated content;
    // the checks above run without it.
    if (!test::builtContentHas(QStringLiteral("data/newgam.csv")))
        GTEST_SKIP() << "the content has not been generated";
    // Start-up tells them, before anything else (the world selection is then
    // closed, and the program ends).
    test::whenModal<Postcard>([](Postcard* p) { p->close(); });
    app.start();
    // Waiting for the modal widget to go as well as for both messages means start-up has finished
    // with the world selection before the order of the messages is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.startups() == 1 && messages.shown.size() >= 2 && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Quit Program"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Settings"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("VOLUME=loud")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("KEYLEFT=Wiggle")));
}

// FULLSCR=1: the game's windows start full screen.
TEST_F(SettingsScreenTest, FullScreenFromTheStart)
{
    if (!test::builtContentHas(QStringLiteral("data/newgam.csv")))
        GTEST_SKIP() << "the content has not been generated";
    // The file must be written before the controller is built.
    write("[Hunt]\nVIDON=1\nFULLSCR=1\n");
    AppController app(&messages, &clock, &random);
    bool full = false;
    // The state is read inside the callback, while the window is still up, because the next line
    // closes it. The flag is captured by reference and so has to live until the wait below is
    // over.
    test::whenModal<Postcard>([&full](Postcard* p) {
        full = p->isFullScreen();
        p->close();
    });
    app.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.startups() == 1 && !messages.shown.empty() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(full);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Quit Program"));
}

// The screen is reached from the game menu and from world selection.
TEST_F(SettingsScreenTest, ReachedFromTheMenuAndFromWorldSelection)
{
    // This context takes the place of the controller: its screen service records the names asked
    // for in opened, so the test sees what a button would open without a modal screen to answer.
    test::ScreenTestContext t;
    t.ctx.settingsFile = ini;
    Postcard postcard(t.ctx, nullptr);
    // The window is never shown, so isVisible would be false for its children. isVisibleTo asks
    // whether the button would show if the window did.
    ASSERT_TRUE(postcard.Settingsbut->isVisibleTo(&postcard));
    postcard.Settingsbut->click();
    EXPECT_EQ(t.screens.opened.back(), QString::fromLatin1(screen::Settings));
    // Set before the Filer is built, so that it comes up as the game menu.
    t.gs.FlowState = flow::MainMenu;
    Filer menu(t.ctx, nullptr);
    ASSERT_TRUE(menu.Settingsbut->isVisibleTo(&menu));
    menu.Settingsbut->click();
    EXPECT_EQ(t.screens.opened.back(), QString::fromLatin1(screen::Settings));
}

// Runs WindowKeys alone, as a filter on the application, with an output of its own so that the
// shared mixer is not touched. The output and the bindings are declared before keys, which refers
// to both: members are destroyed in reverse order, so they outlive it.
class PictureKeyTest : public ::testing::Test {
protected:
    void SetUp() override { qApp->installEventFilter(&keys); }
    void TearDown() override { qApp->removeEventFilter(&keys); }
    AudioOutput silent{false};
    KeyBindings bindings;
    WindowKeys keys{silent, 100, nullptr, &bindings};
    test::ScriptedMessages messages;
    test::TempFolder home;
};

TEST_F(PictureKeyTest, SavesWhatTheScreenShowsAsPngAndSaysWhere)
{
    // This folder does not exist yet, so the first picture also shows that savePicture makes it.
    const QString folder = home.path() + QStringLiteral("Pictures");
    // The fixed moment makes the file name predictable: 5:31:02 on 4 January 2027 gives
    // "2027-01-04 05.31.02". It also gives the second picture the same name to begin with, which
    // forces the numbered one.
    keys.setPictures({&messages, [folder] { return folder; },
                      [] { return QDateTime(QDate(2027, 1, 4), QTime(5, 31, 2)); }});
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: #204060;"));
    window.setAutoFillBackground(true);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog dialog(&window);
    dialog.setStyleSheet(QStringLiteral("background: #c08020;"));
    // The dialog covers x from 100 to 219 and y from 100 to 179 of the window. The point (150,
    // 130) probed below lies inside it, and (20, 20) lies on the bare window.
    dialog.setGeometry(QRect(window.mapToGlobal(QPoint(100, 100)), QSize(120, 80)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The key goes to the dialog, yet the picture must have the size of the window beneath, since
    // the image starts from the bottom of the stack.
    QTest::keyClick(&dialog, Qt::Key_F8);
    const QString file = folder + QStringLiteral("/Ridgewild 2027-01-04 05.31.02.png");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QImage picture(file);
    // A grabbed picture is in device pixels, so a screen with a ratio of 2 gives twice the
    // window's width and height.
    EXPECT_EQ(picture.size(), window.size() * window.devicePixelRatio());
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(0x20, 0x40, 0x60)) << "the screen";
    EXPECT_EQ(picture.pixelColor(150, 130), QColor(0xc0, 0x80, 0x20)) << "the dialog over it";
    // Where it went is told in the game's message box, not in a note laid
    // over the screen (it sat on a screen's title).
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Picture saved"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Picture saved: ") + QDir::toNativeSeparators(file));
    EXPECT_EQ(keys.volumeDisplay(), nullptr);
    // The same second again: a file of its own.
    QTest::keyClick(&window, Qt::Key_Print);
    // This press uses Print, the other default key of the same action.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Ridgewild 2027-01-04 05.31.02 (2).png")));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Picture saved"));
    // Emptied so that the count after the next press covers that press alone.
    messages.shown.clear();

    // A folder that may not be written: told, nothing saved.
    test::ReadOnlyFolder locked(folder);
    // The folder is there already, so making it succeeds; the failure comes when the file is
    // opened for writing.
    QTest::keyClick(&window, Qt::Key_F8);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Picture not saved"));
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(folder)));
    // With the plain name and "(2)" taken, this is the name the refused picture would have had.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Ridgewild 2027-01-04 05.31.02 (3).png")));

    // Another picture key: the old one does nothing.
    ASSERT_TRUE(bindings.setKeys(keyaction::Screenshot, {Qt::Key_F7}).isEmpty());
    // WindowKeys holds a pointer to these bindings, so the change needs no further call. F8 now
    // has no action and goes on to the window, and the message count stays at one.
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The same key is pressed twice with different focus: in a text box it is a letter, on a plain
// window it is the action.
TEST_F(PictureKeyTest, KeysThatTypeIntoABoxAreTheBoxs)
{
    ASSERT_TRUE(bindings.setKeys(keyaction::VolumeDown, {Qt::Key_S}).isEmpty());
    QLineEdit box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The filter asks which widget has the focus, not which one the event was sent to, so the box
    // must really have it.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(box.text(), QStringLiteral("s"));
    EXPECT_EQ(silent.volume(), 100);
    QWidget plain;
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    plain.setFocus();
    QTest::keyClick(&plain, Qt::Key_S);
    // Nothing here takes text, so S acts as Sound down: one step of ten from 100.
    EXPECT_EQ(silent.volume(), 90);
}

}  // namespace
}  // namespace rw

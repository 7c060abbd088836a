// The settings the settings screen changes: every one goes into the file the
// game reads at start and comes back the same; the file keeps what the game
// does not know; a bad value is told and its default taken; a change is in
// effect at once, or said to wait for the next start.
#include "core/game_settings.h"

#include "core/settings.h"
#include "core/volume.h"
#include "support/fixtures.h"
#include "support/read_only_folder.h"

#include <QFile>
#include <QFileDevice>
#include <QSettings>

#include <gtest/gtest.h>

namespace rw {
namespace {

// A change of each row of the settings table, and what the file then holds.
struct Change {
    const char* row;
    std::function<void(GameSettings&)> change;
    const char* line;  // one line the file must hold
};

std::vector<Change> oneChangeEachRow()
{
    return {
        {"Sound volume", [](GameSettings& s) { s.volume = 40; }, "VOLUME=40"},
        {"Full screen", [](GameSettings& s) { s.fullScreen = true; }, "FULLSCR=1"},
        {"Window size", [](GameSettings& s) { s.screenTwips = QSize(800 * 15, 600 * 15); }, "SH=9000"},
        {"Videos", [](GameSettings& s) { s.videos = false; }, "VIDON=1"},
        {"Voice lines", [](GameSettings& s) { s.voice = false; }, "VOICE=0"},
        {"Captions", [](GameSettings& s) { s.captions = false; }, "CAPTIONS=0"},
        {"Fade between places", [](GameSettings& s) { s.crossfade = false; }, "CROSSFADE=0"},
        // (With one look only, the default is the one there is: nothing to write.)
        {"Reticle", [](GameSettings& s) { s.reticle = reticleChoices().last(); }, reticleChoices().size() > 1 ? "RETICLE=" : ""},
        {"Shot card", [](GameSettings& s) { s.shotCard = false; }, "SHOTCARD=0"},
        {"Keys", [](GameSettings& s) { ASSERT_TRUE(s.keys.setKeys(keyaction::TurnLeft, {Qt::Key_A}).isEmpty()); },
         "KEYLEFT=A"},
    };
}

TEST(GameSettings, EveryRowRoundTripsThroughTheFile)
{
    const std::vector<Change> changes = oneChangeEachRow();
    for (const SettingInfo& row : SettingsTable()) {
        const auto c = std::find_if(changes.begin(), changes.end(), [&](const Change& ch) { return qstrcmp(ch.row, row.label) == 0; });
        ASSERT_NE(c, changes.end()) << "no round trip for the row " << row.label;
    }
    for (const Change& c : changes) {
        test::TempFolder t;
        const QString ini = t.write("Hunting.ini", "[Hunt]\nVIDON=0\n");
        GameSettings s;
        c.change(s);
        ASSERT_TRUE(WriteGameSettings(ini, s)) << c.row;
        QStringList problems;
        EXPECT_EQ(LoadGameSettings(ini, &problems), s) << c.row;
        EXPECT_TRUE(problems.isEmpty()) << c.row << ": " << problems.join(' ').toStdString();
        EXPECT_TRUE(test::TempFolder::read(ini).contains(c.line)) << c.row << ":\n" << test::TempFolder::read(ini).toStdString();
    }
}

// What start-up reads from the file the screen wrote: the same values reach
// the game state and the volume.
TEST(GameSettings, StartUpReadsWhatTheScreenWrote)
{
    test::TempFolder t;
    const QString ini = t.file("Hunting.ini");
    GameSettings s;
    s.volume = 30;
    s.videos = false;
    s.voice = false;
    s.shotCard = false;
    s.screenTwips = QSize(1024 * 15, 768 * 15);
    ASSERT_TRUE(WriteGameSettings(ini, s));
    GameState gs;
    ReadSettings(gs, ini);
    EXPECT_NE(gs.VideoOff, 0);
    EXPECT_FALSE(gs.VoiceOn);
    EXPECT_FALSE(gs.ShotCardOn);
    EXPECT_EQ(gs.ScreenW, 1024 * 15);
    EXPECT_EQ(gs.ScreenH, 768 * 15);
    EXPECT_EQ(SettingVolume(ini), 30);
}

TEST(GameSettings, WritingKeepsWhatTheGameDoesNotKnow)
{
    test::TempFolder t;
    const QByteArray before = "; the player's own note\r\n"
                              "[Web]\r\nDeveloper=https://example.org/\r\n\r\n"
                              "[Hunt]\r\nCDloc=d:\\\\\r\nVIDON=1\r\nOWNXPACK=1\r\nMYOWN=keep me\r\n\r\n"
                              "[Other]\r\nVOLUME=7\r\n";
    const QString ini = t.write("Hunting.ini", before);
    GameSettings s = LoadGameSettings(ini);
    s.volume = 60;     // a key the file lacks: added to its section
    s.videos = true;   // one it has: changed where it is
    ASSERT_TRUE(WriteGameSettings(ini, s));
    const QByteArray after = test::TempFolder::read(ini);
    EXPECT_EQ(after, QByteArray("; the player's own note\r\n"
                                "[Web]\r\nDeveloper=https://example.org/\r\n\r\n"
                                "[Hunt]\r\nCDloc=d:\\\\\r\nVIDON=0\r\nOWNXPACK=1\r\nMYOWN=keep me\r\nVOLUME=60\r\n\r\n"
                                "[Other]\r\nVOLUME=7\r\n"));
    // Nothing changed: nothing written.
    ASSERT_TRUE(WriteGameSettings(ini, s));
    EXPECT_EQ(test::TempFolder::read(ini), after);
}

TEST(GameSettings, WritingMakesTheFileAndItsSectionWhenMissing)
{
    test::TempFolder t;
    GameSettings s;
    s.fullScreen = true;
    const QString fresh = t.file("new/Hunting.ini");
    ASSERT_TRUE(WriteGameSettings(fresh, s));
    EXPECT_EQ(test::TempFolder::read(fresh), QByteArray("[Hunt]\nFULLSCR=1\n"));
    const QString other = t.write("Other.ini", "[Web]\nDeveloper=x\n");
    ASSERT_TRUE(WriteGameSettings(other, s));
    EXPECT_EQ(test::TempFolder::read(other), QByteArray("[Web]\nDeveloper=x\n\n[Hunt]\nFULLSCR=1\n"));
    // Defaults the file lacks are not written at all.
    const QString plain = t.file("plain.ini");
    ASSERT_TRUE(WriteGameSettings(plain, GameSettings()));
    EXPECT_FALSE(QFile::exists(plain));
}

TEST(GameSettings, AFileThatCannotBeWrittenIsToldAndLeftAsItWas)
{
    test::TempFolder t;
    GameSettings s;
    s.volume = 10;
    // A read-only folder, and a read-only file in a folder that may be written.
    const QString inLocked = t.write("locked/Hunting.ini", "[Hunt]\nVOLUME=90\n");
    const QString lockedFile = t.write("open/Hunting.ini", "[Hunt]\nVOLUME=90\n");
    QFile::setPermissions(lockedFile, QFileDevice::ReadOwner);
    {
        test::ReadOnlyFolder locked(t.file("locked"));
        for (const QString& ini : {inLocked, lockedFile}) {
            QString error;
            EXPECT_FALSE(WriteGameSettings(ini, s, &error)) << ini.toStdString();
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(error.contains(QStringLiteral("Hunting.ini"))) << error.toStdString();
        }
    }
    QFile::setPermissions(lockedFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(test::TempFolder::read(inLocked), QByteArray("[Hunt]\nVOLUME=90\n"));
    EXPECT_EQ(test::TempFolder::read(lockedFile), QByteArray("[Hunt]\nVOLUME=90\n"));
}

TEST(GameSettings, BadValuesAreToldAndTakeTheirDefaults)
{
    struct Case {
        const char* ini;
        const char* key;  // the problem names it
        std::function<bool(const GameSettings&)> isDefault;
    };
    const GameSettings d;
    const Case cases[] = {
        {"VOLUME=loud\n", "VOLUME", [](const GameSettings& s) { return s.volume == 100; }},
        {"VOLUME=250\n", "VOLUME", [](const GameSettings& s) { return s.volume == 100; }},
        {"FULLSCR=yes\n", "FULLSCR", [](const GameSettings& s) { return !s.fullScreen; }},
        {"VOICE=quiet\n", "VOICE", [](const GameSettings& s) { return s.voice; }},
        {"CAPTIONS=0.5\n", "CAPTIONS", [](const GameSettings& s) { return s.captions; }},
        {"SHOTCARD=off\n", "SHOTCARD", [](const GameSettings& s) { return s.shotCard; }},
        {"RETICLE=Sparkly\n", "RETICLE", [d](const GameSettings& s) { return s.reticle == d.reticle; }},
        {"VIDON=never\n", "VIDON", [](const GameSettings& s) { return s.videos; }},
        {"SH=tall\n", "SH", [](const GameSettings& s) { return s.screenTwips.height() == 0; }},
        {"KEYLEFT=Wiggle\n", "KEYLEFT", [](const GameSettings& s) { return s.keys.keys(keyaction::TurnLeft) == QList<int>{Qt::Key_Left}; }},
        // A key the file gives twice: the action listed first keeps it.
        {"KEYRIGHT=F9\nKEYVOLDN=F9 VolumeDown\n", "KEYVOLDN", [](const GameSettings& s) {
             return s.keys.keys(keyaction::TurnRight) == QList<int>{Qt::Key_F9}
                    && s.keys.keys(keyaction::VolumeDown) == QList<int>{Qt::Key_VolumeDown};
         }},
    };
    for (const Case& c : cases) {
        test::TempFolder own;  // a file of its own: the settings reader keeps what it read of a file
        QStringList problems;
        const GameSettings s = LoadGameSettings(own.write("Hunting.ini", QByteArray("[Hunt]\n") + c.ini), &problems);
        EXPECT_TRUE(c.isDefault(s)) << c.ini;
        ASSERT_EQ(problems.size(), 1) << c.ini << problems.join('|').toStdString();
        EXPECT_TRUE(problems[0].startsWith(QLatin1String(c.key))) << problems[0].toStdString();
        EXPECT_TRUE(SettingsProblemsText(own.file("Hunting.ini"), problems).contains(problems[0]));
    }
    // The game's own readings stand where they have a rule: the leading number.
    test::TempFolder t;
    QStringList problems;
    const GameSettings s = LoadGameSettings(t.write("Hunting.ini", "[Hunt]\nVOLUME=75 percent\nSH=9000twips\nVIDON=2.5\n"), &problems);
    EXPECT_EQ(s.volume, 75);
    EXPECT_EQ(s.screenTwips.height(), 9000);
    EXPECT_FALSE(s.videos);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('|').toStdString();
    EXPECT_TRUE(SettingsProblemsText(t.file("x"), {}).isEmpty());
}

class RecordedEffects : public SettingsEffects {
public:
    void setVolume(int l) override { level = l; }
    void setFullScreen(bool on) override { full = on; }
    void setCaptions(bool on) override { captions = on; }
    void setCrossfade(bool on) override { crossfade = on; }
    int volume() const override { return level; }
    bool fullScreen() const override { return full; }
    int level = -1;
    bool full = false;
    bool captions = true;
    bool crossfade = true;
};

TEST(GameSettings, AChangeTakesEffectAtOnceOrSaysItWaits)
{
    GameState gs;
    gs.VideoOff = 2;  // "off" in another number
    KeyBindings live;
    RecordedEffects effects;
    GameSettings s;
    s.videos = false;
    s.voice = false;
    s.shotCard = false;
    s.volume = 20;
    s.fullScreen = true;
    s.captions = false;
    s.crossfade = false;
    s.reticle = QStringLiteral("Yellow");
    ASSERT_TRUE(s.keys.setKeys(keyaction::ZoomIn, {Qt::Key_Z}).isEmpty());
    ApplyGameSettings(s, gs, live, effects);
    EXPECT_EQ(gs.VideoOff, 2) << "the same meaning stays as it is";
    EXPECT_FALSE(gs.VoiceOn);
    EXPECT_FALSE(gs.ShotCardOn);
    EXPECT_TRUE(live.is(keyaction::ZoomIn, Qt::Key_Z));
    EXPECT_EQ(effects.level, 20);
    EXPECT_TRUE(effects.full);
    EXPECT_FALSE(effects.captions);
    EXPECT_FALSE(effects.crossfade);
    EXPECT_FALSE(gs.CrossfadeOn);
    EXPECT_FALSE(gs.CaptionsOn);
    EXPECT_EQ(gs.ReticleStyle, QStringLiteral("Yellow")) << "the next sight is drawn in the chosen look";
    s.videos = true;
    ApplyGameSettings(s, gs, live, effects);
    EXPECT_EQ(gs.VideoOff, 0);

    // Only the window size waits for the next start.
    EXPECT_TRUE(RestartNote(GameSettings(), s).isEmpty());
    GameSettings sized = s;
    sized.screenTwips = QSize(800 * 15, 600 * 15);
    EXPECT_TRUE(RestartNote(s, sized).startsWith(QStringLiteral("Window size: takes effect the next time")))
        << RestartNote(s, sized).toStdString();
}

// The screen opens on what is in effect: the file's values, with what the
// game changed since it read them.
TEST(GameSettings, InEffectIsTheFileWithWhatTheGameChanged)
{
    GameSettings file;
    file.volume = 80;
    file.captions = false;
    file.screenTwips = QSize(9600, 7200);
    GameState gs;
    gs.VideoOff = 1;
    gs.VoiceOn = false;
    gs.ShotCardOn = true;
    gs.CaptionsOn = true;  // turned on since the file was read
    gs.ReticleStyle = QStringLiteral("Black");
    KeyBindings keys;
    ASSERT_TRUE(keys.setKeys(keyaction::Menu, {Qt::Key_K}).isEmpty());
    RecordedEffects effects;
    effects.level = 50;  // the volume keys since
    effects.full = true;  // the full-screen key since
    const GameSettings now = SettingsInEffect(file, gs, keys, effects);
    EXPECT_EQ(now.volume, 50);
    EXPECT_TRUE(now.fullScreen);
    EXPECT_FALSE(now.videos);
    EXPECT_FALSE(now.voice);
    EXPECT_TRUE(now.shotCard);
    EXPECT_TRUE(now.keys.is(keyaction::Menu, Qt::Key_K));
    EXPECT_EQ(now.reticle, QStringLiteral("Black"));
    EXPECT_TRUE(now.captions);
    EXPECT_EQ(now.screenTwips, QSize(9600, 7200));
}

TEST(GameSettings, WindowSizesThatFitTheDisplay)
{
    const QList<QSize> small = WindowSizeChoices(QSize(1024, 768));
    EXPECT_EQ(small, (QList<QSize>{QSize(0, 0), QSize(640, 480), QSize(800, 600), QSize(1024, 768)}));
    EXPECT_EQ(WindowSizeChoices(QSize(1920, 1080)).last(), QSize(1280, 960));
    EXPECT_EQ(WindowSizeText(QSize(0, 0)), QStringLiteral("Whole screen"));
    EXPECT_EQ(WindowSizeText(QSize(800, 600)), QStringLiteral("800 x 600"));
}

}  // namespace
}  // namespace rw

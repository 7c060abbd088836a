// Start-up with no screen: the steps in the order the player meets them,
// where it stops, the display it measures and the intro's error question.
#include "core/startup_sequence.h"

#include "core/paths.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// The view and the message boxes write into one log.
class StartupLog : public test::ScriptedMessages, public StartupView {
public:
    // Logs the title alone, so boxes and view steps stand in one ordered list. The text and the
    // style are left to the base class, whose `shown` the intro error test reads.
    int show(const QString& text, int style, const QString& title) override
    {
        log << QStringLiteral("box: ") + title;
        return ScriptedMessages::show(text, style, title);
    }
    bool checkSystemConfig() override { log << QStringLiteral("system check"); return systemFits; }
    bool playIntro() override
    {
        log << QStringLiteral("intro");
        // Sampled during the call, because the flag is expected to be 0 again once Form_Activate
        // has returned.
        busyDuringIntro = gs->MediaBusy != 0;
        return introGoesOn;
    }
    void showLoading() override { log << QStringLiteral("loading"); }
    void hideStartScreen() override { log << QStringLiteral("hide"); }
    void settle() override { log << QStringLiteral("settle"); }
    void runWorldSelection() override { log << QStringLiteral("world selection"); }
    bool quitting() override { return quits; }
    void openHuntScreen() override { log << QStringLiteral("hunt screen"); }
    void restoreCursor() override { log << QStringLiteral("cursor"); }

    QStringList log;
    bool systemFits = true;
    bool introGoesOn = true;
    bool quits = false;
    // Null until SetUp points it at the fixture's state. playIntro reads through it without a
    // check, so it must be set before start-up runs.
    const GameState* gs = nullptr;
    bool busyDuringIntro = false;
};

class StartupSequenceTest : public ::testing::Test {
protected:
    // Both settings are static and outlive the fixture. Putting them back keeps one test's
    // start-up from reaching the next test.
    void TearDown() override
    {
        PathMap::setContentDrive('d', PathMap::defaultContentFolder());
        PathMap::setExpansionOverlay(false);
    }
    // Loads with these settings; the content and the installation folder are
    // the test's own (the new-game file is in the content when `newGame`).
    bool load(const QByteArray& ini, QSize display = QSize(1024, 768))
    {
        // The caller's lines land in the [Hunt] section after the two folders, so `ini` should
        // hold plain KEY=value lines, each with its own line end.
        const QString settings = install.write(QStringLiteral("Hunting.ini"),
                                               "[Hunt]\nCDloc=" + content.path().toUtf8() + "\nFileloc=" + install.path().toUtf8() + "\n" + ini);
        // The 15 is twips per pixel: it comes back as gs.TwipsX, and the expected screen sizes are
        // pixels times 15.
        return sequence.Form_Load(settings, Display{display, 15});
    }

    test::TempFolder content;
    test::TempFolder install;
    GameState gs;
    StartupLog ui;
    // One object serves as both the message boxes and the view, hence `ui` twice. Members are
    // built in the order they are declared, so `gs` and `ui` must stay above this line.
    StartupSequence sequence{gs, ui, ui};
    void SetUp() override { ui.gs = &gs; }
};

TEST_F(StartupSequenceTest, TheStepsInOrderAndWhereStartUpStops)
{
    // `loads` is the expected result of Form_Load and `activates` that of Form_Activate, which is
    // called only after a load that succeeded. `log` is the whole expected list, so an extra step
    // fails as surely as a missing one.
    struct Case {
        const char* ini;
        bool systemFits, introGoesOn, quits;
        int answer;  // to the expansion question
        bool loads, activates;
        QStringList log;
        const char* saveExt;
    };
    // The closing steps of the runs that reach the hunt screen. The run that quits in world
    // selection breaks off inside this list and so spells out its own.
    const QStringList tail{QStringLiteral("box: Error Test"), QStringLiteral("settle"), QStringLiteral("world selection"),
                           QStringLiteral("loading"), QStringLiteral("hunt screen"), QStringLiteral("cursor")};
    // VIDON=1 takes out "intro" and the "loading" that follows it; without it both come before
    // "hide". OWNXPACK=1 adds the expansion question after the system check, and Yes turns the
    // save extension from .RW to .RX. When the system check fails, Form_Load returns false with
    // the extension still empty.
    const Case cases[] = {
        {"VIDON=1\n", true, true, false, mb::Yes, true, true, QStringList{"system check", "hide"} + tail, ".RW"},
        {"", true, true, false, mb::Yes, true, true, QStringList{"system check", "intro", "loading", "hide"} + tail, ".RW"},
        {"OWNXPACK=1\nVIDON=1\n", true, true, false, mb::Yes, true, true,
         QStringList{"system check", "box: Play Expansion Pack?", "hide"} + tail, ".RX"},
        {"OWNXPACK=1\nVIDON=1\n", true, true, false, mb::No, true, true,
         QStringList{"system check", "box: Play Expansion Pack?", "hide"} + tail, ".RW"},
        // A reticle setting that names no preset is told, and start-up goes on.
        {"VIDON=1\nRETICLE=Neon\n", true, true, false, mb::Yes, true, true, QStringList{"box: Settings", "system check", "hide"} + tail, ".RW"},
        // The intro's window closed: the program ends there.
        {"", true, false, false, mb::Yes, true, false, {"system check", "intro"}, ".RW"},
        // The player chose to end the program in world selection.
        {"VIDON=1\n", true, true, true, mb::Yes, true, false,
         {"system check", "hide", "box: Error Test", "settle", "world selection"}, ".RW"},
        {"", false, true, false, mb::Yes, false, false, {"system check"}, ""},
    };
    for (const Case& c : cases) {
        // Assigned in place rather than made anew, because `ui` and `sequence` are tied to this
        // very object. The sequence itself is carried over from case to case.
        gs = GameState{};
        ui.log.clear();
        ui.systemFits = c.systemFits;
        ui.introGoesOn = c.introGoesOn;
        ui.quits = c.quits;
        ui.busyDuringIntro = false;
        // One answer is enough: where the expansion question is asked, it is the first box shown.
        ui.answers = {c.answer};
        ASSERT_EQ(load(c.ini), c.loads) << c.ini;
        if (c.loads) {
            EXPECT_EQ(sequence.Form_Activate(), c.activates) << c.ini;
        }
        // The new-game file is missing from the test's content: its report
        // is the step of the new game.
        EXPECT_EQ(ui.log, c.log) << c.ini;
        // The media is busy while the intro plays, and free again however it ended.
        EXPECT_EQ(ui.busyDuringIntro, c.log.contains(QStringLiteral("intro"))) << c.ini;
        EXPECT_EQ(int(gs.MediaBusy), 0) << c.ini;
        EXPECT_EQ(gs.SaveExt, QString::fromLatin1(c.saveExt)) << c.ini;
        if (c.loads) {
            // The data folder has to agree with the extension: .RX goes with Xdbase, .RW with
            // Dbase.
            EXPECT_EQ(gs.DbaseDir, gs.SaveExt == QLatin1String(".RX") ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\"));
        }
    }
}

TEST_F(StartupSequenceTest, TheDisplaySetsTheScreenSizeTheLayoutAndTheIntrosPlace)
{
    // `display` and the intro's left and top are in pixels, while the screen size is in twips.
    struct Case {
        const char* ini;
        QSize display;
        int screenW, screenH;  // twips
        const char* letter;
        IntroPlace intro;
    };
    // SW=9600 and SH=7200 fit the display, are taken as they are and change the letter to 6.
    // SH=12000 is more than 768 * 15 = 11520, so both settings are dropped for the full display. A
    // width of 3840 * 15 = 57600 is held at 32767. The intro is centred as a 320 by 240 picture
    // times its scale: (1024 - 3 * 320) / 2 = 32 and (768 - 3 * 240) / 2 = 24. It follows the
    // display, not SW and SH.
    const Case cases[] = {
        {"", QSize(1024, 768), 1024 * 15, 768 * 15, "1", {3, 32, 24}},
        {"SH=7200\nSW=9600\n", QSize(1024, 768), 9600, 7200, "6", {3, 32, 24}},
        {"SH=12000\nSW=9600\n", QSize(1024, 768), 1024 * 15, 768 * 15, "1", {3, 32, 24}},
        {"SMAVI=1\n", QSize(1280, 1024), 1280 * 15, 1024 * 15, "1", {1, 480, 392}},
        {"", QSize(3840, 2160), 32767, 2160 * 15, "1", {9, 480, 0}},
    };
    for (const Case& c : cases) {
        gs = GameState{};
        ASSERT_TRUE(load(c.ini, c.display)) << c.ini;
        EXPECT_EQ(int(gs.ScreenW), c.screenW) << c.ini;
        EXPECT_EQ(int(gs.ScreenH), c.screenH) << c.ini;
        EXPECT_EQ(gs.ArtRes, QString::fromLatin1(c.letter)) << c.ini;
        EXPECT_EQ(int(gs.TwipsX), 15);
        EXPECT_EQ(int(gs.PlayExpansion), 0);
        EXPECT_EQ(sequence.intro().scale, c.intro.scale) << c.ini;
        EXPECT_EQ(sequence.intro().left, c.intro.left) << c.ini;
        EXPECT_EQ(sequence.intro().top, c.intro.top) << c.ini;
    }
}

TEST_F(StartupSequenceTest, StartUpClearsWhatAnInterruptedSaveLeft)
{
    // The leftover lies beside a finished save in the folder Fileloc names, so the test also shows
    // that the clearing spares real saves. Form_Load alone has to do it.
    install.write(QStringLiteral(".rwsave-a1B2c3"), "half");
    install.write(QStringLiteral("JOHN.RWG"), "whole");
    ASSERT_TRUE(load("VIDON=1\n"));
    EXPECT_FALSE(QFileInfo::exists(install.file(QStringLiteral(".rwsave-a1B2c3"))));
    EXPECT_TRUE(QFileInfo::exists(install.file(QStringLiteral("JOHN.RWG"))));
}

TEST_F(StartupSequenceTest, TheIntrosErrorOffersToEndOrCarryOn)
{
    // The answers serve the two boxes in turn: the first tells the error, the second asks. OK to
    // the question returns true with no further box.
    ui.answers = {mb::OK, mb::OK};
    EXPECT_TRUE(sequence.introFailed(QStringLiteral("cannot open")));
    EXPECT_EQ(ui.log, (QStringList{QStringLiteral("box: Video Playback Error Code"), QStringLiteral("box: Video Playback Error.")}));
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("cannot open"));
    EXPECT_EQ(ui.shown[1].style, mb::OKCancel | mb::Critical);

    ui.log.clear();
    // Cancel returns false and brings a third box. Only the log was cleared, so `shown` still
    // holds the first run's boxes and the new one is found at its back.
    ui.answers = {mb::OK, mb::Cancel};
    EXPECT_FALSE(sequence.introFailed(QStringLiteral("cannot open")));
    EXPECT_EQ(ui.log.value(2), QStringLiteral("box: Ignore Error Condition"));
    EXPECT_EQ(ui.shown.back().style, mb::OKOnly | mb::Exclamation);
}

// The scale is the display height over 240, rounded with halves to even and never below 1: 600 /
// 240 = 2.5 gives 2, 840 / 240 = 3.5 gives 4, and 100 / 240 would round to 0 but gives 1. With the
// first argument true it is 1 even at 1080.
TEST(StartupDisplay, IntroScaleAndTwips)
{
    EXPECT_EQ(IntroScale(false, 600), 2);  // 2.5 rounds to even
    EXPECT_EQ(IntroScale(false, 840), 4);  // 3.5 rounds to even
    EXPECT_EQ(IntroScale(true, 1080), 1);
    EXPECT_EQ(IntroScale(false, 100), 1);
    EXPECT_EQ(ScreenTwips(1024, 15), 15360);
    EXPECT_EQ(ScreenTwips(3840, 15), 32767);
    // Zero twips per pixel counts as one, so the size does not collapse to 0.
    EXPECT_EQ(ScreenTwips(1024, 0), 1024);
}

}  // namespace
}  // namespace rw

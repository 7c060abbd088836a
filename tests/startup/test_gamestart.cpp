/*
 * Runs the start-up screen from a settings file written on the spot and checks the game state,
 * message boxes and hooks that result. Form_Load comes first and turns the settings and display
 * size into folders, screen size, layout letter and intro picture size. Form_Activate then plays
 * or skips the intro, asks about the expansion where it is owned, and calls the world selection
 * and hunt screen hooks in that order. It returns false when the player ends the program during
 * the intro, and then no hook runs.
 */
#include "startup/gamestart.h"

#include "core/paths.h"
#include "platform/media/media_player.h"
#include "screens/loading_screen.h"
#include "support/screen_fixture.h"

#include <QTimeZone>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace rw {
namespace {

class GamestartTest : public ::testing::Test {
protected:
    // The drive mapping is static, so it outlives a test's own objects. Putting the default back
    // stops a CDloc setting from one test changing where the next one finds its content.
    void TearDown() override { PathMap::setContentDrive('d', PathMap::defaultContentFolder()); }

    // Runs the screen load with these settings on a display of the given size.
    std::unique_ptr<Gamestart> load(const QByteArray& ini, QSize display = QSize(1024, 768))
    {
        // The settings have to be on disk before Form_Load reads them. A second call in the same
        // test rewrites the same file and works on the same game state.
        t.ctx.settingsFile = t.install.write("Hunting.ini", "[Hunt]\n" + ini);
        auto g = std::make_unique<Gamestart>(t.ctx, loading, hooks(), Display{display, 15});
        // An EXPECT, because the ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(g->Form_Load());
        return g;
    }
    StartupHooks hooks()
    {
        // Both hooks append to one list, so a single comparison checks which of them ran and in
        // what order.
        StartupHooks h;
        h.runWorldSelection = [this] { order << QStringLiteral("world selection"); };
        h.openHuntScreen = [this] { order << QStringLiteral("hunt screen"); };
        return h;
    }

    // Must stay above the loading slot, which is built from its context; members are constructed
    // in the order they are declared.
    test::ScreenTestContext t;
    LoadingScreenSlot loading{t.ctx};
    QStringList order;
};

TEST_F(GamestartTest, ContentAndInstallationFolders)
{
    // After C++ escaping the file holds two backslashes in each path. Of CDloc only the drive root
    // is kept, while Fileloc has its doubled backslash reduced to one and a closing one added.
    auto g = load("CDloc=e:\\\\content\nFileloc=c:\\\\game\n");
    EXPECT_EQ(t.gs.ContentRoot, QStringLiteral("e:\\"));
    EXPECT_EQ(t.gs.InstallDir, QStringLiteral("c:\\game\\"));
    // The drive stands for the content folder the build made.
    EXPECT_EQ(hostPath(t.gs.ContentRoot + QStringLiteral("data\\newgam.csv")),
              hostPath(PathMap::defaultContentFolder() + QStringLiteral("data/newgam.csv")));
}

TEST_F(GamestartTest, ScreenSizeAndLayout)
{
    struct Case {
        const char* ini;
        QSize display;
        int screenW, screenH;  // twips
        const char* letter;
    };
    // Sizes in the settings are twips, 15 to a pixel. 1024 x 768 gives 15360 x 11520, so an SH of
    // 12000 is too tall and SW is replaced with it, though 9600 would fit. A size equal to the
    // display, 12000 x 9000 on 800 x 600, is accepted. On the largest display 3840 * 15 = 57600 is
    // cut to 32767, while 2160 * 15 = 32400 fits.
    const Case cases[] = {
        {"", QSize(1024, 768), 1024 * 15, 768 * 15, "1"},
        {"SH=7200\nSW=9600\n", QSize(1024, 768), 9600, 7200, "6"},               // a 640 x 480 game on a larger screen
        {"SH=12000\nSW=9600\n", QSize(1024, 768), 1024 * 15, 768 * 15, "1"},     // SH too tall: both replaced
        {"SH=9000\nSW=12000\n", QSize(800, 600), 12000, 9000, "8"},
        {"", QSize(3840, 2160), 32767, 2160 * 15, "1"},                        // twips kept within 16 bits
    };
    for (const Case& c : cases) {
        // A new context for each case, so no size or letter is left over from the case before.
        test::ScreenTestContext s;
        s.ctx.settingsFile = s.install.write("Hunting.ini", QByteArray("[Hunt]\n") + c.ini);
        LoadingScreenSlot slot(s.ctx);
        Gamestart g(s.ctx, slot, StartupHooks{}, Display{c.display, 15});
        ASSERT_TRUE(g.Form_Load());
        EXPECT_EQ(s.gs.ScreenW, c.screenW) << c.ini;
        EXPECT_EQ(s.gs.ScreenH, c.screenH) << c.ini;
        EXPECT_EQ(s.gs.ArtRes, QString::fromLatin1(c.letter)) << c.ini;
        EXPECT_EQ(s.gs.TwipsX, 15);
    }
}

TEST_F(GamestartTest, IntroScale)
{
    // The expected scales are the screen height over the 240 lines of the clip, halves going to
    // the even number: 768 / 240 = 3.2 gives 3, and 1080 / 240 = 4.5 gives 4. The small-video flag
    // fixes the scale at 1.
    EXPECT_EQ(IntroScale(false, 600), 2);  // 2.5 rounds to even
    EXPECT_EQ(IntroScale(false, 768), 3);
    EXPECT_EQ(IntroScale(false, 840), 4);  // 3.5 rounds to even
    EXPECT_EQ(IntroScale(false, 1080), 4);
    EXPECT_EQ(IntroScale(true, 1080), 1);
    auto g = load("SMAVI=1\n", QSize(1280, 1024));
    EXPECT_EQ(g->videoScale(), 1);
    // Centred on the display: (1280 - 320) / 2 = 480 and (1024 - 240) / 2 = 392.
    EXPECT_EQ(g->videoRect(), QRect(480, 392, 320, 240));
    auto h = load("", QSize(1280, 1024));
    EXPECT_EQ(h->videoScale(), 4);
    // At scale 4 the clip is 1280 x 960, filling the width and leaving (1024 - 960) / 2 = 32 above
    // and below.
    EXPECT_EQ(h->videoRect(), QRect(0, 32, 1280, 960));
}

TEST_F(GamestartTest, ExpansionQuestionAndContentSet)
{
    struct Case {
        const char* ini;
        int answer;
        bool asked;
        const char* dbase;
        const char* ext;
    };
    // VIDON=1 keeps the intro out of these cases, so the expansion question is the first message
    // box. The answer in the first case is never used, since nothing is asked.
    const Case cases[] = {
        {"OWNXPACK=0\nVIDON=1\n", mb::Yes, false, "Dbase\\", ".RW"},
        {"OWNXPACK=1\nVIDON=1\n", mb::Yes, true, "Xdbase\\", ".RX"},
        {"OWNXPACK=1\nVIDON=1\n", mb::No, true, "Dbase\\", ".RW"},
    };
    for (const Case& c : cases) {
        test::ScreenTestContext s;
        s.ctx.settingsFile = s.install.write("Hunting.ini", QByteArray("[Hunt]\n") + c.ini);
        s.messages.answers = {c.answer};
        LoadingScreenSlot slot(s.ctx);
        QStringList steps;
        StartupHooks h;
        h.runWorldSelection = [&] { steps << QStringLiteral("world"); };
        h.openHuntScreen = [&] { steps << QStringLiteral("hunt"); };
        Gamestart g(s.ctx, slot, h, Display{QSize(1024, 768), 15});
        ASSERT_TRUE(g.Form_Load());
        ASSERT_TRUE(g.Form_Activate());
        EXPECT_EQ(!s.messages.shown.empty(), c.asked) << c.ini;
        if (c.asked) {
            EXPECT_EQ(s.messages.shown[0].text, QStringLiteral("Would you like to play the Highcountry Expansion Pack?"));
            EXPECT_EQ(s.messages.shown[0].title, QStringLiteral("Play Expansion Pack?"));
            EXPECT_EQ(s.messages.shown[0].style, mb::YesNo | mb::Information);
        }
        EXPECT_EQ(s.gs.DbaseDir, QString::fromLatin1(c.dbase));
        EXPECT_EQ(s.gs.SaveExt, QString::fromLatin1(c.ext));
        EXPECT_EQ(steps, (QStringList{QStringLiteral("world"), QStringLiteral("hunt")}));
    }
}

TEST_F(GamestartTest, VideoOffSkipsTheIntroAndStartsFromTheNewGameFile)
{
    if (!test::builtContentHas(QStringLiteral("data/newgam.csv")))
        GTEST_SKIP() << "the content has not been generated";
    auto g = load("VIDON=1\n");
    ASSERT_TRUE(g->Form_Activate());
    EXPECT_EQ(order, (QStringList{QStringLiteral("world selection"), QStringLiteral("hunt screen")}));
    EXPECT_TRUE(t.messages.shown.empty());
    EXPECT_EQ(t.gs.MediaBusy, 0);
    EXPECT_EQ(g->MCIWnd1->fileName(), QString());  // no intro was opened
    // The new game: Monday 6:00 AM at the lodge, no tags, empty pockets.
    EXPECT_EQ(t.gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc()));
    EXPECT_EQ(t.gs.PanoName, QStringLiteral("3lodge"));
    EXPECT_EQ(t.gs.LodgeGreeting, -1);
    // 255 marks an empty slot; slot 0 is checked too, whereas the tags below are numbered from 1.
    for (int i = 0; i <= 65; ++i)
        EXPECT_EQ(t.gs.InvItems[i], 255);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(t.gs.TagState[i], 64);
    // The tables the game reads are in the installation folder now.
    EXPECT_TRUE(QFileInfo::exists(hostPath(t.gs.InstallDir + QStringLiteral("Dbase\\Ppaths.isd"))));
}

TEST_F(GamestartTest, EscapeStopsTheIntroAndStartUpGoesOn)
{
    if (!test::builtContentHas(QStringLiteral("art/rwdIntro.avi")))
        GTEST_SKIP() << "the content has not been generated";
    auto g = load("");
    // Set before Form_Activate, which doesn't return until the intro is over; the timer fires from
    // the event loop running meanwhile.
    QTimer::singleShot(300, g.get(), [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack,
        // and the window needs no keyboard focus.
        QApplication::sendEvent(g.get(), &press);
    });
    ASSERT_TRUE(g->Form_Activate());
    EXPECT_TRUE(t.messages.shown.empty());
    EXPECT_EQ(order, (QStringList{QStringLiteral("world selection"), QStringLiteral("hunt screen")}));
    EXPECT_EQ(t.gs.MediaBusy, 0);
    EXPECT_FALSE(g->MCIWnd1->isOpen());
}

TEST_F(GamestartTest, ClosingTheIntroWindowEndsTheProgramAtOnce)
{
    if (!test::builtContentHas(QStringLiteral("art/rwdIntro.avi")))
        GTEST_SKIP() << "the content has not been generated";
    auto g = load("");
    // Unlike Escape, which only ends the intro, closing the window ends start-up: one quit is
    // requested and neither hook is called.
    QTimer::singleShot(300, g.get(), [&] { g->close(); });
    EXPECT_FALSE(g->Form_Activate());
    EXPECT_FALSE(g->MCIWnd1->isOpen());  // the intro stopped there
    EXPECT_EQ(t.app.quits, 1);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(t.gs.MediaBusy, 0);
}

TEST_F(GamestartTest, IntroErrorOffersToEndOrCarryOn)
{
    // Line feed first, then carriage return, the reverse of the usual pair; the message text is
    // compared with exactly this order.
    const QString breakLine = QStringLiteral("\n\r");
    for (int answer : {mb::Cancel, mb::OK}) {
        test::ScreenTestContext s;
        test::TempFolder emptyContent;
        // An empty content folder leaves no intro file to open, which brings up the playback
        // error.
        s.ctx.settingsFile = s.install.write("Hunting.ini", "[Hunt]\nCDloc=" + emptyContent.path().toUtf8() + "\n");
        // Answers in the order the boxes appear: the error code, the choice to end or carry on,
        // and the notice that the error is ignored. With OK as the choice the third is not
        // reached.
        s.messages.answers = {mb::OK, answer, mb::OK};
        LoadingScreenSlot slot(s.ctx);
        QStringList steps;
        StartupHooks h;
        h.runWorldSelection = [&] { steps << QStringLiteral("world"); };
        Gamestart g(s.ctx, slot, h, Display{QSize(1024, 768), 15});
        ASSERT_TRUE(g.Form_Load());
        const bool carriedOn = g.Form_Activate();
        QStringList titles = s.titles();
        ASSERT_GE(titles.size(), 2);
        EXPECT_EQ(titles[0], QStringLiteral("Video Playback Error Code"));
        EXPECT_EQ(titles[1], QStringLiteral("Video Playback Error."));
        EXPECT_EQ(s.messages.shown[1].style, mb::OKCancel | mb::Critical);
        EXPECT_TRUE(s.messages.shown[1].text.startsWith(QStringLiteral("Error: Video playback error.") + breakLine));
        EXPECT_TRUE(s.messages.shown[1].text.endsWith(breakLine + QStringLiteral("Pressing Cancel will ignore this error and run the program.")));
        // OK ends the program and Cancel carries on, as the message text tells the player.
        if (answer == mb::OK) {
            EXPECT_FALSE(carriedOn);
            EXPECT_EQ(s.app.quits, 1);
            EXPECT_TRUE(steps.isEmpty());
            EXPECT_EQ(titles.size(), 2);
        } else {
            EXPECT_TRUE(carriedOn);
            EXPECT_EQ(titles[2], QStringLiteral("Ignore Error Condition"));
            EXPECT_EQ(s.messages.shown[2].style, mb::OKOnly | mb::Exclamation);
            EXPECT_EQ(steps, QStringList{QStringLiteral("world")});
            // The missing new-game file is the next report.
            EXPECT_EQ(titles.value(3), QStringLiteral("Error Test"));
        }
    }
}

}  // namespace
}  // namespace rw

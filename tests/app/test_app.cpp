// The whole program from start-up to the hunt: the application controller
// with scripted message boxes, the real screens and the generated content.
#include "app/app_controller.h"

#include "core/names.h"
#include "core/paths.h"
#include "core/saved_game.h"
#include "core/settings.h"

#include "files/filer.h"
#include "hunt/hunt_screen.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "startup/postcard.h"
#include "support/screen_fixture.h"
#include "tour.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Gives each test a fresh game state and settings file, since both outlive a single controller.
// The scripted services are members, so they stay alive longer than the controllers that hold
// pointers to them.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the generated content start-up has nothing to load, so the test is skipped
        // rather than failed.
        if (!test::builtContentHas(QStringLiteral("data/newgam.csv")) || !test::builtContentHas(QStringLiteral("surnd/13lodge.svh")))
            GTEST_SKIP() << "the content has not been generated";
        theGame() = GameState{};
        const QString ini = DefaultSettingsFile();
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Hunt]\nVIDON=1\n");
    }

    // Plays the world selection: New Hunt, a name, a world, start.
    static void startHunt(int world, bool quick)
    {
        // This only arms the script; it must be called before start-up or a restart, because world
        // selection then blocks in its own modal loop.
        test::whenModal<Postcard>([world, quick](Postcard* p) {
            // New Hunt has to come first: it sets the world to 0 and would overwrite an earlier
            // choice.
            p->Nextbox->click();
            p->Namebox->setText(QStringLiteral("Dan Boone"));
            p->Selectworld[world]->click();
            if (quick)
                p->qhunt->click();
            p->Image2->click();
        });
    }
    // Runs the event loop in slices of up to 20 ms until the condition holds or the time is up.
    // The condition is tested once more at the end, so one that comes true in the last slice still
    // counts.
    static bool waitFor(const std::function<bool()>& done, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    test::ScriptedMessages messages;
    test::FakeClock clock;
    test::ScriptedRandom random;
};

TEST_F(AppTest, StartUpWalksFromWorldSelectionToTheLodge)
{
    AppController app(&messages, &clock, &random);
    startHunt(1, false);
    app.start();
    ASSERT_TRUE(waitFor([&] { return app.huntScreen() && app.huntScreen()->isVisible(); }));
    const GameState& g = app.context().gs;
    EXPECT_EQ(g.HunterName, QStringLiteral("Dan Boone"));
    EXPECT_EQ(g.WorldCode, QStringLiteral("Dakota"));
    EXPECT_EQ(g.PanoName, QStringLiteral("3lodge"));
    EXPECT_EQ(g.Money, 2500);
    EXPECT_TRUE(app.huntScreen()->mainView().panoramaName().endsWith(QStringLiteral("3lodge.svh")));
    EXPECT_TRUE(waitFor([&] { return app.huntScreen()->mainView().readyState() == 4; }));  // shown
    for (const auto& m : messages.shown)
        ADD_FAILURE() << "unexpected message: " << m.title << ": " << m.text;
}

// The rules open screens by the names of core/names.h: a screen registered
// under another name would never open, and a name without its screen opens
// nothing.
TEST_F(AppTest, EveryScreenIsRegisteredUnderAKnownName)
{
    AppController app(&messages, &clock, &random);
    startHunt(1, true);
    app.start();
    ASSERT_TRUE(waitFor([&] { return app.huntScreen() && app.huntScreen()->isVisible(); }));
    QStringList known;
    for (const char* name : screen::All)
        known << QString::fromLatin1(name).toLower();
    const QStringList registered = app.registry().names();
    for (const QString& name : registered)
        EXPECT_TRUE(known.contains(name)) << name.toStdString() << " is not a screen name of core/names.h";
    for (const QString& name : known)
        EXPECT_TRUE(registered.contains(name)) << name.toStdString() << " has no screen";
}

TEST_F(AppTest, QuickHuntInEveryWorldStartsOnItsMap)
{
    for (int world = 0; world < 4; ++world) {
        theGame() = GameState{};
        AppController app(&messages, &clock, &random);
        startHunt(world, true);
        app.start();
        ASSERT_TRUE(waitFor([&] { return app.huntScreen() && app.huntScreen()->isVisible(); })) << world;
        const GameState& g = app.context().gs;
        EXPECT_EQ(g.PanoName, g.WorldLetter + QStringLiteral("map"));
        EXPECT_EQ(g.LocKind, 2);
        EXPECT_TRUE(waitFor([&] { return app.huntScreen()->mainView().readyState() == 4; })) << world;  // shown
        EXPECT_TRUE(messages.shown.empty()) << world;
    }
}

TEST_F(AppTest, RestartRunsStartUpAgainFromTheTop)
{
    AppController app(&messages, &clock, &random);
    startHunt(0, false);
    app.start();
    ASSERT_TRUE(waitFor([&] { return app.huntScreen() && app.huntScreen()->isVisible(); }));
    HuntScreen* hunt = app.huntScreen();
    app.context().gs.Money = 99;
    app.context().gs.GameTime = app.context().gs.GameTime.addSecs(2 * 3600 + 24 * 3600);
    hunt->rules().showClock();
    auto* timebox = hunt->findChild<QLabel*>(QStringLiteral("Timebox"));
    auto* daybox = hunt->findChild<QLabel*>(QStringLiteral("Daybox"));
    ASSERT_TRUE(timebox && daybox);
    ASSERT_EQ(timebox->text(), QStringLiteral("8:00 AM"));
    app.context().gs.FlowState = QStringLiteral("RESTART");
    startHunt(3, false);
    hunt->rules().CHKRestartGame();
    ASSERT_TRUE(waitFor([&] { return app.startups() == 2 && app.huntScreen()->isVisible(); }));
    EXPECT_EQ(app.huntScreen(), hunt);  // the hunt screen lives on
    EXPECT_EQ(app.context().gs.WorldCode, QStringLiteral("Yukon"));
    EXPECT_EQ(app.context().gs.Money, 2500);  // a fresh game from the new-game file
    EXPECT_EQ(app.context().gs.FlowState, QString());
    // The new game's clock and day show as soon as the hunt screen is back.
    EXPECT_EQ(timebox->text(), QStringLiteral("6:00 AM"));
    EXPECT_EQ(daybox->text(), QStringLiteral("Monday"));
}

// A game saved at a stand the hunter was moved to after a wound, with the
// optics raised, and loaded at world selection after a restart: it comes
// back at that stand with the optics up, and Return to Camp leads to the
// camp of the loaded world.
TEST_F(AppTest, GameLoadedAtWorldSelectionResumesWhereItWasSaved)
{
    AppController app(&messages, &clock, &random);
    startHunt(2, false);
    app.start();
    ASSERT_TRUE(waitFor([&] { return app.huntScreen() && app.huntScreen()->isVisible(); }));
    HuntScreen* hunt = app.huntScreen();
    GameState& g = app.context().gs;
    // At stand 2 of world D; the move that follows a wound took the hunter to stand 4.
    GameState saved = g;
    saved.World = 1;
    saved.WorldLetter = QStringLiteral("D");
    saved.WorldCode = QStringLiteral("Dakota");
    saved.LocKind = 3;
    saved.PanoName = QStringLiteral("3Dstnd2");
    saved.StandNum = 4;
    saved.Weapon = 1;
    saved.Equip[7] = 1;
    saved.OpticsUp = 1;
    const QString file = SaveFilePath(saved, QStringLiteral("RESUME"), QStringLiteral("G"));
    WriteGameFile(saved, file, QStringLiteral("G"));

    g.FlowState = QStringLiteral("RESTART");
    test::whenModal<Postcard>([](Postcard* p) {
        test::whenModal<Filer>([](Filer* f) {
            f->List1->setCurrentRow(0);
            f->LoadOK->click();
        });
        p->Loadgamebut->click();
    });
    hunt->rules().CHKRestartGame();
    ASSERT_TRUE(waitFor([&] { return app.startups() == 2 && hunt->isVisible(); }));
    QFile::remove(hostPath(file));
    EXPECT_EQ(g.WorldLetter, QStringLiteral("D"));
    EXPECT_TRUE(hunt->mainView().panoramaName().endsWith(QStringLiteral("3Dstnd4.svh"))) << hunt->mainView().panoramaName().toStdString();
    EXPECT_EQ(int(g.OpticsUp), 1);
    EXPECT_FALSE(hunt->findChild<QLabel*>(QStringLiteral("opticspic"))->isHidden());
    EXPECT_TRUE(hunt->opticsView().panoramaName().endsWith(QStringLiteral("Dstnd4.svh")));
    hunt->Campbut_Click();
    EXPECT_TRUE(hunt->mainView().panoramaName().endsWith(QStringLiteral("Dcamp.svh")));
    EXPECT_TRUE(hunt->findChild<QLabel*>(QStringLiteral("opticspic"))->isHidden());
    for (const auto& m : messages.shown)
        if (m.title != QStringLiteral("LOADED"))
            ADD_FAILURE() << "unexpected message: " << m.title << ": " << m.text;
}

TEST_F(AppTest, ClosingWorldSelectionWithYesEndsTheProgram)
{
    AppController app(&messages, &clock, &random);
    messages.answers = {mb::Yes};
    // The form is filled in before the close, so a start-up that carried on regardless would have
    // all it needs to open a hunt.
    test::whenModal<Postcard>([](Postcard* p) {
        p->Nextbox->click();
        p->Namebox->setText(QStringLiteral("Dan Boone"));
        p->close();
    });
    app.start();
    ASSERT_TRUE(waitFor([&] { return app.startups() == 1 && !messages.shown.empty() && !QApplication::activeModalWidget(); }));
    // The condition is never true, so this just runs events for 300 ms and gives a wrongly opened
    // hunt screen time to appear.
    waitFor([&] { return false; }, 300);
    EXPECT_EQ(app.huntScreen(), nullptr);  // no hunt with the defaults
    // Exactly one box: quitting must not ask a second time while the windows close.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Quit Program"));
}

// The real start-up with real message boxes inside the real event loop:
// every box is answered (Yes or OK) as soon as it shows, the world selection
// is played, and the run counts as whole when the hunt screen comes up. The
// event loop's return tells whether the program ended on its own before.
class RealStartUp : public AppTest {
protected:
    // Writes its own settings over those of SetUp and returns the exit code of the event loop. The
    // null in place of the scripted messages brings up the real boxes.
    int run(const QByteArray& ini)
    {
        QFile f(DefaultSettingsFile());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Hunt]\n" + ini);
        f.close();
        AppController app(nullptr, &clock, &random);
        QTimer answer;
        answer.setInterval(10);
        // The timer also fires inside the nested loops of modal windows, which is how it reaches a
        // box that is blocking start-up. World selection is modal too, but fails the cast and is
        // left to its own script.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                QAbstractButton* b = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
                // The click waits for the next pass of the event loop, so the box does not close
                // inside this handler.
                QTimer::singleShot(0, b, &QAbstractButton::click);
            } else if (app.huntScreen() && app.huntScreen()->isVisible()) {
                QCoreApplication::exit(kReachedTheHunt);
            }
        });
        answer.start();
        QTimer::singleShot(30000, [] { QCoreApplication::exit(kTimedOut); });
        startHunt(0, false);
        app.start();
        return QApplication::exec();
    }
    // Neither is 0, the code of an ordinary quit, so a program that ended by itself can be told
    // from both.
    static constexpr int kReachedTheHunt = 42, kTimedOut = 99;
    QStringList titles;
};

TEST_F(RealStartUp, AnsweringTheExpansionQuestionWithVideosOffGoesOn)
{
    EXPECT_EQ(run("OWNXPACK=1\nVIDON=1\n"), kReachedTheHunt);
    // Compares the whole list, so an extra box fails the test as well as a missing one.
    EXPECT_EQ(titles, QStringList{QStringLiteral("Play Expansion Pack?")});
}

TEST_F(RealStartUp, OkOnTheNewGameFileErrorWithVideosOffGoesOn)
{
    // A content folder like the built one whose new-game file is damaged.
    test::TempFolder content;
    const QDir built(test::builtContentRoot());
    for (const QString& e : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The data folder is made for real instead of linked, since writing the damaged file
        // through a link would change the built content that other tests use.
        if (e != QLatin1String("data")) {
            ASSERT_TRUE(QFile::link(built.filePath(e), content.file(e)));
        }
    }
    const QDir data(built.filePath(QStringLiteral("data")));
    QDir().mkpath(content.file(QStringLiteral("data")));
    for (const QString& e : data.entryList(QDir::Files)) {
        if (e != QLatin1String("newgam.csv")) {
            ASSERT_TRUE(QFile::link(data.filePath(e), content.file(QStringLiteral("data/") + e)));
        }
    }
    content.write(QStringLiteral("data/newgam.csv"), "not a saved game\r\n");
    EXPECT_EQ(run("VIDON=1\nCDloc=" + content.path().toUtf8() + "\n"), kReachedTheHunt);
    ASSERT_FALSE(titles.isEmpty());
    // Only the first box is checked; any that follow are answered but do not count.
    EXPECT_EQ(titles[0], QStringLiteral("Error Test"));
}

// The tour's record-book stop writes made-up trophies; into a book that is
// already there (a player's own) it writes nothing and ends the program.
TEST_F(AppTest, TheRecordBookTourStopLeavesABookThatIsThereAlone)
{
    const QString book = PathMap::dataFolder() + QStringLiteral("Dbase/trophy.isd");
    QDir().mkpath(QFileInfo(book).absolutePath());
    const QByteArray kept("a player's own trophy book");
    {
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kept);
    }
    int code = -1;
    {
        AppController app(&messages, &clock, &random);
        Tour tour(app, QStringLiteral("recordbook"));
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        app.start();
        code = QApplication::exec();
    }
    EXPECT_EQ(code, 2);
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
    EXPECT_FALSE(QFileInfo::exists(book + QStringLiteral(".damaged")));
    f.close();
    QFile::remove(book);
}

}  // namespace
}  // namespace rw

#include "screens/help_viewer.h"

namespace rw::test {
namespace {

// The help stays inside the game's window at every size, 800 x 600 too.
TEST(HelpViewerPlace, StaysInsideTheGameWindow)
{
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1440, 1080)}) {
        QWidget game;
        // The window stands away from the screen's corner, so a help window placed without regard
        // to its position would stick out.
        game.setGeometry(QRect(QPoint(30, 20), size));
        game.show();
        // The help file need not exist, as only the geometry is tested.
        HelpViewer help(QStringLiteral("/nonexistent/help.html"), &game);
        EXPECT_TRUE(game.geometry().contains(help.geometry())) << size.width();
        // The width is capped, so the 1440 window does not stretch the help.
        EXPECT_LE(help.width(), 760);
    }
}

}  // namespace
}  // namespace rw::test

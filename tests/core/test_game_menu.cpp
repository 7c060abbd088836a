// The game menu's rules with no screen: the file panel's save, load and
// delete with their questions, in the order the player meets them, and the
// commands that end the menu.
#include "core/game_menu.h"

#include "core/names.h"
#include "core/saved_game.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/read_only_folder.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Messages and the panel's view write into one log, so that a test sees
// what the player saw in order: "box: <title>", "list: <name>", "clock
// <the money the clock's refresh sees>".
class MenuLog : public test::ScriptedMessages, public FilePanelView {
public:
    // The title goes into the log and the base class gives the scripted answer. Text and style are
    // not logged, so tests that need them read them from shown.
    int show(const QString& text, int style, const QString& title) override
    {
        log << QStringLiteral("box: ") + title;
        return ScriptedMessages::show(text, style, title);
    }
    void listSavedName(const QString& name) override { log << QStringLiteral("list: ") + name; }
    // The money is read at the moment of the call, so the logged number tells whether the game had
    // already been replaced when the clock was refreshed. It needs gs set, which SetUp does.
    void refreshClock() override { log << QStringLiteral("clock %1").arg(int(gs->Money)); }
    QStringList log;
    const GameState* gs = nullptr;
};

// Each test gets its own folder, game state and menu, so files saved in one test are not seen by
// another.
class GameMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = folder.path();
        // The menu adds its Kind letter to this ending: with G the name OLD is kept in OLD.RWG,
        // with E the name KIT would be in KIT.RWE.
        gs.SaveExt = QStringLiteral(".RW");
        // Spaces at both ends and small letters, so that the suggested name has something to trim
        // and to capitalise.
        gs.HunterName = QStringLiteral("  rowan tester ");
        gs.Money = 1234;
        gs.FlowState = QStringLiteral("MAINMENU");
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc());
        ui.gs = &gs;
    }
    QString file(const QString& name) const { return folder.file(name); }

    test::TempFolder folder;
    GameState gs;
    MenuLog ui;
    // Declared last because it is built from gs and ui, which must exist first. It is built before
    // SetUp runs and works on the live gs, so values set later still reach it. The log is passed
    // twice, once for the messages and once as the panel's view.
    GameMenu menu{gs, ui, ui};
};

TEST_F(GameMenuTest, SaveAsksForANameRefusesLinksAndAsksBeforeReplacing)
{
    // The content is a marker: as long as the file still reads "old", no save has replaced it.
    folder.write("OLD.RWG", "old");
    // The link's target does not exist, so a save that followed the link would create
    // elsewhere.txt, which the end of the test looks for.
    QFile::link(file("elsewhere.txt"), file("LINKED.RWG"));
    struct Case {
        const char* typed;
        int answer;  // to the one question, if asked
        SaveOutcome outcome;
        QStringList log;
        const char* file;      // the file that holds the game afterwards
        bool written;
    };
    // The cases share one folder and run in order. "../" has nothing left once dots and slashes
    // are dropped, so it counts as no name; " my hunt/x " loses its outer spaces and the slash and
    // becomes MY HUNTX. "old" is first kept, then replaced, and replacing logs no "list:" line
    // because the name is already in the panel.
    const Case cases[] = {
        {"   ", mb::Yes, SaveOutcome::NoName, {"box: Enter a Save Name"}, nullptr, false},
        {"../", mb::Yes, SaveOutcome::NoName, {"box: Enter a Save Name"}, nullptr, false},
        {"linked", mb::Yes, SaveOutcome::Refused, {"box: Save game"}, nullptr, false},
        {"old", mb::No, SaveOutcome::Kept, {"box: Save game exists"}, "OLD.RWG", false},
        {" my hunt/x ", mb::Yes, SaveOutcome::Saved, {"list: MY HUNTX", "box: SAVED"}, "MY HUNTX.RWG", true},
        {"old", mb::Yes, SaveOutcome::Saved, {"box: Save game exists", "box: SAVED"}, "OLD.RWG", true},
    };
    for (const Case& c : cases) {
        ui.log.clear();
        // Set anew for each case, so that an answer one case did not use cannot answer the next
        // one's question.
        ui.answers = {c.answer};
        EXPECT_EQ(menu.save(QString::fromUtf8(c.typed)), c.outcome) << c.typed;
        EXPECT_EQ(ui.log, c.log) << c.typed;
        if (c.file) {
            EXPECT_EQ(test::TempFolder::read(file(QString::fromLatin1(c.file))) != "old", c.written) << c.typed;
        }
    }
    EXPECT_FALSE(QFile::exists(file("elsewhere.txt")));  // nothing went through the link
    EXPECT_EQ(ui.shown.back().text, QStringLiteral("Game Saved."));
    EXPECT_EQ(menu.savedNames(), (QStringList{QStringLiteral("MY HUNTX"), QStringLiteral("OLD")}));
}

TEST_F(GameMenuTest, ASaveThatCannotBeWrittenIsToldAndNotListed)
{
    menu.Kind = QStringLiteral("E");
    // Stays locked to the end of the test. As a local it goes before the fixture's folder does, so
    // the folder can be written again when it is cleaned up.
    test::ReadOnlyFolder locked(folder.path());
    EXPECT_EQ(menu.save(QStringLiteral("kit")), SaveOutcome::Failed);
    EXPECT_EQ(ui.log, QStringList{QStringLiteral("box: Error Test")});
    EXPECT_FALSE(QFile::exists(file("KIT.RWE")));
}

TEST_F(GameMenuTest, LoadTellsWhatIsMissingAndReplacesTheGameOnlyWhenTheFileReads)
{
    ASSERT_EQ(menu.save(QStringLiteral("good")), SaveOutcome::Saved);
    folder.write("BAD.RWG", "not a saved game\r\n");
    // The save holds 1234, so money tells the two games apart: 1 means the running game was left
    // alone, 1234 that the file replaced it.
    gs.Money = 1;
    ui.log.clear();
    struct Case {
        // How many names the panel lists. With 0 the load stops before looking at the name, even
        // though GOOD exists on disk.
        int listed;
        const char* name;
        LoadOutcome outcome;
        QStringList log;
        int money;  // afterwards
    };
    // The successful load must stay last, since it changes the money and the flow state that the
    // other rows expect untouched. Its log has the clock before the box and already with 1234, so
    // the state is replaced before the clock is refreshed.
    const Case cases[] = {
        {0, "GOOD", LoadOutcome::NoneSelected, {"box: Select Save Game"}, 1},
        {2, "", LoadOutcome::NoneSelected, {"box: Select a save game"}, 1},
        {2, "GONE", LoadOutcome::Gone, {"box: Error Test"}, 1},
        {2, "BAD", LoadOutcome::Failed, {"box: Error Test"}, 1},
        {2, "GOOD", LoadOutcome::Loaded, {"clock 1234", "box: LOADED"}, 1234},
    };
    for (const Case& c : cases) {
        ui.log.clear();
        EXPECT_EQ(menu.load(c.listed, QString::fromLatin1(c.name)), c.outcome) << c.name;
        EXPECT_EQ(ui.log, c.log) << c.name;
        EXPECT_EQ(int(gs.Money), c.money) << c.name;
        // The game was saved under MAINMENU, so LOADED is set by the load itself and does not come
        // back from the file.
        EXPECT_EQ(gs.FlowState, c.outcome == LoadOutcome::Loaded ? QStringLiteral("LOADED") : QStringLiteral("MAINMENU")) << c.name;
    }
    EXPECT_EQ(ui.shown.back().text, QStringLiteral("Game Loaded."));
}

TEST_F(GameMenuTest, DeleteAsksAndAFileThatStaysIsTold)
{
    ASSERT_EQ(menu.save(QStringLiteral("one")), SaveOutcome::Saved);
    ui.log.clear();
    EXPECT_EQ(menu.remove(QString()), DeleteOutcome::NoneSelected);
    EXPECT_EQ(ui.log, QStringList{QStringLiteral("box: Select save game")});

    ui.answers = {mb::Cancel};
    EXPECT_EQ(menu.remove(QStringLiteral("ONE")), DeleteOutcome::Cancelled);
    EXPECT_EQ(ui.shown.back().text, QStringLiteral("Delete save game ONE?"));
    EXPECT_TRUE(QFile::exists(file("ONE.RWG")));
    {
        test::ReadOnlyFolder locked(folder.path());
        ui.log.clear();
        // Done means that the player went through with the delete, not that the file went; the
        // failure shows only in the second box.
        EXPECT_EQ(menu.remove(QStringLiteral("ONE")), DeleteOutcome::Done);
        EXPECT_EQ(ui.log, (QStringList{QStringLiteral("box: Delete save game"), QStringLiteral("box: Error Test")}));
        EXPECT_TRUE(QFile::exists(file("ONE.RWG")));
        EXPECT_TRUE(menu.offersDelete());  // the name is still there
    }
    // The folder is writable again after the block, so the same call now removes the file.
    EXPECT_EQ(menu.remove(QStringLiteral("ONE")), DeleteOutcome::Done);
    EXPECT_FALSE(QFile::exists(file("ONE.RWG")));
    EXPECT_FALSE(menu.offersLoad(QStringLiteral("G")));
    // The last name went: Delete is offered no more while this menu is open,
    // not even once a new save is listed.
    EXPECT_FALSE(menu.offersDelete());
    ASSERT_EQ(menu.save(QStringLiteral("two")), SaveOutcome::Saved);
    EXPECT_FALSE(menu.offersDelete());
}

TEST_F(GameMenuTest, TheCommandsThatEndTheMenuSetHowItEnded)
{
    struct Case {
        const char* command;
        const char* flowBefore;
        int answer;
        bool ends;
        const char* flowAfter;
    };
    // A No leaves the flow state as it was. Cancel ends the menu only when it was opened from
    // POSTCARD; under MAINMENU it changes nothing.
    const Case cases[] = {
        {"restart", "MAINMENU", mb::Yes, true, "RESTART"},   {"restart", "MAINMENU", mb::No, false, "MAINMENU"},
        {"quit", "MAINMENU", mb::Yes, true, "QUIT GAME"},    {"quit", "MAINMENU", mb::No, false, "MAINMENU"},
        {"return", "MAINMENU", mb::Yes, true, "GOBACK"},     {"cancel", "MAINMENU", mb::Yes, false, "MAINMENU"},
        {"cancel", "POSTCARD", mb::Yes, true, "CANCEL"},
    };
    for (const Case& c : cases) {
        // Reset for each case, because a command that ended the menu leaves its own word here.
        gs.FlowState = QString::fromLatin1(c.flowBefore);
        ui.answers = {c.answer};
        const QString command = QString::fromLatin1(c.command);
        // Starts as true for returnToGame, which gives no result and is counted as ending the
        // menu.
        bool ends = true;
        if (command == QLatin1String("restart"))
            ends = menu.restart();
        else if (command == QLatin1String("quit"))
            ends = menu.quitGame();
        else if (command == QLatin1String("return"))
            menu.returnToGame();
        else
            ends = menu.cancel();
        EXPECT_EQ(ends, c.ends) << c.command << " " << c.answer;
        EXPECT_EQ(gs.FlowState, QString::fromLatin1(c.flowAfter)) << c.command << " " << c.answer;
    }
}

TEST_F(GameMenuTest, WhatTheMenuOffersWhenItOpens)
{
    EXPECT_FALSE(menu.opensOnLoadPanel());
    EXPECT_FALSE(menu.offersLoad(QStringLiteral("G")));
    EXPECT_EQ(menu.suggestedName(), QStringLiteral("ROWAN TESTER"));
    menu.Kind = QStringLiteral("E");
    EXPECT_EQ(menu.kindWord(), QStringLiteral("Equipment"));
    ASSERT_EQ(menu.save(menu.suggestedName()), SaveOutcome::Saved);
    EXPECT_TRUE(menu.offersLoad(QStringLiteral("E")));
    // Saves are offered by kind: the one just written under E does not make G loadable.
    EXPECT_FALSE(menu.offersLoad(QStringLiteral("G")));
    gs.FlowState = flow::Postcard;
    EXPECT_TRUE(menu.opensOnLoadPanel());
    // Longer than a save name may be, so the suggestion is cut to the limit as well as
    // capitalised.
    gs.HunterName = QString(200, QLatin1Char('a'));
    EXPECT_EQ(menu.suggestedName(), QString(kMaxSaveNameLength, QLatin1Char('A')));
}

TEST(ExitProgram, ClosingTheWindowAsksAndOnlyNoKeepsTheProgram)
{
    for (int answer : {mb::Yes, mb::No}) {
        test::ScriptedMessages messages;
        messages.answers = {answer};
        EXPECT_EQ(ConfirmExitProgram(messages), answer == mb::Yes);
        // Asserted, not just expected, because the lines below index the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Do you want to exit the program."));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Quit Program"));
        EXPECT_EQ(messages.shown[0].style, mb::YesNo | mb::Critical);
    }
}

TEST(SaveNameBox, AKeyPutsInACapitalWhileTheNameFits)
{
    const QString full(kMaxSaveNameLength, QLatin1Char('A'));
    struct Case {
        QString name;
        // The cursor position, and how many selected characters the key would replace.
        int at, replaced;
        QString key;
        // The text to insert; empty means that the key is refused.
        QString puts;
    };
    // Replaced characters free their room first, so a full name with one selected still takes a B.
    // Capitals can be longer than the key: ß puts in SS.
    const Case cases[] = {
        {QString(), 0, 0, QStringLiteral("a"), QStringLiteral("A")},
        {QStringLiteral("AB"), 1, 0, QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("AB"), 2, 0, QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("AB"), 2, 0, QStringLiteral("/"), QString()},
        {QStringLiteral("AB"), 2, 0, QStringLiteral("."), QString()},
        {QStringLiteral("AB"), 2, 0, QStringLiteral("ab"), QString()},  // a paste is no key
        {QStringLiteral("AB"), 2, 0, QString(), QString()},
        {full, int(full.size()), 0, QStringLiteral("b"), QString()},    // no room
        {full, 0, 1, QStringLiteral("b"), QStringLiteral("B")},         // in place of the selection
        {QStringLiteral("Ü"), 1, 0, QStringLiteral("ß"), QStringLiteral("SS")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveNameKeyText(c.name, c.at, c.replaced, c.key), c.puts) << qPrintable(c.name) << " + " << qPrintable(c.key);
    // A name of letters that take more bytes stops where the file system would.
    const QString wide(kMaxSaveNameBytes / 3, QChar(0x4E2D));
    // This character takes three bytes in UTF-8, and the name already holds as many as fit, so
    // another would pass the byte limit. The one-byte letter below still fits, which holds only
    // while kMaxSaveNameBytes is not a multiple of 3.
    EXPECT_TRUE(SaveNameKeyText(wide, int(wide.size()), 0, QString(QChar(0x4E2D))).isEmpty());
    EXPECT_EQ(SaveNameKeyText(wide, int(wide.size()), 0, QStringLiteral("a")), QStringLiteral("A"));
}

TEST(SaveNameBox, OnlyNamesThePanelCouldWriteAreLoadable)
{
    // Unlike save, which tidies what was typed, this gives a name back unchanged or gives nothing:
    // outer spaces, dots and slashes make it empty.
    EXPECT_EQ(GameMenu::loadableName(QStringLiteral("JOHN 2")), QStringLiteral("JOHN 2"));
    for (const char* bad : {"", " JOHN", "JOHN ", "../JOHN", "A/B", "A.B"})
        EXPECT_TRUE(GameMenu::loadableName(QString::fromLatin1(bad)).isEmpty()) << bad;
}

}  // namespace
}  // namespace rw

// The hunt journal's side file: written beside the saved game when it is
// saved, read with it, deleted with it; a game saved before the journal was
// kept loads and plays with an empty one; a damaged journal is a message and
// the game still loads; a write killed at any moment leaves the old journal
// whole.
#include "core/game_menu.h"
#include "core/hunt/hunt_journal.h"
#include "core/hunt/shot_outcome.h"
#include "core/saved_game.h"
#include "coresupport/kill_child.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/saved_games.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdio>

namespace rw {
namespace {

class PanelLog : public test::ScriptedMessages, public FilePanelView {
public:
    void listSavedName(const QString&) override {}
    void refreshClock() override {}
    QStringList titles() const
    {
        QStringList t;
        for (const auto& s : shown)
            t << s.title;
        return t;
    }
};

JournalEntry entry(int n, JournalKind kind = JournalKind::Came)
{
    JournalEntry e;
    e.when = QDateTime(QDate(1997, 12, 22).addDays(n / 40), QTime(6, 0, 0).addSecs(300 * (n % 40)));
    e.place = QStringLiteral("Stand %1").arg(n % 4 + 1);
    e.kind = kind;
    e.text = QStringLiteral("Entry %1").arg(n);
    if (kind == JournalKind::Shot) {
        e.species = 16;
        e.zone = 5;
        e.result = shot::KillClean;
        e.hitFlags = 64;
        e.weapon = 3;
        e.weaponRating = 7;
        e.rangeBand = 1;
        e.rangeYards = 85;
        e.cardKept = true;
        e.clip = QStringLiteral("P16a");
        e.clipMs = 1234.5;
        e.reticleX = 105.0 + 1.0 / 3;
        e.reticleY = 98.25;
        e.zoneRecord = 3;
        e.hitTested = true;
        e.shotResult = shot::NotAllowed;
        e.shotRating = -10;
    }
    return e;
}

class JournalFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.InstallDir = folder.path();
        gs.SaveExt = QStringLiteral(".RW");
        gs.HunterName = QStringLiteral("Dan");
        gs.FlowState = QStringLiteral("MAINMENU");
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc());
        gs.Journal = {entry(1), entry(2, JournalKind::Shot), entry(41, JournalKind::Kill)};
    }
    test::TempFolder folder;
    GameState gs;
    PanelLog ui;
    GameMenu menu{gs, ui, ui};
};

TEST_F(JournalFile, TheSideFileIsNamedAfterTheGame)
{
    EXPECT_EQ(JournalPathFor(QStringLiteral("C:\\GAMES\\DAN.RWG")), QStringLiteral("C:\\GAMES\\DAN.RWJ"));
    EXPECT_EQ(JournalPathFor(QStringLiteral("/x/old.rxg")), QStringLiteral("/x/old.rxj"));
}

TEST_F(JournalFile, SavedLoadedAndDeletedWithTheGame)
{
    gs.Journal[0].text = QStringLiteral("tab\tand\r\nbreak");
    ASSERT_EQ(menu.save(QStringLiteral("dan")), SaveOutcome::Saved);
    ASSERT_TRUE(QFile::exists(folder.file("DAN.RWJ")));
    const QByteArray written = JournalFileText(gs.Journal);
    EXPECT_EQ(test::TempFolder::read(folder.file("DAN.RWJ")), written);
    // The saved-games list shows the game once; the journal is no game.
    EXPECT_EQ(menu.savedNames(), QStringList{"DAN"});

    const QList<JournalEntry> kept = gs.Journal;
    gs.Journal.clear();
    ui.shown.clear();
    ASSERT_EQ(menu.load(1, QStringLiteral("DAN")), LoadOutcome::Loaded);
    EXPECT_EQ(ui.titles(), QStringList{"LOADED"});
    ASSERT_EQ(gs.Journal.size(), kept.size());
    EXPECT_EQ(JournalFileText(gs.Journal), written);
    EXPECT_EQ(gs.Journal[0].text, QStringLiteral("tab and  break"));
    EXPECT_EQ(gs.Journal[1].rangeYards, 85);
    EXPECT_EQ(gs.Journal[1].result, shot::KillClean);
    // The shot card's fields come back exactly, the reticle's fractions too.
    EXPECT_EQ(gs.Journal[1], kept[1]);
    EXPECT_EQ(gs.Journal[2], kept[2]);

    ui.answers = {mb::OK};
    EXPECT_EQ(menu.remove(QStringLiteral("DAN")), DeleteOutcome::Done);
    EXPECT_FALSE(QFile::exists(folder.file("DAN.RWG")));
    EXPECT_FALSE(QFile::exists(folder.file("DAN.RWJ")));
}

TEST_F(JournalFile, AGameSavedBeforeTheJournalLoadsWithAnEmptyOneAndSavesOne)
{
    folder.write("OLD.RWG", test::handWrittenGame());
    ui.shown.clear();
    ASSERT_EQ(menu.load(1, QStringLiteral("OLD")), LoadOutcome::Loaded);
    EXPECT_EQ(ui.titles(), QStringList{"LOADED"});
    EXPECT_TRUE(gs.Journal.isEmpty());
    EXPECT_EQ(gs.HunterName, QStringLiteral("Dan Boone"));
    EXPECT_EQ(int(gs.Money), 1800);
    // The game plays on and its next save brings a journal.
    NoteInJournal(gs, JournalKind::Call, QStringLiteral("Blew a call"));
    ui.answers = {mb::Yes};
    ASSERT_EQ(menu.save(QStringLiteral("old")), SaveOutcome::Saved);
    QList<JournalEntry> read;
    EXPECT_TRUE(ParseJournal(test::TempFolder::read(folder.file("OLD.RWJ")), read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].text, QStringLiteral("Blew a call"));
    EXPECT_EQ(read[0].place, QStringLiteral("Stand 2"));  // where the saved game stood
    // The saved game itself is written as before the journal was kept.
    EXPECT_EQ(test::TempFolder::read(folder.file("OLD.RWG")), GameFileText(gs, QStringLiteral("G")));
}

TEST_F(JournalFile, ALineWrittenBeforeTheShotCardsFieldsStillReads)
{
    const QByteArray old = "RWJ1\r\n"
                           "1997-12-22 08:15:00\tshot\tStand 4\t16\t9\t5\t-32\t3\t7\t1\t85\tShot at a Whitetail Deer\r\n"
                           "1997-12-22 08:16:00\tcame\tStand 4\t16\t0\t0\t0\t0\t0\t0\t0\tA Whitetail Deer came\r\n";
    QList<JournalEntry> read;
    QString problem;
    ASSERT_TRUE(ParseJournal(old, read, &problem)) << problem.toStdString();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].kind, JournalKind::Shot);
    EXPECT_EQ(read[0].zone, 9);
    EXPECT_EQ(read[0].result, 5);
    EXPECT_EQ(read[0].hitFlags, -32);
    EXPECT_EQ(read[0].rangeYards, 85);
    EXPECT_EQ(read[0].text, QStringLiteral("Shot at a Whitetail Deer"));
    EXPECT_FALSE(read[0].cardKept);
    EXPECT_TRUE(read[0].clip.isEmpty());
    EXPECT_EQ(read[1].text, QStringLiteral("A Whitetail Deer came"));
    // Written again, it takes the new form and reads the same.
    QList<JournalEntry> again;
    ASSERT_TRUE(ParseJournal(JournalFileText(read), again));
    EXPECT_EQ(again, read);
}

TEST_F(JournalFile, ADamagedJournalIsToldAndTheGameStillLoads)
{
    const QByteArray good = JournalFileText(gs.Journal);
    const QByteArray firstLine = good.left(good.indexOf("\r\n") + 2);
    const QByteArray entryLine = good.mid(firstLine.size(), good.indexOf("\r\n", firstLine.size()) + 2 - firstLine.size());
    struct Case {
        const char* what;
        QByteArray text;
        int kept;  // entries read before the damage
    };
    QByteArray badTime = entryLine;
    badTime.replace("1997-12-22", "yesterday!");
    QByteArray badKind = entryLine;
    badKind.replace("\tcame\t", "\tdance\t");
    QByteArray badNumber = entryLine;
    badNumber.replace("\t0\t", "\tx\t");
    // A shot line whose card field holds no number.
    const qsizetype shotStart = firstLine.size() + entryLine.size();
    QByteArray badCardField = good.mid(shotStart, good.indexOf("\r\n", shotStart) + 2 - shotStart);
    EXPECT_TRUE(badCardField.contains("\t1234.5\t"));
    badCardField.replace("\t1234.5\t", "\tlater\t");
    const Case cases[] = {
        {"not a journal", "hello\r\n", 0},
        {"empty", "", 0},
        {"cut in the middle of a line", good.left(good.size() - 5), 0},
        {"a line without its fields", firstLine + entryLine + "1997-12-22 06:00:00\tcame\r\n", 1},
        {"no time", firstLine + entryLine + badTime, 1},
        {"no kind", firstLine + badKind, 0},
        {"no number", firstLine + entryLine + entryLine + badNumber, 2},
        {"no number in a shot card's field", firstLine + entryLine + badCardField, 1},
        {"binary", QByteArray("\x00\xff\xfe\x01", 4), 0},
    };
    ASSERT_EQ(menu.save(QStringLiteral("dan")), SaveOutcome::Saved);
    // A game with no kept copy (saved by an earlier build); with one, the
    // copy's journal stands in (test_backups.cpp).
    QDir(folder.file(".backups")).removeRecursively();
    const QByteArray game = test::TempFolder::read(folder.file("DAN.RWG"));
    for (const Case& c : cases) {
        folder.write("DAN.RWJ", c.text);
        gs.Money = 1;
        ui.shown.clear();
        ASSERT_EQ(menu.load(1, QStringLiteral("DAN")), LoadOutcome::Loaded) << c.what;
        EXPECT_EQ(ui.titles(), (QStringList{"Hunt journal", "LOADED"})) << c.what;
        EXPECT_EQ(gs.Journal.size(), c.kept) << c.what;
        EXPECT_EQ(test::TempFolder::read(folder.file("DAN.RWG")), game) << c.what;
    }
}

TEST_F(JournalFile, AJournalThatCannotBeWrittenIsToldAndTheSaveStands)
{
    // A folder in the journal's place takes no file.
    QDir().mkpath(folder.file("DAN.RWJ"));
    ASSERT_EQ(menu.save(QStringLiteral("dan")), SaveOutcome::Saved);
    EXPECT_EQ(ui.titles(), (QStringList{"Hunt journal", "SAVED"}));
    EXPECT_EQ(test::TempFolder::read(folder.file("DAN.RWG")), GameFileText(gs, QStringLiteral("G")));
}

TEST_F(JournalFile, AnEquipmentFileHasNoJournal)
{
    menu.Kind = QStringLiteral("E");
    ASSERT_EQ(menu.save(QStringLiteral("kit")), SaveOutcome::Saved);
    EXPECT_TRUE(QFile::exists(folder.file("KIT.RWE")));
    EXPECT_FALSE(QFile::exists(folder.file("KIT.RWJ")));
    EXPECT_FALSE(QFile::exists(folder.file("KIT.RWF")));
}

// --- killed while writing -------------------------------------------------------
// A child saves a journal of 1, 2, 3 ... entries in a loop and reports each;
// the test kills it (SIGKILL) at a random moment. The journal must then read
// without damage and hold the last reported journal or the one after it.

constexpr const char* kChildEnv = "RW_JOURNAL_KILL_CHILD";

TEST(JournalChild, WritesUntilStopped)
{
    const QString folder = qEnvironmentVariable(kChildEnv);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    GameState g;
    for (int n = 1;; ++n) {
        g.Journal.append(entry(n, n % 3 == 0 ? JournalKind::Shot : JournalKind::Came));
        WriteJournalFor(g, folder + QStringLiteral("HUNT.RWG"));
        std::printf("stored %d\n", n);
        std::fflush(stdout);
    }
}

TEST(JournalKill, KilledAtRandomMomentsLeavesTheOldJournalWhole)
{
    test::TempFolder install;
    const int asked = qEnvironmentVariableIntValue("RW_JOURNAL_KILL_TRIES");
    const int tries = asked > 0 ? asked : 20;
    QRandomGenerator rng{quint32(QDateTime::currentMSecsSinceEpoch())};
    for (int t = 0; t < tries; ++t) {
        QFile::remove(install.file("HUNT.RWJ"));
        const test::KilledChild child = test::RunAndKillChild(kChildEnv, install.path(), "JournalChild.WritesUntilStopped", ulong(rng.bounded(60000)));
        ASSERT_TRUE(child.error.empty()) << child.error;
        const int last = child.lastStored;
        ASSERT_GT(last, 0);
        QList<JournalEntry> read;
        QString problem;
        ASSERT_TRUE(ParseJournal(test::TempFolder::read(install.file("HUNT.RWJ")), read, &problem))
            << "try " << t << ": " << problem.toStdString();
        ASSERT_GE(read.size(), last) << "try " << t;
        ASSERT_LE(read.size(), last + 1) << "try " << t;
        for (int i = 0; i < read.size(); ++i)
            ASSERT_EQ(read[i].text, QStringLiteral("Entry %1").arg(i + 1)) << "try " << t;
    }
    // What a killed write left behind is removed at the next start.
    RemoveStaleSaveTemporaries(install.path());
    EXPECT_EQ(QDir(install.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HUNT.RWJ"});
}

}  // namespace
}  // namespace rw

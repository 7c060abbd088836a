// Kept copies of saved games: every save keeps its newest versions with the
// journal beside each, a fourth drops the oldest, a save that does not load
// offers the copies and a restore keeps the damaged file too; links and
// read-only folders are told, and a save killed at any moment leaves the
// save and its copies whole.
#include "core/backups.h"
#include "core/game_menu.h"
#include "core/hunt/hunt_journal.h"
#include "core/saved_game.h"
#include "coresupport/kill_child.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace rw {
namespace {

class QuietView : public FilePanelView {
public:
    void listSavedName(const QString&) override {}
    void refreshClock() override {}
};

// The numbered save: the money and the journal's one line carry the number,
// so a game and a journal of two different saves would show.
void numberedGame(GameState& g, const QString& folder, int n)
{
    g.InstallDir = folder;
    g.SaveExt = QStringLiteral(".RW");
    g.HunterName = QStringLiteral("Kit");
    g.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc());
    g.Money = Int(n % 30000);
    g.Journal.clear();
    JournalEntry e;
    e.when = g.GameTime;
    e.place = QStringLiteral("Camp");
    e.kind = JournalKind::Came;
    e.text = QStringLiteral("Save %1").arg(n);
    // Journals of different lengths, so that a copy cut short would show.
    for (int i = 0; i <= n % 4; ++i)
        g.Journal.append(e);
}

// The number a saved game (and its journal) carries; -1 when the file does
// not load or its journal is not the game's.
int numberOfSave(const QString& gamePath)
{
    GameState g;
    test::ScriptedMessages m;
    if (!LoadGameFile(g, m, gamePath, QStringLiteral("G")))
        return -1;
    QList<JournalEntry> j;
    if (!ParseJournal(test::TempFolder::read(JournalPathFor(gamePath)), j) || j.isEmpty())
        return -1;
    const int n = j.first().text.mid(5).toInt();
    return n % 30000 == g.Money && j.size() == n % 4 + 1 ? n : -1;
}

class Backups : public ::testing::Test {
protected:
    void SetUp() override { numberedGame(gs, folder.path(), 1); }
    SaveOutcome saveAs(int n, const QString& name = QStringLiteral("HUNT"))
    {
        numberedGame(gs, folder.path(), n);
        return menu.save(name);
    }
    QString file(const QString& name) const { return folder.file(name); }
    QString copiesOf(const QString& name) const { return BackupsFolderOf(file(name)); }

    test::TempFolder folder;
    GameState gs;
    test::ScriptedMessages messages;
    QuietView view;
    GameMenu menu{gs, messages, view};
};

TEST_F(Backups, EverySaveKeepsItsVersionAndAFourthDropsTheOldest)
{
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(saveAs(n), SaveOutcome::Saved);
        const QList<KeptCopy> copies = KeptCopiesOf(file("HUNT.RWG"));
        ASSERT_EQ(copies.size(), std::min(n, kKeptVersions)) << n;
        // Newest first; each copy is a whole save with its own journal.
        for (int i = 0; i < copies.size(); ++i) {
            EXPECT_FALSE(copies[i].setAside);
            EXPECT_EQ(numberOfSave(copies[i].file(QStringLiteral("HUNT.RWG"))), n - i) << n << " copy " << i;
        }
        EXPECT_EQ(test::TempFolder::read(copies[0].file(QStringLiteral("HUNT.RWG"))), test::TempFolder::read(file("HUNT.RWG")));
    }
    // The copies are no saved names; the saves folder holds the save and its journal.
    EXPECT_EQ(menu.savedNames(), QStringList{QStringLiteral("HUNT")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{QStringLiteral("HUNT.RWG"), QStringLiteral("HUNT.RWJ")}));
    EXPECT_TRUE(QFileInfo(folder.file(".backups")).isDir());
    // An equipment set keeps its versions too, with no journal.
    menu.Kind = QStringLiteral("E");
    ASSERT_EQ(saveAs(7, QStringLiteral("KIT")), SaveOutcome::Saved);
    const QList<KeptCopy> kit = KeptCopiesOf(file("KIT.RWE"));
    ASSERT_EQ(kit.size(), 1);
    EXPECT_EQ(QDir(kit[0].folder).entryList(QDir::Files), QStringList{QStringLiteral("KIT.RWE")});
    EXPECT_EQ(menu.savedNames(), QStringList{QStringLiteral("KIT")});
}

TEST_F(Backups, ADamagedSaveOffersItsCopiesAndARestoreLosesNothing)
{
    for (int n = 1; n <= 2; ++n)
        ASSERT_EQ(saveAs(n), SaveOutcome::Saved);
    ASSERT_EQ(saveAs(5, QStringLiteral("OTHER")), SaveOutcome::Saved);
    const QByteArray damaged = QByteArray(" 1 \r\nnot a number\r\n");
    folder.write("HUNT.RWG", damaged);
    folder.write("NOCOPY.RWG", damaged);
    EXPECT_FALSE(menu.offersRestore(QStringLiteral("HUNT")));  // nothing failed yet

    EXPECT_EQ(menu.load(3, QStringLiteral("NOCOPY")), LoadOutcome::Failed);
    EXPECT_FALSE(menu.offersRestore(QStringLiteral("NOCOPY")));  // no copy kept of it
    gs.Money = 77;
    messages.shown.clear();
    EXPECT_EQ(menu.load(3, QStringLiteral("HUNT")), LoadOutcome::Failed);
    EXPECT_EQ(gs.Money, 77);
    ASSERT_EQ(messages.shown.size(), 1u);  // only the damage is told
    EXPECT_TRUE(menu.offersRestore(QStringLiteral("HUNT")));
    EXPECT_FALSE(menu.offersRestore(QStringLiteral("OTHER")));
    const QStringList choices = menu.restoreChoices();
    ASSERT_EQ(choices.size(), 2);
    const QRegularExpression shape(QStringLiteral(R"(^Kept \d{4}-\d\d-\d\d \d\d:\d\d:\d\d: Monday 6:00 AM, .+$)"));
    for (const QString& c : choices)
        EXPECT_TRUE(shape.match(c).hasMatch()) << c.toStdString();

    // The older copy goes back; the damaged file and the newer copy stay.
    messages.shown.clear();
    ASSERT_TRUE(menu.restore(1));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Restore an older copy"));
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(copiesOf("HUNT.RWG").chopped(1))));
    EXPECT_FALSE(menu.offersRestore(QStringLiteral("HUNT")));
    EXPECT_EQ(numberOfSave(file("HUNT.RWG")), 1);
    const QList<KeptCopy> copies = KeptCopiesOf(file("HUNT.RWG"));
    ASSERT_EQ(copies.size(), 3);
    EXPECT_TRUE(copies[0].setAside);
    EXPECT_EQ(test::TempFolder::read(copies[0].file(QStringLiteral("HUNT.RWG"))), damaged);
    EXPECT_EQ(numberOfSave(copies[1].file(QStringLiteral("HUNT.RWG"))), 2);
    EXPECT_EQ(numberOfSave(copies[2].file(QStringLiteral("HUNT.RWG"))), 1);

    // The restored game loads with its journal.
    EXPECT_EQ(menu.load(3, QStringLiteral("HUNT")), LoadOutcome::Loaded);
    EXPECT_EQ(gs.Money, 1);
    ASSERT_EQ(gs.Journal.size(), 2);
    EXPECT_EQ(gs.Journal[0].text, QStringLiteral("Save 1"));

    // Once damaged again, the set-aside file is offered too, after the
    // versions, and says what it is; the newest copy that loads is suggested.
    folder.write("HUNT.RWG", "x");
    EXPECT_EQ(menu.load(3, QStringLiteral("HUNT")), LoadOutcome::Failed);
    int suggested = -1;
    const QStringList again = menu.restoreChoices(&suggested);
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(suggested, 0);
    EXPECT_TRUE(again[2].startsWith(QStringLiteral("Set aside "))) << again[2].toStdString();
    EXPECT_TRUE(again[2].endsWith(QStringLiteral("the file that would not load")));
}

TEST_F(Backups, ACopyThatWillNotLoadEitherIsSaidToBeDamaged)
{
    for (int n = 1; n <= 2; ++n)
        ASSERT_EQ(saveAs(n), SaveOutcome::Saved);
    folder.write("HUNT.RWG", "worse");
    // The newest copy is damaged too: the one before it is suggested.
    QFile newest(KeptCopiesOf(file("HUNT.RWG"))[0].file(QStringLiteral("HUNT.RWG")));
    ASSERT_TRUE(newest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    newest.write("bad");
    newest.close();
    EXPECT_EQ(menu.load(1, QStringLiteral("HUNT")), LoadOutcome::Failed);
    int suggested = -1;
    const QStringList choices = menu.restoreChoices(&suggested);
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices[0].endsWith(QStringLiteral(": damaged too"))) << choices[0].toStdString();
    EXPECT_FALSE(choices[1].endsWith(QStringLiteral(": damaged too"))) << choices[1].toStdString();
    EXPECT_EQ(suggested, 1);
}

// A save stopped after the game was written and before its journal leaves the
// journal of the save before; the newest kept copy has the one that belongs.
TEST_F(Backups, AGameReadsTheJournalThatBelongsToIt)
{
    ASSERT_EQ(saveAs(1), SaveOutcome::Saved);
    const QByteArray oldJournal = test::TempFolder::read(file("HUNT.RWJ"));
    ASSERT_EQ(saveAs(2), SaveOutcome::Saved);
    folder.write("HUNT.RWJ", oldJournal);
    EXPECT_EQ(ConsistentMainFile(file("HUNT.RWG"), QStringLiteral("HUNT.RWJ")), KeptCopiesOf(file("HUNT.RWG"))[0].file("HUNT.RWG"));
    ASSERT_EQ(menu.load(1, QStringLiteral("HUNT")), LoadOutcome::Loaded);
    ASSERT_EQ(gs.Journal.size(), 3);
    EXPECT_EQ(gs.Journal[0].text, QStringLiteral("Save 2"));
    // A damaged journal beside the game is told, and the kept copy stands in.
    folder.write("HUNT.RWJ", "not a journal");
    messages.shown.clear();
    ASSERT_EQ(menu.load(1, QStringLiteral("HUNT")), LoadOutcome::Loaded);
    ASSERT_EQ(gs.Journal.size(), 3);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hunt journal"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("is loaded with the copy of its journal"))) << messages.shown[0].text.toStdString();
    // A save of another build (no copy of it kept) reads the journal beside it.
    numberedGame(gs, folder.path(), 3);
    WriteGameFile(gs, file("HUNT.RWG"), QStringLiteral("G"));
    EXPECT_EQ(ConsistentMainFile(file("HUNT.RWG"), QStringLiteral("HUNT.RWJ")), file("HUNT.RWG"));
}

TEST_F(Backups, LinksAndReadOnlyFoldersAreToldAndTheSaveStands)
{
    test::TempFolder outside;
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* says;
    };
    const Case cases[] = {
        {"the backups folder is a link", [&] { QFile::link(outside.path(), file(".backups")); }, "is a link"},
        {"a save's copies folder is a link",
         [&] {
             QDir().mkpath(file(".backups"));
             QFile::link(outside.path(), file(".backups/HUNT.RWG"));
         },
         "is a link"},
        {"a file where the folder goes", [&] { folder.write(".backups", "x"); }, "is no folder"},
    };
    ASSERT_EQ(saveAs(3), SaveOutcome::Saved);  // each save below replaces it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file(".backups/HUNT.RWG"));
        QFile::remove(file(".backups"));
        QDir(file(".backups")).removeRecursively();
        c.arrange();
        messages.shown.clear();
        ASSERT_EQ(saveAs(4), SaveOutcome::Saved);
        ASSERT_EQ(messages.shown.size(), 3u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save game exists"));
        EXPECT_EQ(messages.shown[1].title, QStringLiteral("Save game"));
        EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("The game is saved, but no backup copy of it could be kept.")));
        EXPECT_TRUE(messages.shown[1].text.contains(QString::fromLatin1(c.says))) << messages.shown[1].text.toStdString();
        EXPECT_EQ(messages.shown[2].text, QStringLiteral("Game Saved."));
        EXPECT_EQ(numberOfSave(file("HUNT.RWG")), 4);
        EXPECT_TRUE(QDir(outside.path()).isEmpty());  // nothing went through a link
        EXPECT_TRUE(KeptCopiesOf(file("HUNT.RWG")).isEmpty());
    }
    QFile::remove(file(".backups"));

    // A read-only backups folder in a writable saves folder: the save stands, told.
    ASSERT_EQ(saveAs(5), SaveOutcome::Saved);
    {
        test::ReadOnlyFolder locked(copiesOf("HUNT.RWG"));
        messages.shown.clear();
        ASSERT_EQ(saveAs(6), SaveOutcome::Saved);
        ASSERT_EQ(messages.shown.size(), 3u);
        EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("Error: 70 Permission denied")));
        EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("is read-only")));
        EXPECT_EQ(numberOfSave(file("HUNT.RWG")), 6);
    }
    // A restore into a read-only saves folder changes nothing and says so.
    folder.write("HUNT.RWG", "x");
    ASSERT_EQ(menu.load(1, QStringLiteral("HUNT")), LoadOutcome::Failed);
    {
        test::ReadOnlyFolder locked(folder.path());
        test::ReadOnlyFolder lockedCopies(copiesOf("HUNT.RWG"));
        messages.shown.clear();
        EXPECT_FALSE(menu.restore(0));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("The copy could not be put in place; nothing has been changed.")));
    }
    EXPECT_EQ(test::TempFolder::read(file("HUNT.RWG")), QByteArray("x"));
    EXPECT_EQ(KeptCopiesOf(file("HUNT.RWG")).size(), 1);
    EXPECT_TRUE(menu.offersRestore(QStringLiteral("HUNT")));
    EXPECT_TRUE(menu.restore(0));
    EXPECT_EQ(numberOfSave(file("HUNT.RWG")), 5);
}

TEST_F(Backups, WhatAStoppedSaveLeftIsRemovedAtTheNextStart)
{
    ASSERT_EQ(saveAs(1), SaveOutcome::Saved);
    for (const char* left : {".new-abc123/HUNT.RWG", ".old-xyz789/gone/HUNT.RWG"})
        folder.write(QStringLiteral(".backups/HUNT.RWG/") + QLatin1String(left), "part");
    folder.write(".backups/HUNT.RWG/9/OTHER.RWG", "no main file");
    ASSERT_EQ(KeptCopiesOf(file("HUNT.RWG")).size(), 1);  // neither is a copy
    EXPECT_EQ(RemoveStaleSaveTemporaries(folder.path()), 2);
    QStringList left = QDir(copiesOf("HUNT.RWG")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
}

// --- killed while saving ------------------------------------------------------------
// A child saves the numbered game 1, 2, 3 ... under one name through the file
// panel's save and reports each; it is killed (SIGKILL) at a random moment.
// The save must then load with its own journal, as the last reported save or
// the one after it, and every kept copy must be whole.

constexpr const char* kChildEnv = "RW_SAVE_KILL_CHILD";

TEST(SaveKillChild, SavesUntilStopped)
{
    const QString folder = qEnvironmentVariable(kChildEnv);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    GameState g;
    test::ScriptedMessages m;  // Yes to every "Overwrite game?"
    QuietView v;
    GameMenu menu(g, m, v);
    int n = 0;
    for (const KeptCopy& c : KeptCopiesOf(folder + QStringLiteral("HUNT.RWG")))
        n = std::max(n, numberOfSave(c.file(QStringLiteral("HUNT.RWG"))));
    for (;;) {
        ++n;
        numberedGame(g, folder, n);
        if (menu.save(QStringLiteral("HUNT")) != SaveOutcome::Saved || m.shown.size() > std::size_t(2 * n))
            std::abort();
        std::printf("stored %d\n", n);
        std::fflush(stdout);
    }
}

TEST(SaveKill, KilledAtRandomMomentsLeavesTheSaveAndItsCopiesWhole)
{
    test::TempFolder install;
    const int asked = qEnvironmentVariableIntValue("RW_SAVE_KILL_TRIES");
    const int tries = asked > 0 ? asked : 25;
    QRandomGenerator rng{quint32(QDateTime::currentMSecsSinceEpoch())};
    const QString game = install.file("HUNT.RWG");
    int reported = 0, midSave = 0;
    for (int t = 0; t < tries; ++t) {
        const test::KilledChild child = test::RunAndKillChild(kChildEnv, install.path(), "SaveKillChild.SavesUntilStopped", ulong(rng.bounded(40000)));
        ASSERT_TRUE(child.error.empty()) << child.error;
        const int last = child.lastStored;
        ASSERT_GT(last, reported) << "try " << t;

        // The save loads through the panel, with the journal of the same save.
        GameState g;
        numberedGame(g, install.path(), 0);
        test::ScriptedMessages m;
        QuietView v;
        GameMenu menu(g, m, v);
        ASSERT_EQ(menu.load(1, QStringLiteral("HUNT")), LoadOutcome::Loaded) << "try " << t;
        const int live = g.Money;
        ASSERT_TRUE(live == last % 30000 || live == (last + 1) % 30000) << "try " << t << ": " << live << " after " << last;
        ASSERT_FALSE(g.Journal.isEmpty());
        EXPECT_EQ(g.Journal[0].text, QStringLiteral("Save %1").arg(live)) << "try " << t;
        EXPECT_EQ(g.Journal.size(), live % 4 + 1) << "try " << t;

        // Every copy is whole, newest first, the newest no older than the save.
        const QList<KeptCopy> copies = KeptCopiesOf(game);
        ASSERT_GE(copies.size(), 1);
        ASSERT_LE(copies.size(), kKeptVersions + 1) << "try " << t;  // stopped before the oldest went
        int previous = 1 << 30;
        for (const KeptCopy& c : copies) {
            const int n = numberOfSave(c.file(QStringLiteral("HUNT.RWG")));
            ASSERT_GT(n, 0) << "try " << t << " copy " << c.number;
            ASSERT_LT(n, previous) << "try " << t;
            previous = n;
        }
        const int newest = numberOfSave(copies[0].file(QStringLiteral("HUNT.RWG")));
        ASSERT_GE(newest, live);
        if (newest != live)
            ++midSave;
        reported = std::max(last, newest);
    }
    // What the kills left is removed at the next start; the next save keeps three.
    RemoveStaleSaveTemporaries(install.path());
    GameState g;
    numberedGame(g, install.path(), reported + 1);
    test::ScriptedMessages m;
    QuietView v;
    GameMenu menu(g, m, v);
    ASSERT_EQ(menu.save(QStringLiteral("HUNT")), SaveOutcome::Saved);
    EXPECT_EQ(KeptCopiesOf(game).size(), kKeptVersions);
    EXPECT_EQ(QDir(BackupsFolderOf(game)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), kKeptVersions);
    EXPECT_EQ(QDir(install.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"HUNT.RWG", "HUNT.RWJ"}));
    std::printf("save kill test: %d tries, %d saves, %d stopped between keeping a copy and the save\n", tries, reported, midSave);
}

}  // namespace
}  // namespace rw

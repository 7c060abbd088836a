#include "files/filer.h"

#include "core/backups.h"
#include "core/paths.h"
#include "files/restore_copy_dialog.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_journal.h"
#include "core/hunt/shot_card.h"
#include "core/hunt/shot_outcome.h"
#include "core/saved_game.h"
#include "hunt/talk_form.h"
#include "platform/widgets/picture_button.h"
#include "shooting/shot_card_view.h"
#include "support/read_only_folder.h"
#include "support/screen_fixture.h"
#include "ui/help_key.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Makes a window the active one at once, as a player's click does. Qt 6.5
// deprecates QApplication::setActiveWindow for activateWindow(), which on the
// offscreen platform only asks and activates later; these tests need it now.
void makeActive(QWidget* w)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(w);
    QT_WARNING_POP
}

// GoogleTest builds a new fixture for each test, so the context with its state and messages is not
// carried from one test to the next.
class FilerTest : public ::testing::Test {
protected:
    // The later checks look for these values. The name is in small letters so that the capitals in
    // the name box can be seen to come from the panel.
    void SetUp() override
    {
        t.gs.HunterName = QStringLiteral("dan boone");
        t.gs.Money = 1234;
        t.gs.TagState[16] = 129;
        t.gs.FlowState = QStringLiteral("MAINMENU");
        t.gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc());
    }
    // Each call builds another Filer over the same context, so a second one in a test meets the
    // state and files the first left. It must be shown, since Qt reports the children of a window
    // that is not shown as not visible.
    std::unique_ptr<Filer> open()
    {
        auto f = std::make_unique<Filer>(t.ctx, nullptr);
        f->show();
        return f;
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QString file(const QString& name) const { return t.install.file(name); }

    test::ScreenTestContext t;
};

TEST_F(FilerTest, MenuStateHidesLoadButtonsWithoutSavedFiles)
{
    auto f = open();
    EXPECT_EQ(f->MainLab->text(), QStringLiteral("Select Item"));
    EXPECT_FALSE(f->Loadgamebut->isVisible());
    EXPECT_FALSE(f->Loadequipbut->isVisible());
    EXPECT_TRUE(f->Savegamebut->isVisible());
    EXPECT_FALSE(f->List1->isVisible());
    // The left column closes up: no gaps where the load buttons would be.
    EXPECT_EQ(f->scaler().designGeometry(f->Savegamebut).top(), f->scaler().designGeometry(f->Pausegame).top());
    EXPECT_EQ(f->scaler().designGeometry(f->Saveequipbut).top(), f->scaler().designGeometry(f->Resgamebut).top());

    // After the first save the menu state shows all four file buttons again.
    click(f->Savegamebut);
    // The panel proposes the hunter's name, turned into capitals.
    EXPECT_EQ(f->Usename->text(), QStringLiteral("DAN BOONE"));
    click(f->SaveOK);
    EXPECT_TRUE(QFile::exists(file("DAN BOONE.RWG")));
    EXPECT_TRUE(f->Loadgamebut->isVisible());
    EXPECT_TRUE(f->Loadequipbut->isVisible());
    // Load game now has the row level with Pausegame, where Save game stood while there was
    // nothing to load.
    EXPECT_EQ(f->scaler().designGeometry(f->Loadgamebut).top(), f->scaler().designGeometry(f->Pausegame).top());
    EXPECT_LT(f->scaler().designGeometry(f->Savegamebut).top(), f->scaler().designGeometry(f->Loadequipbut).top());
    // ASSERT rather than EXPECT, because `shown[0]` below would read past the end of an empty
    // list.
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, QStringLiteral("Game Saved."));
    EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("SAVED"));
}

TEST_F(FilerTest, TypedNameIsStoredInCapitalsAndOnlyFileNameCharactersPass)
{
    auto f = open();
    click(f->Savegamebut);
    f->Usename->clear();
    QTest::keyClicks(f->Usename, QStringLiteral("my hunt/../x.1"));
    EXPECT_EQ(f->Usename->text(), QStringLiteral("MY HUNTX1"));
    QTest::keyClick(f->Usename, Qt::Key_Backspace);
    QTest::keyClick(f->Usename, Qt::Key_Return);  // Enter saves
    EXPECT_TRUE(QFile::exists(file("MY HUNTX.RWG")));
    EXPECT_EQ(ListSavedNames(t.gs, QStringLiteral("G")), QStringList{QStringLiteral("MY HUNTX")});
    // Pasted text is cleaned on save as well.
    click(f->Saveequipbut);
    f->Usename->setText(QStringLiteral("../evil"));
    click(f->SaveOK);
    EXPECT_TRUE(QFile::exists(file("EVIL.RWE")));
    // The game, its journal beside it, the equipment set (which keeps none).
    EXPECT_EQ(QDir(t.install.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(FilerTest, TheJournalListsTheHuntByDayAndCancelGoesBackToTheMenu)
{
    auto f = open();
    click(f->Journalbut);
    EXPECT_EQ(f->MainLab->text(), QStringLiteral("Hunt Journal"));
    ASSERT_TRUE(f->JournalList->isVisible());
    EXPECT_FALSE(f->Returnbut->isVisible());
    ASSERT_EQ(f->JournalList->count(), 1);
    EXPECT_EQ(f->JournalList->item(0)->text(), QStringLiteral("Nothing has happened on this hunt yet."));
    click(f->Cancelbut);

    t.gs.LocKind = 3;
    t.gs.StandNum = 2;
    NoteInJournal(t.gs, JournalKind::Call, QStringLiteral("Blew a call"));
    t.gs.GameTime = t.gs.GameTime.addDays(1);
    NoteInJournal(t.gs, JournalKind::Came, QStringLiteral("A Whitetail Deer came into range"), 16);
    click(f->Journalbut);
    const QStringList want = {"Monday, December 22", "6:00 AM  Stand 2: Blew a call", "Tuesday, December 23",
                              "6:00 AM  Stand 2: A Whitetail Deer came into range"};
    ASSERT_EQ(f->JournalList->count(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        EXPECT_EQ(f->JournalList->item(i)->text(), want[i]) << i;
        // A day's heading leads to no entry; an entry to its place in the journal.
        EXPECT_EQ(f->JournalList->item(i)->data(Qt::UserRole).toInt(), i % 2 == 0 ? -1 : i / 2) << i;
    }
    QTest::keyClick(f.get(), Qt::Key_Escape);  // Escape leaves it as Cancel does
    EXPECT_FALSE(f->JournalList->isVisible());
    EXPECT_TRUE(f->Returnbut->isVisible());
    EXPECT_TRUE(f->Journalbut->isVisible());
}

TEST_F(FilerTest, AShotLineOfTheJournalOpensItsCardAndOneKeyClosesIt)
{
    t.gs.LocKind = 3;
    t.gs.StandNum = 2;
    NoteInJournal(t.gs, JournalKind::Call, QStringLiteral("Blew a call"));
    t.gs.Weapon = 3;
    t.gs.WeaponRating = 7;
    t.gs.RangeBand = 1;
    t.gs.RangeYards = 85;
    t.gs.ClipMain = QStringLiteral("P16a");
    ShotVerdict v;
    v.species = 16;
    v.result = shot::Miss;
    v.hitTested = true;
    v.place.ShotX = 10;
    v.place.ShotY = 10;
    v.place.HitFrame = 1;
    v.place.ClipMs = 400;
    NoteShot(t.gs, v);
    auto f = open();
    click(f->Journalbut);
    ASSERT_EQ(f->JournalList->count(), 3);
    const auto clickLine = [&](int row) {
        QListWidgetItem* item = f->JournalList->item(row);
        QTest::mouseClick(f->JournalList->viewport(), Qt::LeftButton, {}, f->JournalList->visualItemRect(item).center());
    };
    const auto cardDialog = [&] { return f->findChild<QDialog*>(QStringLiteral("ShotCardDialog")); };

    // A day's heading and another event open nothing.
    clickLine(0);
    clickLine(1);
    EXPECT_EQ(cardDialog(), nullptr);

    clickLine(2);
    QPointer<QDialog> dialog = cardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    auto* view = dialog->findChild<ShotCardView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->card().verdict, ShotCardOf(t.gs, t.gs.Journal[1]).verdict);
    EXPECT_TRUE(view->lines().contains(QStringLiteral("Range: middle (85 yards)")));
    QTest::keyClick(view, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(f->JournalList->isVisible());  // back on the journal

    // Enter on the shot line opens it as well.
    f->JournalList->setFocus();
    f->JournalList->setCurrentRow(2);
    QTest::keyClick(f->JournalList, Qt::Key_Return);
    dialog = cardDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<ShotCardView*>(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(FilerTest, EmptyNameAsksForOne)
{
    auto f = open();
    click(f->Savegamebut);
    // Blanks at the ends are cut off, so a name of blanks alone counts as empty. The panel stays
    // open for another try.
    f->Usename->setText(QStringLiteral("   "));
    click(f->SaveOK);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, QStringLiteral("You must enter a Save name"));
    EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("Enter a Save Name"));
    EXPECT_TRUE(f->SaveOK->isVisible());
}

TEST_F(FilerTest, OverwriteAsksAndNoWritesNothing)
{
    t.install.write("JOHN.RWG", "old");
    auto f = open();
    click(f->Savegamebut);
    f->Usename->setText(QStringLiteral("JOHN"));
    t.messages.answers = {mb::No};
    click(f->SaveOK);
    EXPECT_EQ(test::TempFolder::read(file("JOHN.RWG")), QByteArray("old"));
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, QStringLiteral("Save game Already Exists.\n\rOverwrite game?"));
    EXPECT_EQ(t.messages.shown[0].style, mb::YesNo);
    EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("Save game exists"));
    EXPECT_TRUE(f->SaveOK->isVisible());  // the panel stays open

    // The box was emptied by the question, so the name has to be entered again.
    f->Usename->setText(QStringLiteral("JOHN"));
    // No answer is queued for this click, and the question then counts as agreed to.
    click(f->SaveOK);  // Yes this time
    EXPECT_NE(test::TempFolder::read(file("JOHN.RWG")), QByteArray("old"));
    click(f->Savegamebut);
    EXPECT_EQ(f->List1->count(), 1);  // overwriting adds no second row
}

TEST_F(FilerTest, LoadMessagesAndLoading)
{
    auto f = open();
    click(f->Savegamebut);
    click(f->SaveOK);
    f->resetbuttons();
    click(f->Loadgamebut);
    EXPECT_EQ(f->MainLab->text(), QStringLiteral("Select a game to load"));
    // Makes sure no row is selected, whatever the panel selected on opening.
    f->List1->clearSelection();
    click(f->LoadOK);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("You must select a save game."));
    EXPECT_EQ(t.messages.shown.back().title, QStringLiteral("Select a save game"));

    // Changed after the save, so that 1234 and the old name can come back only from the file.
    t.gs.Money = 1;
    t.gs.HunterName = QStringLiteral("changed");
    int refreshed = 0;
    // Set after the Filer was built. The count therefore also shows that the Filer uses the shared
    // context and not a copy made at construction.
    t.ctx.refreshClock = [&] { ++refreshed; };
    f->List1->setCurrentRow(0);
    EXPECT_EQ(f->Usename->text(), QStringLiteral("DAN BOONE"));
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 1234);
    EXPECT_EQ(t.gs.HunterName, QStringLiteral("dan boone"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("Game Loaded."));
    EXPECT_EQ(t.messages.shown.back().title, QStringLiteral("LOADED"));
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("LOADED"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(FilerTest, LoadWithAnEmptyList)
{
    // Must be set before `open()`, since the panel to start with is chosen from it.
    t.gs.FlowState = QStringLiteral("POSTCARD");
    auto f = open();
    EXPECT_TRUE(f->List1->isVisible());  // opened from world selection: the load panel at once
    // An empty list has its own message, different from the one for a filled list with no row
    // selected.
    click(f->LoadOK);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("No Save Game Selected."));
    EXPECT_EQ(t.messages.shown.back().title, QStringLiteral("Select Save Game"));
    // There is no menu behind a load panel opened this way, so Cancel closes the window and
    // reports CANCEL. From the menu, Cancel goes back to the menu and leaves FlowState alone.
    click(f->Cancelbut);
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("CANCEL"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FilerTest, EquipmentSaveAndLoadLeaveTheHunt)
{
    auto f = open();
    click(f->Saveequipbut);
    f->Usename->setText(QStringLiteral("GEAR"));
    click(f->SaveOK);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("Equipment Saved."));
    // Four values are changed after the save. Money and tags belong to the equipment and must come
    // back; the hunter's name and the panorama belong to the hunt and must keep their new values.
    t.gs.Money = 5;
    t.gs.TagState[16] = 64;
    t.gs.HunterName = QStringLiteral("someone else");
    t.gs.PanoName = QStringLiteral("3Pstnd2");
    click(f->Loadequipbut);
    f->List1->setCurrentRow(0);
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 1234);
    EXPECT_EQ(t.gs.TagState[16], 129);
    EXPECT_EQ(t.gs.HunterName, QStringLiteral("someone else"));
    EXPECT_EQ(t.gs.PanoName, QStringLiteral("3Pstnd2"));
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("Equipment Loaded."));
}

TEST_F(FilerTest, CorruptSavedFileReportsErrorTestAndTheGameGoesOn)
{
    // Two lines that read as numbers and a third that does not, so the load fails partway through
    // and not at the start.
    t.install.write("BROKEN.RWG", " 1 \r\n 2 \r\nnot a number\r\n");
    auto f = open();
    click(f->Loadgamebut);
    f->List1->setCurrentRow(0);
    click(f->LoadOK);
    // The damage is reported, and "Game Loaded." never follows it: the game
    // in hand stays as it was and the panel stays open for another choice.
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_TRUE(t.messages.shown[0].text.startsWith(QStringLiteral("Error: 13 Type mismatch\r\n")));
    // Still zero, not 1 and 2: what was read before the bad line must not reach the game.
    EXPECT_EQ(t.gs.Equip[0], 0);
    EXPECT_EQ(t.gs.Equip[1], 0);
    EXPECT_EQ(t.gs.Money, 1234);
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("MAINMENU"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->LoadOK->isVisible());
}

// A save that does not load offers its kept copies; the one put back loads.
TEST_F(FilerTest, ADamagedSaveOffersAnOlderCopyAndTheRestoredCopyLoads)
{
    auto f = open();
    for (int money : {700, 800}) {
        t.gs.Money = money;
        click(f->Savegamebut);
        click(f->SaveOK);
    }
    t.install.write("DAN BOONE.RWG", " 1 \r\nnot a number\r\n");
    t.install.write("OTHER.RWG", " 1 \r\nnot a number\r\n");
    t.gs.Money = 5;
    click(f->Loadgamebut);
    EXPECT_FALSE(f->Restorebut->isVisible());
    f->List1->setCurrentRow(0);
    click(f->LoadOK);
    EXPECT_EQ(t.titles().back(), QStringLiteral("Error Test"));
    ASSERT_TRUE(f->Restorebut->isVisible());
    EXPECT_EQ(f->Restorebut->caption(), QStringLiteral("Restore an older copy"));
    // Another name has no offer (no copy of it is kept); back on the damaged one, it stands.
    f->List1->setCurrentRow(1);
    click(f->LoadOK);
    EXPECT_FALSE(f->Restorebut->isVisible());
    f->List1->setCurrentRow(0);
    click(f->LoadOK);
    ASSERT_TRUE(f->Restorebut->isVisible());

    click(f->Restorebut);
    auto* dialog = f->findChild<RestoreCopyDialog*>(QStringLiteral("RestoreCopyDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->Copies->count(), 2);
    EXPECT_TRUE(dialog->Copies->item(0)->text().startsWith(QStringLiteral("Kept ")));
    // The older copy (800 was the newest save).
    dialog->Copies->setCurrentRow(1);
    t.messages.shown.clear();
    click(dialog->Restore);
    EXPECT_EQ(t.titles(), QStringList{QStringLiteral("Restore an older copy")});
    EXPECT_FALSE(f->Restorebut->isVisible());
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 700);
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("LOADED"));
    // The damaged file is among the copies, and no copy is a saved name.
    EXPECT_EQ(KeptCopiesOf(hostPath(file("DAN BOONE.RWG"))).size(), 3);
    EXPECT_EQ(ListSavedNames(t.gs, QStringLiteral("G")), (QStringList{QStringLiteral("DAN BOONE"), QStringLiteral("OTHER")}));
}

// A row that says "cannot read" offers the kept copies as soon as it is
// selected; after a restore the row and the details tell what the file holds
// now. The restore list reads as the panel does: the panel's type at its
// size, and the place in the words of the details.
TEST_F(FilerTest, ARowThatCannotBeReadOffersItsCopiesAndReadsAgainOnceRestored)
{
    auto f = open();
    f->resize(1920, 1080);
    QApplication::processEvents();
    t.gs.Money = 700;
    click(f->Savegamebut);
    click(f->SaveOK);
    t.install.write("DAN BOONE.RWG", " 1 \r\nnot a number\r\n");
    t.install.write("OTHER.RWG", " 1 \r\nnot a number\r\n");
    click(f->Loadgamebut);
    const auto summary = [&](int row) { return f->List1->item(row)->data(Qt::UserRole + 1).toString(); };
    ASSERT_EQ(f->List1->count(), 2);
    EXPECT_EQ(summary(0), QStringLiteral("cannot read"));
    // Selected, before any LOAD: the offer shows; not for a name without copies.
    t.messages.shown.clear();
    f->List1->setCurrentRow(1);
    EXPECT_FALSE(f->Restorebut->isVisible());
    f->List1->setCurrentRow(0);
    ASSERT_TRUE(f->Restorebut->isVisible());
    EXPECT_TRUE(t.messages.shown.empty());  // a selection reports nothing
    EXPECT_TRUE(f->SaveDetailsBox->text().startsWith(QStringLiteral("Cannot read"))) << f->SaveDetailsBox->text().toStdString();

    click(f->Restorebut);
    auto* dialog = f->findChild<RestoreCopyDialog*>(QStringLiteral("RestoreCopyDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Copies->count(), 1);
    EXPECT_TRUE(dialog->Copies->item(0)->text().endsWith(QStringLiteral(", the lodge"))) << dialog->Copies->item(0)->text().toStdString();
    EXPECT_GT(f->scaler().scale(), 1.2);
    EXPECT_DOUBLE_EQ(dialog->Copies->font().pointSizeF(), f->List1->font().pointSizeF());
    click(dialog->Restore);
    EXPECT_NE(summary(0), QStringLiteral("cannot read"));
    EXPECT_TRUE(summary(0).endsWith(QStringLiteral("the lodge"))) << summary(0).toStdString();
    EXPECT_FALSE(f->SaveDetailsBox->text().startsWith(QStringLiteral("Cannot read"))) << f->SaveDetailsBox->text().toStdString();
    EXPECT_FALSE(f->Restorebut->isVisible());
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 700);
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("LOADED"));
}

TEST_F(FilerTest, ANameWithBlanksAtEitherEndIsSavedLoadedAndDeletedAsOne)
{
    auto f = open();
    click(f->Savegamebut);
    f->Usename->setText(QStringLiteral("  john  "));  // pasted
    click(f->SaveOK);
    EXPECT_TRUE(QFile::exists(file("JOHN.RWG")));
    EXPECT_EQ(ListSavedNames(t.gs, QStringLiteral("G")), QStringList{QStringLiteral("JOHN")});
    // Typed blanks at either end go the same way.
    click(f->Savegamebut);
    f->Usename->clear();
    QTest::keyClicks(f->Usename, QStringLiteral(" ann "));
    EXPECT_EQ(f->Usename->text(), QStringLiteral(" ANN "));
    QTest::keyClick(f->Usename, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(file("ANN.RWG")));
    EXPECT_EQ(QDir(t.install.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("ANN.RWG"), QStringLiteral("ANN.RWJ"), QStringLiteral("JOHN.RWG"), QStringLiteral("JOHN.RWJ")}));

    t.messages.shown.clear();
    t.gs.Money = 1;
    click(f->Loadgamebut);
    f->List1->setCurrentRow(1);
    click(f->LoadOK);
    EXPECT_EQ(t.titles(), QStringList{QStringLiteral("LOADED")});
    EXPECT_EQ(t.gs.Money, 1234);

    auto g = open();
    click(g->Loadgamebut);
    g->List1->setCurrentRow(1);
    click(g->deluser);
    EXPECT_FALSE(QFile::exists(file("JOHN.RWG")));
    click(g->Cancelbut);
    click(g->Loadgamebut);
    EXPECT_EQ(g->List1->count(), 1);  // the deleted row does not come back
}

TEST_F(FilerTest, OnlyNamesThePanelCouldWriteAreListedLoadedOrDeleted)
{
    test::TempFolder outside;
    const QString evil = outside.write("EVIL.RWG", "keep me");
    // A file name holding separators that would lead out of the folder.
    const QString twisted = QStringLiteral("x\\..\\..\\") + QDir(t.install.path()).relativeFilePath(outside.path()).replace('/', '\\') + QStringLiteral("EVIL.RWG");
    // Where a backslash is an ordinary character, this and the next are single files inside the
    // install folder. They turn into steps out of it once backslashes are read as separators.
    t.install.write(twisted, "");
    t.install.write(QStringLiteral("Dbase\\..\\..\\EVIL.RWG"), "");
    t.install.write(QStringLiteral("GOOD.RWG"), "");
    auto f = open();
    click(f->Loadgamebut);
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("GOOD"));
    // Even a row put into the list behind the panel's back is refused.
    f->List1->addItem(twisted.left(twisted.size() - 4));
    // The row just added, below GOOD. Its last four characters, ".RWG", were cut off because rows
    // show names without the extension.
    f->List1->setCurrentRow(1);
    click(f->deluser);
    // Refused with the message for no selection, and before any question whether to delete.
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("You Must Select a savegame to Delete."));
    click(f->LoadOK);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("You must select a save game."));
    EXPECT_EQ(test::TempFolder::read(evil), QByteArray("keep me"));
}

TEST_F(FilerTest, TheBoxTakesAsManyLettersAsTheFileSystemDoes)
{
    struct Case {
        QChar letter;
        int keeps;
    };
    // The limit is a file name of 255 bytes in UTF-8, extension included. U+0416 takes two bytes:
    // 125 letters and ".RWG" make 254, and one more would make 256. U+732B takes three: 83 make
    // 253, and 84 would make 256. For 'A' the box's own limit of 128 is reached first.
    for (const Case& c : {Case{QChar('A'), 128}, Case{QChar(0x0416), 125}, Case{QChar(0x732B), 83}}) {
        t.messages.shown.clear();
        auto f = open();
        click(f->Savegamebut);
        f->Usename->clear();
        // 130 presses go past the largest of the three limits, so the box itself has to stop the
        // input.
        for (int i = 0; i < 130; ++i) {
            // Built by hand with the letter as the event's text, because `keyClicks` goes through
            // Latin-1 and would lose the two wider letters.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c.letter));
            QApplication::sendEvent(f->Usename, &press);
        }
        EXPECT_EQ(f->Usename->text().size(), c.keeps);
        click(f->SaveOK);
        EXPECT_EQ(t.titles(), QStringList{QStringLiteral("SAVED")});
        EXPECT_TRUE(QFile::exists(file(QString(c.keeps, c.letter) + QStringLiteral(".RWG"))));
    }
}

// Letters whose capital is two letters, typed or pasted: the name saved is
// the name listed, loaded and deleted.
TEST_F(FilerTest, ANameWhoseCapitalsAreLongerSavesListsLoadsAndDeletes)
{
    struct Case {
        const char* entered;
        bool typed;  // typed key by key, or pasted
        const char* listed;
    };
    const Case cases[] = {
        {"straße", false, "STRASSE"}, {"ﬁeld", false, "FIELD"}, {"ŉ camp", false, "ʼN CAMP"},
        {"große", true, "GROSSE"},    {"ﬂat", true, "FLAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        t.messages.shown.clear();
        const QString listed = QString::fromUtf8(c.listed);
        t.gs.Money = 500;
        auto f = open();
        click(f->Savegamebut);
        f->Usename->clear();
        if (c.typed) {
            // Key by key, as a keyboard with these letters sends them.
            for (const QChar ch : QString::fromUtf8(c.entered)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(f->Usename, &press);
            }
        } else
            f->Usename->setText(QString::fromUtf8(c.entered));
        click(f->SaveOK);
        EXPECT_EQ(t.titles(), QStringList{QStringLiteral("SAVED")});
        click(f->Loadgamebut);
        const QList<QListWidgetItem*> rows = f->List1->findItems(listed, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        t.gs.Money = 1;
        f->List1->setCurrentItem(rows.first());
        click(f->LoadOK);
        EXPECT_EQ(t.titles(), (QStringList{QStringLiteral("SAVED"), QStringLiteral("LOADED")}));
        EXPECT_EQ(t.gs.Money, 500);

        auto g = open();
        click(g->Loadgamebut);
        g->List1->setCurrentItem(g->List1->findItems(listed, Qt::MatchExactly).value(0));
        click(g->deluser);
        EXPECT_TRUE(g->List1->findItems(listed, Qt::MatchExactly).isEmpty());
        EXPECT_TRUE(QDir(t.install.path()).entryList(QDir::Files).isEmpty());
    }
}

// A save an earlier build wrote with the letter as typed lists and loads,
// and a save under the same name replaces it instead of adding a second file.
TEST_F(FilerTest, ASaveOfAnEarlierBuildListsLoadsAndIsReplaced)
{
    const QString old = file(QString::fromUtf8("STRAßE.RWG"));
    t.gs.Money = 321;
    WriteGameFile(t.gs, old, QStringLiteral("G"));
    t.gs.Money = 1;
    auto f = open();
    EXPECT_TRUE(f->Loadgamebut->isVisible());
    click(f->Loadgamebut);
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("STRASSE"));
    f->List1->setCurrentRow(0);
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 321);

    auto g = open();
    click(g->Savegamebut);
    g->Usename->setText(QString::fromUtf8("Straße"));
    t.gs.Money = 654;
    click(g->SaveOK);
    EXPECT_EQ(t.titles(), (QStringList{QStringLiteral("LOADED"), QStringLiteral("Save game exists"), QStringLiteral("SAVED")}));
    // The save replaced the earlier build's file, its journal beside it.
    EXPECT_EQ(QDir(t.install.path()).entryList(QDir::Files),
              (QStringList{QString::fromUtf8("STRAßE.RWG"), QString::fromUtf8("STRAßE.RWJ")}));
    GameState back;
    EXPECT_TRUE(LoadGameFile(back, t.messages, old, QStringLiteral("G")));
    EXPECT_EQ(back.Money, 654);
}

// A read-only saves folder: saving and deleting say which folder and what to
// do, and the list shows what is on disk.
TEST_F(FilerTest, AReadOnlySavesFolderIsNamedAndTheListShowsWhatIsThere)
{
    t.install.write("JOHN.RWG", "kept");
    const QString folder = QDir::toNativeSeparators(QDir(t.install.path()).absolutePath());
    auto f = open();
    test::ReadOnlyFolder locked(t.install.path());
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"save",
         [&] {
             click(f->Savegamebut);
             f->Usename->setText(QStringLiteral("ANN"));
             click(f->SaveOK);
             EXPECT_TRUE(f->SaveOK->isVisible());  // the panel stays open
             click(f->Cancelbut);
         }},
        {"overwrite",
         [&] {
             click(f->Savegamebut);
             f->Usename->setText(QStringLiteral("JOHN"));
             click(f->SaveOK);
             click(f->Cancelbut);
         }},
        {"delete",
         [&] {
             click(f->Loadgamebut);
             f->List1->setCurrentRow(0);
             click(f->deluser);
             ASSERT_EQ(f->List1->count(), 1);  // the row stays: the file is still there
             EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("JOHN"));
             EXPECT_TRUE(f->deluser->isVisible());
             click(f->Cancelbut);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.messages.shown.clear();
        c.act();
        ASSERT_FALSE(t.messages.shown.empty());
        const test::ShownMessage& m = t.messages.shown.back();
        EXPECT_EQ(m.title, QStringLiteral("Error Test"));
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error: 70 Permission denied\r\n"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(folder + QStringLiteral(" is read-only"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("Make it writable"))) << m.text.toStdString();
        EXPECT_EQ(QDir(t.install.path()).entryList(QDir::Files), QStringList{QStringLiteral("JOHN.RWG")});
        EXPECT_EQ(test::TempFolder::read(file("JOHN.RWG")), QByteArray("kept"));
    }
}

// Entries of the saves folder that are links are left out: nothing is read
// or written through them.
TEST_F(FilerTest, LinksInTheSavesFolderAreLeftOut)
{
    test::TempFolder outside;
    t.gs.Money = 999;
    const QString target = outside.file("REAL.RWG");
    WriteGameFile(t.gs, target, QStringLiteral("G"));
    const QByteArray before = test::TempFolder::read(target);
    ASSERT_TRUE(QFile::link(target, file("LINKED.RWG")));
    ASSERT_TRUE(QFile::link(outside.path(), file("AWAY.RWG")));
    t.gs.Money = 5;
    WriteGameFile(t.gs, file("PLAIN.RWG"), QStringLiteral("G"));
    auto f = open();
    click(f->Loadgamebut);
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("PLAIN"));
    // A row put into the list behind the panel's back loads nothing.
    t.gs.Money = 1;
    f->List1->addItem(QStringLiteral("LINKED"));
    f->List1->setCurrentRow(1);
    click(f->LoadOK);
    EXPECT_EQ(t.gs.Money, 1);
    EXPECT_EQ(t.titles(), QStringList{QStringLiteral("Error Test")});
    EXPECT_EQ(f->List1->count(), 1);  // listed again from disk
    click(f->Cancelbut);

    for (const char* name : {"linked", "away"}) {
        SCOPED_TRACE(name);
        t.messages.shown.clear();
        click(f->Savegamebut);
        f->Usename->setText(QString::fromLatin1(name));
        click(f->SaveOK);
        ASSERT_EQ(t.messages.shown.size(), 1u);
        EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("Save game"));
        EXPECT_TRUE(t.messages.shown[0].text.contains(QStringLiteral("is a link"))) << t.messages.shown[0].text.toStdString();
        click(f->Cancelbut);
    }
    EXPECT_TRUE(test::TempFolder::read(target) == before);
    EXPECT_TRUE(QFileInfo(file("LINKED.RWG")).isSymLink());
    EXPECT_TRUE(QFileInfo(file("AWAY.RWG")).isSymLink());
}

// The pre-filled hunter's name stands selected until the first key: a focus
// that went away and came back leaves it to be typed over, not after.
TEST_F(FilerTest, TheFirstKeyReplacesThePrefilledNameAfterTheFocusWentAndCame)
{
    t.gs.HunterName = QStringLiteral("Rowan Tester");
    struct Case {
        const char* what;
        std::function<void(Filer&)> away;
    };
    const Case cases[] = {
        {"nothing in between", [](Filer&) {}},
        {"the list had the focus", [](Filer& f) { f.List1->setFocus(Qt::OtherFocusReason); }},
        {"another window had it", [](Filer& f) {
             QWidget other;
             other.show();
             makeActive(&other);
             other.setFocus(Qt::OtherFocusReason);
             makeActive(&f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open();
        makeActive(f.get());
        click(f->Savegamebut);
        ASSERT_EQ(f->Usename->selectedText(), QStringLiteral("ROWAN TESTER"));
        c.away(*f);
        f->Usename->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f->Usename, QStringLiteral("after kill"));
        EXPECT_EQ(f->Usename->text(), QStringLiteral("AFTER KILL"));
    }
    // A click into the name places the cursor: typing goes where it is.
    auto f = open();
    click(f->Savegamebut);
    QTest::mouseClick(f->Usename, Qt::LeftButton, Qt::NoModifier, QPoint(f->Usename->width() - 4, f->Usename->height() / 2));
    QTest::keyClicks(f->Usename, QStringLiteral(" 2"));
    EXPECT_EQ(f->Usename->text(), QStringLiteral("ROWAN TESTER 2"));
}

// The conversation box that the game opens by itself (a remark after a move
// on a timer) while the player types a save name: the keys stay in the name
// box, and the box is closed with its own Exit.
TEST_F(FilerTest, AConversationThatOpensByItselfLeavesTheTypingInTheNameBox)
{
    struct SilentChannel : MediaChannel {
        void setFileName(const QString&) override {}
        void command(const QString&) override {}
        qint64 lengthMs() const override { return 0; }
        QString fileName() const override { return {}; }
    } channel;
    t.gs.HunterName = QStringLiteral("Rowan Tester");
    ScreenRegistry screens;
    screens.setContext(&t.ctx);
    Conversation cook(t.gs, t.messages, t.random, screens, channel);
    QWidget hunt;
    hunt.resize(1024, 768);
    hunt.show();
    screens.setOwner(&hunt);
    screens.add(QStringLiteral("Talk"), [&](GameContext& ctx, QWidget* owner) -> QDialog* { return new TalkForm(ctx, owner, cook); });
    Filer* filer = nullptr;
    screens.add(QStringLiteral("Filer"), [&](GameContext& ctx, QWidget* owner) -> QDialog* { return filer = new Filer(ctx, owner); });

    // Keys as the keyboard sends them: to the window that has the focus.
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QGuiApplication::focusWindow(), *c);
    };
    struct Case {
        const char* what;
        bool exitFirst;  // the box's Exit, or the panel is left while the box is up
    };
    for (const Case& c : {Case{"closed with its Exit", true}, Case{"the panel is left first", false}}) {
        SCOPED_TRACE(c.what);
        QString typed;
        bool boxShown = false, boxClosed = false, deadlineHit = false;
        QTimer::singleShot(0, [&] {
            makeActive(filer);
            click(filer->Savegamebut);
            QTimer::singleShot(0, [&] {
                // The move after a kill ends at the camp, and the cook speaks.
                screens.showModal(QStringLiteral("Talk"));
                boxClosed = true;
            });
            QTimer::singleShot(20, [&] {
                TalkForm* box = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* talk = qobject_cast<TalkForm*>(w); talk && talk->isVisible())
                        box = talk;
                boxShown = box != nullptr;
                type("after kill");
                typed = filer->Usename->text();
                if (box && c.exitFirst)
                    click(box->Closeframe);
                QTimer::singleShot(0, [&] { filer->reject(); });
            });
        });
        // A broken flow fails instead of hanging: every screen still open goes.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] {
            deadlineHit = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->reject();
        });
        deadline.start(3000);
        screens.showModal(QStringLiteral("Filer"));
        EXPECT_TRUE(boxShown);
        EXPECT_TRUE(boxClosed);
        EXPECT_FALSE(deadlineHit);
        EXPECT_EQ(typed, QStringLiteral("AFTER KILL"));
    }
}

TEST_F(FilerTest, DeleteAsksAndTheButtonGoesWithTheLastName)
{
    t.install.write("ONE.RWG", "");
    t.install.write("TWO.RWG", "");
    auto f = open();
    click(f->Loadgamebut);
    EXPECT_TRUE(f->deluser->isVisible());
    f->List1->clearSelection();
    click(f->deluser);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("You Must Select a savegame to Delete."));
    EXPECT_EQ(t.messages.shown.back().style, mb::Exclamation | mb::OKOnly);
    f->List1->setCurrentRow(0);
    // Cancel at the question must leave the file where it is.
    t.messages.answers = {mb::Cancel};
    click(f->deluser);
    EXPECT_EQ(t.messages.shown.back().text, QStringLiteral("Delete save game ONE?"));
    EXPECT_EQ(t.messages.shown.back().title, QStringLiteral("Delete save game"));
    EXPECT_TRUE(QFile::exists(file("ONE.RWG")));
    f->List1->setCurrentRow(0);
    click(f->deluser);
    EXPECT_FALSE(QFile::exists(file("ONE.RWG")));
    // ONE has left the list, so row 0 is now TWO, the last name.
    f->List1->setCurrentRow(0);
    click(f->deluser);
    EXPECT_FALSE(QFile::exists(file("TWO.RWG")));
    EXPECT_FALSE(f->deluser->isVisible());
    click(f->Cancelbut);
    click(f->Savegamebut);
    EXPECT_FALSE(f->deluser->isVisible());  // hidden until the menu opens again
}

TEST_F(FilerTest, MenuCommands)
{
    struct Case {
        const char* what;
        // A function and not a pointer, because the Filer whose button it picks is built later,
        // inside the loop.
        std::function<QAbstractButton*(Filer&)> button;
        int answer;
        // Null when no message box is expected; the loop then skips the checks on the box.
        const char* text;
        const char* title;
        const char* flow;  // FlowState afterwards
        bool closes;
    };
    const Case cases[] = {
        {"return", [](Filer& f) { return f.Returnbut; }, mb::OK, nullptr, nullptr, "GOBACK", true},
        {"new game no", [](Filer& f) { return f.Resgamebut; }, mb::No, "Do you want to restart game?", "Restart Game", "MAINMENU", false},
        {"new game yes", [](Filer& f) { return f.Resgamebut; }, mb::Yes, "Do you want to restart game?", "Restart Game", "RESTART", true},
        {"exit no", [](Filer& f) { return f.Exitgamebut; }, mb::No, "Do you want to quit the game?", "Quit Game", "MAINMENU", false},
        {"exit yes", [](Filer& f) { return f.Exitgamebut; }, mb::Yes, "Do you want to quit the game?", "Quit Game", "QUIT GAME", true},
        {"pause", [](Filer& f) { return f.Pausegame; }, mb::OK, "Game Paused", "Game Paused", "MAINMENU", false},
    };
    for (const Case& c : cases) {
        // A context for each row, since a command changes FlowState and adds messages that would
        // spoil the next row.
        test::ScreenTestContext s;
        s.gs.FlowState = QStringLiteral("MAINMENU");
        Filer f(s.ctx, nullptr);
        f.show();
        s.messages.answers = {c.answer};
        click(c.button(f));
        if (c.text) {
            ASSERT_EQ(s.messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(s.messages.shown[0].text, QString::fromLatin1(c.text)) << c.what;
            EXPECT_EQ(s.messages.shown[0].title, QString::fromLatin1(c.title)) << c.what;
        }
        EXPECT_EQ(s.gs.FlowState, QString::fromLatin1(c.flow)) << c.what;
        EXPECT_EQ(f.isVisible(), !c.closes) << c.what;
    }
}

TEST_F(FilerTest, CancelInAPanelFromTheHuntReturnsToTheMenu)
{
    auto f = open();
    click(f->Savegamebut);
    click(f->Cancelbut);
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("MAINMENU"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Returnbut->isVisible());
    EXPECT_FALSE(f->List1->isVisible());
}

TEST_F(FilerTest, ClickingTheHighlightedNameAfterNoFillsTheNameBoxAgain)
{
    t.install.write("JOHN.RWG", "old");
    auto f = open();
    click(f->Savegamebut);
    ASSERT_EQ(f->List1->count(), 1);
    // Worked out anew at each use. `visualItemRect` gives viewport coordinates, so the clicks go
    // to the viewport and not to the list.
    const auto rowCentre = [&] { return f->List1->visualItemRect(f->List1->item(0)).center(); };
    QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre());
    EXPECT_EQ(f->Usename->text(), QStringLiteral("JOHN"));
    t.messages.answers = {mb::No};
    click(f->SaveOK);
    EXPECT_EQ(f->Usename->text(), QString());  // the box empties after the question
    // The row is still selected, so the next click changes no selection. The box can be filled
    // again only if the panel reacts to the click itself.
    ASSERT_TRUE(f->List1->item(0)->isSelected());
    QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre());
    EXPECT_EQ(f->Usename->text(), QStringLiteral("JOHN"));
}

TEST_F(FilerTest, EscapeLeavesThePanelThenTheMenuAndEnterPressesOK)
{
    auto f = open();
    click(f->Savegamebut);
    f->Usename->setText(QStringLiteral("ADA"));
    QTest::keyClick(f->Usename, Qt::Key_Return);  // saves
    ASSERT_TRUE(QFile::exists(file("ADA.RWG")));
    click(f->Savegamebut);
    QTest::keyClick(f.get(), Qt::Key_Escape);  // as Cancel: back to the menu
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Returnbut->isVisible());
    EXPECT_FALSE(f->List1->isVisible());
    QTest::keyClick(f.get(), Qt::Key_Escape);  // as Return
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("GOBACK"));

    // The Escape above left GOBACK here; the second window has to open on the menu again.
    t.gs.FlowState = QStringLiteral("MAINMENU");
    auto g = open();
    click(g->Loadgamebut);
    g->List1->setCurrentRow(0);
    QTest::keyClick(g->List1, Qt::Key_Return);  // as OK
    EXPECT_EQ(t.gs.FlowState, QStringLiteral("LOADED"));
}

TEST_F(FilerTest, FullScreenScreensShareTheGameAreaWithTheHuntScreen)
{
    const QScreen* display = QGuiApplication::primaryScreen();
    ASSERT_TRUE(display);
    const QRect whole = display->geometry();
    // With 15 twips to a pixel, a width of 960 pixels is stored as 14400.
    t.gs.TwipsX = 15;
    t.gs.TwipsY = 15;
    struct Case {
        int w, h;  // pixels; 0 for unset
        bool centred;
    };
    // Unset sizes give the whole display, a size that fits is centred on it, and one twice as wide
    // as the display falls back to the whole.
    const Case cases[] = {{0, 0, false}, {whole.width() / 2, whole.height() / 2, true}, {whole.width() * 2, whole.height(), false}};
    for (const Case& c : cases) {
        t.gs.ScreenW = c.w * 15;
        t.gs.ScreenH = c.h * 15;
        const QRect area = GameArea(t.gs, display);
        if (c.centred) {
            EXPECT_EQ(area.size(), QSize(c.w, c.h));
            EXPECT_EQ(area.center(), whole.center());
        } else {
            EXPECT_EQ(area, whole) << c.w;
        }
        auto f = open();
        EXPECT_EQ(f->size(), area.size()) << c.w;
    }
}

TEST_F(FilerTest, AboutShowsTwoBoxesAndHelpOpensTheHelp)
{
    auto f = open();
    click(f->Aboutbox);
    ASSERT_EQ(t.messages.shown.size(), 2u);
    for (const auto& m : t.messages.shown) {
        EXPECT_EQ(m.title, QStringLiteral("About"));
        EXPECT_EQ(m.style, mb::Information | mb::OKOnly);
    }
    EXPECT_TRUE(t.messages.shown[0].text.contains(QStringLiteral("\n\rVer 1.43nc\n\r")));

    // Help sends F1, which opens the help wherever it is pressed.
    std::vector<QWidget*> helpOwners;
    t.ctx.showHelp = [&](QWidget* owner) { helpOwners.push_back(owner); };
    HelpKey key(t.ctx);
    qApp->installEventFilter(&key);
    click(f->btnHelp);
    QTest::keyClick(f->List1, Qt::Key_F1);
    EXPECT_EQ(helpOwners, (std::vector<QWidget*>{f.get(), f.get()}));
    // The player's own help key: the button sends that one, and F1 is free.
    ASSERT_TRUE(t.ctx.keys.setKeys(keyaction::Help, {Qt::Key_H}).isEmpty());
    click(f->btnHelp);
    QTest::keyClick(f->List1, Qt::Key_F1);
    EXPECT_EQ(helpOwners.size(), 3u);
    // No help key at all: the button still opens the help.
    ASSERT_TRUE(t.ctx.keys.setKeys(keyaction::Help, {}).isEmpty());
    click(f->btnHelp);
    qApp->removeEventFilter(&key);
    EXPECT_EQ(helpOwners.size(), 4u);
    EXPECT_EQ(f->result(), 0);  // the menu stays open
}

// Beside the saved names: what the selected file holds, read from it, and
// a line of it on each row; a damaged file says it cannot be read. The
// panel's buttons stay where they are with and without a selection.
TEST_F(FilerTest, SavedNamesShowTheirDetailsAndTheButtonsStayPut)
{
    const QString fixtures = QStringLiteral(RIDGEWILD_SOURCE_DIR "/tests/core/fixtures/");
    for (const char* name : {"YUKON STAND.RWG", "CUT SHORT.RWG"})
        ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), file(QString::fromLatin1(name)))) << name;
    t.gs.World = 0;
    t.gs.Money = 55;
    auto f = open();
    click(f->Loadgamebut);
    ASSERT_EQ(f->List1->count(), 2);
    ASSERT_TRUE(f->SaveDetailsBox->isVisible());
    auto places = [&] {
        QList<QRect> r;
        for (QWidget* w : std::initializer_list<QWidget*>{f->LoadOK, f->deluser, f->Cancelbut, f->List1, f->SaveDetailsBox})
            r << w->geometry();
        return r;
    };
    const QList<QRect> unselected = places();
    EXPECT_TRUE(f->SaveDetailsBox->text().startsWith(QStringLiteral("Select a saved name"))) << f->SaveDetailsBox->text().toStdString();

    // Names sort: CUT SHORT, then YUKON STAND.
    EXPECT_EQ(f->List1->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("cannot read"));
    EXPECT_EQ(f->List1->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("Yukon \u00b7 Tuesday 7:15 AM \u00b7 Stand 2, Willow flats"));
    EXPECT_EQ(f->List1->item(1)->text(), QStringLiteral("YUKON STAND")) << "the row is the name, as a load takes it";

    f->List1->setCurrentRow(1);
    const QString shown = f->SaveDetailsBox->text();
    for (const char* part : {"World: Yukon", "Day: Tuesday 7:15 AM", "Place: Stand 2, Willow flats",
                             "Tags: Bighorn Sheep (1 taken), Caribou (filled), Coyote"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(part))) << part << " in " << shown.toStdString();
    EXPECT_EQ(places(), unselected);

    f->List1->setCurrentRow(0);
    EXPECT_TRUE(f->SaveDetailsBox->text().contains(QStringLiteral("Cannot read this saved file."))) << f->SaveDetailsBox->text().toStdString();
    EXPECT_EQ(places(), unselected);
    // Reading the details showed nothing and left the game in hand alone.
    EXPECT_TRUE(t.messages.shown.empty());
    EXPECT_EQ(t.gs.World, 0);
    EXPECT_EQ(t.gs.Money, 55);

    // The save panel has the same view; the menu state has none.
    click(f->Cancelbut);
    EXPECT_FALSE(f->SaveDetailsBox->isVisible());
    click(f->Savegamebut);
    EXPECT_TRUE(f->SaveDetailsBox->isVisible());
    f->List1->setCurrentRow(1);
    EXPECT_TRUE(f->SaveDetailsBox->text().contains(QStringLiteral("World: Yukon")));
    EXPECT_EQ(f->Usename->text(), QStringLiteral("YUKON STAND"));
}

}  // namespace
}  // namespace rw

// The trophy page, the record book, the safety test and the guide as screens,
// opened directly with the state a kill (or a visit to the lodge) leaves, on
// the content the build made.
#include "core/data_table.h"
#include "core/names.h"
#include "core/schema.h"
#include "core/records/record_book.h"
#include "core/records/trophy_page.h"
#include "core/reference.h"
#include "platform/richtext/rich_text_view.h"
#include "platform/services/printer_service.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "records/safety_test_screen.h"
#include "records/record_book_screen.h"
#include "records/record_screens.h"
#include "records/shotdata.h"
#include "recordscore/records_support.h"
#include "screens/hguide.h"
#include "support/screen_fixture.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QScrollBar>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <QTimeZone>
#include <QTimer>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Looks the tool up on the search path. Callers use the answer to skip a test, or just the part of
// it, that depends on an outside program.
bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// The "-" makes pdftotext write to its standard output, so no text file is left to clean up. Pages
// come back separated by form feeds, which the caller splits on. A tool that does not start gives
// an empty string, so the caller asks have() first.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A main clip that has a trophy photograph in the built content.
QString clipWithPhoto()
{
    // Sorting by name makes the first entry the same on each run over the same content. The folder
    // name is appended directly, so the content root has to end in a slash.
    const QStringList photos = QDir(test::builtContentRoot() + "trophy").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    // Gives the clip's name without folder or ".jpg". With no photographs the result is empty, and
    // the trophy page test then leaves out its check of the picture.
    return photos.isEmpty() ? QString() : QFileInfo(photos.first()).completeBaseName();
}

// Gives each test a new game state, message recorder, queue of random draws and installation
// folder, because googletest builds a new fixture object per test. Trophies entered by one test
// are therefore not seen by the next.
class RecordScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests can take the built
        // tables, photographs and questions for granted.
        if (!test::builtContentHas("data/tagcost.csv"))
            GTEST_SKIP() << "the content has not been built";
        // Many expectations below lean on what this leaves behind: species 1, Money at 1000 and a
        // TrophyWeight of 600.
        test::setUpKill(t.gs, 1);  // a bighorn: size and weight both raised
        t.gs.ClipMain = clipWithPhoto();
        // The context gets only the address. The recorder is a member of the fixture, so it
        // outlives the screens that a test body creates.
        t.ctx.voice = &voice;
    }
    test::ScreenTestContext t;
    test::RecordingVoice voice;
};

TEST_F(RecordScreens, TrophyPageAfterAKill)
{
    // Queued before LoadTrophyPage, which takes its random numbers from here. With 0.75 as the
    // second draw an award is paid; the test further down that queues 0.25 in its place gets none.
    t.random.draws = {0.5, 0.75, 0.5};
    Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
    EXPECT_EQ(page.windowTitle(), "Shot Data");
    EXPECT_EQ(page.Playnlab->text(), "Taken by: Jo Hunter");
    EXPECT_EQ(page.Animallab->text(), "Bighorn Sheep");
    EXPECT_EQ(page.Sizelab->text(), "Size: 6.60 Curl (in inches)");
    // The kill weighed 600, so these draws raise it by 15 percent: 600 x 1.15 = 690.
    EXPECT_EQ(page.Weightlab->text(), "Weight: 690.00 lbs");
    EXPECT_EQ(page.Withweplab->text(), "Weapon: .300 Rifle");
    EXPECT_EQ(page.inthelab->text(), "In the Dakota at the Aspen draw");
    EXPECT_EQ(page.Atrangelab->text(), "Range: 120 yards");
    EXPECT_EQ(page.timelab->text(), "Time: Saturday 6:05 AM");
    EXPECT_EQ(page.Skilllab->text(), "Skill: Beginner");
    EXPECT_FALSE(page.Sponsorlab->isHidden());
    EXPECT_FALSE(page.Sponsorimg->isHidden());
    EXPECT_TRUE(page.Sponsorlab->text().startsWith("Congratulations! Brightfen helps sponsor your next hunt with an award of $"));
    // Reads the amount back from the sentence instead of fixing it here. toInt() gives 0 if other
    // text follows the number, so the amount has to end the sentence.
    const int award = page.Sponsorlab->text().section('$', 1).toInt();
    EXPECT_EQ(t.gs.Money, 1000 + award);
    if (!t.gs.ClipMain.isEmpty()) {
        EXPECT_FALSE(page.Trophyimg->pixmap().isNull());
    }
    EXPECT_FALSE(page.Sponsorimg->pixmap().isNull());
    // The raised size is also kept in the game state, not just on the label. It is the product of
    // a calculation in doubles, hence the tolerance.
    EXPECT_NEAR(t.gs.TrophySize, 6.6, 1e-9);
    EXPECT_TRUE(t.messages.shown.empty());
}

// LoadTrophyPage raises the trophy and pays the award, once per kill; Shotdata only shows the
// texts it is handed. Work that changes the game state must stay out of the page, or each opening
// would repeat it.
TEST_F(RecordScreens, TrophyPageShowsTheAwardItIsGivenAndPaysNothingItself)
{
    t.random.draws = {0.5, 0.75, 0.5};
    const std::optional<TrophyPageText> paid = LoadTrophyPage(t.gs, t.messages, t.random);
    ASSERT_TRUE(paid && paid->award);
    const int money = t.gs.Money;
    const double weight = t.gs.TrophyWeight;
    // Opened twice (a second look, a redraw): no second raise, no second award.
    for (int look = 0; look < 2; ++look) {
        // These draws are bait. The page must leave all three in the queue, so a size below 3
        // afterwards shows that it drew a random number.
        t.random.draws = {0.9, 0.9, 0.9};
        Shotdata page(t.ctx, nullptr, paid);
        EXPECT_EQ(page.Sponsorlab->text(), paid->Sponsorlab);
        EXPECT_EQ(page.Weightlab->text(), paid->Weightlab);
        EXPECT_FALSE(page.Sponsorlab->isHidden());
        EXPECT_EQ(t.gs.Money, money) << look;
        EXPECT_EQ(t.gs.TrophyWeight, weight) << look;
        EXPECT_EQ(t.random.draws.size(), 3u) << "the page drew";
    }
}

TEST_F(RecordScreens, TrophyPageWithoutAwardOrPhotograph)
{
    t.gs.ClipMain = QStringLiteral("NoSuchClip");
    t.random.draws = {0.5, 0.25};
    Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
    EXPECT_TRUE(page.Sponsorlab->isHidden());
    EXPECT_TRUE(page.Sponsorimg->isHidden());
    EXPECT_TRUE(page.Trophyimg->pixmap().isNull());
    EXPECT_EQ(t.gs.Money, 1000);
}

// With an empty content folder the load reports one error, and the page shows its bare captions.
// Money stays at 1000 and the weight at 600, so a failed load changes nothing in the game.
TEST_F(RecordScreens, TrophyPageKeepsItsDesignWhenThePriceFileFails)
{
    test::TempFolder empty;
    t.gs.ContentRoot = empty.path();
    t.random.draws = {0.9, 0.9, 0.9};
    Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
    ASSERT_EQ(t.titles(), QStringList{"Error Test"});
    EXPECT_EQ(page.Sizelab->text(), "Size:");
    EXPECT_EQ(page.Playnlab->text(), "Taken by:");
    EXPECT_TRUE(page.Sponsorlab->isHidden());
    EXPECT_EQ(t.gs.Money, 1000);
    EXPECT_EQ(t.gs.TrophyWeight, 600.0);
}

TEST_F(RecordScreens, TrophyPagePrintsAnImageOfThePage)
{
    t.random.draws = {0.5, 0.75, 0.5};
    Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
    // The page is printed without being shown, so it gets its size by hand instead of from a
    // window on the display.
    page.resize(1014, 607);
    const QString pdf = t.install.file("trophy.pdf");
    page.printer().setPdfFile(pdf);
    page.printbut_Click();
    EXPECT_TRUE(t.messages.shown.empty());
    // A rough check that works without outside tools. The closer look at the colours below runs
    // only where pdftoppm is installed.
    ASSERT_TRUE(QFileInfo(pdf).size() > 10000) << QFileInfo(pdf).size();
    if (have("pdftoppm")) {
        QProcess p;
        // With -singlefile the tool writes exactly trophy.png, with no page number in the name, so
        // the next lines know what to open. 40 dots per inch is enough for counting colours.
        p.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, t.install.file("trophy")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QImage img(t.install.file("trophy.png"));
        ASSERT_FALSE(img.isNull());
        // A picture of the page, not a blank sheet: many colours.
        QSet<QRgb> colours;
        // Looks at one pixel in 16. The mask drops the alpha and the low four bits of each
        // channel, so 0xff123456 counts as 0x103050 and slightly different shades from smoothing
        // are not counted as separate colours.
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                colours.insert(img.pixel(x, y) & 0xf0f0f0);
        EXPECT_GT(colours.size(), 40);
    }

    // A printout that cannot be written: the page says so and stays.
    page.printer().setPdfFile(t.install.file("no/such/folder/x.pdf"));
    page.printbut_Click();
    // The printout that worked left no message, so this one belongs to the failed attempt. It is
    // an ASSERT because the next lines index the first message.
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, "The Trophy page can't be printed.");
    EXPECT_EQ(t.messages.shown[0].style, mb::OKOnly);
}

TEST_F(RecordScreens, WithoutAPrinterThePageGoesToAPdfInTheInstallationFolder)
{
    // With a default printer the job would go to that printer and no PDF would appear, so the
    // fallback can only be tested on a machine without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is set up on this machine";
    t.random.draws = {0.5, 0.25};
    Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
    page.printbut_Click();
    // The installation folder is new for this test, so the first printout gets number 1.
    const QString pdf = t.install.file("printout1.pdf");
    EXPECT_TRUE(QFileInfo::exists(pdf));
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].title, "Printing");
    // The message shows the path in the platform's own style, with backslashes on Windows, so the
    // expected path is converted in the same way.
    EXPECT_TRUE(t.messages.shown[0].text.contains(QDir::toNativeSeparators(pdf)));
}

// --- the record book ----------------------------------------------------------

QStringList rowCells(const Grid& g, int row)
{
    // Takes in each column of the grid, so comparing the list with an expected row checks the
    // number of columns as well as the texts.
    QStringList c;
    for (int col = 0; col < g.columns(); ++col)
        c << g.cellText(row, col);
    return c;
}

TEST_F(RecordScreens, RecordBookAfterAKillShowsTheNewTrophyLast)
{
    // Two earlier bighorns by other hunters, one bison.
    for (const char* h : {"Ann", "Bob"}) {
        // Changes are made to a copy, so t.gs still describes the player's own kill. The copy
        // keeps the same InstallDir and therefore writes to the same record book.
        GameState g = t.gs;
        g.HunterName = QString::fromLatin1(h);
        ASSERT_TRUE(AppendTrophy(g, t.messages));
    }
    GameState bison = t.gs;
    bison.Species = 2;
    ASSERT_TRUE(AppendTrophy(bison, t.messages));

    // After a kill the hunt enters the trophy, then the book shows it.
    t.gs.RecordMode = recordMode::AfterKill;
    t.gs.TrophySize = 41.5;
    ASSERT_TRUE(AppendTrophy(t.gs, t.messages));
    RecordBook book(t.ctx, nullptr);
    EXPECT_EQ(book.windowTitle(), "Record Book");
    EXPECT_EQ(book.CurSpecies, 1);
    EXPECT_EQ(book.Animallab->text(), "Bighorn Sheep");
    EXPECT_FALSE(book.Troppict->pixmap().isNull());
    const Grid& g = *book.VSFMyGrid;
    // The headings, then the trophies at once: no empty row between.
    EXPECT_EQ(rowCells(g, 0), TrophyHeadings());
    // One heading and three bighorns. The bison is in the file too, but the book opens on species
    // 1 and shows that species alone.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cellText(1, 1), "Ann");
    EXPECT_EQ(g.cellText(2, 1), "Bob");
    EXPECT_EQ(rowCells(g, 3), QStringList({"Bighorn Sheep", "Jo Hunter", "41.50 Curl (in inches)", "600.00 lbs", "Dakota",
                                           ".300 Rifle", "120 yards", "Saturday 6:05 AM", "Beginner"}));
    EXPECT_TRUE(t.messages.shown.empty());
}

// Entering the trophy belongs to the hunt, through AppendTrophy. If the book entered it too, each
// opening after a kill would add a copy; both the grid and the stored rows are checked for that.
TEST_F(RecordScreens, RecordBookAfterAKillEntersNothingItself)
{
    ASSERT_TRUE(AppendTrophy(t.gs, t.messages));
    t.gs.RecordMode = recordMode::AfterKill;
    // Opened twice: the one trophy the hunt entered, once.
    for (int look = 0; look < 2; ++look) {
        RecordBook book(t.ctx, nullptr);
        EXPECT_EQ(book.VSFMyGrid->rows(), 2) << look;
    }
    EXPECT_EQ(TrophyRows(t.gs, t.messages, 1).size(), 1);
}

TEST_F(RecordScreens, RecordBookColumnsFitTheGridWithoutSidewaysScrolling)
{
    // The longest texts of the book: a long unit, a long weapon, a long day.
    const struct {
        int species, weapon;
        double size;
        QTime time;
    } kills[] = {{5, 7, 45.25, QTime(12, 55)}, {11, 5, 61.75, QTime(17, 10)}, {1, 3, 41.5, QTime(6, 5)}};
    for (const auto& k : kills) {
        GameState g = t.gs;
        g.Species = k.species;
        // The return value is dropped: the call is made for the unit it leaves in g, so it has to
        // come before AppendTrophy writes the size.
        SpeciesName(g, k.species);  // its unit
        g.Weapon = k.weapon;
        g.TrophySize = k.size;
        // 24 December 1997 was a Wednesday, the longest day name, and 12:55 has the most digits a
        // time can have. UTC keeps the clock time the same in any time zone.
        g.GameTime = QDateTime(QDate(1997, 12, 24), k.time, QTimeZone::utc());
        ASSERT_TRUE(AppendTrophy(g, t.messages));
    }
    t.gs.RecordMode = 3;
    // At the layout's own size and enlarged as on a 1280 x 800 screen.
    for (const QSize size : {QSize(1014, 607), QSize(1278, 765)}) {
        RecordBook book(t.ctx, nullptr);
        book.resize(size);
        book.show();
        // Column widths and the viewport are only worth measuring once the window is really on the
        // display and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
        // The book opens at species 1, so paging forward meets 5, then 11, and comes round past
        // the last species to 1 again. Each of them has one kill in the book.
        for (int species : {5, 11, 1}) {
            while (book.CurSpecies != species)
                book.Catnext_Click();
            // Lets pending layout work finish, so that the widths and the scroll range below
            // belong to the species now shown.
            QApplication::processEvents();
            Grid& g = *book.VSFMyGrid;
            ASSERT_EQ(g.rows(), 2) << species;
            int total = 0;
            for (int c = 0; c < g.columns(); ++c) {
                total += g.columnWidth(c);
                const QFontMetrics fm(g.font());
                // The 6 pixels are room around the text: one that is 74 pixels wide needs a column
                // of at least 80.
                EXPECT_LE(fm.horizontalAdvance(g.cellText(1, c)) + 6, g.columnWidth(c)) << species << " " << g.cellText(1, c).toStdString();
            }
            EXPECT_LE(total, g.viewport()->width()) << size.width();
            // A maximum of 0 means that the scroll bar has nowhere to go, so all columns are in
            // view at once.
            EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0) << size.width();
        }
        book.close();
    }
}

// Species run from 1 to 16 in a ring: back from 1 gives 16, and next from 16 gives 1. A species
// without trophies still shows the heading row.
TEST_F(RecordScreens, RecordBookBrowsesAndPagesRound)
{
    GameState whitetail = t.gs;
    whitetail.Species = 16;
    ASSERT_TRUE(AppendTrophy(whitetail, t.messages));
    t.gs.RecordMode = 3;
    RecordBook book(t.ctx, nullptr);
    EXPECT_EQ(book.CurSpecies, 1);
    EXPECT_EQ(book.VSFMyGrid->rows(), 1);  // the headings only: no bighorn yet
    book.catback_Click();
    EXPECT_EQ(book.CurSpecies, 16);
    EXPECT_EQ(book.Animallab->text(), "Whitetail Deer");
    EXPECT_EQ(book.VSFMyGrid->rows(), 2);
    EXPECT_EQ(book.VSFMyGrid->cellText(1, 0), "Whitetail Deer");
    book.Catnext_Click();
    EXPECT_EQ(book.CurSpecies, 1);
    EXPECT_EQ(book.VSFMyGrid->rows(), 1);
    EXPECT_EQ(book.Animallab->text(), "Bighorn Sheep");
    EXPECT_EQ(rowCells(*book.VSFMyGrid, 0), TrophyHeadings());
    // Nothing was recorded by browsing.
    EXPECT_EQ(TrophyRows(t.gs, t.messages, 16).size(), 1);
}

TEST_F(RecordScreens, RecordBookSortsByAHeadingClick)
{
    // The values are picked so that sorting as text would give another order. As text 10.00 and
    // 12.50 come before 9.00, 120 and 250 before 45, and 5:10 PM before 6:30 AM; the book has to
    // compare numbers and times of day.
    const struct {
        const char* hunter;
        double size;
        int yards;
        QTime time;
    } kills[] = {{"Cy", 9.0, 250, QTime(6, 30)}, {"Ann", 12.5, 45, QTime(17, 10)}, {"Bob", 10.0, 120, QTime(9, 0)}};
    for (const auto& k : kills) {
        GameState g = t.gs;
        g.Species = 9;
        g.HunterName = QString::fromLatin1(k.hunter);
        g.TrophySize = k.size;
        g.RangeYards = k.yards;
        g.GameTime = QDateTime(QDate(1997, 12, 23), k.time, QTimeZone::utc());
        ASSERT_TRUE(AppendTrophy(g, t.messages));
    }
    t.gs.RecordMode = 3;
    RecordBook book(t.ctx, nullptr);
    book.resize(1014, 607);
    book.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    for (int i = 0; i < 8; ++i)
        book.Catnext_Click();
    ASSERT_EQ(book.CurSpecies, 9);
    Grid& g = *book.VSFMyGrid;
    const auto hunters = [&] { return QStringList{g.cellText(1, 1), g.cellText(2, 1), g.cellText(3, 1)}; };
    EXPECT_EQ(hunters(), QStringList({"Cy", "Ann", "Bob"}));  // recorded order

    // A real click on the "Size" heading.
    const QRect cell = g.visualItemRect(g.item(0, 2));
    // The heading is an ordinary cell in row 0. The click goes to the viewport because
    // visualItemRect() gives its rectangle in viewport coordinates.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(book.sortState().column, 2);
    EXPECT_EQ(hunters(), QStringList({"Cy", "Bob", "Ann"}));  // 9.00, 10.00, 12.50 Points
    EXPECT_EQ(g.cellText(3, 2), "12.50 Points");
    // A second click on the same heading turns the order round, largest first.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(hunters(), QStringList({"Ann", "Bob", "Cy"}));
    EXPECT_FALSE(g.item(0, 2)->icon().isNull());

    // Another column starts in ascending order again, although Size was left descending.
    book.sortByColumn(6);  // range: 45, 120, 250 yards
    EXPECT_EQ(hunters(), QStringList({"Ann", "Bob", "Cy"}));
    book.sortByColumn(7);  // time: 6:30 AM, 9:00 AM, 5:10 PM
    EXPECT_EQ(hunters(), QStringList({"Cy", "Bob", "Ann"}));
    // The sort mark has moved on: only the column sorted last may carry the icon.
    EXPECT_TRUE(g.item(0, 2)->icon().isNull());
    // Every row keeps its own cells together.
    EXPECT_EQ(g.cellText(3, 6), "45 yards");
    EXPECT_EQ(g.cellText(3, 2), "12.50 Points");
    EXPECT_EQ(rowCells(g, 0), TrophyHeadings());

    // Paging away and back, or opening again, starts in recorded order.
    book.Catnext_Click();
    book.catback_Click();
    EXPECT_EQ(hunters(), QStringList({"Cy", "Ann", "Bob"}));
    // A column of -1 means that no sort is in force and the rows stand in the order they were
    // recorded.
    EXPECT_EQ(book.sortState().column, -1);
    book.close();
}

// The book belongs to the installation, not to one game. The second context has had no kill of its
// own and still finds the trophy, just because it uses the same InstallDir.
TEST_F(RecordScreens, RecordBookOfTheNextGame)
{
    ASSERT_TRUE(AppendTrophy(t.gs, t.messages));
    test::ScreenTestContext next;
    next.gs.InstallDir = t.gs.InstallDir;  // the same installation, a new game
    next.gs.RecordMode = 3;
    RecordBook book(next.ctx, nullptr);
    EXPECT_EQ(book.VSFMyGrid->rows(), 2);
    EXPECT_EQ(book.VSFMyGrid->cellText(1, 1), "Jo Hunter");
}

TEST_F(RecordScreens, RecordBookWithADamagedFileStartsAFreshOne)
{
    // Not a readable table. The damaged file is set aside under a new name with its bytes
    // unchanged, and the trophy goes into a new book, so the kill is not lost. The player is told
    // once, not again when the book opens.
    t.install.write("Dbase/trophy.isd", QByteArray(5000, '#'));
    t.gs.RecordMode = recordMode::AfterKill;
    ASSERT_TRUE(AppendTrophy(t.gs, t.messages));
    RecordBook book(t.ctx, nullptr);
    ASSERT_EQ(t.titles(), QStringList{"Record Book"});
    EXPECT_TRUE(QFileInfo::exists(t.install.file("Dbase/trophy.isd.damaged")));
    EXPECT_EQ(test::TempFolder::read(t.install.file("Dbase/trophy.isd.damaged")), QByteArray(5000, '#'));
    ASSERT_EQ(book.VSFMyGrid->rows(), 2);
    EXPECT_EQ(book.VSFMyGrid->cellText(1, 1), "Jo Hunter");
}

// Chooses an entry of a filter box with the keyboard, as a player does.
void choose(QComboBox* box, const QString& text)
{
    const int target = box->findText(text);
    // An ASSERT leaves only this function, so the calling test goes on. It also keeps the loop
    // below from pressing keys towards an entry that is not in the box.
    ASSERT_GE(target, 0) << text.toStdString();
    box->setFocus();
    while (box->currentIndex() != target)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

QStringList shownColumn(const Grid& g, int column)
{
    // Row 0 is the heading and is left out. A negative column stands for the labels beside the
    // rows, where the book writes the medals.
    QStringList c;
    for (int r = 1; r < g.rows(); ++r)
        c << (column < 0 ? g.rowLabel(r) : g.cellText(r, column));
    return c;
}

TEST_F(RecordScreens, RecordBookFiltersByMedalWorldAndSpecies)
{
    // The clip sets of the content: whitetails of 8 to 10 points, bighorns of 33 and 36 inches.
    {
        namespace v = schema::video;
        // The folder has to be there before the table is written into it. mkpath also succeeds
        // when it already exists.
        QDir().mkpath(t.install.file("Dbase"));
        DataTableWriter w(t.install.file("Dbase/" + v::file("P")), "Pvideo", v::columns());
        // With these clips a whitetail of 10 points comes out as Diamond, 9 as Silver and 8
        // without a medal, which the grid shows as a dash.
        for (const QVariantList& r : QList<QVariantList>{{16, "P16a", "10", "210", "", "", ""}, {16, "P16b", "8", "170", "", "", ""},
                                                       {1, "P01a", "33", "205", "", "", ""}, {1, "P01b", "36", "235", "", "", ""}})
            w.addRow(r);
        // The table has to be complete before the book opens and reads it.
        w.finish();
    }
    const struct {
        int species, world;
        double size;
        const char* hunter;
        QTime time;
    } kills[] = {{16, 0, 9, "Ann", QTime(17, 5)}, {16, 1, 10, "Bob", QTime(6, 30)}, {16, 0, 8, "Cy", QTime(9, 0)},
                 {1, 1, 42.7, "Dee", QTime(12, 0)}};
    for (const auto& k : kills) {
        GameState g = t.gs;
        g.Species = k.species;
        SpeciesName(g, k.species);
        g.World = k.world;
        g.TrophySize = k.size;
        g.HunterName = QString::fromLatin1(k.hunter);
        g.GameTime = QDateTime(QDate(1997, 12, 23), k.time, QTimeZone::utc());
        ASSERT_TRUE(AppendTrophy(g, t.messages));
    }
    t.gs.RecordMode = recordMode::Browse;
    RecordBook book(t.ctx, nullptr);
    book.resize(1014, 607);
    book.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    Grid& g = *book.VSFMyGrid;

    // No filter: the first species, as the book always opened, its medal beside it.
    EXPECT_EQ(book.Speciesbox->currentText(), "Bighorn Sheep");
    EXPECT_EQ(shownColumn(g, 1), QStringList{"Dee"});
    EXPECT_EQ(shownColumn(g, -1), QStringList{"Diamond"});
    EXPECT_EQ(g.rowLabel(0), "Medal");
    EXPECT_EQ(rowCells(g, 0), TrophyHeadings());

    // Choosing a species pages to it; the medals follow the rows.
    choose(book.Speciesbox, "Whitetail Deer");
    EXPECT_EQ(book.CurSpecies, 16);
    EXPECT_EQ(book.Animallab->text(), "Whitetail Deer");
    EXPECT_EQ(shownColumn(g, 1), QStringList({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(shownColumn(g, -1), QStringList({"Silver", "Diamond", "\u2013"}));
    // Each medal is counted in the totals, even at 0, and trophies without one are counted last.
    EXPECT_TRUE(book.Totalslab->text().startsWith("3 trophies: 1 Diamond, 0 Gold, 1 Silver, 0 Bronze, 1 No medal"));
    EXPECT_TRUE(book.Totalslab->text().contains("Best: 10.00 Points by Bob (Diamond)"));

    // The choices add up: each step keeps those made before it. Day and time gives 6:30, 9:00 and
    // 17:05; Piedmont drops the 6:30 kill, which is from Dakota; Silver leaves the 9 pointer.
    // Dakota then shows nothing, because its kills are both Diamond, and choosing all species does
    // not change that until the medal does. In recorded order the bighorn comes first although it
    // was entered last, as species 1 goes before 16.
    const struct {
        QComboBox* box;
        const char* choice;
        QStringList hunters;
    } steps[] = {
        {book.Orderbox, "Best score first", {"Bob", "Ann", "Cy"}},
        {book.Orderbox, "Day and time", {"Bob", "Cy", "Ann"}},
        {book.Worldbox, "Piedmont", {"Cy", "Ann"}},
        {book.Medalbox, "Silver", {"Ann"}},
        {book.Worldbox, "Dakota", {}},
        {book.Speciesbox, "All species", {}},
        {book.Medalbox, "Diamond", {"Bob", "Dee"}},
        {book.Worldbox, "All worlds", {"Bob", "Dee"}},
        {book.Orderbox, "Recorded order", {"Dee", "Bob"}},
        {book.Medalbox, "All medals", {"Dee", "Ann", "Bob", "Cy"}},
    };
    for (const auto& s : steps) {
        choose(s.box, QString::fromLatin1(s.choice));
        EXPECT_EQ(shownColumn(g, 1), s.hunters) << s.choice;
    }
    EXPECT_EQ(book.Animallab->text(), "All species");
    EXPECT_EQ(shownColumn(g, -1), QStringList({"Diamond", "Silver", "Diamond", "\u2013"}));
    EXPECT_TRUE(book.Totalslab->text().startsWith("4 trophies: 2 Diamond"));
    // With all species shown there is no single best score, so the tooltip names the best trophy
    // by species.
    EXPECT_TRUE(book.Totalslab->toolTip().contains("Bighorn Sheep 42.70 Curl (in inches) by Dee (Diamond)"));
    // A heading click still sorts what is shown.
    book.sortByColumn(1);
    EXPECT_EQ(shownColumn(g, 1), QStringList({"Ann", "Bob", "Cy", "Dee"}));
    // The medals stand outside the cells, so sorting has to move them along with their rows.
    EXPECT_EQ(shownColumn(g, -1), QStringList({"Silver", "Diamond", "\u2013", "Diamond"}));

    // Paging leaves "All species" for the next species.
    const int before = book.CurSpecies;
    book.Catnext_Click();
    EXPECT_EQ(book.CurSpecies, NextSpecies(before));
    // Entry 0 of the box is "All species", so a species' number is also its index in the box.
    EXPECT_EQ(book.Speciesbox->currentIndex(), book.CurSpecies);
    EXPECT_EQ(book.Animallab->text(), book.Speciesbox->currentText());
    // Browsing wrote nothing.
    EXPECT_EQ(TrophyRows(t.gs, t.messages, 16).size(), 3);
    EXPECT_TRUE(t.messages.shown.empty());
    book.close();
}

// --- the safety test ---------------------------------------------------------------

TEST_F(RecordScreens, SafetyTestMarksScoresAndPaysOnce)
{
    t.random.fallback = 0.0;  // r = 0: file lines 2..11
    t.gs.Money = 500;
    t.gs.TestPassed = False;
    Hunttest test(t.ctx, nullptr);
    ASSERT_TRUE(t.messages.shown.empty());
    // Opening the test reseeds the random numbers exactly once.
    EXPECT_EQ(t.random.reseeds, 1);
    const SafetyTest& q = test.test();
    ASSERT_EQ(q.read, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(test.Testlab[std::size_t(i)]->text(), q.TestText[std::size_t(i)]);
        EXPECT_FALSE(q.TestText[std::size_t(i)].isEmpty());
        EXPECT_EQ(test.Check1[std::size_t(i)]->text(), "________");
        EXPECT_FALSE(test.Check1[std::size_t(i)]->isChecked());
    }
    EXPECT_EQ(test.Label2->text(), "INSTRUCTIONS: Click on checkmark to toggle between true and false");
    EXPECT_EQ(test.Label1->text(), "Correct:");

    // Mark every statement right but the last true one, which stays unmarked.
    int lastTrue = -1;
    for (int i = 0; i < 10; ++i)
        if (q.TestAnswer[std::size_t(i)] != 0)
            lastTrue = i;
    // The plan below needs one true statement to leave unmarked. Without one the score could not
    // come out as 9.
    ASSERT_GE(lastTrue, 0);
    test.Check1[0]->click();
    EXPECT_EQ(test.Check1[0]->text(), "True");
    test.Check1[0]->click();
    EXPECT_EQ(test.Check1[0]->text(), "False");
    // Only true statements are clicked, since an unmarked box counts as the answer false. Box 0
    // was clicked twice above and is back at false, so one more click makes it true where that is
    // right.
    for (int i = 0; i < 10; ++i)
        if (q.TestAnswer[std::size_t(i)] != 0 && i != lastTrue)
            test.Check1[std::size_t(i)]->click();
    test.Scoretest_Click();
    EXPECT_EQ(test.Scorelab->text(), "9");
    // Scoring paints right answers dark red and leaves wrong ones black.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(test.Check1[std::size_t(i)]->palette().color(QPalette::WindowText),
                  i == lastTrue ? QColor(Qt::black) : QColor(128, 0, 0))
            << i;
    // A first score of 9 pays 75: 500 + 75 = 575.
    EXPECT_EQ(t.gs.Money, 575);
    EXPECT_EQ(t.gs.TestPassed, True);
    EXPECT_EQ(voice.said, QStringList{"Saynotext:score75"});
    ASSERT_EQ(t.titles(), QStringList{"Test Results"});

    // Rescoring after a change recolours every box and pays nothing.
    test.Check1[std::size_t(lastTrue)]->click();
    // Changing an answer does not colour it; the box stays black until the test is scored again.
    EXPECT_EQ(test.Check1[std::size_t(lastTrue)]->palette().color(QPalette::WindowText), QColor(Qt::black));
    test.Scoretest_Click();
    EXPECT_EQ(test.Scorelab->text(), "10");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(test.Check1[std::size_t(i)]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(t.gs.Money, 575);
    // The better second score updates the number and the colours only. The pay, the message and
    // the spoken line all belong to the first pass.
    EXPECT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(voice.said.size(), 1);
}

TEST_F(RecordScreens, SafetyTestPrintoutKeepsItsText)
{
    if (!have("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    t.random.fallback = 0.5;
    Hunttest test(t.ctx, nullptr);
    const QString pdf = t.install.file("test.pdf");
    test.printer().setPdfFile(pdf);
    test.printbut_Click();
    EXPECT_TRUE(t.messages.shown.empty());
    const QString text = pdfText(pdf);
    // Lets a person read the extracted text when a check below fails.
    if (qEnvironmentVariableIsSet("RW_SHOW_PDF"))
        std::printf("%s\n", qPrintable(text));
    // pdftotext ends each page with a form feed, so the piece after the last one is empty and is
    // dropped.
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    // The statements may run over more than one page, so all pages but the last are joined.
    // simplified() turns line breaks and layout gaps into single spaces.
    const QString first = pages.mid(0, pages.size() - 1).join(' ').simplified();
    EXPECT_TRUE(first.contains("Hunting Test"));
    EXPECT_TRUE(first.contains("For Jo Hunter"));
    for (int i = 0; i < 10; ++i) {
        const QString s = test.test().TestText[std::size_t(i)];
        // A long statement is checked in two parts: one of 75 characters as its first 60 and its
        // last 15. That holds even when the printed line breaks inside a word at that point.
        EXPECT_TRUE(first.contains(QStringLiteral("%1. T F -").arg(i + 1) + s.left(60).simplified())) << s.toStdString();
        if (s.size() > 60) {
            EXPECT_TRUE(first.contains(s.mid(60).simplified())) << s.toStdString();
        }
    }
    const QString last = pages.last().simplified();
    EXPECT_TRUE(last.contains("Answers"));
    EXPECT_TRUE(last.contains(AnswerKey(test.test())));
    // The key may stand on the last page only, so the pages with the statements do not give the
    // answers away.
    EXPECT_FALSE(first.contains("Answers"));
}

TEST_F(RecordScreens, SafetyTestWithAShortQuestionFile)
{
    test::TempFolder content;
    // Three lines where ten statements are wanted. Reading starts at the second line when the draw
    // is 0, so "first" is passed over, two labels are filled, and the early end of the file gives
    // one message.
    content.write("data/htest.csv", "0,\"first\"\r\n1,\"one\"\r\n0,\"two\"\r\n");
    t.gs.ContentRoot = content.path();
    t.random.fallback = 0.0;
    Hunttest test(t.ctx, nullptr);
    ASSERT_EQ(t.titles(), QStringList{"Error Test"});
    EXPECT_EQ(test.Testlab[0]->text(), "one");
    EXPECT_EQ(test.Testlab[1]->text(), "two");
    EXPECT_EQ(test.Testlab[2]->text(), "");
}

// --- the guide and the registry ---------------------------------------------------------

TEST_F(RecordScreens, GuideShowsTheDocumentWithItsFormatting)
{
    Hguide guide(t.ctx, nullptr);
    EXPECT_EQ(guide.windowTitle(), "Hunters Guide");
    // The guide with its pictures is a large document, read beside the screen.
    if (guide.RichTextBox1->isReading()) {
        QSignalSpy ready(guide.RichTextBox1, &rw::RichTextView::documentReady);
        ASSERT_TRUE(ready.wait(20000));
    }
    QTextDocument* doc = guide.RichTextBox1->document();
    const QString plain = doc->toPlainText();
    EXPECT_TRUE(plain.contains("The rules of the hunt"));
    bool bold = false, list = false, bigger = false;
    const double body = doc->defaultFont().pointSizeF();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A list may arrive as a real Qt list or as plain paragraphs that begin with a bullet
        // character; either will do.
        list = list || b.textList() != nullptr || b.text().startsWith(QChar(0x2022));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            bold = bold || f.fontWeight() >= QFont::Bold;
            // A fragment without a size of its own reports 0 and so does not count. The extra
            // point keeps small differences from passing as a heading.
            bigger = bigger || f.fontPointSize() > body + 1;
        }
    }
    EXPECT_TRUE(bold);
    EXPECT_TRUE(list);
    EXPECT_TRUE(bigger);

    // Opened over a screen showing the hourglass, it loads and sets the normal pointer again.
    QWidget owner;
    owner.setCursor(Qt::WaitCursor);
    // The owner is declared first and so destroyed last. The guide is gone by then, and its parent
    // does not try to delete it a second time.
    Hguide over(t.ctx, &owner);
    EXPECT_EQ(owner.cursor().shape(), Qt::ArrowCursor);

    test::TempFolder empty;
    t.gs.ContentRoot = empty.path();
    Hguide none(t.ctx, nullptr);
    EXPECT_TRUE(none.RichTextBox1->document()->isEmpty());
}

// A guide page that cannot be read is named to the player, and the guide
// closes again when it is shown: never an empty page.
TEST_F(RecordScreens, AGuidePageThatCannotBeReadIsNamedAndTheGuideCloses)
{
    struct Case {
        const char* what;
        bool folderInstead;  // a folder where the page should be
        const char* error;
    };
    const Case cases[] = {
        {"missing", false, "Error: 53 File not found\r\n"},
        {"a folder in its place", true, "Error: 53 File not found\r\n"},
    };
    for (const Case& c : cases) {
        test::TempFolder content;
        QDir().mkpath(content.path() + "data");
        if (c.folderInstead)
            QDir().mkpath(content.path() + "data/safety.rtf");
        t.gs.ContentRoot = content.path();
        // The cases share one context, so the message of the case before has to go first.
        t.messages.shown.clear();
        QWidget owner;
        Hguide guide(t.ctx, &owner);
        ASSERT_EQ(t.titles(), QStringList{"Error Test"}) << c.what;
        EXPECT_EQ(t.messages.shown[0].text, QString::fromLatin1(c.error) + content.path() + "data/safety.rtf") << c.what;
        // done(2) gives a result that is neither Accepted nor Rejected, so a guide closed by the
        // guard fails the next check. The guide is also the timer's context, so the timer cannot
        // fire after it is destroyed.
        QTimer::singleShot(3000, &guide, [&guide] { guide.done(2); });  // a guard: the test fails, it never hangs
        EXPECT_EQ(guide.exec(), int(QDialog::Rejected)) << c.what;
    }
}

// A plain TEST, without the fixture, so it also runs where the content has not been built. The
// guide registers itself, apart from the other three screens.
TEST(RecordScreenNames, RegisteredByTheirNames)
{
    ScreenRegistry registry;
    RegisterRecordScreens(registry);
    Hguide::registerScreen(registry);
    for (const char* name : {"Shotdata", "RecordBook", "Hunttest", "Hguide"})
        EXPECT_TRUE(registry.has(QString::fromLatin1(name))) << name;
}

}  // namespace
}  // namespace rw

// --- pictures for the eye -------------------------------------------------------------
// With RW_SHOTS_DIR set (and a real display, for example under xvfb-run with
// QT_QPA_PLATFORM=xcb) each screen is shown in turn and the whole display is
// saved with ImageMagick's import, for a person to look at.
namespace rw {
namespace {

// Photographs the whole display, so the dialog has to be visible and painted first: it waits for
// the window, then 400 ms more for drawing. execute() returns only when import has finished, and
// hiding the dialog clears the display for the next screen.
void shoot(QDialog& d, const QString& name)
{
    d.move(60, 60);
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTest::qWait(400);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("RW_SHOTS_DIR") + '/' + name});
    d.hide();
}

TEST(RecordScreensShots, EachScreenOnTheDisplay)
{
    // Leaves ordinary test runs without pictures. Both the folder and the tool are needed.
    if (qEnvironmentVariableIsEmpty("RW_SHOTS_DIR") || !have("import"))
        GTEST_SKIP() << "set RW_SHOTS_DIR under a display to take the pictures";
    test::ScreenTestContext t;
    test::RecordingVoice voice;
    t.ctx.voice = &voice;
    test::setUpKill(t.gs, 9);
    t.gs.ClipMain = clipWithPhoto();
    t.gs.TrophySize = 6;
    {
        t.random.draws = {0.8, 0.4};
        Shotdata page(t.ctx, nullptr, LoadTrophyPage(t.gs, t.messages, t.random));
        shoot(page, QStringLiteral("shotdata.png"));
    }
    const struct {
        const char* hunter;
        double size, weight;
        int yards, skill;
        QTime time;
    } kills[] = {{"Cy Barlow", 9.0, 640.5, 250, 1, QTime(6, 30)},
                 {"Ann Tulley", 12.0, 702.25, 45, 2, QTime(17, 10)},
                 {"Bob Marsh", 10.0, 655.0, 120, 0, QTime(9, 0)},
                 {"Dee Ward", 8.0, 590.75, 180, 0, QTime(15, 45)}};
    // Goes up by one with each kill, so the four entries fall on 22 to 25 December, Monday to
    // Thursday.
    int day = 22;
    for (const auto& k : kills) {
        GameState g = t.gs;
        g.HunterName = QString::fromLatin1(k.hunter);
        g.TrophySize = k.size;
        g.TrophyWeight = k.weight;
        g.RangeYards = k.yards;
        g.Skill = k.skill;
        g.GameTime = QDateTime(QDate(1997, 12, day++), k.time, QTimeZone::utc());
        AppendTrophy(g, t.messages);
    }
    {
        t.gs.RecordMode = 3;
        RecordBook book(t.ctx, nullptr);
        // Eight pages on from species 1 is 9, the species of these kills.
        for (int i = 0; i < 8; ++i)
            book.Catnext_Click();
        book.sortByColumn(2);
        // The second call on the same column reverses it, so the picture has the 12 pointer at the
        // top.
        book.sortByColumn(2);
        shoot(book, QStringLiteral("recordbook.png"));
    }
    {
        t.random.fallback = 0.3;
        Hunttest test(t.ctx, nullptr);
        // Answers the first seven statements correctly. Box 8 is then ticked whatever its answer
        // and the other two stay unmarked, so the picture can show both colours.
        for (int i = 0; i < 7; ++i)
            if (test.test().TestAnswer[std::size_t(i)] != 0)
                test.Check1[std::size_t(i)]->click();
        test.Check1[8]->click();
        test.Scoretest_Click();
        shoot(test, QStringLiteral("hunttest.png"));
    }
    {
        Hguide guide(t.ctx, nullptr);
        shoot(guide, QStringLiteral("hguide.png"));
    }
}

}  // namespace
}  // namespace rw

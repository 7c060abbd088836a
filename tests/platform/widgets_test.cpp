// The picture controls and the screen scaler, with real widgets and clicks.
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/screen_scaler.h"
#include "platform/widgets/tab_strip.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace rw;

namespace {
QPixmap filled(QColor c, QSize s = {16, 16})
{
    QPixmap p(s);
    p.fill(c);
    return p;
}
}  // namespace

TEST(PictureButton, ValueStatesAndClicks)
{
    PictureButton b("Quick Hunt");
    b.resize(120, 40);
    b.setUpPicture(filled(Qt::green));
    b.setDownPicture(filled(Qt::red));
    b.show();
    QSignalSpy clicked(&b, &PictureButton::clicked);
    QSignalSpy changed(&b, &PictureButton::valueChanged);
    EXPECT_EQ(b.value(), PictureButton::Up);

    // A plain button keeps its value on a click.
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(b.value(), PictureButton::Up);

    // A toggle has its new value when its click handler runs.
    b.setToggle(true);
    int seen = 0;
    QObject::connect(&b, &PictureButton::clicked, [&] { seen = b.value(); });
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(seen, PictureButton::Down);
    EXPECT_TRUE(b.isShownDown());
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(seen, PictureButton::Up);
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(changed.count(), 2);

    // Set from code for option use; anything but 2 is up.
    b.setValue(2);
    EXPECT_EQ(b.value(), PictureButton::Down);
    b.setValue(7);
    EXPECT_EQ(b.value(), PictureButton::Up);

    // The down picture is what a down button shows.
    b.setValue(2);
    const QImage down = b.grab().toImage();
    EXPECT_EQ(QColor(down.pixel(60, 30)).red() > 200, true);
    b.setValue(1);
    const QImage up = b.grab().toImage();
    EXPECT_GT(QColor(up.pixel(60, 30)).green(), 200);

    // Disabled: no clicks.
    b.setEnabled(false);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 3);
}

TEST(PictureList, RowsWithPicturesAndItemNumbers)
{
    PictureList list;
    list.resize(200, 200);
    list.show();
    QSignalSpy dbl(&list, &PictureList::rowDoubleClicked);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.selectedData(), -1);
    EXPECT_EQ(list.addRow("Boots", 12, filled(Qt::blue)), 0);
    EXPECT_EQ(list.addRow("Hat", 3), 1);
    list.setRowPicture(1, filled(Qt::yellow));
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.rowText(1), "Hat");
    EXPECT_EQ(list.rowData(0), 12);
    EXPECT_EQ(list.rowPicture(1).toImage().pixelColor(0, 0), QColor(Qt::yellow));

    list.setSelectedRow(1);
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(list.selectedData(), 3);

    const QRect r0 = list.visualItemRect(list.item(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r0.center());
    EXPECT_EQ(list.selectedRow(), 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, r0.center());
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0).at(0).toInt(), 0);

    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.rowData(5), 0);
}

TEST(TabStrip, NamesCurrentTabAndClicks)
{
    TabStrip tabs({"Clothing", "Optics", "Tools", "Camping", "Safety"});
    tabs.resize(500, 30);
    tabs.show();
    QSignalSpy clicks(&tabs, &TabStrip::tabClicked);
    EXPECT_EQ(tabs.tab(), 0);
    EXPECT_EQ(tabs.tabNames().size(), 5);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(tabs.tab(), 2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);

    // A click on the current tab is a click too, and so is setting it.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(clicks.count(), 2);
    tabs.setTab(4);
    EXPECT_EQ(tabs.tab(), 4);
    EXPECT_EQ(clicks.count(), 3);
    tabs.setTab(9);
    EXPECT_EQ(tabs.tab(), 4);
    EXPECT_EQ(clicks.count(), 3);
}

TEST(Grid, RowsFromTabSeparatedLinesAndRemoval)
{
    Grid grid(2, 9);
    grid.setCellText(0, 0, "Type");
    grid.setCellText(0, 8, "Skill");
    grid.setRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.addRow("Whitetail\tJo\t7.25 pts\t180.50 lbs\tNorth\tRifle\t120 yards\tMonday 7:05 AM\tNovice");
    grid.addRow("Elk\tSam");
    grid.setRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.cellText(2, 0), "Whitetail");
    EXPECT_EQ(grid.cellText(2, 8), "Novice");
    EXPECT_EQ(grid.cellText(3, 1), "Sam");
    EXPECT_EQ(grid.cellText(3, 2), "");
    EXPECT_EQ(grid.cellText(1, 0), "");
    EXPECT_EQ(grid.cellText(0, 0), "Type");

    // Emptying down to the heading and one empty row, last row first.
    for (int r = grid.rows() - 1; r >= 2; --r)
        grid.removeRow(r);
    grid.removeRow(99);
    EXPECT_EQ(grid.rows(), 2);
    grid.clearTexts();
    EXPECT_EQ(grid.cellText(0, 0), "");

    // Widths: design pixels, or twips at 15 a pixel (rounded).
    grid.setColumnWidthTwips(0, 1050);
    EXPECT_EQ(grid.columnWidthPx(0), 70);
    EXPECT_EQ(grid.columnWidth(0), 70);
    grid.setColumnWidthPx(1, 40);
    grid.setScale(2.0);
    EXPECT_EQ(grid.columnWidthPx(1), 40);
    EXPECT_EQ(grid.columnWidth(1), 80);
    EXPECT_EQ(grid.columnWidth(0), 140);
    grid.setCellText(5, 5, "outside");  // ignored
    EXPECT_EQ(grid.cellText(5, 5), "");
}

TEST(Grid, RowLabelsBesideTheRowsAreNoCells)
{
    Grid grid(1, 3);
    grid.addRow("a\tb\tc");
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));  // none until asked for
    grid.setRowLabelWidthPx(60);
    EXPECT_TRUE(grid.verticalHeader()->isVisibleTo(&grid));
    grid.setRowLabel(0, "Medal");
    grid.setRowLabel(1, "Gold", QIcon(filled(Qt::yellow)));
    grid.setRowLabel(7, "outside");  // ignored
    EXPECT_EQ(grid.rowLabel(1), "Gold");
    EXPECT_EQ(grid.rowLabel(7), "");
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_EQ(grid.cellText(1, 0), "a");
    EXPECT_EQ(grid.verticalHeader()->width(), 60);
    grid.setScale(1.5);  // the labels' width scales with the screen
    EXPECT_EQ(grid.verticalHeader()->width(), 90);
    QFont big = grid.font();
    big.setPointSizeF(15);
    grid.setFont(big);  // and they are written in the grid's font
    EXPECT_DOUBLE_EQ(grid.verticalHeader()->font().pointSizeF(), 15);
    grid.setRowLabelWidthPx(0);
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
}

TEST(ScreenScaler, ScalesGeometryAndFontsKeepingProportions)
{
    QWidget window;
    window.resize(630, 369);
    ScreenScaler scaler(&window, QSize(630, 369));
    window.show();
    auto* label = new QLabel("Exit", scaler.canvas());
    QFont f = label->font();
    f.setPointSizeF(10);
    label->setFont(f);
    scaler.place(label, QRect(100, 50, 80, 20));
    auto* grid = new Grid(2, 3, scaler.canvas());
    grid->setColumnWidthPx(0, 50);
    grid->setGeometry(10, 100, 300, 200);
    scaler.rescale();
    EXPECT_EQ(label->geometry(), QRect(100, 50, 80, 20));
    EXPECT_DOUBLE_EQ(scaler.scale(), 1.0);

    // Twice the size: everything doubles, fonts too.
    window.resize(1260, 738);
    EXPECT_DOUBLE_EQ(scaler.scale(), 2.0);
    EXPECT_EQ(scaler.canvasRect(), QRect(0, 0, 1260, 738));
    EXPECT_EQ(label->geometry(), QRect(200, 100, 160, 40));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 20.0);
    EXPECT_EQ(grid->geometry(), QRect(20, 200, 600, 400));
    EXPECT_EQ(grid->columnWidth(0), 100);

    // A window of another shape: the smaller factor, centred, border around.
    window.resize(1260, 1000);
    EXPECT_DOUBLE_EQ(scaler.scale(), 2.0);
    EXPECT_EQ(scaler.canvasRect(), QRect(0, 131, 1260, 738));
    window.resize(2000, 369);
    EXPECT_DOUBLE_EQ(scaler.scale(), 1.0);
    EXPECT_EQ(scaler.canvasRect(), QRect(685, 0, 630, 369));
    EXPECT_EQ(label->geometry(), QRect(100, 50, 80, 20));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 10.0);

    // A screen that moves a control later speaks in design coordinates,
    // whether the control is hidden (taken on at the next layout) or shown.
    window.resize(1260, 738);
    label->move(30, 30);
    EXPECT_EQ(scaler.designGeometry(label), QRect(30, 30, 80, 20));
    scaler.rescale();
    EXPECT_EQ(label->geometry(), QRect(60, 60, 160, 40));
    label->show();
    label->move(10, 10);
    EXPECT_EQ(label->geometry(), QRect(20, 20, 160, 40));
    EXPECT_EQ(scaler.designGeometry(label), QRect(10, 10, 80, 20));
    EXPECT_EQ(scaler.toWindow(QPoint(10, 10)), QPoint(20, 20));
    EXPECT_EQ(scaler.toDesign(QPoint(21, 21)), QPoint(10, 10));

    // A control added later, and children of a plain panel, scale too.
    auto* panel = new QWidget(scaler.canvas());
    panel->setGeometry(300, 0, 100, 100);
    auto* inner = new QLabel("x", panel);
    inner->setGeometry(10, 10, 20, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->geometry(), QRect(600, 0, 200, 200));
    EXPECT_EQ(inner->geometry(), QRect(20, 20, 40, 40));
}

// A control its screen lays out in the canvas's own pixels (the caption
// strip) keeps what it is given, taken on before or after it was left to
// itself, while the window changes size; place() takes it back.
TEST(ScreenScaler, AControlLeftToItselfKeepsItsPixels)
{
    QWidget window;
    window.resize(1024, 768);
    ScreenScaler scaler(&window, QSize(1024, 768));
    window.show();
    auto* early = new QLabel("taken on first", scaler.canvas());
    QCoreApplication::processEvents();
    auto* late = new QLabel("never taken on", scaler.canvas());
    for (QLabel* strip : {early, late})
        scaler.leaveToItself(strip);
    QCoreApplication::processEvents();
    window.resize(1920, 1080);
    for (QLabel* strip : {early, late}) {
        QFont f = strip->font();
        f.setPointSizeF(21);
        strip->setFont(f);
        strip->setGeometry(300, 900, 800, 120);
        QCoreApplication::processEvents();
        EXPECT_EQ(strip->geometry(), QRect(300, 900, 800, 120)) << qPrintable(strip->text());
        EXPECT_DOUBLE_EQ(strip->font().pointSizeF(), 21.0) << qPrintable(strip->text());
    }
    window.resize(2560, 1440);
    EXPECT_EQ(early->geometry(), QRect(300, 900, 800, 120));
    scaler.place(early, QRect(10, 10, 100, 20));
    EXPECT_EQ(early->geometry(), QRect(19, 19, 187, 37));
}

TEST(ScreenScaler, AFullScreenDesignFillsAWideDisplay)
{
    QWidget window;
    window.resize(1920, 1080);
    ScreenScaler scaler(&window, QSize(1024, 768));
    EXPECT_DOUBLE_EQ(scaler.scale(), 1080.0 / 768.0);
    EXPECT_EQ(scaler.canvasRect(), QRect(240, 0, 1440, 1080));
    EXPECT_EQ(scaler.windowSizeFor(1.5), QSize(1536, 1152));

    // The border around the canvas is dark.
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_LT(QColor(shot.pixel(10, 500)).lightness(), 40);
}

// Shows each control of the platform layer on one screen designed at
// 1024x768: picture buttons (up, down, toggle, disabled), the picture list,
// a tab strip, the grid and the rich-text view. Optional arguments: window
// width and height, then "message" to show a message box over it.
#include "platform/richtext/rich_text_view.h"
#include "platform/services/qt_messages.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/screen_scaler.h"
#include "platform/widgets/tab_strip.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

using namespace rw;

namespace {

// The pressed look comes from the gradient: a raised button is light at the top (190) and dark
// below, while a pressed one starts dark (70) and lightens downward, so it seems sunken under the
// same light.
QPixmap woodPicture(QSize size, bool down)
{
    // A new pixmap holds undefined pixels; the gradient fill below must cover the whole rectangle
    // before the grain is drawn.
    QPixmap p(size);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 0, size.height());
    grad.setColorAt(0, down ? QColor(70, 48, 26) : QColor(190, 150, 96));
    grad.setColorAt(1, down ? QColor(110, 80, 44) : QColor(120, 84, 44));
    g.fillRect(p.rect(), grad);
    g.setPen(QColor(60, 40, 20, 90));
    // Grain lines start at 4 and step by 7, each sinking 3 pixels across. At height 44 that gives
    // y = 4, 11, 18, 25, 32 and 39, six lines, the last ending at 42.
    for (int y = 4; y < size.height(); y += 7)
        g.drawLine(0, y, size.width(), y + 3);
    return p;
}

QPixmap icon(QColor c)
{
    QPixmap p(32, 32);
    // Without this fill the corners outside the disc would show undefined pixels instead of the
    // row behind the icon.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(c);
    g.setPen(QPen(Qt::black, 2));
    // The 2-pixel outline is centred on the ellipse edge, so it reaches about 1 pixel beyond 3..29
    // and still fits in the 32-pixel square.
    g.drawEllipse(3, 3, 26, 26);
    return p;
}

QPixmap background(QSize size)
{
    QPixmap p(size);
    QPainter g(&p);
    QLinearGradient grad(0, 0, size.width(), size.height());
    grad.setColorAt(0, QColor(58, 82, 52));
    grad.setColorAt(1, QColor(28, 44, 30));
    g.fillRect(p.rect(), grad);
    return p;
}

const char kGuide[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green64\\blue128;}"
    "{\\stylesheet{ Normal;}}{\\*\\generator Demo}"
    "\\pard\\plain\\qc\\b\\f0\\fs32\\cf1 Hunter Safety Rules\\par"
    "\\pard\\plain\\f1\\fs22 1. Treat every firearm as if it were \\i loaded\\i0 .\\par"
    " 2. Be sure of your target \\emdash  and of what lies \\ul beyond\\ulnone  it.\\par"
    " 3. Caf\\'e9 rules:\\tab wear blaze orange\\line in every season.\\par"
    "\\pard\\plain\\qr\\cf2\\fs20 \\u8220?Leave the woods as you found them.\\u8221?\\par}";

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before any pixmap or widget is made.
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Controls");
    // All controls below are children of the canvas, and their geometry is given in 1024x768
    // design units, not window pixels.
    ScreenScaler scaler(&window, QSize(1024, 768));
    QWidget* c = scaler.canvas();
    scaler.canvas()->setBackground(background(QSize(1024, 768)));

    auto* title = new QLabel("Outfitter's Catalog", c);
    QFont tf = title->font();
    tf.setPointSize(20);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet("color: #f4e8c8;");
    title->setGeometry(24, 12, 500, 40);

    const QStringList captions = {"Buy Item", "Sell Item", "Quick Hunt", "Exit"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new PictureButton(captions[i], c);
        b->setUpPicture(woodPicture(QSize(140, 44), false));
        b->setDownPicture(woodPicture(QSize(140, 44), true));
        // The pitch of 156 is the width 140 plus a gap of 16, giving x = 24, 180, 336 and 492. The
        // separate button below carries the row on at 24 + 4 * 156 = 648.
        b->setGeometry(24 + i * 156, 64, 140, 44);
        if (i == 2) {
            b->setToggle(true);
            b->setValue(PictureButton::Down);
        }
        if (i == 1)
            b->setEnabled(false);
    }
    // No picture is set here, to show how the button draws itself without one.
    auto* plain = new PictureButton("No Picture", c);
    plain->setGeometry(648, 64, 140, 44);

    auto* tabs = new TabStrip({"Clothing", "Optics", "Tools", "Camping", "Safety"}, c);
    tabs->setGeometry(24, 124, 460, 32);
    auto* list = new PictureList(c);
    list->setGeometry(24, 156, 460, 250);
    // One colour for each row: the loop below indexes this array by the item number, so a longer
    // item list needs more colours.
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta};
    const QStringList items = {"Blaze Orange Hat", "Camouflage Jacket", "Rubber Boots", "Wool Gloves",
                               "Rain Pants"};
    for (int i = 0; i < items.size(); ++i)
        list->addRow(items[i], i + 1, icon(colours[i]));
    list->setSelectedRow(1);
    // The tab number is used directly as the row number, which fits because there are five of
    // each. Passing the list as context ends the connection when the list is destroyed.
    QObject::connect(tabs, &TabStrip::tabClicked, list, [list](int t) { list->setSelectedRow(t); });

    auto* guide = new RichTextView(c);
    guide->setRtf(kGuide);
    guide->setGeometry(504, 124, 496, 282);

    auto* grid = new Grid(2, 9, c);
    grid->setGeometry(24, 424, 976, 240);
    const QStringList heads = {"Type", "Hunter", "Size", "Weight", "Location", "Weapon", "Range", "Time", "Skill"};
    // Redraw is off only while the cells are filled; it has to be turned on again after the last
    // row.
    grid->setRedraw(false);
    for (int col = 0; col < heads.size(); ++col) {
        grid->setCellText(0, col, heads[col]);
        // Eight columns of 103 and the wider time column of 140 add up to 964, inside the grid
        // width of 976.
        grid->setColumnWidthPx(col, col == 7 ? 140 : 103);
    }
    // Fields are split by tabs; nine of them match the nine headings.
    grid->addRow("Whitetail Deer\tJo Hunter\t8.50 points\t182.25 lbs\tNorth Woods\t.270 Rifle\t120 yards\t"
                 "Monday 7:05 AM\tNovice");
    grid->addRow("Wild Turkey\tJo Hunter\t10.00 inches\t19.75 lbs\tMarsh\t12 Gauge\t30 yards\tTuesday 6:40 AM\tNovice");
    grid->setRedraw(true);

    auto* note = new QLabel("Screen designed at 1024 x 768; scaled with the window.", c);
    note->setStyleSheet("color: #d8d0b0;");
    note->setGeometry(24, 690, 600, 24);

    // A size counts only when both numbers are given. Text that is not a number turns into 0,
    // which the resize below replaces by 1280 or 800.
    const int w = argc > 2 ? QString(argv[1]).toInt() : 1280;
    const int h = argc > 2 ? QString(argv[2]).toInt() : 800;
    window.resize(w > 0 ? w : 1280, h > 0 ? h : 800);
    window.show();
    if (argc > 3 && QString(argv[3]) == "message") {
        // The delay lets the event loop start and the window appear before the box opens over it.
        // The text mixes \r\n and \n\r on purpose, to show both kinds of line break.
        QTimer::singleShot(300, &window, [] {
            QtMessages messages;
            messages.show("You already own Rubber Boots.\r\nSell them first\n\rand buy again.",
                          rw::mb::YesNo | rw::mb::Exclamation, "Have Item");
        });
    }
    return app.exec();
}

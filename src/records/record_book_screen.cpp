/*
 * Shows the trophies of one species in a grid and lets the user page through species and sort by
 * heading. DoViewData reads the rows for a species into m_rows and makes a grid row for each;
 * showRows then writes the texts in the order m_sort asks for. Sorting never reorders m_rows, so
 * recorded order can be had again without reading the data anew. CurSpecies drives the picture and
 * the title, and the two paging handlers change it before they reload both.
 */
#include "records/record_book_screen.h"

#include "core/reference.h"
#include "core/text_format.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace rw {

namespace {
constexpr int kGridRowStart = 2;  // row 0 the headings, row 1 the empty row

// Draws a filled triangle on a transparent square: base at y 3 and tip at y 10 for descending, the
// reverse for ascending.
QIcon sortArrow(bool descending)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (descending) {
        path.moveTo(1, 3);
        path.lineTo(11, 3);
        path.lineTo(6, 10);
    } else {
        path.moveTo(1, 10);
        path.lineTo(11, 10);
        path.lineTo(6, 3);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(90, 40, 10));
    return QIcon(pm);
}
}  // namespace

RecordBook::RecordBook(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QStringLiteral("trophy.bmp"))
{
    setWindowTitle(QStringLiteral("Record Book"));
    Troppict = put(new QLabel, QRect(40, 64, 180, 135));
    Troppict->setScaledContents(true);
    Animallab = put(recordLabel(QString(), 24, true), QRect(250, 100, 500, 60));
    Animallab->setAlignment(Qt::AlignCenter);

    // Starts with just the heading row and the empty row; DoViewData keeps these two and adds the
    // trophies below them.
    VSFMyGrid = put(new Grid(2, kTrophyFields), QRect(20, 212, 974, 312));
    QFont gridFont(QStringLiteral("DejaVu Sans"));
    gridFont.setPointSizeF(9);
    gridFont.setWeight(QFont::Normal);
    VSFMyGrid->setFont(gridFont);
    VSFMyGrid->setStyleSheet(QStringLiteral("QTableWidget { background: #fbf6e8; color: #2a1c0e; gridline-color: #b9a57c; }"));
    // The book is read and its headings clicked; no cell takes the keyboard
    // focus, so none shows a focus mark (it sat on the first heading).
    VSFMyGrid->setFocusPolicy(Qt::NoFocus);
    VSFMyGrid->setToolTip(QStringLiteral("Click a heading to sort by it; click it again to reverse."));
    connect(VSFMyGrid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == 0)
            sortByColumn(col);
    });

    Catback = put(new PictureButton(QStringLiteral("Previous")), QRect(250, 540, 160, 46));
    Catnext = put(new PictureButton(QStringLiteral("Next")), QRect(427, 540, 160, 46));
    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(604, 540, 160, 46));
    nameControls({{VSFMyGrid, "VSFMyGrid"}, {Animallab, "Animallab"}, {Troppict, "Troppict"}, {Catback, "Catback"},
                  {Catnext, "Catnext"}, {Closebox, "Closebox"}});
    connect(Catback, &QAbstractButton::clicked, this, &RecordBook::catback_Click);
    connect(Catnext, &QAbstractButton::clicked, this, &RecordBook::Catnext_Click);
    connect(Closebox, &QAbstractButton::clicked, this, &RecordBook::Closebox_Click);

    // Comes last, because loading writes to the grid, the title and the picture made above.
    Form_Load();
}

void RecordBook::Form_Load()
{
    placeOverOwner();
    if (gs().RecordMode == 3) {
        DoViewData(1);
        CurSpecies = 1;
    }
    if (gs().RecordMode == 4) {
        // The new trophy is recorded before DoViewData asks for the rows below, so that it can be
        // among them.
        AppendTrophy(gs(), ctx().messages);
        CurSpecies = gs().Species;
    }
    showSpecies();
    if (gs().RecordMode == 4)
        DoViewData(gs().Species);
    RestoreNormalPointer(this);
}

void RecordBook::showSpecies()
{
    GameState names;  // the species lookup sets a unit; the game's is left alone
    // Species 3, for example, takes its picture from art\Trophy3.bmp.
    Troppict->setPixmap(ContentPicture(gs(), QStringLiteral("art\\Trophy") + plainText(CurSpecies) + QStringLiteral(".bmp")));
    Animallab->setText(SpeciesName(names, CurSpecies));
}

void RecordBook::DoViewData(int n)
{
    Grid& g = *VSFMyGrid;
    // Rows go from the bottom up, so that the numbers of those still to be removed do not shift.
    if (g.rows() > 2)
        for (int r = g.rows() - 1; r >= 2; --r)
            g.removeRow(r);
    g.clearTexts();
    // Drawing stays off until the rows are filled and sorted; the setRedraw(true) at the end must
    // be reached to see the grid change.
    g.setRedraw(false);
    // Every column DialogWidth / 9 twips wide, on the dialog's design surface.
    const double twipsPerDesignPixel = gs().DialogWidth > 0 ? gs().DialogWidth / double(kDialogDesign.width()) : 15.0;
    // Width over twips per design pixel comes to about a ninth of the design width, whatever
    // DialogWidth is. With DialogWidth 9000 a column is 1000 twips. When DialogWidth is zero or
    // less, 15 twips to the pixel stands in and gives the same share.
    const int width = int(std::lround(gs().DialogWidth / 9.0));
    for (int c = 0; c < kTrophyFields; ++c)
        g.setColumnWidthTwips(c, width > 0 ? width : int(std::lround(15.0 * kDialogDesign.width() / 9.0)),
                              twipsPerDesignPixel);
    const QStringList& headings = TrophyHeadings();
    for (int c = 0; c < kTrophyFields; ++c)
        g.setCellText(0, c, headings[c]);

    m_rows.clear();
    // Must come before showRows, or the new species would be shown with the sort chosen for the
    // last one.
    m_sort.reset();
    for (const QString& line : TrophyRows(gs(), ctx().messages, n)) {
        g.addRow(line);
        QStringList cells = line.split(QLatin1Char('\t'));
        // Short lines are padded and long ones cut to exactly kTrophyFields cells, since showRows
        // and the sort index them without a check. With nine fields, a line of seven gets two
        // blanks and a line of ten loses its last.
        while (cells.size() < kTrophyFields)
            cells << QString();
        cells = cells.mid(0, kTrophyFields);
        m_rows.push_back(cells);
    }
    showRows();
    g.setRedraw(true);
}

void RecordBook::sortByColumn(int column)
{
    if (column < 0 || column >= kTrophyFields)
        return;
    m_sort.click(column);
    VSFMyGrid->setRedraw(false);
    showRows();
    VSFMyGrid->setRedraw(true);
}

void RecordBook::showRows()
{
    Grid& g = *VSFMyGrid;
    // Each entry is an index into m_rows. An order of 2, 0, 1 puts the third recorded trophy in
    // grid row 2, the first in row 3 and the second in row 4. The grid rows must already exist,
    // one for each entry of m_rows.
    const std::vector<int> order = SortedTrophyOrder(m_rows, m_sort.column, m_sort.descending);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = kGridRowStart + int(i);
        const QStringList& cells = m_rows[std::size_t(order[i])];
        for (int c = 0; c < kTrophyFields; ++c) {
            g.setCellText(row, c, cells[c]);
            // The tool tip gives the whole text where the column is too narrow for it. item() is
            // null for a cell that was never given an item.
            if (QTableWidgetItem* it = g.item(row, c))
                it->setToolTip(cells[c]);
        }
    }
    markHeadings();
}

void RecordBook::markHeadings()
{
    // Goes over all the headings, so the arrow of the column sorted before is cleared as the new
    // one is set.
    for (int c = 0; c < kTrophyFields; ++c)
        if (QTableWidgetItem* it = VSFMyGrid->item(0, c))
            it->setIcon(c == m_sort.column ? sortArrow(m_sort.descending) : QIcon());
}

void RecordBook::Catnext_Click()
{
    CurSpecies = NextSpecies(CurSpecies);
    DoViewData(CurSpecies);
    showSpecies();
}

void RecordBook::catback_Click()
{
    CurSpecies = PreviousSpecies(CurSpecies);
    DoViewData(CurSpecies);
    showSpecies();
}

void RecordBook::Closebox_Click() { accept(); }

}  // namespace rw

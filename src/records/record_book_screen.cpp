#include "records/record_book_screen.h"

#include "core/names.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"
#include "ui/screen_pointer.h"

#include <QApplication>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>

#include <cmath>

namespace rw {

namespace {
// Row 0 holds the headings and the trophies follow at once: an empty row
// between them read as a missing trophy.
constexpr int kGridRowStart = 1;
// The grid on the dialog's design surface.
constexpr QRect kGridPlace(20, 212, 974, 312);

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

    VSFMyGrid = put(new Grid(kGridRowStart, kTrophyFields), kGridPlace);
    m_designFont = QFont(QStringLiteral("DejaVu Sans"));
    m_designFont.setPointSizeF(9);
    m_designFont.setWeight(QFont::Normal);
    VSFMyGrid->setFont(m_designFont);
    VSFMyGrid->setStyleSheet(QStringLiteral("QTableWidget { background: #fbf6e8; color: #2a1c0e; gridline-color: #b9a57c; }"));
    // The book is read and its headings clicked; no cell takes the keyboard
    // focus, so none shows a focus mark (it sat on the first heading).
    VSFMyGrid->setFocusPolicy(Qt::NoFocus);
    // The columns share the grid's width (fitColumns): it never scrolls sideways.
    VSFMyGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    Form_Load();
}

void RecordBook::Form_Load()
{
    placeOverOwner();
    if (gs().RecordMode == recordMode::Browse) {
        DoViewData(1);
        CurSpecies = 1;
    }
    // After a kill the hunt has entered the trophy: the book opens at its species.
    if (gs().RecordMode == recordMode::AfterKill)
        CurSpecies = gs().Species;
    showSpecies();
    if (gs().RecordMode == recordMode::AfterKill)
        DoViewData(gs().Species);
    RestoreNormalPointer(this);
}

void RecordBook::showSpecies()
{
    GameState names;  // the species lookup sets a unit; the game's is left alone
    Troppict->setPixmap(ContentPicture(gs(), QStringLiteral("art\\Trophy") + plainText(CurSpecies) + QStringLiteral(".bmp")));
    Animallab->setText(SpeciesName(names, CurSpecies));
}

void RecordBook::DoViewData(int n)
{
    Grid& g = *VSFMyGrid;
    for (int r = g.rows() - 1; r >= kGridRowStart; --r)
        g.removeRow(r);
    g.clearTexts();
    g.setRedraw(false);
    const QStringList& headings = TrophyHeadings();
    for (int c = 0; c < kTrophyFields; ++c)
        g.setCellText(0, c, headings[c]);

    m_rows.clear();
    m_sort.reset();
    for (const QString& line : TrophyRows(gs(), ctx().messages, n)) {
        g.addRow(line);
        QStringList cells = line.split(QLatin1Char('\t'));
        while (cells.size() < kTrophyFields)
            cells << QString();
        cells = cells.mid(0, kTrophyFields);
        m_rows.push_back(cells);
    }
    showRows();
    fitColumns();
    g.setRedraw(true);
}

void RecordBook::fitColumns()
{
    // Each column as wide as its widest text (the heading with room for the
    // sort arrow), then all of them stretched or squeezed alike to the width
    // inside the grid, a vertical scroll bar's room kept free. Nine columns
    // of a ninth of the dialog each were wider than the grid and cut the
    // long sizes ("25.00 Rack Spread (in inches)").
    Grid& g = *VSFMyGrid;
    QFont bold = m_designFont;
    bold.setBold(true);
    const QFontMetrics headingBold(bold);
    const QFontMetrics cells(m_designFont);
    constexpr int kPadding = 12, kArrowRoom = 18, kScrollBarRoom = 18;
    std::vector<int> natural(kTrophyFields, 0);
    for (int c = 0; c < kTrophyFields; ++c) {
        natural[std::size_t(c)] = headingBold.horizontalAdvance(g.cellText(0, c)) + kPadding + kArrowRoom;
        for (const QStringList& row : m_rows)
            natural[std::size_t(c)] = std::max(natural[std::size_t(c)], cells.horizontalAdvance(row[c]) + kPadding);
    }
    const int room = kGridPlace.width() - 2 * g.frameWidth() - kScrollBarRoom;
    int total = 0;
    for (int w : natural)
        total += w;
    int used = 0;
    for (int c = 0; c < kTrophyFields; ++c) {
        // The last column takes what the rounding of the others left.
        const int w = c == kTrophyFields - 1 ? room - used
                                             : int(std::floor(double(natural[std::size_t(c)]) * room / std::max(1, total)));
        g.setColumnWidthPx(c, w);
        used += w;
    }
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
    const std::vector<int> order = SortedTrophyOrder(m_rows, m_sort.column, m_sort.descending);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = kGridRowStart + int(i);
        const QStringList& cells = m_rows[std::size_t(order[i])];
        for (int c = 0; c < kTrophyFields; ++c) {
            g.setCellText(row, c, cells[c]);
            if (QTableWidgetItem* it = g.item(row, c))
                it->setToolTip(cells[c]);
        }
    }
    markHeadings();
}

void RecordBook::markHeadings()
{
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

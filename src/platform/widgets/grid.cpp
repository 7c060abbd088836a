/*
 * Fills and styles a table whose column widths are stored unscaled and turned into screen pixels
 * with the current scale. Items are created when a text is first written, and texts aimed outside
 * the table are dropped. Rows numbered under the fixed-row count are headings: the delegate draws
 * them bold, while their background and flags are set on the items, so code that adds, removes or
 * shifts rows has to restyle from the change downwards.
 */
#include "platform/widgets/grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
// The heading rows are drawn bold through the delegate rather than by giving
// their cells a font of their own, so they follow the grid's font when the
// screen is scaled.
class HeadingDelegate : public QStyledItemDelegate {
public:
    // The grid is also the parent, because setItemDelegate() takes no ownership; the cast is there
    // since a parent must be non-const.
    HeadingDelegate(const Grid* grid) : QStyledItemDelegate(const_cast<Grid*>(grid)), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the option is changed, not the item, and the count is read afresh on each call, so
        // a new number of fixed rows needs no work here.
        if (index.row() < m_grid->fixedRows())
            option->font.setBold(true);
    }

private:
    const Grid* m_grid;
};
}  // namespace

Grid::Grid(QWidget* parent) : Grid(2, 2, parent) {}

Grid::Grid(int rows, int columns, QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setItemDelegate(new HeadingDelegate(this));
    setColumns(columns);
    setRows(rows);
}

void Grid::setRows(int rows)
{
    const int old = rowCount();
    setRowCount(std::max(0, rows));
    for (int r = old; r < rowCount(); ++r)
        styleRow(r);
}

void Grid::setColumns(int columns)
{
    const int old = columnCount();
    setColumnCount(std::max(0, columns));
    // New columns start 80 design pixels wide. Dropped columns lose their stored width, so one
    // that comes back is 80 wide again.
    m_designWidths.resize(static_cast<size_t>(columnCount()), 80);
    for (int c = old; c < columnCount(); ++c)
        setColumnWidth(c, qRound(m_designWidths[static_cast<size_t>(c)] * m_scale));
    for (int r = 0; r < rowCount(); ++r)
        styleRow(r);
}

void Grid::setFixedRows(int rows)
{
    m_fixedRows = std::max(0, rows);
    for (int r = 0; r < rowCount(); ++r)
        styleRow(r);
}

void Grid::setColumnWidthPx(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    // The unscaled width is kept and the screen width derived from it: 80 at scale 1.25 gives 100.
    m_designWidths[static_cast<size_t>(column)] = std::max(0, width);
    setColumnWidth(column, qRound(m_designWidths[static_cast<size_t>(column)] * m_scale));
}

int Grid::columnWidthPx(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return m_designWidths[static_cast<size_t>(column)];
}

void Grid::setColumnWidthTwips(int column, int twips, double twipsPerPixel)
{
    if (twipsPerPixel <= 0)
        twipsPerPixel = 15.0;
    // Rounded to the nearest pixel: 1000 twips at 15 per pixel are 66.67, stored as 67.
    setColumnWidthPx(column, static_cast<int>(std::lround(twips / twipsPerPixel)));
}

QTableWidgetItem* Grid::cell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
        // A new item can be selected by default, even in a heading row, and styleRow() skips cells
        // without an item, so the row is styled again now.
        styleRow(row);
    }
    return it;
}

QString Grid::cellText(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void Grid::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = cell(row, column))
        it->setText(text);
}

void Grid::clearTexts()
{
    // Cells without an item already read as empty through cellText(), so none are created here.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
}

void Grid::addRow(const QString& tabSeparated, int at)
{
    const int row = at < 0 || at > rowCount() ? rowCount() : at;
    insertRow(row);
    const QStringList fields = tabSeparated.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c)
        setCellText(row, c, c < fields.size() ? fields[c] : QString());
    // The insertion pushes rows down, and one may cross the fixed limit: with one fixed row, a row
    // added at 0 becomes the heading and the old heading must lose its look.
    for (int r = row; r < rowCount(); ++r)
        styleRow(r);
}

void Grid::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    QTableWidget::removeRow(row);
    // The rows below have moved up, so one may now have become a heading.
    for (int r = row; r < rowCount(); ++r)
        styleRow(r);
}

void Grid::setRowLabelWidthPx(int width)
{
    m_rowLabelWidth = std::max(0, width);
    verticalHeader()->setVisible(m_rowLabelWidth > 0);
    verticalHeader()->setFont(font());
    verticalHeader()->setFixedWidth(qRound(m_rowLabelWidth * m_scale));
}

void Grid::setRowLabel(int row, const QString& text, const QIcon& icon)
{
    if (row < 0 || row >= rowCount())
        return;
    QTableWidgetItem* it = verticalHeaderItem(row);
    if (!it) {
        it = new QTableWidgetItem;
        setVerticalHeaderItem(row, it);
    }
    it->setText(text);
    it->setIcon(icon);
    it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString Grid::rowLabel(int row) const
{
    const QTableWidgetItem* it = verticalHeaderItem(row);
    return it ? it->text() : QString();
}

void Grid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void Grid::styleRow(int row)
{
    const bool fixed = row < m_fixedRows;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* it = item(row, c);
        if (!it)
            continue;
        if (fixed) {
            it->setBackground(palette().button());
            it->setFlags(Qt::ItemIsEnabled);
        } else {
            // An invalid value drops a heading colour set earlier, so the view's normal background
            // shows again.
            it->setData(Qt::BackgroundRole, QVariant());
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
}

void Grid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // The row labels are written in the grid's font at every scale.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setFont(font());
}

void Grid::setScale(double scale)
{
    if (scale <= 0)
        return;
    m_scale = scale;
    if (m_rowLabelWidth > 0)
        verticalHeader()->setFixedWidth(qRound(m_rowLabelWidth * m_scale));
    // Worked out from the stored design widths, not the present ones, so repeated scaling does not
    // pile up rounding errors.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, qRound(m_designWidths[static_cast<size_t>(c)] * m_scale));
}

}  // namespace rw

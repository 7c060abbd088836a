#pragma once
// The table of the record book: rows and columns of cell text with a heading
// row, column widths, rows added from a tab-separated line and a switch that
// holds repainting while a table is filled.
#include "platform/widgets/scalable.h"

#include <QTableWidget>

namespace rw {

class Grid : public QTableWidget, public Scalable {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    Grid(int rows, int columns, QWidget* parent = nullptr);

    // Rows and columns, the heading row included (row 0 is the heading).
    int rows() const { return rowCount(); }
    int columns() const { return columnCount(); }
    void setRows(int rows);
    void setColumns(int columns);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    // Width of a column in design pixels (the scaler multiplies it).
    void setColumnWidthPx(int column, int width);
    int columnWidthPx(int column) const;
    // Width in twips, at the given twips per pixel (15 at 96 dots per inch).
    void setColumnWidthTwips(int column, int twips, double twipsPerPixel = 15.0);

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // Clears every cell's text; rows and columns stay.
    void clearTexts();

    // Adds a row at the end (or before row `at`), its cells taken from the
    // line split at tab characters; extra fields are dropped.
    void addRow(const QString& tabSeparated, int at = -1);
    // Removes one row; out-of-range rows are ignored.
    void removeRow(int row);

    // Labels beside the rows (a column of its own at the left that scrolls
    // with them and is no cell: cellText and columns() do not see it), in
    // design pixels wide; 0 hides it.
    // (A label's picture is drawn at the style's small icon size.)
    void setRowLabelWidthPx(int width);
    int rowLabelWidthPx() const { return m_rowLabelWidth; }
    void setRowLabel(int row, const QString& text, const QIcon& icon = {});
    QString rowLabel(int row) const;

    // False holds all repainting until it is switched back on.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    void setScale(double scale) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void styleRow(int row);
    QTableWidgetItem* cell(int row, int column);

    int m_fixedRows = 1;
    bool m_redraw = true;
    double m_scale = 1.0;
    int m_rowLabelWidth = 0;
    std::vector<int> m_designWidths;
};

}  // namespace rw

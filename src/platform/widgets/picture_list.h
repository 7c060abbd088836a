#pragma once
// The list box of owned items: each row has a text, an optional picture and
// an item number kept as the row's data.
#include "platform/widgets/scalable.h"

#include <QListWidget>
#include <QPixmap>

namespace rw {

class PictureList : public QListWidget, public Scalable {
    Q_OBJECT
public:
    explicit PictureList(QWidget* parent = nullptr);

    // Adds a row at the end; returns its index.
    int addRow(const QString& text, int itemData = 0, const QPixmap& picture = {});
    void setRowPicture(int row, const QPixmap& picture);
    QPixmap rowPicture(int row) const;
    void setRowData(int row, int itemData);
    int rowData(int row) const;
    QString rowText(int row) const;
    int rowCount() const { return count(); }

    // -1 when no row is selected.
    int selectedRow() const;
    void setSelectedRow(int row);
    // The item number of the selected row; -1 when none.
    int selectedData() const;

    // Picture size at the design scale.
    void setPictureSize(QSize size);
    void setScale(double scale) override;

signals:
    // A row was double-clicked.
    void rowDoubleClicked(int row);

private:
    QSize m_designPicture{32, 32};
    double m_scale = 1.0;
};

}  // namespace rw

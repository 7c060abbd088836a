/*
 * Keeps a text, a number and an optional picture on each list item and reaches them by row index.
 * Reads from a row that does not exist give an empty or zero result, and writes to one do nothing.
 * The icon size is derived from a design size and a scale, both remembered so that either can
 * change alone.
 */
#include "platform/widgets/picture_list.h"

#include <QIcon>

namespace rw {

namespace {
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;
}  // namespace

PictureList::PictureList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    setIconSize(m_designPicture);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item)
            emit rowDoubleClicked(row(item));
    });
}

int PictureList::addRow(const QString& text, int itemData, const QPixmap& picture)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, itemData);
    addItem(item);
    // The picture is set by row index, so the item has to be in the list first.
    const int r = count() - 1;
    if (!picture.isNull())
        setRowPicture(r, picture);
    return r;
}

void PictureList::setRowPicture(int row, const QPixmap& picture)
{
    if (QListWidgetItem* it = item(row)) {
        // The pixmap is stored beside the icon so that rowPicture() can return it at its own size.
        it->setData(kPictureRole, picture);
        it->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    }
}

QPixmap PictureList::rowPicture(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(kPictureRole).value<QPixmap>() : QPixmap();
}

void PictureList::setRowData(int row, int itemData)
{
    if (QListWidgetItem* it = item(row))
        it->setData(kDataRole, itemData);
}

int PictureList::rowData(int row) const
{
    const QListWidgetItem* it = item(row);
    // A missing row gives 0, which is also the default number of addRow(), so 0 does not prove
    // that the row exists.
    return it ? it->data(kDataRole).toInt() : 0;
}

QString PictureList::rowText(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

int PictureList::selectedRow() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    // This goes by the selection, not the current row, since a row can be current without being
    // selected.
    return items.isEmpty() ? -1 : row(items.front());
}

void PictureList::setSelectedRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

int PictureList::selectedData() const
{
    const int r = selectedRow();
    return r < 0 ? -1 : rowData(r);
}

void PictureList::setPictureSize(QSize size)
{
    m_designPicture = size;
    // The unscaled size stays in m_designPicture: 32 by 32 at scale 1.5 shows icons of 48 by 48.
    setIconSize(QSize(qRound(size.width() * m_scale), qRound(size.height() * m_scale)));
}

void PictureList::setScale(double scale)
{
    if (scale <= 0)
        return;
    m_scale = scale;
    setPictureSize(m_designPicture);
}

}  // namespace rw

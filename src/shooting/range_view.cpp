/*
 * Keeps a list of pictures with position, depth and visibility, and paints them back to front over
 * black. The setters change an item and ask for a repaint only when the visible result may differ.
 * One render routine serves both the widget's own painting and the off-screen copy, which is also
 * the source when the view is scaled. Mouse positions go the other way, from view pixels to
 * picture pixels to twips, before they are emitted.
 */
#include "shooting/range_view.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rw {

namespace {
// The buttons add up as bits: left and right held together give 3.
int buttonNumber(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftNumber(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

RangeView::RangeView(QWidget* parent) : QWidget(parent)
{
    // The paint event covers the whole view, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

QImage RangeView::plainPicture(const QString& hostPath)
{
    QImageReader reader(hostPath);
    reader.setDecideFormatFromContent(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage RangeView::keyedPicture(const QString& hostPath)
{
    QImage img = plainPicture(hostPath);
    if (img.isNull())
        return img;
    // RGB32 has no usable alpha, so the picture needs ARGB32 before pixels can be made
    // transparent.
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xff000000u) == red)
                line[x] = 0;
    }
    return img;
}

int RangeView::add(const QImage& image, double depth)
{
    Item it;
    it.image = image;
    it.depth = depth;
    m_items.push_back(it);
    update();
    // The index stays valid until clear, as single items are never removed; the other methods use
    // it without a range check.
    return int(m_items.size()) - 1;
}

void RangeView::clear()
{
    m_items.clear();
    update();
}

void RangeView::setImage(int item, const QImage& image)
{
    Item& it = m_items[size_t(item)];
    // Equal keys mean the same shared image data, so no pixels are compared; a separately loaded
    // copy of the same picture still counts as new.
    if (it.image.cacheKey() == image.cacheKey())
        return;
    it.image = image;
    if (it.visible)
        update();
}

void RangeView::setPosition(int item, double x, double y, double depth)
{
    Item& it = m_items[size_t(item)];
    // Floor keeps the rounding even across zero: -0.5 becomes -1, where a plain cast would give 0.
    const int nx = int(std::floor(x)), ny = int(std::floor(y));
    if (nx == it.x && ny == it.y && depth == it.depth)
        return;
    it.x = nx;
    it.y = ny;
    it.depth = depth;
    if (it.visible)
        update();
}

void RangeView::setVisible(int item, bool visible)
{
    Item& it = m_items[size_t(item)];
    if (it.visible == visible)
        return;
    it.visible = visible;
    update();
}

void RangeView::setTwips(int twipsX, int twipsY)
{
    m_twipsX = std::max(1, twipsX);
    m_twipsY = std::max(1, twipsY);
}

void RangeView::drawNow()
{
    // Unlike update, repaint draws before returning, so successive frames are each drawn instead
    // of merging into one.
    if (isVisible())
        repaint();
}

void RangeView::setPictureSize(QSize size)
{
    m_pictureSize = size;
    update();
}

QPointF RangeView::toPicture(const QPointF& viewPoint) const
{
    const QSize picture = pictureSize();
    if (width() <= 0 || height() <= 0 || picture == size())
        return viewPoint;
    // In a view twice the picture's size, the point (200, 100) becomes (100, 50).
    return {viewPoint.x() * picture.width() / width(), viewPoint.y() * picture.height() / height()};
}

void RangeView::render(QPainter& p) const
{
    p.fillRect(QRect(QPoint(0, 0), pictureSize()), Qt::black);
    // Pixel for pixel: no smoothing of any picture.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // Deeper first, so a smaller depth lies on top; equal depths in the order made.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_items[size_t(a)].depth > m_items[size_t(b)].depth; });
    for (int i : order) {
        const Item& it = m_items[size_t(i)];
        if (it.visible && !it.image.isNull())
            p.drawImage(QPoint(it.x, it.y), it.image);
    }
}

QImage RangeView::picture() const
{
    // At least one pixel each way, because an empty image cannot be painted on.
    QImage img(pictureSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    render(p);
    return img;
}

void RangeView::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter p(this);
    if (pictureSize() == size()) {
        render(p);
        return;
    }
    // Laid out at the picture's size, shown at the view's.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(rect(), picture());
}

void RangeView::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF q = toPicture(e->position());
    // A move reports all buttons held, a press only the one that caused it. At 15 twips a pixel, x
    // = 10 is sent as 150.
    emit MouseMove(buttonNumber(e->buttons()), shiftNumber(e->modifiers()), q.x() * m_twipsX, q.y() * m_twipsY);
}

void RangeView::mousePressEvent(QMouseEvent* e)
{
    const QPointF q = toPicture(e->position());
    emit MouseDown(buttonNumber(e->button()), shiftNumber(e->modifiers()), q.x() * m_twipsX, q.y() * m_twipsY);
}

}  // namespace rw

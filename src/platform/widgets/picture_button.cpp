/*
 * Paints a push button in layers and keeps an up or down value beside Qt's own pressed state.
 * Either the mouse or the value can make it look down. Clicking changes the value only in toggle
 * mode, while setValue() changes it in any mode; both ways end in a repaint and valueChanged().
 */
#include "platform/widgets/picture_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace rw {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Hover makes Qt repaint the button when the mouse enters or leaves.
    setAttribute(Qt::WA_Hover);
    // Connected first, so a toggle has its new value when the screen's
    // handler of clicked() runs.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_toggle)
            setValue(m_value == Down ? Up : Down);
    });
}

PictureButton::PictureButton(const QString& caption, QWidget* parent) : PictureButton(parent)
{
    setText(caption);
}

void PictureButton::setUpPicture(const QPixmap& picture)
{
    m_up = picture;
    update();
}

void PictureButton::setDownPicture(const QPixmap& picture)
{
    m_down = picture;
    update();
}

bool PictureButton::loadUpPicture(const QString& hostPath)
{
    QPixmap p;
    const bool ok = !hostPath.isEmpty() && p.load(hostPath);
    // A failed load also clears the picture set before, so an old one does not stay behind.
    setUpPicture(ok ? p : QPixmap());
    return ok;
}

bool PictureButton::loadDownPicture(const QString& hostPath)
{
    QPixmap p;
    const bool ok = !hostPath.isEmpty() && p.load(hostPath);
    setDownPicture(ok ? p : QPixmap());
    return ok;
}

void PictureButton::setValue(int value)
{
    // Anything but 2 counts as up, so 0 and 7 are both stored as 1.
    const int v = value == Down ? Down : Up;
    // An unchanged value sends no signal, which lets handlers set each other's buttons without
    // going round in circles.
    if (v == m_value)
        return;
    m_value = v;
    update();
    emit valueChanged(m_value);
}

QSize PictureButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextShowMnemonic, this->text());
    QSize s(text.width() + 24, text.height() + 14);
    // The up picture can enlarge the hint but never shrink it below the caption and its padding.
    // The down picture has no say.
    if (!m_up.isNull())
        s = s.expandedTo(m_up.deviceIndependentSize().toSize());
    return s;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    const bool down = isShownDown();
    // Without a down picture the up one serves both states, and only the bevel and the caption
    // shift show the press. If the chosen picture is null, the gradient is drawn.
    const QPixmap& picture = down && !m_down.isNull() ? m_down : m_up;

    if (!picture.isNull()) {
        p.drawPixmap(r, picture);
    } else {
        // A plain face in the colours of the game's wooden buttons.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, down ? QColor(92, 66, 38) : QColor(176, 136, 86));
        g.setColorAt(1, down ? QColor(120, 90, 56) : QColor(112, 80, 46));
        p.fillRect(r, g);
    }
    // A bevel makes the up and down states plain even on a flat picture.
    const QColor light(255, 255, 255, down ? 40 : 120);
    const QColor dark(0, 0, 0, down ? 150 : 110);
    // Light on the top and left edges looks raised; swapping the two colours looks sunken.
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    if (!text().isEmpty()) {
        // A dark halo keeps the caption readable over any picture.
        QRect tr = r.adjusted(3, 2, -3, -2);
        if (down)
            tr.translate(1, 1);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        const QColor text = isEnabled() ? QColor(255, 248, 220) : QColor(170, 165, 150);
        p.setPen(QColor(0, 0, 0, 200));
        // Five dark copies, each shifted by a pixel, go down first and the caption is drawn over
        // them.
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1), QPoint(1, 1)})
            p.drawText(tr.translated(d), flags, this->text());
        p.setPen(text);
        p.drawText(tr, flags, this->text());
    }
    // The grey veil comes after picture and caption so that it dulls both.
    if (!isEnabled())
        p.fillRect(r, QColor(128, 128, 128, 110));
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 240, 180, 160), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // drawRect() with a one-pixel pen reaches one pixel further right and down, so -3 there
        // matches the inset of 2 at the top left.
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

}  // namespace rw

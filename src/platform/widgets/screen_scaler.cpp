/*
 * Fits a screen laid out in design coordinates to its window, keeping the proportions. A window
 * resize makes rescale() choose the scale and centre the canvas; applyTree() then walks from
 * parent to child, recording the design geometry and font of a control once and setting the scaled
 * result. Later layouts start from those records in m_designs. An event filter picks up new
 * children, and reads moves, resizes and font changes made by the screen as design values;
 * m_applying marks the scaler's own changes so that they are not read back.
 */
#include "platform/widgets/screen_scaler.h"

#include "platform/widgets/scalable.h"

#include <QChildEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
const QColor kBorder(16, 16, 14);
// The property of a control the scaler leaves to itself.
constexpr char kLeftToItself[] = "rwLeftToItself";
}

void ScreenCanvas::setBackground(const QPixmap& picture)
{
    m_background = picture;
    update();
}

void ScreenCanvas::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched from the original picture at each paint, so repeated resizing does not blur it
    // further.
    p.drawPixmap(rect(), m_background);
}

ScreenScaler::ScreenScaler(QWidget* window, QSize design)
    : QObject(window), m_window(window), m_canvas(new ScreenCanvas(window)),
      m_design(design.isValid() && !design.isEmpty() ? design : QSize(640, 480))
{
    m_canvas->setAutoFillBackground(true);
    m_canvas->setGeometry(QRect(QPoint(0, 0), m_design));
    m_canvas->installEventFilter(this);
    window->installEventFilter(this);
    rescale();
}

QRect ScreenScaler::canvasRect() const
{
    return m_canvas->geometry();
}

// Compares exact classes, not inheritance: a plain QFrame has its children scaled, while a table,
// which also inherits QFrame, arranges its own inner parts. The rwScaleChildren property lets
// other classes in.
bool ScreenScaler::isContainer(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    if (w->property("rwScaleChildren").toBool())
        return true;
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           m == &QGroupBox::staticMetaObject || m == &QLabel::staticMetaObject ||
           m == &ScreenCanvas::staticMetaObject;
}

ScreenScaler::Design ScreenScaler::fontOf(const QFont& font)
{
    Design d;
    // A font sized in pixels reports -1 points, so just one of the two sizes is filled in.
    if (font.pointSizeF() > 0)
        d.fontPoints = font.pointSizeF();
    else
        d.fontPixels = font.pixelSize();
    return d;
}

ScreenScaler::Design ScreenScaler::designFontFor(QWidget* w) const
{
    // A control without a font of its own has its parent's design font; its
    // present font may already be the parent's scaled one.
    if (!w->testAttribute(Qt::WA_SetFont)) {
        QWidget* parent = w->parentWidget();
        if (parent && parent != m_canvas) {
            const auto it = m_designs.constFind(parent);
            if (it != m_designs.constEnd())
                return *it;
        }
        return fontOf(m_canvas->font());
    }
    return fontOf(w->font());
}

void ScreenScaler::leaveToItself(QWidget* control)
{
    if (!control)
        return;
    control->setProperty(kLeftToItself, true);
    if (m_designs.remove(control) > 0)
        control->removeEventFilter(this);
}

bool ScreenScaler::leftToItself(const QWidget* control) { return control->property(kLeftToItself).toBool(); }

// Leaves a control that is already recorded alone, since its present geometry may be a scaled one.
// A parent has to be recorded before its children, because designFontFor() looks up the parent's
// record.
void ScreenScaler::capture(QWidget* w)
{
    if (m_designs.contains(w) || leftToItself(w))
        return;
    Design f = designFontFor(w);
    Design d;
    d.rect = w->geometry();
    d.fontPoints = f.fontPoints;
    d.fontPixels = f.fontPixels;
    m_designs.insert(w, d);
    w->installEventFilter(this);
    // The pointer serves only as a key here. A stale entry would be mistaken for the record of a
    // new control at the same address.
    connect(w, &QObject::destroyed, this, [this, w] { m_designs.remove(w); });
}

// At scale 2, a control designed at (10, 10) with size 100 by 20 was set to (20, 20) with 200 by
// 40. After move(30, 30) the place differs but the size does not, so the design becomes (30, 30),
// still 100 by 20.
QRect ScreenScaler::screenChange(const Design& d, const QRect& now)
{
    // move() keeps the present (scaled) size and resize() the present place;
    // only what the screen changed is taken as design coordinates.
    QRect r = d.rect;
    if (now.topLeft() != d.applied.topLeft())
        r.moveTopLeft(now.topLeft());
    if (now.size() != d.applied.size())
        r.setSize(now.size());
    return r;
}

void ScreenScaler::apply(QWidget* w)
{
    const auto it = m_designs.find(w);
    if (it == m_designs.end())
        return;
    Design& d = *it;
    // A control moved by the screen since the last layout (a hidden one
    // reports no move until it is shown) was given design coordinates.
    if (d.applied.isValid() && w->geometry() != d.applied)
        d.rect = screenChange(d, w->geometry());
    const double s = m_scale;
    // The edges are rounded rather than the width, so neighbours keep touching: at scale 1.25,
    // left 3 and width 5 run from 4 to 10, and a control designed to start at 8 starts at 10.
    const int x0 = static_cast<int>(std::lround(d.rect.left() * s));
    const int y0 = static_cast<int>(std::lround(d.rect.top() * s));
    const int x1 = static_cast<int>(std::lround((d.rect.left() + d.rect.width()) * s));
    const int y1 = static_cast<int>(std::lround((d.rect.top() + d.rect.height()) * s));
    d.applied = QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    const bool was = m_applying;
    // Setting geometry or font sends events straight back to eventFilter(), which would store
    // scaled values as design values. The earlier flag is restored afterwards, so a nested call
    // does not end an outer guard.
    m_applying = true;
    if (w->geometry() != d.applied)
        w->setGeometry(d.applied);
    QFont font = w->font();
    if (d.fontPoints > 0) {
        d.appliedPoints = std::max(1.0, d.fontPoints * s);
        if (!qFuzzyCompare(font.pointSizeF(), d.appliedPoints)) {
            font.setPointSizeF(d.appliedPoints);
            w->setFont(font);
        }
    } else if (d.fontPixels > 0) {
        d.appliedPixels = std::max(1, static_cast<int>(std::lround(d.fontPixels * s)));
        if (font.pixelSize() != d.appliedPixels) {
            font.setPixelSize(d.appliedPixels);
            w->setFont(font);
        }
    }
    // Comes after the font and inside the guard, so what the control changes on itself is not
    // taken for the screen's doing.
    if (auto* scalable = dynamic_cast<Scalable*>(w))
        scalable->setScale(s);
    m_applying = was;
}

void ScreenScaler::applyTree(QWidget* parent)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        // A child that is a window is placed in screen coordinates, not on the canvas.
        if (c->isWindow() || leftToItself(c))
            continue;
        capture(c);
        apply(c);
        if (isContainer(c))
            applyTree(c);
    }
}

void ScreenScaler::setDesignSize(QSize design)
{
    if (!design.isValid() || design.isEmpty() || design == m_design)
        return;
    m_design = design;
    rescale();
}

void ScreenScaler::rescale()
{
    if (!m_window)
        return;
    const QSize win = m_window->size();
    // The smaller ratio wins so that the whole design fits: 640 by 480 in a window of 1000 by 600
    // gives 1.25, a canvas of 800 by 600 and 100 pixels of border at each side.
    const double s = std::min(static_cast<double>(win.width()) / m_design.width(),
                              static_cast<double>(win.height()) / m_design.height());
    // A window without width or height would give 0, and toDesign() divides by the scale.
    m_scale = s > 0 ? s : 1.0;
    const int w = static_cast<int>(std::lround(m_design.width() * m_scale));
    const int h = static_cast<int>(std::lround(m_design.height() * m_scale));
    const bool was = m_applying;
    m_applying = true;
    m_canvas->setGeometry((win.width() - w) / 2, (win.height() - h) / 2, w, h);
    m_applying = was;
    applyTree(m_canvas);
    m_window->update();
}

void ScreenScaler::place(QWidget* control, const QRect& design)
{
    if (!control)
        return;
    control->setProperty(kLeftToItself, QVariant());  // placed by design: the scaler's again
    capture(control);
    Design& d = m_designs[control];
    d.rect = design;
    // An invalid rectangle keeps apply() from reading the present geometry as a move by the screen
    // and overwriting the new design.
    d.applied = QRect();
    apply(control);
    if (isContainer(control))
        applyTree(control);
}

void ScreenScaler::move(QWidget* control, const QPoint& designTopLeft)
{
    place(control, QRect(designTopLeft, designGeometry(control).size()));
}

QRect ScreenScaler::designGeometry(QWidget* control) const
{
    const auto it = m_designs.constFind(control);
    if (it == m_designs.constEnd())
        return control ? control->geometry() : QRect();
    if (it->applied.isValid() && control->geometry() != it->applied)
        return screenChange(*it, control->geometry());
    return it->rect;
}

QPoint ScreenScaler::toWindow(const QPoint& design) const
{
    return m_canvas->geometry().topLeft() +
           QPoint(static_cast<int>(std::lround(design.x() * m_scale)),
                  static_cast<int>(std::lround(design.y() * m_scale)));
}

QPoint ScreenScaler::toDesign(const QPoint& canvasPixel) const
{
    // Rounds down so that the pixels covering one design unit map to it: at 1.25, pixel 9 gives 7
    // and pixel 10 gives 8. The input is relative to the canvas, whereas toWindow() adds the
    // canvas's offset.
    return QPoint(static_cast<int>(std::floor(canvasPixel.x() / m_scale)),
                  static_cast<int>(std::floor(canvasPixel.y() / m_scale)));
}

QSize ScreenScaler::windowSizeFor(double scale) const
{
    return QSize(static_cast<int>(std::lround(m_design.width() * scale)),
                 static_cast<int>(std::lround(m_design.height() * scale)));
}

bool ScreenScaler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize) {
            rescale();
        } else if (event->type() == QEvent::Paint) {
            // The border around the canvas; the canvas paints over the rest.
            QPainter p(m_window);
            p.fillRect(m_window->rect(), kBorder);
        }
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildPolished: {
        if (w != m_canvas && !isContainer(w))
            break;
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (!child->isWidgetType())
            break;
        // A child is announced from its base constructor; it is taken on once
        // it is whole.
        QPointer<QObject> guard(child);
        QTimer::singleShot(0, this, [this, guard] {
            auto* c = qobject_cast<QWidget*>(guard.data());
            // The child may be gone by now, or already recorded by place(), a layout or the other
            // of the two child events.
            if (!c || c->isWindow() || m_designs.contains(c) || leftToItself(c))
                return;
            capture(c);
            apply(c);
            if (isContainer(c))
                applyTree(c);
        });
        break;
    }
    case QEvent::Move:
    case QEvent::Resize: {
        // A screen that moves a control gives design coordinates.
        if (m_applying || w == m_canvas)
            break;
        const auto it = m_designs.find(w);
        if (it == m_designs.end() || w->geometry() == it->applied)
            break;
        apply(w);
        if (isContainer(w))
            applyTree(w);
        break;
    }
    case QEvent::FontChange: {
        if (m_applying || w == m_canvas)
            break;
        const auto it = m_designs.find(w);
        if (it == m_designs.end())
            break;
        const QFont f = w->font();
        const bool same = it->fontPoints > 0 ? qFuzzyCompare(f.pointSizeF(), it->appliedPoints)
                                             : f.pixelSize() == it->appliedPixels;
        // A change of the parent's font also arrives here; a control without a font of its own has
        // no new design size to store.
        if (same || !w->testAttribute(Qt::WA_SetFont))
            break;
        const Design font = fontOf(f);
        it->fontPoints = font.fontPoints;
        it->fontPixels = font.fontPixels;
        // The screen's size counts as unscaled: 10 points set at scale 1.25 become 12.5.
        apply(w);
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace rw

#pragma once
// Every screen is laid out at its design size in pixels (1024x768 for a full
// screen, 630x369 for a dialog ...). The scaler keeps that layout as the window
// changes size: it scales the whole screen by one factor that keeps the aspect
// ratio, centres it and fills the rest with a dark border. Each control gets
// its scaled geometry and a scaled font, so text is drawn at the size it is
// shown and stays sharp; pictures are drawn smoothly at the scaled size.
//
// Controls are placed on canvas() in design coordinates, either directly
// (setGeometry / move before the first rescale, or any time through place())
// or through place(). Containers (plain QWidget, QFrame, QGroupBox, QLabel)
// have their children scaled as well; a control's own inner parts are left
// to it, and a control that is Scalable is told the scale. A control that
// lays itself out in the canvas's pixels (the caption strip, placed where
// the scaled screen leaves room) is left out with leaveToItself().
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace rw {

// The screen's surface at its design size, with an optional background
// picture stretched over it.
class ScreenCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScreenCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
    void setBackground(const QPixmap& picture);
    const QPixmap& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
};

class ScreenScaler : public QObject {
    Q_OBJECT
public:
    // window: the screen's window; design: its design size in pixels. The
    // canvas is created as a child of window.
    ScreenScaler(QWidget* window, QSize design);

    ScreenCanvas* canvas() const { return m_canvas; }
    QSize designSize() const { return m_design; }
    // A screen whose design grows or shrinks with what it shows (the
    // conversation box with its text): lays everything out again.
    void setDesignSize(QSize design);
    double scale() const { return m_scale; }
    // Where the canvas sits in the window.
    QRect canvasRect() const;

    // Places a control (a descendant of the canvas) at a design rectangle
    // (a control left to itself is taken back).
    void place(QWidget* control, const QRect& design);
    void move(QWidget* control, const QPoint& designTopLeft);
    // The control's design rectangle (its present rectangle when unknown).
    QRect designGeometry(QWidget* control) const;
    // A design point of the canvas in window pixels, and back.
    QPoint toWindow(const QPoint& design) const;
    QPoint toDesign(const QPoint& canvasPixel) const;

    // The control (a child of the canvas) keeps the geometry and font its
    // screen gives it, in the canvas's pixels: the scaler neither scales nor
    // moves it, now or when the window changes size.
    void leaveToItself(QWidget* control);
    static bool leftToItself(const QWidget* control);

    // Window size that shows the design at the given scale.
    QSize windowSizeFor(double scale) const;

    // Lays everything out for the window's present size.
    void rescale();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Design {
        QRect rect;            // design pixels
        double fontPoints = -1;  // design font size; -1 when given in pixels
        int fontPixels = -1;
        QRect applied;         // what the scaler last set
        double appliedPoints = -1;
        int appliedPixels = -1;
    };
    static Design fontOf(const QFont& font);
    static QRect screenChange(const Design& d, const QRect& now);
    Design designFontFor(QWidget* w) const;
    void capture(QWidget* w);
    void apply(QWidget* w);
    void applyTree(QWidget* parent);
    static bool isContainer(const QWidget* w);

    QPointer<QWidget> m_window;
    ScreenCanvas* m_canvas;
    QSize m_design;
    double m_scale = 1.0;
    QHash<QWidget*, Design> m_designs;
    bool m_applying = false;
};

}  // namespace rw

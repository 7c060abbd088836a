#pragma once
// The push button used for nearly every button of the game: a caption over an
// up or a down picture, stretched to the button. Its pressed state (value 1
// up, 2 down) lets screens use it as a toggle or as one of a set of options.
#include <QAbstractButton>
#include <QPixmap>

namespace rw {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int Up = 1;
    static constexpr int Down = 2;

    explicit PictureButton(QWidget* parent = nullptr);
    PictureButton(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption) { setText(caption); }
    QString caption() const { return text(); }

    // Pictures are optional: a button without them draws a plain raised or
    // sunken face.
    void setUpPicture(const QPixmap& picture);
    void setDownPicture(const QPixmap& picture);
    // Loads a picture file (host path); a missing file leaves no picture.
    bool loadUpPicture(const QString& hostPath);
    bool loadDownPicture(const QString& hostPath);
    const QPixmap& upPicture() const { return m_up; }
    const QPixmap& downPicture() const { return m_down; }

    // 1 up, 2 down. A screen sets it to show a toggle or a chosen option down.
    int value() const { return m_value; }
    void setValue(int value);

    // A toggle button flips its value between up and down on every click,
    // before clicked() is sent.
    void setToggle(bool on) { m_toggle = on; }
    bool isToggle() const { return m_toggle; }

    // True while it is drawn down: held by the mouse or its value is down.
    bool isShownDown() const { return isDown() || m_value == Down; }

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_up;
    QPixmap m_down;
    int m_value = Up;
    bool m_toggle = false;
};

}  // namespace rw

/*
 * Filters key presses sent to widgets and acts on the full-screen and volume keys, letting other
 * keys through. A volume key changes m_volume, passes the effective level to the mixer and shows
 * the level in a label on the window that got the key. A single-shot timer removes the label.
 */
#include "ui/window_keys.h"

#include "platform/media/audio_output.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace rw {

namespace {
constexpr int DisplayMs = 1500;
}

WindowKeys::WindowKeys(AudioOutput& output, int startLevel, QObject* parent)
    : QObject(parent), m_output(output), m_volume(startLevel)
{
    m_output.setVolume(m_volume.effective());
    m_hide.setSingleShot(true);
    m_hide.setInterval(DisplayMs);
    connect(&m_hide, &QTimer::timeout, this, [this] {
        if (m_display)
            m_display->deleteLater();
        // deleteLater leaves the label alive until the event loop gets to it, so the pointer is
        // cleared now and the next key makes a new one.
        m_display = nullptr;
    });
}

QLabel* WindowKeys::volumeDisplay() const
{
    return m_display;
}

QWidget* WindowKeys::screenOf(QWidget* w)
{
    QWidget* window = w->window();
    // Goes down one step only: for a dialog over another dialog the result is the lower dialog.
    if (qobject_cast<QDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

void WindowKeys::toggleFullScreen(QWidget* window)
{
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (key->key()) {
    case Qt::Key_F11:
        // A held F11 is swallowed but toggles once, or the window would flicker between the two
        // states.
        if (!key->isAutoRepeat())
            toggleFullScreen(screenOf(widget));
        return true;
    case Qt::Key_F9:
    case Qt::Key_VolumeDown:
        m_volume.down();
        break;
    case Qt::Key_F10:
    case Qt::Key_VolumeUp:
        m_volume.up();
        break;
    case Qt::Key_F12:
    case Qt::Key_VolumeMute:
        if (key->isAutoRepeat())
            return true;
        m_volume.toggleOff();
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    m_output.setVolume(m_volume.effective());
    showVolume(widget->window());
    return true;
}

void WindowKeys::showVolume(QWidget* window)
{
    if (m_display && m_display->window() != window) {
        m_display->deleteLater();
        m_display = nullptr;
    }
    // Also null when the label went with its window, as m_display is a QPointer.
    if (!m_display) {
        m_display = new QLabel(window);
        m_display->setObjectName(QStringLiteral("volumeDisplay"));
        m_display->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_display->setStyleSheet(QStringLiteral(
            "QLabel { color: #f4ecd8; background: rgba(20, 16, 10, 190); border-radius: 6px; padding: 6px 12px;"
            " font: bold 14pt 'DejaVu Sans'; }"));
    }
    m_display->setText(m_volume.text());
    m_display->adjustSize();
    // In a window 1024 wide a label 120 wide lands at x = 888, leaving 16 at the right.
    m_display->move(window->width() - m_display->width() - 16, 16);
    m_display->show();
    m_display->raise();
    // Restarts the 1500 ms, so repeated presses keep the label up.
    m_hide.start();
}

}  // namespace rw

#include "platform/compositor/mouse_flush.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace rw {

namespace {

bool isMouseInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Swallows the window's mouse input until its marker has come round twice:
// posted events go before the window system's in every turn of the loop, so
// by the second marker every message queued at the start has been seen.
class Discarder : public QObject {
public:
    explicit Discarder(QWidget* window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (++m_turns < 2)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        else {
            QCoreApplication::instance()->removeEventFilter(this);
            m_window = nullptr;
            deleteLater();
        }
        return true;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!isMouseInput(e->type()) || !m_window)
            return false;
        if (o == m_window || o == m_window->windowHandle())
            return true;
        auto* w = qobject_cast<QWidget*>(o);
        return w && m_window->isAncestorOf(w);
    }

private:
    QPointer<QWidget> m_window;
    int m_turns = 0;
};

bool startDiscarding(QWidget* window)
{
    if (!window || !QCoreApplication::instance())
        return false;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove}) {
        QCoreApplication::removePostedEvents(window, t);
        for (QWidget* child : window->findChildren<QWidget*>())
            QCoreApplication::removePostedEvents(child, t);
    }
    new Discarder(window);
    return true;
}

}  // namespace

void discardPendingMouseInput(QWidget* window) { startDiscarding(window); }

void discardPendingMouseInputNow(QWidget* window)
{
    if (!startDiscarding(window))
        return;
    // The discarder's two markers come round in these two turns.
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents();
}

}  // namespace rw

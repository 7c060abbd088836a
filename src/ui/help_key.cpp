/*
 * Sends F1 pressed in a widget to showHelp with that widget's window and swallows the key; without
 * showHelp the key passes on. m_open is held just for that call.
 */
#include "ui/help_key.h"

#include <QKeyEvent>
#include <QWidget>

namespace rw {

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && watched->isWidgetType() && m_ctx.showHelp) {
        if (!m_open) {  // F1 inside the help itself does nothing more
            m_open = true;
            m_ctx.showHelp(static_cast<QWidget*>(watched)->window());
            m_open = false;
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rw

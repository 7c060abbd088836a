/*
 * Catches the help key ahead of the widget it was meant for and opens help for that widget's
 * window, one at a time.
 */
#include "ui/help_key.h"

#include <QKeyEvent>
#include <QWidget>

namespace rw {

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Read as a key event only after the type test below has passed.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress && m_ctx.keys.is(keyaction::Help, BindableKey(key->key(), int(key->modifiers())))
        && watched->isWidgetType() && m_ctx.showHelp) {
        if (!m_open) {  // the key inside the help itself does nothing more
            m_open = true;
            m_ctx.showHelp(static_cast<QWidget*>(watched)->window());
            m_open = false;
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rw

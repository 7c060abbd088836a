/*
 * Undoes one override cursor and clears the parent's own, if there is one.
 */
#include "ui/screen_pointer.h"

#include <QApplication>
#include <QWidget>

namespace rw {

void RestoreNormalPointer(QWidget* screen)
{
    QApplication::restoreOverrideCursor();
    if (screen && screen->parentWidget())
        screen->parentWidget()->unsetCursor();
}

}  // namespace rw

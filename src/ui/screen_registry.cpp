#include "ui/screen_registry.h"

#include <QApplication>
#include <QDialog>

#include <memory>

namespace rw {

void ScreenRegistry::showModal(const QString& name)
{
    const auto it = m_factories.constFind(name.toLower());
    if (it == m_factories.constEnd() || !m_ctx)
        return;
    QWidget* owner = m_owner ? m_owner : QApplication::activeWindow();
    QDialog* dialog = it.value()(*m_ctx, owner);
    if (!dialog)
        return;
    // A screen that stays loaded between its showings is only hidden when it closes.
    std::unique_ptr<QDialog> owned(dialog->property("rwStaysLoaded").toBool() ? nullptr : dialog);
    dialog->setModal(true);
    if (beforeShow)
        beforeShow(name, dialog);
    dialog->exec();
}

}  // namespace rw

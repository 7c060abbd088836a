#include "ui/screen_registry.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

namespace rw {

namespace {

// The text box the player is typing in: the focus widget of the active
// window, when it takes text.
QWidget* typingBox()
{
    QWidget* w = QApplication::focusWidget();
    if (!w || !w->isVisible() || !w->window()->isActiveWindow())
        return nullptr;
    if (const auto* e = qobject_cast<QLineEdit*>(w))
        return e->isReadOnly() ? nullptr : w;
    if (const auto* e = qobject_cast<QTextEdit*>(w))
        return e->isReadOnly() ? nullptr : w;
    if (const auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->isReadOnly() ? nullptr : w;
    return nullptr;
}

// Closes the box when the screen it was shown over is hidden or goes.
class CloseWith : public QObject {
public:
    CloseWith(QWidget* screen, QDialog* box) : QObject(box), m_box(box) { screen->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_box->isVisible())
            m_box->reject();
        return false;
    }

private:
    QDialog* m_box;
};

// A box that opens by itself (a remark of the guide on a timer) while the
// player types in a text box of another screen: it shows over that screen
// and stays until its own buttons close it (or that screen closes), but the
// keyboard stays where the player is typing. A modal box would take every
// key, and a space would press its Exit.
void showBeside(QDialog* dialog, QWidget* typing)
{
    QWidget* screen = typing->window();
    const QRect where = dialog->geometry();
    dialog->setParent(screen, dialog->windowFlags());  // the screen's own modality does not block its child
    dialog->setGeometry(where);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    new CloseWith(screen, dialog);
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->show();
    // Some platforms activate every window they show; the typing goes on.
    screen->activateWindow();
    typing->setFocus(Qt::ActiveWindowFocusReason);
    if (dialog->isVisible())
        loop.exec();
}

}  // namespace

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
    QWidget* typing = dialog->property(kOpensUnasked).toBool() ? typingBox() : nullptr;
    if (typing && typing->window() != owner) {
        if (beforeShow)
            beforeShow(name, dialog);
        showBeside(dialog, typing);
        return;
    }
    dialog->setModal(true);
    if (beforeShow)
        beforeShow(name, dialog);
    dialog->exec();
}

}  // namespace rw

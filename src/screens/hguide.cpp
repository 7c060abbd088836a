/*
 * Shows a rich-text page read from the content folder, with a button to leave it. The constructor
 * builds the view and runs Form_Load, which tries to load the page; a failure is only noted in
 * m_noPage, and showEvent acts on it later.
 */
#include "screens/hguide.h"

#include "core/file_report.h"
#include "core/names.h"
#include "core/paths.h"
#include "platform/richtext/rich_text_view.h"
#include "platform/widgets/picture_button.h"
#include "ui/screen_pointer.h"
#include "ui/screen_registry.h"

#include <QApplication>

namespace rw {

Hguide::Hguide(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QStringLiteral("hguide.bmp"))
{
    setWindowTitle(QStringLiteral("Hunters Guide"));
    RichTextBox1 = put(new RichTextView, QRect(40, 64, 934, 460));
    RichTextBox1->setStyleSheet(QStringLiteral("QTextBrowser { background: #fbf6e8; color: #2a1c0e; border: 1px solid #8a7350; }"));
    Closebut = put(new PictureButton(QStringLiteral("Exit")), QRect(814, 540, 160, 46));
    connect(Closebut, &QAbstractButton::clicked, this, &Hguide::Closebut_Click);
    Form_Load();
}

void Hguide::registerScreen(ScreenRegistry& registry)
{
    registry.add(QString::fromLatin1(screen::Guide), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Hguide(ctx, owner); });
}

void Hguide::Form_Load()
{
    placeOverOwner();
    const QString page = hostPath(gs().ContentRoot + QStringLiteral("data\\safety.rtf"));
    if (!RichTextBox1->loadFile(page)) {
        // No page to read: the file is named and the guide closes again as
        // soon as it is shown, back to the hunt.
        reportUnreadableFile(ctx().messages, page);
        // Closing here would come too early: Form_Load runs inside the constructor, before the
        // dialog is shown.
        m_noPage = true;
    }
    RestoreNormalPointer(this);
}

void Hguide::Closebut_Click() { accept(); }

void Hguide::showEvent(QShowEvent* e)
{
    GameDialog::showEvent(e);
    // Queued, so that reject() runs from the event loop and not in the middle of the show event.
    if (m_noPage)
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
}

}  // namespace rw

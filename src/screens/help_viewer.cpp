/*
 * Shows one HTML file in a text browser with a Close button, doing all its work in the
 * constructor: size the window, build the layout, then load the file or put a message in its
 * place.
 */
#include "screens/help_viewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rw {

HelpViewer::HelpViewer(const QString& hostPath, QWidget* owner) : QDialog(owner), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Ridgewild Help"));
    // Inside the game's window, whatever its size (600 high at 800 x 600).
    QSize size(760, 620);
    if (owner) {
        const QRect area = owner->window()->geometry();
        // Leaves a 40 pixel margin in all, but never goes under 320 x 240: an 800 x 600 owner
        // gives 760 x 560.
        size = size.boundedTo(area.size() - QSize(40, 40)).expandedTo(QSize(320, 240));
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    } else {
        resize(size);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    QFile f(hostPath);
    // A directory, a file of 16 MB or more, or one that fails to open gets the message, and
    // m_loaded stays false.
    if (QFileInfo(hostPath).isFile() && f.size() < 16 * 1024 * 1024 && f.open(QIODevice::ReadOnly)) {
        // Set before the HTML, so that relative picture names resolve beside the document.
        m_browser->setSearchPaths({QFileInfo(hostPath).absolutePath()});
        m_browser->setHtml(QString::fromUtf8(f.readAll()));
        m_loaded = true;
    } else {
        m_browser->setPlainText(QStringLiteral("The help document could not be found:\n") + hostPath);
    }
}

}  // namespace rw

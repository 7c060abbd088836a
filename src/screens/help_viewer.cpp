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
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    QFile f(hostPath);
    if (QFileInfo(hostPath).isFile() && f.size() < 16 * 1024 * 1024 && f.open(QIODevice::ReadOnly)) {
        m_browser->setSearchPaths({QFileInfo(hostPath).absolutePath()});
        m_browser->setHtml(QString::fromUtf8(f.readAll()));
        m_loaded = true;
    } else {
        m_browser->setPlainText(QStringLiteral("The help document could not be found:\n") + hostPath);
    }
}

}  // namespace rw

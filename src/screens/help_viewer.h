#pragma once
// The program's help: the help document of the content (an HTML document named
// ridgewild.hlp) in a window of its own, opened by F1 and the Help buttons.
#include <QDialog>
#include <QString>

class QTextBrowser;

namespace rw {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    HelpViewer(const QString& hostPath, QWidget* owner);
    QTextBrowser* browser() const { return m_browser; }
    bool loaded() const { return m_loaded; }

private:
    QTextBrowser* m_browser;
    bool m_loaded = false;
};

}  // namespace rw

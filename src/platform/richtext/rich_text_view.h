#pragma once
// A read-only, scrollable view of a rich-text document (the hunter's guide).
#include "platform/widgets/scalable.h"

#include <QByteArray>
#include <QTextBrowser>

namespace rw {

class RichTextView : public QTextBrowser, public Scalable {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);

    // Loads an RTF file (a host path). A missing or unreadable file leaves the
    // view empty and returns false.
    bool loadFile(const QString& hostPath);
    // Shows RTF text held in memory.
    void setRtf(const QByteArray& rtf);
    const QString& fileName() const { return m_fileName; }

    // The screen's scale: the document is rebuilt with its sizes multiplied,
    // so text is drawn at the size it is shown, not magnified.
    void setScale(double scale) override;

private:
    void rebuild();

    QByteArray m_rtf;
    QString m_fileName;
    double m_scale = 1.0;
};

}  // namespace rw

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

    // A large document is read on a worker thread, so the screen never
    // freezes: true from the start of such a read until documentReady().
    bool isReading() const { return m_reading; }
    // Documents up to this size are read at once.
    static constexpr qsizetype kReadInPlaceBytes = 256 * 1024;

signals:
    // The document in hand is shown (at once for a small one).
    void documentReady();

private:
    void rebuild();
    void adopt(QTextDocument* doc);

    QByteArray m_rtf;
    QString m_fileName;
    double m_scale = 1.0;
    quint64 m_generation = 0;  // which rebuild a finished read belongs to
    bool m_reading = false;
    double m_keepScroll = -1;  // relative scroll position to restore once shown
};

}  // namespace rw

#include "platform/richtext/rich_text_view.h"

#include "platform/richtext/rtf_reader.h"

#include <QFile>
#include <QScrollBar>
#include <QTextDocument>

namespace rw {

namespace {
// The guide is a few pages; anything far larger is not a document for this view.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
}  // namespace

RichTextView::RichTextView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    document()->setUndoRedoEnabled(false);
}

bool RichTextView::loadFile(const QString& hostPath)
{
    m_fileName = hostPath;
    m_rtf.clear();
    QFile f(hostPath);
    bool ok = false;
    if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxFileBytes) {
        m_rtf = f.readAll();
        ok = f.error() == QFileDevice::NoError;
        if (!ok)
            m_rtf.clear();
    }
    rebuild();
    return ok;
}

void RichTextView::setRtf(const QByteArray& rtf)
{
    m_fileName.clear();
    m_rtf = rtf;
    rebuild();
}

void RichTextView::setScale(double scale)
{
    if (scale <= 0 || qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    const int pos = verticalScrollBar()->value();
    const int max = std::max(1, verticalScrollBar()->maximum());
    rebuild();
    verticalScrollBar()->setValue(pos * verticalScrollBar()->maximum() / max);
}

void RichTextView::rebuild()
{
    if (m_rtf.isEmpty()) {
        document()->clear();
        return;
    }
    RtfOptions options;
    options.scale = m_scale;
    readRtf(m_rtf, *document(), options);
    moveCursor(QTextCursor::Start);
}

}  // namespace rw

#include "platform/richtext/rich_text_view.h"

#include "platform/richtext/rtf_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>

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
    // Read-only text shows no caret: the mouse selects, the keys scroll.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setCursorWidth(0);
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
    const int max = verticalScrollBar()->maximum();
    m_keepScroll = max > 0 ? double(verticalScrollBar()->value()) / max : 0;
    rebuild();
}

void RichTextView::rebuild()
{
    const quint64 generation = ++m_generation;
    RtfOptions options;
    options.scale = m_scale;
    if (m_rtf.size() <= kReadInPlaceBytes) {
        // Read into a document of its own, then shown: no layout work
        // while it is being filled.
        auto* doc = new QTextDocument;
        doc->setUndoRedoEnabled(false);
        if (!m_rtf.isEmpty())
            readRtf(m_rtf, *doc, options);
        adopt(doc);
        return;
    }
    // A large document is read on a worker thread and shown when it is
    // ready; the view stays empty (and the screen alive) until then.
    m_reading = true;
    adopt(new QTextDocument);
    m_reading = true;
    QPointer<RichTextView> self(this);
    QThread* home = thread();
    const QByteArray data = m_rtf;
    QThreadPool::globalInstance()->start([self, generation, data, options, home] {
        auto* doc = new QTextDocument;
        doc->setUndoRedoEnabled(false);
        readRtf(data, *doc, options);
        doc->moveToThread(home);
        QObject* anchor = QCoreApplication::instance();
        if (!anchor) {
            delete doc;
            return;
        }
        QMetaObject::invokeMethod(anchor, [self, generation, doc] {
            if (!self || self->m_generation != generation) {
                delete doc;
                return;
            }
            self->m_reading = false;
            self->adopt(doc);
        }, Qt::QueuedConnection);
    });
}

void RichTextView::adopt(QTextDocument* doc)
{
    // The text control may delete the document it replaces itself.
    const QPointer<QTextDocument> old = document();
    doc->setParent(this);
    doc->setDefaultFont(font());
    setDocument(doc);
    setCursorWidth(0);
    if (old && old != doc && old->parent() == this)
        old->deleteLater();
    moveCursor(QTextCursor::Start);
    if (m_reading)
        return;
    if (m_keepScroll >= 0) {
        verticalScrollBar()->setValue(int(m_keepScroll * verticalScrollBar()->maximum()));
        m_keepScroll = -1;
    }
    emit documentReady();
}

}  // namespace rw

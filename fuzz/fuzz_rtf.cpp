// Rich text: any bytes read into a document, which is then laid out at the
// guide's width as the view would show it.
#include "fuzz_support.h"
#include "platform/richtext/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app(true);
    QTextDocument doc;
    rw::RtfOptions options;
    options.scale = size > 0 ? 0.5 + (data[0] % 4) * 0.5 : 1.0;
    (void)rw::readRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), doc, options);
    doc.setTextWidth(600);
    (void)doc.documentLayout()->documentSize();
    (void)doc.toPlainText();
    return 0;
}

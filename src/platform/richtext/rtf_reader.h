#pragma once
// A reader of rich-text (RTF) documents as word processors write them:
// paragraphs and line breaks, bold, italic, underline, font size, the font
// and colour tables, alignment, indents, Windows-1252 and Unicode characters,
// tabs, tables and PNG or JPEG pictures. Everything else (style sheets,
// document information, other kinds of picture, any "\*" group, unknown
// words) is skipped without harm; a damaged file gives
// whatever could be read before the damage, never a crash.
#include <QByteArray>

class QTextDocument;

namespace rw {

struct RtfOptions {
    // Multiplies font sizes and indents: the view rebuilds the document at
    // the screen's scale so that text stays crisp.
    double scale = 1.0;
    // Groups nested deeper than this are skipped.
    int maxDepth = 128;
};

// Fills doc (cleared first) from data. Returns false when data does not start
// like an RTF document; doc then holds the data as plain text.
bool readRtf(const QByteArray& data, QTextDocument& doc, const RtfOptions& options = {});

// The character of a Windows-1252 byte.
char16_t windows1252(unsigned char byte);

}  // namespace rw

#pragma once
// The free-format reader of every comma-separated file of the game: values end
// at a comma or a line break, blanks around a value are ignored, and a value
// that starts with a double quote runs to the closing quote ("" inside quotes
// stands for one quote). Errors are raised in the classic numbering: 53 when
// the file is missing, 62 when reading past the end, 13 for a whole number that
// is not a number, 6 for one outside the 16-bit range, 59 for a value longer
// than any file of the game holds (a damaged or foreign file).
//
// A file is read as it is consumed, a piece at a time, so a huge file in
// place of a small one costs neither time nor memory beyond what is read.
#include "core/checked.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

namespace rw {

class ValueReader {
public:
    // The longest value (or line) any file of the game holds, in bytes.
    static constexpr qsizetype kMaxValueBytes = 64 * 1024;

    // Opens a file by host path; it is read as values are taken.
    static ValueReader open(const QString& hostPath);
    // A reader over text already in memory (tests, generated data).
    explicit ValueReader(QByteArray data);

    QString readText();
    Int readInt();
    Long readLong();
    double readReal();
    // Reads the rest of the current line and drops it.
    void skipLine();
    // Reads the rest of the current line as it stands.
    QString readLine();
    bool atEnd() { return !have(m_pos); }

    // Converts one value's text as the reader does for a whole number.
    static Int toInt(const QString& text);
    static double toReal(const QString& text);

private:
    ValueReader(std::shared_ptr<QIODevice> source);
    QString takeValue();
    void consumeLineBreak();
    bool isLineBreak(qsizetype p);
    bool isBlank(qsizetype p);
    char at(qsizetype p) const { return m_data[p - m_base]; }
    // True when the byte at stream offset p is there, reading on as needed.
    bool have(qsizetype p);
    void append(QByteArray& value, char c) const;
    QString decode(const QByteArray& bytes) const;

    std::shared_ptr<QIODevice> m_source;  // null once the file is read to its end
    QByteArray m_data;                    // the bytes from stream offset m_base on
    qsizetype m_base = 0;
    qsizetype m_pos = 0;                  // stream offset of the next byte
    bool m_utf8 = true;
};

}  // namespace rw

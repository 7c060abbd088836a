#pragma once
// The free-format reader of every comma-separated file of the game: values end
// at a comma or a line break, blanks around a value are ignored, and a value
// that starts with a double quote runs to the closing quote ("" inside quotes
// stands for one quote). Errors are raised in the classic numbering: 53 when
// the file is missing, 62 when reading past the end, 13 for a whole number that
// is not a number, 6 for one outside the 16-bit range.
#include "core/checked.h"

#include <QByteArray>
#include <QString>

namespace rw {

class ValueReader {
public:
    // Opens a file by host path and reads it whole.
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
    bool atEnd() const { return m_pos >= m_data.size(); }

    // Converts one value's text as the reader does for a whole number.
    static Int toInt(const QString& text);
    static double toReal(const QString& text);

private:
    QString takeValue();
    void consumeLineBreak();
    bool isLineBreak(qsizetype p) const;
    QString decode(const QByteArray& bytes) const;

    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_utf8 = true;
};

}  // namespace rw

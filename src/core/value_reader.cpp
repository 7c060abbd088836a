#include "core/value_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace rw {

ValueReader ValueReader::open(const QString& hostPath)
{
    QFile f(hostPath);
    if (!QFileInfo(hostPath).isFile())
        raise(QFileInfo(hostPath).absoluteDir().exists() ? err::FileNotFound : err::PathNotFound);
    if (!f.open(QIODevice::ReadOnly))
        raise(err::PermissionDenied);
    return ValueReader(f.readAll());
}

ValueReader::ValueReader(QByteArray data) : m_data(std::move(data))
{
    // Files written by old tools are in the Windows code page; ours are UTF-8.
    auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(dec(m_data));
    m_utf8 = !dec.hasError();
}

QString ValueReader::decode(const QByteArray& bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

bool ValueReader::isLineBreak(qsizetype p) const
{
    return p < m_data.size() && (m_data[p] == '\r' || m_data[p] == '\n');
}

void ValueReader::consumeLineBreak()
{
    if (m_pos >= m_data.size())
        return;
    const char c = m_data[m_pos++];
    // "\r\n" and "\n\r" are one line break each.
    if (m_pos < m_data.size() && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n') && m_data[m_pos] != c)
        ++m_pos;
}

QString ValueReader::takeValue()
{
    if (atEnd())
        raise(err::InputPastEnd);
    while (m_pos < m_data.size() && (m_data[m_pos] == ' ' || m_data[m_pos] == '\t'))
        ++m_pos;

    QByteArray value;
    if (m_pos < m_data.size() && m_data[m_pos] == '"') {
        ++m_pos;
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos++];
            if (c == '"') {
                if (m_pos < m_data.size() && m_data[m_pos] == '"') {
                    value += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        // Anything between the closing quote and the separator is dropped.
        while (m_pos < m_data.size() && m_data[m_pos] != ',' && !isLineBreak(m_pos))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && m_data[m_pos] != ',' && !isLineBreak(m_pos))
            ++m_pos;
        value = m_data.mid(start, m_pos - start);
        while (!value.isEmpty() && (value.back() == ' ' || value.back() == '\t'))
            value.chop(1);
    }

    if (m_pos < m_data.size() && m_data[m_pos] == ',') {
        ++m_pos;
        // A comma that ends a line takes the line break with it.
        qsizetype p = m_pos;
        while (p < m_data.size() && (m_data[p] == ' ' || m_data[p] == '\t'))
            ++p;
        if (isLineBreak(p)) {
            m_pos = p;
            consumeLineBreak();
        }
    } else {
        consumeLineBreak();
    }
    return decode(value);
}

QString ValueReader::readText() { return takeValue(); }

double ValueReader::toReal(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        raise(err::TypeMismatch);
    return v;
}

Int ValueReader::toInt(const QString& text)
{
    return Int::fromReal(toReal(text));
}

Int ValueReader::readInt() { return toInt(takeValue()); }

Long ValueReader::readLong() { return Long::fromReal(toReal(takeValue())); }

double ValueReader::readReal() { return toReal(takeValue()); }

void ValueReader::skipLine() { (void)readLine(); }

QString ValueReader::readLine()
{
    if (atEnd())
        raise(err::InputPastEnd);
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && !isLineBreak(m_pos))
        ++m_pos;
    const QByteArray line = m_data.mid(start, m_pos - start);
    consumeLineBreak();
    return decode(line);
}

}  // namespace rw

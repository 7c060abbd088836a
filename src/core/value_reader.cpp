#include "core/value_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace rw {

namespace {
// Bytes read from a file at a time. Every data file and saved game of the
// game is smaller, so the text decision below sees the whole file.
constexpr qint64 kChunk = 256 * 1024;

bool validUtf8(const QByteArray& bytes, bool mayBeCut)
{
    QByteArray b = bytes;
    // A piece may end inside a character: the last three bytes are left to
    // the decision only when they complete one.
    if (mayBeCut) {
        qsizetype cut = b.size();
        for (int back = 1; back <= 3 && back <= b.size(); ++back) {
            const auto c = static_cast<unsigned char>(b[b.size() - back]);
            if ((c & 0xC0) == 0xC0) {
                const int need = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2);
                if (need > back)
                    cut = b.size() - back;
                break;
            }
            if ((c & 0x80) == 0)
                break;
        }
        b.truncate(cut);
    }
    auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(dec(b));
    return !dec.hasError();
}
}  // namespace

ValueReader ValueReader::open(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile())
        raise(info.absoluteDir().exists() ? err::FileNotFound : err::PathNotFound);
    auto f = std::make_shared<QFile>(hostPath);
    if (!f->open(QIODevice::ReadOnly))
        raise(err::PermissionDenied);
    return ValueReader(std::shared_ptr<QIODevice>(std::move(f)));
}

ValueReader::ValueReader(std::shared_ptr<QIODevice> source) : m_source(std::move(source))
{
    // Files written by old tools are in the Windows code page; ours are UTF-8.
    m_data = m_source->read(kChunk);
    if (m_data.size() < kChunk)
        m_source.reset();
    m_utf8 = validUtf8(m_data, m_source != nullptr);
}

ValueReader::ValueReader(QByteArray data) : m_data(std::move(data))
{
    m_utf8 = validUtf8(m_data, false);
}

bool ValueReader::have(qsizetype p)
{
    while (p >= m_base + m_data.size()) {
        if (!m_source)
            return false;
        // What lies before the next byte has been taken already.
        const qsizetype consumed = std::min(m_pos - m_base, m_data.size());
        if (consumed > 0) {
            m_data.remove(0, consumed);
            m_base += consumed;
        }
        const QByteArray more = m_source->read(kChunk);
        if (more.size() < kChunk)
            m_source.reset();
        if (more.isEmpty())
            return false;
        m_data += more;
    }
    return true;
}

QString ValueReader::decode(const QByteArray& bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void ValueReader::append(QByteArray& value, char c) const
{
    if (value.size() >= kMaxValueBytes)
        raise(err::BadRecordLength);
    value += c;
}

bool ValueReader::isLineBreak(qsizetype p)
{
    return have(p) && (at(p) == '\r' || at(p) == '\n');
}

bool ValueReader::isBlank(qsizetype p)
{
    return have(p) && (at(p) == ' ' || at(p) == '\t');
}

void ValueReader::consumeLineBreak()
{
    if (!have(m_pos))
        return;
    const char c = at(m_pos++);
    // "\r\n" and "\n\r" are one line break each.
    if (isLineBreak(m_pos) && at(m_pos) != c)
        ++m_pos;
}

QString ValueReader::takeValue()
{
    if (atEnd())
        raise(err::InputPastEnd);
    while (isBlank(m_pos))
        ++m_pos;

    QByteArray value;
    if (have(m_pos) && at(m_pos) == '"') {
        ++m_pos;
        while (have(m_pos)) {
            const char c = at(m_pos++);
            if (c == '"') {
                if (have(m_pos) && at(m_pos) == '"') {
                    append(value, '"');
                    ++m_pos;
                    continue;
                }
                break;
            }
            append(value, c);
        }
        // Anything between the closing quote and the separator is dropped
        // (as long as a value may be).
        for (qsizetype dropped = 0; have(m_pos) && at(m_pos) != ',' && !isLineBreak(m_pos); ++m_pos)
            if (++dropped > kMaxValueBytes)
                raise(err::BadRecordLength);
    } else {
        while (have(m_pos) && at(m_pos) != ',' && !isLineBreak(m_pos))
            append(value, at(m_pos++));
        while (!value.isEmpty() && (value.back() == ' ' || value.back() == '\t'))
            value.chop(1);
    }

    if (have(m_pos) && at(m_pos) == ',') {
        ++m_pos;
        // A comma that ends a line takes the line break with it.
        qsizetype p = m_pos;
        while (isBlank(p)) {
            ++p;
            if (p - m_pos > kMaxValueBytes)
                raise(err::BadRecordLength);
        }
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
    QByteArray line;
    while (have(m_pos) && !isLineBreak(m_pos))
        append(line, at(m_pos++));
    consumeLineBreak();
    return decode(line);
}

}  // namespace rw

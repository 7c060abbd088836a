/*
 * Reads the speaker table and the cue scripts from a folder into one LineSources, and reads length
 * and format data out of WAV files. loadLineSources drives the text side: it parses speakers, then
 * the shared lines, then one file per world, and only then cross-checks speakers and line counts,
 * since those checks need everything loaded. Loaders and parsers return an empty optional on
 * success and a message on failure, while the WAV functions return the result and put the message
 * in an optional out parameter. Lookups return pointers into the loaded lists, so these hold only
 * while the lists stay unchanged.
 */
#include "lines_source.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace rw::sound {

// Cue names match without regard to case, so [Intro] and [intro] are the same cue. parseLinesFile
// relies on this to refuse duplicates.
const CueLines* LinesFile::find(const QString& cue) const
{
    for (const CueLines& c : cues)
        if (c.cue.compare(cue, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Set and letter joined with a dash form both the perWorld key and the file name, as in base-P and
// base-P.lines. The order matters: the first world sets the line count the others are compared
// with, and allCues lists cues in this order.
QList<WorldKey> allWorlds()
{
    return {{QStringLiteral("base"), QStringLiteral("P")}, {QStringLiteral("base"), QStringLiteral("D")},
            {QStringLiteral("base"), QStringLiteral("B")}, {QStringLiteral("base"), QStringLiteral("Y")},
            {QStringLiteral("exp"), QStringLiteral("P")},  {QStringLiteral("exp"), QStringLiteral("D")},
            {QStringLiteral("exp"), QStringLiteral("T")},  {QStringLiteral("exp"), QStringLiteral("Y")}};
}

const Speaker* LineSources::speaker(const QString& id) const
{
    for (const Speaker& s : speakers)
        if (s.id == id)
            return &s;
    return nullptr;
}

static QString at(const QString& file, int line) { return QStringLiteral("%1:%2").arg(file).arg(line); }

// Appends to out, so ids already in the list count as duplicates too. Stops at the first bad row,
// leaving the earlier speakers in out.
std::optional<QString> parseSpeakers(const QString& text, const QString& fileName, QList<Speaker>& out)
{
    const QStringList rows = text.split('\n');
    for (int i = 0; i < rows.size(); ++i) {
        // Trimming also removes the carriage return that splitting on a newline leaves in files
        // with CRLF endings.
        const QString row = rows[i].trimmed();
        if (row.isEmpty() || row.startsWith('#'))
            continue;
        const QStringList f = row.split(QRegularExpression(QStringLiteral("\\s+")));
        bool okSpeed = false, okPitch = false;
        Speaker s;
        // With any other field count both ok flags stay false, so the row falls into the same
        // error as a number that does not parse.
        if (f.size() == 6) {
            s.id = f[0];
            s.voice = f[1];
            s.speed = f[2].toInt(&okSpeed);
            s.pitch = f[3].toInt(&okPitch);
            s.picture = f[4];
            s.role = f[5];
        }
        // Speed must lie in 80..450 and pitch in 0..99, ends included.
        if (!okSpeed || !okPitch || s.speed < 80 || s.speed > 450 || s.pitch < 0 || s.pitch > 99)
            return QStringLiteral("%1: expected \"id voice speed pitch picture role\"").arg(at(fileName, i + 1));
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_+-]+$"));
        if (!safe.match(s.voice).hasMatch() || !safe.match(s.picture).hasMatch() || !safe.match(s.id).hasMatch())
            return QStringLiteral("%1: names may hold only letters, digits, _ + -").arg(at(fileName, i + 1));
        for (const Speaker& o : out)
            if (o.id == s.id)
                return QStringLiteral("%1: speaker %2 given twice").arg(at(fileName, i + 1), s.id);
        out << s;
    }
    if (out.isEmpty())
        return QStringLiteral("%1: no speakers").arg(fileName);
    return std::nullopt;
}

// A [cue] row opens a cue and the rows after it add lines to it until the next one. A file with no
// cues at all is accepted, so a world file may hold nothing but comments.
std::optional<QString> parseLinesFile(const QString& text, const QString& fileName, LinesFile& out)
{
    out.name = fileName;
    const QStringList rows = text.split('\n');
    CueLines* current = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty() || row.startsWith('#'))
            continue;
        if (row.startsWith('[')) {
            if (!row.endsWith(']') || row.size() < 3)
                return QStringLiteral("%1: a cue is written [cue]").arg(at(fileName, i + 1));
            // Trimming inside the brackets means "[ ]" passes the length test above but ends up
            // empty and is refused below.
            const QString cue = row.mid(1, row.size() - 2).trimmed();
            if (cue.contains('"') || cue.isEmpty())
                return QStringLiteral("%1: bad cue name").arg(at(fileName, i + 1));
            if (out.find(cue))
                return QStringLiteral("%1: cue [%2] given twice in this file").arg(at(fileName, i + 1), cue);
            out.cues.append({cue, {}});
            // Appending may move the list's storage, so the pointer is taken afresh after each
            // append and never kept across one.
            current = &out.cues.last();
            continue;
        }
        // Only the first colon separates speaker from text: "guide: meet at 5:30" keeps "meet at
        // 5:30" whole. A result of 0 means an empty speaker name, -1 no colon.
        const qsizetype colon = row.indexOf(':');
        if (!current)
            return QStringLiteral("%1: a line before the first [cue]").arg(at(fileName, i + 1));
        if (colon <= 0)
            return QStringLiteral("%1: expected \"speaker: text\"").arg(at(fileName, i + 1));
        VoiceLine l;
        l.speaker = row.left(colon).trimmed();
        // The file and row are kept with the line so that checks made after parsing can still
        // point at its source.
        l.where = at(fileName, i + 1);
        for (const QString& p : row.mid(colon + 1).split('|'))
            l.pieces << p.trimmed();
        // The first piece must be real text, because "@" stands for a paragraph break in
        // joinLineText. Later pieces may be "@" or empty.
        if (l.pieces.size() > 3 || l.pieces.first().isEmpty() || l.pieces.first() == QLatin1String("@"))
            return QStringLiteral("%1: a line has one to three pieces and starts with text").arg(l.where);
        // Tested before the append, so the 51st line is accepted and the 52nd refused.
        if (current->lines.size() >= 51)
            return QStringLiteral("%1: a cue holds at most 51 lines").arg(l.where);
        current->lines << l;
    }
    // Has to wait for the end of the file, as a cue's lines come after its header.
    for (const CueLines& c : out.cues)
        if (c.lines.isEmpty())
            return QStringLiteral("%1: cue [%2] has no lines").arg(fileName, c.cue);
    return std::nullopt;
}

static std::optional<QString> readText(const QString& path, QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
    text = QString::fromUtf8(f.readAll());
    return std::nullopt;
}

// On failure out may already be partly filled, so callers should use it only when no message is
// returned. Each world file must exist, even if it adds nothing to the shared lines.
std::optional<QString> loadLineSources(const QString& folder, LineSources& out)
{
    const QString dir = folder.endsWith('/') ? folder : folder + '/';
    QString text;
    if (auto e = readText(dir + QStringLiteral("speakers.txt"), text))
        return e;
    if (auto e = parseSpeakers(text, QStringLiteral("speakers.txt"), out.speakers))
        return e;
    if (auto e = readText(dir + QStringLiteral("shared.lines"), text))
        return e;
    if (auto e = parseLinesFile(text, QStringLiteral("shared.lines"), out.shared))
        return e;
    for (const WorldKey& w : allWorlds()) {
        const QString name = w.set + '-' + w.letter + QStringLiteral(".lines");
        if (auto e = readText(dir + name, text))
            return e;
        LinesFile lf;
        if (auto e = parseLinesFile(text, name, lf))
            return e;
        out.perWorld.insert(w.set + '-' + w.letter, lf);
    }
    auto checkSpeakers = [&](const LinesFile& lf) -> std::optional<QString> {
        for (const CueLines& c : lf.cues)
            for (const VoiceLine& l : c.lines)
                if (!out.speaker(l.speaker))
                    return QStringLiteral("%1: unknown speaker \"%2\"").arg(l.where, l.speaker);
        return std::nullopt;
    };
    if (auto e = checkSpeakers(out.shared))
        return e;
    for (const LinesFile& lf : std::as_const(out.perWorld))
        if (auto e = checkSpeakers(lf))
            return e;
    // One links table serves every world, so a cue has the same number of
    // lines in every world.
    for (const QString& cue : allCues(out)) {
        // -1 marks that no world has been looked at yet; the first one sets the count and the
        // place quoted in the error.
        qsizetype count = -1;
        QString first;
        for (const WorldKey& w : allWorlds()) {
            const CueLines* c = cueFor(out, w, cue);
            if (!c)
                return QStringLiteral("cue [%1] has no lines for world %2-%3: add it to shared.lines or to every world file")
                    .arg(cue, w.set, w.letter);
            if (count < 0) {
                count = c->lines.size();
                // Taking first() relies on parseLinesFile having refused cues without lines.
                first = c->lines.first().where;
            } else if (c->lines.size() != count) {
                return QStringLiteral("%1: cue [%2] has %3 lines here but %4 at %5; every world needs the same count")
                    .arg(c->lines.first().where, cue)
                    .arg(c->lines.size())
                    .arg(count)
                    .arg(first);
            }
        }
    }
    return std::nullopt;
}

// A world's own cue replaces the shared one entirely; their lines are not merged. Returns null
// when neither has it.
const CueLines* cueFor(const LineSources& src, const WorldKey& w, const QString& cue)
{
    const auto it = src.perWorld.constFind(w.set + '-' + w.letter);
    if (it != src.perWorld.constEnd())
        if (const CueLines* c = it->find(cue))
            return c;
    return src.shared.find(cue);
}

// Lists each cue once, ignoring case and keeping the spelling met first, with the shared cues
// ahead of those found only in world files.
QStringList allCues(const LineSources& src)
{
    QStringList cues;
    QSet<QString> seen;
    auto add = [&](const LinesFile& lf) {
        for (const CueLines& c : lf.cues)
            if (!seen.contains(c.cue.toLower())) {
                seen.insert(c.cue.toLower());
                cues << c.cue;
            }
    };
    add(src.shared);
    for (const WorldKey& w : allWorlds()) {
        const auto it = src.perWorld.constFind(w.set + '-' + w.letter);
        if (it != src.perWorld.constEnd())
            add(*it);
    }
    return cues;
}

// "Stop", "@", "Look" gives "Stop", two CRLF pairs, then " Look", as the third piece is joined
// with a space in either case. A plain second piece is also joined with a space.
QString joinLineText(const QString& t1, const std::optional<QString>& t2, const std::optional<QString>& t3)
{
    QString s = t1.trimmed();
    if (t2) {
        if (*t2 == QLatin1String("@"))
            s += QStringLiteral("\r\n\r\n");
        else
            s += ' ' + t2->trimmed();
    }
    if (t3)
        s += ' ' + t3->trimmed();
    return s;
}

// Leaves out the break marker and empty pieces, so neither is spoken nor adds a double space.
QString spokenText(const VoiceLine& line)
{
    QStringList parts;
    for (const QString& p : line.pieces)
        if (p != QLatin1String("@") && !p.isEmpty())
            parts << p;
    return parts.join(' ');
}

qint64 WavInfo::lengthMs() const
{
    const qint64 frameBytes = qint64(channels) * (bitsPerSample / 8);
    if (frameBytes <= 0 || sampleRate <= 0)
        return 0;
    // Whole frames are counted first, then scaled in 64 bits. 44100 bytes of 16-bit mono at 22050
    // Hz are 22050 frames, so 1000 ms; fractions are dropped.
    return (dataBytes / frameBytes) * 1000 / sampleRate;
}

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, and stops at the first
// data chunk. The format chunk must come before it. The error pointer may be null.
std::optional<WavInfo> parseWavHeader(const QByteArray& b, QString* error)
{
    auto fail = [&](const char* why) -> std::optional<WavInfo> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return fail("not a RIFF WAVE file");
    WavInfo w;
    bool haveFmt = false;
    qint64 pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk, so that much must be present both
            // by its stated size and in the buffer.
            if (size < 16 || body + 16 > b.size())
                return fail("short fmt chunk");
            const quint16 format = qFromLittleEndian<quint16>(b.constData() + body);
            if (format != 1)
                return fail("not PCM");
            w.channels = qFromLittleEndian<quint16>(b.constData() + body + 2);
            w.sampleRate = int(qFromLittleEndian<quint32>(b.constData() + body + 4));
            w.bitsPerSample = qFromLittleEndian<quint16>(b.constData() + body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt)
                return fail("data before fmt");
            w.dataOffset = body;
            // espeak-ng writing to a pipe leaves a huge size; take what is there.
            w.dataBytes = std::min<qint64>(size, b.size() - body);
            if (w.channels <= 0 || w.sampleRate <= 0 || (w.bitsPerSample != 8 && w.bitsPerSample != 16))
                return fail("unsupported sample format");
            return w;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6. The sum is 64-bit, so a
        // huge size ends the loop instead of wrapping round.
        pos = body + size + (size & 1);
    }
    return fail("no data chunk");
}

std::optional<WavInfo> readWavInfo(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    // The header and the chunk list are small; the data size comes from the
    // header and the file size, so only the first bytes are read.
    QByteArray head = f.read(4096);
    auto info = parseWavHeader(head, error);
    if (!info)
        return std::nullopt;
    // parseWavHeader limited dataBytes to what the 4096-byte head holds, so the length is worked
    // out again against the whole file. The size field is the four bytes just before the data. The
    // data chunk's header must lie within the head, or parsing has already failed.
    const qint64 size = std::min<qint64>(qFromLittleEndian<quint32>(head.constData() + info->dataOffset - 4),
                                         f.size() - info->dataOffset);
    info->dataBytes = size;
    return info;
}

}  // namespace rw::sound

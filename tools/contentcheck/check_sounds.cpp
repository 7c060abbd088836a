// Voice lines and sounds: every cue the game says has lines in every world of
// both content sets, every line's stretch lies inside its sound file, every
// speaker picture and every sound file the game asks for exists, and the
// animal sound table covers every id the encounter asks for.
#include "check.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/schema.h"
#include "core/table_lookup.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <map>
#include <optional>

namespace {

// Two checks compare the sound tables of both content sets with the WAV files they point into. One
// follows a spoken cue from the links table to its line numbers, then to the row for that number
// in a world's lines table, and so to a stretch of a sound file and a speaker picture. The other
// looks for sound files under fixed names and tests the animal stretches by id. Both measure files
// through a cache of lengths, so a missing or bad file is reported once per check however many
// rows use it. Problems are collected in the context and the work goes on.
struct SetInfo {
    const char* dbase;
    QStringList letters;
    QStringList codes;  // world codes, for the ambient sound a<code>.wav
};

// Built on the first call and kept for the life of the program, so callers may hold the reference
// while they loop.
const QList<SetInfo>& sets()
{
    // The letters choose the lines tables and the codes choose the ambient sounds. They are walked
    // in separate loops, so a changed world needs both edited: the sets differ in B with Bitter
    // against T with Teton.
    static const QList<SetInfo> s{{"Dbase", {"P", "D", "B", "Y"}, {"Piedmo", "Dakota", "Bitter", "Yukon"}},
                                  {"Xdbase", {"P", "D", "T", "Y"}, {"Piedmo", "Dakota", "Teton", "Yukon"}}};
    return s;
}

// Every cue the program says, the conversations at the "@" hotspots and the
// terrain remarks.
QStringList spokenCues()
{
    // These strings are matched against the Hypname column of the links table, so a new cue must
    // be added here or its lines go unchecked.
    QStringList c{"Entry",    "chstand",  "smallg",   "mediumg",  "largeg",   "target",   "Stand",    "escape",
                  "bodyfind", "anymiss",  "leftmiss", "rtmiss",   "highmiss", "lowmiss",  "goodhit",  "almost",
                  "toomuch",  "bodyhit",  "tracking", "newstand", "nongame",  "protect",  "notag",    "filltag",
                  "wweapon",  "alltags",  "endlodge", "endCamp",  "endday",   "endrange", "huntover", "endhuntf",
                  "endhunts", "nomoney",  "already",  "thankyou", "oconfirm", "chtag",    "hosttag1", "hosttag2",
                  "hnomoney", "2choice",  "ftag",     "gconfirm", "score100", "score75",  "score50",  "scorew",
                  "chweap",   "guide",    "outfitter", "camptalk"};
    for (int t = 1; t <= 6; ++t)
        c << QStringLiteral("terrain%1").arg(t);
    return c;
}

// Length in milliseconds of a PCM WAV file, from its header.
std::optional<qint64> wavLengthMs(const QString& path, QString& why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = f.errorString();
        return std::nullopt;
    }
    // Only the start of the file is read, because the chunk headers are enough. The header of the
    // data chunk must begin within these 4096 bytes; the samples may run far beyond them.
    const QByteArray b = f.read(4096);
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        why = QStringLiteral("not a WAV file");
        return std::nullopt;
    }
    int channels = 0, rate = 0, bits = 0;
    qint64 pos = 12;
    // A chunk header is eight bytes, a four-letter id and a little-endian size, and must lie
    // wholly in the buffer before it is read.
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        if (id == "fmt " && pos + 24 <= b.size()) {
            // Format tag 1 is plain PCM. The length below is worked out from a fixed number of
            // bytes per frame, which does not hold for compressed sound.
            if (qFromLittleEndian<quint16>(b.constData() + pos + 8) != 1) {
                why = QStringLiteral("not PCM");
                return std::nullopt;
            }
            channels = qFromLittleEndian<quint16>(b.constData() + pos + 10);
            rate = int(qFromLittleEndian<quint32>(b.constData() + pos + 12));
            bits = qFromLittleEndian<quint16>(b.constData() + pos + 22);
        } else if (id == "data") {
            // Channels and bits are still zero if no format chunk came first, so the frame size is
            // zero and the test below stops a division by zero.
            const qint64 frame = qint64(channels) * (bits / 8);
            if (frame <= 0 || rate <= 0) {
                why = QStringLiteral("bad format chunk");
                return std::nullopt;
            }
            // A header may claim more than the file holds; the length then counts only the bytes
            // present after the chunk header.
            const qint64 bytes = std::min<qint64>(size, f.size() - pos - 8);
            // Whole frames first, then milliseconds, both rounded down. For mono 16-bit sound at
            // 22050 Hz, 44100 bytes are 22050 frames, which gives 1000 ms.
            return bytes / frame * 1000 / rate;
        }
        // RIFF chunks are padded to an even length: a chunk of 27 bytes moves the position by 8 +
        // 27 + 1 = 36.
        pos += 8 + size + (size & 1);
    }
    why = QStringLiteral("no data chunk");
    return std::nullopt;
}

// Cache of sound lengths for one run of a check. It holds the context by reference, so it must not
// outlive it.
struct Lengths {
    rw::check::Context& c;
    std::map<QString, std::optional<qint64>> known;
    // Length of a content sound file; reports a missing or bad file once.
    std::optional<qint64> of(const QString& rel, const QString& why)
    {
        // The key is in lower case because the existence test ignores letter case too; two
        // spellings of one file share an entry.
        const auto it = known.find(rel.toLower());
        if (it != known.end())
            return it->second;
        std::optional<qint64> len;
        if (!c.exists(rel)) {
            c.missing(rel, why);
        } else {
            // Kept apart from the reason passed in, which says who wants the file; this one says
            // what is wrong with it.
            QString bad;
            len = wavLengthMs(c.path(rel), bad);
            if (!len)
                c.problem(QStringLiteral("%1: %2").arg(rel, bad));
        }
        // A failure is stored as well, as an empty length, and that is what keeps later callers
        // from reporting the file again.
        known[rel.toLower()] = len;
        return len;
    }
};

// Stays silent when the length is unknown, since the cache has reported that file. The end may
// equal the length: in a 1000 ms file 0..1000 passes, while 500..500 is empty and fails.
void checkStretch(rw::check::Context& c, Lengths& lengths, const QString& rel, qint64 start, qint64 end, const QString& what)
{
    const auto len = lengths.of(rel, what);
    if (!len)
        return;
    if (start < 0 || end <= start || end > *len)
        c.problem(QStringLiteral("%1: stretch %2..%3 ms is not inside %4 (%5 ms)").arg(what).arg(start).arg(end).arg(rel).arg(*len));
}

// The cache and the picture list are shared by both sets, so a file used in both is reported once.
void checkVoices(rw::check::Context& c)
{
    Lengths lengths{c, {}};
    QSet<QString> pictures;
    for (const SetInfo& s : sets()) {
        const QString links = c.tablePath(QString::fromLatin1(s.dbase), rw::schema::links::file());
        if (!QFileInfo(links).isFile()) {
            c.missing(links, "links table");
            // Skips this set only; the next one is still checked.
            continue;
        }
        try {
            rw::DataTable t;
            t.setFileName(links);
            t.open();
            for (const QString& cue : spokenCues()) {
                t.setOrder(rw::schema::links::Sequence);
                // The table stays open while the filter changes from cue to cue, so the rows must
                // be walked from the first again each time.
                t.setFilter(rw::equalsFilter(rw::schema::links::Hypname, cue));
                QList<int> lines;
                for (t.moveFirst(); !t.eof(); t.moveNext())
                    lines << t.field(rw::schema::links::ConvName).toInt();
                if (lines.isEmpty())
                    c.problem(QStringLiteral("%1 Clinks.isd: cue \"%2\" has no lines").arg(s.dbase, cue));
                if (lines.size() > 51)
                    c.problem(QStringLiteral("%1 Clinks.isd: cue \"%2\" has more than 51 lines").arg(s.dbase, cue));
                for (const QString& letter : s.letters) {
                    const QString table = c.tablePath(QString::fromLatin1(s.dbase), rw::schema::lines::file(letter));
                    if (!QFileInfo(table).isFile()) {
                        c.missing(table, "lines table");
                        continue;
                    }
                    rw::DataTable l;
                    l.setFileName(table);
                    l.open();
                    for (int n : lines) {
                        l.setFilter(rw::equalsFilter(rw::schema::lines::ConvName, n));
                        // Moves to the first row the new filter lets through; being at the end
                        // right after this means that no row has the number.
                        l.moveFirst();
                        const QString what = QStringLiteral("%1 %2snoun.isd line %3 of \"%4\"").arg(s.dbase, letter).arg(n).arg(cue);
                        if (l.eof()) {
                            c.problem(what + QStringLiteral(": no row"));
                            // Without a row there are no fields to test, whereas a row with empty
                            // text still has its stretch and picture checked.
                            continue;
                        }
                        if (l.text(QStringLiteral("Engtext1")).isEmpty())
                            c.problem(what + QStringLiteral(": no text"));
                        checkStretch(c, lengths, QStringLiteral("sound\\") + l.text(rw::schema::lines::WaveFile) + QStringLiteral(".wav"),
                                     l.field(rw::schema::lines::Engstart).toLongLong(), l.field(rw::schema::lines::Engend).toLongLong(),
                                     what);
                        const QString pic = QStringLiteral("art\\") + l.text(rw::schema::lines::Whopic) + QStringLiteral(".bmp");
                        if (!pictures.contains(pic)) {
                            // Entered before the file is looked for, so a missing picture is
                            // reported on its first use only.
                            pictures.insert(pic);
                            if (!c.exists(pic))
                                c.missing(pic, "speaker picture");
                        }
                    }
                    l.close();
                }
            }
            t.close();
        } catch (const std::exception& e) {
            // An exception ends the check of this set at the cue it had reached; the other set
            // still gets its turn.
            c.problem(QStringLiteral("%1 voice tables: %2").arg(s.dbase, QString::fromUtf8(e.what())));
        }
    }
}

// Fixed file names are asked for only to have a missing or unreadable file reported, so most of
// the lengths returned here are dropped.
void checkSounds(rw::check::Context& c)
{
    Lengths lengths{c, {}};
    for (const SetInfo& s : sets())
        for (const QString& code : s.codes) {
            // An empty length has been reported already and skips the test below, which accepts
            // 4600 ms and reports 4599.
            const auto len = lengths.of(QStringLiteral("sound\\a") + code + QStringLiteral(".wav"), "world sound");
            // A stretch of 600 to 4000 ms is played from a random start.
            if (len && *len < 4600)
                c.problem(QStringLiteral("sound\\a%1.wav is only %2 ms long").arg(code).arg(*len));
        }
    for (int n = 1; n <= 9; ++n) {
        lengths.of(QStringLiteral("sound\\wepsnd%1.wav").arg(n), "gun sound");
        lengths.of(QStringLiteral("sound\\reload%1.wav").arg(n), "reload sound at the range");
    }
    for (int n = 7; n <= 12; ++n)
        lengths.of(QStringLiteral("sound\\item%1.wav").arg(n), "call sound");
    lengths.of(QStringLiteral("sound\\cregstr.wav"), "store register sound");
    lengths.of(QStringLiteral("sound\\moving.wav"), "sound of an animal that comes");

    // Species n sounds its first call (id n) or its second (id n + 16).
    QList<int> ids;
    // Sixteen species with two calls give 32 ids; species 3, for example, uses 3 and 19.
    for (int id = 1; id <= 32; ++id)
        ids << id;
    for (const SetInfo& s : sets()) {
        const QString table = c.tablePath(QString::fromLatin1(s.dbase), rw::schema::sounds::file());
        if (!QFileInfo(table).isFile()) {
            c.missing(table, "animal sound table");
            continue;
        }
        try {
            rw::DataTable t;
            t.setFileName(table);
            t.open();
            for (int id : ids) {
                t.setFilter(rw::equalsFilter(rw::schema::sounds::ID, id));
                t.moveFirst();
                const QString what = QStringLiteral("%1 Asounds.isd ID %2").arg(s.dbase).arg(id);
                if (t.eof()) {
                    c.problem(what + QStringLiteral(": no row"));
                    continue;
                }
                // All the ids point into one sound file, so its header is read once and the rows
                // differ only in their start and stop.
                checkStretch(c, lengths, QStringLiteral("sound\\animals.wav"), t.field(rw::schema::sounds::AnimalStart).toLongLong(),
                             t.field(rw::schema::sounds::AnimalStop).toLongLong(), what);
            }
            t.close();
        } catch (const std::exception& e) {
            c.problem(QStringLiteral("%1 Asounds.isd: %2").arg(s.dbase, QString::fromUtf8(e.what())));
        }
    }
}

// Constructing these objects at program start enters the checks in the registry; nothing here
// calls the two functions directly.
const rw::check::Registrar voices("voices", checkVoices);
const rw::check::Registrar soundFiles("sounds", checkSounds);

}  // namespace

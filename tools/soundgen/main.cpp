// rw_soundgen --lines DIR --out CONTENT_ROOT --cache DIR [--jobs N]
//
// Speaks every voice line with espeak-ng, lays the lines end to end in one
// sound file per speaker (and per world for a world's own lines), writes the
// links table Clinks.isd and the lines tables <letter>snoun.isd of both
// content sets, draws the speaker pictures, and synthesises the animal
// sounds (animals.wav and Asounds.isd), the world ambience, the gun, reload,
// call and register sounds.
//
// Spoken lines are cached under the cache folder by a hash of voice, speed,
// pitch, text, the espeak-ng version and the options it is run with: only new
// or changed lines are spoken again. Outputs whose bytes would not change are
// not rewritten.
#include "fontlib/content_fonts.h"
#include "audio.h"
#include "lines_source.h"
#include "portraits.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/schema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <map>

using namespace rw::sound;

namespace {

// Silence of this length opens each speech file and follows each line in it. It is far longer than
// the millisecond of rounding in msFloor and msCeil, so a stretch that starts or ends slightly
// wide takes in silence and not a neighbouring line.
constexpr double kGapSeconds = 0.15;
// Applied to each spoken line on its own before the lines are joined, so a quiet voice and a loud
// one reach the same peak within a game.
constexpr double kVoicePeakDb = -3.0;
constexpr double kEffectPeakDb = -3.0;
// Sits 3 dB under the effects, which makes the ambience peak about 0.7 times theirs.
constexpr double kAmbientPeakDb = -6.0;
constexpr double kAmbientSeconds = 64.0;

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Counters for the closing summary. Spoken and cached count distinct speech jobs; written and
// unchanged count output files, as only writeIfChanged touches those two.
struct Stats {
    int written = 0, unchanged = 0, spoken = 0, cached = 0;
} stats;

// Every output file goes through here. A missing file fails to open and so counts as changed, and
// comparing sizes first avoids reading an old file that cannot match. Returns false only when the
// new bytes could not be put in place.
bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes) {
        ++stats.unchanged;
        return true;
    }
    // The old file must not be held open while commit() replaces it, which Windows can refuse.
    old.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed or short write
    // leaves the previous output as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        err() << "rw_soundgen: cannot write " << path << ": " << f.errorString() << '\n';
        return false;
    }
    ++stats.written;
    return true;
}

// The buffer is taken by value because finishLevel changes it in place. The name carries no
// extension, and root must end in a slash.
bool writeSound(const QString& root, const QString& name, Buffer b, double peakDb)
{
    finishLevel(b, peakDb);
    return writeIfChanged(root + QStringLiteral("sound/") + name + QStringLiteral(".wav"), wavBytes(b));
}

// A data table is written to a scratch file first and copied over the
// installed template only when its bytes differ.
bool writeTable(const QString& scratchDir, const QString& path, const QString& table, const QList<rw::DataColumn>& cols,
                const QList<QVariantList>& rows)
{
    // Tables of both content sets can share a file name and thus a scratch name. That works
    // because the calls run one after another and each removes its scratch file before comparing.
    const QString tmp = scratchDir + QFileInfo(path).fileName() + QStringLiteral(".tmp");
    try {
        // A scratch file left by an interrupted run must not be mixed into the new table.
        QFile::remove(tmp);
        rw::DataTableWriter w(tmp, table, cols);
        for (const QVariantList& r : rows)
            w.addRow(r);
        // The table is complete only after this call. The writer also goes out of scope at the end
        // of the try block, before the file is read back.
        w.finish();
    } catch (const std::exception& e) {
        err() << "rw_soundgen: cannot write table " << path << ": " << e.what() << '\n';
        return false;
    }
    QFile f(tmp);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(tmp);
    return writeIfChanged(path, bytes);
}

// --- speaking -------------------------------------------------------------

struct SpeechJob {
    // One distinct recording to make. No two jobs may share a cacheFile: speakAll derives the
    // .part and .txt names from it, and parallel processes would overwrite each other's files. The
    // keyFile map in main ensures this.
    QString voice;
    int speed = 0, pitch = 0;
    QString text;
    QString cacheFile;
};

bool writeTextFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed when the function returns, so the text has left Qt's buffer before
    // espeak-ng is started on it.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString espeakVersion()
{
    // An empty result means espeak-ng could not be run, did not finish in 20 seconds or reported
    // an error; main stops on it. Otherwise the text becomes part of each cache key, so another
    // version of the synthesiser has every line spoken again.
    QProcess p;
    p.start(QStringLiteral("espeak-ng"), {QStringLiteral("--version")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The options every line is spoken with beside voice, speed and pitch.
// espeak-ng 1.52 draws the breath and noise of a voice from a random number
// seeded anew on every run, unless told to use a fixed seed (-D, which 1.51
// lacks: its numbers always start the same).
QStringList espeakFixedOptions()
{
    // Support is found by looking for the option in the help text, not by comparing version
    // numbers. If the help cannot be had the list stays empty. The result is also part of the
    // cache key, so gaining or losing the option leads to fresh recordings.
    QProcess p;
    p.start(QStringLiteral("espeak-ng"), {QStringLiteral("--help")});
    QStringList options;
    if (p.waitForFinished(20000)) {
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& line : help.split('\n'))
            if (line.startsWith(QLatin1String("-D")) && line.contains(QLatin1String("deterministic"), Qt::CaseInsensitive))
                options << QStringLiteral("-D");
    }
    return options;
}

// Runs up to `parallel` espeak-ng processes at once for the jobs that have no cache file yet. A
// line that fails makes the result false but the others still run, so one run reports all of them
// and keeps the good recordings. `parallel` must be at least 1, or the loop would reach
// running.front() with nothing running; main clamps it.
bool speakAll(const std::vector<SpeechJob>& jobs, const QStringList& fixedOptions, int parallel)
{
    std::vector<const SpeechJob*> todo;
    for (const SpeechJob& j : jobs) {
        // Existence is proof enough: the name is a hash of all that shapes the sound, and a
        // recording gets this name only after its process has ended well.
        if (QFileInfo::exists(j.cacheFile))
            ++stats.cached;
        else
            todo.push_back(&j);
    }
    std::size_t next = 0;
    struct Running {
        // A QProcess can be neither copied nor moved, so it is held by pointer while the vector
        // shifts its entries.
        std::unique_ptr<QProcess> proc;
        const SpeechJob* job;
    };
    std::vector<Running> running;
    bool ok = true;
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && int(running.size()) < parallel) {
            const SpeechJob* j = todo[next++];
            auto proc = std::make_unique<QProcess>();
            const QString part = j->cacheFile + QStringLiteral(".part");
            // The text goes in a file of its own, so no line can be taken for an
            // option. Not through standard input: espeak-ng 1.52 reading a pipe
            // speaks the same line differently from run to run.
            const QString textFile = j->cacheFile + QStringLiteral(".txt");
            if (!writeTextFile(textFile, j->text.toUtf8() + '\n')) {
                err() << "rw_soundgen: cannot write " << textFile << '\n';
                return false;
            }
            proc->start(QStringLiteral("espeak-ng"), fixedOptions + QStringList{QStringLiteral("-v"), j->voice, QStringLiteral("-s"),
                                                                                 QString::number(j->speed), QStringLiteral("-p"),
                                                                                 QString::number(j->pitch), QStringLiteral("-w"), part,
                                                                                 QStringLiteral("-f"), textFile});
            if (!proc->waitForStarted(10000)) {
                err() << "rw_soundgen: cannot start espeak-ng (is it installed?)\n";
                QFile::remove(textFile);
                return false;
            }
            running.push_back({std::move(proc), j});
        }
        // Waits for the oldest process, not for whichever ends first. A short line that is already
        // done keeps its slot until those started before it have been collected.
        Running& r = running.front();
        r.proc->waitForFinished(120000);
        const QString part = r.job->cacheFile + QStringLiteral(".part");
        // A clean exit is not enough: the output file must be there too, as it is about to be
        // renamed.
        if (r.proc->exitStatus() != QProcess::NormalExit || r.proc->exitCode() != 0 || !QFileInfo::exists(part)) {
            err() << "rw_soundgen: espeak-ng failed for \"" << r.job->text << "\": "
                  << QString::fromUtf8(r.proc->readAllStandardError()) << '\n';
            ok = false;
        } else {
            // QFile::rename does not overwrite, so the target has to be out of the way first.
            // Speaking into .part and renaming keeps a half-written recording from being taken as
            // cached on the next run.
            QFile::remove(r.job->cacheFile);
            QFile::rename(part, r.job->cacheFile);
            ++stats.spoken;
        }
        QFile::remove(r.job->cacheFile + QStringLiteral(".txt"));
        // Must stay last in the loop body, since erasing the front entry ends the life of what r
        // refers to.
        running.erase(running.begin());
    }
    return ok;
}

// Turns one cached recording into a trimmed, levelled and faded buffer ready to be joined to
// others. Returns nothing when the file cannot be read or has an unexpected format.
std::optional<Buffer> loadSpokenWav(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    QString why;
    const auto info = parseWavHeader(b, &why);
    // The samples are copied into the speech file as they are, with no resampling or mixing down,
    // so anything but 16-bit mono at kRate would play at the wrong speed or as noise.
    if (!info || info->channels != 1 || info->bitsPerSample != 16 || info->sampleRate != kRate) {
        err() << "rw_soundgen: unexpected speech file " << path << ": " << why << '\n';
        return std::nullopt;
    }
    Buffer out;
    const qint64 n = info->dataBytes / 2;
    out.reserve(std::size_t(n));
    // Dividing by 32768 maps the 16-bit range onto -1 up to just under 1. The bytes are read as
    // little-endian, as WAV stores them, whatever the machine.
    for (qint64 i = 0; i < n; ++i)
        out.push_back(float(qFromLittleEndian<qint16>(b.constData() + info->dataOffset + 2 * i)) / 32768.0f);
    // espeak-ng pads its output with silence; keep 20 ms around the speech.
    const float floor = 0.004f;
    // [a, e) is the stretch to keep. The threshold of 0.004 is about 131 steps of a 16-bit sample
    // and is applied before levelling, so it works on the loudness espeak-ng produced. The a < e
    // tests also end both scans on an all-silent recording.
    std::size_t a = 0, e = out.size();
    while (a < e && std::fabs(out[a]) < floor)
        ++a;
    while (e > a && std::fabs(out[e - 1]) < floor)
        --e;
    const std::size_t pad = std::size_t(kRate / 50);
    // The indexes are unsigned, so the test comes before the subtraction: with a pad of 441
    // samples, speech starting at 300 keeps everything from 0 instead of wrapping to a huge index.
    a = a > pad ? a - pad : 0;
    e = std::min(out.size(), e + pad);
    Buffer trimmed(out.begin() + qsizetype(a), out.begin() + qsizetype(e));
    // Only a recording without any samples gets here, as the padding keeps up to 20 ms even of a
    // silent one. A tenth of a second of silence stands in, so the line still has a stretch of its
    // own.
    if (trimmed.empty())
        trimmed = Buffer(std::size_t(kRate / 10), 0.0f);
    finishLevel(trimmed, kVoicePeakDb);
    // The high-pass above may leave a click at the cut; fade 5 ms in and out.
    const std::size_t fade = std::min<std::size_t>(trimmed.size() / 2, std::size_t(kRate / 200));
    // The ramp is 110 samples long at 22050 Hz, and the first and last samples become exactly
    // zero. Limiting it to half the length keeps the two ramps from overlapping on a very short
    // buffer.
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        trimmed[i] *= g;
        trimmed[trimmed.size() - 1 - i] *= g;
    }
    return trimmed;
}

// Starts are rounded down and ends up, so a stretch in whole milliseconds never cuts into its
// sound. Sample 3307 lies at 149.98 ms: as a start it becomes 149, as an end 150.
qint64 msFloor(qint64 sample) { return sample * 1000 / kRate; }
qint64 msCeil(qint64 sample) { return (sample * 1000 + kRate - 1) / kRate; }

QString captionFor(const QString& role)
{
    static const std::map<QString, QString> names{{"guide", "Guide"},
                                                  {"outfitter", "Outfitter"},
                                                  {"clerk", "Licence Clerk"},
                                                  {"warden", "Game Warden"},
                                                  {"cook", "Camp Cook"}};
    // A role without an entry is used as its own caption, so a new role still gets a picture text.
    const auto it = names.find(role);
    return it == names.end() ? role : it->second;
}

// A line's place in its speech file. `line` points into the LineSources in main, which must stay
// unchanged while these exist. The times are in milliseconds and stay 0 until the lines are laid
// end to end.
struct PlacedLine {
    const VoiceLine* line = nullptr;
    QString key;  // speech cache key
    QString file;
    qint64 start = 0, end = 0;
};

}  // namespace

// The order of stages matters: numbering and placing come first, then speaking, then joining,
// which sets the times that the lines tables store. Returns 2 for missing arguments and 1 for any
// failure.
int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this has to come before it.
    // Offscreen lets the pictures be drawn without a display; a value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    rw::content::isolateFontSystem();
    QGuiApplication app(argc, argv);
    if (QString fontError; !rw::content::loadContentFonts(&fontError)) {
        std::fprintf(stderr, "%s: %s\n", "rw_soundgen", qPrintable(fontError));
        return 1;
    }
    QString linesDir, outDir, cacheDir;
    int jobs = std::max(2, QThread::idealThreadCount());
    const QStringList args = app.arguments();
    // Stopping one short of the end means an option always has a value after it. An option given
    // as the last word is ignored, as are unknown words.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--lines"))
            linesDir = args[++i];
        else if (args[i] == QLatin1String("--out"))
            outDir = args[++i];
        else if (args[i] == QLatin1String("--cache"))
            cacheDir = args[++i];
        else if (args[i] == QLatin1String("--jobs"))
            jobs = std::max(1, args[++i].toInt());
    }
    if (linesDir.isEmpty() || outDir.isEmpty() || cacheDir.isEmpty()) {
        err() << "usage: rw_soundgen --lines DIR --out CONTENT_ROOT --cache DIR [--jobs N]\n";
        return 2;
    }
    // Later paths are made by plain joining, so both folders need the slash at the end.
    const QString root = QDir(outDir).absolutePath() + '/';
    const QString cache = QDir(cacheDir).absolutePath() + '/';
    QDir().mkpath(cache);
    QDir().mkpath(root + QStringLiteral("sound"));

    LineSources src;
    if (auto e = loadLineSources(linesDir, src)) {
        err() << "rw_soundgen: " << *e << '\n';
        return 1;
    }
    const QString version = espeakVersion();
    const QStringList fixedOptions = espeakFixedOptions();
    if (version.isEmpty()) {
        err() << "rw_soundgen: espeak-ng is not available; install the espeak-ng package\n";
        return 1;
    }

    // Line numbers: one per cue and position, the same in every world.
    const QStringList cues = allCues(src);
    // Maps a cue and a zero-based position to the line number, which the links table and the lines
    // tables must agree on.
    std::map<std::pair<QString, int>, int> convName;
    QList<QVariantList> linkRows;
    {
        int number = 1;
        // Any world would do: only the number of lines is used, and loadLineSources has checked
        // that it is the same wherever a cue is given.
        const WorldKey first = allWorlds().first();
        for (const QString& cue : cues) {
            const CueLines* c = cueFor(src, first, cue);
            for (int k = 0; k < c->lines.size(); ++k) {
                convName[{cue, k}] = number;
                // Positions are stored from 1. If the first cue has two lines they get numbers 1
                // and 2, and the next cue begins at 3.
                linkRows << QVariantList{cue, k + 1, number};
                ++number;
            }
        }
    }

    // Where each line goes: lines from shared.lines into v<speaker>.wav,
    // a world's own lines into v<b|x><letter><speaker>.wav.
    std::map<QString, std::vector<PlacedLine>> files;  // file name -> lines in order
    // Holds an index and not a pointer, because the list of a file may move in memory as more
    // lines are added.
    std::map<QString, std::map<std::pair<QString, int>, std::pair<QString, std::size_t>>> where;  // world -> (cue,k) -> (file, index)
    std::vector<SpeechJob> speech;
    // Speech key to cache path. It also tells which keys already have a job.
    std::map<QString, QString> keyFile;
    for (const WorldKey& w : allWorlds()) {
        const QString wk = w.set + '-' + w.letter;
        for (const QString& cue : cues) {
            const CueLines* c = cueFor(src, w, cue);
            // A cue without lines of the world's own comes back as the very object held in
            // src.shared, so comparing addresses tells the two cases apart.
            const bool shared = c == src.shared.find(cue);
            for (int k = 0; k < c->lines.size(); ++k) {
                const VoiceLine& l = c->lines[k];
                // For speaker "cook", a shared line goes to "vcook" and one of base world P to
                // "vbPcook".
                const QString file = QStringLiteral("v") + (shared ? QString() : (w.set == QLatin1String("base") ? "b" : "x") + w.letter) + l.speaker;
                auto& list = files[file];
                std::size_t idx = list.size();
                // Shared lines come round again for every world, and matching by address places
                // them once. Two separate lines with equal text are still placed twice, though
                // they share one recording. Without a match idx stays at list.size(), the place
                // the new entry is about to take.
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (list[i].line == &l)
                        idx = i;
                if (idx == list.size()) {
                    const Speaker* sp = src.speaker(l.speaker);
                    const QString text = spokenText(l);
                    // With the way they are spoken: lines spoken before from
                    // standard input, or without a fixed seed, are spoken again.
                    const QByteArray key = QCryptographicHash::hash(
                        (version + '\n' + fixedOptions.join(' ') + QStringLiteral(" -f\n") + sp->voice + '\n' + QString::number(sp->speed) + '\n' + QString::number(sp->pitch) + '\n' + text).toUtf8(),
                        QCryptographicHash::Sha1).toHex();
                    PlacedLine pl;
                    pl.line = &l;
                    pl.key = QString::fromLatin1(key);
                    pl.file = file;
                    list.push_back(pl);
                    // Lines with the same voice settings and text need only one job; a second
                    // would write to the same cache files at the same time.
                    if (!keyFile.count(pl.key)) {
                        keyFile[pl.key] = cache + pl.key + QStringLiteral(".wav");
                        speech.push_back({sp->voice, sp->speed, sp->pitch, text, keyFile[pl.key]});
                    }
                }
                where[wk][{cue, k}] = {file, idx};
            }
        }
    }
    // Stops before any output is written. Lines spoken so far stay in the cache, so the next run
    // continues from there.
    if (!speakAll(speech, fixedOptions, jobs))
        return 1;

    bool ok = true;
    // Lay the lines end to end with short gaps.
    for (auto& [file, list] : files) {
        Buffer out = silence(kGapSeconds);
        // Taken by reference, as the times set here are read again when the lines tables are
        // built.
        for (PlacedLine& pl : list) {
            const auto b = loadSpokenWav(keyFile[pl.key]);
            if (!b) {
                ok = false;
                continue;
            }
            pl.start = msFloor(qint64(out.size()));
            append(out, *b);
            pl.end = msCeil(qint64(out.size()));
            append(out, silence(kGapSeconds));
        }
        // The write stands before `&& ok`, here and below, so an earlier failure does not skip the
        // remaining outputs.
        ok = writeIfChanged(root + QStringLiteral("sound/") + file + QStringLiteral(".wav"), wavBytes(out)) && ok;
    }

    // Tables of both content sets.
    const QList<rw::DataColumn> linkCols = rw::schema::links::columns();
    const QList<rw::DataColumn> lineCols = rw::schema::lines::columns();
    const QList<rw::DataColumn> soundCols = rw::schema::sounds::columns();
    // Animal sounds: one file, a stretch per id.
    QList<QVariantList> animalRows;
    {
        Buffer all = silence(0.2);
        for (const AnimalCall& a : animalCalls()) {
            Buffer b = animalSound(a.id);
            finishLevel(b, kEffectPeakDb);
            const qint64 start = msFloor(qint64(all.size()));
            append(all, b);
            // The end is taken before the gap is added, so the silence belongs to no animal.
            animalRows << QVariantList{a.id, start, msCeil(qint64(all.size()))};
            append(all, silence(0.25));
        }
        ok = writeIfChanged(root + QStringLiteral("sound/animals.wav"), wavBytes(all)) && ok;
    }
    // Both content sets get identical links and sounds tables, which is why line numbers and
    // animal stretches cannot differ between worlds.
    for (const QString& dbase : {QStringLiteral("Dbase"), QStringLiteral("Xdbase")}) {
        const QString dir = root + QStringLiteral("install/") + dbase + '/';
        QDir().mkpath(dir);
        ok = writeTable(cache, dir + rw::schema::links::file(), QStringLiteral("Clinks"), linkCols, linkRows) && ok;
        ok = writeTable(cache, dir + rw::schema::sounds::file(), QStringLiteral("Asounds"), soundCols, animalRows) && ok;
    }
    for (const WorldKey& w : allWorlds()) {
        const QString wk = w.set + '-' + w.letter;
        QList<QVariantList> rows;
        for (const QString& cue : cues) {
            const CueLines* c = cueFor(src, w, cue);
            for (int k = 0; k < c->lines.size(); ++k) {
                // Filled above from the same worlds, cues and positions, so the entry exists.
                const auto& [file, idx] = where[wk][{cue, k}];
                const PlacedLine& pl = files[file][idx];
                const VoiceLine& l = c->lines[k];
                QVariantList r{convName[{cue, k}], file, pl.start, pl.end, l.pieces.value(0)};
                // A piece that is not given is stored as null, not as an empty text: joinLineText
                // adds nothing for null.
                r << (l.pieces.size() > 1 ? QVariant(l.pieces[1]) : QVariant());
                r << (l.pieces.size() > 2 ? QVariant(l.pieces[2]) : QVariant());
                // The speaker is known to exist, since loadLineSources rejects a line that names
                // an unknown one.
                r << src.speaker(l.speaker)->picture;
                rows << r;
            }
        }
        ok = writeTable(cache, root + QStringLiteral("install/") + w.dbaseDir() + '/' + rw::schema::lines::file(w.letter),
                        w.letter + QStringLiteral("snoun"), lineCols, rows) && ok;
    }

    // Speaker pictures.
    for (const Speaker& s : src.speakers) {
        // The picture is encoded into memory first so that writeIfChanged can compare it with the
        // file on disk.
        QByteArray bmp;
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        drawPortrait(s.role, captionFor(s.role)).save(&buf, "BMP");
        ok = writeIfChanged(root + QStringLiteral("art/") + s.picture + QStringLiteral(".bmp"), bmp) && ok;
    }

    // Effects.
    for (const WorldSound& ws : worldSounds())
        ok = writeSound(root, QStringLiteral("a") + ws.code, worldAmbience(ws.code, kAmbientSeconds), kAmbientPeakDb) && ok;
    // Gun and reload sounds share the weapon number: weapon 3 gives wepsnd3.wav and reload3.wav.
    for (int n = 1; n <= 9; ++n) {
        ok = writeSound(root, QStringLiteral("wepsnd%1").arg(n), gunSound(n), kEffectPeakDb) && ok;
        ok = writeSound(root, QStringLiteral("reload%1").arg(n), reloadSound(n), kEffectPeakDb) && ok;
    }
    for (int n = 7; n <= 12; ++n)
        ok = writeSound(root, QStringLiteral("item%1").arg(n), callSound(n), kEffectPeakDb) && ok;
    ok = writeSound(root, QStringLiteral("cregstr"), registerSound(), kEffectPeakDb) && ok;
    ok = writeSound(root, QStringLiteral("moving"), movingSound(), kEffectPeakDb) && ok;

    // At this point spoken and cached add up to the number of distinct lines, because a failed
    // line would have ended the run after speakAll.
    err() << "rw_soundgen: " << speech.size() << " distinct lines (" << stats.spoken << " spoken, " << stats.cached
          << " from cache); " << stats.written << " files written, " << stats.unchanged << " unchanged\n";
    err().flush();
    return ok ? 0 : 1;
}

// rw_clipgen: makes the animal clips, their hit-zone files, the trophy
// photographs, the movies and the video tables.
//
//   rw_clipgen --source content/animals --content <content root> [--stamp FILE] [--jobs N]
//   rw_clipgen --content <content root> --contact-sheet out.png [--world P]
//   rw_clipgen --content <content root> --lookalikes DIR   (the docs' pictures of lookalike pairs)
//
// A clip is made again only when what it is made from changed: every job
// keeps the hash of its inputs in <content>/.clipgen/.
#include "fontlib/content_fonts.h"
#include "animal_source.h"
#include "avi_io.h"
#include "clip_plan.h"
#include "guide_notes.h"
#include "hit_zones.h"
#include "render.h"
#include "tracking_movie.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>

using namespace rw::clips;

namespace {

// One stream for the whole run, made on first use. It has no lock, so the jobs on worker threads
// report through say instead.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Keeps lines from different worker threads from mixing.
std::mutex g_log;
void say(const QString& text)
{
    std::lock_guard<std::mutex> lock(g_log);
    // The temporary stream flushes when this statement ends, while the lock is still held.
    QTextStream(stdout) << text << '\n';
}

// Equal content counts as success and leaves the file untouched, so its modification time stays.
// New content is first written in full to a .tmp file beside the target, so a failed write leaves
// the old file in place.
bool writeIfChanged(const QString& path, const QByteArray& data)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == data)
        return true;
    old.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        say(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    f.close();
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(path);
    return QFile::rename(tmp, path);
}

// Encodes frames into an AVI file, written beside and renamed into place.
bool writeClip(const QString& path, int frames, const std::function<QImage(int)>& frame)
{
    QString error;
    if (encodeClip(path, frames, frame, &error))
        return true;
    say(QStringLiteral("%1: %2").arg(path, error));
    return false;
}

QString worldName(QChar w)
{
    switch (w.toLatin1()) {
    case 'P': return QStringLiteral("Piedmont");
    case 'D': return QStringLiteral("Dakota");
    case 'B': return QStringLiteral("Bitterroot");
    case 'T': return QStringLiteral("Teton");
    // Takes 'Y' and also every letter not listed above.
    default: return QStringLiteral("Yukon");
    }
}

// --- trophy photograph ----------------------------------------------------------

QImage trophyPhoto(const AnimalDef& a, const ClipSet& set)
{
    const QSize size(480, 360);
    // The landscape gets a seed of its own derived from the set's name; direction and weather
    // below use the plain one. Nothing here is random, so a set gets the same photograph each
    // time.
    QImage img = paintBackground(set.world, seedOf(set.name) ^ 0xabcdefu, size);
    Pose pose;
    const double front = 0.55 + a.neck + a.head + 0.15, rear = a.bird ? 0.9 : 0.9;
    // Scale follows the animal's length until the figure would be wider than 420 of the 480
    // pixels. With front 1.4 and rear 0.9 the limit is 420 / 2.3 = 182.6: a length of 80 gives 156
    // and stands, 100 gives 195 and is cut to the limit.
    pose.scale = std::min(a.length * 1.5 * 1.3, 420.0 / (front + rear));
    pose.dir = (seedOf(set.name) & 1) ? 1 : -1;
    pose.ground = a.bird ? 320 : 330;
    // The head is raised 22 above its resting angle, up to a cap: a rest of 40 gives 62 for a bird
    // but 58 for any other animal.
    pose.neck = std::min(a.neckRest + 22, a.bird ? 80.0 : 58.0);
    fitInPicture(a, pose.neck, pose.scale, pose.ground, 14.0, 342.0);
    // The sign follows the direction, so the figure is centred whichever way it faces.
    pose.x = 240 - pose.dir * (front - rear) / 2 * pose.scale;
    pose.tailUp = a.tail == QLatin1String("fan") ? 1.0 : 0.0;
    pose.stride = 0;
    QPainter p(&img);
    paintAnimal(p, a, pose);
    // Painted after the animal so that the weather lies over it as well.
    paintWeather(p, set.world, seedOf(set.name), 3, size);
    return img;
}

// --- movies ---------------------------------------------------------------------

struct MovieScene {
    QChar world;
    // 0 leaves the landscape without an animal, as in the intro's first and last scenes.
    int animal = 0;
    int frames = 0;
    // Empty means no title card at all, and then the subtitle is not shown either.
    QString title;
    QString subtitle;
};

// Works on its own copy of the image. `alpha` runs from 0 to 1 and fades the dark veil and the
// lettering together: 0.5 gives them opacities of 55 and 127.
QImage titleCard(QImage img, const QString& title, const QString& subtitle, double alpha)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0, 0, 0, int(110 * alpha)));
    QFont f = rw::content::serifFont(44, true);
    p.setFont(f);
    p.setPen(QColor(250, 236, 200, int(255 * alpha)));
    p.drawText(QRect(0, 60, ClipWidth, 70), Qt::AlignCenter, title);
    if (!subtitle.isEmpty()) {
        f.setPixelSize(16);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 130, ClipWidth, 30), Qt::AlignCenter, subtitle);
    }
    return img;
}

// A landscape that pans slowly while an animal walks across it.
QImage sceneFrame(const AnimalSource& src, const MovieScene& sc, int i, std::uint32_t seed, const QImage& wide)
{
    // Goes from 0 on the first frame to 1 on the last; the floor of 1 covers a scene of a single
    // frame. writeMovie paints the landscape 120 pixels wider than the clip, so in a scene of 90
    // frames x0 runs from 0 to 120, and the copy ends exactly at the right edge.
    const double pan = double(i) / std::max(1, sc.frames - 1);
    const int x0 = int((wide.width() - ClipWidth) * pan);
    QImage img = wide.copy(x0, 0, ClipWidth, ClipHeight);
    if (sc.animal > 0 && src.animals.contains(sc.animal)) {
        const AnimalDef& a = src.animals[sc.animal];
        const Pose pose = moviePose(a, i, sc.frames, seed);
        // Lives only in this block: an image can have one active painter, and the weather needs
        // the next one.
        QPainter p(&img);
        paintAnimal(p, a, pose);
    }
    QPainter p(&img);
    paintWeather(p, sc.world, seed, i, img.size());
    // Has to end here, because the title card's result replaces the image this painter works on.
    p.end();
    if (!sc.title.isEmpty()) {
        // Ten frames to fade in and ten to fade out: in a scene of 60, frame 5 gives 0.5, frame 30
        // gives 1 and frame 59 gives 0.
        const double fade = std::min({1.0, i / 10.0, (sc.frames - 1 - i) / 10.0});
        img = titleCard(img, sc.title, sc.subtitle, std::max(0.0, fade));
    }
    return img;
}

// Paints each scene's wide landscape once, before encoding, so that single frames only cut a
// window from it. Frame numbers run through the whole movie and are turned back into a scene and a
// frame within it.
bool writeMovie(const AnimalSource& src, const QString& path, const QList<MovieScene>& scenes, std::uint32_t seed)
{
    std::vector<QImage> wides;
    std::vector<int> starts;
    int total = 0;
    for (int s = 0; s < scenes.size(); ++s) {
        // Each scene gets its own seed, so two scenes in the same world, such as the first two of
        // the intro, are not painted from the same one.
        wides.push_back(paintBackground(scenes[s].world, seed + 31u * s, QSize(ClipWidth + 120, ClipHeight)));
        starts.push_back(total);
        total += scenes[s].frames;
    }
    return writeClip(path, total, [&](int i) {
        // Finds the last scene that starts at or before frame i. With scenes of 60, 90 and 90
        // frames the starts are 0, 60 and 150, so frame 155 is frame 5 of the third scene.
        int s = 0;
        while (s + 1 < scenes.size() && i >= starts[s + 1])
            ++s;
        return sceneFrame(src, scenes[s], i - starts[s], seed + 31u * s, wides[s]);
    });
}

// --- jobs -------------------------------------------------------------------------

struct Job {
    // Has to be unique: jobs sharing a key would overwrite each other's hash and be made again on
    // later runs.
    QString key;                  // also the name of its hash file
    QByteArray inputs;            // everything the outputs are made from
    QStringList outputs;          // relative to the content root
    // Called on a worker thread. True lets the new hash be stored, false has the old one removed.
    std::function<bool()> run;
};

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    // A file that cannot be opened gives the digest of no data rather than an error.
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result().toHex();
}

// Builds each table under a .new name, reads its bytes back and passes them to writeIfChanged, so
// a table with the same rows keeps its file and time. An exception is reported for its own table,
// and the loop goes on with the next.
void writeVideoTables(const QString& content, const QList<ClipSet>& catalogue)
{
    const QList<rw::DataColumn> columns = rw::schema::video::columns();
    const QString empty = QStringLiteral("EMPTY");
    for (const char set : {'B', 'X'}) {
        const QString folder = content + (set == 'B' ? QStringLiteral("install/Dbase/") : QStringLiteral("install/Xdbase/"));
        QDir().mkpath(folder);
        for (const QChar w : worldLetters(set)) {
            const QString final = folder + rw::schema::video::file(QString(w));
            const QString fresh = final + QStringLiteral(".new");
            try {
                rw::DataTableWriter t(fresh, QString(w) + QStringLiteral("video"), columns);
                int rows = 0;
                for (const ClipSet& c : catalogue) {
                    // A game animal gets a row only where this set lists it as huntable in this
                    // world; the other animals of the world are always included.
                    if (c.world != w || (c.game && !huntable(set, w).contains(c.animal)))
                        continue;
                    // The values have to follow the order of the schema's columns. A clip the set
                    // does not have is entered as EMPTY.
                    t.addRow({c.animal, c.name, c.measure.size, c.measure.weight, c.game ? c.hitName() : empty,
                              c.arrow ? c.arrowName() : empty, c.game ? c.escapeName() : empty});
                    ++rows;
                }
                // The table has to be finished before its file is read back below.
                t.finish();
                QFile nf(fresh);
                nf.open(QIODevice::ReadOnly);
                const QByteArray data = nf.readAll();
                nf.close();
                QFile::remove(fresh);
                writeIfChanged(final, data);
                say(QStringLiteral("%1: %2 rows").arg(QDir(content).relativeFilePath(final)).arg(rows));
            } catch (const std::exception& e) {
                say(QStringLiteral("cannot write %1: %2").arg(final, QString::fromUtf8(e.what())));
            }
        }
    }
}

// --- contact sheet ------------------------------------------------------------------

int contactSheet(const AnimalSource& src, const QString& content, const QString& out, const QString& onlyWorld)
{
    const QList<ClipSet> all = clipCatalogue(src);
    QList<ClipSet> sets;
    // Each letter given selects a world, so "PD" takes two; no letters take them all.
    for (const ClipSet& c : all)
        if (onlyWorld.isEmpty() || onlyWorld.contains(c.world))
            sets.append(c);
    const int cols = 4;
    const int perClip = 2;
    const int panels = int(sets.size()) * perClip;
    // Rounds up: 10 panels in 4 columns need (10 + 3) / 4 = 3 rows.
    const int rows = (panels + cols - 1) / cols;
    // Each row has a 14-pixel strip for the caption above the picture. With no matching set one
    // empty row remains, since an image without height could not be saved.
    QImage sheet(cols * ClipWidth, std::max(1, rows) * (ClipHeight + 14), QImage::Format_RGB32);
    sheet.fill(QColor(30, 30, 30));
    QPainter p(&sheet);
    p.setFont(rw::content::sansFont(11));
    // Indexed by zone code; higher codes share the last colour.
    const QColor zoneColour[10] = {Qt::white, QColor(255, 255, 0), QColor(255, 255, 0), QColor(255, 200, 0), QColor(255, 160, 0), QColor(255, 0, 255),
                                   QColor(0, 255, 255), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 120, 255)};
    int panel = 0;
    int problems = 0;
    for (const ClipSet& c : sets) {
        const AnimalDef& a = src.animals[c.animal];
        const QString base = content + c.mainFolder() + '/' + c.name;
        QFile df(base + QStringLiteral(".dat"));
        std::vector<ZoneRecord> records;
        QString why;
        if (!df.open(QIODevice::ReadOnly) || !decodeZoneRecords(df.readAll(), records, why)) {
            say(QStringLiteral("%1: no usable hit-zone file %2").arg(c.name, why));
            ++problems;
            // `panel` has not moved, so a skipped set leaves no gap in the sheet.
            continue;
        }
        // Two moments: walking in, and standing.
        const ClipScript script = planClip(a, c, ClipKind::Main);
        // Used as they are when the animal never stands still in its script.
        int standFrame = int(script.frames.size()) / 2, walkFrame = int(script.frames.size()) / 6;
        for (int i = 0; i < int(script.frames.size()); ++i)
            if (script.frames[i].stride < 0.02) {
                // Well after the stop, so that the animal is settled; the walking moment is
                // halfway to the stop.
                standFrame = i + 25;
                walkFrame = i / 2;
                break;
            }
        // Turns a frame into milliseconds and then into a record number, at least 1 because
        // records count from 1. At 360 ms a record, 2000 ms gives record 5, and the frame shown
        // below is the one at 1800 ms, that record's own moment.
        int wanted[perClip] = {std::max(1, walkFrame * 1000 / FramesPerSecond / RecordMs), std::max(1, standFrame * 1000 / FramesPerSecond / RecordMs)};
        for (int w = 0; w < perClip; ++w) {
            // A stop near the end can ask for a record beyond the file, so the last one is used.
            const int rec = std::min(wanted[w], int(records.size()));
            const int frame = frameAt(rec * RecordMs);
            QImage picture;
            readAviFrames(base + QStringLiteral(".avi"), [&](const QImage& img, int n) {
                if (n == frame) {
                    picture = img;
                    return false;
                }
                return true;
            });
            const int px = (panel % cols) * ClipWidth, py = (panel / cols) * (ClipHeight + 14);
            if (!picture.isNull())
                p.drawImage(px, py + 14, picture);
            p.setPen(Qt::white);
            p.drawText(px + 3, py + 11, QStringLiteral("%1 %2 rec %3 fr %4").arg(c.name, a.name).arg(rec).arg(frame));
            // The clip rectangle keeps zones inside their own panel, and restoring removes it
            // before the next caption is drawn.
            p.save();
            p.setClipRect(px, py + 14, ClipWidth, ClipHeight);
            // Records are numbered from 1 but stored from 0. A box may be larger than the part in
            // this frame, because zoneRecords widens it over the record's whole time.
            for (const Zone& z : records[rec - 1]) {
                if (z.code <= 0)
                    continue;
                p.setPen(QPen(zoneColour[std::clamp(z.code, 0, 9)], 1));
                p.setBrush(Qt::NoBrush);
                // A one-pixel outline reaches one pixel beyond the rectangle's width and height,
                // hence the shrinking.
                p.drawRect(z.rect.translated(px, py + 14).adjusted(0, 0, -1, -1));
            }
            // The heart point of the frame shown, from the skeleton.
            const Figure fig = solveFigure(a, script.frames[std::min(frame, int(script.frames.size()) - 1)]);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::red);
            p.drawEllipse(fig.heart + QPointF(px, py + 14), 1.5, 1.5);
            p.restore();
            ++panel;
        }
    }
    p.end();
    if (!sheet.save(out)) {
        err() << "cannot write " << out << '\n';
        return 1;
    }
    say(QStringLiteral("contact sheet: %1 (%2 clips)").arg(out).arg(sets.size()));
    // The sheet is saved even when some sets were skipped; the exit code tells of them.
    return problems ? 1 : 0;
}

// --- lookalike pictures ---------------------------------------------------------------

// For every lookalike pair and world: the close set of each animal at the
// moment it has stopped, side by side as the clips show them, and a line of
// what was measured for docs/lookalikes.md.
int lookalikePictures(const AnimalSource& src, const GuideNotes& notes, const QString& content, const QString& dir)
{
    QDir().mkpath(dir);
    const QList<ClipSet> all = clipCatalogue(src);
    int problems = 0;
    for (const Lookalike& pair : notes.pairs) {
        for (const QChar w : pair.worlds) {
            QImage frames[2];
            FigureLook looks[2];
            QString names[2];
            const int numbers[2] = {pair.lawful, pair.other};
            for (int k = 0; k < 2; ++k) {
                const ClipSet* c = closeSet(all, w, numbers[k]);
                // On failure frames[k] stays null, which the check after the loop uses to leave
                // the pair out. The loop still tries the second animal, so one run names both
                // missing clips.
                if (!c || !lookOfClip(src.animals[numbers[k]], *c, content, looks[k], &frames[k])) {
                    say(QStringLiteral("%1 / %2: no clip of %3 in world %4").arg(pair.lawful).arg(pair.other).arg(numbers[k]).arg(w));
                    ++problems;
                    continue;
                }
                names[k] = c->name;
            }
            if (frames[0].isNull() || frames[1].isNull()) {
                // May count a failure again; only zero or not zero matters at the end.
                ++problems;
                continue;
            }
            // Two clips with 8 pixels between them and a 22-pixel strip for the names on top.
            QImage sheet(2 * ClipWidth + 8, ClipHeight + 22, QImage::Format_RGB32);
            sheet.fill(QColor(40, 36, 30));
            QPainter p(&sheet);
            p.setFont(rw::content::sansFont(12));
            for (int k = 0; k < 2; ++k) {
                const AnimalDef& a = src.animals[numbers[k]];
                const int x = k * (ClipWidth + 8);
                p.drawImage(x, 22, frames[k]);
                p.setPen(k == 0 ? QColor(230, 220, 190) : QColor(255, 150, 120));
                const QString kind = a.isGame() ? QStringLiteral("game") : (a.cls == AnimalClass::NonGame ? QStringLiteral("non-game") : QStringLiteral("protected"));
                p.drawText(QRect(x + 4, 0, ClipWidth - 8, 22), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("%1 (%2) %3").arg(a.name, kind, names[k]));
            }
            p.end();
            // Numbers are padded to two digits: species 1 and animal 17 in world P give
            // P01-17.png.
            const QString file = QStringLiteral("%1/%2%3-%4.png").arg(dir).arg(w).arg(pair.lawful, 2, 10, QChar('0')).arg(pair.other, 2, 10, QChar('0'));
            if (!sheet.save(file)) {
                say(QStringLiteral("cannot write %1").arg(file));
                ++problems;
                continue;
            }
            QStringList measured;
            for (const QString& m : pair.differ) {
                QString why;
                const bool ok = looksDiffer(looks[0], looks[1], m, &why);
                // A pair that is too close is still drawn and measured, but it makes the run end
                // with exit code 1.
                measured << why + (ok ? QString() : QStringLiteral(" TOO CLOSE"));
                problems += ok ? 0 : 1;
            }
            say(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), measured.join(QStringLiteral("; "))));
        }
    }
    return problems ? 1 : 0;
}

}  // namespace

// Sets up fonts and options and reads the animals, then does one of three things: a contact sheet,
// the lookalike pictures, or the full run of jobs. The first two only look at clips made earlier
// and return before any job is built.
int main(int argc, char** argv)
{
    // Lets the tool paint without a display. It has to be set before the application object is
    // made, and a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    rw::content::isolateFontSystem();
    QGuiApplication app(argc, argv);
    // Fonts can be loaded only once the application object exists.
    if (QString fontError; !rw::content::loadContentFonts(&fontError)) {
        std::fprintf(stderr, "%s: %s\n", "rw_clipgen", qPrintable(fontError));
        return 1;
    }
    QString source = QStringLiteral(RIDGEWILD_CLIPGEN_SOURCE);
    QString content;
    QString stamp, sheet, sheetWorld, lookalikes;
    // May be 0 when the number of cores is unknown; the thread loop below then still starts one,
    // as it does for a --jobs value that is not a number.
    int jobsWanted = int(std::thread::hardware_concurrency());
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An option that comes last without its value fails every test below and ends in the usage
        // text.
        const bool more = i + 1 < args.size();
        if (arg == QLatin1String("--source") && more) source = args[++i];
        else if (arg == QLatin1String("--content") && more) content = args[++i];
        else if (arg == QLatin1String("--stamp") && more) stamp = args[++i];
        else if (arg == QLatin1String("--contact-sheet") && more) sheet = args[++i];
        else if (arg == QLatin1String("--world") && more) sheetWorld = args[++i].toUpper();
        else if (arg == QLatin1String("--lookalikes") && more) lookalikes = args[++i];
        else if (arg == QLatin1String("--jobs") && more) jobsWanted = args[++i].toInt();
        else {
            err() << "usage: rw_clipgen [--source DIR] --content DIR [--stamp FILE] [--jobs N] [--contact-sheet OUT.png [--world L]] [--lookalikes DIR]\n";
            return 2;
        }
    }
    if (content.isEmpty())
        content = QStringLiteral(RIDGEWILD_CONTENT_DIR);
    // Paths are joined by plain concatenation from here on, so the slash is required.
    if (!content.endsWith('/'))
        content += '/';
    const AnimalSource src = readAnimalSource(source + QStringLiteral("/animals.txt"));
    // Stops before anything is written, so no clips are made from a partly understood source.
    if (!src.problems.isEmpty()) {
        for (const QString& p : src.problems)
            err() << "animals.txt: " << p << '\n';
        return 1;
    }
    if (!sheet.isEmpty())
        return contactSheet(src, content, sheet, sheetWorld);
    if (!lookalikes.isEmpty()) {
        const GuideNotes notes = readGuideNotes(source + QStringLiteral("/guide.txt"));
        for (const QString& p : notes.problems)
            err() << "guide.txt: " << p << '\n';
        return notes.problems.isEmpty() ? lookalikePictures(src, notes, content, lookalikes) : 1;
    }

    // The program's own file is part of every job's inputs, so a changed generator makes
    // everything again.
    const QByteArray generator = fileHash(QCoreApplication::applicationFilePath());
    const QList<ClipSet> catalogue = clipCatalogue(src);
    std::vector<Job> jobs;
    for (const ClipSet& c : catalogue) {
        const AnimalDef& def = src.animals[c.animal];
        Job j;
        j.key = c.name;
        // Besides the generator only this animal's source text, the set's name and the two flags
        // count, so editing one animal leaves the clips of the others alone. The flags belong here
        // because they decide which files are made.
        j.inputs = generator + def.sourceText.toUtf8() + c.name.toUtf8() + (c.arrow ? "A" : "-") + (c.game ? "G" : "-");
        const QString main = c.mainFolder() + '/' + c.name;
        // Has to name each file that run writes: a listed file that is missing makes the job run
        // again.
        j.outputs << main + QStringLiteral(".avi") << main + QStringLiteral(".dat") << QStringLiteral("trophy/") + c.name + QStringLiteral(".jpg");
        if (c.game) {
            j.outputs << QStringLiteral("VHits/") + c.hitName() + QStringLiteral(".avi") << QStringLiteral("VEscapes/") + c.escapeName() + QStringLiteral(".avi");
            if (c.arrow)
                j.outputs << QStringLiteral("VHits/") + c.arrowName() + QStringLiteral(".avi");
        }
        // `src` is held by reference, which works because main joins all threads before it
        // returns.
        j.run = [c, &src, content, main] {
            const AnimalDef& a = src.animals[c.animal];
            const ClipScript script = planClip(a, c, ClipKind::Main);
            // Painted once and shared by all clips of the set, together with the main script's
            // seed, so the hit, arrow and escape clips show the landscape of the main one.
            const QImage bg = paintBackground(c.world, script.seed);
            auto clip = [&](const QString& path, const ClipScript& s) {
                return writeClip(path, int(s.frames.size()), [&](int i) { return renderFrame(a, bg, s.frames[i], c.world, script.seed, i); });
            };
            bool ok = clip(content + main + QStringLiteral(".avi"), script);
            // The zones come from the same script as the frames, so boxes and pictures agree. `ok`
            // stands last here and below so that the call is made even after an earlier failure.
            ok = writeIfChanged(content + main + QStringLiteral(".dat"), encodeZoneRecords(zoneRecords(a, script))) && ok;
            // QImage::save does not create folders.
            QDir().mkpath(content + QStringLiteral("trophy"));
            ok = trophyPhoto(a, c).save(content + QStringLiteral("trophy/") + c.name + QStringLiteral(".jpg"), "JPG", 85) && ok;
            if (c.game) {
                ok = clip(content + QStringLiteral("VHits/") + c.hitName() + QStringLiteral(".avi"), planClip(a, c, ClipKind::Hit)) && ok;
                ok = clip(content + QStringLiteral("VEscapes/") + c.escapeName() + QStringLiteral(".avi"), planClip(a, c, ClipKind::Escape)) && ok;
                if (c.arrow)
                    ok = clip(content + QStringLiteral("VHits/") + c.arrowName() + QStringLiteral(".avi"), planClip(a, c, ClipKind::Arrow)) && ok;
            }
            return ok;
        };
        jobs.push_back(j);
    }

    // Movies: the intro, one for each world, two tracking movies for each world.
    {
        Job j;
        j.key = QStringLiteral("rwdIntro");
        j.inputs = generator;
        j.outputs << QStringLiteral("art/rwdIntro.avi");
        j.run = [&src, content] {
            const QList<MovieScene> scenes = {
                {QChar('P'), 0, 60, QStringLiteral("Ridgewild"), QStringLiteral("a season in the high country")},
                {QChar('P'), 16, 90, {}, {}},
                {QChar('D'), 2, 90, {}, {}},
                {QChar('B'), 9, 90, {}, {}},
                {QChar('T'), 13, 75, {}, {}},
                {QChar('Y'), 11, 90, {}, {}},
                {QChar('Y'), 0, 45, QStringLiteral("Ridgewild"), {}},
            };
            return writeMovie(src, content + QStringLiteral("art/rwdIntro.avi"), scenes, 1997);
        };
        jobs.push_back(j);
    }
    for (const QChar w : QStringLiteral("PDBTY")) {
        QList<int> animals;
        // Lists each animal of the world once, in catalogue order. One that is not game gets in
        // only while fewer than two are listed; the movie below shows at most the first three.
        for (const ClipSet& c : catalogue)
            if (c.world == w && !animals.contains(c.animal) && (c.game || animals.size() < 2))
                animals.append(c.animal);
        Job m;
        m.key = QString(w) + QStringLiteral("Movie");
        m.inputs = generator;
        for (int n : animals)
            m.inputs += src.animals[n].sourceText.toUtf8();
        m.outputs << QStringLiteral("art/") + m.key + QStringLiteral(".avi");
        // `m` ends with this turn of the loop, so the job keeps its own copies of the key and the
        // animal list.
        m.run = [&src, content, w, animals, key = m.key] {
            QList<MovieScene> scenes = {{w, 0, 40, worldName(w), QStringLiteral("hunting country")}};
            for (int i = 0; i < std::min<int>(3, int(animals.size())); ++i)
                scenes.append({w, animals[i], 75, {}, {}});
            return writeMovie(src, content + QStringLiteral("art/") + key + QStringLiteral(".avi"), scenes, seedOf(key));
        };
        jobs.push_back(m);
        for (int v = 0; v < 2; ++v) {
            Job t;
            t.key = QString(w) + QStringLiteral("trak") + QString::number(v);
            t.inputs = generator;
            t.outputs << QStringLiteral("art/") + t.key + QStringLiteral(".avi");
            t.run = [content, w, v, key = t.key] {
                QString error;
                if (writeTrackingMovie(content + QStringLiteral("art/") + key + QStringLiteral(".avi"), w, v, seedOf(key), &error))
                    return true;
                say(error);
                return false;
            };
            jobs.push_back(t);
        }
    }

    // Run what changed, on every core.
    const QString hashes = content + QStringLiteral(".clipgen/");
    QDir().mkpath(hashes);
    std::atomic<size_t> next{0};
    std::atomic<int> made{0}, kept{0}, failed{0};
    auto worker = [&] {
        // The atomic counter hands out each index once, so no job runs on two threads and idle
        // threads simply take the next one.
        for (size_t i; (i = next++) < jobs.size();) {
            const Job& j = jobs[i];
            const QByteArray want = QCryptographicHash::hash(j.inputs, QCryptographicHash::Sha1).toHex();
            const QString hashFile = hashes + j.key + QStringLiteral(".hash");
            QFile hf(hashFile);
            bool upToDate = hf.open(QIODevice::ReadOnly) && hf.readAll() == want;
            hf.close();
            // A matching hash is not enough: an output deleted since the last run also has to be
            // made again.
            for (const QString& o : j.outputs)
                upToDate = upToDate && QFileInfo::exists(content + o);
            if (upToDate) {
                ++kept;
                continue;
            }
            if (j.run()) {
                // Stored only after success, so a run broken off midway leaves no hash that
                // vouches for unfinished files.
                writeIfChanged(hashFile, want);
                ++made;
            } else {
                // Without this, a failed job whose inputs later went back to their former state
                // would match the old hash and keep a mixture of old and new files.
                QFile::remove(hashFile);
                ++failed;
                say(QStringLiteral("failed: %1").arg(j.key));
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, jobsWanted); ++i)
        pool.emplace_back(worker);
    // The threads use the job list and counters of this function, so all have to end before the
    // totals are read.
    for (auto& t : pool)
        t.join();
    writeVideoTables(content, catalogue);
    say(QStringLiteral("clips: %1 made, %2 unchanged, %3 failed").arg(made.load()).arg(kept.load()).arg(failed.load()));
    // Leaves the stamp file as it was, so a build that relies on it sees the clips as still to be
    // made.
    if (failed > 0)
        return 1;
    if (!stamp.isEmpty()) {
        // Always rewritten: the build compares its time with the inputs'.
        QFile f(stamp);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("clips made\n");
    }
    return 0;
}

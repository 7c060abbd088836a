// rw_artgen: draws every picture and panorama of the content root.
//
//   rw_artgen [--content DIR] [--sources DIR] [--cache FILE] [--jobs N]
//             [--only TEXT] [--contact-sheet OUT.png] [--panorama-sheet OUT.png]
//             [--view-shots DIR]
//
// Pictures whose inputs (the generator itself, the picture's entry and the
// source text it is drawn from) have not changed since the last run are
// skipped; the cache file remembers what each output was made from.
#include "fontlib/content_fonts.h"
#include "art.h"
#include "icon.h"
#include "panorama.h"
#include "item_subjects.h"
#include "picture_table.h"

#include "contentlib/outfit.h"
#include "contentlib/places.h"
#include "platform/panorama/panorama_renderer.h"
#include "platform/panorama/svh_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace rw::art;
namespace rc = rw::content;

namespace {

// One unit of work for the thread pool. main fills a list of these, drops the ones whose key
// matches the cache and whose files are all present, and lets worker threads call run on the rest.
// The cache holds one entry per job, under output alone; extraOutputs are only checked for
// existence, so they must name what run writes besides output.
struct Job {
    QString output;                 // first output file, relative to the content root
    QStringList extraOutputs;       // further files written by the same job
    QByteArray key;                 // hash of everything the job reads
    // Called on a worker thread while other jobs run: it may only read shared data, and no two
    // jobs may write the same file.
    std::function<QString()> run;   // writes the outputs; returns an error or empty
};

// Set once in main before any thread starts and only read afterwards. It ends in a slash, so
// hostFile can simply append the relative path.
QString g_root;

QString hostFile(const QString& rel) { return g_root + rel; }

// Leaves a file alone when it already holds the same bytes, so its modification time stays too.
// Otherwise the new bytes go through QSaveFile, which replaces the old file only at commit; an
// interrupted run never leaves half a picture. error is set only when false is returned.
bool writeIfChanged(const QString& rel, const QByteArray& bytes, QString* error)
{
    const QString path = hostFile(rel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

QByteArray encode(const QImage& img, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, quality);
    return bytes;
}

// One line per picture that shows catalog items: its path, the subject
// drawn (empty when no subject names the item) and the marking printed on it.
QString depictions(const QList<PictureEntry>& table, const ArtInputs& in)
{
    QString out;
    for (const PictureEntry& e : table) {
        QString subject, marking;
        if (e.painter == Painter::Item || e.painter == Painter::ItemIcon) {
            // An item number missing from the catalog gives a default ItemInfo with an empty name.
            // No subject matches that, so the line is still written, with subject and marking
            // empty.
            const QString name = in.items.value(e.param).name;
            if (const auto s = subjectOf(name))
                subject = QString::fromLatin1(s->words);
            // Only the large picture carries the name as its marking; for an icon the field stays
            // empty.
            if (e.painter == Painter::Item)
                marking = name;
        } else if (e.painter == Painter::Binoculars || e.painter == Painter::Rangefinder) {
            const bool rangefinder = e.painter == Painter::Rangefinder;
            subject = rangefinder ? QStringLiteral("rangefinder") : QStringLiteral("binoculars");
            marking = opticsMarking(rangefinder);
        } else {
            continue;
        }
        // An Item picture of a "Wool Knit Cap" gets its path, then "knit cap", then "Wool Knit
        // Cap", parted by tabs.
        out += e.path + '\t' + subject + '\t' + marking + '\n';
    }
    return out;
}

// SHA-1 as hex text, which has no tab or newline and so fits the cache's line format. A file that
// can't be opened gives the hash of no data, not an error.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result().toHex();
}

// This text goes into the job's key for both the picture and its .svh files. A place or hotspot
// field that is read for them but left out here could change in the sources without the job being
// run again.
QString placeText(const rc::Place& p)
{
    // Everything of a place the picture depends on, in one text.
    QString t = p.panorama + '|' + p.kind + '|' + p.title + '|' + p.scene + '|' + p.ground;
    for (const rc::Hotspot& h : p.hotspots)
        t += QStringLiteral("\n%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(h.name)
                 .arg(h.direction)
                 .arg(h.width)
                 .arg(h.low)
                 .arg(h.high)
                 .arg(h.label, h.kind, h.scene)
                 .arg(QString::number(h.yards) + '|' + QString::number(h.terrain) + '|' + QString::number(h.line));
    return t;
}

// The place pointer leads into the WorldLibrary held by main, which must outlive the tasks and
// stay unchanged while they are in use.
struct PanoramaTask {
    const rc::Place* place;
    QString letter;  // world letter, empty for shared places
};

// Describes the picture for the panorama view: its file, its angles and one rectangle per hotspot.
// The sources give a hotspot as centre and width, the file wants edges: direction 90 with width 20
// becomes 80 to 100. Edges are normalized because half a width can carry them past the ends of the
// circle.
rw::SvhFile svhFor(const rc::Place& place, const PanoramaGeometry& g)
{
    rw::SvhFile s;
    s.picture = place.panorama + ".jpg";
    // Kept to three decimals: 41.23456 becomes 41234.56, rounds to 41235 and is stored as 41.235.
    s.vfov = std::round(g.vfovDegrees() * 1000) / 1000;
    s.left = 0;
    s.viewfov = 60;
    for (const rc::Hotspot& h : place.hotspots) {
        rw::SvhHotspot hs = rw::SvhHotspot::rect(h.name, rw::normalizedDegrees(h.direction - h.width / 2),
                                                 rw::normalizedDegrees(h.direction + h.width / 2), h.low, h.high, h.label);
        // Taken from the source's own centre, whatever rect made of the two edges.
        hs.direction = rw::normalizedDegrees(h.direction);
        s.hotspots.append(hs);
    }
    return s;
}

// How many times the detail of a place's picture the optics picture of a
// stand has, and its name.
constexpr int kOpticsDetail = 2;
QString opticsPicture(const rc::Place& place) { return place.panorama + "hd.jpg"; }

// Fits the picture into the box without distorting it, and enlarges one that is smaller. With the
// contact sheet's box of 142 by 106, a 300 by 100 picture comes out 142 by 47.
QImage thumb(const QImage& img, QSize box)
{
    return img.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Shows the whole table, even after a run limited by --only, because it reads the pictures back
// from disk. One that can't be loaded appears as a red block above its name.
bool contactSheet(const QList<PictureEntry>& table, const QString& out)
{
    const QSize cell(150, 130);
    const int cols = 16;
    // Rounds up so a part-filled last row gets its space: 33 pictures give (33 + 15) / 16 = 3
    // rows.
    const int rows = int((table.size() + cols - 1) / cols);
    QImage sheet(cols * cell.width(), rows * cell.height(), QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 52));
    QPainter p(&sheet);
    p.setFont(sansFont(10));
    for (int i = 0; i < table.size(); ++i) {
        const QRect c((i % cols) * cell.width(), (i / cols) * cell.height(), cell.width(), cell.height());
        QImage img(hostFile(table[i].file()));
        if (img.isNull()) {
            p.fillRect(c.adjusted(4, 4, -4, -20), QColor(160, 30, 30));
        } else {
            // The 24 pixels taken off the height leave 4 above the picture and room for the name
            // below it.
            const QImage t = thumb(img, cell - QSize(8, 24));
            p.drawImage(c.left() + (cell.width() - t.width()) / 2, c.top() + 4, t);
        }
        p.setPen(QColor(230, 230, 230));
        // The label drops the first folder of the path and keeps the rest.
        p.drawText(QRect(c.left(), c.bottom() - 18, c.width(), 16), Qt::AlignCenter, table[i].file().section('/', 1));
    }
    p.end();
    return sheet.save(out, "PNG");
}

bool panoramaSheet(const std::vector<PanoramaTask>& tasks, const QString& out)
{
    const QSize cell(1024, 256 + 20);
    const int cols = 2;
    const int rows = int((tasks.size() + cols - 1) / cols);
    // At least one row, so the sheet is a valid image even when no places were loaded.
    QImage sheet(cols * cell.width(), std::max(1, rows) * cell.height(), QImage::Format_RGB32);
    sheet.fill(QColor(30, 30, 34));
    QPainter p(&sheet);
    p.setFont(sansFont(13, true));
    for (size_t i = 0; i < tasks.size(); ++i) {
        const QRect c(int(i % cols) * cell.width(), int(i / cols) * cell.height(), cell.width(), cell.height());
        QImage img(hostFile("surnd/" + tasks[i].place->panorama + ".jpg"));
        // A missing panorama leaves its cell dark with only the caption. Others are stretched to
        // 1024 by 256 whatever their own proportions.
        if (!img.isNull())
            p.drawImage(QRect(c.left(), c.top() + 20, 1024, 256), img);
        p.setPen(QColor(240, 240, 240));
        p.drawText(QRect(c.left() + 4, c.top(), c.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                   tasks[i].place->panorama + "  " + tasks[i].place->title);
    }
    p.end();
    return sheet.save(out, "PNG");
}

// Views of a few panoramas as the game's panorama view draws them.
void viewShots(const std::vector<PanoramaTask>& tasks, const QString& dir)
{
    QDir().mkpath(dir);
    for (const PanoramaTask& t : tasks) {
        QString err;
        // Goes through the written .svh and .jpg files, not the place sources, so the shots show
        // what is really on disk. A place whose file can't be loaded is passed over.
        const auto svh = rw::SvhFile::load(hostFile("surnd/1" + t.place->panorama + ".svh"), &err);
        if (!svh)
            continue;
        const QImage pic(hostFile("surnd/" + svh->picture));
        rw::PanoramaRenderer r;
        r.setPicture(pic, svh->vfov, svh->left);
        r.setViewFov(svh->viewfov);
        // One shot per hotspot, looking straight at it at zoom 1.0.
        for (const rw::SvhHotspot& h : svh->hotspots) {
            QImage view(1014, 607, QImage::Format_RGB32);
            r.render(view, h.reportedDirection(), 1.0, rw::PanoramaRenderer::Filter::Bilinear);
            QString name = h.name;
            // Makes the hotspot's name fit for a file name: "Old Mill #2" becomes "Old_Mill__2".
            name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
            view.save(dir + "/" + t.place->panorama + "_" + name + ".png", "PNG");
        }
    }
}

}  // namespace

// Runs in fixed stages: read the options, load the sources, build the job list, drop the jobs that
// are up to date, run the rest on threads, save the cache, then make the sheets and shots from the
// finished files. Returns 0 when all went well, 1 when something failed and 2 for an unknown
// argument.
int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. The
    // offscreen one needs no display; a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    rw::content::isolateFontSystem();
    QGuiApplication app(argc, argv);
    if (QString fontError; !rw::content::loadContentFonts(&fontError)) {
        std::fprintf(stderr, "%s: %s\n", "rw_artgen", qPrintable(fontError));
        return 1;
    }
    QString root = QStringLiteral(RIDGEWILD_CONTENT_DIR);
    QString sources = QStringLiteral(RIDGEWILD_CONTENT_SOURCES);
    QString cachePath, sheetOut, panoSheetOut, viewDir, only, iconDir, iconName;
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the following argument as the option's value and moves i past it. An option at the
        // very end gets an empty string, so a trailing --jobs converts to 0 and is raised to 1.
        auto next = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--content") root = next();
        else if (a == "--sources") sources = next();
        else if (a == "--cache") cachePath = next();
        else if (a == "--jobs") jobs = std::max(1, next().toInt());
        else if (a == "--only") only = next();
        else if (a == "--contact-sheet") sheetOut = next();
        else if (a == "--panorama-sheet") panoSheetOut = next();
        else if (a == "--view-shots") viewDir = next();
        else if (a == "--icons") iconDir = next();
        else if (a == "--icon-name") iconName = next();
        else {
            std::fprintf(stderr, "rw_artgen: unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }
    // This mode returns before the content root, the cache or the sources are touched.
    if (!iconDir.isEmpty()) {
        // Only the desktop icons: <dir>/hicolor/<n>x<n>/apps/<name>.png.
        if (iconName.isEmpty())
            iconName = QStringLiteral("ridgewild");
        // A size that can't be written is counted and the others are still tried.
        int bad = 0;
        for (const int size : IconSizes) {
            // The size fills both places marked %2: 48 gives hicolor/48x48/apps.
            const QString path = QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(iconDir).arg(size).arg(iconName);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(encode(drawIcon(size), "PNG")) < 0 || !f.commit()) {
                std::fprintf(stderr, "rw_artgen: cannot write %s\n", qPrintable(path));
                ++bad;
            }
        }
        return bad ? 1 : 0;
    }
    g_root = QDir(root).absolutePath() + '/';
    if (cachePath.isEmpty())
        cachePath = g_root + "art/.artgen-cache";
    // Part of every job's key, so a rebuilt generator with different bytes redraws everything.
    const QByteArray exeHash = fileHash(QCoreApplication::applicationFilePath());
    int failures = 0;

    // Catalog names for the item pictures; numbered ranges when it is absent.
    ArtInputs inputs;
    // Stays empty when the catalog is absent or can't be read. The item pictures' keys then differ
    // from those made with a catalog, so they are redrawn once it appears. A bad catalog is only
    // reported and doesn't change the exit code.
    QByteArray catalogHash;
    try {
        const QString catPath = sources + "/catalog/catalog.items";
        if (QFileInfo::exists(catPath)) {
            const rc::Catalog cat = rc::Catalog::read(catPath);
            for (const rc::CatalogItem& it : cat.items)
                inputs.items.insert(it.id, {it.name, it.category(), it.slot});
            catalogHash = fileHash(catPath);
        }
    } catch (const rc::SourceError& e) {
        std::fprintf(stderr, "rw_artgen: %s (item pictures drawn without catalog names)\n", e.what());
    }

    // Must live, unmoved, to the end of main: the panorama tasks, the jobs and the sheets all
    // point at places inside it.
    rc::WorldLibrary lib;
    // Without the place sources the table's pictures are still drawn, but the failure is counted
    // and the run ends with 1.
    bool haveWorlds = false;
    try {
        lib = rc::WorldLibrary::load(sources + "/worlds");
        haveWorlds = true;
    } catch (const rc::SourceError& e) {
        std::fprintf(stderr, "rw_artgen: %s\n", e.what());
        ++failures;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rw_artgen: cannot read the place sources: %s\n", e.what());
        ++failures;
    }

    std::vector<Job> work;
    const QList<PictureEntry> table = pictureTable();
    for (const PictureEntry& e : table) {
        if (!only.isEmpty() && !e.file().contains(only))
            continue;
        Job j;
        j.output = e.file();
        // The key covers the generator, the entry's fields and, for item painters only, the
        // catalog. Any catalog edit therefore redraws all item pictures and leaves the others
        // alone.
        QCryptographicHash h(QCryptographicHash::Sha1);
        h.addData(exeHash);
        h.addData(QStringLiteral("%1|%2|%3|%4x%5").arg(e.path).arg(int(e.painter)).arg(e.param).arg(e.size.width()).arg(e.size.height()).toUtf8());
        if (e.painter == Painter::Item || e.painter == Painter::ItemIcon)
            h.addData(catalogHash);
        j.key = h.result().toHex();
        // The entry is copied into the job, but inputs is held by reference: it must not change
        // once the threads start.
        j.run = [e, &inputs]() -> QString {
            QImage img = drawPicture(e, inputs);
            // A picture of the wrong size is an error and is not written, so the previous file
            // stays in place.
            if (img.isNull() || img.size() != e.size)
                return QStringLiteral("%1: painter gave no picture of size %2x%3").arg(e.path).arg(e.size.width()).arg(e.size.height());
            QString err;
            if (!writeIfChanged(e.file(), encode(img.convertToFormat(QImage::Format_RGB888), "BMP"), &err))
                return err;
            return {};
        };
        work.push_back(std::move(j));
    }

    // Filled with every place before --only is applied, since the panorama sheet and the view
    // shots use the full list.
    std::vector<PanoramaTask> panoTasks;
    const PanoramaGeometry geometry;
    // Doubles both sides and so keeps the proportions: 2000 by 500 would become 4000 by 1000.
    const PanoramaGeometry opticsGeometry{geometry.width * kOpticsDetail, geometry.height * kOpticsDetail};
    if (haveWorlds) {
        for (const rc::Place& p : lib.shared)
            panoTasks.push_back({&p, QString()});
        for (bool x : {false, true})
            for (const rc::World& w : lib.set(x))
                for (const rc::Place& p : w.places)
                    panoTasks.push_back({&p, w.letter});
        for (const PanoramaTask& t : panoTasks) {
            const rc::Place& place = *t.place;
            const QString pic = "surnd/" + place.panorama + ".jpg";
            // The filter looks at the plain picture's path; a stand's optics job is kept or
            // skipped along with it.
            if (!only.isEmpty() && !pic.contains(only))
                continue;
            // The optics view shows a stand through its "6" file at 1.1 to
            // 2.3 times the zoom: that file names a picture drawn at
            // kOpticsDetail times the detail, so the binoculars show more
            // than an enlarged screen would.
            const bool stand = place.kind == QLatin1String("stand");
            // For a stand the "6" file is left out here and in run below, because the optics job
            // writes it. Both conditions have to stay alike, or two threads could write the same
            // file.
            Job j;
            j.output = pic;
            for (const Resolution& r : resolutions())
                if (!(stand && r.letter == '6'))
                    j.extraOutputs << "surnd/" + QString(r.letter) + place.panorama + ".svh";
            QCryptographicHash h(QCryptographicHash::Sha1);
            h.addData(exeHash);
            // The world letter is handed to the painter as well, so it belongs in the key.
            h.addData((t.letter + '|' + placeText(place)).toUtf8());
            j.key = h.result().toHex();
            j.run = [t, stand, &geometry]() -> QString {
                const rc::Place& pl = *t.place;
                const QImage img = paintPanorama(pl, t.letter, geometry);
                QString err;
                if (!writeIfChanged("surnd/" + pl.panorama + ".jpg", encode(img, "JPG", 90), &err))
                    return err;
                // The angles don't depend on the screen resolution, so the same text serves every
                // resolution's file.
                const QByteArray svh = svhFor(pl, geometry).toText().toUtf8();
                for (const Resolution& r : resolutions())
                    if (!(stand && r.letter == '6') && !writeIfChanged("surnd/" + QString(r.letter) + pl.panorama + ".svh", svh, &err))
                        return err;
                return {};
            };
            // Copied first because the move on the next line empties j.
            const QByteArray key = j.key;
            work.push_back(std::move(j));
            if (!stand)
                continue;
            Job d;
            d.output = "surnd/" + opticsPicture(place);
            d.extraOutputs << "surnd/6" + place.panorama + ".svh";
            d.key = key + "|optics";
            // Paints the place anew at the larger size instead of scaling the finished picture up,
            // which would add no detail.
            d.run = [t, &opticsGeometry]() -> QString {
                const rc::Place& pl = *t.place;
                const QImage img = paintPanorama(pl, t.letter, opticsGeometry);
                QString err;
                if (!writeIfChanged("surnd/" + opticsPicture(pl), encode(img, "JPG", 90), &err))
                    return err;
                rw::SvhFile svh = svhFor(pl, opticsGeometry);
                // svhFor names the plain picture, so the optics file has to be pointed at its own.
                svh.picture = opticsPicture(pl);
                if (!writeIfChanged("surnd/6" + pl.panorama + ".svh", svh.toText().toUtf8(), &err))
                    return err;
                return {};
            };
            work.push_back(std::move(d));
        }
    }

    // Skip what was made from the same inputs and is still on disk.
    std::map<QString, QByteArray> cache;
    {
        QFile f(cachePath);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            while (!f.atEnd()) {
                // A line is an output path, a tab and a key; lines of any other shape are ignored.
                // With no cache file the map stays empty and every job runs.
                const QList<QByteArray> parts = f.readLine().trimmed().split('\t');
                if (parts.size() == 2)
                    cache[QString::fromUtf8(parts[0])] = parts[1];
            }
        }
    }
    // Holds pointers into work, so no job may be added to or removed from work from here on.
    std::vector<Job*> todo;
    for (Job& j : work) {
        // The count test comes first so that looking up an unknown output doesn't insert an empty
        // entry. Files are checked for presence only, not for content: deleting one is enough to
        // have its job run again.
        bool fresh = cache.count(j.output) && cache[j.output] == j.key && QFileInfo::exists(hostFile(j.output));
        for (const QString& x : j.extraOutputs)
            fresh = fresh && QFileInfo::exists(hostFile(x));
        if (!fresh)
            todo.push_back(&j);
    }
    // Panoramas first: they take longest.
    std::stable_sort(todo.begin(), todo.end(), [](const Job* a, const Job* b) {
        // Jobs of the same kind compare equal and the sort is stable, so they keep the order they
        // were built in. A long job started last would leave the other threads idle.
        return a->output.startsWith("surnd/") && !b->output.startsWith("surnd/");
    });

    // Shared counter: each thread takes the next index in one atomic step, so no job is run twice.
    std::atomic<size_t> nextJob{0};
    std::mutex lock;
    QStringList errors;
    std::vector<std::thread> pool;
    // No more threads than jobs: 8 allowed and 3 to do gives 3. With nothing to do, one thread
    // starts and ends at once.
    for (int t = 0; t < std::min<int>(jobs, int(std::max<size_t>(1, todo.size()))); ++t)
        pool.emplace_back([&]() {
            for (size_t i = nextJob++; i < todo.size(); i = nextJob++) {
                const QString err = todo[i]->run();
                // Guards cache and errors only; the drawing above runs outside the lock, in
                // parallel.
                std::lock_guard<std::mutex> g(lock);
                if (err.isEmpty())
                    cache[todo[i]->output] = todo[i]->key;
                else {
                    errors << err;
                    // A failed job may have replaced some of its files already. If the old key
                    // stayed, undoing the source edit would make this mixed set look up to date.
                    cache.erase(todo[i]->output);
                }
            }
        });
    // After this the main thread is alone and can use cache and errors without the lock.
    for (auto& th : pool)
        th.join();
    {
        QSaveFile f(cachePath);
        QDir().mkpath(QFileInfo(cachePath).absolutePath());
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            // Writes the whole map, so entries of jobs left out by --only survive a partial run.
            for (const auto& [k, v] : cache)
                f.write(k.toUtf8() + '\t' + v + '\n');
            f.commit();
        }
    }
    // The list covers the whole table, so a run limited by --only leaves it as it was.
    if (only.isEmpty()) {
        // What each picture of catalog items shows, for the content check.
        QString err;
        if (!writeIfChanged(QString::fromLatin1(kDepictionsFile), depictions(table, inputs).toUtf8(), &err))
            errors << err;
    }
    for (const QString& e : errors)
        std::fprintf(stderr, "rw_artgen: %s\n", qPrintable(e));
    // These are counts of jobs: a stand counts twice, once for each of its pictures, and drawn
    // includes jobs that failed.
    std::printf("rw_artgen: %zu pictures and panoramas, %zu drawn, %zu up to date\n", work.size(), todo.size(),
                work.size() - todo.size());

    // The sheets and shots read the pictures from disk, so they have to wait until the threads are
    // done.
    if (!sheetOut.isEmpty() && !contactSheet(table, sheetOut)) {
        std::fprintf(stderr, "rw_artgen: cannot write %s\n", qPrintable(sheetOut));
        ++failures;
    }
    if (!panoSheetOut.isEmpty() && !panoramaSheet(panoTasks, panoSheetOut)) {
        std::fprintf(stderr, "rw_artgen: cannot write %s\n", qPrintable(panoSheetOut));
        ++failures;
    }
    if (!viewDir.isEmpty())
        viewShots(panoTasks, viewDir);
    return (errors.isEmpty() && failures == 0) ? 0 : 1;
}

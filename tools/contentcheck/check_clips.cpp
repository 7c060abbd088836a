// Clips: every clip, hit-zone file and trophy photograph the video tables
// name, and the movies the hunt plays.
#include "check.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int kRecordBytes = 50;
// Clip time covered by one record: a clip of 10000 ms needs 28 records, since 27 reach only 9720.
constexpr int kRecordMs = 360;

// Length of an AVI clip in milliseconds from its main header (microseconds
// per frame and frame count); -1 when the file is not an AVI clip.
qint64 aviLengthMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray h = f.read(64);
    // Relies on the usual fixed layout, with the main header as the first chunk of the first list.
    // Its data starts at byte 32, so the frame time is at 32 and the frame count at 48; a file too
    // short to hold them is refused here.
    if (h.size() < 56 || !h.startsWith("RIFF") || h.mid(8, 4) != "AVI " || h.mid(24, 4) != "avih")
        return -1;
    const quint32 usPerFrame = qFromLittleEndian<quint32>(h.constData() + 32);
    const quint32 frames = qFromLittleEndian<quint32>(h.constData() + 48);
    // Widened before multiplying, because a long clip's microseconds do not fit in 32 bits. 180
    // frames of 66667 give 12000 ms. A clip without frames gives 0, not -1, so a caller that minds
    // must test for it.
    return qint64(usPerFrame) * frames / 1000;
}

// One table row copied out, so that the table is closed again before the files are looked up.
struct VideoRow {
    int animal = 0;
    QString name, hitGun, hitArrow, escape;
};

// Checks one world's video table and the files its rows name. A missing or unreadable table is one
// problem and ends this world only; a bad row does not stop the rows after it.
void checkWorld(rw::check::Context& c, const QString& dbase, QChar world)
{
    const QString table = rw::schema::video::file(QString(world));
    const QString path = c.tablePath(dbase, table);
    const QString where = dbase + table;
    if (!QFileInfo(path).isFile()) {
        c.missing(where, QStringLiteral("video table of world ") + world);
        return;
    }
    QList<VideoRow> rows;
    try {
        rw::DataTable t;
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
        for (t.moveFirst(); !t.eof(); t.moveNext())
            rows.append({t.field(rw::schema::video::Animalnum).toInt(), t.text(rw::schema::video::Videoname), t.text(rw::schema::video::HitGun),
                         t.text(rw::schema::video::HitArrow), t.text(rw::schema::video::Escape)});
        t.close();
    } catch (const std::exception& e) {
        c.problem(QStringLiteral("%1: cannot read: %2").arg(where, QString::fromUtf8(e.what())));
        return;
    }
    QMap<int, int> perAnimal;
    for (const VideoRow& r : rows) {
        const QString row = QStringLiteral("%1 row %2").arg(where, r.name);
        if (r.animal < 1 || r.animal > 42)
            c.problem(QStringLiteral("%1: animal number %2 outside 1..42").arg(row).arg(r.animal));
        // Compares with exactly 17, so an animal with far too many rows is reported once and not
        // for each extra row.
        if (++perAnimal[r.animal] == 17)
            c.problem(QStringLiteral("%1: more than 16 rows for animal %2").arg(where).arg(r.animal));
        // Numbers up to 16 are the game species. Besides the folder, this decides whether a trophy
        // photograph and hit clips are demanded; the other animals need neither.
        const bool game = r.animal <= 16;
        const QString folder = game ? QStringLiteral("Vmain\\") : QStringLiteral("VProt\\");
        const QString clip = folder + r.name + QStringLiteral(".avi");
        if (!c.exists(clip))
            c.missing(clip, row + QStringLiteral(" main clip"));
        // The game reads the zones from beside the game species' clips;
        // other animals' zone files lie beside theirs.
        const QString zones = folder + r.name + QStringLiteral(".dat");
        if (!c.exists(zones)) {
            c.missing(zones, row + QStringLiteral(" hit-zone file"));
        } else {
            const qint64 bytes = QFileInfo(c.path(zones)).size();
            // Zero needs its own test, as 0 is also a multiple of 50.
            if (bytes == 0 || bytes % kRecordBytes != 0) {
                c.problem(QStringLiteral("%1: %2 bytes is not a whole number of %3-byte records").arg(zones).arg(bytes).arg(kRecordBytes));
            } else if (c.exists(clip)) {
                // Compared only when both files are there, as a missing clip has been reported
                // already. 1000 bytes are 20 records and cover 7200 ms, enough for a clip of
                // exactly that length.
                const qint64 ms = aviLengthMs(c.path(clip));
                if (ms < 0)
                    c.problem(clip + QStringLiteral(": not an AVI clip"));
                else if ((bytes / kRecordBytes) * kRecordMs < ms)
                    c.problem(QStringLiteral("%1: %2 records do not cover the clip's %3 ms").arg(zones).arg(bytes / kRecordBytes).arg(ms));
            }
        }
        const QString photo = QStringLiteral("trophy\\") + r.name + QStringLiteral(".jpg");
        if (game && !c.exists(photo))
            c.missing(photo, row + QStringLiteral(" trophy photograph"));
        if (game) {
            // A gun hit clip is required, so EMPTY counts as missing here, while the arrow clip
            // below may be EMPTY.
            if (r.hitGun.isEmpty() || r.hitGun == QLatin1String("EMPTY") || !c.exists(QStringLiteral("VHits\\") + r.hitGun + QStringLiteral(".avi")))
                c.missing(QStringLiteral("VHits\\") + r.hitGun + QStringLiteral(".avi"), row + QStringLiteral(" hit clip"));
            if (r.hitArrow != QLatin1String("EMPTY") && !c.exists(QStringLiteral("VHits\\") + r.hitArrow + QStringLiteral(".avi")))
                c.missing(QStringLiteral("VHits\\") + r.hitArrow + QStringLiteral(".avi"), row + QStringLiteral(" arrow hit clip"));
        }
        // Unlike a missing clip, a blank field is a problem of its own: having no escape clip must
        // be written out as EMPTY.
        if (r.escape.isEmpty())
            c.problem(row + QStringLiteral(": Escape is empty (write EMPTY for no escape clip)"));
        else if (r.escape != QLatin1String("EMPTY") && !c.exists(QStringLiteral("VEscapes\\") + r.escape + QStringLiteral(".avi")))
            c.missing(QStringLiteral("VEscapes\\") + r.escape + QStringLiteral(".avi"), row + QStringLiteral(" escape clip"));
    }
}

// Constructing this object registers the check at program start. The two sets differ in one world:
// B is in Dbase only and T in Xdbase only.
const rw::check::Registrar reg("clips", [](rw::check::Context& c) {
    for (const QChar w : QStringLiteral("PDBY"))
        checkWorld(c, QStringLiteral("Dbase\\"), w);
    for (const QChar w : QStringLiteral("PDTY"))
        checkWorld(c, QStringLiteral("Xdbase\\"), w);
    QStringList movies = {QStringLiteral("art\\rwdIntro.avi")};
    for (const QChar w : QStringLiteral("PDBTY"))
        movies << QStringLiteral("art\\%1Movie.avi").arg(w) << QStringLiteral("art\\%1trak0.avi").arg(w) << QStringLiteral("art\\%1trak1.avi").arg(w);
    // Stricter than the table clips above: a movie of length 0 is refused as well.
    for (const QString& m : movies) {
        if (!c.exists(m))
            c.missing(m, QStringLiteral("movie"));
        else if (aviLengthMs(c.path(m)) <= 0)
            c.problem(m + QStringLiteral(": not an AVI clip or empty"));
    }
});

}  // namespace

// rw_contentcheck --compare A B: lists the files in which two content trees
// differ. Files with the same bytes are the same; where a file may differ in
// its bytes from one machine to the next and still be the same content, it is
// compared by what it holds (see docs/content.md, "Comparing two builds").
#include "compare.h"

#include "avi_io.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QtEndian>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace rw::check {

namespace {

// The relative paths of the files of a tree, without the generators' own
// bookkeeping (names starting with a dot), which the game never reads and
// an installation leaves out.
QStringList treeFiles(const QString& root)
{
    QStringList out;
    const QString abs = QFileInfo(root).absoluteFilePath();
    const QDir base(abs);
    QDirIterator it(abs, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = base.relativeFilePath(it.next());
        bool hidden = false;
        for (const QString& part : rel.split('/'))
            hidden = hidden || part.startsWith('.');
        if (!hidden)
            out << rel;
    }
    out.sort();
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- tables: the same tables with the same rows -----------------------------

struct TableText {
    QStringList schema;  // every schema entry, in order
    struct Row {
        QString table;
        QStringList columns, cells;
    };
    std::vector<Row> rows;  // every row of every table, in order
    QString problem;
};

TableText tableText(const QString& path)
{
    TableText t;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        t.problem = QStringLiteral("cannot open as a table");
        sqlite3_close(db);
        return t;
    }
    auto each = [&](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            t.problem = QString::fromUtf8(sqlite3_errmsg(db));
            return;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            row(st);
        if (rc != SQLITE_DONE)
            t.problem = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    };
    QStringList tables;
    each("SELECT type, name, sql FROM sqlite_master ORDER BY type, name", [&](sqlite3_stmt* st) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        t.schema << type + ' ' + name + ": " + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (type == QLatin1String("table"))
            tables << name;
    });
    for (const QString& name : tables) {
        QString quoted = name;
        quoted.replace('"', QLatin1String("\"\""));
        each(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted).toUtf8(), [&](sqlite3_stmt* st) {
            TableText::Row row{name, {}, {}};
            QStringList& cells = row.cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                row.columns << QString::fromUtf8(sqlite3_column_name(st, i));
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: cells << QStringLiteral("NULL"); break;
                case SQLITE_INTEGER: cells << QString::number(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: cells << QString::number(sqlite3_column_double(st, i), 'g', 17); break;
                default:
                    cells << '"' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)) + '"';
                }
            }
            t.rows.push_back(std::move(row));
        });
    }
    sqlite3_close(db);
    return t;
}

// The spoken lines of another espeak-ng version last a little longer or
// shorter: a line may be this much longer or shorter and still be the same.
constexpr double kSpeechLengthShare = 0.05;

bool similarLength(double a, double b) { return a > 0 && b > 0 && std::fabs(a - b) <= kSpeechLengthShare * std::max(a, b); }

std::optional<QString> sameTable(const QString& a, const QString& b)
{
    const TableText ta = tableText(a), tb = tableText(b);
    if (!ta.problem.isEmpty() || !tb.problem.isEmpty() || ta.schema != tb.schema || ta.rows.size() != tb.rows.size())
        return std::nullopt;
    // The lines tables name where each line lies in its voice file; those
    // stretches follow the speech and are the same when the lines last about
    // as long, and every other cell is the same.
    const bool lines = QFileInfo(a).fileName().endsWith(QLatin1String("snoun.isd"), Qt::CaseInsensitive);
    bool timesDiffer = false;
    for (std::size_t i = 0; i < ta.rows.size(); ++i) {
        const auto& ra = ta.rows[i];
        const auto& rb = tb.rows[i];
        if (ra.table != rb.table || ra.columns != rb.columns)
            return std::nullopt;
        if (ra.cells == rb.cells)
            continue;
        const qsizetype start = ra.columns.indexOf(QStringLiteral("Engstart")), end = ra.columns.indexOf(QStringLiteral("Engend"));
        if (!lines || start < 0 || end < 0)
            return std::nullopt;
        for (qsizetype c = 0; c < ra.cells.size(); ++c)
            if (c != start && c != end && ra.cells[c] != rb.cells[c])
                return std::nullopt;
        if (!similarLength(ra.cells[end].toDouble() - ra.cells[start].toDouble(), rb.cells[end].toDouble() - rb.cells[start].toDouble()))
            return std::nullopt;
        timesDiffer = true;
    }
    return timesDiffer ? QStringLiteral("the same lines; their stretches follow the speech, each line as long within %1%")
                             .arg(kSpeechLengthShare * 100)
                       : QStringLiteral("the same tables and rows");
}

// --- voice files: the same lines, spoken by another espeak-ng ---------------

struct WavShape {
    int format = 0, channels = 0, rate = 0, bits = 0;
    qint64 dataBytes = 0;
    bool operator==(const WavShape&) const = default;
};

std::optional<WavShape> wavShape(const QByteArray& b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavShape w;
    bool fmt = false;
    qint64 pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray id = b.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + pos + 4);
        if (id == "fmt " && size >= 16 && pos + 24 <= b.size()) {
            w.format = qFromLittleEndian<quint16>(b.constData() + pos + 8);
            w.channels = qFromLittleEndian<quint16>(b.constData() + pos + 10);
            w.rate = int(qFromLittleEndian<quint32>(b.constData() + pos + 12));
            w.bits = qFromLittleEndian<quint16>(b.constData() + pos + 22);
            fmt = true;
        } else if (id == "data") {
            w.dataBytes = std::min<qint64>(size, b.size() - pos - 8);
            return fmt ? std::optional<WavShape>(w) : std::nullopt;
        }
        pos += 8 + qint64(size) + (size & 1);
    }
    return std::nullopt;
}

// A voice file (sound/v*.wav) holds the lines of one speaker end to end; the
// lines tables say where each lies. Another espeak-ng speaks them a little
// differently: the same when both are sound of one format and about as long.
std::optional<QString> sameVoice(const QString& a, const QString& b)
{
    const auto wa = wavShape(readAll(a)), wb = wavShape(readAll(b));
    if (!wa || !wb || wa->format != 1 || wa->format != wb->format || wa->channels != wb->channels || wa->rate != wb->rate
        || wa->bits != wb->bits || !similarLength(double(wa->dataBytes), double(wb->dataBytes)))
        return std::nullopt;
    const double bytesPerMs = wa->rate * wa->channels * (wa->bits / 8) / 1000.0;
    return QStringLiteral("speech of one format, %1 ms and %2 ms long")
        .arg(qRound64(double(wa->dataBytes) / bytesPerMs))
        .arg(qRound64(double(wb->dataBytes) / bytesPerMs));
}

// --- clips: the same pictures, within what a JPEG encoder changes ------------

// The clips are MJPEG. Another version of the encoder may round differently;
// the pictures are the same when every frame is there, the same size, and
// differs by at most kClipMeanLevels on average and kClipPixelLevels anywhere.
constexpr double kClipMeanLevels = 1.0;
constexpr int kClipPixelLevels = 48;

std::optional<QString> sameClip(const QString& a, const QString& b)
{
    std::vector<QImage> fa;
    QString why;
    if (rw::clips::readAviFrames(a, [&](const QImage& img, int) { fa.push_back(img.convertToFormat(QImage::Format_RGB32)); return true; }, &why) < 0)
        return std::nullopt;
    std::size_t n = 0;
    double worstMean = 0;
    int worstPixel = 0;
    bool same = true;
    const int rc = rw::clips::readAviFrames(b, [&](const QImage& raw, int) {
        if (n >= fa.size()) {
            same = false;
            return false;
        }
        const QImage img = raw.convertToFormat(QImage::Format_RGB32);
        const QImage& other = fa[n++];
        if (img.size() != other.size()) {
            same = false;
            return false;
        }
        double sum = 0;
        for (int y = 0; y < img.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            const auto* q = reinterpret_cast<const QRgb*>(other.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int d[3] = {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                  std::abs(qBlue(p[x]) - qBlue(q[x]))};
                for (int c : d) {
                    sum += c;
                    worstPixel = std::max(worstPixel, c);
                }
            }
        }
        worstMean = std::max(worstMean, sum / (3.0 * img.width() * img.height()));
        return true;
    }, &why);
    if (rc < 0 || !same || n != fa.size() || worstMean > kClipMeanLevels || worstPixel > kClipPixelLevels)
        return std::nullopt;
    return QStringLiteral("the same %1 frames (at most %2 levels apart on average, %3 at one pixel)")
        .arg(n)
        .arg(worstMean, 0, 'f', 2)
        .arg(worstPixel);
}

using SameFn = std::optional<QString> (*)(const QString&, const QString&);

SameFn meaningRule(const QString& rel)
{
    const QString lower = rel.toLower();
    if (lower.endsWith(QLatin1String(".isd")))
        return sameTable;
    if (lower.endsWith(QLatin1String(".avi")))
        return sameClip;
    if (lower.startsWith(QLatin1String("sound/v")) && lower.endsWith(QLatin1String(".wav")))
        return sameVoice;
    return nullptr;
}

}  // namespace

CompareResult compareTrees(const QString& a, const QString& b)
{
    CompareResult r;
    const QStringList fa = treeFiles(a), fb = treeFiles(b);
    const QSet<QString> sa(fa.begin(), fa.end()), sb(fb.begin(), fb.end());
    for (const QString& f : fa)
        if (!sb.contains(f))
            r.onlyInA << f;
    for (const QString& f : fb)
        if (!sa.contains(f))
            r.onlyInB << f;
    for (const QString& f : fa) {
        if (!sb.contains(f))
            continue;
        ++r.compared;
        const QString pa = QDir(a).filePath(f), pb = QDir(b).filePath(f);
        if (QFileInfo(pa).size() == QFileInfo(pb).size() && readAll(pa) == readAll(pb)) {
            ++r.identical;
            continue;
        }
        const SameFn rule = meaningRule(f);
        const std::optional<QString> why = rule ? rule(pa, pb) : std::nullopt;
        if (why)
            r.sameMeaning << CompareResult::Entry{f, *why};
        else
            r.differ << f;
    }
    return r;
}

int runCompare(const QString& a, const QString& b, bool bytesOnly, QTextStream& out)
{
    for (const QString& root : {a, b})
        if (!QFileInfo(root).isDir()) {
            out << "rw_contentcheck: " << root << " is no folder\n";
            return 2;
        }
    const CompareResult r = compareTrees(a, b);
    for (const QString& f : r.onlyInA)
        out << "only in " << a << ": " << f << '\n';
    for (const QString& f : r.onlyInB)
        out << "only in " << b << ": " << f << '\n';
    for (const QString& f : r.differ)
        out << "differs: " << f << '\n';
    for (const auto& e : r.sameMeaning)
        out << (bytesOnly ? "differs: " : "same content, other bytes: ") << e.file << (bytesOnly ? QString() : " (" + e.why + ')') << '\n';
    const qsizetype differing = r.differ.size() + (bytesOnly ? r.sameMeaning.size() : 0);
    out << r.compared << " files in both, " << r.identical << " byte for byte the same, " << r.sameMeaning.size()
        << " the same by content, " << r.differ.size() << " different; " << r.onlyInA.size() + r.onlyInB.size()
        << " in one tree only\n";
    return differing == 0 && r.onlyInA.isEmpty() && r.onlyInB.isEmpty() ? 0 : 1;
}

}  // namespace rw::check

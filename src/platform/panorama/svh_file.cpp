/*
 * Turns the text description of a panorama into a checked SvhFile and back, and works out
 * directions on a circle where 0 and 360 meet. load reads the file and hands its text to parse,
 * which walks it line by line, fills one hotspot at a time and stops at the first fault with a
 * message. save goes the other way through toText, whose layout follows the section order and keys
 * that parse accepts. Directions stay as written in the file; normalizedDegrees folds them into
 * one turn only when a direction is computed.
 */
#include "platform/panorama/svh_file.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace rw {

// Works by remainder: fmod keeps the sign of its input, so -90 stays -90 and one added turn makes
// it 270, while 725 becomes 5.
double normalizedDegrees(double d)
{
    // A direction too large to mean anything (an endless number, or the
    // difference of two huge ones) is taken as 0, so a direction is always
    // inside 0 <= d < 360.
    if (!std::isfinite(d))
        return 0;
    double r = std::fmod(d, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative remainder such as -1e-20 rounds to exactly 360.0 when the turn is added,
    // which would break the upper bound.
    if (r >= 360.0)
        r = 0;
    return r;
}

// Stores the edges as given: the test that low is below high is made in parse, not here. An edge
// pair such as from 350 to 10 runs across 0.
SvhHotspot SvhHotspot::rect(QString name, double from, double to, double low, double high,
                            QString label)
{
    SvhHotspot h;
    h.name = std::move(name);
    h.label = std::move(label);
    h.shape = Shape::Rect;
    h.from = from;
    h.to = to;
    h.low = low;
    h.high = high;
    return h;
}

SvhHotspot SvhHotspot::poly(QString name, QList<QPointF> points, QString label)
{
    SvhHotspot h;
    h.name = std::move(name);
    h.label = std::move(label);
    h.shape = Shape::Polygon;
    h.polygon = std::move(points);
    return h;
}

// In degrees. An explicit direction wins over the region; otherwise the middle of the rect or of
// the polygon's horizontal extent is used, and a polygon without points gives 0.
double SvhHotspot::reportedDirection() const
{
    if (direction)
        return normalizedDegrees(*direction);
    if (shape == Shape::Rect) {
        // Both edges are brought into one turn first: from = -1e308 and
        // to = 1e308 are directions like any other.
        const double a = normalizedDegrees(from);
        // The span is measured upwards from the first edge, so the order of the edges matters.
        // From 350 to 10 gives span 20 and middle 360, reported as 0; from 10 to 350 gives span
        // 340 and middle 180.
        const double span = normalizedDegrees(normalizedDegrees(to) - a);
        return normalizedDegrees(a + span / 2);
    }
    if (polygon.isEmpty())
        return 0;
    // Unwrap the points along the short way between neighbours, then take the
    // middle of their range.
    double x = normalizedDegrees(polygon.front().x()), lo = x, hi = x;
    for (qsizetype i = 1; i < polygon.size(); ++i) {
        // The step is first taken upwards in 0..360, then anything above 180 is turned into the
        // shorter way down. Points at 350, 10 and 20 give steps 20 and 10, so x runs 350, 370, 380
        // and the middle 365 is reported as 5. A plain average of the raw numbers would land far
        // away from the region.
        double step = normalizedDegrees(normalizedDegrees(polygon[i].x()) - normalizedDegrees(polygon[i - 1].x()));
        if (step > 180)
            step -= 360;
        x += step;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return normalizedDegrees((lo + hi) / 2);
}

namespace {

bool parseNumber(QString text, double* out)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    double v = text.toDouble(&ok);  // QString::toDouble uses the C locale
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// split keeps empty parts, so "1,,2" or a trailing separator fails instead of being skipped. After
// a failure the list holds the numbers read before the bad part, so callers must look at the
// return value first.
bool parseNumbers(const QString& text, QChar sep, QList<double>* out)
{
    out->clear();
    for (const QString& part : text.split(sep)) {
        double v;
        if (!parseNumber(part, &v))
            return false;
        out->push_back(v);
    }
    return true;
}

// Twelve significant digits: a value with more is rounded when written, so 123.4567890123456 comes
// back as 123.456789012.
QString number(double v)
{
    return QString::number(v, 'g', 12);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

// A single pass over the lines, with the current section deciding which keys are legal. The first
// fault ends it with nothing returned; on success the error text is left untouched.
std::optional<SvhFile> SvhFile::parse(const QString& text, QString* error)
{
    SvhFile f;
    // The seen flags record the required [panorama] entries for the check after the loop. viewfov
    // has no flag because it may be left out, in which case the field keeps its initial value.
    enum class Section { None, Panorama, Hotspot } section = Section::None;
    bool seenPanorama = false, seenFormat = false, seenPicture = false, seenProjection = false,
         seenVfov = false, seenLeft = false;
    bool hotName = false, hotShape = false;
    // Line of the current [hotspot] header. A missing name or region is noticed only when the
    // hotspot ends, so the message points back to where it began.
    int hotLine = 0;
    QSet<QString> names;  // one look-up per hotspot keeps a long file quick

    auto fail = [&](int line, const QString& what) -> std::optional<SvhFile> {
        setError(error, line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(what) : what);
        return std::nullopt;
    };
    // Checks that the hotspot being filled is complete, returning an empty string when it is or
    // when no hotspot is open. It must run both at the next header and at the end of the text. The
    // name is tested first because the second message quotes it.
    auto closeHotspot = [&]() -> QString {
        if (section != Section::Hotspot)
            return {};
        if (!hotName)
            return QStringLiteral("hotspot without a name");
        if (!hotShape)
            return QStringLiteral("hotspot \"%1\" has no rect or polygon").arg(f.hotspots.back().name);
        return {};
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        QString line = lines[i];
        // Files with Windows line ends leave a carriage return here. Names and labels are taken
        // untrimmed, so it would otherwise become part of them.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The trimmed copy serves to recognise blank lines, comments and headers; entries are cut
        // from the untrimmed line. A # or ; starts a comment only at the beginning of a line, so
        // after the equals sign it belongs to the value.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const QString name = trimmed.toLower();
            // Must come before section and the hotspot flags change, since the check reads them
            // for the hotspot that is ending.
            if (QString e = closeHotspot(); !e.isEmpty())
                return fail(hotLine, e);
            if (name == QLatin1String("[panorama]")) {
                if (seenPanorama || section != Section::None)
                    return fail(lineNo, QStringLiteral("the [panorama] section must come once, first"));
                section = Section::Panorama;
                seenPanorama = true;
            } else if (name == QLatin1String("[hotspot]")) {
                if (!seenPanorama)
                    return fail(lineNo, QStringLiteral("[hotspot] before [panorama]"));
                section = Section::Hotspot;
                // The empty hotspot goes into the list at once and the following entries fill it
                // in place through back().
                f.hotspots.push_back({});
                hotName = hotShape = false;
                hotLine = lineNo;
            } else {
                return fail(lineNo, QStringLiteral("unknown section %1").arg(trimmed));
            }
            continue;
        }
        // Only the first equals sign divides the line, so "label=a=b" gives the label "a=b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return fail(lineNo, QStringLiteral("expected key=value"));
        const QString key = line.left(eq).trimmed().toLower();
        // Left untrimmed, because blanks around a hotspot name or label are kept as part of it;
        // the other keys trim for themselves.
        const QString value = line.mid(eq + 1);
        if (section == Section::None)
            return fail(lineNo, QStringLiteral("entry outside a section"));

        if (section == Section::Panorama) {
            double v = 0;
            if (key == QLatin1String("format")) {
                if (value.simplified() != QLatin1String("svh 1"))
                    return fail(lineNo, QStringLiteral("unsupported format \"%1\"").arg(value.trimmed()));
                seenFormat = true;
            } else if (key == QLatin1String("picture")) {
                const QString p = value.trimmed();
                // Folder separators, a colon and the dot names are refused because they could lead
                // out of the panorama file's own folder.
                if (p.isEmpty() || p.contains(QLatin1Char('/')) || p.contains(QLatin1Char('\\'))
                    || p == QLatin1String(".") || p == QLatin1String("..") || p.contains(QLatin1Char(':')))
                    return fail(lineNo, QStringLiteral("the picture must be a plain file name beside the panorama file"));
                f.picture = p;
                seenPicture = true;
            } else if (key == QLatin1String("projection")) {
                if (value.trimmed().toLower() != QLatin1String("cylindrical"))
                    return fail(lineNo, QStringLiteral("unsupported projection \"%1\"").arg(value.trimmed()));
                seenProjection = true;
            } else if (key == QLatin1String("vfov")) {
                // Both limits are excluded, so 0 and 170 are themselves refused.
                if (!parseNumber(value, &v) || v <= 0 || v >= 170)
                    return fail(lineNo, QStringLiteral("vfov must be a number of degrees between 0 and 170"));
                f.vfov = v;
                seenVfov = true;
            } else if (key == QLatin1String("left")) {
                if (!parseNumber(value, &v))
                    return fail(lineNo, QStringLiteral("bad number for left"));
                f.left = v;
                seenLeft = true;
            } else if (key == QLatin1String("viewfov")) {
                if (!parseNumber(value, &v) || v <= 0 || v >= 170)
                    return fail(lineNo, QStringLiteral("viewfov must be a number of degrees between 0 and 170"));
                f.viewfov = v;
            } else {
                return fail(lineNo, QStringLiteral("unknown key \"%1\"").arg(key));
            }
            continue;
        }

        // A hotspot exists here, since the section becomes Hotspot only together with a push. The
        // reference must not be kept beyond this line of text, as the next header may move the
        // list's storage.
        SvhHotspot& h = f.hotspots.back();
        if (key == QLatin1String("name")) {
            if (value.isEmpty())
                return fail(lineNo, QStringLiteral("empty hotspot name"));
            if (hotName)
                return fail(lineNo, QStringLiteral("second name in one hotspot"));
            // Compared exactly, so "Camp" and "camp" can stand in one file; find settles which of
            // them is meant.
            if (names.contains(value))
                return fail(lineNo, QStringLiteral("hotspot \"%1\" appears twice").arg(value));
            names.insert(value);
            h.name = value;
            hotName = true;
        } else if (key == QLatin1String("label")) {
            // A repeated label or direction replaces the earlier one, unlike a second name or
            // region, which is an error.
            h.label = value;
        } else if (key == QLatin1String("direction")) {
            double v;
            if (!parseNumber(value, &v))
                return fail(lineNo, QStringLiteral("bad number for direction"));
            h.direction = v;
        } else if (key == QLatin1String("rect")) {
            QList<double> n;
            if (hotShape)
                return fail(lineNo, QStringLiteral("second region in one hotspot"));
            if (!parseNumbers(value, QLatin1Char(','), &n) || n.size() != 4)
                return fail(lineNo, QStringLiteral("rect needs four numbers: from, to, low, high"));
            // Only the elevations are compared. The directions may run from a larger to a smaller
            // number, as 350 to 10 does across 0.
            if (n[2] >= n[3])
                return fail(lineNo, QStringLiteral("rect: low must be less than high"));
            h.shape = SvhHotspot::Shape::Rect;
            h.from = n[0];
            h.to = n[1];
            h.low = n[2];
            h.high = n[3];
            hotShape = true;
        } else if (key == QLatin1String("polygon")) {
            if (hotShape)
                return fail(lineNo, QStringLiteral("second region in one hotspot"));
            h.shape = SvhHotspot::Shape::Polygon;
            for (const QString& pt : value.split(QLatin1Char(','))) {
                QList<double> n;
                // simplified drops the blank after a comma and squeezes runs of blanks to one, so
                // " 20   5" splits into exactly two parts. Without it the empty parts would fail
                // as numbers.
                if (!parseNumbers(pt.simplified(), QLatin1Char(' '), &n) || n.size() != 2)
                    return fail(lineNo, QStringLiteral("polygon points are \"direction elevation\" pairs separated by commas"));
                h.polygon.push_back(QPointF(n[0], n[1]));
            }
            if (h.polygon.size() < 3)
                return fail(lineNo, QStringLiteral("a polygon needs at least three points"));
            hotShape = true;
        } else {
            return fail(lineNo, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    // The last hotspot has no header after it to trigger this check inside the loop.
    if (QString e = closeHotspot(); !e.isEmpty())
        return fail(hotLine, e);
    if (!seenPanorama)
        return fail(0, QStringLiteral("no [panorama] section"));
    // Collects the absent keys into one message, so a file lacking both vfov and left reports
    // "missing vfov, left".
    if (!seenFormat || !seenPicture || !seenProjection || !seenVfov || !seenLeft) {
        QStringList missing;
        if (!seenFormat) missing << QStringLiteral("format");
        if (!seenPicture) missing << QStringLiteral("picture");
        if (!seenProjection) missing << QStringLiteral("projection");
        if (!seenVfov) missing << QStringLiteral("vfov");
        if (!seenLeft) missing << QStringLiteral("left");
        return fail(0, QStringLiteral("missing %1").arg(missing.join(QStringLiteral(", "))));
    }
    return f;
}

std::optional<SvhFile> SvhFile::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        setError(error, QStringLiteral("The panorama file %1 was not found.").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Both arguments go into one arg call, so a path that itself contains "%2" is not filled
        // in by the second text.
        setError(error, QStringLiteral("The panorama file %1 cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // A panorama description is small; anything large is not one.
    const QByteArray bytes = file.read(1 << 20);
    // The read stops at 1048576 bytes; if the file still has more, it is too large. A zero byte
    // marks binary data, which is turned away before decoding.
    if (!file.atEnd() || bytes.contains('\0')) {
        setError(error, QStringLiteral("The panorama file %1 is damaged: it is not a panorama description.").arg(path));
        return std::nullopt;
    }
    QString why;
    // The parser's reason is wrapped into a full sentence naming the file, as the player may see
    // it.
    auto f = parse(QString::fromUtf8(bytes), &why);
    if (!f)
        setError(error, QStringLiteral("The panorama file %1 is damaged: %2.").arg(path, why));
    return f;
}

// Names and labels follow the equals sign directly, because parse would take an added blank as
// part of them. An empty label and an unset direction are left out.
QString SvhFile::toText() const
{
    QString s;
    s += QStringLiteral("[panorama]\nformat=svh 1\n");
    s += QStringLiteral("picture=%1\n").arg(picture);
    s += QStringLiteral("projection=cylindrical\n");
    s += QStringLiteral("vfov=%1\n").arg(number(vfov));
    s += QStringLiteral("left=%1\n").arg(number(left));
    s += QStringLiteral("viewfov=%1\n").arg(number(viewfov));
    for (const SvhHotspot& h : hotspots) {
        s += QStringLiteral("\n[hotspot]\nname=%1\n").arg(h.name);
        if (!h.label.isEmpty())
            s += QStringLiteral("label=%1\n").arg(h.label);
        if (h.shape == SvhHotspot::Shape::Rect) {
            s += QStringLiteral("rect=%1, %2, %3, %4\n")
                     .arg(number(h.from), number(h.to), number(h.low), number(h.high));
        } else {
            QStringList pts;
            for (const QPointF& p : h.polygon)
                pts << number(p.x()) + QLatin1Char(' ') + number(p.y());
            s += QStringLiteral("polygon=%1\n").arg(pts.join(QStringLiteral(", ")));
        }
        if (h.direction)
            s += QStringLiteral("direction=%1\n").arg(number(*h.direction));
    }
    return s;
}

bool SvhFile::save(const QString& path, QString* error) const
{
    // A line break inside a name or label would start a new line in the file, which parse would
    // read as a separate entry or refuse. Checked before the file is opened, so a refusal leaves
    // the disk untouched.
    for (const SvhHotspot& h : hotspots) {
        if (h.name.isEmpty() || h.name.contains(QLatin1Char('\n')) || h.name.contains(QLatin1Char('\r'))
            || h.label.contains(QLatin1Char('\n')) || h.label.contains(QLatin1Char('\r'))) {
            setError(error, QStringLiteral("hotspot names and labels must be one non-empty line"));
            return false;
        }
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save keeps the previous file. Write errors are remembered and make commit return false,
    // hence the one check there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    file.write(toText().toUtf8());
    if (!file.commit()) {
        setError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// Two passes, so an exact match late in the list beats a looser one earlier. Returns null when
// neither finds one; the pointer leads into hotspots and holds only while that list is unchanged.
const SvhHotspot* SvhFile::find(const QString& name) const
{
    for (const SvhHotspot& h : hotspots)
        if (h.name == name)
            return &h;
    // Blanks are trimmed on both sides of the comparison, so " camp" finds "Camp ". With several
    // loose matches the first in file order is taken.
    const QString want = name.trimmed();
    for (const SvhHotspot& h : hotspots)
        if (h.name.trimmed().compare(want, Qt::CaseInsensitive) == 0)
            return &h;
    return nullptr;
}

}  // namespace rw

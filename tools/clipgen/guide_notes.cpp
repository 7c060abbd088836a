/*
 * Reads the notes on animals and lookalike pairs from text, and measures on pictures whether two
 * animals can be told apart. Parsing collects problems instead of stopping, so a caller has to
 * look at `problems` before using the rest. Measuring starts from a planned main clip: lookOfClip
 * picks a moment with lookFrame, decodes that frame and paints the same moment with and without
 * the animal, and lookOf turns the three pictures into figures that looksDiffer compares.
 * guidePicture stands apart and paints a posed animal without any clip.
 */
#include "guide_notes.h"

#include "avi_io.h"
#include "clip_plan.h"
#include "render.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace rw::clips {

// The last header seen decides where the key = value lines below it go: `number` is the animal of
// an about block, while a pair's keys go to the pair appended last. A header with numbers out of
// range is reported but still opens its block, so its keys raise no further problems.
GuideNotes parseGuideNotes(const QString& text)
{
    GuideNotes out;
    static const QRegularExpression single(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    static const QRegularExpression pair(QStringLiteral("^\\[(\\d+)\\s*/\\s*(\\d+)\\]\\s*(.*)$"));
    enum { None, About, Pair } kind = None;
    int number = 0;
    int line = 0;
    for (const QString& raw : text.split('\n')) {
        // Counted before blank and # lines are skipped, so a problem names the line as an editor
        // numbers it.
        ++line;
        const QString l = raw.trimmed();
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        if (const auto m = pair.match(l); m.hasMatch()) {
            Lookalike p;
            p.lawful = m.captured(1).toInt();
            p.other = m.captured(2).toInt();
            p.title = m.captured(3).trimmed();
            if (p.lawful < 1 || p.lawful > 16 || p.other < 17 || p.other > 42)
                out.problems << QStringLiteral("line %1: a pair is a game species 1-16 and an animal 17-42").arg(line);
            out.pairs.append(p);
            kind = Pair;
            continue;
        }
        if (const auto m = single.match(l); m.hasMatch()) {
            number = m.captured(1).toInt();
            if (number < 17 || number > 42)
                out.problems << QStringLiteral("line %1: notes are for animals 17-42").arg(line);
            kind = About;
            continue;
        }
        // The first = splits the line, so a value may hold further ones.
        const qsizetype eq = l.indexOf('=');
        if (eq < 0 || kind == None) {
            out.problems << QStringLiteral("line %1: expected key = value under a [block]").arg(line);
            continue;
        }
        const QString key = l.left(eq).trimmed().toLower();
        const QString value = l.mid(eq + 1).trimmed();
        if (kind == About && key == QLatin1String("about")) {
            out.about[number] = value;
        } else if (kind == Pair && key == QLatin1String("worlds")) {
            // "p, d" would keep its comma, "p d" becomes "PD"; lookalikePictures later takes each
            // character as one world.
            out.pairs.last().worlds = value.toUpper().remove(' ');
        } else if (kind == Pair && key == QLatin1String("differ")) {
            // These names have to stay the ones looksDiffer knows, since it answers false for any
            // other.
            out.pairs.last().differ = value.toLower().split(' ', Qt::SkipEmptyParts);
            for (const QString& d : out.pairs.last().differ)
                if (d != QLatin1String("size") && d != QLatin1String("colour") && d != QLatin1String("height"))
                    out.problems << QStringLiteral("line %1: differ is size, colour or height, not %2").arg(line).arg(d);
        } else if (kind == Pair && key == QLatin1String("look")) {
            out.pairs.last().look = value;
        } else {
            out.problems << QStringLiteral("line %1: unknown key %2").arg(line).arg(key);
        }
    }
    // Checked after the whole text because a pair's keys may come in any order. A missing title is
    // accepted.
    for (const Lookalike& p : out.pairs)
        if (p.worlds.isEmpty() || p.look.isEmpty() || p.differ.isEmpty())
            out.problems << QStringLiteral("pair %1 / %2: needs worlds, differ and look").arg(p.lawful).arg(p.other);
    return out;
}

GuideNotes readGuideNotes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file comes back as a problem too, so callers need only one check.
        GuideNotes n;
        n.problems << QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return n;
    }
    return parseGuideNotes(QString::fromUtf8(f.readAll()));
}

FigureLook lookOf(const QImage& frame, const QImage& drawn, const QImage& landscape)
{
    FigureLook out;
    // One 32-bit format for all three, so the scan lines below can be read as QRgb.
    const QImage f = frame.convertToFormat(QImage::Format_RGB32);
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = landscape.convertToFormat(QImage::Format_RGB32);
    const int w = std::min({f.width(), a.width(), b.width()}), h = std::min({f.height(), a.height(), b.height()});
    long long r = 0, g = 0, bl = 0;
    // Both start outside the picture, so the first figure pixel sets them.
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* pf = reinterpret_cast<const QRgb*>(f.constScanLine(y));
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A few levels of difference are the soft shadow and the anti-aliased rim.
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            // The largest channel difference counts: 100 against 124 in red alone gives 24 and is
            // left out, 125 gives 25 and belongs to the figure.
            if (d <= 24)
                continue;
            ++out.area;
            r += qRed(pf[x]);
            g += qGreen(pf[x]);
            bl += qBlue(pf[x]);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Without any figure pixel the division is skipped; area and height stay 0 and the colour
    // stays unset.
    if (out.area > 0) {
        out.mean = QColor(int(r / out.area), int(g / out.area), int(bl / out.area));
        // Both rows count: rows 40 to 99 make a height of 60.
        out.height = bottom - top + 1;
    }
    return out;
}

// Straight-line distance: differences of 30, 40 and 0 levels give 50.
double colourDistance(const QColor& a, const QColor& b)
{
    return std::hypot(double(a.red() - b.red()), double(a.green() - b.green()), double(a.blue() - b.blue()));
}

bool looksDiffer(const FigureLook& a, const FigureLook& b, const QString& measure, QString* why)
{
    // Larger over smaller, so the order of the two animals does not matter; the floor of 1 avoids
    // dividing by zero when a figure is missing. Areas of 1200 and 900 px give 1.33, just enough
    // for size.
    auto ratio = [](double x, double y) { return std::max(x, y) / std::max(1.0, std::min(x, y)); };
    double value = 0, need = 0;
    if (measure == QLatin1String("size")) {
        value = ratio(a.area, b.area);
        need = 4.0 / 3.0;
    } else if (measure == QLatin1String("colour")) {
        value = colourDistance(a.mean, b.mean);
        need = 40;
    } else if (measure == QLatin1String("height")) {
        value = ratio(a.height, b.height);
        need = 1.2;
    }
    if (why)
        *why = QStringLiteral("%1 %2 (needs %3; areas %4 and %5 px, heights %6 and %7 px, colours %8 and %9)")
                   .arg(measure)
                   .arg(value, 0, 'f', 2)
                   .arg(need, 0, 'f', 2)
                   .arg(a.area)
                   .arg(b.area)
                   .arg(a.height)
                   .arg(b.height)
                   .arg(a.mean.name(), b.mean.name());
    // An unknown measure leaves `need` at 0 and so never passes.
    return need > 0 && value >= need;
}

// Takes the first frame with almost no stride and goes 8 further, but not past the end: in 200
// frames a stop at 60 gives 68, a stop at 196 gives 199. If the animal never stops, the middle
// frame serves.
int lookFrame(const ClipScript& script)
{
    const int n = int(script.frames.size());
    for (int i = 0; i < n; ++i)
        if (script.frames[i].stride < 0.02)
            return std::min(n - 1, i + 8);
    return n / 2;
}

QImage landscapeOf(QChar world, const ClipScript& script, int frame)
{
    QImage img = paintBackground(world, script.seed);
    QPainter p(&img);
    paintWeather(p, world, script.seed, frame, img.size());
    return img;
}

bool lookOfClip(const AnimalDef& a, const ClipSet& set, const QString& content, FigureLook& look, QImage* shown)
{
    const ClipScript script = planClip(a, set, ClipKind::Main);
    const int frame = lookFrame(script);
    QImage decoded;
    // The callback answers true until the wanted frame and false once it has it. A missing file
    // and a clip that is too short both leave `decoded` null.
    readAviFrames(content + set.mainFolder() + '/' + set.name + QStringLiteral(".avi"), [&](const QImage& img, int n) {
        if (n != frame)
            return true;
        decoded = img;
        return false;
    });
    if (decoded.isNull())
        return false;
    const QImage land = landscapeOf(set.world, script, frame);
    // A copy of the same landscape, weather included, so that the animal is the only difference
    // lookOf can find.
    QImage drawn = land.copy();
    QPainter p(&drawn);
    paintAnimal(p, a, script.frames[std::size_t(frame)]);
    p.end();
    look = lookOf(decoded, drawn, land);
    if (shown)
        *shown = decoded;
    return true;
}

// The result points into `catalogue`, so it holds only while that list lives unchanged.
const ClipSet* closeSet(const QList<ClipSet>& catalogue, QChar world, int animal)
{
    for (const ClipSet& c : catalogue)
        if (c.world == world && c.animal == animal && c.index == 0)
            return &c;
    return nullptr;
}

QImage guidePicture(const AnimalDef& a, QChar world, QSize size)
{
    const std::uint32_t seed = seedOf(QStringLiteral("guide") + world + QString::number(a.number));
    QImage img = paintBackground(world, seed, size);
    Pose pose;
    const double front = 0.55 + a.neck + a.head + 0.15, rear = 0.9;
    // The tighter of width and height wins. At 200 x 130 with neck 0.4, head 0.3 and leg plus
    // depth 1.0, front is 1.4: width allows 160 / 2.3 = 69.6, height 71.5, so 69.6 is taken.
    pose.scale = std::min(size.width() * 0.8 / (front + rear), size.height() * 0.55 / std::max(0.5, a.leg + a.depth));
    pose.dir = 1;
    pose.ground = size.height() * 0.9;
    pose.neck = std::min(a.neckRest + 22, a.bird ? 80.0 : 58.0);
    fitInPicture(a, pose.neck, pose.scale, pose.ground, size.height() * 0.05, size.height() * 0.95);
    // Shifts the body back so that the whole figure is centred, using the scale that stands after
    // fitInPicture. With the numbers above x is 82.6 and the figure spans about 20 to 180.
    pose.x = size.width() / 2.0 - (front - rear) / 2 * pose.scale;
    pose.tailUp = a.tail == QLatin1String("fan") ? 1.0 : 0.0;
    QPainter p(&img);
    paintAnimal(p, a, pose);
    return img;
}

}  // namespace rw::clips

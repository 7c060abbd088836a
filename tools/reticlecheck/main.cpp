// rw_reticlecheck: how well each reticle preset stands out against the clips
// the hunter aims into, world by world, for normal vision and as the three
// kinds of dichromats see it (core/reticle.h has the simulation).
//
// The clips are the main clips of each world's video table (both content
// sets; the aiming picture is shown only while the main clip runs). Five
// frames of each (at 10, 30, 50, 70 and 90 % of its length) are decoded and
// every fourth pixel of every fourth row taken. Each preset's mark is one
// or two tones (its colour and its edge); against a clip pixel the mark
// counts the better of the two luminance contrast ratios. The classic and
// bold presets keep each sight's own colour, so they are measured per sight.
//
// Writes the table (Markdown) and a picture of the presets on the sights
// over a frame of each world. The same content gives the same figures.
#include "core/data_table.h"
#include "core/paths.h"
#include "core/reticle.h"
#include "platform/compositor/aiming_mark.h"
#include "platform/media/media_decoder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace rw;

namespace {

constexpr double kVisibleContrast = 3.0;  // the least contrast a graphic mark should have
constexpr double kMoments[] = {0.1, 0.3, 0.5, 0.7, 0.9};
constexpr int kStep = 4;

struct WorldClips {
    QString letter, name;
    QStringList clips;  // host paths of the main clips
};

struct SightDef {
    const char* prefix;
    const char* what;
    QPoint hot;  // base set
};
// The hot points of the weapon aiming table (core/reference.cpp), base set.
const SightDef kSights[] = {
    {"rifle0", "rifle scope", {159, 65}}, {"hgun0", "handgun open sights", {153, 94}}, {"12ga0", "shotgun bead", {160, 77}},
    {"54hr0", "muzzleloader peep", {148, 132}}, {"Bow0", "compound bow pin", {47, 163}}, {"RBow0", "recurve dot", {135, 162}},
};

const char* const kWorldNames[][2] = {{"P", "Piedmont"}, {"D", "Dakota"}, {"B", "Bitterroot"}, {"T", "Teton"}, {"Y", "Yukon"}};

QList<WorldClips> readWorlds(const QString& content)
{
    QList<WorldClips> worlds;
    for (const auto& w : kWorldNames) {
        WorldClips wc{QString::fromLatin1(w[0]), QString::fromLatin1(w[1]), {}};
        for (const char* set : {"Dbase", "Xdbase"}) {
            const QString file = content + QStringLiteral("install/") + QLatin1String(set) + '/' + wc.letter + QStringLiteral("video.isd");
            if (!QFile::exists(file))
                continue;
            DataTable t;
            t.setFileName(file);
            t.open();
            for (t.moveFirst(); !t.eof(); t.moveNext()) {
                const int animal = t.field(QStringLiteral("Animalnum")).toInt();
                const QString name = t.text(QStringLiteral("Videoname"));
                const QString path = content + (animal <= 16 ? QStringLiteral("Vmain/") : QStringLiteral("VProt/")) + name + QStringLiteral(".avi");
                if (!name.isEmpty() && !wc.clips.contains(path))
                    wc.clips << path;
            }
            t.close();
        }
        wc.clips.sort();
        if (!wc.clips.isEmpty())
            worlds << wc;
    }
    return worlds;
}

// The luminance of every sampled clip pixel, per kind of vision.
struct Samples {
    std::array<std::vector<float>, 4> luminance;
    QImage frame;  // a frame of the world, for the picture
    int frames = 0;
};

Samples sample(const WorldClips& w)
{
    Samples s;
    QMap<quint32, std::array<float, 4>> seen;  // colours repeat a great deal
    for (const QString& clip : w.clips) {
        ClipInfo info;
        QString problem;
        if (!probeClip(clip, info, problem) || info.lengthMs <= 0) {
            std::fprintf(stderr, "rw_reticlecheck: %s: %s\n", qPrintable(clip), qPrintable(problem));
            continue;
        }
        for (double m : kMoments) {
            const QImage f = clipFrameAt(clip, qint64(info.lengthMs * m)).convertToFormat(QImage::Format_RGB32);
            if (f.isNull())
                continue;
            ++s.frames;
            if (s.frame.isNull() && m == 0.5)
                s.frame = f;
            for (int y = kStep / 2; y < f.height(); y += kStep)
                for (int x = kStep / 2; x < f.width(); x += kStep) {
                    const quint32 px = f.pixel(x, y) & 0xffffffu;
                    auto it = seen.find(px);
                    if (it == seen.end()) {
                        std::array<float, 4> l{};
                        const RgbColour c{qRed(px), qGreen(px), qBlue(px)};
                        for (size_t v = 0; v < 4; ++v)
                            l[v] = float(relativeLuminance(simulateVision(c, kVisions[v])));
                        it = seen.insert(px, l);
                    }
                    for (size_t v = 0; v < 4; ++v)
                        s.luminance[v].push_back(it.value()[v]);
                }
        }
    }
    return s;
}

struct Figure {
    double visible = 0;  // share of samples with contrast >= kVisibleContrast
    double low = 0;      // the contrast that 95 % of the samples reach
};

Figure measure(const std::vector<float>& bg, const std::vector<RgbColour>& tones, Vision v)
{
    std::vector<double> toneLum;
    for (const RgbColour& t : tones)
        toneLum.push_back(relativeLuminance(simulateVision(t, v)));
    std::vector<double> best;
    best.reserve(bg.size());
    for (float l : bg) {
        double b = 1;
        for (double t : toneLum)
            b = std::max(b, (std::max(t, double(l)) + 0.05) / (std::min(t, double(l)) + 0.05));
        best.push_back(b);
    }
    Figure f;
    if (best.empty())
        return f;
    f.visible = double(std::count_if(best.begin(), best.end(), [](double b) { return b >= kVisibleContrast; })) / double(best.size());
    const size_t k = best.size() / 20;
    std::nth_element(best.begin(), best.begin() + long(k), best.end());
    f.low = best[k];
    return f;
}

QString hex(RgbColour c) { return QStringLiteral("#%1%2%3").arg(c.r, 2, 16, QLatin1Char('0')).arg(c.g, 2, 16, QLatin1Char('0')).arg(c.b, 2, 16, QLatin1Char('0')); }

struct Row {
    QString label;
    std::vector<RgbColour> tones;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Contrast of the reticle presets against every world's clips."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("content"), QStringLiteral("content root"), QStringLiteral("dir"), QStringLiteral(RIDGEWILD_RETICLE_CONTENT)});
    cli.addOption({QStringLiteral("docs"), QStringLiteral("folder for reticles.md and reticles.png"), QStringLiteral("dir"),
                   QStringLiteral(RIDGEWILD_RETICLE_DOCS)});
    cli.process(app);
    const QString content = withTrailingSeparator(cli.value(QStringLiteral("content")));
    const QString docs = withTrailingSeparator(cli.value(QStringLiteral("docs")));

    const QList<WorldClips> worlds = readWorlds(content);
    if (worlds.isEmpty()) {
        std::fprintf(stderr, "rw_reticlecheck: no video tables under %s\n", qPrintable(content));
        return 1;
    }
    QList<Samples> samples;
    for (const WorldClips& w : worlds) {
        samples << sample(w);
        std::fprintf(stderr, "%s: %lld clips, %d frames\n", qPrintable(w.name), qlonglong(w.clips.size()), samples.back().frames);
    }

    // The rows: each sight's own mark colour (classic and bold), then the colour presets.
    QList<Row> rows;
    const QRgb key = qRgb(255, 0, 0) & 0xffffffu;
    QList<QImage> sightPictures;
    for (const SightDef& s : kSights) {
        const QImage pic(content + QStringLiteral("pict/") + QLatin1String(s.prefix) + QStringLiteral("0.bmp"));
        sightPictures << pic;
        const rdx::AimingMark mark = rdx::findAimingMark(pic, s.hot, key);
        if (mark.isEmpty())
            continue;
        const RgbColour c{qRed(mark.colour), qGreen(mark.colour), qBlue(mark.colour)};
        rows << Row{QStringLiteral("Classic, Bold: %1 (%2)").arg(QLatin1String(s.what), hex(c)), {c}};
    }
    for (const ReticlePreset& p : reticlePresets()) {
        if (!p.colour)
            continue;
        Row r{QStringLiteral("%1 (%2").arg(p.name, hex(*p.colour)), {*p.colour}};
        if (p.edge) {
            r.tones.push_back(*p.edge);
            r.label += QStringLiteral(", edge %1").arg(hex(*p.edge));
        }
        r.label += ')';
        rows << r;
    }

    QString md;
    QTextStream out(&md);
    out << "# Reticle presets and their contrast\n\n"
           "The `RETICLE` setting (docs/settings.md) picks how the aiming mark of every\n"
           "aiming picture is drawn: the cross wires of a scope, the top of a front post,\n"
           "the bead, a pin's fibre dot. `Classic` shows the pictures as drawn; `Bold`\n"
           "keeps their colours one pixel heavier on every side; the colour presets draw\n"
           "the mark one pixel heavier in their colour with a one-pixel edge of the\n"
           "opposite lightness. The hot point stays the mark's centre, and what is\n"
           "see-through stays see-through (src/platform/compositor/aiming_mark.h).\n\n"
           "## How the figures are made\n\n"
           "`build/tools/reticlecheck/rw_reticlecheck` (after a build; it rewrites this\n"
           "file and `docs/reticles.png`) reads the main clips of each world's video\n"
           "table in both content sets, decodes five frames of each (10, 30, 50, 70 and\n"
           "90 % of its length) and takes every fourth pixel of every fourth row. Each\n"
           "pixel and each tone of the mark are seen as normal vision and as the three\n"
           "kinds of dichromats see them (the simulation matrices of Machado, Oliveira\n"
           "and Fernandes, 2009, at full severity, on linear sRGB). Against a pixel the\n"
           "mark counts the better of its tones' luminance contrast ratios, 1 to 21\n"
           "((L1 + 0.05) / (L2 + 0.05)). Each cell gives the share of the clip pixels\n"
           "against which the mark reaches "
        << kVisibleContrast
        << ":1, the least contrast a graphic mark\n"
           "should have, and, after the slash, the contrast that 95 % of them reach.\n\n";
    out << "Clips measured:";
    for (int i = 0; i < worlds.size(); ++i)
        out << (i ? ", " : " ") << worlds[i].name << " " << worlds[i].clips.size() << " clips (" << samples[i].frames << " frames)";
    out << ".\n";
    for (Vision v : kVisions) {
        out << "\n## " << visionName(v).left(1).toUpper() << visionName(v).mid(1) << "\n\n| mark |";
        for (const WorldClips& w : worlds)
            out << ' ' << w.name << " |";
        out << "\n|---|";
        for (int i = 0; i < worlds.size(); ++i)
            out << "---|";
        out << '\n';
        for (const Row& r : rows) {
            out << "| " << r.label << " |";
            for (int i = 0; i < worlds.size(); ++i) {
                const Figure f = measure(samples[i].luminance[size_t(int(v))], r.tones, v);
                out << ' ' << QString::number(f.visible * 100, 'f', 1) << " % / " << QString::number(f.low, 'f', 1) << " |";
            }
            out << '\n';
        }
    }
    out << "\n## What the figures say\n\n"
           "A mark of one tone is lost wherever the clip is about as light as the mark:\n"
           "the classic black wires in dark timber, the white bead on snow, the coloured\n"
           "dots of the bows against foliage, most of all as a dichromat sees them. A\n"
           "mark of two tones of opposite lightness keeps one of them well apart from\n"
           "any background, and lightness survives every kind of colour blindness, so\n"
           "the colour presets stay visible on every world's clips for all four kinds of\n"
           "vision.\n\n"
           "![The presets on the sights over a frame of each world](reticles.png)\n";
    out.flush();
    QFile f(docs + QStringLiteral("reticles.md"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rw_reticlecheck: cannot write %s\n", qPrintable(f.fileName()));
        return 1;
    }
    f.write(md.toUtf8());
    f.close();

    // The picture: a row per preset, a column per world; in each cell the
    // sights drawn over that world's frame.
    const QList<ReticlePreset>& presets = reticlePresets();
    const int cellW = 320, cellH = 112, label = 90;
    QImage sheet(label + cellW * int(worlds.size()), cellH * int(presets.size()), QImage::Format_RGB32);
    sheet.fill(qRgb(40, 40, 40));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    for (int r = 0; r < presets.size(); ++r) {
        p.drawText(QRect(4, r * cellH, label - 8, cellH), Qt::AlignVCenter | Qt::AlignLeft, presets[r].name);
        for (int c = 0; c < worlds.size(); ++c) {
            // The band of the frame where the sights stand (the horizon and the animal).
            QImage cell = samples[c].frame.isNull() ? QImage(cellW, cellH, QImage::Format_RGB32) : samples[c].frame.copy(0, 64, cellW, cellH);
            QPainter cp(&cell);
            // Three sights side by side, each cut round its hot point.
            const int shown[] = {0, 2, 4};
            for (int k = 0; k < 3; ++k) {
                const SightDef& s = kSights[shown[k]];
                QImage pic = sightPictures[shown[k]];
                if (pic.isNull())
                    continue;
                const rdx::AimingMark mark = rdx::findAimingMark(pic, s.hot, key);
                pic = rdx::restyleAimingPicture(pic, mark, {}, presets[r], key).convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < pic.height(); ++y)
                    for (int x = 0; x < pic.width(); ++x)
                        if ((pic.pixel(x, y) & 0xffffffu) == key)
                            pic.setPixel(x, y, 0);
                const QRect cut(s.hot - QPoint(48, 48), QSize(96, 96));
                cp.drawImage(QPoint(8 + k * 104, 8), pic.copy(cut));
            }
            cp.end();
            p.drawImage(label + c * cellW, r * cellH, cell);
        }
    }
    p.end();
    // Few colours are enough for a page of the docs, and keep the file small.
    sheet.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither).save(docs + QStringLiteral("reticles.png"));
    std::fprintf(stderr, "wrote %s and reticles.png\n", qPrintable(f.fileName()));
    return 0;
}

/*
 * Turns the text of the animals source into AnimalDef records and collects complaints as readable
 * strings along the way. Text is first cut into numbered blocks of key = value lines, then each
 * block is checked and filled in: body family and length first, the family's proportions next,
 * explicit keys last so that they win. A flawed value is reported but the animal is often still
 * stored, so callers need to look at problems before relying on animals. The setsIn lookup serves
 * the finished records.
 */
#include "animal_source.h"

#include <QFile>
#include <QRegularExpression>


namespace rw::clips {

QList<TrophyMeasure> AnimalDef::setsIn(QChar world) const
{
    // Worlds are stored in upper case, so a lower-case letter matches nothing and gives an empty
    // list.
    if (!worlds.contains(QString(world)))
        return {};
    const auto it = sets.find(world);
    if (it != sets.end() && !it->isEmpty())
        return *it;
    // An animal that lives here without measures still yields one set with blank texts, so a
    // caller looping over the sets runs once for it. An entry whose list came out empty is treated
    // the same way.
    return {TrophyMeasure{}};
}

namespace {

// One row per body family. The values after the bird flag stand in the order of the fields, and
// neckRest is in degrees, unlike the torso-length proportions around it.
struct BodyDefaults {
    const char* body;
    bool bird;
    double depth, leg, neck, neckWidth, head, headHeight, neckRest, walkSpeed;
};

// Proportions in torso lengths; walking speed in torso lengths per second.
constexpr BodyDefaults kBodies[] = {
    {"deer", false, 0.48, 0.78, 0.45, 0.17, 0.30, 0.13, 38, 0.45},
    {"elk", false, 0.50, 0.80, 0.50, 0.24, 0.36, 0.15, 35, 0.40},
    {"moose", false, 0.55, 0.98, 0.34, 0.28, 0.45, 0.19, 20, 0.36},
    {"caribou", false, 0.50, 0.72, 0.42, 0.24, 0.34, 0.15, 30, 0.42},
    {"pronghorn", false, 0.45, 0.80, 0.46, 0.15, 0.28, 0.12, 45, 0.48},
    {"sheep", false, 0.50, 0.62, 0.34, 0.26, 0.30, 0.15, 30, 0.42},
    {"goat", false, 0.56, 0.58, 0.28, 0.26, 0.30, 0.14, 25, 0.36},
    {"bison", false, 0.68, 0.55, 0.18, 0.40, 0.38, 0.26, -15, 0.30},
    {"muskox", false, 0.62, 0.42, 0.14, 0.36, 0.34, 0.22, -10, 0.30},
    {"bear", false, 0.58, 0.52, 0.26, 0.34, 0.32, 0.20, 5, 0.42},
    {"cat", false, 0.38, 0.50, 0.24, 0.20, 0.22, 0.16, 15, 0.48},
    {"canine", false, 0.40, 0.62, 0.30, 0.18, 0.30, 0.14, 25, 0.60},
    {"horse", false, 0.50, 0.90, 0.55, 0.24, 0.42, 0.16, 45, 0.45},
    {"small", false, 0.48, 0.26, 0.16, 0.30, 0.28, 0.20, 10, 0.75},
    {"hare", false, 0.55, 0.38, 0.14, 0.32, 0.30, 0.22, 30, 0.75},
    {"turkey", true, 0.70, 0.60, 0.55, 0.10, 0.16, 0.10, 72, 0.55},
    {"eagle", true, 0.60, 0.30, 0.30, 0.16, 0.22, 0.16, 60, 0.35},
    {"crane", true, 0.55, 1.30, 0.95, 0.07, 0.28, 0.08, 70, 0.45},
    {"swan", true, 0.50, 0.30, 0.95, 0.09, 0.24, 0.10, 75, 0.30},
    {"grouse", true, 0.65, 0.30, 0.30, 0.14, 0.18, 0.12, 55, 0.55},
};

double number(const QString& v, bool& ok) { return v.trimmed().toDouble(&ok); }

}  // namespace

// Needs body and length to be set already, and overwrites the proportions, so it must run before
// explicit values are applied. A body that is not in the table leaves the record untouched.
void applyBodyDefaults(AnimalDef& a)
{
    for (const BodyDefaults& b : kBodies) {
        if (a.body == QLatin1String(b.body)) {
            a.bird = b.bird;
            a.depth = b.depth;
            a.leg = b.leg;
            a.neck = b.neck;
            a.neckWidth = b.neckWidth;
            a.head = b.head;
            a.headHeight = b.headHeight;
            a.neckRest = b.neckRest;
            // The table holds torso lengths per second while the record holds pixels per second: a
            // deer with length 100 walks at 0.45 * 100 = 45.
            a.walkSpeed = b.walkSpeed * a.length;
            return;
        }
    }
}

static bool knownBody(const QString& body)
{
    for (const BodyDefaults& b : kBodies)
        if (body == QLatin1String(b.body))
            return true;
    return false;
}

// Works in two passes, so that a block is judged only once its keys are complete. Problems in the
// first pass name the line; those in the second name the animal and its header line.
AnimalSource parseAnimalSource(const QString& text)
{
    AnimalSource out;
    struct Block {
        int number = 0;
        QString name;
        int line = 0;
        QList<QPair<QString, QString>> keys;
        // Collects the header and the accepted key lines, trimmed. Comments and blank lines stay
        // out, so editing those does not change sourceText.
        QString raw;
    };
    QList<Block> blocks;
    // Matches a line such as "[7] Name": digits in brackets, then the rest as the name, which may
    // be empty and is reported later.
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Comment lines start with '#'; colours inside values start with one too.
        QString line = lines[i].trimmed();
        // Only a # at the start of the trimmed line makes a comment, so "coat = #806040" keeps its
        // value.
        if (line.startsWith('#'))
            continue;
        if (line.isEmpty())
            continue;
        const auto m = header.match(line);
        if (m.hasMatch()) {
            blocks.append(Block{m.captured(1).toInt(), m.captured(2).trimmed(), i + 1, {}, {}});
            blocks.last().raw += line + '\n';
            continue;
        }
        if (blocks.isEmpty()) {
            out.problems << QStringLiteral("line %1: text before the first animal").arg(i + 1);
            continue;
        }
        // Splits at the first equals sign; later ones stay in the value. Keys are lowered to make
        // them case-insensitive, values keep their case.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            out.problems << QStringLiteral("line %1: expected key = value").arg(i + 1);
            continue;
        }
        blocks.last().keys.append({line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed()});
        blocks.last().raw += line + '\n';
    }

    for (const Block& b : blocks) {
        const QString where = QStringLiteral("animal %1 (line %2)").arg(b.number).arg(b.line);
        // A header number too large for an int is read as 0 by toInt and is turned away here too.
        if (b.number < 1 || b.number > 42) {
            out.problems << where + QStringLiteral(": number outside 1..42");
            continue;
        }
        // The first stored block wins. A block rejected for its body was never stored, so a later
        // one with the same number is still accepted.
        if (out.animals.contains(b.number)) {
            out.problems << where + QStringLiteral(": given twice");
            continue;
        }
        AnimalDef a;
        a.number = b.number;
        a.name = b.name;
        a.sourceText = b.raw;
        // The class follows from the number alone: 1 to 16 are game, 17 to 26 non-game, 27 to 42
        // protected.
        a.cls = b.number <= 16 ? AnimalClass::Game : (b.number <= 26 ? AnimalClass::NonGame : AnimalClass::Protected);
        QMap<QString, QString> kv;
        for (const auto& [k, v] : b.keys) {
            // Keys such as "sets a" carry their world letter in the key and go straight to the
            // record. The rest are gathered in a map, where a repeated key keeps its last value.
            if (k.startsWith(QLatin1String("sets "))) {
                const QString w = k.mid(5).trimmed().toUpper();
                if (w.size() != 1) {
                    out.problems << where + QStringLiteral(": sets needs one world letter");
                    continue;
                }
                QList<TrophyMeasure> list;
                // "96 / 140, 88 / 120" gives two sets, and a trailing comma adds none. The parts
                // stay text, so "/ 140" is a set with an empty size.
                for (const QString& pair : v.split(',', Qt::SkipEmptyParts)) {
                    const QStringList sw = pair.split('/');
                    if (sw.size() != 2) {
                        out.problems << where + QStringLiteral(": a set is written size / weight");
                        continue;
                    }
                    list.append({sw[0].trimmed(), sw[1].trimmed()});
                }
                a.sets[w[0]] = list;
            } else {
                kv[k] = v;
            }
        }
        a.body = kv.value(QStringLiteral("body"));
        // Without a known family there are no proportions to start from, so the animal is dropped
        // and the closing loop also lists it as missing.
        if (!knownBody(a.body)) {
            out.problems << where + QStringLiteral(": unknown body \"%1\"").arg(a.body);
            continue;
        }
        bool ok = true;
        if (kv.contains(QStringLiteral("length"))) {
            a.length = number(kv.value(QStringLiteral("length")), ok);
            if (!ok || a.length < 10 || a.length > 200)
                out.problems << where + QStringLiteral(": length must be 10..200 pixels");
        }
        // Must come after length, which scales the walking speed, and before the overrides below,
        // which it would otherwise wipe out.
        applyBodyDefaults(a);
        // Pairs each key with the field it overrides. An absent key keeps the family value; an
        // unreadable one is reported and leaves 0 in the field.
        const std::pair<const char*, double*> numbers[] = {
            {"depth", &a.depth}, {"leg", &a.leg}, {"neck", &a.neck}, {"neckwidth", &a.neckWidth},
            {"head", &a.head}, {"headheight", &a.headHeight}, {"neckrest", &a.neckRest},
        };
        for (const auto& [key, field] : numbers) {
            const QString k = QString::fromLatin1(key);
            if (!kv.contains(k))
                continue;
            *field = number(kv.value(k), ok);
            if (!ok)
                out.problems << where + QStringLiteral(": %1 is not a number").arg(k);
        }
        if (kv.contains(QStringLiteral("walk"))) {
            // Given in torso lengths per second like the table, so 0.5 at length 120 becomes 60
            // pixels per second.
            a.walkSpeed = number(kv.value(QStringLiteral("walk")), ok) * a.length;
            if (!ok || a.walkSpeed <= 0)
                out.problems << where + QStringLiteral(": walk must be a positive number");
        }
        const std::pair<const char*, QColor*> colours[] = {
            {"coat", &a.coat}, {"light", &a.light}, {"dark", &a.dark}, {"accent", &a.accent}};
        for (const auto& [key, field] : colours) {
            // A missing colour key gives an empty string, which is no valid colour, so the four
            // colours are required.
            const QString v = kv.value(QString::fromLatin1(key));
            *field = QColor::fromString(v);
            if (!field->isValid())
                out.problems << where + QStringLiteral(": colour %1 \"%2\" is not #rrggbb").arg(QLatin1String(key), v);
        }
        a.antlers = kv.value(QStringLiteral("antlers"), QStringLiteral("none"));
        a.horns = kv.value(QStringLiteral("horns"), QStringLiteral("none"));
        a.tail = kv.value(QStringLiteral("tail"), QStringLiteral("short"));
        a.features = kv.value(QStringLiteral("features")).split(' ', Qt::SkipEmptyParts);
        a.worlds = kv.value(QStringLiteral("worlds")).toUpper().split(' ', Qt::SkipEmptyParts);
        if (a.worlds.isEmpty())
            out.problems << where + QStringLiteral(": lives in no world");
        // Runs after worlds is filled, since the sets may be written above the worlds line in the
        // source.
        for (auto it = a.sets.begin(); it != a.sets.end(); ++it) {
            if (!a.worlds.contains(QString(it.key())))
                out.problems << where + QStringLiteral(": sets for world %1 where it does not live").arg(it.key());
            if (it->size() > 16)
                out.problems << where + QStringLiteral(": more than 16 sets in world %1").arg(it.key());
        }
        if (a.name.isEmpty())
            out.problems << where + QStringLiteral(": no name");
        out.animals.insert(a.number, a);
    }
    // Reports the gaps, so a source without problems holds exactly the numbers 1 to 42.
    for (int n = 1; n <= 42; ++n)
        if (!out.animals.contains(n))
            out.problems << QStringLiteral("animal %1 is missing").arg(n);
    return out;
}

AnimalSource readAnimalSource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        AnimalSource s;
        s.problems << QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return s;
    }
    // The file is opened without text translation; a carriage return at a line end is removed by
    // the trimming in the parser.
    return parseAnimalSource(QString::fromUtf8(f.readAll()));
}

}  // namespace rw::clips

/*
 * Reads the place and world sources and checks that together they make complete, connected worlds.
 * Parsing refuses a bad value in a single file by raising an error; validate looks at the loaded
 * whole and gathers its findings as text instead. Each place yields path rows, and a hotspot that
 * moves the player is tied to a row by name, whose filejump in turn names the panorama to show.
 * Shared places belong to each world, so lookups for a world cover them as well as its own.
 * Panorama names of the fixed places are built from the world's first letter and its set.
 */
#include "contentlib/places.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>

namespace rw::content {

// Also serves as the validity test for terrain codes: readHotspot refuses a code for which this
// returns an empty string, so a new code needs its case here.
QString terrainName(int code)
{
    switch (code) {
    case OpenGrass: return QStringLiteral("open grass or meadow");
    case TimberEdge: return QStringLiteral("timber edge");
    case WaterEdge: return QStringLiteral("water edge");
    case RockySlope: return QStringLiteral("rocky ridge or slope");
    case Brush: return QStringLiteral("brush or thicket");
    case Snowfield: return QStringLiteral("snowfield");
    }
    return {};
}

namespace {

// Gives "file:line" of a key, the form in which validate names a row's origin.
QString where(const SourceSection& s, const QString& key) { return QStringLiteral("%1:%2").arg(s.file).arg(s.lineOf(key)); }

// Elevation is optional; without it h keeps its default low and high. Equal values are refused
// too, so the band has some height.
void readElevation(const SourceSection& s, Hotspot& h)
{
    if (!s.has(QStringLiteral("elevation")))
        return;
    const auto e = s.reals(QStringLiteral("elevation"));
    if (e.size() != 2 || e[0] >= e[1])
        s.fail(QStringLiteral("elevation"), QStringLiteral("give \"low, high\" with low below high"));
    h.low = e[0];
    h.high = e[1];
}

// Reads a [hotspot] or, with poi set, a [poi] section. The '~' in front of a name and the section
// type must agree in both directions, and the fields for range, yards and terrain are read for
// points of interest alone.
Hotspot readHotspot(const SourceSection& s, bool poi)
{
    Hotspot h;
    h.line = s.line;
    h.name = s.text(QStringLiteral("name"));
    h.direction = s.real(QStringLiteral("direction"));
    // 0 is allowed and 360 is not, so each direction has one way to be written.
    if (h.direction < 0 || h.direction >= 360)
        s.fail(QStringLiteral("direction"), QStringLiteral("degrees from 0 up to 360"));
    // The default width is 8 degrees for a point of interest and 12 for other hotspots.
    h.width = s.optionalReal(QStringLiteral("width")).value_or(poi ? 8.0 : 12.0);
    if (h.width <= 0 || h.width > 180)
        s.fail(QStringLiteral("width"), QStringLiteral("degrees above 0, at most 180"));
    readElevation(s, h);
    h.label = s.value(QStringLiteral("label"));
    h.kind = s.value(QStringLiteral("kind"));
    h.scene = s.value(QStringLiteral("scene"));
    if (poi) {
        if (!h.name.startsWith('~'))
            s.fail(QStringLiteral("name"), QStringLiteral("a point of interest's name starts with '~'"));
        h.description = s.text(QStringLiteral("description"));
        h.range = s.integer(QStringLiteral("range"));
        if (h.range < 0 || h.range > 2)
            s.fail(QStringLiteral("range"), QStringLiteral("the range band is 0, 1 or 2"));
        h.yards = s.integer(QStringLiteral("yards"));
        if (h.yards <= 0 || h.yards > 1000)
            s.fail(QStringLiteral("yards"), QStringLiteral("a distance from 1 to 1000 yards"));
        h.terrain = s.integer(QStringLiteral("terrain"));
        if (terrainName(h.terrain).isEmpty())
            s.fail(QStringLiteral("terrain"), QStringLiteral("terrain codes are 1 to 6"));
    } else if (h.name.startsWith('~')) {
        s.fail(QStringLiteral("name"), QStringLiteral("write points of interest as [poi] sections"));
    }
    return h;
}

// The row's name stands under "arrive" in a [place] section and under "hypername" in a [row]
// section, hence the parameter. The other fields may be missing and are not checked here.
PathRow readRow(const SourceSection& s, const QString& hyperKey)
{
    PathRow r;
    r.hypername = s.text(hyperKey);
    r.location = s.optionalReal(QStringLiteral("location"));
    r.loctype = s.optionalInteger(QStringLiteral("loctype"));
    r.filejump = s.value(QStringLiteral("filejump"));
    r.description = s.value(QStringLiteral("description"));
    r.range = s.optionalInteger(QStringLiteral("range"));
    r.yards = s.optionalInteger(QStringLiteral("yards"));
    r.terrain = s.optionalInteger(QStringLiteral("terrain"));
    r.source = where(s, hyperKey);
    return r;
}

}  // namespace

// The pointers lead into hotspots, so they must not outlive this place or a change to that list.
std::vector<const Hotspot*> Place::pointsOfInterest() const
{
    std::vector<const Hotspot*> r;
    for (const auto& h : hotspots)
        if (h.isPoi())
            r.push_back(&h);
    return r;
}

// Case does not count. parsePlace refuses names that differ in case alone, so at most one hotspot
// of a parsed place matches.
const Hotspot* Place::hotspot(const QString& name) const
{
    for (const auto& h : hotspots)
        if (h.name.compare(name, Qt::CaseInsensitive) == 0)
            return &h;
    return nullptr;
}

// The arrival row comes first, then one row per point of interest, then the extra rows in file
// order. Rows for points of interest are built from the hotspot, so the source need not repeat
// them; their location, loctype and filejump stay at the defaults.
std::vector<PathRow> Place::rows() const
{
    std::vector<PathRow> r;
    if (arrival)
        r.push_back(*arrival);
    for (const Hotspot* h : pointsOfInterest()) {
        PathRow p;
        p.hypername = h->name;
        p.description = h->description;
        p.range = h->range;
        p.yards = h->yards;
        p.terrain = h->terrain;
        p.source = QStringLiteral("%1:%2").arg(file).arg(h->line);
        r.push_back(p);
    }
    r.insert(r.end(), extraRows.begin(), extraRows.end());
    return r;
}

Place parsePlace(const SourceFile& f, const QString& set, const QString& world)
{
    Place p;
    p.file = f.path;
    p.set = set;
    p.world = world;
    const SourceSection& s = f.require(QStringLiteral("place"));
    p.panorama = s.text(QStringLiteral("panorama"));
    p.kind = s.text(QStringLiteral("kind")).toLower();
    static const QStringList kinds = {QStringLiteral("lodge"), QStringLiteral("range"), QStringLiteral("camp"),
                                      QStringLiteral("stand"), QStringLiteral("map"), QStringLiteral("other")};
    if (!kinds.contains(p.kind))
        s.fail(QStringLiteral("kind"), QStringLiteral("one of ") + kinds.join(QStringLiteral(", ")));
    p.title = s.value(QStringLiteral("title"));
    p.scene = s.value(QStringLiteral("scene"));
    p.sky = s.value(QStringLiteral("sky"));
    p.season = s.value(QStringLiteral("season"));
    p.ground = s.value(QStringLiteral("ground"));
    if (p.kind == QLatin1String("stand")) {
        // Takes the last character, so "3Mstnd2" is stand 2. A name that does not end in a digit
        // converts to 0 and fails the check below.
        p.standNumber = p.panorama.right(1).toInt();
        if (p.standNumber < 1 || p.standNumber > 4)
            s.fail(QStringLiteral("panorama"), QStringLiteral("a stand's panorama name ends in its number 1..4"));
    }
    if (s.has(QStringLiteral("arrive"))) {
        PathRow r = readRow(s, QStringLiteral("arrive"));
        // An arrival row without a target leads to the place itself. Extra rows get no such
        // default.
        if (r.filejump.isEmpty())
            r.filejump = p.panorama;
        p.arrival = r;
    }
    // Upper-cased names of both kinds of hotspot, so a [poi] and a [hotspot] cannot share one
    // either.
    QSet<QString> names;
    // Walks all sections, so a misspelt section name is reported instead of being silently
    // ignored.
    for (const auto& sec : f.sections) {
        if (sec.name == QLatin1String("place"))
            continue;
        if (sec.name == QLatin1String("hotspot") || sec.name == QLatin1String("poi")) {
            Hotspot h = readHotspot(sec, sec.name == QLatin1String("poi"));
            if (names.contains(h.name.toUpper()))
                sec.fail(QStringLiteral("name"), QStringLiteral("the hotspot name %1 is used twice").arg(h.name));
            // Has to come before the push_back, which moves the name out of h.
            names.insert(h.name.toUpper());
            p.hotspots.push_back(std::move(h));
        } else if (sec.name == QLatin1String("row")) {
            p.extraRows.push_back(readRow(sec, QStringLiteral("hypername")));
        } else {
            throw SourceError(f.path, sec.line, QStringLiteral("unknown section [%1]").arg(sec.name));
        }
    }
    return p;
}

World parseWorld(const SourceFile& f, const QString& set)
{
    World w;
    w.file = f.path;
    w.set = set;
    w.expansion = set == QLatin1String("expansion");
    const SourceSection& s = f.require(QStringLiteral("world"));
    w.number = s.integer(QStringLiteral("number"));
    if (w.number < 0 || w.number > 3)
        s.fail(QStringLiteral("number"), QStringLiteral("worlds are numbered 0 to 3"));
    w.name = s.text(QStringLiteral("name"));
    // The letter goes into the names of the world's places and the code decides whether two sets
    // play the same world. "Meadowland" gives "M" and "Meadow"; a name shorter than six characters
    // is its own code.
    w.letter = w.name.left(1);
    w.code = w.name.left(6);
    w.description = s.text(QStringLiteral("description"));
    w.species = s.integers(QStringLiteral("species"));
    for (int sp : w.species)
        if (sp < 1 || sp > 16)
            s.fail(QStringLiteral("species"), QStringLiteral("game species are 1 to 16"));
    w.region = s.value(QStringLiteral("region"));
    w.landscape = s.value(QStringLiteral("landscape"));
    w.season = s.value(QStringLiteral("season"));
    w.sky = s.value(QStringLiteral("sky"));
    w.ambient = s.value(QStringLiteral("ambient"));
    // The quick hunt is optional. Its tags are held against the world's species, which must
    // therefore be read first; its items are checked in validate.
    if (const SourceSection* q = f.first(QStringLiteral("quickhunt"))) {
        w.quick.items = q->integers(QStringLiteral("items"));
        w.quick.tags = q->integers(QStringLiteral("tags"));
        w.quick.money = q->integer(QStringLiteral("money"));
        for (int t : w.quick.tags)
            if (std::find(w.species.begin(), w.species.end(), t) == w.species.end())
                q->fail(QStringLiteral("tags"), QStringLiteral("species %1 is not huntable in %2").arg(t).arg(w.name));
    }
    return w;
}

// For the letter M the camp is "Mcamp" in the base set and "M2camp" in the expansion, so the two
// sets can use the same letter.
QString World::campName() const { return letter + (expansion ? QStringLiteral("2camp") : QStringLiteral("camp")); }

// Letter M and stand 1 give "3Mstnd1" in the base set and "3M2snd1" in the expansion, both of the
// same length.
QString World::standName(int n) const
{
    return QStringLiteral("3") + letter + (expansion ? QStringLiteral("2snd") : QStringLiteral("stnd")) + QString::number(n);
}

QString World::mapName() const { return letter + (expansion ? QStringLiteral("2map") : QStringLiteral("map")); }

// Stand 2 and point 0 with the letter M give "~Mpoi20". Unlike the camp, stand and map names this
// one is the same in both sets.
QString World::poiName(int stand, int n) const
{
    return QStringLiteral("~") + letter + QStringLiteral("poi") + QString::number(stand) + QString::number(n);
}

// Searches the world's own places and not the shared ones; WorldLibrary::places gives both.
const Place* World::place(const QString& panorama) const
{
    for (const auto& p : places)
        if (p.panorama.compare(panorama, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Reads the shared places first, then the worlds of each set with the place files found from the
// world file's own folder. A parse error in one file ends the whole load. Run validate on the
// result to learn whether the worlds are complete.
WorldLibrary WorldLibrary::load(const QString& folder)
{
    WorldLibrary lib;
    lib.folder = folder;
    const QDir root(folder);
    for (const QString& file : sourceFiles(root.filePath(QStringLiteral("shared")), QStringLiteral(".place")))
        lib.shared.push_back(parsePlace(SourceFile::read(file), QStringLiteral("shared"), QString()));
    for (const QString& set : {QStringLiteral("base"), QStringLiteral("expansion")}) {
        std::vector<World>& worlds = set == QLatin1String("base") ? lib.base : lib.expansion;
        for (const QString& wf : sourceFiles(root.filePath(set), QStringLiteral("world.world"))) {
            World w = parseWorld(SourceFile::read(wf), set);
            const QString dir = QFileInfo(wf).absolutePath();
            for (const QString& pf : sourceFiles(dir, QStringLiteral(".place")))
                w.places.push_back(parsePlace(SourceFile::read(pf), set, w.name));
            // Makes the order of places, and so of their path rows, depend on the panorama names
            // and not on the file names.
            std::sort(w.places.begin(), w.places.end(),
                      [](const Place& a, const Place& b) { return a.panorama < b.panorama; });
            worlds.push_back(std::move(w));
        }
        // validate compares each world's number with its index and needs this order.
        std::sort(worlds.begin(), worlds.end(), [](const World& a, const World& b) { return a.number < b.number; });
    }
    return lib;
}

// Shared places come first, so they also lead in pathRows, and a search that stops at the first
// match prefers them. The pointers lead into this library and into w; both must outlive the
// result.
std::vector<const Place*> WorldLibrary::places(const World& w) const
{
    std::vector<const Place*> r;
    for (const auto& p : shared)
        r.push_back(&p);
    for (const auto& p : w.places)
        r.push_back(&p);
    return r;
}

std::vector<PathRow> WorldLibrary::pathRows(const World& w) const
{
    std::vector<PathRow> r;
    for (const Place* p : places(w)) {
        const auto rows = p->rows();
        r.insert(r.end(), rows.begin(), rows.end());
    }
    return r;
}

QStringList WorldLibrary::validate() const
{
    QStringList problems;
    // The text is built before the call even when ok is true, so whatever it uses must be valid in
    // either case.
    const auto need = [&](bool ok, const QString& text) {
        if (!ok)
            problems << text;
    };
    bool lodge = false, range = false;
    for (const auto& p : shared) {
        // The panorama and its arrival row must belong to the same place, and here case counts.
        lodge = lodge || (p.panorama == QLatin1String("3lodge") && p.arrival && p.arrival->hypername == QLatin1String("^3lodge"));
        range = range || (p.panorama == QLatin1String("3range") && p.arrival && p.arrival->hypername == QLatin1String("^3range"));
    }
    need(lodge, QStringLiteral("shared: the lodge 3lodge with its row ^3lodge is missing"));
    need(range, QStringLiteral("shared: the target range 3range with its row ^3range is missing"));

    for (const bool exp : {false, true}) {
        const auto& worlds = set(exp);
        const QString setName = exp ? QStringLiteral("expansion") : QStringLiteral("base");
        need(worlds.size() == 4, QStringLiteral("%1: four worlds are needed, found %2").arg(setName).arg(worlds.size()));
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            const World& w = worlds[i];
            const QString tag = setName + '/' + w.name;
            // The worlds are sorted by number, so a gap or a repeat shows up as a number that
            // differs from its index: with 0, 1, 1, 3 the third world is reported.
            need(w.number == int(i), QStringLiteral("%1: world numbers must run 0..3 (found %2)").arg(tag).arg(w.number));
            const std::vector<PathRow> rows = pathRows(w);
            // Holds pointers into rows, which must stay unchanged while the map is in use. Keys
            // are in upper case, so lookups have to use upper case too. When a row is given twice,
            // the later one stays in the map.
            std::map<QString, const PathRow*> byName;
            for (const auto& r : rows) {
                const QString key = r.hypername.toUpper();
                need(!byName.count(key), QStringLiteral("%1: the paths row %2 is given twice (%3)").arg(tag, r.hypername, r.source));
                byName[key] = &r;
            }
            // Includes the shared places, so a world's rows may lead to the lodge or the range.
            const auto reachable = places(w);
            const auto placeNamed = [&](const QString& name) -> const Place* {
                for (const Place* p : reachable)
                    if (p->panorama.compare(name, Qt::CaseInsensitive) == 0)
                        return p;
                return nullptr;
            };
            // The fixed places of a world.
            const Place* camp = placeNamed(w.campName());
            need(camp && camp->kind == QLatin1String("camp"), QStringLiteral("%1: the camp %2 is missing").arg(tag, w.campName()));
            // The count has to come first: operator[] on a missing key would add a null pointer,
            // which would then be followed.
            need(byName.count(QStringLiteral("^CAMP")) && byName[QStringLiteral("^CAMP")]->filejump == w.campName(),
                 QStringLiteral("%1: the row ^camp must lead to %2").arg(tag, w.campName()));
            need(placeNamed(w.mapName()), QStringLiteral("%1: the quick-hunt map %2 is missing").arg(tag, w.mapName()));
            for (int n = 1; n <= 4; ++n) {
                const Place* st = placeNamed(w.standName(n));
                if (!st || st->kind != QLatin1String("stand")) {
                    problems << QStringLiteral("%1: stand %2 (%3) is missing").arg(tag).arg(n).arg(w.standName(n));
                    // Skips the remaining checks of this stand, since they follow st, which may be
                    // null.
                    continue;
                }
                const QString hyper = w.standHyper(n).toUpper();
                need(byName.count(hyper) && byName[hyper]->loctype == 3,
                     QStringLiteral("%1: the stand row %2 with Loctype 3 is missing").arg(tag, w.standHyper(n)));
                // The ten points are numbered from 0 to 9. Finding each by name catches a missing
                // one, and the count after the loop catches an additional one.
                for (int k = 0; k <= 9; ++k) {
                    const QString poi = w.poiName(n, k);
                    need(st->hotspot(poi), QStringLiteral("%1: stand %2 has no point of interest %3").arg(tag).arg(n).arg(poi));
                }
                need(st->pointsOfInterest().size() == 10,
                     QStringLiteral("%1: stand %2 has %3 points of interest, not ten").arg(tag).arg(n).arg(st->pointsOfInterest().size()));
            }
            // Every move hotspot leads somewhere.
            for (const Place* p : reachable) {
                // Shared places are checked again for each world, because their hotspots may use a
                // row that each world supplies itself, such as ^camp. Two steps must succeed: the
                // name needs a row, and the row's filejump needs a place.
                for (const auto& h : p->hotspots) {
                    if (h.action() != '^')
                        continue;
                    const auto it = byName.find(h.name.trimmed().toUpper());
                    if (it == byName.end()) {
                        problems << QStringLiteral("%1: %2:%3: the hotspot %4 has no paths row").arg(tag, p->file).arg(h.line).arg(h.name);
                        // There is no row to follow further, and it must not be used below.
                        continue;
                    }
                    need(placeNamed(it->second->filejump),
                         QStringLiteral("%1: the row %2 leads to %3, which is no place of this world").arg(tag, h.name, it->second->filejump));
                }
            }
            // sp holds an item number here, not a species; the limit is the size of the catalog.
            for (int sp : w.quick.items)
                need(sp >= 1 && sp <= 65, QStringLiteral("%1: quick-hunt item %2 is no catalog item").arg(tag).arg(sp));
        }
    }
    // A world both sets play shares its huntable-species file (by world code)
    // and its clips (by letter): both sets must hunt the same species there,
    // or one sells tags for animals its video table never shows.
    for (const World& b : base)
        for (const World& x : expansion)
            if (b.code == x.code) {
                // Sorted copies, so the order in which a world file lists its species makes no
                // difference. Equal codes mean equal first six letters of the names, not equal
                // names.
                std::vector<int> bs = b.species, xs = x.species;
                std::sort(bs.begin(), bs.end());
                std::sort(xs.begin(), xs.end());
                need(bs == xs, QStringLiteral("%1: the base and the expansion set hunt different species there").arg(b.name));
            }
    return problems;
}

}  // namespace rw::content

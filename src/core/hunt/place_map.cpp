/*
 * Builds a graph of places and ways by following panorama hotspots outward from a few starting
 * places. ReadPlaceMap first turns the paths table into two lookups, by hotspot and by
 * destination, then walks a list of places that grows while it is walked, adding one way for each
 * new pair of places. Ways refer to places by index, which holds because places are only appended.
 * The queries search these lists in order, and placeOfPanoramaFile turns a loaded file's name into
 * the form that the places are stored under.
 */
#include "core/hunt/place_map.h"

#include "core/hunt/places.h"
#include "core/names.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

#include <QHash>

#include <cmath>

namespace rw {

namespace {

// A move row of the paths table.
struct MoveRow {
    QString filejump;
    QString description;
    bool stand = false;
    QString hotspot;  // the row's "Hypername"
};

// Both lookups and the kind tests go through this key, so blanks at the ends and letter case can't
// split one place into two.
QString key(const QString& name) { return name.trimmed().toLower(); }

}  // namespace

int PlaceMap::indexOf(const QString& panorama) const
{
    // Only the argument is trimmed here; the stored names are compared as they are.
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].panorama.compare(panorama.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const MapWay* PlaceMap::wayBetween(int from, int to) const
{
    for (const MapWay& w : ways)
        if (w.from == from && w.to == to)
            return &w;
    return nullptr;
}

std::vector<const MapWay*> PlaceMap::waysFrom(int from) const
{
    std::vector<const MapWay*> out;
    for (const MapWay& w : ways)
        if (w.from == from)
            out.push_back(&w);
    return out;
}

QString placeOfPanoramaFile(const GameState& gs, const QString& fileName)
{
    QString name = fileName.trimmed();
    // The ending goes first, then one leading copy of PanoRes. A name without either part passes
    // through unchanged, so a bare place name is accepted too.
    if (name.endsWith(QLatin1String(".svh"), Qt::CaseInsensitive))
        name.chop(4);
    // The resolution letter in front of every panorama name.
    if (!gs.PanoRes.isEmpty() && name.startsWith(gs.PanoRes, Qt::CaseInsensitive))
        name.remove(0, gs.PanoRes.size());
    return name;
}

PlaceMap ReadPlaceMap(const GameState& gs, Messages& messages, const PanoramaHotspots& hotspotsOf, const QString& here)
{
    namespace paths = schema::paths;
    QHash<QString, MoveRow> rows;  // by hotspot name
    QHash<QString, MoveRow> arrival;  // panorama -> the first row that leads there
    withTable(gs, messages, paths::file(gs.WorldLetter), [&](DataTable& t) {
        for (t.moveFirst(); !t.eof(); t.moveNext()) {
            const QString hyper = t.text(paths::Hypername).trimmed();
            if (!hyper.startsWith(QLatin1Char('^')))
                continue;
            // A null Loctype is tested before it is read as a number, and such a row counts as no
            // stand.
            MoveRow r{t.text(paths::Filejump).trimmed(), t.text(paths::Description).trimmed(),
                      !t.field(paths::Loctype).isNull() && intField(t, paths::Loctype) == place::Stand, hyper};
            // Several rows may lead to one panorama; the first in table order gives the place its
            // name and, for the hunter's own place, its stand number.
            if (!arrival.contains(key(r.filejump)))
                arrival.insert(key(r.filejump), r);
            // Unlike arrival, a repeated hotspot name replaces the earlier row here, so the last
            // one decides where the hotspot leads.
            rows.insert(key(hyper), r);
        }
    });

    PlaceMap map;
    // Returns the index of a known place or appends a new one. The hotspot and the stand flag
    // count only on the first call for a panorama; later calls leave its kind and number alone.
    const auto placeOf = [&](const QString& panorama, const QString& hotspot, bool stand) -> int {
        const int known = map.indexOf(panorama);
        if (known >= 0)
            return known;
        MapPlace p;
        p.panorama = panorama;
        p.name = arrival.value(key(panorama)).description;
        // The fixed panoramas are tested before the stand flag, so a row marked as a stand that
        // leads to the camp still gives a camp.
        if (key(panorama) == key(lodgePanorama()))
            p.kind = MapPlaceKind::Lodge;
        else if (key(panorama) == key(rangePanorama()))
            p.kind = MapPlaceKind::Range;
        else if (key(panorama) == key(campPanorama(gs)))
            p.kind = MapPlaceKind::Camp;
        else if (key(panorama) == key(quickHuntPanorama(gs)))
            p.kind = MapPlaceKind::QuickHuntMap;
        else if (stand)
            p.kind = MapPlaceKind::Stand;
        // "^3Pstnd2" ends in "2", which gives stand 2.
        if (p.kind == MapPlaceKind::Stand)
            p.stand = int(std::trunc(leadingNumber(hotspot.trimmed().right(1))));
        if (p.name.isEmpty() && p.kind == MapPlaceKind::QuickHuntMap)
            p.name = QStringLiteral("Map of the hunting area");
        map.places.push_back(p);
        return int(map.places.size()) - 1;
    };

    placeOf(lodgePanorama(), {}, false);
    placeOf(quickHuntPanorama(gs), {}, false);
    // The hunter's place is what a move there makes it: a stand is a stand,
    // by the number of the row that leads there, not a place of its own.
    if (!here.trimmed().isEmpty()) {
        // When no row leads to the hunter's place this is an empty row: the place is still added,
        // without a name, and as Other unless it is one of the fixed panoramas.
        const MoveRow row = arrival.value(key(here));
        placeOf(here.trimmed(), row.hotspot, row.stand);
    }
    // Each place in the order it was found; the ways of a place in the order
    // of its panorama's hotspots.
    for (std::size_t i = 0; i < map.places.size(); ++i) {
        // A copy, not a reference: placeOf may append to places below and move its elements. The
        // loop reads the size anew on each turn, so places found here are visited later, and it
        // ends because a known place is never added twice.
        const QString from = map.places[i].panorama;
        const std::optional<std::vector<PanoramaHotspot>> hotspots = hotspotsOf ? hotspotsOf(from) : std::nullopt;
        if (!hotspots)
            continue;
        for (const PanoramaHotspot& h : *hotspots) {
            const QString name = h.name.trimmed();
            int to = -1;
            if (name.startsWith(QLatin1Char('^'))) {
                const auto row = rows.constFind(key(name));
                if (row == rows.constEnd() || row->filejump.isEmpty())
                    continue;
                to = placeOf(row->filejump, name, row->stand);
            } else if (name.startsWith(QLatin1Char('&'))) {
                to = placeOf(rangePanorama(), name, false);
            } else {
                continue;
            }
            // A hotspot back to its own place is no way, and of several hotspots to the same place
            // the first one is kept. The way back is a separate pair.
            if (to == int(i) || map.wayBetween(int(i), to))
                continue;
            map.ways.push_back({int(i), to, name, h.label});
        }
    }
    return map;
}

}  // namespace rw

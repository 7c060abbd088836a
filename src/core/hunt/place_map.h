#pragma once
// The map of the world's places: the lodge, the range, the camp, the stands
// and the quick-hunt map, and the ways between them. A way is a hotspot of a
// place's panorama that leads to another place: a "^" hotspot along its
// paths row (the row's "filejump" is where it leads), or the lodge's "&"
// hotspot to the target range. The map is read from the content alone (the
// world's paths table and the hotspots of the panoramas) and changes
// nothing; the hunt screen's map shows it, and a travel chosen on it is the
// select of the hotspot that leads there (HuntRules::travelOnMap).
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace rw {

// A hotspot of a panorama: its name (action character first) and the label
// the panorama shows beside it.
struct PanoramaHotspot {
    QString name;
    QString label;
};

// The hotspots of the panorama of a name ("3lodge", "Pcamp"); nothing when
// its file cannot be read (the map then shows the place without ways out).
using PanoramaHotspots = std::function<std::optional<std::vector<PanoramaHotspot>>(const QString& panorama)>;

enum class MapPlaceKind { Lodge, Range, Camp, Stand, QuickHuntMap, Other };

struct MapPlace {
    QString panorama;      // as the paths rows name it: "3lodge", "Pcamp", "3Pstnd2"
    MapPlaceKind kind = MapPlaceKind::Other;
    QString name;          // the description of the row that leads here (a stand's name)
    int stand = 0;         // 1..4 for a stand: the last character of its hotspot's name
};

struct MapWay {
    int from = 0;          // indices into PlaceMap::places
    int to = 0;
    QString hotspot;       // the hotspot of `from` that leads to `to`: "^3Pstnd2", "&range"
    QString label;         // that hotspot's label in the panorama
};

struct PlaceMap {
    std::vector<MapPlace> places;  // the lodge first, then in the order they are reached
    std::vector<MapWay> ways;      // by place, in the panorama's hotspot order

    // The place of a panorama name (letter case ignored); -1 when none.
    int indexOf(const QString& panorama) const;
    // The way from one place to another; nullptr when none leads there.
    const MapWay* wayBetween(int from, int to) const;
    std::vector<const MapWay*> waysFrom(int from) const;
};

// Reads the map of the world of `gs`: from the lodge, the quick-hunt map and
// `here` (the place the hunter is at) every place their hotspots lead to,
// and on. A "^" hotspot without a paths row leads nowhere (the move does
// nothing), so it is no way. A failed table read is the file error report;
// the map then holds the places found so far.
PlaceMap ReadPlaceMap(const GameState& gs, Messages& messages, const PanoramaHotspots& hotspotsOf, const QString& here);

// The place the main view shows, by the name of its loaded file
// ("13Pstnd2.svh" -> "3Pstnd2"); empty when none is loaded.
QString placeOfPanoramaFile(const GameState& gs, const QString& fileName);

}  // namespace rw

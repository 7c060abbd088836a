// The map of places on the hunt screen: what it shows, and a travel chosen
// on it, which is the select of the hotspot that leads there.
#include "core/hunt/hunt_rules.h"

#include "core/names.h"

namespace rw {

QString HuntRules::placeShown() const { return placeOfPanoramaFile(m_gs, m_view.panoramaName(HuntPanorama::Main)); }

PlaceMap HuntRules::readPlaceMap() { return ReadPlaceMap(m_gs, m_messages, m_panoramaHotspots, placeShown()); }

MapTravel HuntRules::travelOnMap(const PlaceMap& map, const QString& panorama)
{
    const int here = map.indexOf(placeShown());
    const int to = map.indexOf(panorama);
    if (to >= 0 && to == here)
        return MapTravel::Here;
    const MapWay* way = here >= 0 && to >= 0 ? map.wayBetween(here, to) : nullptr;
    if (!way)
        return MapTravel::NoWay;
    // The move that follows a shot keeps the main view's hotspots shut.
    if (m_view.moveTimerActive())
        return MapTravel::MovePending;
    // The player's way: the optics down, the pointer into the hotspot (the
    // lodge's greeting, the first time), then its select.
    Scopeoff();
    enterHotspot(HuntPanorama::Main, way->hotspot);
    selectHotspot(way->hotspot);
    return MapTravel::Travelled;
}

void HuntRules::Map_Click()
{
    Clearheadbox();
    MapShown = readPlaceMap();
    MapChoice.clear();
    openScreen(screen::Map);
    Setheadbox();
    if (!MapChoice.isEmpty())
        travelOnMap(MapShown, std::exchange(MapChoice, QString()));
}

}  // namespace rw

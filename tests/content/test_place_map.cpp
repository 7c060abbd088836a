// The map of places of every world, base and expansion, as the game reads it
// from the built tables and panoramas, against the place sources: every
// place is on it, and its ways are exactly the hotspots of the places'
// panoramas that lead somewhere, each to the place its paths row names.
#include "core/hunt/place_map.h"
#include "core/hunt/places.h"
#include "core/paths.h"
#include "contentlib/places.h"
#include "platform/panorama/panorama_hotspots.h"
#include "support/fakes.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

const QString kRoot = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");


TEST(PlaceMapOfTheContent, EveryWorldsMapIsItsPlacesAndTheirHotspots)
{
    ASSERT_TRUE(QFileInfo::exists(kRoot + "surnd/13lodge.svh")) << "no built content under " << kRoot.toStdString();
    const auto lib = content::WorldLibrary::load(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/worlds"));
    int worlds = 0;
    for (const bool expansion : {false, true}) {
        for (const content::World& world : lib.set(expansion)) {
            ++worlds;
            SCOPED_TRACE((world.set + ' ' + world.name).toStdString());
            GameState gs;
            gs.ContentRoot = kRoot;
            gs.InstallDir = kRoot + QStringLiteral("install/");
            gs.DbaseDir = expansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
            gs.PanoRes = QStringLiteral("1");
            gs.World = world.number;
            gs.WorldLetter = world.letter;
            gs.PlayExpansion = expansion ? True : False;
            ScriptedMessages messages;
            const PlaceMap map = ReadPlaceMap(gs, messages, HotspotsFromPanoramaFiles(gs), {});
            EXPECT_TRUE(messages.shown.empty());

            // The sources' graph: each place's hotspots, along the world's rows.
            QHash<QString, QString> leadsTo;
            for (const content::PathRow& r : lib.pathRows(world))
                if (r.hypername.startsWith(QLatin1Char('^')))
                    leadsTo.insert(r.hypername.toLower(), r.filejump);
            QSet<QString> expectedPlaces, expectedWays;
            for (const content::Place* p : lib.places(world)) {
                expectedPlaces << p->panorama;
                QSet<QString> seen;
                for (const content::Hotspot& h : p->hotspots) {
                    QString to;
                    if (h.action() == QLatin1Char('^'))
                        to = leadsTo.value(h.name.toLower());
                    else if (h.action() == QLatin1Char('&'))
                        to = rangePanorama();
                    if (to.isEmpty() || to == p->panorama || seen.contains(to))
                        continue;
                    seen << to;
                    expectedWays << p->panorama + ' ' + h.name + ' ' + to;
                }
            }
            QSet<QString> places, ways;
            for (const MapPlace& p : map.places)
                places << p.panorama;
            for (const MapWay& w : map.ways)
                ways << map.places[std::size_t(w.from)].panorama + ' ' + w.hotspot + ' ' + map.places[std::size_t(w.to)].panorama;
            EXPECT_EQ(places, expectedPlaces);
            EXPECT_EQ(ways, expectedWays);
            EXPECT_GE(ways.size(), 16);

            // The kinds, and the stands by their numbers and names.
            int stands = 0;
            for (const MapPlace& p : map.places) {
                const content::Place* src = world.place(p.panorama);
                if (!src)
                    continue;  // the lodge and the range are shared
                if (src->kind == QLatin1String("stand")) {
                    ++stands;
                    EXPECT_EQ(p.kind, MapPlaceKind::Stand) << p.panorama.toStdString();
                    EXPECT_EQ(p.stand, src->standNumber) << p.panorama.toStdString();
                    ASSERT_TRUE(src->arrival) << p.panorama.toStdString();
                    EXPECT_EQ(p.name, src->arrival->description) << p.panorama.toStdString();
                } else if (src->kind == QLatin1String("camp")) {
                    EXPECT_EQ(p.kind, MapPlaceKind::Camp);
                } else if (src->kind == QLatin1String("map")) {
                    EXPECT_EQ(p.kind, MapPlaceKind::QuickHuntMap);
                }
            }
            EXPECT_EQ(stands, 4);
            EXPECT_EQ(map.places[std::size_t(map.indexOf(lodgePanorama()))].kind, MapPlaceKind::Lodge);
            ASSERT_GE(map.indexOf(rangePanorama()), 0);
            EXPECT_EQ(map.places[std::size_t(map.indexOf(rangePanorama()))].kind, MapPlaceKind::Range);
        }
    }
    EXPECT_EQ(worlds, 8);
}

}  // namespace
}  // namespace rw::test

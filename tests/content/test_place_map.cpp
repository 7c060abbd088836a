// The map of places of every world, base and expansion, as the game reads it
// from the built tables and panoramas, against the place sources: every
// place is on it, and its ways are exactly the hotspots of the places'
// panoramas that lead somewhere, each to the place its paths row names.
#include "core/hunt/place_map.h"
#include "core/hunt/places.h"
#include "core/names.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "contentlib/places.h"
#include "platform/panorama/panorama_hotspots.h"
#include "support/fakes.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

const QString kRoot = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");

// The content settings of a world of the built content.
void setWorld(GameState& gs, const content::World& world, bool expansion)
{
    gs.ContentRoot = kRoot;
    gs.InstallDir = kRoot + QStringLiteral("install/");
    gs.DbaseDir = expansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
    gs.PanoRes = QStringLiteral("1");
    gs.World = world.number;
    gs.WorldLetter = world.letter;
    gs.WorldCode = world.name;
    gs.PlayExpansion = expansion ? True : False;
}

// The place the hunt screen's main view names after loading a panorama of
// the game (the file name, as the view keeps it).
QString shownPlace(const GameState& gs, const QString& panorama)
{
    return placeOfPanoramaFile(gs, QFileInfo(hostPath(panoramaPath(gs, panorama))).fileName());
}

// The places and ways of a map, one a line, sorted.
std::string describe(const PlaceMap& map)
{
    QStringList out;
    for (const MapPlace& p : map.places)
        out << QStringLiteral("%1 kind %2 stand %3 %4").arg(p.panorama).arg(int(p.kind)).arg(p.stand).arg(p.name);
    for (const MapWay& w : map.ways)
        out << map.places[std::size_t(w.from)].panorama + ' ' + w.hotspot + ' ' + map.places[std::size_t(w.to)].panorama;
    out.sort();
    return out.join('\n').toStdString();
}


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
            setWorld(gs, world, expansion);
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

// The hunter at each stand of every world, just arrived and after loading a
// game saved there: the map is the same map, and the place marked as the
// hunter's is that stand, a stand by its number and name, with its way back
// to the camp.
TEST(PlaceMapOfTheContent, AtEveryStandTheHuntersPlaceIsThatStandOnTheSameMap)
{
    ASSERT_TRUE(QFileInfo::exists(kRoot + "surnd/13lodge.svh")) << "no built content under " << kRoot.toStdString();
    const auto lib = content::WorldLibrary::load(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/worlds"));
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    int stands = 0;
    for (const bool expansion : {false, true}) {
        for (const content::World& world : lib.set(expansion)) {
            GameState gs;
            setWorld(gs, world, expansion);
            ScriptedMessages messages;
            const PlaceMap plain = ReadPlaceMap(gs, messages, HotspotsFromPanoramaFiles(gs), {});
            for (const content::Place* stand : lib.places(world)) {
                if (stand->kind != QLatin1String("stand"))
                    continue;
                ++stands;
                SCOPED_TRACE((world.set + ' ' + world.name + ' ' + stand->panorama).toStdString());
                EXPECT_EQ(standPanorama(gs, stand->standNumber), stand->panorama);

                // Saved at the stand; the name the hunt last moved along may
                // be another place (Return to Camp keeps it).
                GameState saved;
                ASSERT_TRUE(LoadGameFile(saved, messages, ContentPath(gs, QStringLiteral("data\\newgam.csv")), QStringLiteral("G")));
                setWorld(saved, world, expansion);
                saved.LocKind = place::Stand;
                saved.StandNum = stand->standNumber;
                saved.StandDesc = stand->arrival ? stand->arrival->description : QString();
                saved.PanoName = campPanorama(gs);
                saved.HuntSpecies = world.species.front();
                saved.Weapon = 1;
                const QString file = saves.path() + QStringLiteral("/AT%1.RWG").arg(stands);
                WriteGameFile(saved, file, QStringLiteral("G"));
                GameState loaded;
                ASSERT_TRUE(LoadGameFile(loaded, messages, file, QStringLiteral("G")));
                setWorld(loaded, world, expansion);
                resumeLoadedGame(loaded, messages);

                const struct {
                    const char* when;
                    QString here;
                } cases[] = {{"arrived", shownPlace(gs, stand->panorama)}, {"loaded", shownPlace(loaded, loaded.PanoName)}};
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.when);
                    const PlaceMap map = ReadPlaceMap(gs, messages, HotspotsFromPanoramaFiles(gs), c.here);
                    EXPECT_EQ(describe(map), describe(plain));
                    const int here = map.indexOf(c.here);
                    ASSERT_GE(here, 0) << c.here.toStdString();
                    EXPECT_EQ(here, map.indexOf(stand->panorama));
                    const MapPlace& p = map.places[std::size_t(here)];
                    EXPECT_EQ(p.kind, MapPlaceKind::Stand);
                    EXPECT_EQ(p.stand, stand->standNumber);
                    ASSERT_TRUE(stand->arrival);
                    EXPECT_EQ(p.name, stand->arrival->description);
                    EXPECT_NE(map.wayBetween(here, map.indexOf(campPanorama(gs))), nullptr);
                }
            }
            EXPECT_TRUE(messages.shown.empty());
        }
    }
    EXPECT_EQ(stands, 32);
}

}  // namespace
}  // namespace rw::test

// The map of places: read from the paths table and the panoramas' hotspots,
// and a travel chosen on it, which goes the way the hotspot goes (the same
// place, the same time passed, the same screens) or is refused.
#include "hunt_core_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/place_map.h"
#include "core/names.h"
#include "coresupport/recording_view.h"

#include <map>
#include <memory>

namespace rw::test {
namespace {

// The panoramas of the small world and their hotspots.
const std::map<QString, std::vector<PanoramaHotspot>>& smallWorldHotspots()
{
    // Built once on first use and then shared, so references to it stay valid for the whole run.
    // Ptrail and Psame have no entry on purpose: they are places whose hotspots cannot be read.
    static const std::map<QString, std::vector<PanoramaHotspot>> h = {
        {"3lodge", {{"@guide", "Guide"}, {"&range", "Target range"}, {"!store", "Store"}, {"^camp", "Go to camp"}}},
        {"Pcamp", {{"^3Pstnd2", "Stand 2"}, {"^3Pstnd7", "Stand 7"}, {"@camptalk", "Cook"}, {"^3lodge", "Lodge"},
                   {"^trail", "A trail"}}},
        {"3Pstnd2", {{"^camp", "Back to camp"}, {"~Ppoi21", "spot"}}},
        {"3Pstnd7", {{"^camp", "Back to camp"}, {"^camp", "The same way twice"}}},
        {"3range", {{":0", "Lane"}, {"^3lodge", "Back to the lodge"}}},
        // The quick-hunt map: one hotspot without a row leads nowhere.
        {"Pmap", {{"^3Pstnd2", "Stand 2"}, {"^nowhere", "Nothing"}, {"^camp", "Camp"}}},
    };
    return h;
}

// Gives the rules a lookup in place of real panorama files. A panorama without an entry answers
// nullopt, which is different from an entry with an empty list.
PanoramaHotspots smallWorld()
{
    return [](const QString& pano) -> std::optional<std::vector<PanoramaHotspot>> {
        const auto it = smallWorldHotspots().find(pano);
        if (it == smallWorldHotspots().end())
            return std::nullopt;
        return it->second;
    };
}

// One hunter on the small world: its own game state, view and rules over the
// fixture's scripted services.
struct Walker {
    // The state is copied from start, so two walkers made from the same start cannot change each
    // other. Messages, clock, random numbers and screens are the fixture's and are shared by all
    // walkers, so a test must clear what it compares between two of them.
    Walker(const GameState& start, ScriptedMessages& messages, FakeClock& clock, ScriptedRandom& random,
           RecordingScreens& screens, FakeApp& app)
        : gs(start), conversation(gs, messages, random, screens, sound),
          rules({gs, messages, clock, random, screens, app}, view, conversation, sound, conversation)
    {
        // The lookup is set before Surrinit(), which shows the starting place, so the rules have
        // it from the first panorama on.
        rules.setPanoramaHotspots(smallWorld());
        rules.Surrinit();
        // Fills the view with the hotspots of the place shown at the start, and so must follow
        // Surrinit(). They are not refilled after a travel. All get the same direction, since
        // these tests do not depend on where a hotspot lies.
        for (const auto& [pano, spots] : smallWorldHotspots())
            if (placeOfPanoramaFile(gs, view.panoramaName(HuntPanorama::Main)) == pano)
                for (const PanoramaHotspot& h : spots)
                    view.main.hotspots.insert(h.name, 3600 * 10);
    }
    // The state comes first because conversation and rules are built on this copy, along with the
    // view and sound declared before them. A walker must therefore stay where it was made, which
    // is why at() hands it out by pointer.
    GameState gs;
    RecordingView view;
    RecordingChannel sound;
    Conversation conversation;
    HuntRules rules;
};

class PlaceMapTest : public HuntCoreWorld {
protected:
    // Makes a walker standing at the given panorama. Only the panorama name and the kind are set;
    // anything else a test needs, such as the stand number, comes from the fixture's state or is
    // set afterwards.
    std::unique_ptr<Walker> at(const QString& pano, int kind)
    {
        GameState start = gs;
        start.PanoName = pano;
        start.LocKind = kind;
        auto w = std::make_unique<Walker>(start, messages, clock, random, screens, app);
        // Points at the newest walker's state and is valid only while that walker lives. With two
        // walkers alive, the arrival screens write to the later one, so the first must finish its
        // moves before the second is made.
        current = &w->gs;
        return w;
    }
    // The player picks whitetail and the first weapon when asked.
    void chooseOnArrival()
    {
        // The actions look up current when the screen opens, not when they are installed, so they
        // can be set before any walker exists.
        screens.actions[QString::fromLatin1(screen::Licence)] = [this] { current->HuntSpecies = 16; };
        screens.actions[QString::fromLatin1(screen::Weapons)] = [this] { current->Weapon = 1; };
    }
    GameState* current = nullptr;
};

// Writes each way as "from hotspot to", for example "3lodge &range 3range". A way holds indices
// into places, so it means nothing without its own map.
QStringList waysOf(const PlaceMap& m)
{
    QStringList out;
    for (const MapWay& w : m.ways)
        out << m.places[std::size_t(w.from)].panorama + " " + w.hotspot + " " + m.places[std::size_t(w.to)].panorama;
    return out;
}

// Compares places and ways as ordered lists, so a change in the order of reading fails here as
// well as a missing entry.
TEST_F(PlaceMapTest, ThePlacesAndTheWaysAreThoseOfTheTableAndTheHotspots)
{
    auto w = at(QStringLiteral("3lodge"), place::Lodge);
    const PlaceMap m = w->rules.readPlaceMap();
    QStringList places;
    for (const MapPlace& p : m.places)
        places << QStringLiteral("%1 %2 %3 %4").arg(p.panorama).arg(int(p.kind)).arg(p.stand).arg(p.name);
    // Each text is panorama, kind, stand number and name: "3Pstnd2 3 2 ..." is kind 3, stand 2.
    // The range has no name, which leaves the space at the end of its text.
    EXPECT_EQ(places, (QStringList{"3lodge 0 0 The lodge", "Pmap 4 0 Map of the hunting area", "3range 1 0 ",
                                   "Pcamp 2 0 Base camp", "3Pstnd2 3 2 Box blind at the cornfield",
                                   "3Pstnd7 3 7 Ladder stand on Oak Ridge", "Ptrail 5 0 A trail"}));
    // Talk, the store, the lanes and the points of interest are no ways; a
    // row that leads nowhere neither; two hotspots to one place are one way.
    EXPECT_EQ(waysOf(m), (QStringList{"3lodge &range 3range", "3lodge ^camp Pcamp", "Pmap ^3Pstnd2 3Pstnd2",
                                      "Pmap ^camp Pcamp", "3range ^3lodge 3lodge", "Pcamp ^3Pstnd2 3Pstnd2",
                                      "Pcamp ^3Pstnd7 3Pstnd7", "Pcamp ^3lodge 3lodge", "Pcamp ^trail Ptrail",
                                      "3Pstnd2 ^camp Pcamp", "3Pstnd7 ^camp Pcamp"}));
    // Names are found whatever their case. The check is fatal because the next line reads through
    // the same pointer.
    ASSERT_NE(m.wayBetween(m.indexOf("pcamp"), m.indexOf("3PSTND2")), nullptr);
    EXPECT_EQ(m.wayBetween(m.indexOf("Pcamp"), m.indexOf("3Pstnd2"))->label, QStringLiteral("Stand 2"));
    // A way is one direct step: the stand can be reached from the lodge through the camp, but that
    // does not make a way between the two.
    EXPECT_EQ(m.wayBetween(m.indexOf("3lodge"), m.indexOf("3Pstnd2")), nullptr);
    // The hotspot that leads nowhere is skipped silently; reading the map must not put a message
    // before the player.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlaceMapTest, TheHuntersPlaceIsOnTheMapEvenWhenNoWayLeadsThere)
{
    // Psame has no hotspots and no other place leads to it, so it can only be on the map because
    // the hunter stands there. With no way out, a travel from it is refused.
    auto w = at(QStringLiteral("Psame"), place::Place);
    EXPECT_EQ(w->rules.placeShown(), QStringLiteral("Psame"));
    const PlaceMap m = w->rules.readPlaceMap();
    EXPECT_GE(m.indexOf(QStringLiteral("Psame")), 0);
    EXPECT_TRUE(m.waysFrom(m.indexOf(QStringLiteral("Psame"))).empty());
    EXPECT_EQ(w->rules.travelOnMap(m, QStringLiteral("Pcamp")), MapTravel::NoWay);
}

// A travel on the map and the player's entry into the hotspot and its
// select, each from the same start: the same place, kind, panorama name,
// time, screens, lines and greeting.
TEST_F(PlaceMapTest, ATravelOnTheMapGoesTheWayItsHotspotGoes)
{
    const struct {
        const char* from;
        int kind;
        const char* to;
        const char* hotspot;
        // Only the last row sets this; it repeats the walk from lodge to camp with the lodge
        // greeting still switched on.
        bool greeting = false;
    } cases[] = {
        {"3lodge", place::Lodge, "Pcamp", "^camp"},     {"Pcamp", place::Camp, "3Pstnd2", "^3Pstnd2"},
        {"Pcamp", place::Camp, "3lodge", "^3lodge"},    {"3Pstnd2", place::Stand, "Pcamp", "^camp"},
        {"3lodge", place::Lodge, "3range", "&range"},   {"3range", place::Range, "3lodge", "^3lodge"},
        {"Pmap", place::Camp, "3Pstnd2", "^3Pstnd2"},   {"Pcamp", place::Camp, "Ptrail", "^trail"},
        {"3lodge", place::Lodge, "Pcamp", "^camp", true},
    };
    chooseOnArrival();
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 to %2").arg(c.from, c.to);
        // Everything compared between the two travels. The lambda below fills it by position, so a
        // field added or moved here must be added or moved there too. time is the game clock,
        // texts the time as shown on the screen.
        struct Outcome {
            QString shown, pano, desc, time, texts;
            int kind, stand, greeting;
            std::vector<QString> opened;
            QStringList sound;
        };
        const auto outcome = [&](Walker& w) {
            return Outcome{w.view.panoramaName(HuntPanorama::Main), w.gs.PanoName, w.gs.StandDesc,
                           w.gs.GameTime.toString(Qt::ISODate), w.view.text(HuntText::Time), w.gs.LocKind, w.gs.StandNum,
                           w.gs.LodgeGreeting, screens.opened, w.sound.log};
        };
        // Set on the fixture's state before at() copies it, so both walkers start with the same
        // greeting.
        gs.LodgeGreeting = c.greeting ? True : False;
        screens.opened.clear();
        auto byHotspot = at(QString::fromLatin1(c.from), c.kind);
        // Entering comes before selecting, as when the player moves onto the hotspot and then
        // clicks it.
        byHotspot->rules.enterHotspot(HuntPanorama::Main, QString::fromLatin1(c.hotspot));
        byHotspot->rules.selectHotspot(QString::fromLatin1(c.hotspot));
        const Outcome a = outcome(*byHotspot);

        // The list of opened screens is shared, so without this the second outcome would also hold
        // the first walker's screens.
        screens.opened.clear();
        auto byMap = at(QString::fromLatin1(c.from), c.kind);
        const PlaceMap m = byMap->rules.readPlaceMap();
        EXPECT_EQ(byMap->rules.travelOnMap(m, QString::fromLatin1(c.to)), MapTravel::Travelled) << what.toStdString();
        const Outcome b = outcome(*byMap);

        // Checked against the table as well as against the other walker: two travels that both
        // stayed where they were would agree with each other.
        EXPECT_EQ(placeOfPanoramaFile(gs, b.shown), QString::fromLatin1(c.to)) << what.toStdString();
        EXPECT_EQ(a.shown, b.shown) << what.toStdString();
        EXPECT_EQ(a.pano, b.pano) << what.toStdString();
        EXPECT_EQ(a.kind, b.kind) << what.toStdString();
        EXPECT_EQ(a.stand, b.stand) << what.toStdString();
        EXPECT_EQ(a.greeting, b.greeting) << what.toStdString();
        // Same reason: both greetings could agree and still be on, so the value itself must be
        // False after the move.
        EXPECT_EQ(b.greeting, int(False)) << what.toStdString();
        EXPECT_EQ(a.desc, b.desc) << what.toStdString();
        EXPECT_EQ(a.time, b.time) << what.toStdString();
        EXPECT_EQ(a.texts, b.texts) << what.toStdString();
        EXPECT_EQ(a.opened, b.opened) << what.toStdString();
        EXPECT_EQ(a.sound, b.sound) << what.toStdString();
        EXPECT_EQ(byHotspot->view.main.turns, byMap->view.main.turns) << what.toStdString();
        EXPECT_EQ(byMap->view.encounterTimer, byHotspot->view.encounterTimer) << what.toStdString();
    }
}

// A refused travel must leave no trace: the time, the number of panorama loads, the kind of place
// and the opened screens are compared after each refusal.
TEST_F(PlaceMapTest, ATravelIsRefusedWhereTheRulesRefuseTheMove)
{
    const struct {
        const char* what;
        const char* from;
        int kind;
        const char* to;
        bool pendingMove;
        MapTravel refusal;
    } cases[] = {
        {"no hotspot of the lodge leads to a stand", "3lodge", place::Lodge, "3Pstnd2", false, MapTravel::NoWay},
        {"from one stand to another", "3Pstnd2", place::Stand, "3Pstnd7", false, MapTravel::NoWay},
        {"nothing leads to the quick-hunt map", "Pcamp", place::Camp, "Pmap", false, MapTravel::NoWay},
        {"a place not on the map", "Pcamp", place::Camp, "Pnowhere", false, MapTravel::NoWay},
        {"the hunter's own place", "Pcamp", place::Camp, "Pcamp", false, MapTravel::Here},
        {"the move after a shot is pending", "3Pstnd2", place::Stand, "Pcamp", true, MapTravel::MovePending},
    };
    for (const auto& c : cases) {
        screens.opened.clear();
        auto w = at(QString::fromLatin1(c.from), c.kind);
        // The stand does have a way to the camp, so in this row the pending move is the only thing
        // that can refuse the travel.
        w->view.moveTimer = c.pendingMove;
        const PlaceMap m = w->rules.readPlaceMap();
        // Taken after the map is read, so the comparison covers travelOnMap() alone.
        const QDateTime before = w->gs.GameTime;
        const int loads = w->view.main.loads;
        EXPECT_EQ(w->rules.travelOnMap(m, QString::fromLatin1(c.to)), c.refusal) << c.what;
        EXPECT_EQ(w->gs.GameTime, before) << c.what;
        EXPECT_EQ(w->view.main.loads, loads) << c.what;
        EXPECT_EQ(int(w->gs.LocKind), c.kind) << c.what;
        EXPECT_TRUE(screens.opened.empty()) << c.what;
    }
}

TEST_F(PlaceMapTest, TheMapButtonOpensTheMapAndTravelsToThePlaceChosenOnIt)
{
    auto w = at(QStringLiteral("3lodge"), place::Lodge);
    w->gs.OpticsUp = 0;
    const QDateTime start = w->gs.GameTime;
    // Closed without a choice: nothing moves, the bars come back.
    w->rules.Map_Click();
    EXPECT_EQ(screens.opened, std::vector<QString>{"PlaceMap"});
    EXPECT_EQ(w->rules.MapShown.indexOf(QStringLiteral("Pcamp")) >= 0, true);
    EXPECT_EQ(w->rules.placeShown(), QStringLiteral("3lodge"));
    EXPECT_TRUE(w->view.bar(HuntBar::Lodge));
    EXPECT_FALSE(w->view.bar(HuntBar::Blank));
    // The camp chosen on it: the walk to the camp, two hours.
    screens.actions[QString::fromLatin1(screen::Map)] = [&] { w->rules.MapChoice = QStringLiteral("Pcamp"); };
    w->rules.Map_Click();
    EXPECT_EQ(w->rules.placeShown(), QStringLiteral("Pcamp"));
    EXPECT_EQ(int(w->gs.LocKind), place::Camp);
    // Counted from before the first click, so it also shows that opening the map and closing it
    // without a choice took no time.
    EXPECT_EQ(start.secsTo(w->gs.GameTime), 2 * 3600);
    // The choice is used up by the travel. If it stayed, closing the map without choosing next
    // time would travel to the camp again.
    EXPECT_TRUE(w->rules.MapChoice.isEmpty());
    EXPECT_TRUE(w->view.encounterTimer);
}

TEST_F(PlaceMapTest, AStandLeftOnTheMapWithTheOpticsUpLowersThemFirst)
{
    GameState start = gs;
    start.Equip[slot::Optics] = 2;
    // at() copies the fixture's state, so the optics must be in it before the walker is made.
    gs = start;
    auto w = at(QStringLiteral("3Pstnd2"), place::Stand);
    w->gs.StandNum = 2;
    w->rules.Scopeon();
    // Fatal, because if the optics had never gone up the later check for 0 would pass without
    // showing anything.
    ASSERT_EQ(int(w->gs.OpticsUp), 1);
    const PlaceMap m = w->rules.readPlaceMap();
    EXPECT_EQ(w->rules.travelOnMap(m, QStringLiteral("Pcamp")), MapTravel::Travelled);
    EXPECT_EQ(int(w->gs.OpticsUp), 0);
    // Lowering them also closes the panel and brings back the main panorama, so the camp is not
    // reached behind the optics view.
    EXPECT_FALSE(w->view.opticsPanel);
    EXPECT_TRUE(w->view.main.shown);
    EXPECT_EQ(w->rules.placeShown(), QStringLiteral("Pcamp"));
}

TEST_F(PlaceMapTest, APanoramaFileNameNamesItsPlace)
{
    // Only the first character and the extension are dropped: "13Pstnd2.svh" gives "3Pstnd2",
    // keeping the place's own 3. The extension may be in either case, and an empty name gives an
    // empty place.
    EXPECT_EQ(placeOfPanoramaFile(gs, QStringLiteral("13Pstnd2.svh")), QStringLiteral("3Pstnd2"));
    EXPECT_EQ(placeOfPanoramaFile(gs, QStringLiteral("1Pcamp.SVH")), QStringLiteral("Pcamp"));
    EXPECT_EQ(placeOfPanoramaFile(gs, QString()), QString());
}

}  // namespace
}  // namespace rw::test

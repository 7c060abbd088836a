#pragma once
// The rules of the hunt screen, free of widgets: walking the location graph
// and the points of interest, the hotspot actions, the clock labels and the
// restart check, the bars by the kind of place, the field gear and the wind.
// They act on the game state, speak through the services and ask the screen
// for what it shows through HuntView; the screen's handlers only forward.
#include "core/game_state.h"
#include "core/hunt/hunt_hooks.h"
#include "core/hunt/hunt_view.h"
#include "core/hunt/place_map.h"
#include "core/hunt/words.h"
#include "core/services.h"

#include <QString>

#include <utility>

namespace rw {

class Conversation;

// The services the hunt's rules speak through.
struct HuntServices {
    GameState& gs;
    Messages& messages;
    Clock& clock;
    Random& random;
    Screens& screens;
    AppControl& app;
};

// Reads the 17 tag limits of data\taglimt.csv into TagLimit; a failed read
// is reported and keeps the limits read so far.
void ReadTagLimits(GameState& gs, Messages& messages);

// What a travel chosen on the map of places came to.
enum class MapTravel {
    Travelled,    // the hotspot that leads there was selected
    Here,         // the hunter is there already
    NoWay,        // no hotspot of the hunter's place leads there
    MovePending,  // the move that follows a shot is still to be made
};

class HuntRules {
public:
    // `voice` says the cues (the hunt screen, which tells of every cue, or
    // the conversation itself); `sound` is the one sound channel.
    HuntRules(HuntServices services, HuntView& view, Voice& voice, MediaChannel& sound, Conversation& conversation);

    HuntHooks& hooks() { return m_hooks; }

    // The hunt screen was made (once for the life of the program): the tag
    // limits are read; the wind words came with the rules.
    void screenCreated();

    // --- navigation --------------------------------------------------------
    void Surrinit();
    // The stand bar's description and the wind button at the start of a
    // hunt: those of a loaded game, or a new game's calm.
    void showPlaceWords();
    // A view's direction changed: ViewPan1 or ViewPan2, then the compass.
    void locationChanged(HuntPanorama view, qint64 horizontal);
    void SVOnLocation(qint64 direction);
    void enterHotspot(HuntPanorama view, const QString& name);
    void leaveHotspot(HuntPanorama view, const QString& name);
    void SVEnterHotspot(const QString& name);
    void EndChecks();
    // The tick of the move timer: the move that follows a shot.
    void Timer1_Timer();
    void SetToCamp();
    void Settolodge();
    // "Return to Camp".
    void Campbut_Click();
    // The main view's panorama after a game was loaded from the menu.
    void placeAfterLoad();

    // --- hotspot actions ---------------------------------------------------
    void selectHotspot(const QString& name);

    // --- the map of places -------------------------------------------------
    // Where the map reads the hotspots of the panoramas (the hunt screen
    // reads their files); without one the map has places but no ways.
    void setPanoramaHotspots(PanoramaHotspots source) { m_panoramaHotspots = std::move(source); }
    // The place the main view shows ("3Pstnd2"); empty when none.
    QString placeShown() const;
    PlaceMap readPlaceMap();
    // Travels to a place of the map the way a hotspot does: the entry and
    // the select of the hotspot of the hunter's place that leads there (the
    // optics come down first, as the player lowers them to see the way
    // out). Refused when none leads there or a move is pending.
    MapTravel travelOnMap(const PlaceMap& map, const QString& panorama);
    // The map's button: the map screen over MapShown; a place it leaves in
    // MapChoice is travelled to when the screen has closed.
    void Map_Click();
    PlaceMap MapShown;
    QString MapChoice;

    // --- the clock and the restart -----------------------------------------
    void showClock();
    void AddTimeNoChk(int toAdd, const QString& timevalue);
    void AddTime(int toAdd, const QString& timevalue);
    void CHKRestartGame();
    // The tick of the encounter timer.
    void Timer2_Timer();
    // The sound channel reports a mode: when it has stopped (525) it is
    // closed and no longer busy, so the next sound, remark or voice line
    // opens a free channel.
    void MCIWnd1_OnMode(int mode);

    // --- bars, gear and the buttons of the bars ----------------------------
    void Setheadbox();
    void Clearheadbox();
    void SetItembuttons();
    void Scopeon();
    void Scopeoff();
    void Scope_Click();
    void Callbutton_Click();
    void changeWind();
    QString windCaption() const;
    void Mainmenu_Click();
    void butinv_Click();
    void bntHuntgd_Click();
    void ChangeWep_Click();

    // --- the hunt screen's own fields --------------------------------------
    QString PoiName;   // the point of interest where the animal stands (upper case)
    QString ConvName;  // the person talked to at a hotspot
    WindWords Wind;    // SpeedWords and DirWords
    // The optics panorama the optics view holds (its game path, and the
    // world): the same stand, world and content set reuse it.
    struct Loaded {
        QString path;
        int world = -1;
    } OpticsLoaded;
    // How many times the optics panorama was loaded (the same stand reuses it).
    int opticsLoads() const { return m_opticsLoads; }

private:
    void moveAlong(const QString& name, const QString& currentPano, qint64 hotspotDir);
    // The optics as the game state has them, after the panorama initialisation hid them.
    void restoreOptics();
    bool moveByRow(const QString& row);
    void startConversation(const QString& name);
    void playMovie();
    void goToRange();
    void shootLane(const QString& name);
    void openScreen(const char* name);
    // The description button: StandDesc and a line break, then more text.
    void describe(const QString& more = {});

    GameState& m_gs;
    Messages& m_messages;
    Clock& m_clock;
    Random& m_random;
    Screens& m_screens;
    AppControl& m_app;
    HuntView& m_view;
    Voice& m_voice;
    MediaChannel& m_sound;
    Conversation& m_conversation;
    HuntHooks m_hooks;
    PanoramaHotspots m_panoramaHotspots;
    int m_opticsLoads = 0;
};

}  // namespace rw

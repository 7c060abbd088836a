#pragma once
// The hunt's mechanics: the game clock and the end of days and of the hunt,
// the encounter tick with its animals, sounds and remarks, and the judgement
// of a shot by hunting law. They act on the game state and speak only through
// the services and through the few things the hunt screen must show
// (HuntView). The hunt screen's handlers call them; tests drive them with
// scripted draws and a recording view, a whole stand in milliseconds.
//
// Sources: clock_days.cpp (AddTimeNoChk, AddTime, nightfall, the end of the
// hunt, CHKRestartGame), encounters.cpp (the encounter tick, an animal comes,
// Animalsnds, PlayWorldSound), shot_judgement.cpp (Aftershot, the miss line,
// the kill and wound sequences, the end checks).
#include "core/game_state.h"
#include "core/hunt/hunt_view.h"
#include "core/names.h"
#include "core/services.h"

#include <QString>

#include <array>
#include <functional>

namespace rw {

// The procedures the mechanics call: the hunt screen's fixed moves to the
// camp and the lodge, clearing the bars before a dialog screen, the wind;
// and the hunt session's award of a kill (paid before the trophy page shows
// it) and its entry in the record book (made before the book shows it). An
// empty one does nothing.
struct HuntProcedures {
    std::function<void()> SetToCamp;
    std::function<void()> Settolodge;
    std::function<void()> Clearheadbox;
    std::function<void()> changeWind;
    std::function<void()> payTrophy;
    std::function<void()> enterTrophy;
};

// The services the mechanics (and the hunt session that holds them) speak
// through; `voice` says the guide's lines and `media` is the one sound
// channel. The view's encounter timer switch is the hunt screen's Timer2.
struct MechanicsServices {
    GameState& gs;
    Messages& messages;
    Random& random;
    Screens& screens;
    Voice& voice;
    MediaChannel& media;
    AppControl& app;
    HuntView& view;
};

// Everything the mechanics speak through.
struct MechanicsContext : MechanicsServices {
    HuntProcedures& procedures;
};

// The sound id of a species' call: the first call of species n is id n, its
// second call id n + 16 (ids 17..32).
int animalSoundId(int species, bool secondCall);

// The filter text of the video table: Field("Animalnum") = followed by the
// number in signed number text (two blanks before a one-digit number).
QString videoFilter(int species);

// Miss cue from the hit flags: "anymiss" unless a direction bit is set; the
// highest of bits 1, 2, 4, 8 decides.
QString missCue(int hitFlags);

// True when any species 1..16 has taken an animal (129..137) or filled its tag (32).
bool huntSucceeded(const GameState& gs);
// True when no species 1..16 holds an open tag (state above 32 and below 255).
bool allTagsUsed(const GameState& gs);

class HuntMechanics {
public:
    explicit HuntMechanics(MechanicsContext ctx) : m_ctx(ctx) {}

    // --- the clock and the days ---
    // Adds ToAdd hours ("h") or minutes ("n") and rewrites the labels; never ends the day.
    void AddTimeNoChk(int toAdd, const QString& timevalue);
    // The same, then the end-of-day check.
    void AddTime(int toAdd, const QString& timevalue);
    // The end-of-day check (the tail of AddTime).
    void endOfDay();
    // The end of the hunt: verdict, end picture, the restart request.
    void endOfHunt();
    // Performs the restart when FlowState is "RESTART".
    void CHKRestartGame();

    // --- encounters ---
    // The body of the encounter tick after Timer2 has switched itself off.
    void encounterTick();
    void animalComes();
    void Animalsnds(int whathnt);
    void PlayWorldSound();

    // --- the judgement of the shot ---
    void Aftershot();
    // All tags used, jail (the pending move 1 or 3 is the screen's: its move timer).
    void EndChecks();

    // Hunt-screen fields of the encounter.
    QString PoiName;
    int NearTicks = 0;
    bool TerrainSaid = false;
    std::array<QString, 16> VideoNames;
    // The id of the animal sound last played (read when animalHeard is told).
    int LastSoundId = 0;

    // Told when an animal has come (the spot is PoiName) and when a day has
    // ended (after the night, the clock on the next morning).
    std::function<void()> animalCame;
    std::function<void()> dayEnded;
    // Told when the hunt ends (the week is over, or every tag is used),
    // before the closing line, the end picture and the restart message.
    std::function<void()> huntEnding;
    // Told when an animal's call is heard, and when a wounded animal's trail is lost.
    std::function<void(int species)> animalHeard;
    std::function<void()> trailLost;
    // Told when a stretch of the world's ambient sound has started.
    std::function<void()> worldSoundPlayed;

private:
    // Covers the views with a night or end picture and holds it for Wait(units).
    void holdPicture(const QString& picture, int waitUnits);
    void nightScene(const QString& picture);
    void restartAfterPicture(const QString& picture);
    void clearBars();
    void killSequence();
    void woundSequence();

    MechanicsContext m_ctx;
};

}  // namespace rw

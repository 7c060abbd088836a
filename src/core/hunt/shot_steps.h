#pragma once
// The steps of the shot scene, free of widgets: the scene is readied, the
// animal's clip runs while the hunter aims, the trigger is pulled (the
// weapon's sound), the click is tested against the clip's hit zones and the
// hit clip or the escape clip follows; when the last clip has run the scene
// is over and the result waits in ShotResult for the judgement. The shot
// screen only plays the clips, moves the aiming picture and forwards the
// click; the balance simulator takes the same steps with no clip at all.
#include "core/game_state.h"
#include "core/hunt/hit_zones.h"
#include "core/services.h"

#include <QString>

#include <functional>

namespace rw {

// Where the scene is (the numbers are the shot screen's SceneState).
enum class ShotStep {
    Over = 0,    // not begun, or ended
    Aiming = 1,  // the main clip runs and the hunter may fire
    Escape = 2,  // the escape clip runs
    Hit = 3,     // the hit clip runs
};

// The clips of a scene.
enum class ShotClip { Main, Escape, Hit };

// What the scene does after an input.
enum class ShotNext {
    Nothing,     // it goes on as it is
    PlayEscape,  // the escape clip starts
    PlayHit,     // the hit clip starts
    End,         // the scene ends
};

// How a shot came out: the hit test's zone and flags, and the result code
// (shot:: in core/hunt/shot_outcome.h) the judgement acts on.
struct ShotVerdict {
    int species = 0;
    int result = 0;    // ShotResult
    int hitFlags = 0;  // HitFlags (0 when no hit test was run)
    int zone = 0;      // HitZone
    bool hitTested = false;
    ShotPlace place;   // where the shot went, as the screen gave it
};

class ShotSteps {
public:
    // `sound` is the one sound channel (none: the shot is silent).
    ShotSteps(GameState& gs, Messages& messages, Random& random, MediaChannel* sound);

    void setSound(MediaChannel* sound) { m_sound = sound; }

    // Told once per shot, after the result is set.
    std::function<void(const ShotVerdict&)> shotResolved;

    // A new scene (before it is shown): no result yet, and whether the
    // animal has game clips (escape and hit) or only its main clip.
    void begin();
    bool gameClips() const { return m_gameClips; }
    // The folder of the main clip: "Vmain\" for the game species, "VProt\" for the rest.
    QString mainFolder() const;
    // The main clip could not be opened: the file is named to the player and
    // the scene ends before it is shown, as when the animal got away unshot.
    void mainClipMissing();
    bool noMainClip() const { return m_noMainClip; }
    // The scene is shown: the hunter aims while the main clip runs.
    void start();

    // The click. True when it fires (one shot per scene, only while aiming);
    // the screen then pauses the clip and reads the moment of the shot.
    bool trigger();
    // The weapon's sound on the sound channel.
    void fire();
    // The hit test at the place of the shot and the result; the clip that follows.
    ShotNext resolve(const ShotPlace& place, ZoneTable& zones);
    // A clip has run to its end; the clip that follows, or the end.
    ShotNext clipEnded(ShotClip clip);

    ShotStep step() const { return m_step; }
    // The verdict of the last shot resolved (whether or not anyone was told).
    const ShotVerdict& lastVerdict() const { return m_last; }
    bool shotDone() const { return m_shotDone; }

private:
    void tell(bool hitTested);

    GameState& m_gs;
    Messages& m_messages;
    Random& m_random;
    MediaChannel* m_sound;
    ShotStep m_step = ShotStep::Over;
    bool m_shotDone = false;
    bool m_gameClips = false;
    bool m_noMainClip = false;
    ShotVerdict m_last;
};

}  // namespace rw

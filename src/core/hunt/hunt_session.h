#pragma once
// One hunt as one object: the hunt's rules (HuntRules: the walk, the hotspot
// actions, the bars and the gear) joined to its mechanics (HuntMechanics:
// the clock and the days, the encounter tick, the judgement, tracking,
// jail), the steps of the shot scene (ShotSteps), the award of a kill and
// its entry in the record book. Drivers take part through its public
// interface alone: the hunt screen and the balance simulator alike send it
// the player's inputs as calls and hear what happened through its events.
#include "core/game_state.h"
#include "core/hunt/fast_forward.h"
#include "core/hunt/hunt_cues.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/hunt_view.h"
#include "core/hunt/mechanics.h"
#include "core/hunt/shot_steps.h"
#include "core/hunt/week_tally.h"
#include "core/records/trophy_page.h"
#include "core/services.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace rw {

// The encounter tick comes every 5.5 seconds of the steady clock while the
// encounter timer is on; each tick is five minutes of game time.
inline constexpr int kEncounterTickMs = 5500;

// An animal that came into range: its number (Species), the point of
// interest it stands at (PoiName, upper case) and the direction of that
// spot in the main view (1/3600 degree; negative when the view has none).
struct AnimalArrival {
    int species = 0;
    QString spot;
    qint64 direction = -1;
};

// What a hunt tells its drivers. An empty one is not told.
struct HuntEvents {
    std::function<void(const AnimalArrival&)> animalCame;
    // The shot is tested and its result set (before the judgement).
    std::function<void(const ShotVerdict&)> shotResolved;
    // The judgement took the animal: the award is paid (when the price file
    // could be read) and the trophy is about to be entered in the book.
    std::function<void()> animalTaken;
    std::function<void()> dayEnded;
    // The judgement is done: the shot's result as judged (a refused weapon
    // that counts as a kill is a kill here). Not told when nothing was shot.
    std::function<void(int result)> shotJudged;
    // The hunt ends (the week is over, or every tag is used): the week's
    // summary has been shown and closed; the closing screens follow.
    std::function<void()> huntEnding;

    // --- where to look (features beyond the rules; they draw nothing) ---
    // An animal's call was played on the sound channel: which, where from
    // (the near animal's spot, when one is near) and its place in the
    // stereo field for the way the player faces now.
    std::function<void(const AnimalSoundCue&)> animalSounded;
    // A wounded animal ran to another stand (told after the judgement); then
    // the move has shown that stand, and the spot it waits at has its
    // direction.
    std::function<void(const TrailCue&)> trailLaid;
    std::function<void(const TrailCue&)> trailFollowed;
    // The words of a caption: an animal that came, a call heard, a call
    // blown, the trail of a wounded animal, and every voice line said
    // without text (lineSaidWithoutText).
    std::function<void(const QString& text)> captioned;
};

// The services of a hunt: those of its mechanics.
// Every event of the hunt is also written into the game state's journal
// (core/hunt/hunt_journal.h), whichever driver runs the session.
using HuntSessionServices = MechanicsServices;

class HuntSession {
public:
    // Takes over the hooks of `rules` (encounter tick, end of day, judgement
    // of the shot, end checks) and gives them back empty when it goes.
    HuntSession(HuntSessionServices services, HuntRules& rules);
    ~HuntSession();
    HuntSession(const HuntSession&) = delete;
    HuntSession& operator=(const HuntSession&) = delete;

    HuntEvents& events() { return m_events; }
    HuntRules& rules() { return m_rules; }
    HuntMechanics& mechanics() { return m_mech; }
    // The shot scene's steps (the shot screen plays their clips).
    ShotSteps& shot() { return m_shot; }
    // Waiting at a stand: the session tells it every sound, line, animal and
    // nightfall of the hunt, each of which ends the wait.
    FastForward& fastForward() { return m_fastForward; }

    // --- inputs ------------------------------------------------------------
    // The encounter timer's tick.
    void tick();

    // A voice line said without text (the conversation's spokenWithoutText):
    // its caption; the terrain remark names the near animal's spot.
    void lineSaidWithoutText(const QString& cue, const QString& picturePath, const QString& text);
    // The near animal's spot as the cues tell it (direction in the main view
    // now); an empty spot when no animal is near.
    SpotInfo nearSpot();

    // --- the kill ------------------------------------------------------------
    // Pays the award of the animal just taken: the raise of size and weight,
    // the page's texts and the sponsor's money (core/records/trophy_page.h).
    // A price file that cannot be read is reported and pays nothing.
    void payTrophy();
    // What the trophy page shows: the award last paid (empty before the first
    // kill and when the price file failed).
    const std::optional<TrophyPageText>& paidTrophy() const { return m_paid; }
    // Enters the animal just taken in the record book; the book then shows it.
    void enterTrophy();

    // --- the week ------------------------------------------------------------
    // What happened on each day since the hunt began on the screen (a new
    // hunt, or a saved one loaded: a loaded game's week starts at the load).
    // "WeekSummary" shows it when the hunt ends.
    const WeekTally& week() const { return m_week; }

private:
    // The voice of the mechanics: says the line and tells the wait.
    class NoticingVoice : public Voice {
    public:
        NoticingVoice(Voice& voice, FastForward& wait) : m_voice(voice), m_wait(wait) {}
        void Say(const QString& cue) override;
        void Saynotext(const QString& cue) override;

    private:
        Voice& m_voice;
        FastForward& m_wait;
    };

    void note(WeekEvent e);
    void caption(const QString& text);
    // Someone hears the cues (a caption, a call's place, a trail): else
    // none is made, and no paths row is read for them.
    bool cuesHeard() const;
    // The paths row of a spot, read once a hunt session.
    SpotInfo spotRow(const QString& spot);
    // Hears the mechanics' and the rules' events for the cues.
    void tellCues();
    // Hears the rules' and the mechanics' events for the journal.
    void keepJournal();

    GameState& m_gs;
    Messages& m_messages;
    Random& m_random;
    HuntView& m_view;
    Screens& m_screens;
    HuntRules& m_rules;
    HuntProcedures m_procedures;
    FastForward m_fastForward;
    NoticingVoice m_voice;
    HuntMechanics m_mech;
    ShotSteps m_shot;
    HuntEvents m_events;
    std::optional<TrophyPageText> m_paid;
    WeekTally m_week;
    bool m_shotNoted = false;  // a shot was noted and awaits its judgement
    SpotInfo m_spot;           // the last spot told
    bool m_arrivalHinted = false;  // how an animal is found has been told
    QHash<QString, SpotInfo> m_spotRows;  // by content set, world letter and spot
};

}  // namespace rw

/*
 * Joins the hunt's rules to its mechanics and shot steps by filling their callbacks, and turns
 * what they report into journal entries, week events, captions and driver events. A tick or a
 * judgement enters through a hook of the rules, runs in the mechanics and comes back through the
 * mechanics' own callbacks. The animal's spot is held on both sides and copied across around these
 * calls. Journal handlers are set before the cue handlers, which wrap them. The hooks capture the
 * session, so its destructor empties them.
 */
#include "core/hunt/hunt_session.h"

#include "core/hunt/shot_outcome.h"
#include "core/names.h"
#include "core/hunt/hunt_journal.h"
#include "core/records/record_book.h"
#include "core/reference.h"

#include <utility>

namespace rw {

// Members initialise in the header's order, and it matters here: m_fastForward must exist before
// m_voice, and m_voice and m_procedures before m_mech, which is given both.
HuntSession::HuntSession(HuntSessionServices s, HuntRules& rules)
    : m_gs(s.gs), m_messages(s.messages), m_random(s.random), m_view(s.view), m_screens(s.screens), m_rules(rules),
      m_fastForward(s.gs, s.view, kEncounterTickMs), m_voice(s.voice, m_fastForward),
      m_mech(MechanicsContext{{s.gs, s.messages, s.random, s.screens, m_voice, s.media, s.app, s.view}, m_procedures}),
      m_shot(s.gs, s.messages, s.random, &s.media)
{
    m_procedures.SetToCamp = [this] { m_rules.SetToCamp(); };
    m_procedures.Settolodge = [this] { m_rules.Settolodge(); };
    m_procedures.Clearheadbox = [this] { m_rules.Clearheadbox(); };
    m_procedures.changeWind = [this] { m_rules.changeWind(); };
    m_procedures.payTrophy = [this] { payTrophy(); };
    m_procedures.enterTrophy = [this] { enterTrophy(); };

    m_mech.animalCame = [this] {
        m_fastForward.notice(HuntNotice::Animal);
        note({WeekEventKind::AnimalMet});
        NoteInJournal(m_gs, JournalKind::Came, QStringLiteral("A %1 came into range").arg(SpeciesNameOf(m_gs.Species)),
                      m_gs.Species);
        // The spot comes from the mechanics because, during a tick, the rules still hold the
        // earlier PoiName; it is copied back only after encounterTick returns.
        const AnimalArrival a{m_gs.Species, m_mech.PoiName, m_view.hotspotDirection(HuntPanorama::Main, m_mech.PoiName)};
        if (m_events.animalCame)
            m_events.animalCame(a);
        // The journal, the week and animalCame come before this test, so a driver without cue
        // handlers still gets them; only the spot lookup and captions are skipped.
        if (!cuesHeard())
            return;
        m_spot = spotRow(a.spot);
        m_spot.direction = a.direction;
        caption(arrivalCaption(m_spot));
        if (!m_arrivalHinted) {
            m_arrivalHinted = true;
            caption(arrivalHint());
        }
    };
    m_mech.dayEnded = [this] {
        m_fastForward.notice(HuntNotice::DayEnded);
        note({WeekEventKind::DayBegun});
        if (m_events.dayEnded)
            m_events.dayEnded();
    };
    // The week's summary comes before the closing line, picture and message.
    m_mech.huntEnding = [this] {
        // The modal summary comes first, so huntEnding reaches the driver after the player has
        // closed it.
        m_screens.showModal(QString::fromLatin1(screen::WeekSummary));
        if (m_events.huntEnding)
            m_events.huntEnding();
    };
    m_shot.shotResolved = [this](const ShotVerdict& v) {
        NoteShot(m_gs, v);
        // Marks the journal's shot entry as waiting for its final result, which judgeShot picks
        // up.
        m_shotNoted = true;
        if (m_events.shotResolved)
            m_events.shotResolved(v);
    };

    // The rules' point-of-interest test reads the spot the mechanics chose.
    HuntHooks& h = m_rules.hooks();
    h.encounterTick = [this] {
        m_fastForward.ticked();
        // The spot is copied in before the tick and out after it, so a spot chosen or cleared by
        // the mechanics reaches the rules' hotspot test.
        m_mech.PoiName = m_rules.PoiName;
        m_mech.encounterTick();
        m_rules.PoiName = m_mech.PoiName;
    };
    h.endOfDay = [this] { m_mech.endOfDay(); };
    h.judgeShot = [this] {
        m_mech.PoiName = m_rules.PoiName;
        m_mech.Aftershot();
        m_rules.PoiName = m_mech.PoiName;
        // Reads and clears the flag in one step: NoteJudgement runs once for each noted shot, and
        // a judgement without a new one skips it.
        if (std::exchange(m_shotNoted, false))
            NoteJudgement(m_gs);
        // The judgement leaves its own reading of the shot in ShotResult.
        if (const int result = m_gs.ShotResult; result != shot::NoShot) {
            WeekEvent e{WeekEventKind::Shot};
            e.result = result;
            note(std::move(e));
            if (m_events.shotJudged)
                m_events.shotJudged(result);
        }
        // A wound: the animal ran to the stand the judgement chose.
        if ((m_gs.ShotResult == shot::Wound || m_gs.ShotResult == shot::GraveWound) && m_gs.Tracking != 0 && m_gs.Species > 0 &&
            cuesHeard()) {
            // Uses the PoiName just copied back from the mechanics. No direction is read here,
            // since the view has yet to show the new stand; trailStandShown reads it through
            // nearSpot.
            TrailCue t{m_gs.Species, m_gs.StandNum, m_gs.StandDesc, spotRow(m_rules.PoiName)};
            m_spot = t.spot;
            if (m_events.trailLaid)
                m_events.trailLaid(t);
            caption(trailLaidWords(t));
        }
    };
    h.huntBegun = [this] {
        // Clearing comes first, or the opening day's event would be lost with the previous hunt's.
        m_week.clear();
        note({WeekEventKind::DayBegun});
    };
    h.endChecks = [this] { m_mech.EndChecks(); };
    // This order is required: tellCues takes over the animalHeard and callBlown handlers set here
    // and calls them from its own. Reversed, keepJournal would overwrite the cues.
    keepJournal();
    tellCues();
}

void HuntSession::tellCues()
{
    // The journal heard these first; the cues are told after it.
    const auto heard = std::exchange(m_mech.animalHeard, nullptr);
    m_mech.animalHeard = [this, heard](int species) {
        if (heard)
            heard(species);
        // Only a call that was played is told.
        if (m_mech.LastSoundId <= 0 || !cuesHeard())
            return;
        AnimalSoundCue c;
        c.species = species;
        c.soundId = m_mech.LastSoundId;
        c.from = nearSpot();
        c.near = !c.from.spot.isEmpty();
        // The stereo place depends on the way the player faces at this moment; with no near animal
        // the default StereoPlace is used.
        c.stereo = c.near ? stereoPlace(c.from.direction, facingDirection(m_gs)) : StereoPlace{};
        if (m_events.animalSounded)
            m_events.animalSounded(c);
        caption(animalSoundCaption(c));
    };
    HuntHooks& h = m_rules.hooks();
    const auto blown = std::exchange(h.callBlown, nullptr);
    h.callBlown = [this, blown] {
        if (blown)
            blown();
        caption(QStringLiteral("You blow your call."));
    };
    h.trailStandShown = [this] {
        if (m_gs.Tracking == 0 || m_gs.Species <= 0 || !cuesHeard())
            return;
        TrailCue t{m_gs.Species, m_gs.StandNum, m_gs.StandDesc, nearSpot()};
        if (m_events.trailFollowed)
            m_events.trailFollowed(t);
        caption(trailFollowedWords(t));
    };
}

SpotInfo HuntSession::nearSpot()
{
    // The mechanics and the rules hold the same spot once a tick or a
    // judgement is over; during one, the mechanics' is the one.
    const QString spot = m_mech.PoiName.isEmpty() ? m_rules.PoiName : m_mech.PoiName;
    if (m_gs.Species <= 0 || spot.isEmpty())
        return {};
    // The row is looked up only when the spot has changed. The comparison is in upper case, so a
    // different spelling of the same spot keeps it.
    if (m_spot.spot != spot.toUpper())
        m_spot = spotRow(spot);
    // Read again on each call, because the direction belongs to what the main view shows now, not
    // to the stored row.
    m_spot.direction = m_view.hotspotDirection(HuntPanorama::Main, m_spot.spot);
    return m_spot;
}

bool HuntSession::cuesHeard() const
{
    const HuntEvents& e = m_events;
    return e.captioned || e.animalSounded || e.trailLaid || e.trailFollowed;
}

SpotInfo HuntSession::spotRow(const QString& spot)
{
    // Content set, world letter and spot together make the key, as the same spot name may occur in
    // several worlds. With PlayExpansion 0, letter "A" and spot "Rock" it is "1AROCK".
    const QString key = (m_gs.PlayExpansion != 0 ? QStringLiteral("2") : QStringLiteral("1")) + m_gs.WorldLetter + spot.toUpper();
    if (const auto it = m_spotRows.constFind(key); it != m_spotRows.constEnd())
        return *it;
    const SpotInfo row = readSpot(m_gs, spot);
    // Whatever readSpot gave is kept, even an empty row, so the lookup is not repeated for this
    // key during the session.
    m_spotRows.insert(key, row);
    return row;
}

void HuntSession::lineSaidWithoutText(const QString& cue, const QString& picturePath, const QString& text)
{
    if (isTerrainCue(cue)) {
        const SpotInfo spot = nearSpot();
        // A null spot tells lineCaption that no animal is near.
        caption(lineCaption(picturePath, text, spot.spot.isEmpty() ? nullptr : &spot));
        return;
    }
    caption(lineCaption(picturePath, text));
}

void HuntSession::caption(const QString& text)
{
    if (!text.isEmpty() && m_events.captioned)
        m_events.captioned(text);
}

void HuntSession::keepJournal()
{
    // The world's sound is never captioned: a wait plays on through it.
    m_mech.animalHeard = [this](int species) {
        m_fastForward.notice(HuntNotice::Call);
        NoteInJournal(m_gs, JournalKind::Heard, QStringLiteral("Heard a %1 call").arg(SpeciesNameOf(species)), species);
    };
    m_mech.trailLost = [this] { NoteInJournal(m_gs, JournalKind::TrailEnd, QStringLiteral("Lost the wounded animal's trail")); };
    HuntHooks& h = m_rules.hooks();
    h.trailEnded = [this](bool found) {
        NoteInJournal(m_gs, JournalKind::TrailEnd,
                      found ? QStringLiteral("Found the wounded animal") : QStringLiteral("Lost the wounded animal's trail"));
    };
    h.callBlown = [this] { NoteInJournal(m_gs, JournalKind::Call, QStringLiteral("Blew a call")); };
    h.reachedPlace = [this] {
        const QString text = ArrivalText(m_gs);
        // An empty text marks a place on the way, which gets no entry.
        if (!text.isEmpty())
            NoteInJournal(m_gs, JournalKind::Moved, text);
    };
}

HuntSession::~HuntSession()
{
    // The rules outlive the session, and each of these hooks captures it; one left set would call
    // into a destroyed object. A hook added to the constructor, keepJournal or tellCues must be
    // emptied here too.
    HuntHooks& h = m_rules.hooks();
    h.encounterTick = nullptr;
    h.endOfDay = nullptr;
    h.judgeShot = nullptr;
    h.endChecks = nullptr;
    h.reachedPlace = nullptr;
    h.callBlown = nullptr;
    h.trailEnded = nullptr;
    h.huntBegun = nullptr;
    h.trailStandShown = nullptr;
}

void HuntSession::NoticingVoice::Say(const QString& cue)
{
    // The wait is told before the line is spoken.
    m_wait.notice(HuntNotice::Line);
    m_voice.Say(cue);
}

void HuntSession::NoticingVoice::Saynotext(const QString& cue)
{
    m_wait.notice(HuntNotice::Line);
    m_voice.Saynotext(cue);
}

void HuntSession::note(WeekEvent e)
{
    // The day is stamped here from the game's clock, replacing any day the caller set, so an event
    // must be noted while the clock still stands on its day.
    e.day = m_gs.GameTime.date();
    m_week.add(std::move(e));
}

void HuntSession::tick() { m_rules.Timer2_Timer(); }

void HuntSession::payTrophy()
{
    // Must run first: it raises the trophy's size and weight, which the week event and the journal
    // entry below read. Both are written even when no award could be paid.
    m_paid = LoadTrophyPage(m_gs, m_messages, m_random);
    {
        // The record's own words for the trophy, from a copy: the tally
        // changes nothing in the game.
        GameState seen = m_gs;
        const QStringList f = TrophyRecordFields(seen);
        WeekEvent e{WeekEventKind::Taken};
        e.species = m_gs.Species;
        e.score = m_gs.TrophySize;
        // Needs at least eight record fields, as the highest index used is 7.
        e.what = f[0] + QStringLiteral(": ") + f[2] + QStringLiteral(", ") + f[3] + QStringLiteral(" (") + f[5] +
                 QStringLiteral(", ") + f[6] + QStringLiteral(", ") + f[7] + QStringLiteral(")");
        note(std::move(e));
    }
    // Size is shown with two decimals and weight with none: 152.5 and 180.2 read "152.50" and "180
    // lbs".
    NoteInJournal(m_gs, JournalKind::Kill,
                  QStringLiteral("Took a %1: %2 %3, %4 lbs")
                      .arg(SpeciesNameOf(m_gs.Species))
                      .arg(m_gs.TrophySize, 0, 'f', 2)
                      .arg(m_gs.TrophyUnit)
                      .arg(m_gs.TrophyWeight, 0, 'f', 0),
                  m_gs.Species);
    if (m_events.animalTaken)
        m_events.animalTaken();
}

void HuntSession::enterTrophy() { AppendTrophy(m_gs, m_messages); }

}  // namespace rw

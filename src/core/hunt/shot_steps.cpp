/*
 * Runs the shot scene as a small state machine: begin, start, trigger, fire, resolve, then
 * clipEnded until the step is Over. The step says which clip's end is awaited, and a separate flag
 * allows one shot per scene. The outcome is left in the game state and in the last verdict, which
 * is also handed to shotResolved.
 */
#include "core/hunt/shot_steps.h"

#include "core/file_report.h"
#include "core/hunt/shot_outcome.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

ShotSteps::ShotSteps(GameState& gs, Messages& messages, Random& random, MediaChannel* sound)
    : m_gs(gs), m_messages(messages), m_random(random), m_sound(sound)
{
}

// Does not clear m_shotDone; start does that, so a click between the two may still be refused.
void ShotSteps::begin()
{
    m_step = ShotStep::Over;
    m_gs.ShotResult = shot::NoShot;
    m_gameClips = isGameSpecies(m_gs.Species);
    m_noMainClip = false;
}

QString ShotSteps::mainFolder() const { return m_gameClips ? QStringLiteral("Vmain\\") : QStringLiteral("VProt\\"); }

void ShotSteps::mainClipMissing()
{
    reportUnreadableFile(m_messages, hostPath(ContentPath(m_gs, mainFolder() + m_gs.ClipMain + QStringLiteral(".avi"))));
    m_noMainClip = true;
    // Marks the shot as spent so that trigger refuses a click; start returns early and leaves this
    // as it is.
    m_shotDone = true;
    m_step = ShotStep::Over;
}

void ShotSteps::start()
{
    if (m_noMainClip)
        return;  // ended already
    m_shotDone = false;
    m_step = ShotStep::Aiming;
}

bool ShotSteps::trigger()
{
    if (m_shotDone)
        return false;
    // Set before the step is looked at, so a click outside aiming fires nothing yet still uses up
    // the shot until the next start.
    m_shotDone = true;
    return m_step == ShotStep::Aiming;
}

void ShotSteps::fire()
{
    // Set even when there is no sound channel.
    m_gs.MediaBusy = True;
    if (m_sound) {
        m_sound->setFileName(
            hostPath(ContentPath(m_gs, QStringLiteral("sound\\wepsnd") + plainText(m_gs.Weapon) + QStringLiteral(".wav"))));
        m_sound->command(QStringLiteral("Play "));
    }
}

ShotNext ShotSteps::resolve(const ShotPlace& place, ZoneTable& zones)
{
    // Stored first, because tell passes on the same verdict and fills in only the other fields.
    m_last.place = place;
    if (!isGameSpecies(m_gs.Species)) {
        // No hit test and no clip of its own: the scene ends as the main clip does.
        m_gs.ShotResult = strangerShotResult(m_gs.Species);
        // The step stays Aiming, so the end of the main clip is still accepted and closes the
        // scene.
        tell(false);
        return ShotNext::Nothing;
    }
    Checkhit(m_gs, place, zones, m_messages, m_random);
    // The clip follows the hit and not the tag: a kill without a tag leaves ShotResult 7 but still
    // plays the hit clip.
    const bool kill = hitFlagsKill(m_gs.HitFlags);
    m_step = kill ? ShotStep::Hit : ShotStep::Escape;
    ShotResultFromHit(m_gs, m_random);
    tell(true);
    return kill ? ShotNext::PlayHit : ShotNext::PlayEscape;
}

ShotNext ShotSteps::clipEnded(ShotClip clip)
{
    switch (clip) {
    case ShotClip::Main:
        // After a hit-tested shot the step is Escape or Hit, so a late end of the main clip is
        // ignored.
        if (m_step != ShotStep::Aiming)
            return ShotNext::Nothing;
        // The animal got away unshot or the shot is already made; either way no click may fire
        // from here on.
        m_shotDone = true;
        // Animals without game clips have no escape clip: they end as with "EMPTY".
        if (m_gs.ClipEscape != QLatin1String("EMPTY") && m_gameClips) {
            m_step = ShotStep::Escape;
            return ShotNext::PlayEscape;
        }
        m_step = ShotStep::Over;
        return ShotNext::End;
    case ShotClip::Escape:
    case ShotClip::Hit:
        if (m_step != (clip == ShotClip::Escape ? ShotStep::Escape : ShotStep::Hit))
            return ShotNext::Nothing;
        m_step = ShotStep::Over;
        return ShotNext::End;
    }
    return ShotNext::Nothing;
}

void ShotSteps::tell(bool hitTested)
{
    ShotVerdict& v = m_last;
    v.species = m_gs.Species;
    v.result = m_gs.ShotResult;
    // Without a hit test the state's flags and zone do not belong to this shot, so zeros are told
    // instead.
    v.hitFlags = hitTested ? int(m_gs.HitFlags) : 0;
    v.zone = hitTested ? int(m_gs.HitZone) : 0;
    v.hitTested = hitTested;
    if (shotResolved)
        shotResolved(v);
}

}  // namespace rw

/*
 * Keeps one flag for a running wait and one for a refused one, and derives the encounter timer's
 * interval from the first. Each change of the wait goes through set, which clears the refusal and
 * calls the listeners.
 */
#include "core/hunt/fast_forward.h"

#include "core/names.h"

namespace rw {

FastForward::FastForward(const GameState& gs, HuntView& view, int normalIntervalMs)
    : m_gs(gs), m_view(view), m_normalMs(normalIntervalMs)
{
}

bool FastForward::start()
{
    if (m_gs.LocKind != place::Stand || m_view.moveTimerActive())
        return false;
    if (m_gs.Species > 0) {
        m_refusedNear = true;
        return false;
    }
    set(true);
    m_view.setEncounterTimer(true);
    return true;
}

void FastForward::stop() { set(false); }

QString FastForward::buttonCaption() const
{
    if (m_active)
        return QStringLiteral("Waiting");
    if (m_refusedNear && m_gs.LocKind == place::Stand)
        return QStringLiteral("Animal near");
    return QStringLiteral("Wait");
}

void FastForward::notice(HuntNotice) { set(false); }

int FastForward::tickIntervalMs()
{
    // Leaving the stand is noticed only when the interval is asked for, so the wait ends here.
    if (m_active && m_gs.LocKind != place::Stand)
        set(false);
    return m_active ? m_normalMs / kFastForwardSpeed : m_normalMs;
}

void FastForward::set(bool on)
{
    // A stop or notice with no wait running leaves a refusal showing and calls no listener.
    if (on == m_active)
        return;
    m_active = on;
    m_refusedNear = false;
    if (intervalChanged)
        intervalChanged(on ? m_normalMs / kFastForwardSpeed : m_normalMs);
    if (changed)
        changed(on);
}

}  // namespace rw

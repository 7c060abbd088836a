// The clock labels, adding time, the restart check and the shell of the
// encounter tick, and the end of a clip on the sound channel.
#include "core/hunt/hunt_rules.h"
#include "core/hunt/game_clock.h"

#include "core/names.h"
#include "core/text_format.h"

namespace rw {

void showGameClock(const GameState& gs, HuntView& view)
{
    view.setText(HuntText::Time, timeText(gs.GameTime));
    view.setText(HuntText::Day, dayText(gs.GameTime));
}

void advanceGameTime(GameState& gs, HuntView& view, int toAdd, const QString& timevalue)
{
    const qint64 unit = timevalue.compare(QStringLiteral("h"), Qt::CaseInsensitive) == 0 ? 3600 : 60;
    gs.GameTime = gs.GameTime.addSecs(unit * toAdd);
    showGameClock(gs, view);
}

void restartWhenAsked(GameState& gs, HuntView& view, AppControl& app)
{
    if (gs.FlowState != flow::Restart)
        return;
    gs.FlowState.clear();
    // Hidden, both timers stopped, the event loop run once.
    view.hideForRestart();
    // Start-up runs again from the application's own loop, never from here.
    app.requestRestart();
    view.announceRestart();
}

void HuntRules::showClock() { showGameClock(m_gs, m_view); }

void HuntRules::AddTimeNoChk(int toAdd, const QString& timevalue) { advanceGameTime(m_gs, m_view, toAdd, timevalue); }

void HuntRules::AddTime(int toAdd, const QString& timevalue)
{
    AddTimeNoChk(toAdd, timevalue);
    if (m_hooks.endOfDay)
        m_hooks.endOfDay();
}

void HuntRules::CHKRestartGame() { restartWhenAsked(m_gs, m_view, m_app); }

void HuntRules::Timer2_Timer()
{
    m_view.setEncounterTimer(false);
    if (m_hooks.encounterTick)
        m_hooks.encounterTick();  // switches the timer on again and runs the restart check itself
    else {
        m_view.setEncounterTimer(true);
        CHKRestartGame();
    }
}

void HuntRules::MCIWnd1_OnMode(int mode)
{
    if (mode != mci::Stopped)
        return;
    m_sound.command(QStringLiteral("Close"));
    m_gs.MediaBusy = False;
}

}  // namespace rw

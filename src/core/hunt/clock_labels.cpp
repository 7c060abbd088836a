// The clock labels, adding time, the restart check and the shell of the
// encounter tick.
#include "core/hunt/hunt_rules.h"

#include "core/hunt/names.h"
#include "core/text_format.h"

namespace rw {

void HuntRules::showClock()
{
    m_view.setText(HuntText::Time, timeText(m_gs.GameTime));
    m_view.setText(HuntText::Day, dayText(m_gs.GameTime));
}

void HuntRules::AddTimeNoChk(int toAdd, const QString& timevalue)
{
    const qint64 unit = timevalue.compare(QStringLiteral("h"), Qt::CaseInsensitive) == 0 ? 3600 : 60;
    m_gs.GameTime = m_gs.GameTime.addSecs(unit * toAdd);
    showClock();
}

void HuntRules::AddTime(int toAdd, const QString& timevalue)
{
    AddTimeNoChk(toAdd, timevalue);
    if (m_hooks.endOfDay)
        m_hooks.endOfDay();
}

void HuntRules::CHKRestartGame()
{
    GameState& g = m_gs;
    if (g.FlowState != flow::Restart)
        return;
    g.FlowState.clear();
    m_view.hideForRestart();
    // Start-up runs again from the application's own loop, never from here.
    m_app.requestRestart();
    m_view.announceRestart();
}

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

}  // namespace rw

// The game clock: advancing it, nightfall with its closing line and night
// picture, the jump to the next morning, the end of the hunt on Saturday and
// the restart that follows.
#include "core/hunt/mechanics.h"

#include "core/hunt/game_clock.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

namespace {
// The night and end pauses, in Wait units (millionths of a day, 86.4 ms each).
constexpr int kNightPause = 100;
constexpr int kEndPause = 50;

// Weekday numbers as the clock gives them: Sunday 1 ... Saturday 7.
int weekday(const QDateTime& t) { return t.date().dayOfWeek() % 7 + 1; }

// The navigation switch and the hotspot events switch of the main view.
void setNavigation(HuntView& v, bool on)
{
    v.setNavigation(HuntPanorama::Main, on);
    v.setHotspotEvents(HuntPanorama::Main, on);
}
constexpr int kSaturday = 7;
}  // namespace

bool huntSucceeded(const GameState& gs)
{
    for (int s = 1; s <= 16; ++s) {
        const int t = gs.TagState[s];
        if ((t >= 129 && t <= 137) || t == 32)
            return true;
    }
    return false;
}

void HuntMechanics::AddTimeNoChk(int toAdd, const QString& timevalue) { advanceGameTime(m_ctx.gs, m_ctx.view, toAdd, timevalue); }

void HuntMechanics::AddTime(int toAdd, const QString& timevalue)
{
    AddTimeNoChk(toAdd, timevalue);
    endOfDay();
}

void HuntMechanics::holdPicture(const QString& picture, int waitUnits)
{
    HuntView& v = m_ctx.view;
    v.setNightPicture(picture);
    v.showNightPicture(true);
    v.showPanorama(HuntPanorama::Main, false);
    v.showOpticsPanel(false);
    v.repaintNow();
    // Wait units are millionths of a day: 86.4 ms each.
    v.holdWithoutInput(waitUnits * 864 / 10);
}

void HuntMechanics::nightScene(const QString& picture)
{
    HuntView& v = m_ctx.view;
    holdPicture(picture, kNightPause);
    v.showNightPicture(false);
    if (m_ctx.gs.OpticsUp == 1)
        v.showOpticsPanel(true);
    else
        v.showPanorama(HuntPanorama::Main, true);
}

void HuntMechanics::endOfDay()
{
    GameState& g = m_ctx.gs;
    if (g.GameTime.time().hour() <= 18)
        return;
    m_ctx.view.setEncounterTimer(false);
    setNavigation(m_ctx.view, false);

    // Each test sees the place the one before may have moved the hunter to.
    if (g.LocKind == place::Lodge) {
        m_ctx.voice.Say(QStringLiteral("endlodge"));
        nightScene(QStringLiteral("art\\nitel.bmp"));
    }
    if (g.LocKind == place::Camp) {
        m_ctx.voice.Say(QStringLiteral("endCamp"));
        nightScene(QStringLiteral("art\\nitec.bmp"));
    }
    if (g.LocKind == place::Stand) {
        if (g.Tracking != 0) {
            g.Tracking = False;
            g.Species = 0;
            m_ctx.voice.Say(QStringLiteral("escape"));
        }
        m_ctx.voice.Say(QStringLiteral("endday"));
        if (m_ctx.procedures.SetToCamp)
            m_ctx.procedures.SetToCamp();
        nightScene(QStringLiteral("art\\nitec.bmp"));
    }
    if (g.LocKind == place::Range) {
        m_ctx.voice.Say(QStringLiteral("endrange"));
        if (m_ctx.procedures.Settolodge)
            m_ctx.procedures.Settolodge();
        nightScene(QStringLiteral("art\\nitel.bmp"));
    }
    setNavigation(m_ctx.view, true);

    // The next morning by weekday, Monday to Friday; the clock keeps its time spec.
    static const int kNextDay[8] = {0, 0, 23, 24, 25, 26, 27, 0};
    if (const int day = kNextDay[weekday(g.GameTime)]; day != 0) {
        QDateTime morning = g.GameTime;
        morning.setDate(QDate(1997, 12, day));
        morning.setTime(QTime(6, 0, 0));
        g.GameTime = morning;
    }
    // Saturday and Sunday leave the clock where it is.
    AddTimeNoChk(0, QStringLiteral("n"));
    if (dayEnded)
        dayEnded();
    if (weekday(g.GameTime) == kSaturday)
        endOfHunt();
}

void HuntMechanics::restartAfterPicture(const QString& picture)
{
    holdPicture(picture, kEndPause);
    m_ctx.messages.show(QStringLiteral("Press OK to RESTART"), mb::OKOnly, QStringLiteral("RESTART GAME"));
    m_ctx.gs.FlowState = flow::Restart;
}

void HuntMechanics::endOfHunt()
{
    GameState& g = m_ctx.gs;
    if (huntEnding)
        huntEnding();
    const bool success = huntSucceeded(g);
    if (g.LocKind == place::Lodge)
        m_ctx.voice.Say(QStringLiteral("huntover"));
    else
        m_ctx.voice.Say(success ? QStringLiteral("endhunts") : QStringLiteral("endhuntf"));
    restartAfterPicture(success ? QStringLiteral("art\\endgame.bmp") : QStringLiteral("art\\bettluk.bmp"));
}

void HuntMechanics::CHKRestartGame() { restartWhenAsked(m_ctx.gs, m_ctx.view, m_ctx.app); }

}  // namespace rw

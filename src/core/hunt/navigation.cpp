// Walking the location graph: the panorama initialisation, the compass, the
// enter and leave events of both views, the points of interest, the deferred
// move and the fixed moves to the camp and the lodge.
#include "core/hunt/hunt_rules.h"

#include "core/names.h"
#include "core/hunt/places.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

namespace rw {

void HuntRules::Surrinit()
{
    m_view.loadPanorama(HuntPanorama::Main, panoramaPath(m_gs, m_gs.PanoName));
    m_view.setViewDirection(HuntPanorama::Main, 648000);
    m_view.showPanorama(HuntPanorama::Main, true);
    m_view.showNightPicture(false);
    m_view.showOpticsPanel(false);
    Setheadbox();
    showPlaceWords();
    m_view.setEncounterTimer(false);
    SetItembuttons();
    m_view.focusPanorama(HuntPanorama::Main);
    restoreOptics();
    if (m_hooks.huntBegun)
        m_hooks.huntBegun();
}

void HuntRules::restoreOptics()
{
    GameState& g = m_gs;
    if (g.OpticsUp == 0)
        return;
    // A game saved with the optics raised comes back with them raised: the
    // panel was just hidden, and a raised flag over a hidden panel would
    // count their power and leave the Optics button lowering what is not
    // shown. Anywhere but at a stand with optics they come back down.
    const bool raise = g.OpticsUp == 1 && g.LocKind == place::Stand && g.Equip[slot::Optics] > 0;
    g.OpticsUp = 0;
    g.OpticsPower = 0;
    m_view.setText(HuntText::Scope, QStringLiteral("Optics Up"));
    if (raise)
        Scopeon();
}

void HuntRules::locationChanged(HuntPanorama view, qint64 horizontal)
{
    if (view == HuntPanorama::Main)
        m_gs.ViewPan1 = Long(horizontal);
    else
        m_gs.ViewPan2 = Long(horizontal);
    SVOnLocation(horizontal);
}

void HuntRules::SVOnLocation(qint64 direction) { m_view.setText(HuntText::Compass, compassWord(direction)); }

void HuntRules::enterHotspot(HuntPanorama view, const QString& name)
{
    GameState& g = m_gs;
    // The work below can yield to the event loop and open a modal screen; with events left on,
    // another hotspot event could re-enter this handler.
    m_view.setHotspotEvents(view, false);
    if (view == HuntPanorama::Main && g.LodgeGreeting != 0 && g.LocKind == place::Lodge) {
        m_voice.Say(QStringLiteral("Entry"));
        g.LodgeGreeting = False;
    }
    if (name.startsWith(QLatin1Char('~')))
        SVEnterHotspot(name.trimmed());
    // A pending move keeps the main view's hotspot events off until the move timer has made it.
    if (!(m_view.moveTimerActive() && view == HuntPanorama::Main))
        m_view.setHotspotEvents(view, true);
    m_view.setEncounterTimer(true);
    CHKRestartGame();
}

void HuntRules::leaveHotspot(HuntPanorama view, const QString& name)
{
    m_view.setHotspotEvents(view, false);
    if (name.startsWith(QLatin1Char('~'))) {
        // Without extra text this puts back the plain StandDesc in place of the hotspot's
        // description.
        describe();
        m_view.showRange(false);
    }
    if (!(m_view.moveTimerActive() && view == HuntPanorama::Main))
        m_view.setHotspotEvents(view, true);
    CHKRestartGame();
}

void HuntRules::SVEnterHotspot(const QString& name)
{
    GameState& g = m_gs;
    namespace paths = schema::paths;
    lookUp(g, m_messages, {paths::file(g.WorldLetter), paths::Hypername, name, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        g.RangeBand = intField(t, paths::Range);
        describe(t.text(paths::Description));
        g.RangeYards = intField(t, paths::Yards);
        if (g.Equip[slot::Optics] > slot::LastBinoculars && g.OpticsUp == 1) {
            m_view.setText(HuntText::Range, plainText(g.RangeYards) + QStringLiteral(" yards"));
            m_view.showRange(true);
        }
    });

    if (g.Species > 0 && name.toUpper() == PoiName) {
        m_view.setEncounterTimer(false);
        if (g.Tracking != 0) {
            m_random.reseed();
            const int r = m_random.draw(100);
            if (r < 50 || g.ShotResult == 10) {
                g.Tracking = False;
                g.Species = 0;
                m_view.yieldOnce();
                m_voice.Say(QStringLiteral("escape"));
            } else {
                m_view.yieldOnce();
                m_voice.Saynotext(QStringLiteral("bodyfind"));
            }
            if (m_hooks.trailEnded)
                m_hooks.trailEnded(g.Species > 0);
        }
        if (g.Species > 0) {
            if (g.OpticsUp == 1)
                Scopeoff();
            m_view.setEncounterTimer(false);
            m_view.yieldOnce();
            if (m_hooks.prepareShot)
                m_hooks.prepareShot();
            openScreen(screen::ShotScene);
            if (m_hooks.judgeShot)
                m_hooks.judgeShot();
        }
    }
    EndChecks();
}

void HuntRules::EndChecks()
{
    if (m_hooks.endChecks)
        m_hooks.endChecks();
    // Read after the hook, so that a move requested there is seen at once.
    const int pending = m_gs.PendingMove;
    if (pending == 1 || pending == 3) {
        // The move is never made inside the view's own handler.
        m_view.setHotspotEvents(HuntPanorama::Main, false);
        m_view.startMoveTimer(30);
    }
}

void HuntRules::Timer1_Timer()
{
    GameState& g = m_gs;
    m_view.stopMoveTimer();
    if (g.PendingMove == 3) {
        g.PendingMove = 0;
        m_view.loadPanorama(HuntPanorama::Main, panoramaPath(g, standPanorama(g, g.StandNum)));
        m_view.showPanorama(HuntPanorama::Main, true);
        if (m_hooks.trailStandShown)
            m_hooks.trailStandShown();
    }
    if (g.PendingMove == 1) {
        g.PendingMove = 0;
        SetToCamp();
    }
    m_view.setHotspotEvents(HuntPanorama::Main, true);
    // The time a kill or a wound added may have carried the clock past the
    // evening: night falls where the hunter arrives, before any daylight of
    // a day that has ended is shown there.
    AddTime(0, QStringLiteral("n"));
    CHKRestartGame();
}

// Moves to the place of one path table row. Without that row, LocKind, PanoName and the panorama
// stay as they were, and the callers go on to Setheadbox regardless of the result.
bool HuntRules::moveByRow(const QString& row)
{
    GameState& g = m_gs;
    namespace paths = schema::paths;
    return lookUp(g, m_messages, {paths::file(g.WorldLetter), paths::Hypername, row, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        g.LocKind = intField(t, paths::Loctype);
        const QString jump = t.text(paths::Filejump);
        m_view.loadPanorama(HuntPanorama::Main, panoramaPath(g, jump));
        g.PanoName = jump;
    });
}

void HuntRules::SetToCamp()
{
    Scopeoff();
    moveByRow(QStringLiteral("^camp"));
    Setheadbox();
}

void HuntRules::Settolodge()
{
    moveByRow(QStringLiteral("^3lodge"));
    Setheadbox();
}

void HuntRules::Campbut_Click()
{
    Scopeoff();
    m_view.loadPanorama(HuntPanorama::Main, panoramaPath(m_gs, campPanorama(m_gs)));
    m_gs.LocKind = place::Camp;
    Setheadbox();
    // Unlike SetToCamp, the button costs an hour. It is added last, so the end-of-day check finds
    // the hunter already in camp.
    AddTime(1, QStringLiteral("h"));
}

void HuntRules::placeAfterLoad()
{
    const QString pano = settleLoadedGame(m_gs, m_messages);
    if (!pano.isEmpty())
        m_view.loadPanorama(HuntPanorama::Main, panoramaPath(m_gs, pano));
    describe();
    m_view.setText(HuntText::Wind, windCaption());
}

void HuntRules::showPlaceWords()
{
    // The hunt screen lives on from one game to the next: a loaded game shows
    // its own place and wind, a new one the calm of its first morning.
    if (m_gs.FlowState == flow::Loaded) {
        describe();
        m_view.setText(HuntText::Wind, windCaption());
    } else {
        m_view.setText(HuntText::Wind, QStringLiteral("No Wind"));
    }
}

}  // namespace rw

// Walking the location graph: the panorama initialisation, the compass, the
// enter and leave events of both views, the points of interest, the deferred
// move and the fixed moves to the camp and the lodge.
#include "hunt/hunt_screen.h"

#include "core/data_table.h"
#include "core/hunt/places.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"

#include <QCoreApplication>
#include <QLabel>

namespace rw {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

// Builds the main view from the game state, so PanoName, LocKind and Equip must be set before the
// call.
void HuntScreen::Surrinit()
{
    GameState& g = m_ctx.gs;
    svcontrol1->setPanorama(panoramaPath(g, g.PanoName));
    // Half a full turn, at 3600 units to the degree.
    svcontrol1->setViewDirection(648000);
    svcontrol1->show();
    Sleeppic->hide();
    opticspic->hide();
    Setheadbox();
    setEncounterTimer(false);
    SetItembuttons();
    svcontrol1->setFocus();
}

void HuntScreen::SVControl1_OnLocationChanged(qint64 horizontal, qint64 /*vertical*/)
{
    m_ctx.gs.ViewPan1 = Long(horizontal);
    SVOnLocation(horizontal);
}

void HuntScreen::SVControl2_OnLocationChanged(qint64 horizontal, qint64 /*vertical*/)
{
    m_ctx.gs.ViewPan2 = Long(horizontal);
    SVOnLocation(horizontal);
}

// Both views report here, so the one compass follows whichever view is turning.
void HuntScreen::SVOnLocation(qint64 direction)
{
    setText(HuntText::Compass, compassWord(direction));
}

// Shared by both views. Names that start with "~" are points of interest; other hotspots do
// nothing on entering. Events of the view are off during the work because SVEnterHotspot can open
// the shot scene and let events run.
void HuntScreen::enterHotspot(PanoramaView& view, const QString& name, bool mainView)
{
    GameState& g = m_ctx.gs;
    view.setHotspotEvents(false);
    // Spoken once: the flag is cleared straight away, and only the main view in the lodge (kind 0)
    // triggers it.
    if (mainView && g.LodgeGreeting != 0 && g.LocKind == 0) {
        Say(QStringLiteral("Entry"));
        g.LodgeGreeting = False;
    }
    if (name.startsWith(QLatin1Char('~')))
        SVEnterHotspot(name.trimmed());
    // A pending move keeps the main view's hotspot events off until the move timer has made it.
    if (!(Timer1.isActive() && &view == svcontrol1))
        view.setHotspotEvents(true);
    setEncounterTimer(true);
    CHKRestartGame();
}

void HuntScreen::leaveHotspot(PanoramaView& view, const QString& name)
{
    view.setHotspotEvents(false);
    if (name.startsWith(QLatin1Char('~'))) {
        // Puts back the stand's description alone, without the text of the point that
        // SVEnterHotspot had added.
        Poidescript->setCaption(m_ctx.gs.StandDesc + kCrLf);
        Rangelab->hide();
    }
    if (!(Timer1.isActive() && &view == svcontrol1))
        view.setHotspotEvents(true);
    CHKRestartGame();
}

void HuntScreen::SVControl1_OnEnterHotspot(const QString& name, int /*state*/) { enterHotspot(*svcontrol1, name, true); }
void HuntScreen::SVControl2_OnEnterHotspot(const QString& name, int /*state*/) { enterHotspot(*SVControl2, name, false); }
void HuntScreen::SVControl1_OnLeaveHotspot(const QString& name, int /*state*/) { leaveHotspot(*svcontrol1, name); }
void HuntScreen::SVControl2_OnLeaveHotspot(const QString& name, int /*state*/) { leaveHotspot(*SVControl2, name); }

// Shows the text and range of the point first, then tests whether the animal is there, and ends
// with EndChecks whether or not anything was found.
void HuntScreen::SVEnterHotspot(const QString& name)
{
    GameState& g = m_ctx.gs;
    lookUp(g, m_ctx.messages, {schema::paths::file(g.WorldLetter), schema::paths::Hypername, name, {}}, [&](DataTable& t) {
        if (!t.eof()) {
            // If the table has no row for the point, the range values of the previous one remain.
            g.RangeBand = intField(t, schema::paths::Range);
            Poidescript->setCaption(g.StandDesc + kCrLf + t.text(schema::paths::Description));
            g.RangeYards = intField(t, schema::paths::Yards);
            // The yards appear only through a raised rangefinder; with binoculars the label is
            // left alone.
            if (g.Equip[slot::Optics] > slot::LastBinoculars && g.OpticsUp == 1) {
                Rangelab->setText(plainText(g.RangeYards));
                Rangelab->show();
                Rangelab->raise();
            }
        }
    });

    // Only the entered name is put into capitals, so PoiName has to be in capitals already:
    // "~rock" matches "~ROCK". Species above 0 means an encounter is under way.
    if (g.Species > 0 && name.toUpper() == PoiName) {
        setEncounterTimer(false);
        if (g.Tracking != 0) {
            m_ctx.random.reseed();
            const int r = m_ctx.random.draw(100);
            // A draw of 49 loses the animal and 50 finds it, but a ShotResult of 10 loses it
            // whatever the draw.
            if (r < 50 || g.ShotResult == 10) {
                g.Tracking = False;
                g.Species = 0;
                yieldOnce();
                Say(QStringLiteral("escape"));
            } else {
                yieldOnce();
                Saynotext(QStringLiteral("bodyfind"));
            }
        }
        // Tested again because an escape has just set Species to 0. An animal that was found goes
        // on to the shot scene.
        if (g.Species > 0) {
            if (g.OpticsUp == 1)
                Scopeoff();
            setEncounterTimer(false);
            yieldOnce();
            if (m_hooks.prepareShot)
                m_hooks.prepareShot();
            openScreen(screen::ShotScene);
            if (m_hooks.judgeShot)
                m_hooks.judgeShot();
        }
    }
    EndChecks();
}

// The hook runs first because it can ask for a move through PendingMove: 1 means the camp and 3
// the current stand. Other values start no timer.
void HuntScreen::EndChecks()
{
    if (m_hooks.endChecks)
        m_hooks.endChecks();
    const int pending = m_ctx.gs.PendingMove;
    if (pending == 1 || pending == 3) {
        // The move is never made inside the view's own handler.
        svcontrol1->setHotspotEvents(false);
        Timer1.start(30);
    }
}

void HuntScreen::Timer1_Timer()
{
    GameState& g = m_ctx.gs;
    // Stopping the timer makes it fire once for each request and ends the state that the hotspot
    // handlers test with isActive.
    Timer1.stop();
    if (g.PendingMove == 3) {
        // Cleared before the move, so a check run during it does not find the same request and
        // start the timer again. It also keeps the test for 1 below from matching, so one tick
        // makes one move.
        g.PendingMove = 0;
        svcontrol1->setPanorama(panoramaPath(g, standPanorama(g, g.StandNum)));
        svcontrol1->show();
    }
    if (g.PendingMove == 1) {
        g.PendingMove = 0;
        SetToCamp();
    }
    svcontrol1->setHotspotEvents(true);
}

namespace {
// Moves the main view along a fixed row of the paths table.
bool moveByRow(HuntScreen& hunt, GameContext& ctx, const QString& row)
{
    GameState& g = ctx.gs;
    // Kind, panorama and PanoName change together, and only if the row exists. The result is that
    // of the table lookup, so a missing row is not reported by it as such.
    return lookUp(g, ctx.messages, {schema::paths::file(g.WorldLetter), schema::paths::Hypername, row, {}}, [&](DataTable& t) {
        if (!t.eof()) {
            g.LocKind = intField(t, schema::paths::Loctype);
            const QString jump = t.text(schema::paths::Filejump);
            hunt.mainView().setPanorama(panoramaPath(g, jump));
            g.PanoName = jump;
        }
    });
}
}  // namespace

void HuntScreen::SetToCamp()
{
    // Lowered first so that the main view is on screen again and the camp can be seen.
    Scopeoff();
    moveByRow(*this, m_ctx, QStringLiteral("^camp"));
    Setheadbox();
}

void HuntScreen::Settolodge()
{
    moveByRow(*this, m_ctx, QStringLiteral("^3lodge"));
    Setheadbox();
}

void HuntScreen::Campbut_Click()
{
    GameState& g = m_ctx.gs;
    Scopeoff();
    svcontrol1->setPanorama(panoramaPath(g, campPanorama(g)));
    // Set before Setheadbox, which chooses the camp bar from it.
    g.LocKind = place::Camp;
    Setheadbox();
    AddTime(1, QStringLiteral("h"));
}

void HuntScreen::placeAfterLoad()
{
    GameState& g = m_ctx.gs;
    const QString pano = settleLoadedGame(g, m_ctx.messages);
    // An empty name leaves the view's panorama alone. The caption is renewed in both cases, since
    // StandDesc belongs to the loaded game.
    if (!pano.isEmpty())
        svcontrol1->setPanorama(panoramaPath(g, pano));
    Poidescript->setCaption(g.StandDesc + kCrLf);
}

}  // namespace rw

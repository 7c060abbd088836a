// The hunt screen as the view of the hunt's rules: the panorama views, the
// optics panel with the shape of its glass, the night picture, the bars,
// buttons and labels, the timers.
#include "hunt/hunt_screen.h"

#include "core/hunt/fast_forward.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/places.h"
#include "core/reference.h"
#include "core/wait_until.h"
#include "platform/media/media_player.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "ui/game_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace rw {

// --- the view the rules speak to ---------------------------------------------

PanoramaView* HuntScreen::viewOf(HuntPanorama view) const
{
    return view == HuntPanorama::Main ? svcontrol1 : SVControl2;
}

namespace {

// The panoramas the ways out of the place shown lead to are read while the
// player looks around.
void preloadWaysOut(PanoramaView& v, const GameState& g)
{
    QList<std::pair<QString, QString>> ways;
    if (const auto& svh = v.description()) {
        QStringList names;
        for (const SvhHotspot& h : svh->hotspots)
            names.push_back(h.name);
        for (const PlaceWay& w : waysOut(g, v.panoramaName(), names))
            ways.push_back({w.hotspot, w.panorama});
    }
    v.preloadNeighbours(ways);
}

}  // namespace

void HuntScreen::loadPanorama(HuntPanorama view, const QString& gamePath)
{
    viewOf(view)->setPanorama(gamePath);
    if (view == HuntPanorama::Main)
        preloadWaysOut(*svcontrol1, m_ctx.gs);
}
QString HuntScreen::panoramaName(HuntPanorama view) const { return viewOf(view)->panoramaName(); }
int HuntScreen::readyState(HuntPanorama view) const { return viewOf(view)->readyState(); }
qint64 HuntScreen::hotspotDirection(HuntPanorama view, const QString& hotspot) const
{
    return viewOf(view)->hotspotDirection(hotspot);
}
void HuntScreen::setViewDirection(HuntPanorama view, qint64 direction) { viewOf(view)->setViewDirection(direction); }
double HuntScreen::zoom(HuntPanorama view) const { return viewOf(view)->zoom(); }
void HuntScreen::setZoom(HuntPanorama view, double zoom) { viewOf(view)->setZoom(zoom); }
void HuntScreen::setHotspotEvents(HuntPanorama view, bool on) { viewOf(view)->setHotspotEvents(on); }
void HuntScreen::setNavigation(HuntPanorama view, bool on) { viewOf(view)->setNavigation(on); }
void HuntScreen::focusPanorama(HuntPanorama view) { viewOf(view)->setFocus(); }

// The turn is timed on the game's clock: a frame's pause, then the view
// moves on by the time that passed, until it has arrived or maxMs are up.
void HuntScreen::animateTurn(HuntPanorama view, qint64 direction, int maxMs)
{
    PanoramaView* v = viewOf(view);
    Clock& clock = m_ctx.clock;
    v->beginTurn(direction);
    const qint64 end = clock.steadyMs() + std::max(maxMs, 0);
    qint64 last = clock.steadyMs();
    while (v->isTurning() && last < end) {
        waitUntil(clock, [] { return false; }, int(std::min<qint64>(v->frameIntervalMs(), end - last)));
        const qint64 now = std::min(clock.steadyMs(), end);
        v->advanceTurn(int(now - last));
        last = now;
    }
    v->finishTurn();
}

void HuntScreen::showPanorama(HuntPanorama view, bool shown)
{
    viewOf(view)->setVisible(shown);
    // The range label stays over the optics view.
    if (shown && view == HuntPanorama::Optics)
        Rangelab->raise();
}

void HuntScreen::showOpticsPanel(bool shown)
{
    opticspic->setVisible(shown);
    // The optics' picture is large: the places the stand leads to are let
    // go while it is raised and read again once it is lowered.
    svcontrol1->holdNeighbours(!shown);
    if (shown)
        opticspic->repaint();
}

void HuntScreen::setOpticsFrame(const QString& picturePath, bool rangefinder)
{
    opticspic->setPixmap(ContentPicture(m_ctx.gs, picturePath));
    placeOptics(rangefinder);
}

void HuntScreen::setNightPicture(const QString& picturePath) { Sleeppic->setPixmap(ContentPicture(m_ctx.gs, picturePath)); }

void HuntScreen::showNightPicture(bool shown)
{
    Sleeppic->setVisible(shown);
    if (shown) {
        Sleeppic->raise();
        Sleeppic->repaint();
    }
}

void HuntScreen::showBar(HuntBar bar, bool shown)
{
    QWidget* w = nullptr;
    switch (bar) {
    case HuntBar::Blank: w = frmBlank; break;
    case HuntBar::Main: w = frmMain; break;
    case HuntBar::Lodge: w = frmLodge; break;
    case HuntBar::Stand: w = Huntbox; break;
    case HuntBar::Camp: w = frmCamp; break;
    }
    w->setVisible(shown);
    // The map goes with the main bar, the wait with the stand's. The empty
    // bar shows while a screen is open over the hunt: the player is doing
    // something else, and a wait ends.
    if (bar == HuntBar::Blank && shown && m_fastForward)
        m_fastForward->stop();
    if (bar == HuntBar::Main)
        Mapbut->setVisible(shown);
    if (bar == HuntBar::Stand)
        Waitbut->setVisible(shown);
}

void HuntScreen::showButton(HuntButton button, bool shown)
{
    QWidget* w = nullptr;
    switch (button) {
    case HuntButton::Call: w = Callbutton; break;
    case HuntButton::Scope: w = Scope; break;
    case HuntButton::Wind: w = Windbut; break;
    case HuntButton::ChangeWeapon: w = ChangeWep; break;
    }
    w->setVisible(shown);
    if (button == HuntButton::ChangeWeapon) {
        // The region's name: the bar of the camp kind is shown at the camp
        // and on the quick-hunt map alike.
        m_campSign->setText(WorldName(m_ctx.gs, m_ctx.gs.World));
        m_campSign->setVisible(!shown);
    }
}

void HuntScreen::setText(HuntText text, const QString& value)
{
    switch (text) {
    case HuntText::Time: Timebox->setText(value); break;
    case HuntText::Day: Daybox->setText(value); break;
    case HuntText::Compass: compass->setCaption(value); break;
    case HuntText::Description: Poidescript->setCaption(value); break;
    case HuntText::Range: Rangelab->setText(value); break;
    case HuntText::Wind: Windbut->setCaption(value); break;
    case HuntText::Scope: Scope->setCaption(value); break;
    }
}

void HuntScreen::showRange(bool shown)
{
    Rangelab->setVisible(shown);
    if (shown)
        Rangelab->raise();
}

void HuntScreen::repaintNow() { repaint(); }

void HuntScreen::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void HuntScreen::startMoveTimer(int ms) { Timer1.start(ms); }
void HuntScreen::stopMoveTimer() { Timer1.stop(); }
bool HuntScreen::moveTimerActive() const { return Timer1.isActive(); }

void HuntScreen::hideForRestart()
{
    hide();
    Timer2.stop();
    Timer1.stop();
    QCoreApplication::processEvents();
}

void HuntScreen::announceRestart() { emit restartRequested(); }

void HuntScreen::closeForQuit()
{
    m_programClosing = true;
    Timer1.stop();
    Timer2.stop();
}

// --- the optics panel ----------------------------------------------------------

// The optics view sits in the glass of the frame picture: two overlapping
// circles for binoculars, one for a rangefinder (as the frame pictures are drawn).
void HuntScreen::placeOptics(bool rangefinder)
{
    m_rangefinderFrame = rangefinder;
    const double w = kDialogDesign.width(), h = kDialogDesign.height();
    QRectF eye;
    if (rangefinder)
        eye = QRectF(w / 2 - h * 0.46, h / 2 - h * 0.46, h * 0.92, h * 0.92);
    else
        eye = QRectF(w / 2 - h * 0.75, h / 2 - h * 0.45, h * 1.5, h * 0.9);
    m_scaler.place(SVControl2, eye.toAlignedRect());
    updateOpticsMask();
}

void HuntScreen::updateOpticsMask()
{
    const QSizeF s = SVControl2->size();
    if (s.isEmpty())
        return;
    QPainterPath eye;
    if (m_rangefinderFrame) {
        eye.addEllipse(QRectF(QPointF(0, 0), s));
    } else {
        // Each circle is 0.9 of the picture's height across; the two centres
        // are 0.6 of it apart.
        const double d = s.height();
        eye.addEllipse(QRectF(0, 0, d, d));
        eye.addEllipse(QRectF(s.width() - d, 0, d, d));
        eye.setFillRule(Qt::WindingFill);
    }
    SVControl2->setMask(QRegion(eye.simplified().toFillPolygon().toPolygon()));
}

// --- the timers ---------------------------------------------------------------

void HuntScreen::setEncounterTimer(bool on)
{
    if (on) {
        if (!Timer2.isActive()) {
            Timer2.setInterval(m_fastForward ? m_fastForward->tickIntervalMs() : kEncounterTickMs);
            Timer2.start();
        }
    } else {
        Timer2.stop();
    }
}

bool HuntScreen::encounterTimerOn() const { return Timer2.isActive(); }

// --- the event loop ------------------------------------------------------------

void HuntScreen::yieldOnce() { QCoreApplication::processEvents(); }

// Both waits run on the game's clock: they end when it has moved on ms (a
// test's clock when the test has moved it that far).
void HuntScreen::pauseMs(int ms)
{
    waitUntil(m_ctx.clock, [] { return false; }, ms);
}

void HuntScreen::holdWithoutInput(int ms)
{
    waitUntilIgnoringInput(m_ctx.clock, [] { return false; }, ms);
}

}  // namespace rw

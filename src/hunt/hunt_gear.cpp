// The bars of buttons by the kind of place, the gear buttons the equipment
// allows, the optics, the call, the wind and the web page buttons.
#include "hunt/hunt_screen.h"

#include "core/hunt/places.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/web_launcher.h"
#include "platform/media/media_player.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "ui/game_dialog.h"

#include <QDir>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>

namespace rw {

// Puts up the bars for the current LocKind. It is the counterpart of Clearheadbox: handlers clear
// the bars, open a screen and then call this, so LocKind must already hold the new place if the
// hunter has moved.
void HuntScreen::Setheadbox()
{
    switch (int(m_ctx.gs.LocKind)) {
    case 0:
        frmBlank->hide();
        frmMain->show();
        frmLodge->show();
        Huntbox->hide();
        frmCamp->hide();
        break;
    case 3:
        frmBlank->hide();
        frmMain->show();
        frmLodge->hide();
        Huntbox->show();
        frmCamp->hide();
        break;
    case 2:
        frmBlank->hide();
        frmMain->show();
        frmLodge->hide();
        Huntbox->hide();
        frmCamp->show();
        // Kinds 2 and 5 share frmCamp and differ only in this button, so both cases set it. Left
        // out of one, it would keep the state of the previous place.
        ChangeWep->hide();
        break;
    case 5:
        frmBlank->hide();
        frmMain->show();
        frmLodge->hide();
        Huntbox->hide();
        frmCamp->show();
        ChangeWep->show();
        break;
    default:  // places of kind 1 and any other keep the bars they have
        break;
    }
}

void HuntScreen::Clearheadbox()
{
    // Setheadbox does not start the timer again. The hotspot handlers do that when they finish.
    setEncounterTimer(false);
    frmBlank->show();
    frmMain->hide();
    frmLodge->hide();
    Huntbox->hide();
    frmCamp->hide();
}

// Derives the gear buttons from the Equip slots, where a value above 0 shows the button. Call it
// again after a screen that can change the equipment.
void HuntScreen::SetItembuttons()
{
    GameState& g = m_ctx.gs;
    Callbutton->setVisible(g.Equip[8] > 0);
    Windbut->setVisible(g.Equip[11] > 0);
    if (g.Equip[7] > 0) {
        Scope->show();
        // Optics 1 to 4 are drawn as binoculars and higher numbers as a rangefinder: 4 loads
        // bino.bmp with two circles, 5 loads rngf.bmp with one.
        const bool rangefinder = g.Equip[7] > 4;
        opticspic->setPixmap(ContentPicture(
            g, QStringLiteral("art\\") + g.ArtRes + (rangefinder ? QStringLiteral("rngf.bmp") : QStringLiteral("bino.bmp"))));
        placeOptics(rangefinder);
    } else {
        Scope->hide();
    }
    EquipmentScores(g, m_ctx.messages);
}

// The optics view sits in the glass of the frame picture: two overlapping
// circles for binoculars, one for a rangefinder (as the frame pictures are drawn).
void HuntScreen::placeOptics(bool rangefinder)
{
    // Stored before the mask is made, because updateOpticsMask picks its shape from this flag.
    m_rangefinderFrame = rangefinder;
    // The eye is centred and measured by the height. In a design of 800 by 400 a rangefinder gets
    // a square of 368 at (216, 16), and binoculars get 600 by 360 at (100, 20).
    const double w = kDialogDesign.width(), h = kDialogDesign.height();
    QRectF eye;
    if (rangefinder)
        eye = QRectF(w / 2 - h * 0.46, h / 2 - h * 0.46, h * 0.92, h * 0.92);
    else
        eye = QRectF(w / 2 - h * 0.75, h / 2 - h * 0.45, h * 1.5, h * 0.9);
    m_scaler.place(SVControl2, eye.toAlignedRect());
    updateOpticsMask();
}

// Cuts the optics view to the shape of the glass. The mask is in the widget's own pixels, so it
// has to be made again whenever the view changes size or the kind of frame changes.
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
        // At 600 by 360 the circles are 360 across and start at x 0 and 240, so they overlap by
        // 120 in the middle.
        eye.addEllipse(QRectF(0, 0, d, d));
        eye.addEllipse(QRectF(s.width() - d, 0, d, d));
        // The default odd-even rule would leave the overlap of the two circles as a hole.
        eye.setFillRule(Qt::WindingFill);
    }
    SVControl2->setMask(QRegion(eye.simplified().toFillPolygon().toPolygon()));
}

void HuntScreen::Scopeon()
{
    GameState& g = m_ctx.gs;
    if (g.OpticsUp != 0)
        return;
    SVControl2->hide();
    opticspic->show();
    // Draws the frame at once instead of on the next pass of the event loop, so it is on screen
    // while the panorama loads.
    opticspic->repaint();
    // Raising the optics again at the same stand of the same world reuses the loaded panorama.
    // m_opticsLoads counts only real loads.
    if (OpticsLoaded.stand != g.StandNum || OpticsLoaded.world != g.World) {
        SVControl2->setPanorama(opticsPanoramaPath(g));
        ++m_opticsLoads;
        OpticsLoaded = {int(g.StandNum), int(g.World)};
    }
    // ViewPan1 is the last direction of the main view, so the optics open where the hunter was
    // looking. Scopeoff hands ViewPan2 back the same way.
    SVControl2->setViewDirection(g.ViewPan1);
    svcontrol1->hide();
    SVControl2->show();
    Rangelab->raise();
    switch (int(g.Equip[7])) {
    case 1: SVControl2->setZoom(1.5); break;
    case 2: SVControl2->setZoom(1.2); break;
    case 3: SVControl2->setZoom(2.2); break;
    case 4: SVControl2->setZoom(2.3); break;
    case 5:
    case 6: SVControl2->setZoom(1.1); break;
    default: break;  // other optics keep the zoom they have
    }
    // The power is half the item's value, so a value of 8 gives 4. Scopeoff sets it back to 0.
    g.OpticsPower = Int::fromReal(ItemValue(g, m_ctx.messages, g.Equip[7]) / 2.0);
    g.OpticsUp = 1;
    Scope->setCaption(QStringLiteral("Optics Down"));
    SVControl2->setFocus();
}

void HuntScreen::Scopeoff()
{
    GameState& g = m_ctx.gs;
    if (g.OpticsUp != 1)
        return;
    svcontrol1->setViewDirection(g.ViewPan2);
    svcontrol1->show();
    opticspic->hide();
    g.OpticsPower = 0;
    Scope->setCaption(QStringLiteral("Optics Up"));
    g.OpticsUp = 0;
    svcontrol1->setFocus();
}

void HuntScreen::Scope_Click()
{
    if (m_ctx.gs.OpticsUp != 0)
        Scopeoff();
    else
        Scopeon();
}

void HuntScreen::Callbutton_Click()
{
    GameState& g = m_ctx.gs;
    if (g.Equip[8] <= 0)
        return;
    g.MediaBusy = True;
    // The number in slot 8 picks the sound: item 12 plays sound\item12.wav.
    MCIWnd1->setFileName(hostPath(g.ContentRoot + QStringLiteral("sound\\item") + plainText(g.Equip[8]) + QStringLiteral(".wav")));
    MCIWnd1->command(QStringLiteral("PLAY"));
    g.CallUsed = True;
}

void HuntScreen::changeWind()
{
    stepWind(m_ctx.gs, m_ctx.random);
    Windbut->setCaption(windCaption());
}

QString HuntScreen::windCaption() const { return Wind.caption(m_ctx.gs.WindStrength, m_ctx.gs.WindDir); }

void HuntScreen::butinv_Click()
{
    setBusyCursor();
    Clearheadbox();
    openScreen(screen::Inventory);
    // The buttons follow whatever equipment the inventory left. Lowering the optics afterwards
    // means the next Scopeon takes zoom and power from the item now in slot 7.
    SetItembuttons();
    Setheadbox();
    Scopeoff();
    unsetCursor();
}

void HuntScreen::bntHuntgd_Click()
{
    setBusyCursor();
    Clearheadbox();
    openScreen(screen::Guide);
    Setheadbox();
    unsetCursor();
}

void HuntScreen::ChangeWep_Click()
{
    Clearheadbox();
    openScreen(screen::Weapons);
    Setheadbox();
}

void HuntScreen::btnBrightfenWeb_Click()
{
    // The timer stays stopped after the page is opened, and also when the context has no web
    // opener. The next hotspot entered or selected starts it again.
    setEncounterTimer(false);
    if (m_ctx.webOpener)
        openWebPage(m_ctx.messages, *m_ctx.webOpener, this,
                    webPageTarget(WebPage::Publisher, m_ctx.gs.ContentRoot, m_ctx.webAddresses));
}

void HuntScreen::btnLarkspur_Click()
{
    setEncounterTimer(false);
    if (m_ctx.webOpener)
        openWebPage(m_ctx.messages, *m_ctx.webOpener, this,
                    webPageTarget(WebPage::Larkspur, m_ctx.gs.ContentRoot, m_ctx.webAddresses));
}

}  // namespace rw

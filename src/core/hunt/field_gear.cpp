// The bars of buttons by the kind of place, the gear buttons the equipment
// allows, the optics, the call, the wind, and the screens the bars open.
#include "core/hunt/hunt_rules.h"

#include "core/names.h"
#include "core/hunt/places.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

// Shows the bars that belong to LocKind. The handlers that open a screen call Clearheadbox before
// it and this after it, so LocKind must already hold its final value here.
void HuntRules::Setheadbox()
{
    struct Bars {
        bool main, lodge, stand, camp;
    };
    Bars b{};
    switch (int(m_gs.LocKind)) {
    case place::Lodge: b = {true, true, false, false}; break;
    case place::Stand: b = {true, false, true, false}; break;
    case place::Camp:
    case place::Range: b = {true, false, false, true}; break;
    default:  // places of kind 1 and any other keep the bars they have
        return;
    }
    // At a kind of place not listed above this is not reached, so the blank bar that Clearheadbox
    // put up stays.
    m_view.showBar(HuntBar::Blank, false);
    m_view.showBar(HuntBar::Main, b.main);
    m_view.showBar(HuntBar::Lodge, b.lodge);
    m_view.showBar(HuntBar::Stand, b.stand);
    m_view.showBar(HuntBar::Camp, b.camp);
    // The camp bar offers another weapon only at the target range.
    if (m_gs.LocKind == place::Camp || m_gs.LocKind == place::Range)
        m_view.showButton(HuntButton::ChangeWeapon, m_gs.LocKind == place::Range);
}

// Also stops the encounter timer, which Setheadbox does not start again; selectHotspot, for one,
// turns it back on itself at its end.
void HuntRules::Clearheadbox()
{
    m_view.setEncounterTimer(false);
    m_view.showBar(HuntBar::Blank, true);
    m_view.showBar(HuntBar::Main, false);
    m_view.showBar(HuntBar::Lodge, false);
    m_view.showBar(HuntBar::Stand, false);
    m_view.showBar(HuntBar::Camp, false);
}

void HuntRules::SetItembuttons()
{
    GameState& g = m_gs;
    m_view.showButton(HuntButton::Call, g.Equip[slot::Calls] > 0);
    m_view.showButton(HuntButton::Wind, g.Equip[slot::WindIndicator] > 0);
    if (g.Equip[slot::Optics] > 0) {
        m_view.showButton(HuntButton::Scope, true);
        // Item numbers above LastBinoculars are rangefinders: they get their own frame picture,
        // and the view is told so by the flag.
        const bool rangefinder = g.Equip[slot::Optics] > slot::LastBinoculars;
        m_view.setOpticsFrame(QStringLiteral("art\\") + g.ArtRes +
                                  (rangefinder ? QStringLiteral("rngf.bmp") : QStringLiteral("bino.bmp")),
                              rangefinder);
    } else {
        m_view.showButton(HuntButton::Scope, false);
    }
    EquipmentScores(g, m_messages);
}

// Raises the optics unless they are up already. OpticsUp is set only after the picture, direction
// and zoom are ready.
void HuntRules::Scopeon()
{
    GameState& g = m_gs;
    if (g.OpticsUp != 0)
        return;
    m_view.showPanorama(HuntPanorama::Optics, false);
    m_view.showOpticsPanel(true);
    const QString optics = opticsPanoramaPath(g);
    // A picture is loaded only when its path or the world differs from the last load, so raising
    // the same optics twice loads it once.
    if (OpticsLoaded.path != optics || OpticsLoaded.world != g.World) {
        m_view.loadPanorama(HuntPanorama::Optics, optics);
        ++m_opticsLoads;
        OpticsLoaded = {optics, int(g.World)};
    }
    // ViewPan1 is the direction faced with the optics down and ViewPan2 the one with them up. Each
    // view takes over the other's on a switch, so the hunter keeps facing the same way.
    m_view.setViewDirection(HuntPanorama::Optics, g.ViewPan1);
    m_view.showPanorama(HuntPanorama::Main, false);
    m_view.showPanorama(HuntPanorama::Optics, true);
    switch (int(g.Equip[slot::Optics])) {
    case 1: m_view.setZoom(HuntPanorama::Optics, 1.5); break;
    case 2: m_view.setZoom(HuntPanorama::Optics, 1.2); break;
    case 3: m_view.setZoom(HuntPanorama::Optics, 2.2); break;
    case 4: m_view.setZoom(HuntPanorama::Optics, 2.3); break;
    case 5:
    case 6: m_view.setZoom(HuntPanorama::Optics, 1.1); break;
    default: break;  // other optics keep the zoom they have
    }
    g.OpticsPower = Int::fromReal(ItemValue(g, m_messages, g.Equip[slot::Optics]) / 2.0);
    g.OpticsUp = 1;
    m_view.setText(HuntText::Scope, QStringLiteral("Optics Down"));
    m_view.focusPanorama(HuntPanorama::Optics);
}

// Does nothing unless the optics are up, so handlers may call it without asking first.
void HuntRules::Scopeoff()
{
    GameState& g = m_gs;
    if (g.OpticsUp != 1)
        return;
    m_view.setViewDirection(HuntPanorama::Main, g.ViewPan2);
    m_view.showPanorama(HuntPanorama::Main, true);
    m_view.showOpticsPanel(false);
    g.OpticsPower = 0;
    m_view.setText(HuntText::Scope, QStringLiteral("Optics Up"));
    g.OpticsUp = 0;
    m_view.focusPanorama(HuntPanorama::Main);
}

void HuntRules::Scope_Click()
{
    if (m_gs.OpticsUp != 0)
        Scopeoff();
    else
        Scopeon();
}

// Plays the sound named after the carried call's item number: item 12 would play item12.wav. With
// an empty slot neither CallUsed nor the hook is touched.
void HuntRules::Callbutton_Click()
{
    GameState& g = m_gs;
    if (g.Equip[slot::Calls] <= 0)
        return;
    g.MediaBusy = True;
    m_sound.setFileName(hostPath(g.ContentRoot + QStringLiteral("sound\\item") + plainText(g.Equip[slot::Calls]) +
                                 QStringLiteral(".wav")));
    m_sound.command(QStringLiteral("PLAY"));
    g.CallUsed = True;
    if (m_hooks.callBlown)
        m_hooks.callBlown();
}

void HuntRules::changeWind()
{
    // The step comes first because the caption is made from the strength and direction it leaves.
    stepWind(m_gs, m_random);
    m_view.setText(HuntText::Wind, windCaption());
}

QString HuntRules::windCaption() const { return Wind.caption(m_gs.WindStrength, m_gs.WindDir); }

// FlowState carries the request to the menu and the answer back: it is set before the menu opens
// and read after it closes.
void HuntRules::Mainmenu_Click()
{
    GameState& g = m_gs;
    m_view.setBusy(true);
    Clearheadbox();
    g.FlowState = flow::MainMenu;
    openScreen(screen::Menu);
    // A loaded game is put in place before the buttons and bars are rebuilt, since those read the
    // equipment and LocKind.
    if (g.FlowState == flow::Loaded) {
        placeAfterLoad();
        showClock();
        if (m_hooks.huntBegun)
            m_hooks.huntBegun();
    }
    SetItembuttons();
    Scopeoff();
    Setheadbox();
    m_view.setBusy(false);
    // Quitting returns before CHKRestartGame, so a closing application is not asked to restart as
    // well.
    if (g.FlowState == flow::QuitGame) {
        m_view.closeForQuit();
        m_app.quit();
        return;
    }
    CHKRestartGame();
}

void HuntRules::butinv_Click()
{
    m_view.setBusy(true);
    Clearheadbox();
    openScreen(screen::Inventory);
    SetItembuttons();
    Setheadbox();
    // The optics may have been exchanged in the inventory. Lowering them makes the next Scopeon
    // take the picture, zoom and power of what is carried now.
    Scopeoff();
    m_view.setBusy(false);
}

void HuntRules::bntHuntgd_Click()
{
    m_view.setBusy(true);
    Clearheadbox();
    openScreen(screen::Guide);
    Setheadbox();
    m_view.setBusy(false);
}

void HuntRules::ChangeWep_Click()
{
    Clearheadbox();
    openScreen(screen::Weapons);
    Setheadbox();
}

}  // namespace rw

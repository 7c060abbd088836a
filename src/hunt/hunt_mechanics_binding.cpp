/*
 * Builds the hunt mechanics on top of the hunt screen and connects the two in both directions. The
 * screen's moves, bars and wind go in as lambdas, and four hooks on the screen call back into the
 * mechanics. Both sides hold a PoiName, so the encounter and shot hooks copy it in before the run
 * and out after it. The destructor clears the hooks because they capture this object.
 */
#include "hunt/hunt_mechanics_binding.h"

#include "hunt/hunt_screen.h"

namespace rw {

HuntMechanicsBinding::HuntMechanicsBinding(HuntScreen& hunt) : m_hunt(hunt)
{
    GameContext& c = hunt.context();
    HuntRules& rules = hunt.rules();
    m_procedures.SetToCamp = [&rules] { rules.SetToCamp(); };
    m_procedures.Settolodge = [&rules] { rules.Settolodge(); };
    m_procedures.Clearheadbox = [&rules] { rules.Clearheadbox(); };
    m_procedures.changeWind = [&rules] { rules.changeWind(); };
    m_mech = std::make_unique<HuntMechanics>(
        MechanicsContext{c.gs, c.messages, c.random, c.screens, hunt, hunt.player(), c.app, hunt, m_procedures});
    // The screen's point-of-interest test reads the spot the mechanics chose.
    HuntHooks& h = hunt.hooks();
    h.encounterTick = [this] {
        m_mech->PoiName = m_hunt.rules().PoiName;
        m_mech->encounterTick();
        m_hunt.rules().PoiName = m_mech->PoiName;
    };
    h.endOfDay = [this] { m_mech->endOfDay(); };
    h.judgeShot = [this] {
        m_mech->PoiName = m_hunt.rules().PoiName;
        m_mech->Aftershot();
        m_hunt.rules().PoiName = m_mech->PoiName;
    };
    h.endChecks = [this] { m_mech->EndChecks(); };
}

HuntMechanicsBinding::~HuntMechanicsBinding()
{
    HuntHooks& h = m_hunt.hooks();
    h.encounterTick = nullptr;
    h.endOfDay = nullptr;
    h.judgeShot = nullptr;
    h.endChecks = nullptr;
}

}  // namespace rw

#include "core/hunt/hunt_session.h"

#include "core/records/record_book.h"

namespace rw {

HuntSession::HuntSession(HuntSessionServices s, HuntRules& rules)
    : m_gs(s.gs), m_messages(s.messages), m_random(s.random), m_view(s.view), m_rules(rules),
      m_mech(MechanicsContext{s, m_procedures}),
      m_shot(s.gs, s.messages, s.random, &s.media)
{
    m_procedures.SetToCamp = [this] { m_rules.SetToCamp(); };
    m_procedures.Settolodge = [this] { m_rules.Settolodge(); };
    m_procedures.Clearheadbox = [this] { m_rules.Clearheadbox(); };
    m_procedures.changeWind = [this] { m_rules.changeWind(); };
    m_procedures.payTrophy = [this] { payTrophy(); };
    m_procedures.enterTrophy = [this] { enterTrophy(); };

    m_mech.animalCame = [this] {
        if (m_events.animalCame)
            m_events.animalCame({m_gs.Species, m_mech.PoiName, m_view.hotspotDirection(HuntPanorama::Main, m_mech.PoiName)});
    };
    m_mech.dayEnded = [this] {
        if (m_events.dayEnded)
            m_events.dayEnded();
    };
    m_shot.shotResolved = [this](const ShotVerdict& v) {
        if (m_events.shotResolved)
            m_events.shotResolved(v);
    };

    // The rules' point-of-interest test reads the spot the mechanics chose.
    HuntHooks& h = m_rules.hooks();
    h.encounterTick = [this] {
        m_mech.PoiName = m_rules.PoiName;
        m_mech.encounterTick();
        m_rules.PoiName = m_mech.PoiName;
    };
    h.endOfDay = [this] { m_mech.endOfDay(); };
    h.judgeShot = [this] {
        m_mech.PoiName = m_rules.PoiName;
        m_mech.Aftershot();
        m_rules.PoiName = m_mech.PoiName;
    };
    h.endChecks = [this] { m_mech.EndChecks(); };
}

HuntSession::~HuntSession()
{
    HuntHooks& h = m_rules.hooks();
    h.encounterTick = nullptr;
    h.endOfDay = nullptr;
    h.judgeShot = nullptr;
    h.endChecks = nullptr;
}

void HuntSession::tick() { m_rules.Timer2_Timer(); }

void HuntSession::payTrophy()
{
    m_paid = LoadTrophyPage(m_gs, m_messages, m_random);
    if (m_events.animalTaken)
        m_events.animalTaken();
}

void HuntSession::enterTrophy() { AppendTrophy(m_gs, m_messages); }

}  // namespace rw

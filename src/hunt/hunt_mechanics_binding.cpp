#include "hunt/hunt_mechanics_binding.h"

#include "hunt/hunt_screen.h"

namespace rw {

HuntMechanicsBinding::HuntMechanicsBinding(HuntScreen& hunt) : m_hunt(hunt)
{
    GameContext& c = hunt.context();
    m_session = std::make_unique<HuntSession>(
        HuntSessionServices{c.gs, c.messages, c.random, c.screens, hunt, hunt.player(), c.app, hunt}, hunt.rules());
    c.hunt = m_session.get();
    hunt.bindFastForward(&m_session->fastForward());
}

HuntMechanicsBinding::~HuntMechanicsBinding()
{
    m_hunt.bindFastForward(nullptr);
    GameContext& c = m_hunt.context();
    if (c.hunt == m_session.get())
        c.hunt = nullptr;
}

}  // namespace rw

#pragma once
// Gives the hunt screen its hunt session (core/hunt/hunt_session.h): the
// screen is the session's view and voice, its player the sound channel, and
// the screens of the game find the session in the context (the shot scene
// takes its steps, the trophy page shows the award it paid).
#include "core/hunt/hunt_session.h"

#include <memory>

namespace rw {

class HuntScreen;

class HuntMechanicsBinding {
public:
    // The binding must not outlive the screen.
    explicit HuntMechanicsBinding(HuntScreen& hunt);
    ~HuntMechanicsBinding();
    HuntMechanicsBinding(const HuntMechanicsBinding&) = delete;
    HuntMechanicsBinding& operator=(const HuntMechanicsBinding&) = delete;

    HuntSession& session() { return *m_session; }
    HuntMechanics& mechanics() { return m_session->mechanics(); }

private:
    HuntScreen& m_hunt;
    std::unique_ptr<HuntSession> m_session;
};

}  // namespace rw

#pragma once
// Joins the hunt mechanics (core/hunt/mechanics.h) to the hunt screen: the
// screen is their view, its procedures (the fixed moves, the bars, the wind)
// are theirs to call, and its hooks (encounter tick, end of day, judgement of
// the shot, end checks) run the mechanics.
#include "core/hunt/mechanics.h"

#include <memory>

namespace rw {

class HuntScreen;

class HuntMechanicsBinding {
public:
    // Fills hunt.hooks(); the binding must not outlive the screen.
    explicit HuntMechanicsBinding(HuntScreen& hunt);
    ~HuntMechanicsBinding();
    HuntMechanicsBinding(const HuntMechanicsBinding&) = delete;
    HuntMechanicsBinding& operator=(const HuntMechanicsBinding&) = delete;

    HuntMechanics& mechanics() { return *m_mech; }

private:
    HuntScreen& m_hunt;
    HuntProcedures m_procedures;
    std::unique_ptr<HuntMechanics> m_mech;
};

}  // namespace rw

#pragma once
// Waiting at a stand without sitting it out: while it runs, the encounter
// ticks come kFastForwardSpeed times as often, and it stops at once when
// the hunt tells anything the player should see or hear (an animal's call
// or the world's sound, a line of the guide, an animal that comes, the end
// of the day). It changes only when the ticks come: each tick is the same
// tick with the same draws, so a stand waited through fast plays out as
// one sat through. The hunt session tells it what happens; the hunt screen
// runs its encounter timer at the interval it gives.
#include "core/game_state.h"
#include "core/hunt/hunt_view.h"

#include <functional>

namespace rw {

inline constexpr int kFastForwardSpeed = 8;

// What the hunt tells its player that ends a wait.
enum class HuntNotice { Sound, Line, Animal, DayEnded };

class FastForward {
public:
    FastForward(const GameState& gs, HuntView& view, int normalIntervalMs);

    // The player asks to wait: refused (false) away from a stand and while
    // the move that follows a shot is pending. The encounter timer comes on.
    bool start();
    void stop();
    bool active() const { return m_active; }
    // Something the player should see or hear happened: the wait ends.
    void notice(HuntNotice what);

    // The interval of the encounter timer now. A hunter who has left the
    // stand (a walk, Return to Camp, nightfall) waits no longer.
    int tickIntervalMs();

    // Told when the interval changes (the screen restarts a running timer
    // at the new one).
    std::function<void(int ms)> intervalChanged;
    // Told when the wait starts or ends (the screen's button shows it).
    std::function<void(bool on)> changed;

private:
    void set(bool on);

    const GameState& m_gs;
    HuntView& m_view;
    int m_normalMs;
    bool m_active = false;
};

}  // namespace rw

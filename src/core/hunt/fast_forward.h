#pragma once
// Waiting at a stand without sitting it out: while it runs, the encounter
// ticks come kFastForwardSpeed times as often, and it stops at once when
// the hunt tells anything the player is shown or told (an animal's call,
// which a caption tells, a line of the guide, an animal that comes, the end
// of the day); the world's sound, which nothing shows, plays on through it.
// No wait starts while an animal is near: it would run past the animal. It changes only when the ticks come: each tick is the same
// tick with the same draws, so a stand waited through fast plays out as
// one sat through. The hunt session tells it what happens; the hunt screen
// runs its encounter timer at the interval it gives.
#include "core/game_state.h"
#include "core/hunt/hunt_view.h"

#include <QString>

#include <functional>

namespace rw {

inline constexpr int kFastForwardSpeed = 8;

// What the hunt tells its player that ends a wait.
enum class HuntNotice { Call, Line, Animal, DayEnded };

class FastForward {
public:
    FastForward(const GameState& gs, HuntView& view, int normalIntervalMs);

    // The player asks to wait: refused (false) away from a stand, while
    // the move that follows a shot is pending and while an animal is near
    // (the button then says so until the next tick). The encounter timer
    // comes on.
    bool start();
    void stop();
    bool active() const { return m_active; }
    // Something the player is shown or told happened: the wait ends.
    void notice(HuntNotice what);
    // An encounter tick came.
    void ticked() { m_refusedNear = false; }
    // The Wait button's words: "Waiting", "Animal near" after a wait refused
    // for an animal near (until the next tick), else "Wait".
    QString buttonCaption() const;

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
    bool m_refusedNear = false;
};

}  // namespace rw

#pragma once
// The one way the game waits: run the event loop until something holds or a
// time has passed, sleeping while nothing happens. The screen keeps painting
// and timers keep running meanwhile; the thread uses no processor time
// beyond the work of the events themselves.
//
// done is checked before the first wait and after every batch of events, so
// it must be made true by something that runs on this thread's event loop (a
// timer, a signal, a posted event): that is what wakes the wait.
#include <functional>

namespace rw {

class Clock;

// Waits until done() holds or timeoutMs milliseconds have passed (a negative
// timeout waits without a limit). Returns whether done() held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

// The same wait, but clicks, keys, the wheel and pointer moves that arrive
// meanwhile are dropped: they are neither acted on during the wait nor kept
// for afterwards. Painting, timers and other events go on as usual.
bool waitUntilIgnoringInput(const std::function<bool()>& done, int timeoutMs);

// The same two waits with the time limit on a clock of the game: the real
// clock wakes the wait at its deadline as above; a test's clock ends it
// when the test has moved the clock that far (from the event loop).
bool waitUntil(Clock& clock, const std::function<bool()>& done, int timeoutMs);
bool waitUntilIgnoringInput(Clock& clock, const std::function<bool()>& done, int timeoutMs);

// Waits ms milliseconds, painting and running timers; input is dropped.
void pauseIgnoringInput(int ms);

}  // namespace rw

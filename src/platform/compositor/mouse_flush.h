#pragma once
// Taking and discarding the mouse input that is pending for a window: every
// mouse move and button message already queued for the window (posted, or
// still held by the window system) is dropped, so a click made before a
// scene appeared fires nothing. Input that arrives after the queue has been
// worked through once is delivered as usual. Nothing here waits: the
// discarding ends by itself after two turns of the event loop.
//
// The shot scene starts the discarding at its first redraw and lets its own
// event loop work it through; the target range works it through at once
// (`discardPendingMouseInputNow`: the two turns inside the call), before it
// is shown.
class QWidget;

namespace rw {

void discardPendingMouseInput(QWidget* window);
void discardPendingMouseInputNow(QWidget* window);

}  // namespace rw

#pragma once
// The mouse pointer around the loading of a screen.
class QWidget;

namespace rw {

// The last step of every screen's loading: the normal mouse pointer again,
// also over the screen that opened it (the hunt screen shows the hourglass
// while a screen loads).
void RestoreNormalPointer(QWidget* screen);

}  // namespace rw

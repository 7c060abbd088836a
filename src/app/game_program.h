#pragma once
// The game's program around the application controller: the application
// object that reports a run-time error reaching the event loop once and
// stops cleanly, a runtime folder when the desktop gives none, FFmpeg's own
// warnings kept off the console, the program's and the desktop's names. The
// game's main() runs it; a program that drives the game (the screen tour,
// tools/tour) runs the same and is handed the controller before start-up.
#include <functional>

namespace rw {

class AppController;

int runGameProgram(int argc, char** argv, const std::function<void(AppController&)>& beforeStart = {});

}  // namespace rw

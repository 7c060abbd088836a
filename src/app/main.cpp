/*
 * Runs the game with no hook before start-up and returns the event loop's exit code.
 */
#include "app/game_program.h"

int main(int argc, char** argv) { return rw::runGameProgram(argc, argv); }

/*
 * Keeps one game state for the whole program, built on first use.
 */
#include "core/game_state.h"

namespace rw {

GameState& theGame()
{
    static GameState state;
    return state;
}

}  // namespace rw

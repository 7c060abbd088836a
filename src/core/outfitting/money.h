#pragma once
// The hunter's money is a 16-bit number. Payments to the hunter (a sale, an
// award) would carry it past 32767 and end the program with an overflow; the
// game holds it at 32767 instead. Purchases test Money - Cost >= 0 first and
// take the price with the checked arithmetic of the game.
#include "core/game_state.h"

namespace rw {

inline constexpr int kMoneyCap = 32767;

// Adds amount to Money, holding the result within the 16-bit range
// (-32768..32767); returns the new Money.
Int addMoney(GameState& gs, long long amount);

// Money - cost >= 0, in the game's 16-bit arithmetic.
bool canAfford(const GameState& gs, Int cost);

}  // namespace rw

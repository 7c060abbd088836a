#include "core/outfitting/money.h"

#include <algorithm>

namespace rw {

Int addMoney(GameState& gs, long long amount)
{
    // Added in 64 bits so the clamp sees the true sum: 32000 + 1000 is 33000 here and becomes
    // 32767.
    const long long sum = static_cast<long long>(gs.Money.value()) + amount;
    gs.Money = Int(std::clamp<long long>(sum, -32768, kMoneyCap));
    return gs.Money;
}

bool canAfford(const GameState& gs, Int cost)
{
    // In wide numbers: the test itself must not overflow when the hunter is in debt.
    return static_cast<long long>(gs.Money.value()) - cost.value() >= 0;
}

}  // namespace rw

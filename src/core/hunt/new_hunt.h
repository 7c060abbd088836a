#pragma once
// The start of a new hunt from the world selection: the money of a skill,
// the quick-hunt outfit and the new game's place, world and sights.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

namespace rw {

// The money a new hunt starts with before a skill is chosen, and with one.
inline constexpr int kNewHuntMoney = 2500;
int skillMoney(int skill);

// The quick-hunt file of the world, ContentRoot + "data\q" + WorldCode +
// ".csv": Equip(0..16), InvItems(0..65), TagState(0..16), then Money. A
// failed read is reported and keeps the values read before it; false then.
bool ReadQuickHuntOutfit(GameState& gs, Messages& messages);

// Starts the hunt in the chosen world (World): the world's code and letter,
// the hunter's name ("Hunter" when none was typed), the lodge, or for a
// quick hunt the world map at kind 2 with the quick-hunt outfit; then the
// unequipped values and new sight offsets. Returns false when the
// quick-hunt file could not be read: the rest is skipped.
bool StartNewHunt(GameState& gs, Messages& messages, Random& random, const QString& typedName, bool quickHunt);

}  // namespace rw

#pragma once
// Name lists and the shared procedures every screen may call: weapon rating,
// item and tool values, unequipped values, equipment scores, the screen
// layout, the aiming table and the busy pause.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

namespace rw {

QString WeaponName(const GameState& gs, int weapon);
QString WorldName(const GameState& gs, int world);
QString SkillName(const GameState& gs);
// Species name; for 1..16 also sets TrophyUnit. Any other number names a
// "Non-Game Animal" and leaves TrophyUnit as it was.
QString SpeciesName(GameState& gs, int species);
// The same name with nothing else changed, for whoever only shows it.
QString SpeciesNameOf(int species);
// The trophy unit of a species without touching the game state (empty for 17+).
QString TrophyUnitOf(int species);

// The outfitting files are read from ContentRoot + "data\".
// Each reader reports its own file failures ("Error Test") and returns with
// the fields read so far.
void WeaponRating(GameState& gs, Messages& msg);
Int ItemValue(const GameState& gs, Messages& msg, int item);
Int ToolValue(const GameState& gs, Messages& msg, int item);
void UnequippedValues(GameState& gs, Messages& msg);
void EquipmentScores(GameState& gs, Messages& msg);

// Dialog metrics and resolution letters from ScreenW and TwipsX.
void Layout(GameState& gs);
// AimOffX, AimOffY and ShotsPerLoad of the current weapon.
void AimingTable(GameState& gs);

// A busy pause of N millionths of a day (86.4 ms each) that does not yield to
// the event loop. The time of day is read in whole seconds.
void Wait(Clock& clock, int n);

// The game path of a content file: ContentRoot + relative ("data\weptab.csv").
QString ContentPath(const GameState& gs, const QString& relative);
// The game path of a data table: InstallDir + DbaseDir + name.
QString TablePath(const GameState& gs, const QString& name);

}  // namespace rw

#pragma once
// The words the hunt shows or says for a number: the compass word of a view
// direction, the size word of a species, the range lane of a weapon, and
// the wind on the wind button with its step on an encounter tick.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

#include <array>

namespace rw {

// The compass word of a view direction in 1/3600 degree (648000 faces "N");
// empty for a negative direction or one past 360 degrees.
QString compassWord(qint64 direction);

// The voice line said on the way to a stand, by the size of the hunted
// species ("smallg", "mediumg", "largeg"); empty for any other number.
QString sizeWord(int species, bool expansion);

// The target range lane that suits a weapon ("0".."3"); weapon 0 suits none.
QString laneOf(int weapon);

// The wind words: speeds 0..4 and directions 0..7; the last place of each
// is never set.
struct WindWords {
    std::array<QString, 6> SpeedWords;
    std::array<QString, 9> DirWords;
    WindWords();
    // SpeedWords(WindStrength) + " " + DirWords(WindDir).
    QString caption(int strength, int direction) const;
};

// One step of the wind: two draws; the direction turns one place either way
// round the compass, the strength rises or falls one step within 0..4.
void stepWind(GameState& gs, Random& random);

}  // namespace rw

/*
 * Translates hunt numbers into the short words that are shown or spoken, and moves the wind. The
 * lookups are plain range tests that answer with an empty string for numbers they don't know. The
 * wind step keeps strength and direction within the places of the word tables that hold text, so a
 * caption made from stepped values has both words.
 */
#include "core/hunt/words.h"

#include <algorithm>

namespace rw {

QString compassWord(qint64 direction)
{
    // Whole degrees, rounded down (a negative direction gives no word).
    const qint64 a = direction >= 0 ? direction / 3600 : -((-direction + 3599) / 3600);
    // The scale starts at south and turns through west: 82799 is 22 whole degrees and gives "S",
    // 82800 is 23 and gives "SW".
    if (a >= 0 && a <= 22)
        return QStringLiteral("S");
    if (a >= 23 && a <= 68)
        return QStringLiteral("SW");
    if (a >= 69 && a <= 112)
        return QStringLiteral("W");
    if (a >= 113 && a <= 158)
        return QStringLiteral("NW");
    if (a >= 159 && a <= 202)
        return QStringLiteral("N");
    if (a >= 203 && a <= 248)
        return QStringLiteral("NE");
    if (a >= 249 && a <= 293)
        return QStringLiteral("E");
    if (a >= 294 && a <= 338)
        return QStringLiteral("SE");
    // South closes the circle as well as opening it. 360 still counts, 361 gives no word.
    if (a >= 339 && a <= 360)
        return QStringLiteral("S");
    return {};
}

QString sizeWord(int species, bool expansion)
{
    switch (species) {
    case 6: case 8: case 12: case 16:
        return QStringLiteral("smallg");
    case 7:
        // Species 7 is the only one whose size depends on the content set.
        return expansion ? QStringLiteral("smallg") : QStringLiteral("mediumg");
    case 1: case 13: case 14: case 15:
        return QStringLiteral("mediumg");
    case 2: case 3: case 4: case 5: case 9: case 10: case 11:
        return QStringLiteral("largeg");
    default:
        return {};
    }
}

QString laneOf(int weapon)
{
    if (weapon >= 1 && weapon <= 4)
        return QStringLiteral("3");
    if (weapon == 5)
        return QStringLiteral("0");
    if (weapon == 6 || weapon == 7)
        return QStringLiteral("2");
    if (weapon == 8 || weapon == 9)
        return QStringLiteral("1");
    return {};
}

WindWords::WindWords()
    : SpeedWords{QStringLiteral("Light"), QStringLiteral("Breezy"), QStringLiteral("Steady"),
                 QStringLiteral("Gusty"), QStringLiteral("Strong"), QString()},
      DirWords{QStringLiteral("N"),  QStringLiteral("NE"), QStringLiteral("E"),
               QStringLiteral("SE"), QStringLiteral("S"),  QStringLiteral("SW"),
               QStringLiteral("W"),  QStringLiteral("NW"), QString()}
{
}

QString WindWords::caption(int strength, int direction) const
{
    // The index is tested before use, so a bad strength or direction leaves its word empty but
    // keeps the space. Strength 2 and direction 7 give "Steady NW".
    const QString speed = strength >= 0 && strength < int(SpeedWords.size()) ? SpeedWords[std::size_t(strength)] : QString();
    const QString dir = direction >= 0 && direction < int(DirWords.size()) ? DirWords[std::size_t(direction)] : QString();
    return speed + QStringLiteral(" ") + dir;
}

void stepWind(GameState& g, Random& random)
{
    // The direction wraps round: one step on from 7 (NW) is 0 (N), and one step back from 0 is 7.
    if (random.draw(50) < 25)
        g.WindDir = g.WindDir + 1 > 7 ? Int(0) : g.WindDir + 1;
    else
        g.WindDir = g.WindDir - 1 < 0 ? Int(7) : g.WindDir - 1;
    // A second draw, so strength changes independently of direction. Strength stops at its ends
    // instead of wrapping: a rise from 4 stays at 4.
    if (random.draw(50) < 25)
        g.WindStrength = std::min<int>(4, g.WindStrength + 1);
    else
        g.WindStrength = std::max<int>(0, g.WindStrength - 1);
}

}  // namespace rw

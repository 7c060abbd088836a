// The colour arithmetic of the reticle contrast figures: greys look the same
// to every kind of vision, the contrast ratio runs from 1 to 21, and the
// simulations take away what each kind of dichromat loses.
#include "core/reticle.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(ColourVision, GreysStayAndContrastRunsFromOneToTwentyOne)
{
    for (Vision v : kVisions)
        for (int g : {0, 60, 128, 200, 255}) {
            const RgbColour s = simulateVision({g, g, g}, v);
            EXPECT_NEAR(s.r, g, 2) << visionName(v).toStdString() << " " << g;
            EXPECT_NEAR(s.g, g, 2) << visionName(v).toStdString() << " " << g;
            EXPECT_NEAR(s.b, g, 2) << visionName(v).toStdString() << " " << g;
        }
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(contrastRatio({90, 140, 30}, {90, 140, 30}), 1.0);
}

TEST(ColourVision, EachKindLosesItsOwnContrast)
{
    const RgbColour red{220, 40, 30}, green{90, 110, 20}, blue{40, 60, 200}, yellowGreen{150, 170, 60};
    auto distance = [](RgbColour a, RgbColour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    auto seen = [&](RgbColour a, RgbColour b, Vision v) { return distance(simulateVision(a, v), simulateVision(b, v)); };
    // Red against olive green: far apart for normal vision, close for protanopia and deuteranopia.
    EXPECT_GT(seen(red, green, Vision::Normal), 2 * seen(red, green, Vision::Protanopia));
    EXPECT_GT(seen(red, green, Vision::Normal), 2 * seen(red, green, Vision::Deuteranopia));
    // Protanopes see red darker than the others do.
    EXPECT_LT(relativeLuminance(simulateVision({255, 0, 0}, Vision::Protanopia)), 0.7 * relativeLuminance({255, 0, 0}));
    // Tritanopia takes the most from blue against yellow-green.
    EXPECT_LT(seen(blue, yellowGreen, Vision::Tritanopia), seen(blue, yellowGreen, Vision::Protanopia));
}

}  // namespace
}  // namespace rw

// How much larger the shot scene and the range are shown over a hunt screen
// that is itself shown larger than the game's layout.
#include "shooting/scene_scale.h"

#include "platform/widgets/screen_scaler.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

struct ScaleCase {
    const char* artRes;
    int surfaceWidth;
    double scale;
};

TEST(SceneScale, ByTheSurfaceAgainstTheLayout)
{
    const ScaleCase cases[] = {
        {"1", 1024, 1.0},      // 1024 x 768: the layout's own size
        {"1", 1440, 1.40625},  // 1920 x 1080: the 1024 design at 1440 x 1080
        {"1", 1280, 1.25},     // 1280 x 1024
        {"8", 800, 1.0},       // 800 x 600: the 800 layout
        {"8", 625, 1.0},       // never smaller than the layout
        {"6", 960, 1.5},
    };
    for (const ScaleCase& c : cases) {
        QWidget owner;
        auto* surface = new ScreenCanvas(&owner);
        surface->resize(c.surfaceWidth, c.surfaceWidth * 3 / 4);
        GameState gs;
        gs.ArtRes = QString::fromLatin1(c.artRes);
        EXPECT_DOUBLE_EQ(SceneScaleOver(gs, &owner), c.scale) << c.artRes << " " << c.surfaceWidth;
    }
}

TEST(SceneScale, NoOwnerOrNoSurfaceKeepsTheLayoutSize)
{
    GameState gs;
    gs.ArtRes = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(SceneScaleOver(gs, nullptr), 1.0);
    QWidget plain;
    plain.resize(1920, 1080);
    EXPECT_DOUBLE_EQ(SceneScaleOver(gs, &plain), 1.0);
}

}  // namespace
}  // namespace rw::test

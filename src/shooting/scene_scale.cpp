/*
 * Compares the width of the owner's scaled canvas with the layout's width and enlarges the scene
 * by that factor, never shrinking it.
 */
#include "shooting/scene_scale.h"

#include "platform/widgets/screen_scaler.h"
#include "ui/game_dialog.h"

#include <QWidget>

#include <algorithm>

namespace rw {

double SceneScaleOver(const GameState& gs, const QWidget* owner)
{
    const auto* surface = owner ? owner->findChild<ScreenCanvas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!surface)
        return 1.0;
    const double scale = surface->width() / double(LayoutWidth(gs));
    return scale > 1.0 ? scale : 1.0;
}

SceneSizes SceneSizesOver(const GameState& gs, const QWidget* owner)
{
    SceneSizes s;
    s.layout = QSize(std::max(1, TwipsToPixelsX(gs, gs.DialogWidth)), std::max(1, TwipsToPixelsY(gs, gs.DialogHeight)));
    const double scale = SceneScaleOver(gs, owner);
    // Rounded to the nearest pixel: a 1440 wide surface over a 1024 layout gives 1.40625, so 1014
    // x 607 is shown at 1426 x 854.
    s.shown = scale > 1.0 ? QSize(int(s.layout.width() * scale + 0.5), int(s.layout.height() * scale + 0.5)) : s.layout;
    return s;
}

}  // namespace rw

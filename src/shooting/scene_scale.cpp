#include "shooting/scene_scale.h"

#include "platform/widgets/screen_scaler.h"

#include <QWidget>

namespace rw {

double SceneScaleOver(const GameState& gs, const QWidget* owner)
{
    const auto* surface = owner ? owner->findChild<ScreenCanvas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!surface)
        return 1.0;
    const int layout = gs.ArtRes == QLatin1String("6") ? 640 : gs.ArtRes == QLatin1String("8") ? 800 : 1024;
    const double scale = surface->width() / double(layout);
    return scale > 1.0 ? scale : 1.0;
}

}  // namespace rw

#pragma once
// Speaker pictures for the conversation screen: a drawn head-and-shoulders
// portrait per role.
#include <QImage>
#include <QString>

namespace rw::sound {
constexpr int kPortraitWidth = 120;
constexpr int kPortraitHeight = 150;
// role: guide, outfitter, clerk, warden, cook (anything else: a plain hunter).
QImage drawPortrait(const QString& role, const QString& caption);
}  // namespace rw::sound

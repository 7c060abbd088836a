#pragma once
#include <QImage>

namespace rw::art {

// The game's icon, size x size pixels with transparent corners.
QImage drawIcon(int size);

// The sizes the desktop's icon theme asks for.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace rw::art

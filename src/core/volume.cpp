/*
 * Reads the starting volume from the settings and keeps the level that the sound keys change.
 */
#include "core/volume.h"

#include "core/game_settings.h"

#include <algorithm>

namespace rw {

int SettingVolume(const QString& iniFile) { return LoadGameSettings(iniFile).volume; }

VolumeLevel::VolumeLevel(int level) : m_level(std::clamp(level, 0, 100)) {}

void VolumeLevel::down()
{
    // A step while silenced starts from the kept level: 70 goes to 60, not to 0.
    m_off = false;
    m_level = std::max(0, m_level - Step);
}

void VolumeLevel::up()
{
    m_off = false;
    m_level = std::min(100, m_level + Step);
}

void VolumeLevel::toggleOff()
{
    m_off = !m_off;
}

QString VolumeLevel::text() const
{
    if (effective() == 0)
        return QStringLiteral("Sound off");
    return QStringLiteral("Volume %1 %").arg(effective());
}

}  // namespace rw

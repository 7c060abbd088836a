#pragma once
// The per-user settings of application "Hunting", section "Hunt": an INI
// file the game only reads. Missing keys take their defaults; numbers take
// the leading numeric part of the text (0 when there is none).
#include "core/game_state.h"

#include <QString>

namespace rw {

namespace settings {
inline constexpr const char* Application = "Hunting";
inline constexpr const char* Section = "Hunt";
inline constexpr const char* OwnExpansion = "OWNXPACK";
inline constexpr const char* VideoOn = "VIDON";
inline constexpr const char* SmallVideo = "SMAVI";
inline constexpr const char* ScreenHeight = "SH";
inline constexpr const char* ScreenWidth = "SW";
inline constexpr const char* FileLocation = "Fileloc";
inline constexpr const char* ContentLocation = "CDloc";
inline constexpr const char* ShotCard = "SHOTCARD";
inline constexpr const char* Crossfade = "CROSSFADE";
}  // namespace settings

// ~/.config/Ridgewild/Hunting.ini (or where XDG_CONFIG_HOME points).
QString DefaultSettingsFile();

// A setting read as a number: the leading numeric part, rounded half to even
// and kept within the 16-bit range (a strange value never stops the game).
Int SettingNumber(const QString& text);

// Reads the seven keys in the game's order and sets the environment fields:
// ExpansionInstalled, VideoOff, SmallVideo, ScreenH, ScreenW, InstallDir,
// ContentRoot; then "SHOTCARD" sets ShotCardOn and "CROSSFADE" CrossfadeOn. InstallDir always ends in a separator. A drive-letter
// "CDloc" keeps its first three characters (the drive root), which then
// stands for the content folder; a host folder is taken whole. With no
// "CDloc" the content is the folder the build made; with no "Fileloc" (or
// "0") the installation folder is the per-user data folder.
void ReadSettings(GameState& gs, const QString& iniFile);

// "SHOTCARD": a whole number, 0 for off and any other for on; missing, or
// anything that is not a whole number, is on.
bool ShotCardSetting(const QString& text, bool present);

// "CROSSFADE", the fade from one place's picture to the next: read as
// "SHOTCARD" is (0 off; missing or anything else on).
bool CrossfadeSetting(const QString& text, bool present);

}  // namespace rw

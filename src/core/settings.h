#pragma once
// The per-user settings of application "Hunting", section "Hunt": an INI
// file the game only reads. Missing keys take their defaults; numbers take
// the leading numeric part of the text (0 when there is none).
#include "core/game_state.h"

#include <QString>
#include <QStringList>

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
// 1 starts the game full screen, 0 in a window (the default).
inline constexpr const char* FullScreen = "FULLSCR";
// 0 keeps the voice lines silent (their text still shows); on by default.
inline constexpr const char* Voice = "VOICE";
// 0 turns the captions off; on by default.
inline constexpr const char* Captions = "CAPTIONS";
// The aiming picture's look: one of reticleChoices().
inline constexpr const char* Reticle = "RETICLE";
inline constexpr const char* Crossfade = "CROSSFADE";
}  // namespace settings

// ~/.config/Ridgewild/Hunting.ini (or where XDG_CONFIG_HOME points).
QString DefaultSettingsFile();

// A setting read as a number: the leading numeric part, rounded half to even
// and kept within the 16-bit range (a strange value never stops the game).
Int SettingNumber(const QString& text);

// Reads the seven keys in the game's order and sets the environment fields:
// ExpansionInstalled, VideoOff, SmallVideo, ScreenH, ScreenW, InstallDir,
// ContentRoot; then "SHOTCARD" sets ShotCardOn, "VOICE" VoiceOn, "CAPTIONS" CaptionsOn and "CROSSFADE" CrossfadeOn. InstallDir always ends in a separator. A drive-letter
// "CDloc" keeps its first three characters (the drive root), which then
// stands for the content folder; a host folder is taken whole. With no
// "CDloc" the content is the folder the build made; with no "Fileloc" (or
// "0") the installation folder is the per-user data folder.
void ReadSettings(GameState& gs, const QString& iniFile);

// "SHOTCARD": a whole number, 0 for off and any other for on; missing, or
// anything that is not a whole number, is on.
bool ShotCardSetting(const QString& text, bool present);
// "VOICE" and "CAPTIONS" (the words of every voice line said without text
// and of every animal sound over the hunt) read as "SHOTCARD" is: on unless
// a whole number 0.
bool VoiceSetting(const QString& text, bool present);
bool CaptionsSetting(const QString& text, bool present);

// The looks the aiming picture can take, the default first.
QStringList reticleChoices();

// "RETICLE": the name of a reticle preset (core/reticle.h), in any letter
// case; missing, empty or unknown is "Classic". The preset's own name goes
// into ReticleStyle; a name that is no preset leaves its message in
// ReticleProblem for start-up to show.
void ReadReticleSetting(GameState& gs, const QString& text);

// "CROSSFADE", the fade from one place's picture to the next: read as
// "SHOTCARD" is (0 off; missing or anything else on).
bool CrossfadeSetting(const QString& text, bool present);

}  // namespace rw

/*
 * Turns the text of an INI file into the environment fields of the game state. ReadSettings
 * fetches the keys and hands their text to small converters: SettingNumber for numbers,
 * ShotCardSetting for the on/off switches, a preset lookup for the reticle. Bad text falls back to
 * a usable value instead of failing. The two folder keys are settled through PathMap, whose
 * content drive may be changed on the way.
 */
#include "core/settings.h"

#include "core/paths.h"
#include "core/reticle.h"
#include "core/text_format.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace rw {

QString DefaultSettingsFile()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Qt returns an empty string when it can determine no such location; without the fallback the
    // path would start at the root, as "/Ridgewild/Hunting.ini".
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Ridgewild/") + QLatin1String(settings::Application) + QStringLiteral(".ini");
}

Int SettingNumber(const QString& text)
{
    // The clamp comes before CInt so that a huge number stops at the edge of the range: "40000"
    // gives 32767.
    const double v = std::clamp(leadingNumber(text), -32768.0, 32767.0);
    return CInt(v);
}

bool ShotCardSetting(const QString& text, bool present)
{
    bool number = false;
    const int v = text.trimmed().toInt(&number);
    // "0" and " 00 " switch off; "0.5", "off" and an empty text fail toInt and leave the setting
    // on.
    return !present || !number || v != 0;
}

void ReadReticleSetting(GameState& gs, const QString& text)
{
    bool known = false;
    gs.ReticleStyle = reticlePresetFor(text, &known).name;
    // Assigned in both cases, so a message left by an earlier read is cleared once the name is
    // known.
    gs.ReticleProblem = known ? QString() : reticleSettingProblem(text);
}
bool VoiceSetting(const QString& text, bool present) { return ShotCardSetting(text, present); }
bool CaptionsSetting(const QString& text, bool present) { return ShotCardSetting(text, present); }

QStringList reticleChoices() { return reticlePresetNames(); }
bool CrossfadeSetting(const QString& text, bool present) { return ShotCardSetting(text, present); }

void ReadSettings(GameState& gs, const QString& iniFile)
{
    QSettings s(iniFile, QSettings::IniFormat);
    s.beginGroup(QLatin1String(settings::Section));
    // A missing key gives an empty string here; the number keys put "0" in its place, and the
    // switches tell it apart through has().
    auto text = [&s](const char* key) { return s.value(QLatin1String(key)).toString(); };
    auto has = [&s](const char* key) { return s.contains(QLatin1String(key)); };

    gs.ExpansionInstalled = flag(SettingNumber(has(settings::OwnExpansion) ? text(settings::OwnExpansion) : QStringLiteral("0")) != 0);
    gs.VideoOff = SettingNumber(has(settings::VideoOn) ? text(settings::VideoOn) : QStringLiteral("0"));
    gs.SmallVideo = flag(SettingNumber(has(settings::SmallVideo) ? text(settings::SmallVideo) : QStringLiteral("0")) != 0);
    gs.ScreenH = SettingNumber(has(settings::ScreenHeight) ? text(settings::ScreenHeight) : QStringLiteral("0"));
    gs.ScreenW = SettingNumber(has(settings::ScreenWidth) ? text(settings::ScreenWidth) : QStringLiteral("0"));

    const QString fileloc = has(settings::FileLocation) ? text(settings::FileLocation).trimmed() : QString();
    if (fileloc.isEmpty() || fileloc == QLatin1String("0")) {
        gs.InstallDir = PathMap::dataFolder();
    } else if (isDriveRoot(fileloc)) {
        // Unlike the content location below, nothing is cut off here: the text is kept whole and
        // gains a backslash only if it does not end in one.
        gs.InstallDir = fileloc.endsWith('\\') ? fileloc : fileloc + '\\';
    } else {
        gs.InstallDir = withTrailingSeparator(fileloc);
    }

    const QString cdloc = has(settings::ContentLocation) ? text(settings::ContentLocation).trimmed() : QString();
    if (cdloc.isEmpty()) {
        gs.ContentRoot = PathMap::contentFolder();
    } else if (isDriveRoot(cdloc)) {
        // Only the drive root counts, as it always has: "e:\content" is "e:\".
        gs.ContentRoot = cdloc.left(3);
        // The call is static, so this mapping is kept by PathMap and not in gs. Taking the first
        // character is valid because empty text went to the branch above.
        PathMap::setContentDrive(cdloc[0], PathMap::contentFolder());
    } else {
        gs.ContentRoot = withTrailingSeparator(cdloc);
    }
    gs.ShotCardOn = ShotCardSetting(text(settings::ShotCard), has(settings::ShotCard));
    ReadReticleSetting(gs, text(settings::Reticle));
    gs.VoiceOn = VoiceSetting(text(settings::Voice), has(settings::Voice));
    gs.CaptionsOn = CaptionsSetting(text(settings::Captions), has(settings::Captions));
    gs.CrossfadeOn = CrossfadeSetting(text(settings::Crossfade), has(settings::Crossfade));
}

}  // namespace rw

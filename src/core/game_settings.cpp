/*
 * Reads the game's settings from an INI file, writes changed ones back into that file's text, and
 * carries them to and from the running game. The table of rows drives loading, saving and the
 * restart note: each row turns its setting into texts, one for each of its keys, and reads it back
 * from the file. Loading starts from the defaults and collects a line for each value it cannot
 * use, while saving replaces or adds just the lines that differ. Comparing, applying and
 * collecting the settings in effect name the fields by hand, so a new setting needs its place
 * there as well as in the table.
 */
#include "core/game_settings.h"

#include "core/settings.h"
#include "core/volume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTimeZone>

#include <algorithm>

namespace rw {

namespace {

const QString kSection = QLatin1String(settings::Section);

// Tells whether the text starts with a number after blanks and a sign: "12abc", "-3" and ".5" do;
// "abc", "-" and "." do not.
bool hasLeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// What a table row reads through. It holds references only, so the settings object and the problem
// list must outlive it, and the settings object must already be inside the section's group, since
// keys are looked up by their bare names.
struct SettingsReader {
    QSettings& s;
    QStringList& problems;
    bool has(const char* key) const { return s.contains(QLatin1String(key)); }
    QString text(const char* key) const { return s.value(QLatin1String(key)).toString(); }
    // The three texts go into one arg() call, so a "%3" typed by the player in a value is shown as
    // it is and not taken for a place to fill.
    void bad(const char* key, const QString& why) { problems << QStringLiteral("%1=%2: %3").arg(QLatin1String(key), text(key), why); }

    // A switch: a whole number, 0 off and any other on.
    bool onOff(const char* key, bool fallback)
    {
        if (!has(key))
            return fallback;
        bool whole = false;
        // The whole text must be a number, unlike in number() below: "2" and "-1" are on, while
        // "1.5", "on" and an empty value are reported and give the fallback.
        const int v = text(key).trimmed().toInt(&whole);
        if (!whole) {
            bad(key, QStringLiteral("not 0 (off) or 1 (on); the game takes %1.").arg(fallback ? "on" : "off"));
            return fallback;
        }
        return v != 0;
    }
    // A number of the game's start-up: the leading numeric part, 0 when
    // there is none (told, as it may be a slip of the pen).
    Int number(const char* key)
    {
        // A missing key gives 0 without a report, and so a row using this sets its field to 0 even
        // where the default is another value.
        if (!has(key))
            return Int(0);
        const QString t = text(key);
        if (!t.trimmed().isEmpty() && !hasLeadingNumber(t))
            bad(key, QStringLiteral("not a number; the game takes 0."));
        return SettingNumber(t);
    }
};

// The first choice is the default; value(0) gives an empty name instead of failing should the list
// be empty.
GameSettings::GameSettings() : reticle(reticleChoices().value(0)) {}

// A field left out here would let two different sets of settings pass as equal.
bool GameSettings::operator==(const GameSettings& o) const
{
    return volume == o.volume && fullScreen == o.fullScreen && screenTwips == o.screenTwips && videos == o.videos
           && voice == o.voice && captions == o.captions && crossfade == o.crossfade && reticle == o.reticle && shotCard == o.shotCard && keys == o.keys;
}

// The rows, built once at the first call and shared from then on. A row's text function must give
// as many texts as the row has keys, in the same order, because WriteGameSettings pairs them by
// index.
const std::vector<SettingInfo>& SettingsTable()
{
    using S = GameSettings;
    static const std::vector<SettingInfo> table = [] {
        std::vector<SettingInfo> t;
        t.push_back({"Sound volume", {QLatin1String(settings::Volume)}, false,
                     [](const S& v) { return QStringList{QString::number(v.volume)}; },
                     [](S& v, SettingsReader& r) {
                         if (!r.has(settings::Volume))
                             return;
                         const QString text = r.text(settings::Volume);
                         if (!hasLeadingNumber(text)) {
                             r.bad(settings::Volume, QStringLiteral("not a level from 0 to 100; the game takes 100."));
                             return;
                         }
                         const int level = SettingNumber(text);
                         // A level out of range is told and pulled to the nearest end: 150 becomes
                         // 100 and -5 becomes 0.
                         if (level < 0 || level > 100)
                             r.bad(settings::Volume, QStringLiteral("outside 0 to 100; the game takes %1.").arg(std::clamp(level, 0, 100)));
                         v.volume = std::clamp(level, 0, 100);
                     }});
        t.push_back({"Full screen", {QLatin1String(settings::FullScreen)}, false,
                     [](const S& v) { return QStringList{flagText(v.fullScreen)}; },
                     [](S& v, SettingsReader& r) { v.fullScreen = r.onOff(settings::FullScreen, false); }});
        t.push_back({"Window size", {QLatin1String(settings::ScreenWidth), QLatin1String(settings::ScreenHeight)}, true,
                     [](const S& v) {
                         return QStringList{QString::number(v.screenTwips.width()), QString::number(v.screenTwips.height())};
                     },
                     [](S& v, SettingsReader& r) {
                         const int w = r.number(settings::ScreenWidth);
                         const int h = r.number(settings::ScreenHeight);
                         v.screenTwips = QSize(w, h);
                     }});
        // The file's number has the opposite sense to the field: 0 plays the videos and another
        // number turns them off. A missing key counts as 0, so videos are on.
        t.push_back({"Videos", {QLatin1String(settings::VideoOn)}, false,
                     [](const S& v) { return QStringList{flagText(!v.videos)}; },
                     [](S& v, SettingsReader& r) { v.videos = r.number(settings::VideoOn) == 0; }});
        t.push_back({"Voice lines", {QLatin1String(settings::Voice)}, false,
                     [](const S& v) { return QStringList{flagText(v.voice)}; },
                     [](S& v, SettingsReader& r) { v.voice = r.onOff(settings::Voice, true); }});
        t.push_back({"Captions", {QLatin1String(settings::Captions)}, false,
                     [](const S& v) { return QStringList{flagText(v.captions)}; },
                     [](S& v, SettingsReader& r) { v.captions = r.onOff(settings::Captions, true); }});
        t.push_back({"Fade between places", {QLatin1String(settings::Crossfade)}, false,
                     [](const S& v) { return QStringList{flagText(v.crossfade)}; },
                     [](S& v, SettingsReader& r) { v.crossfade = r.onOff(settings::Crossfade, true); }});
        t.push_back({"Reticle", {QLatin1String(settings::Reticle)}, false, [](const S& v) { return QStringList{v.reticle}; },
                     [](S& v, SettingsReader& r) {
                         if (!r.has(settings::Reticle))
                             return;
                         const QString name = r.text(settings::Reticle).trimmed();
                         for (const QString& c : reticleChoices())
                             if (c.compare(name, Qt::CaseInsensitive) == 0) {
                                 // The list's own spelling is kept, not the player's, so names
                                 // differing only in capitals end up the same. With no match the
                                 // field keeps the default it came with.
                                 v.reticle = c;
                                 return;
                             }
                         r.bad(settings::Reticle, QStringLiteral("not one of %1; the game takes %2.")
                                                      .arg(reticleChoices().join(QStringLiteral(", ")), v.reticle));
                     }});
        t.push_back({"Shot card", {QLatin1String(settings::ShotCard)}, false,
                     [](const S& v) { return QStringList{flagText(v.shotCard)}; },
                     [](S& v, SettingsReader& r) { v.shotCard = r.onOff(settings::ShotCard, true); }});
        // One row covers all the key bindings. Its key names and its texts both follow the order
        // of KeyActions(), which keeps the indexes in step.
        QStringList keyNames;
        for (const KeyAction& a : KeyActions())
            keyNames << QLatin1String(a.setting);
        t.push_back({"Keys", keyNames, false,
                     [](const S& v) {
                         QStringList texts;
                         for (const KeyAction& a : KeyActions())
                             texts << v.keys.text(a.setting);
                         return texts;
                     },
                     [](S& v, SettingsReader& r) { v.keys.read(r.s, r.problems); }});
        return t;
    }();
    return table;
}

// A file that does not exist reads as one without keys, so no error is raised for it. The caller's
// problem list is replaced, not added to, and may be null.
GameSettings LoadGameSettings(const QString& iniFile, QStringList* problems)
{
    GameSettings values;
    QStringList told;
    QSettings s(iniFile, QSettings::IniFormat);
    s.beginGroup(kSection);
    SettingsReader reader{s, told};
    for (const SettingInfo& row : SettingsTable())
        row.read(values, reader);
    if (problems)
        *problems = told;
    return values;
}

namespace {

// A value as the settings reader takes it back: plain when it can be, else
// in quotes with its backslashes and quotes escaped.
QString iniValue(const QString& value)
{
    // These would be misread if left bare: a comma splits the value into a list, a semicolon
    // starts a comment, blanks at the ends are lost and a leading @ marks a special type.
    static const QRegularExpression special(QStringLiteral("[,;\"\\\\#=]|^\\s|\\s$|^@"));
    if (!special.match(value).hasMatch())
        return value;
    QString quoted = value;
    // Backslashes go first; otherwise those put in front of the quotes would be doubled too. The
    // value a"b\c becomes "a\"b\\c".
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isSectionLine(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// The key a line sets, without blanks around it: "Name = 5" gives "Name". Blank lines, comments,
// section headers and lines without "=" give an empty text, which matches no key.
QString keyOfLine(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) || isSectionLine(t))
        return {};
    const int eq = t.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : t.left(eq).trimmed();
}

// The file's text with the keys of section "Hunt" set; every other line as it was.
QByteArray updatedIni(const QByteArray& old, const QList<std::pair<QString, QString>>& changes)
{
    // One CRLF anywhere decides for the whole file, so a file with mixed line ends comes out with
    // CRLF throughout.
    const bool crlf = old.contains("\r\n");
    QStringList lines = QString::fromUtf8(old).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line break leaves an empty piece after the split. It is dropped here because the
    // join at the end adds a line break again; without this the file would grow by a blank line at
    // each save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString header = QLatin1Char('[') + kSection + QLatin1Char(']');
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == header) {
            begin = i;
            break;
        }
    // No such section yet: it is added at the end, parted by a blank line from what stands before
    // it. An empty file gets the header alone.
    if (begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << header;
        begin = int(lines.size()) - 1;
    }
    // The section runs from begin + 1 up to, but not including, end, which is the next header or
    // the end of the file. A key of the same name in another section is thus left alone.
    int end = begin + 1;
    while (end < lines.size() && !isSectionLine(lines[end]))
        ++end;
    for (const auto& [key, value] : changes) {
        const QString line = key + QLatin1Char('=') + iniValue(value);
        bool found = false;
        // The search goes on after a match, so a key written twice in the section gets the new
        // value in both lines.
        for (int i = begin + 1; i < end; ++i)
            if (keyOfLine(lines[i]) == key) {
                lines[i] = line;
                found = true;
            }
        if (found)
            continue;
        // After the section's last setting, before the blank lines that part it from the next.
        int at = end;
        // With the header at 0, settings at 1 and 2, a blank at 3 and the next header at 4, the
        // new line goes in at 3.
        while (at > begin + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
        // The section has grown by a line; without this the next change would miss its last line.
        ++end;
    }
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return (lines.join(eol) + eol).toUtf8();
}

}  // namespace

// Saves the values that differ from the file. It returns true with the file untouched when there
// are none, and on failure false with the reason in `error`, which may be null.
bool WriteGameSettings(const QString& iniFile, const GameSettings& values, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QList<std::pair<QString, QString>> changes;
    {
        QSettings s(iniFile, QSettings::IniFormat);
        s.beginGroup(kSection);
        const GameSettings defaults;
        for (const SettingInfo& row : SettingsTable()) {
            const QStringList now = row.text(values);
            const QStringList usual = row.text(defaults);
            for (int i = 0; i < row.keys.size(); ++i) {
                const QString& key = row.keys[i];
                // A key in the file is rewritten when its text differs from the new one, so a
                // switch given as 2 becomes 1. A key not in the file is added only when the value
                // is not the default, which keeps untouched settings out of it.
                if (s.contains(key) ? s.value(key).toString() == now[i] : now[i] == usual[i])
                    continue;
                changes << std::pair{key, now[i]};
            }
        }
    }
    // Leaving here, before the file is opened for writing, lets an unchanged save succeed even on
    // a read-only file.
    if (changes.isEmpty())
        return true;

    const QFileInfo info(iniFile);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(info.absolutePath())));
    QByteArray old;
    if (info.exists()) {
        QFile in(iniFile);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(iniFile), in.errorString()));
        old = in.readAll();
        // A file the player made read-only is left as it is (asked of the
        // file itself: a folder's rights would let it be replaced).
        QFile probe(iniFile);
        // Opening for both reading and writing does not empty the file, so this only asks for the
        // right to write.
        if (!probe.open(QIODevice::ReadWrite))
            return fail(QStringLiteral("%1 is read-only.").arg(QDir::toNativeSeparators(iniFile)));
    }
    // Taken before the commit, which replaces the file and its time.
    const QDateTime oldTime = info.exists() ? info.lastModified().toUTC() : QDateTime();
    // The text goes to a temporary file that takes the old one's place at commit, so a save that
    // fails partway leaves the old settings whole.
    QSaveFile out(iniFile);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(iniFile), out.errorString()));
    const QByteArray text = updatedIni(old, changes);
    // The result is not looked at here because commit() fails after a failed write.
    out.write(text);
    if (!out.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(iniFile), out.errorString()));
    // The settings reader takes a file of the same size and time for the one
    // it read before: a file written within the same moment gets a later time.
    if (text.size() == old.size() && oldTime.isValid() && QFileInfo(iniFile).lastModified().toUTC() <= oldTime) {
        // Changing a volume from 50 to 60 keeps the size, so the time alone can show the change.
        // If it cannot be set, the save still counts, as the new text is already in place.
        QFile touched(iniFile);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(oldTime.addSecs(1), QFileDevice::FileModificationTime);
    }
    return true;
}

// Names the changed settings that wait for a restart, or gives an empty text when there are none.
// Labels are put in small letters to read well after "and", then the first letter is raised again:
// "Window size: takes effect...".
QString RestartNote(const GameSettings& before, const GameSettings& after)
{
    QStringList rows;
    for (const SettingInfo& row : SettingsTable())
        if (row.needsRestart && row.text(before) != row.text(after))
            rows << QString::fromLatin1(row.label).toLower();
    if (rows.isEmpty())
        return {};
    QString what = rows.join(QStringLiteral(" and "));
    what[0] = what[0].toUpper();
    return QStringLiteral("%1: takes effect the next time the game starts (or with a new game).").arg(what);
}

GameSettings SettingsInEffect(const GameSettings& fromFile, const GameState& gs, const KeyBindings& keys,
                              const SettingsEffects& effects)
{
    // Starting from the file's values keeps the window size, which is not asked of the running
    // game.
    GameSettings now = fromFile;
    now.volume = std::clamp(effects.volume(), 0, 100);
    now.fullScreen = effects.fullScreen();
    now.videos = gs.VideoOff == 0;
    now.voice = gs.VoiceOn;
    now.shotCard = gs.ShotCardOn;
    now.reticle = gs.ReticleStyle;
    now.captions = gs.CaptionsOn;
    now.crossfade = gs.CrossfadeOn;
    now.keys = keys;
    return now;
}

// Puts the values into the running game at once, except the window size, which is left for the
// next start. Captions and the fade go both to the game state and to the effects, and the two must
// agree.
void ApplyGameSettings(const GameSettings& values, GameState& gs, KeyBindings& keys, SettingsEffects& effects)
{
    // A video setting of another number that means the same stays as it is.
    if ((gs.VideoOff == 0) != values.videos)
        gs.VideoOff = values.videos ? 0 : 1;
    gs.VoiceOn = values.voice;
    gs.ShotCardOn = values.shotCard;
    gs.CaptionsOn = values.captions;
    gs.CrossfadeOn = values.crossfade;
    ReadReticleSetting(gs, values.reticle);
    keys = values.keys;
    effects.setVolume(values.volume);
    effects.setFullScreen(values.fullScreen);
    effects.setCaptions(values.captions);
    effects.setCrossfade(values.crossfade);
}

QList<QSize> WindowSizeChoices(QSize display)
{
    // The entry of 0 by 0 stands for the whole screen and is there for any display. A size equal
    // to the display's still fits: 1366 by 768 offers sizes up to 1024 by 768.
    QList<QSize> sizes{QSize(0, 0)};
    for (const QSize s : {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 960), QSize(1600, 1200),
                          QSize(1920, 1440)})
        if (s.width() <= display.width() && s.height() <= display.height())
            sizes << s;
    return sizes;
}

QString WindowSizeText(QSize pixels)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return QStringLiteral("Whole screen");
    return QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height());
}

// Gives an empty text when there is nothing to tell, so the caller can test for that before
// showing it.
QString SettingsProblemsText(const QString& iniFile, const QStringList& problems)
{
    if (problems.isEmpty())
        return {};
    return QStringLiteral("Some settings in %1 could not be used:\r\n\r\n%2\r\n\r\nThe settings screen (on the first "
                          "screen and in the game menu) sets them right.")
        .arg(QDir::toNativeSeparators(iniFile), problems.join(QStringLiteral("\r\n")));
}

}  // namespace rw

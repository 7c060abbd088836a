#pragma once
// The human-editable voice-line sources (content/lines/): the speakers and
// the lines of every cue, shared by all worlds or given per world.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace rw::sound {

struct Speaker {
    QString id;        // name before the colon in a .lines file
    QString voice;     // espeak-ng voice, e.g. "en-us+m3"
    int speed = 160;   // words per minute
    int pitch = 50;    // 0..99
    QString picture;   // art\<picture>.bmp
    QString role;      // guide, outfitter, clerk, warden, cook
};

struct VoiceLine {
    QString speaker;
    QStringList pieces;  // one to three: Engtext1..3; "@" makes a blank line
    QString where;       // "file:line" for messages
};

struct CueLines {
    QString cue;
    QList<VoiceLine> lines;
};

// One .lines file: its cues in the order written.
struct LinesFile {
    QString name;
    QList<CueLines> cues;
    const CueLines* find(const QString& cue) const;
};

// The world of a lines table: content set ("base" or "exp") and letter.
struct WorldKey {
    QString set;     // "base" / "exp"
    QString letter;  // "P", "D", ...
    QString dbaseDir() const { return set == QLatin1String("base") ? QStringLiteral("Dbase") : QStringLiteral("Xdbase"); }
};
QList<WorldKey> allWorlds();

struct LineSources {
    QList<Speaker> speakers;
    LinesFile shared;
    QMap<QString, LinesFile> perWorld;  // key "base-P"
    const Speaker* speaker(const QString& id) const;
};

// Parsers return an error text on bad input (with file and line), never throw.
std::optional<QString> parseSpeakers(const QString& text, const QString& fileName, QList<Speaker>& out);
std::optional<QString> parseLinesFile(const QString& text, const QString& fileName, LinesFile& out);
// Reads speakers.txt, shared.lines and <set>-<letter>.lines from a folder and
// checks that every line names a known speaker, that every cue has the same
// number of lines wherever it is given (the links table is one for all worlds).
std::optional<QString> loadLineSources(const QString& folder, LineSources& out);

// The lines of a cue for one world: the world file's own, else the shared ones.
const CueLines* cueFor(const LineSources& src, const WorldKey& w, const QString& cue);
// Every cue name, in a fixed order: shared cues first, then world-only cues.
QStringList allCues(const LineSources& src);

// The text the conversation screen shows for a line's pieces: Engtext1
// trimmed; Engtext2 "@" adds a blank line, otherwise a blank and the piece;
// Engtext3 a blank and the piece. A null piece adds nothing.
QString joinLineText(const QString& t1, const std::optional<QString>& t2, const std::optional<QString>& t3);
// The text handed to the speech synthesiser ("@" pieces dropped).
QString spokenText(const VoiceLine& line);

// Canonical WAV facts read from a file's header.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;
    qint64 dataOffset = 0;
    qint64 lengthMs() const;
};
std::optional<WavInfo> parseWavHeader(const QByteArray& bytes, QString* error = nullptr);
std::optional<WavInfo> readWavInfo(const QString& path, QString* error = nullptr);

}  // namespace rw::sound

#pragma once
// The command strings a media player understands: "Play" (also "Play ",
// "play ", "PLAY"), "Play wait", "PLAY From <ms> to <ms>" (and "Play from
// <ms>"), "pause" / "pause wait", "resume", "Stop", "Close". Words are
// matched without regard to letter case and extra blanks.
#include <QString>

namespace rw {

struct MediaCommand {
    enum Kind { Invalid, Play, PlayWait, PlayRange, Pause, Resume, Stop, Close };
    Kind kind = Invalid;
    qint64 fromMs = 0;
    qint64 toMs = -1;  // -1: to the end of the clip
    QString problem;   // why an Invalid command was refused
};

MediaCommand parseMediaCommand(const QString& text);

}  // namespace rw

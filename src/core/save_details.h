#pragma once
// What the file panel shows of a saved file beside its name, read from the
// file itself (nothing else is stored for it): the world, the day and time,
// the place and the tags held of a game; the tags and the money of an
// equipment set. A file that cannot be read says so, and the panel goes on.
#include "core/game_state.h"

#include <QString>
#include <QStringList>

namespace rw {

struct SaveDetails {
    bool readable = false;
    QString world;       // "Yukon"
    QString dayAndTime;  // "Tuesday 7:15 AM"
    QString place;       // "Stand 2", "the camp" ...
    QStringList tags;    // "Elk (1 taken)", "Turkey (filled)" ...
    QString money;       // "$ 1200"
    QString problem;     // why it cannot be read, when it cannot
};

// Reads the saved file of `kind` ("G" or "E") listed as `name` in the
// installation folder of `gs`, into a game state of its own: the game in
// hand is left as it is, and no message is shown.
SaveDetails ReadSaveDetails(const GameState& gs, const QString& name, const QString& kind);

// The place of a saved game as the panel's details name it: "the lodge",
// "the camp", "Stand 2, Box blind at the cornfield" ...
QString SavedPlaceText(const GameState& gs);

// The lines the panel shows: for a game, the world, the day and time, the
// place and the tags held; for equipment, the tags and the money; for a file
// that cannot be read, "Cannot read this saved file." and why.
QStringList SaveDetailsLines(const SaveDetails& d, const QString& kind);

}  // namespace rw

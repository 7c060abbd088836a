#pragma once
// The panoramas of the places, by the content set, and the place a loaded
// game resumes at.
#include "core/game_state.h"
#include "core/services.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

// Panorama names: "3lodge", "3range", W + "camp" (W + "2camp"),
// "3" + W + "stnd" + N ("3" + W + "2snd" + N), W + "map" (W + "2map").
QString lodgePanorama();
QString rangePanorama();
QString campPanorama(const GameState& gs);
QString standPanorama(const GameState& gs, int stand);
QString quickHuntPanorama(const GameState& gs);
// ContentRoot + "surnd\" + PanoRes + name + ".svh".
QString panoramaPath(const GameState& gs, const QString& name);
// The optics panorama of the current stand: ContentRoot + "surnd\63" + W +
// "stnd" + StandNum + ".svh" ("2snd" in the expansion content).
QString opticsPanoramaPath(const GameState& gs);

// A way out of the place shown: the hotspot that leads there (empty for the
// Return to Camp button of a stand) and the panorama (game path) a move
// along it loads.
struct PlaceWay {
    QString hotspot;
    QString panorama;
    bool operator==(const PlaceWay&) const = default;
};

// The ways out of a panorama from its hotspot names: each "^" hotspot with a
// paths row leads to the row's "filejump", "&" to the range, and from a
// stand panorama (`panorama`, the shown file's name) Return to Camp leads to
// the camp. The paths table is read without telling the player of a fault:
// the move itself tells it when the player makes it. Each panorama once, and
// never the one shown.
QList<PlaceWay> waysOut(const GameState& gs, const QString& panorama, const QStringList& hotspots);

// A game just loaded: the unequipped values are read, a game saved at the
// target range resumes at the lodge (LocKind 5 becomes 0), and at a stand the
// aiming table of the weapon is set. Returns the panorama of the place it
// resumes at: the stand of StandNum, the camp for kinds 1 and 2, the lodge
// for 0; empty for any other kind (the view keeps what it shows).
QString settleLoadedGame(GameState& gs, Messages& messages);

// A game loaded at world selection: settled as above, and PanoName, which
// the hunt start shows, names the place the game was saved at. Return to
// Camp, the move after a wound and the camp fallback of a stand move the
// hunter without changing PanoName, so the saved name may be a place left
// since: at a stand it becomes the stand of StandNum, at the camp kind the
// camp (the quick-hunt map stays), at the lodge the lodge; a place of kind 1
// keeps it (only a move along the graph leads there, and it sets the name).
void resumeLoadedGame(GameState& gs, Messages& messages);

}  // namespace rw

#pragma once
// The worlds and places of the hunt, read from content/worlds/.
//
//   content/worlds/shared/<panorama>.place            the lodge and the range (every world)
//   content/worlds/<set>/<World>/world.world          one world of a set ("base" or "expansion")
//   content/worlds/<set>/<World>/<panorama>.place     the camp, stands 1..4, quick-hunt map ...
//
// One place source gives both the rows of the world's paths table that
// belong to the place (the move row that leads to it and, for a stand, its
// ten point-of-interest rows) and the hotspots of its panorama with scene
// hints, so the table and the picture drawn later never disagree. The format
// is documented in docs/content.md; an example:
//
//   [place]
//   panorama = 3Pstnd1          # the panorama name the game loads (no letter, no ".svh")
//   kind = stand                # lodge, range, camp, stand, map or other
//   title = Oak Ridge ladder stand
//   arrive = ^3Pstnd1           # the hotspot name whose move row leads here
//   location = 200              # view direction after the move, degrees
//   loctype = 3                 # kind of place after the move; absent = unchanged
//   description = Ladder stand on Oak Ridge
//   scene = a ladder stand in old oaks ...   (what the panorama shows)
//
//   [hotspot]                   # any hotspot: ^ move, @ talk, ! store, & range, : lane ...
//   name = ^camp
//   direction = 20              # centre, degrees (180 faces the compass "N")
//   width = 14                  # degrees across
//   elevation = -10, 4          # low, high; degrees above the horizon
//   label = Back to camp
//   kind = trail                # what the thing is, for the picture
//   scene = the logging road back down to camp
//
//   [poi]                       # a point of interest of a stand, a "~" hotspot
//   name = ~Ppoi10
//   direction = 45
//   width = 8
//   elevation = -5, 1
//   description = Corn stubble by the fence
//   range = 1                   # range band 0 close, 1, 2 far
//   yards = 140
//   terrain = 1                 # 1 grass, 2 timber edge, 3 water edge, 4 rock, 5 brush, 6 snow
//   kind = field
//
//   [row]                       # any further paths row the place needs
//   hypername = ...  location = ...  loctype = ...  filejump = ...  description = ...
#include "contentlib/source_file.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rw::content {

// Terrain codes of points of interest; each has a voice cue "terrain" + code.
enum Terrain { OpenGrass = 1, TimberEdge = 2, WaterEdge = 3, RockySlope = 4, Brush = 5, Snowfield = 6 };
QString terrainName(int code);

// One row of a world's paths table (W + "paths.isd").
struct PathRow {
    QString hypername;
    std::optional<double> location;  // degrees
    std::optional<int> loctype;      // empty leaves the kind of place unchanged
    QString filejump;
    QString description;
    std::optional<int> range;
    std::optional<int> yards;
    std::optional<int> terrain;
    QString source;  // file:line, for messages
};

struct Hotspot {
    QString name;             // whole name, action character first
    double direction = 0;     // centre, degrees 0..360
    double width = 10;        // degrees
    double low = -5, high = 5;  // elevation, degrees
    QString label;
    QString kind;             // scene hint: "building", "door", "trail", "lane", "field", "water edge" ...
    QString scene;            // free text for the picture
    // Point of interest ("~") only:
    QString description;
    int range = -1;
    int yards = 0;
    int terrain = 0;
    int line = 0;

    QChar action() const { return name.isEmpty() ? QChar() : name[0]; }
    bool isPoi() const { return action() == '~'; }
};

struct Place {
    QString file;
    QString set;        // "shared", "base" or "expansion"
    QString world;      // world name; empty for shared places
    QString panorama;   // panorama name, e.g. "Pcamp", "3Pstnd1", "3lodge"
    QString kind;       // lodge, range, camp, stand, map, other
    int standNumber = 0;  // 1..4 for a stand
    QString title;
    QString scene, sky, season, ground;
    std::optional<PathRow> arrival;
    std::vector<Hotspot> hotspots;  // file order, points of interest included
    std::vector<PathRow> extraRows;

    std::vector<const Hotspot*> pointsOfInterest() const;
    const Hotspot* hotspot(const QString& name) const;
    // The paths rows this place contributes: its arrival row, one row per
    // point of interest, then its extra rows.
    std::vector<PathRow> rows() const;
};

struct QuickHunt {
    std::vector<int> items;     // catalog items owned; each goes into its slot
    std::vector<int> tags;      // species with a tag held
    int money = 0;
};

struct World {
    QString file;
    QString set;           // "base" or "expansion"
    bool expansion = false;
    int number = 0;        // 0..3
    QString name;          // "Piedmont"
    QString letter;        // "P"
    QString code;          // "Piedmo"
    QString description;   // the text of the world-selection screen
    std::vector<int> species;  // huntable species numbers
    QString region, landscape, season, sky, ambient;  // hints for pictures and sounds
    QuickHunt quick;
    std::vector<Place> places;  // sorted by panorama name

    // Panorama names of this world's set.
    QString campName() const;
    QString standName(int n) const;
    QString standHyper(int n) const { return '^' + standName(n); }
    QString mapName() const;
    QString poiName(int stand, int n) const;  // "~Ppoi31"
    const Place* place(const QString& panorama) const;  // letter case ignored
};

struct WorldLibrary {
    QString folder;
    std::vector<Place> shared;   // the lodge and the range
    std::vector<World> base;     // by world number
    std::vector<World> expansion;

    // Reads every source under folder (content/worlds); raises SourceError.
    static WorldLibrary load(const QString& folder);
    const std::vector<World>& set(bool expansionSet) const { return expansionSet ? expansion : base; }
    // Every place a hunter can reach in the world: the shared ones and its own.
    std::vector<const Place*> places(const World& w) const;
    // The world's paths table, in a stable order.
    std::vector<PathRow> pathRows(const World& w) const;
    // Problems of the whole graph (a "^" hotspot without a row, a row that
    // leads nowhere, a stand without its ten points of interest ...).
    QStringList validate() const;
};

Place parsePlace(const SourceFile& f, const QString& set, const QString& world);
World parseWorld(const SourceFile& f, const QString& set);

}  // namespace rw::content

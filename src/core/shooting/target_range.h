#pragma once
// The rules of the target range: the aim point, the target area and hole
// offset of the lane, the shot on or off the target, the hole shifted by the
// weapon's sight error, the shots of a load and the reload, and the four sight
// buttons. The range screen draws what these rules decide.
//
// The sight error of a weapon moves every hole 3 pixels per unit: SightV
// (the up and down buttons) along x, SightH (left and right) along y. The
// test for the target uses the click, not the shifted hole, so a hole may
// lie outside the target area.
#include "core/game_state.h"
#include "core/services.h"

#include <array>
#include <optional>

namespace rw {

// Target area (pixels of a 640-pixel-wide range) and hole offset of a weapon's lane.
struct RangeLane {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int holeOffX = 0, holeOffY = 0;
};

// The lane table for weapons 1..9 in either content set; none for weapon 0.
std::optional<RangeLane> rangeLaneOf(int weapon, bool expansion);

// The screen width in pixels: ScreenW / TwipsY, rounded down, and at most the
// 1024 pixels the widest lane pictures are drawn for.
inline constexpr int kWidestRangePixels = 1024;
int rangeScreenPixels(const GameState& gs);
// A number of the 640-pixel range on a screen that many pixels wide: times
// the scale (pixels / 640), rounded to the nearest whole number, halves to
// even. Worked in whole numbers, so a half is a half.
int scaledRangeNumber(int value, int screenPixels);

// Content paths of the range (game form).
QString rangePicture(const GameState& gs, const QString& lane);
QString bulletPicture(const GameState& gs, const QString& lane, int n);
QString gunSound(const GameState& gs);
QString reloadSound(const GameState& gs);

class TargetRange {
public:
    static constexpr int HoleCount = 10;
    static constexpr int RangeDepth = 100;
    static constexpr int SightDepth = 11;
    static constexpr int FirstHoleDepth = 25;
    static constexpr int SightErrorPixels = 3;

    // The sound goes to the hunt screen's player (none in some tests).
    TargetRange(GameState& gs, Random& random, MediaChannel* sound);
    void setSound(MediaChannel* sound) { m_sound = sound; }

    // Loading the screen: the aim point in the middle, the scale. The aim
    // point is not reset again while the screen stays loaded.
    void Form_Load();
    // Each visit: an empty target and a full load, a random one of the lane's
    // three hole pictures for each hole, the target area and hole offset of
    // the weapon (weapon 0 keeps the former ones).
    void startVisit();

    // The mouse in pixels; held to 0..640 x scale and 0..400 x scale.
    void MouseMove(double x, double y);

    struct Shot {
        bool fired = false;     // false while the load is spent
        bool onTarget = false;
        int hole = -1;          // the hole shown, on the target only
        double holeX = 0, holeY = 0;
        int holeDepth = 0;
        bool loadSpent = false;  // this shot was the last of the load
    };
    // A click in pixels: the gun sound, the test on the click, the hole, the count.
    Shot fire(double x, double y);
    // Reloading: the target emptied and a full load; then the reload sound,
    // played to its end.
    void reload();
    void playReloadSound();

    void Dup_Click();
    void Ddown_Click();
    void Dleft_Click();
    void Dright_Click();

    // What the screen shows.
    double AimX = 320, AimY = 240;
    double ShotX = 0, ShotY = 0;
    double RangeScale = 1;  // screen pixels / 640
    int ScreenPixels = 640;
    Int TargetX1, TargetY1, TargetX2, TargetY2;
    Int HoleOffX, HoleOffY;
    Int ShotsFired;
    bool NeedReload = false;
    // Which of the three hole pictures each hole shows (drawn by startVisit).
    std::array<int, HoleCount> holePicture{};
    std::array<bool, HoleCount> holeShown{};
    std::array<double, HoleCount> holeX{}, holeY{};
    bool sightShown() const { return !NeedReload; }

    // The shots a load holds: the weapon's, at least one and at most the ten holes.
    int loadSize() const;

private:
    void sight(CArray<Int, 0, 10>& error, int step);

    GameState& m_gs;
    Random& m_random;
    MediaChannel* m_sound;
};

}  // namespace rw

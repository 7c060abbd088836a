/*
 * Decides where shots at a range target land and when the gun needs reloading. Form_Load comes
 * before startVisit, because it sets the pixel width by which the lane's table numbers are scaled.
 * After that, fire tests each click against the scaled area, places a hole and counts the shot,
 * until NeedReload turns further clicks away and reload clears the count and the holes together.
 * Weapon, load size and sight errors live in the shared GameState, so a sight change moves later
 * holes but not those already placed.
 */
#include "core/shooting/target_range.h"

#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

#include <algorithm>
#include <cstdlib>

namespace rw {

namespace {

// Target area and hole offset of each lane, base set and expansion set.
struct LaneRow {
    // Both ends are inclusive, so weapons that share a lane need only one row.
    int firstWeapon, lastWeapon;
    RangeLane base, expansion;
};
// The rows cover weapons 1 to 9 without gap or overlap, so their order does not matter. Each lane
// lists x1, y1, x2, y2 and then the hole offset along x and y; weapon 7 in the base set gets the
// area 220,164 to 449,252 and the offset -7,-7.
constexpr LaneRow kLanes[] = {
    {1, 4, {1, 44, 638, 370, -5, -5}, {139, 65, 475, 197, -5, -5}},
    {5, 5, {150, 147, 490, 280, -21, -33}, {164, 74, 483, 200, -21, -33}},
    {6, 7, {220, 164, 449, 252, -7, -7}, {139, 79, 475, 207, -5, -5}},
    {8, 9, {89, 3, 558, 399, -21, -33}, {259, 105, 347, 204, -21, -33}},
};

}  // namespace

std::optional<RangeLane> rangeLaneOf(int weapon, bool expansion)
{
    for (const LaneRow& row : kLanes)
        if (weapon >= row.firstWeapon && weapon <= row.lastWeapon)
            return expansion ? row.expansion : row.base;
    return std::nullopt;
}

int rangeScreenPixels(const GameState& gs)
{
    // A TwipsY of zero or less becomes 1, which keeps the division below valid. ScreenW 12000 with
    // TwipsY 15 gives 800 pixels, while 19200 gives 1280 and is held to 1024.
    const int twips = gs.TwipsY > 0 ? int(gs.TwipsY) : 1;
    // The lane pictures are drawn for screens up to 1024 pixels wide (the
    // widest resolution letter) and the range is a dialog of that layout: a
    // wider screen of today scales the target area no further, or the area
    // would leave the picture the player aims at.
    return std::clamp(int(gs.ScreenW) / twips, 0, kWidestRangePixels);
}

int scaledRangeNumber(int value, int screenPixels)
{
    // value * pixels / 640, rounded half to even.
    const long long n = static_cast<long long>(value) * screenPixels;
    long long q = n / 640;
    long long r = n % 640;
    // C++ division truncates toward zero, so a negative product leaves a negative remainder.
    // Moving to the floor lets one rounding test serve both signs: -5 at 800 pixels gives q -6 and
    // r -160, which become -7 and 480, and then round up to -6.
    if (r < 0) {
        r += 640;
        --q;
    }
    // At 800 pixels, 2 scales to 2.5 and stays at the even 2, while 6 scales to 7.5 and goes up to
    // 8.
    if (r * 2 > 640 || (r * 2 == 640 && (q % 2) != 0))
        ++q;
    return static_cast<int>(q);
}

QString rangePicture(const GameState& gs, const QString& lane)
{
    return ContentPath(gs, QStringLiteral("pict\\") + gs.ArtRes + QStringLiteral("range") + lane + QStringLiteral(".bmp"));
}

QString bulletPicture(const GameState& gs, const QString& lane, int n)
{
    return ContentPath(gs, QStringLiteral("pict\\bullet") + lane + plainText(n) + QStringLiteral(".bmp"));
}

QString gunSound(const GameState& gs)
{
    return ContentPath(gs, QStringLiteral("sound\\wepsnd") + plainText(gs.Weapon) + QStringLiteral(".wav"));
}

QString reloadSound(const GameState& gs)
{
    return ContentPath(gs, QStringLiteral("sound\\reload") + plainText(gs.Weapon) + QStringLiteral(".wav"));
}

TargetRange::TargetRange(GameState& gs, Random& random, MediaChannel* sound)
    : m_gs(gs), m_random(random), m_sound(sound)
{
}

void TargetRange::Form_Load()
{
    AimX = 320;
    AimY = 240;
    ScreenPixels = rangeScreenPixels(m_gs);
    RangeScale = ScreenPixels / 640.0;
}

void TargetRange::startVisit()
{
    ShotsFired = 0;
    NeedReload = false;
    holeShown.fill(false);
    for (int k = 0; k < HoleCount; ++k) {
        m_random.reseed();
        // The clamp keeps the picture number within the three pictures whatever the draw returns.
        holePicture[static_cast<std::size_t>(k)] = std::clamp(m_random.draw(3), 0, 2);
        holeX[static_cast<std::size_t>(k)] = 100 + k;
        holeY[static_cast<std::size_t>(k)] = 100 + k;
    }
    if (const auto lane = rangeLaneOf(m_gs.Weapon, m_gs.PlayExpansion != 0)) {
        // On an 800-pixel screen an x1 of 150 becomes 187.5 and rounds to 188. The hole offsets
        // below are copied without scaling.
        TargetX1 = scaledRangeNumber(lane->x1, ScreenPixels);
        TargetY1 = scaledRangeNumber(lane->y1, ScreenPixels);
        TargetX2 = scaledRangeNumber(lane->x2, ScreenPixels);
        TargetY2 = scaledRangeNumber(lane->y2, ScreenPixels);
        HoleOffX = lane->holeOffX;
        HoleOffY = lane->holeOffY;
    }
}

void TargetRange::MouseMove(double x, double y)
{
    const double maxX = 640.0 * RangeScale;
    const double maxY = 400.0 * RangeScale;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow.
    AimX = std::clamp(x, 0.0, std::max(0.0, maxX));
    AimY = std::clamp(y, 0.0, std::max(0.0, maxY));
}

int TargetRange::loadSize() const
{
    // A load of no shots would never be spent, and one of more than ten
    // would have no hole for the eleventh shot.
    return std::clamp(int(m_gs.ShotsPerLoad), 1, HoleCount);
}

TargetRange::Shot TargetRange::fire(double x, double y)
{
    Shot shot;
    // The untouched Shot reports fired false and hole -1; no sound is played and nothing is
    // counted.
    if (NeedReload)
        return shot;
    shot.fired = true;
    ShotX = x;
    ShotY = y;
    m_gs.MediaBusy = True;
    if (m_sound) {
        m_sound->setFileName(hostPath(gunSound(m_gs)));
        m_sound->command(QStringLiteral("Play "));
    }
    shot.onTarget = TargetX1 <= ShotX && ShotX <= TargetX2 && TargetY1 <= ShotY && ShotY <= TargetY2;
    if (shot.onTarget) {
        // The hole number is the shot's place in the load, taken before the count goes up. Misses
        // use up numbers too, so a miss followed by a hit shows hole 1 and leaves hole 0 hidden.
        const int k = ShotsFired;
        const auto i = static_cast<std::size_t>(k);
        // With a hole offset of -21 and a SightV of 2, a click at x 300 puts the hole at 300 + 6 -
        // 21 = 285.
        holeX[i] = ShotX + SightErrorPixels * m_gs.SightV[m_gs.Weapon] + HoleOffX;
        holeY[i] = ShotY + SightErrorPixels * m_gs.SightH[m_gs.Weapon] + HoleOffY;
        holeShown[i] = true;
        shot.hole = k;
        shot.holeX = holeX[i];
        shot.holeY = holeY[i];
        shot.holeDepth = FirstHoleDepth + k;
    }
    ShotsFired += 1;
    if (ShotsFired == loadSize()) {
        NeedReload = true;
        shot.loadSpent = true;
    }
    return shot;
}

void TargetRange::reload()
{
    // The pictures in holePicture are left alone, so hole k looks the same in every load of one
    // visit.
    holeShown.fill(false);
    ShotsFired = 0;
    NeedReload = false;
}

void TargetRange::playReloadSound()
{
    m_gs.MediaBusy = True;
    if (!m_sound)
        return;
    m_sound->setFileName(hostPath(reloadSound(m_gs)));
    // Waiting for the end of the sound must come before Close, which would otherwise cut it short.
    m_sound->command(QStringLiteral("Play wait"));
    m_sound->command(QStringLiteral("Close"));
}

void TargetRange::sight(CArray<Int, 0, 10>& error, int step)
{
    // A reference into the game state, so the new error is stored there. The limits of -10 and 10
    // hold the shift of a hole to 30 pixels either way.
    Int& e = error[m_gs.Weapon];
    e += step;
    if (e < -10)
        e = -10;
    if (e > 10)
        e = 10;
}

void TargetRange::Dup_Click() { sight(m_gs.SightV, -1); }
void TargetRange::Ddown_Click() { sight(m_gs.SightV, +1); }
void TargetRange::Dleft_Click() { sight(m_gs.SightH, -1); }
void TargetRange::Dright_Click() { sight(m_gs.SightH, +1); }

}  // namespace rw

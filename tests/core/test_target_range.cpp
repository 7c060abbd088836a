// The rules of the target range: the lane table and its scale, the aim
// point, the shot on or off the target, the hole shifted by the sight error,
// the load and the reload, the sight buttons.
#include "core/shooting/target_range.h"

#include "core/reference.h"
#include "coresupport/recording_view.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Each test gets its own state, scripted random numbers and a channel that logs sound commands
// instead of playing them. Most tests call Form_Load first, which sets the scale and the aim
// point, then visit, which sets the target area and the load, and only then fire.
class TargetRangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.ContentRoot = QStringLiteral("/content/");
        screen(640);
    }
    // A screen that many pixels wide, 15 twips to the pixel.
    void screen(int pixels)
    {
        // ScreenW is kept in twips, so 640 pixels become 9600. The range divides by TwipsY to get
        // the pixels back.
        gs.TwipsX = 15;
        gs.TwipsY = 15;
        gs.ScreenW = pixels * 15;
    }
    // Carries a weapon (its load and hot point from the aiming table) and starts a visit.
    void visit(int weapon, bool expansion = false)
    {
        // Weapon and content set go into the state before AimingTable, which is handed nothing but
        // the state. The visit starts last, when the load for that weapon is in place.
        gs.Weapon = weapon;
        gs.PlayExpansion = flag(expansion);
        AimingTable(gs);
        range.startVisit();
    }

    GameState gs;
    test::ScriptedRandom random;
    test::RecordingChannel sound;
    // Must stay the last member: it is built from the three above, and members are constructed in
    // the order of declaration.
    TargetRange range{gs, random, &sound};
};

TEST(TargetRangeTable, TargetAreaAndHoleOffsetByWeaponAndContentSet)
{
    struct Case {
        int weapon;
        bool expansion;
        RangeLane lane;
    };
    // Each lane is left, top, right and bottom at 640 pixels, then the x and y offset of the hole
    // picture. The content set moves the area for all these weapons, but changes the hole offset
    // only for 6 and 7, from -7 to -5.
    const Case cases[] = {
        {1, false, {1, 44, 638, 370, -5, -5}},      {4, false, {1, 44, 638, 370, -5, -5}},
        {1, true, {139, 65, 475, 197, -5, -5}},     {4, true, {139, 65, 475, 197, -5, -5}},
        {5, false, {150, 147, 490, 280, -21, -33}}, {5, true, {164, 74, 483, 200, -21, -33}},
        {6, false, {220, 164, 449, 252, -7, -7}},   {7, false, {220, 164, 449, 252, -7, -7}},
        {6, true, {139, 79, 475, 207, -5, -5}},     {7, true, {139, 79, 475, 207, -5, -5}},
        {8, false, {89, 3, 558, 399, -21, -33}},    {9, false, {89, 3, 558, 399, -21, -33}},
        {8, true, {259, 105, 347, 204, -21, -33}},  {9, true, {259, 105, 347, 204, -21, -33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << (c.expansion ? " expansion" : " base"));
        const auto lane = rangeLaneOf(c.weapon, c.expansion);
        // An ASSERT, because the checks below read through the optional.
        ASSERT_TRUE(lane.has_value());
        EXPECT_EQ(lane->x1, c.lane.x1);
        EXPECT_EQ(lane->y1, c.lane.y1);
        EXPECT_EQ(lane->x2, c.lane.x2);
        EXPECT_EQ(lane->y2, c.lane.y2);
        EXPECT_EQ(lane->holeOffX, c.lane.holeOffX);
        EXPECT_EQ(lane->holeOffY, c.lane.holeOffY);
    }
    // Weapon 0 has no lane in either content set. The visit test for weapon 0 further down depends
    // on this empty result.
    EXPECT_FALSE(rangeLaneOf(0, false).has_value());
    EXPECT_FALSE(rangeLaneOf(0, true).has_value());
}

TEST(TargetRangeTable, ScaleRoundsHalvesToEven)
{
    struct Case {
        int value, pixels, scaled;
    };
    // The scaled number is value * pixels / 640. An exact half goes to the even neighbour: 2 on
    // 800 gives 2.5 and so 2, while 6 on 800 gives 7.5 and so 8. The widths 1280 and 1366 show
    // that this function applies no upper limit to the pixels; the limit of 1024 belongs to
    // rangeScreenPixels.
    const Case cases[] = {
        {638, 640, 638}, {0, 800, 0},
        {2, 800, 2},     // 2.5
        {6, 800, 8},     // 7.5
        {150, 800, 188}, // 187.5
        {370, 800, 462}, // 462.5
        {3, 800, 4},     // 3.75
        {1, 1024, 2},    // 1.6
        {44, 1024, 70},  // 70.4
        {638, 1024, 1021},
        {160, 1366, 342},  // 341.5
        {480, 1366, 1024}, // 1024.5
        {399, 1280, 798},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaledRangeNumber(c.value, c.pixels), c.scaled) << c.value << " on " << c.pixels;

    GameState g;
    // TwipsX differs from TwipsY so that a division by the wrong one shows: 15359 / 12 is over
    // 1279 and would be cut to 1024, not 1023.
    g.TwipsX = 12;
    g.TwipsY = 15;
    g.ScreenW = 15359;  // 1023.93 pixels by TwipsY: rounded down
    EXPECT_EQ(rangeScreenPixels(g), 1023);
    // Wider screens scale the range as the widest lane pictures.
    for (int px : {1280, 1920, 2184}) {
        g.TwipsY = 15;
        g.ScreenW = px * 15;
        EXPECT_EQ(rangeScreenPixels(g), 1024) << px;
    }
    g.ScreenW = 800 * 15;
    EXPECT_EQ(rangeScreenPixels(g), 800);
}

TEST_F(TargetRangeTest, TheAimPointIsSetWhenTheScreenLoadsAndKeptBetweenVisits)
{
    // On this screen the scale is 1.6, yet the aim point starts at 320, 240: the starting point is
    // not scaled.
    screen(1024);
    range.Form_Load();
    EXPECT_DOUBLE_EQ(range.RangeScale, 1.6);
    EXPECT_EQ(range.AimX, 320);
    EXPECT_EQ(range.AimY, 240);
    visit(3);
    // Moves the aim away from its starting point, so that a second visit that reset it would be
    // noticed.
    range.MouseMove(500, 300);
    visit(5);
    EXPECT_EQ(range.AimX, 500);
    EXPECT_EQ(range.AimY, 300);
    // The scaled target area of the visit.
    EXPECT_EQ(range.TargetX1, 240);
    EXPECT_EQ(range.TargetY1, 235);  // 235.2
    EXPECT_EQ(range.TargetX2, 784);
    EXPECT_EQ(range.TargetY2, 448);
    // The area above is multiplied by 1.6 (150 becomes 240, 490 becomes 784), but the hole offsets
    // stay as they are in the lane table.
    EXPECT_EQ(range.HoleOffX, -21);
    EXPECT_EQ(range.HoleOffY, -33);
}

TEST_F(TargetRangeTest, WeaponNoneKeepsTheFormerAreaAndOffsets)
{
    range.Form_Load();
    visit(6, true);
    // There is no lane for weapon 0, so the visit leaves the area and offsets of weapon 6 in the
    // expansion set, although this visit asks for the base set.
    visit(0);
    EXPECT_EQ(range.TargetX1, 139);
    EXPECT_EQ(range.TargetY1, 79);
    EXPECT_EQ(range.TargetX2, 475);
    EXPECT_EQ(range.TargetY2, 207);
    EXPECT_EQ(range.HoleOffX, -5);
    EXPECT_EQ(range.HoleOffY, -5);
}

TEST_F(TargetRangeTest, TheAimPointIsHeldToTheRange)
{
    struct Case {
        int pixels;
        double x, y, aimX, aimY;
    };
    // The aim is held between 0 and the range width, and between 0 and 400 times the scale: on
    // 1024 pixels the lower edge is 400 * 1.6 = 640. A 1920 pixel screen has the same limits as
    // 1024. Fractions inside the range are kept, as 12.5 shows.
    const Case cases[] = {
        {640, -5, -3, 0, 0},       {640, 700, 500, 640, 400}, {640, 640, 400, 640, 400},
        {640, 12.5, 399.5, 12.5, 399.5}, {1024, 2000, 700, 1024, 640}, {1024, 900, 630, 900, 630},
        {800, 801, -1, 800, 0},           {1920, 1500, 900, 1024, 640},
    };
    for (const Case& c : cases) {
        screen(c.pixels);
        range.Form_Load();
        range.MouseMove(c.x, c.y);
        EXPECT_EQ(range.AimX, c.aimX) << c.pixels << " " << c.x;
        EXPECT_EQ(range.AimY, c.aimY) << c.pixels << " " << c.y;
    }
}

TEST_F(TargetRangeTest, EachVisitStartsWithAnEmptyTargetAFullLoadAndRandomHolePictures)
{
    range.Form_Load();
    visit(1);
    // Two shots leave a count and shown holes behind, which the next visit has to clear.
    range.fire(300, 200);
    range.fire(300, 200);
    // One draw for each of the ten holes, chosen close to the thirds. The picture is three times
    // the draw, rounded down: 0.33 gives 0.99 and picture 0, 0.34 gives 1.02 and picture 1, 0.67
    // gives 2.01 and picture 2.
    random.draws = {0.0, 0.33, 0.34, 0.66, 0.67, 0.999, 0.5, 0.1, 0.9, 0.2};
    // The first visit reseeded too, so the count restarts here.
    random.reseeds = 0;
    visit(1);
    EXPECT_EQ(range.ShotsFired, 0);
    EXPECT_FALSE(range.NeedReload);
    EXPECT_TRUE(range.sightShown());
    for (bool shown : range.holeShown)
        EXPECT_FALSE(shown);
    EXPECT_EQ(range.holePicture, (std::array<int, 10>{0, 0, 1, 1, 2, 2, 1, 0, 2, 0}));
    EXPECT_EQ(random.reseeds, 10);  // reseeded before each draw
}

TEST_F(TargetRangeTest, AShotIsTestedOnTheClickAndItsHoleShiftedByTheSightError)
{
    struct Case {
        const char* what;
        int weapon;
        bool expansion;
        int sightV, sightH;
        double x, y;
        bool onTarget;
        // Compared only for a shot on the target; the misses carry 0 as a filler.
        double holeX, holeY;
    };
    // The hole lies at the click plus 3 pixels for each sight step plus the lane's offset: 300 + 3
    // * 10 - 5 = 325. SightV works along x and SightH along y. Whether the shot counts depends on
    // the click alone, edges included: at 450 with weapon 7 the click is past the right edge of
    // 449, and the shift of -30 back inside does not help.
    const Case cases[] = {
        {"true sight", 3, false, 0, 0, 300, 200, true, 295, 195},
        {"SightV 10 moves 30 px along x", 3, false, 10, 0, 300, 200, true, 325, 195},
        {"SightH -10 moves 30 px towards smaller y", 3, false, 0, -10, 300, 200, true, 295, 165},
        {"SightV -4 and SightH 7", 5, false, -4, 7, 320, 200, true, 320 - 12 - 21, 200 + 21 - 33},
        {"top left corner is on the target", 3, false, 0, 0, 1, 44, true, -4, 39},
        {"bottom right corner is on the target", 3, false, 0, 0, 638, 370, true, 633, 365},
        {"just left of the target", 3, false, 0, 0, 0.9, 200, false, 0, 0},
        {"just below the target", 3, false, 0, 0, 300, 370.5, false, 0, 0},
        {"the hole may leave the target area", 3, false, 10, 10, 638, 370, true, 663, 395},
        {"a shifted impact inside does not make an outside click count", 7, false, -10, 0, 450, 200, false, 0, 0},
        {"expansion area", 7, true, 0, 0, 140, 80, true, 135, 75},
        {"outside the expansion area", 7, true, 0, 0, 220, 210, false, 0, 0},
        {"bow lane", 8, false, 1, 2, 100, 10, true, 100 + 3 - 21, 10 + 6 - 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        range.Form_Load();
        // The sight error is kept per weapon and must be set before the shot, which works it into
        // the hole position.
        gs.SightV[c.weapon] = c.sightV;
        gs.SightH[c.weapon] = c.sightH;
        visit(c.weapon, c.expansion);
        // Drops whatever was logged earlier, so that the log holds just the sounds of this shot.
        sound.log.clear();
        const TargetRange::Shot shot = range.fire(c.x, c.y);
        EXPECT_TRUE(shot.fired);
        EXPECT_EQ(shot.onTarget, c.onTarget);
        // ShotX and ShotY keep the click itself, without sight error or offset, also for a miss.
        EXPECT_EQ(range.ShotX, c.x);
        EXPECT_EQ(range.ShotY, c.y);
        EXPECT_EQ(range.ShotsFired, 1);
        EXPECT_EQ(range.holeShown[0], c.onTarget);
        if (c.onTarget) {
            EXPECT_EQ(shot.hole, 0);
            EXPECT_EQ(shot.holeDepth, 25);
            EXPECT_EQ(shot.holeX, c.holeX);
            EXPECT_EQ(shot.holeY, c.holeY);
            EXPECT_EQ(range.holeX[0], c.holeX);
            EXPECT_EQ(range.holeY[0], c.holeY);
        } else {
            EXPECT_EQ(shot.hole, -1);
        }
        // The shot sound is started without waiting: the log has no "Close", and MediaBusy stays
        // True after the call. The reload sound further down is played with "wait" and then
        // closed.
        ASSERT_EQ(sound.log.size(), 2);
        EXPECT_TRUE(sound.log[0].endsWith(QStringLiteral("sound/wepsnd%1.wav").arg(c.weapon), Qt::CaseInsensitive))
            << sound.log[0].toStdString();
        EXPECT_EQ(sound.log[1], QStringLiteral("Play "));
        EXPECT_EQ(gs.MediaBusy, True);
        // The state outlives the case, so a sight error left here would shift the holes of later
        // cases with the same weapon.
        gs.SightV[c.weapon] = 0;
        gs.SightH[c.weapon] = 0;
    }
}

TEST_F(TargetRangeTest, OnAScaledScreenTheClickIsTestedAgainstTheScaledArea)
{
    screen(800);
    range.Form_Load();
    visit(5);  // 150, 147, 490, 280 becomes 188, 184, 612, 350
    EXPECT_EQ(range.TargetX1, 188);
    EXPECT_EQ(range.TargetY1, 184);  // 183.75
    EXPECT_EQ(range.TargetX2, 612);
    EXPECT_EQ(range.TargetY2, 350);
    // The click is compared with the rounded edge: 150 * 1.25 = 187.5 becomes 188, so 187.9
    // misses. This miss still uses up slot 0, which is why the next hole is found in slot 1.
    EXPECT_FALSE(range.fire(187.9, 300).onTarget);
    EXPECT_TRUE(range.fire(188, 300).onTarget);
    // The offsets are not scaled.
    EXPECT_EQ(range.holeX[1], 188 - 21);
}

TEST_F(TargetRangeTest, TheLoadCountsShotsOnAndOffTheTarget)
{
    struct Case {
        int weapon;
        bool expansion;
        int load;
    };
    // Weapon 7 holds one shot in both content sets: a reload after every shot.
    const Case cases[] = {{7, false, 1}, {7, true, 1}, {1, false, 6}, {6, false, 3}, {6, true, 6}, {5, true, 3}, {8, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << (c.expansion ? " expansion" : " base"));
        range.Form_Load();
        visit(c.weapon, c.expansion);
        // The second round shows that a reload gives back the whole load.
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < c.load; ++k) {
                // every other shot misses the target
                const bool aimOn = k % 2 == 0;
                // One pixel inside the top left corner of the current area is a hit for whichever
                // lane is set; -50, -50 lies outside all of them.
                const TargetRange::Shot shot = aimOn ? range.fire(range.TargetX1 + 1, range.TargetY1 + 1) : range.fire(-50, -50);
                ASSERT_TRUE(shot.fired);
                EXPECT_EQ(shot.onTarget, aimOn);
                // Slot k belongs to shot k whether it hit or not, so a miss leaves a gap among the
                // shown holes.
                EXPECT_EQ(range.holeShown[static_cast<std::size_t>(k)], aimOn);
                // The last shot of the load both reports loadSpent and sets NeedReload, without
                // waiting for a further click.
                EXPECT_EQ(shot.loadSpent, k == c.load - 1);
                EXPECT_EQ(range.NeedReload, k == c.load - 1);
            }
            EXPECT_EQ(range.ShotsFired, c.load);
            EXPECT_FALSE(range.sightShown());
            // A spent load fires nothing: no sound, no count.
            sound.log.clear();
            EXPECT_FALSE(range.fire(range.TargetX1 + 1, range.TargetY1 + 1).fired);
            EXPECT_TRUE(sound.log.isEmpty());
            EXPECT_EQ(range.ShotsFired, c.load);

            range.reload();
            EXPECT_EQ(range.ShotsFired, 0);
            EXPECT_FALSE(range.NeedReload);
            for (bool shown : range.holeShown)
                EXPECT_FALSE(shown);
            // The shots left MediaBusy True. Clearing it proves that the reload sound sets it
            // itself.
            gs.MediaBusy = False;
            range.playReloadSound();
            EXPECT_EQ(gs.MediaBusy, True);
            // Exactly three entries since the log was cleared, so neither the refused shot nor
            // reload() itself made a sound.
            ASSERT_EQ(sound.log.size(), 3);
            EXPECT_TRUE(sound.log[0].endsWith(QStringLiteral("sound/reload%1.wav").arg(c.weapon), Qt::CaseInsensitive));
            EXPECT_EQ(sound.log[1], QStringLiteral("Play wait"));
            EXPECT_EQ(sound.log[2], QStringLiteral("Close"));
        }
    }
}

TEST_F(TargetRangeTest, ALoadOfNoShotsOrMoreThanTenHolesStillEnds)
{
    range.Form_Load();
    visit(3);
    for (int spl : {0, -2, 12}) {
        // Set after the visit, because visit() runs AimingTable, which fills in the load of the
        // weapon.
        gs.ShotsPerLoad = spl;
        range.reload();
        int shots = 0;
        // The limit of 20 ends the loop should NeedReload never be set.
        while (!range.NeedReload && shots < 20) {
            range.fire(300, 200);
            ++shots;
        }
        // A load of 12 ends at the tenth shot, as there are ten holes. Loads of 0 and -2 end after
        // one.
        EXPECT_EQ(shots, spl > 0 ? 10 : 1) << spl;
    }
}

TEST_F(TargetRangeTest, SightButtonsChangeTheCarriedWeaponWithinTenEitherWay)
{
    struct Case {
        const char* button;
        void (TargetRange::*click)();
        bool vertical;  // SightV, else SightH
        int before, after;
    };
    // Dup and Dleft take one step off, ddown and Dright add one. At -10 or 10 a step further out
    // changes nothing, while a step back still works, as from -10 to -9.
    const Case cases[] = {
        {"Dup", &TargetRange::Dup_Click, true, 0, -1},      {"Dup", &TargetRange::Dup_Click, true, -9, -10},
        {"Dup", &TargetRange::Dup_Click, true, -10, -10},   {"ddown", &TargetRange::Ddown_Click, true, 9, 10},
        {"ddown", &TargetRange::Ddown_Click, true, 10, 10}, {"ddown", &TargetRange::Ddown_Click, true, -10, -9},
        {"Dleft", &TargetRange::Dleft_Click, false, 0, -1}, {"Dleft", &TargetRange::Dleft_Click, false, -10, -10},
        {"Dright", &TargetRange::Dright_Click, false, 3, 4}, {"Dright", &TargetRange::Dright_Click, false, 10, 10},
    };
    range.Form_Load();
    visit(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.before);
        // Fills every weapon with 5, far from both limits, so that a step on the wrong weapon or
        // the other axis cannot be hidden by the limit.
        gs.SightV.fill(Int(5));
        gs.SightH.fill(Int(5));
        (c.vertical ? gs.SightV : gs.SightH)[4] = c.before;
        (range.*c.click)();
        EXPECT_EQ((c.vertical ? gs.SightV : gs.SightH)[4], c.after);
        EXPECT_EQ((c.vertical ? gs.SightH : gs.SightV)[4], 5);
        for (int w = 0; w <= 10; ++w)
            if (w != 4) {
                EXPECT_EQ(gs.SightV[w], 5);
                EXPECT_EQ(gs.SightH[w], 5);
            }
    }
}

TEST_F(TargetRangeTest, AnAdjustedSightMovesTheNextShotsNotTheHolesOnTheTarget)
{
    range.Form_Load();
    gs.SightV[2] = 4;
    gs.SightH[2] = -3;
    visit(2);
    range.fire(300, 200);
    EXPECT_EQ(range.holeX[0], 300 + 12 - 5);
    EXPECT_EQ(range.holeY[0], 200 - 9 - 5);
    // Four steps down bring SightV from 4 to 0, and three steps up bring SightH from -3 to 0.
    for (int i = 0; i < 4; ++i)
        range.Dup_Click();
    for (int i = 0; i < 3; ++i)
        range.Dright_Click();
    EXPECT_EQ(gs.SightV[2], 0);
    EXPECT_EQ(gs.SightH[2], 0);
    range.fire(300, 200);
    // The first hole keeps the place worked out when it was fired. Only the second shot, in slot
    // 1, uses the corrected sight.
    EXPECT_EQ(range.holeX[0], 307);
    EXPECT_EQ(range.holeY[0], 186);
    EXPECT_EQ(range.holeX[1], 295);
    EXPECT_EQ(range.holeY[1], 195);
}

}  // namespace
}  // namespace rw

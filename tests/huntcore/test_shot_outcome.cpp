// The result of a shot once the click has been tested: kills, misses, the
// wounds (half of them misses, never a turkey's), the refused weapon, and the
// tag that overrides them all.
#include "core/hunt/hit_zones.h"
#include "core/hunt/shot_outcome.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

// One shot: the species, hit flags and tag state going in, the scripted draw, then the result and
// the flags expected after it.
struct OutcomeCase {
    const char* name;
    int species, hitFlags, tag;
    double draw;  // the even chance of a wound turning into a miss
    int result, flagsAfter;
};

class ShotOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ShotOutcome, FromTheHitFlags)
{
    const OutcomeCase& c = GetParam();
    GameState gs;
    gs.Species = c.species;
    gs.HitFlags = c.hitFlags;
    gs.TagState[c.species] = c.tag;
    gs.ShotResult = 0;
    // One scripted draw is enough for any case; it matters only for a wound that could become a
    // miss.
    ScriptedRandom random{c.draw};
    ShotResultFromHit(gs, random);
    EXPECT_EQ(int(gs.ShotResult), c.result);
    EXPECT_EQ(int(gs.HitFlags), c.flagsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotOutcome,
    ::testing::Values(OutcomeCase{"CleanKill", 16, hit::KillClean, 128, 0.9, shot::KillClean, hit::KillClean},
                      OutcomeCase{"SpineKill", 16, hit::KillSpine, 129, 0.9, shot::KillSpine, hit::KillSpine},
                      OutcomeCase{"MissLeft", 16, 1, 128, 0.9, shot::Miss, 1},
                      OutcomeCase{"Wound", 16, hit::Wound, 128, 0.5, shot::Wound, hit::Wound},
                      OutcomeCase{"WoundTurnsMiss", 16, hit::Wound, 128, 0.49, shot::Miss, 0},
                      OutcomeCase{"GraveWound", 16, hit::GraveWound, 128, 0.9, shot::GraveWound, hit::GraveWound},
                      OutcomeCase{"TurkeyNeverWounded", 15, hit::Wound, 128, 0.9, shot::Miss, 0},
                      OutcomeCase{"WeaponRefused", 9, hit::NotAllowed, 128, 0.9, shot::NotAllowed, hit::NotAllowed},
                      OutcomeCase{"NoTagOverridesAKill", 16, hit::KillClean, 64, 0.9, shot::NoTag, hit::KillClean},
                      OutcomeCase{"NoTagOverridesAMiss", 16, 4, 64, 0.9, shot::NoTag, 4},
                      OutcomeCase{"FilledTagOverridesAWound", 16, hit::Wound, 32, 0.9, shot::TagFilled, hit::Wound},
                      // Only a held tag makes a shot lawful: "not hunted here",
                      // a state never set and one past a tag are no tag.
                      OutcomeCase{"NotHuntedHereIsNoTag", 14, hit::KillClean, 255, 0.9, shot::NoTag, hit::KillClean},
                      OutcomeCase{"NotHuntedHereMissIsNoTag", 14, 2, 255, 0.9, shot::NoTag, 2},
                      OutcomeCase{"NeverSetIsNoTag", 14, hit::KillSpine, 0, 0.9, shot::NoTag, hit::KillSpine},
                      OutcomeCase{"PastATagIsNoTag", 14, hit::KillClean, 138, 0.9, shot::NoTag, hit::KillClean},
                      OutcomeCase{"LastCountOfATagIsHeld", 14, hit::KillClean, 137, 0.9, shot::KillClean, hit::KillClean}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StrangerShot, NonGameAndProtectedAnimals)
{
    // The numbers tested are the edges of the ranges: 1 to 16 are game, 17 to 26 non-game, and 27
    // to 42 protected. 0 stands for no animal and is not game.
    EXPECT_EQ(strangerShotResult(17), shot::NonGame);
    EXPECT_EQ(strangerShotResult(26), shot::NonGame);
    EXPECT_EQ(strangerShotResult(27), shot::Protected);
    EXPECT_EQ(strangerShotResult(42), shot::Protected);
    EXPECT_TRUE(isGameSpecies(1));
    EXPECT_TRUE(isGameSpecies(16));
    EXPECT_FALSE(isGameSpecies(0));
    EXPECT_FALSE(isGameSpecies(17));
}

}  // namespace
}  // namespace rw::test

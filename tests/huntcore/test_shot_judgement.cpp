// The judgement of a shot: every result code, the miss line, the kill and the
// wound, and the end checks that follow.
#include "mechanics_support.h"

namespace rw::test {
namespace {

using Judgement = MechanicsFixture;

// A result code put into the state, followed by what the judgement must leave: the spoken cues,
// the species still on the stand (0 once it is gone), the spook ticks and the pending move.
struct Verdict {
    int result;
    QStringList said;
    int species;
    int spook;
    int pending;
};

TEST_F(Judgement, EveryResultCode)
{
    // The codes fall into groups. 1, 5 and 9 speak, clear the animal and spook the stand, 5 for
    // longest; 6, 7 and 8 keep the animal and set move 2; 0 clears the animal without a word; 11
    // and -1 change nothing that is checked here.
    const Verdict cases[] = {
        {0, {}, 0, 0, 0},
        {1, {"Say anymiss"}, 0, 2, 0},
        {5, {"Say nongame"}, 0, 6, 0},
        {6, {"Say protect"}, 16, 0, 2},  // the animal stays; jail follows
        {7, {"Say notag"}, 16, 0, 2},
        {8, {"Say filltag"}, 16, 0, 2},
        {9, {"Say wweapon"}, 0, 2, 0},
        {11, {}, 16, 0, 0},
        {-1, {}, 16, 0, 0},
    };
    // The judgement writes to the same fields it is tested on, so they are put back for each code.
    // HitFlags must be 0 too, or code 1 would speak of a side instead of "anymiss".
    for (const Verdict& c : cases) {
        view.log.clear();
        gs.Species = 16;
        gs.SpookTicks = 0;
        gs.PendingMove = 0;
        gs.HitFlags = 0;
        gs.ShotResult = c.result;
        mech.Aftershot();
        EXPECT_EQ(cues(), c.said) << c.result;
        EXPECT_EQ(int(gs.Species), c.species) << c.result;
        EXPECT_EQ(int(gs.SpookTicks), c.spook) << c.result;
        EXPECT_EQ(int(gs.PendingMove), c.pending) << c.result;
    }
}

TEST_F(Judgement, TheMissLineFromTheHitFlags)
{
    // The low four bits are left 1, right 2, high 4 and low 8, and the highest one set decides. So
    // 5 (high and left) says "highmiss", 12 (low and high) says "lowmiss", and 3 says "rtmiss".
    // Bits from 16 up have no say: 17 is heard as 1.
    const std::pair<int, QString> cases[] = {
        {0, "anymiss"},   {1, "leftmiss"},  {2, "rtmiss"},  {3, "rtmiss"},   {4, "highmiss"}, {5, "highmiss"},
        {8, "lowmiss"},   {12, "lowmiss"},  {15, "lowmiss"}, {16, "anymiss"}, {17, "leftmiss"}, {64, "anymiss"},
    };
    for (const auto& [flags, cue] : cases)
        EXPECT_EQ(missCue(flags), cue) << flags;
    // The same choice once more through the whole judgement, to show that a miss takes its line
    // from the flags.
    gs.ShotResult = 1;
    gs.HitFlags = 12;
    mech.Aftershot();
    EXPECT_EQ(cues(), QStringList{"Say lowmiss"});
}

// The weapon and its rating at a kill, with the one cue to be heard and whether the state must
// record too much gun.
struct Kill {
    int weapon;
    int rating;
    QString said;
    bool tooMuch;
};

TEST_F(Judgement, TheKillCommentByWeaponAndRating)
{
    // For an uncapped weapon a rating up to 7 is a good hit, 8 and 9 are "almost", and 10 or more
    // is "toomuch". Weapon 8 at 12 is lowered to 7 first and so gets "goodhit".
    const Kill cases[] = {
        {1, 7, "Say goodhit", false}, {1, 5, "Say goodhit", false}, {1, 8, "Say almost", false},
        {1, 9, "Say almost", false},  {1, 10, "Say toomuch", true}, {7, 14, "Say toomuch", true},
        // The bows and the handgun: capped at 7, never "almost" or "toomuch".
        {8, 12, "Say goodhit", false}, {9, 9, "Say goodhit", false}, {5, 10, "Say goodhit", false},
        {5, 3, "Say goodhit", false},
    };
    for (const Kill& c : cases) {
        view.log.clear();
        gs.Species = 16;
        gs.TagState[16] = 128;
        // A limit above 1 keeps a single kill from filling the tag, so the kill comment is the
        // only thing that varies between the rows.
        gs.TagLimit[16] = 3;
        gs.Weapon = c.weapon;
        gs.WeaponRating = c.rating;
        gs.ShotResult = 2;
        mech.Aftershot();
        EXPECT_EQ(cues(), QStringList{c.said}) << c.weapon << " " << c.rating;
        // The test never clears this flag itself. The rows after the two "toomuch" ones therefore
        // also show that a later kill takes it back.
        EXPECT_EQ(gs.TooMuchGun != 0, c.tooMuch);
        if (c.weapon == 5 || c.weapon == 8 || c.weapon == 9) {
            EXPECT_LE(int(gs.WeaponRating), 7);
        }
    }
}

// A rating of exactly 8 is where "almost" begins: the bows and the handgun
// are lowered to 7 from there on, every other weapon keeps its 8.
TEST_F(Judgement, TheCapOfTheBowsAndTheHandgunStartsAtEight)
{
    // Runs through the weapons from 1 to 9 on both sides of the border, so a weapon wrongly added
    // to the capped ones, or left out of them, fails here.
    for (int weapon = 1; weapon <= 9; ++weapon) {
        for (int rating : {7, 8}) {
            view.log.clear();
            gs.Species = 16;
            gs.TagState[16] = 128;
            gs.TagLimit[16] = 3;
            gs.Weapon = weapon;
            gs.WeaponRating = rating;
            gs.ShotResult = 2;
            mech.Aftershot();
            const bool capped = weapon == 5 || weapon == 8 || weapon == 9;
            const bool almost = rating == 8 && !capped;
            EXPECT_EQ(cues(), QStringList{almost ? QStringLiteral("Say almost") : QStringLiteral("Say goodhit")})
                << "weapon " << weapon << " rating " << rating;
            // The lowered rating is written back to the state, not just used for the comment:
            // weapon 8 at 8 ends at 7, weapon 1 at 8 stays at 8, and a 7 is left alone.
            EXPECT_EQ(int(gs.WeaponRating), rating == 8 && capped ? 7 : rating) << "weapon " << weapon;
            EXPECT_EQ(int(gs.TooMuchGun), 0);
        }
    }
}

TEST_F(Judgement, TheKillSequence)
{
    gs.Species = 16;
    gs.Tracking = True;
    gs.TagState[16] = 128;
    // With a limit of 2 the tag goes from 128 to 129 at the first kill and to 32, filled, at the
    // second.
    gs.TagLimit[16] = 2;
    gs.ShotResult = 3;
    gs.WeaponRating = 7;
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(17, 30, 0));
    // The trophy page and the record book see the time of the shot.
    screens.actions[QStringLiteral("Shotdata")] = [this] { view.log << "trophy page at " + gs.GameTime.toString("h:mm"); };
    screens.actions[QStringLiteral("RecordBook")] = [this] {
        view.log << QStringLiteral("record book %1 at ").arg(int(gs.RecordMode)) + gs.GameTime.toString("h:mm");
    };
    mech.Aftershot();
    // The whole log is compared, so the order counts: the comment first, then the trophy page
    // before the record book, with the panorama hidden until both are done. Both show 17:30, so
    // the clock may only move on after them.
    EXPECT_EQ(view.log, (QStringList{"Say goodhit", "panorama hidden", "clear bars", "trophy page at 17:30", "clear bars",
                                     "record book 4 at 17:30", "panorama shown"}));
    // Then three hours, without ending the day.
    EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(20, 30, 0)));
    EXPECT_EQ(int(gs.TagState[16]), 129);
    EXPECT_EQ(int(gs.Species), 0);
    EXPECT_EQ(int(gs.Tracking), 0);
    EXPECT_EQ(int(gs.PendingMove), 1);
    EXPECT_EQ(screens.opened, (std::vector<QString>{"Shotdata", "RecordBook"}));

    // The second kill fills the tag of limit 2.
    gs.Species = 16;
    gs.ShotResult = 2;
    mech.Aftershot();
    EXPECT_EQ(int(gs.TagState[16]), 32);
}

TEST_F(Judgement, WeaponFourCountsARefusedShotAsAKill)
{
    gs.Weapon = 4;
    gs.Species = 16;
    gs.TagState[16] = 128;
    // For weapon 4 the refusal code 9 becomes the kill code 2, and the -10 doesn't spoil the
    // comment. All that follows is as for a normal kill: the tag is filled and the move is
    // pending.
    gs.ShotResult = 9;
    gs.WeaponRating = -10;
    mech.Aftershot();
    EXPECT_EQ(int(gs.ShotResult), 2);
    EXPECT_EQ(cues(), QStringList{"Say goodhit"});
    EXPECT_EQ(int(gs.TagState[16]), 32);  // limit 1
    EXPECT_EQ(int(gs.PendingMove), 1);
    // Any other weapon is refused.
    view.log.clear();
    gs.Weapon = 3;
    gs.Species = 16;
    gs.ShotResult = 9;
    mech.Aftershot();
    EXPECT_EQ(cues(), QStringList{"Say wweapon"});
}

TEST_F(Judgement, TheWoundSendsTheHunterToAnotherStand)
{
    for (int stand = 1; stand <= 4; ++stand) {
        view.log.clear();
        screens.opened.clear();
        gs.StandNum = stand;
        gs.Species = 16;
        gs.ShotResult = 4;
        gs.LocKind = 3;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 40, 0));
        // The stand draws give the current stand first, then stand 1 or 2; then the spot, then the movie.
        const double same = (stand - 0.5) / 4;
        const int other = stand == 1 ? 2 : 1;
        // The values are used up in this order, so a draw added or dropped in the judgement shifts
        // those after it. The spot 6 gives terrain 16 at stand 1 and 26 at stand 2; the last draw
        // picks the movie Ptrak1.
        script({same, same, (other - 0.5) / 4, pick(6, 10), pick(1, 2)});
        // Switched on beforehand, or the later check that the wound stops the timer would prove
        // nothing.
        view.timerOn = true;
        mech.Aftershot();
        EXPECT_EQ(int(gs.StandNum), other) << stand;
        EXPECT_EQ(gs.StandDesc, QStringLiteral("Stand %1 above the creek").arg(other));
        EXPECT_EQ(view.description, gs.StandDesc + QStringLiteral("\r\n"));
        EXPECT_EQ(mech.PoiName, QStringLiteral("~PPOI%1").arg(other * 10 + 6));
        EXPECT_EQ(int(gs.Terrain), other * 10 + 6);
        EXPECT_EQ(cues(), (QStringList{"Say bodyhit", "Say tracking", "Say newstand"}));
        EXPECT_NE(int(gs.Tracking), 0);
        EXPECT_EQ(int(gs.Species), 16);  // it waits at its new spot
        EXPECT_EQ(int(gs.PendingMove), 3);
        EXPECT_EQ(int(gs.LocKind), 3);
        EXPECT_FALSE(view.timerOn);
        EXPECT_TRUE(view.log.contains(QStringLiteral("panorama hidden")));
        // Twice 15 minutes, never the end of the day.
        EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(19, 10, 0)));
        EXPECT_EQ(screens.opened, std::vector<QString>{"Aviplay"});
        EXPECT_EQ(gs.FlowState, QStringLiteral("Ptrak1"));
        EXPECT_EQ(int(gs.MovieSmall), 1);
    }
}

TEST_F(Judgement, TheWoundWithVideosOffShowsNoMovie)
{
    gs.VideoOff = 1;
    gs.StandNum = 3;
    gs.Species = 16;
    // Code 10 is handled as a wound too, like code 4. A draw of 0.0 gives stand 1, which is
    // accepted at once because the hunter is at stand 3.
    gs.ShotResult = 10;
    script({0.0, 0.0, 0.0});
    mech.Aftershot();
    EXPECT_TRUE(screens.opened.empty());
    EXPECT_TRUE(gs.FlowState.isEmpty());
    EXPECT_EQ(int(gs.StandNum), 1);
    EXPECT_EQ(int(gs.PendingMove), 3);
}

TEST_F(Judgement, TheExpansionStandRow)
{
    // The expansion names its stands "2snd": no such row here, so the description stays.
    gs.PlayExpansion = True;
    // A marker text: it stays only if the failed lookup leaves the description alone. The view is
    // still given it, with the line break added.
    gs.StandDesc = QStringLiteral("old");
    gs.StandNum = 2;
    gs.ShotResult = 4;
    gs.Species = 16;
    gs.VideoOff = 1;
    script({0.0, 0.0});
    mech.Aftershot();
    EXPECT_EQ(gs.StandDesc, QStringLiteral("old"));
    EXPECT_EQ(view.description, QStringLiteral("old\r\n"));
}

// Tags not listed are set to 64. The rest is the pending move before the checks, the log they must
// write, the move left over, and whether the game is to restart.
struct EndCase {
    std::vector<std::pair<int, int>> tags;  // species, state (others 64)
    int pending;
    QStringList expected;
    int pendingAfter;
    bool restart;
};

TEST_F(Judgement, TheEndChecksInTheirOrder)
{
    std::vector<std::pair<int, int>> allDone;
    // Mixes both ways a tag can be closed, 255 for odd species and 32 for even ones, so the end of
    // the hunt has to accept either. The last row sets move 2 as well and still gets the end
    // picture: the tags are looked at before jail.
    for (int s = 1; s <= 16; ++s)
        allDone.push_back({s, s % 2 ? 255 : 32});
    const EndCase cases[] = {
        // Tags still open (64 keeps the hunt going): nothing, the move stays for the move timer.
        {{}, 1, {}, 1, false},
        {{}, 3, {}, 3, false},
        {{{16, 129}}, 0, {}, 0, false},
        // Jail.
        {{}, 2, {"picture jail.bmp", "panorama hidden", "optics hidden", "hold 4320"}, 0, true},
        // Every tag filled or not huntable: the hunt ends instead of the move.
        {allDone, 1, {"Say alltags", "picture endgame.bmp", "panorama hidden", "optics hidden", "hold 4320"}, 0, true},
        {allDone, 2, {"Say alltags", "picture endgame.bmp", "panorama hidden", "optics hidden", "hold 4320"}, 0, true},
    };
    for (const EndCase& c : cases) {
        view.log.clear();
        messages.shown.clear();
        // RESTART would otherwise remain from an earlier row and hide a row that fails to set it.
        gs.FlowState.clear();
        setTags(c.tags);
        gs.PendingMove = c.pending;
        mech.EndChecks();
        EXPECT_EQ(view.log, c.expected) << c.pending;
        EXPECT_EQ(int(gs.PendingMove), c.pendingAfter);
        EXPECT_EQ(gs.FlowState == QLatin1String("RESTART"), c.restart);
        EXPECT_EQ(messages.shown.size(), c.restart ? 1u : 0u);
        // The size check above doesn't stop the test when it fails, so the first message is only
        // read if there is one.
        if (c.restart && !messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Press OK to RESTART"));
        }
    }
}

TEST_F(Judgement, AProtectedAnimalEndsInJail)
{
    gs.Species = 30;
    gs.ShotResult = 6;
    // Two steps work together here: the judgement speaks and sets the pending move, and the end
    // checks turn that move into jail. They only ask for the restart through FlowState; the call
    // at the end carries it out.
    mech.Aftershot();
    mech.EndChecks();
    EXPECT_EQ(int(gs.Species), 30);
    EXPECT_EQ(view.log, (QStringList{"Say protect", "picture jail.bmp", "panorama hidden", "optics hidden", "hold 4320"}));
    EXPECT_EQ(gs.FlowState, QStringLiteral("RESTART"));
    mech.CHKRestartGame();
    EXPECT_EQ(app.restarts, 1);
}

TEST_F(Judgement, FillingTheLastTagEndsTheHuntWithAllTags)
{
    // With the other tags at 255, species 16 is the last one open, and its limit of 1 means this
    // one kill closes it.
    for (int s = 1; s <= 16; ++s)
        gs.TagState[s] = 255;
    gs.TagState[16] = 128;
    gs.TagLimit[16] = 1;
    gs.Species = 16;
    gs.ShotResult = 2;
    gs.WeaponRating = 7;
    mech.Aftershot();
    // The kill sets its usual move first. The end checks then drop it, because the hunt is over
    // before it can be made.
    EXPECT_EQ(int(gs.PendingMove), 1);
    mech.EndChecks();
    EXPECT_EQ(int(gs.PendingMove), 0);  // no move back to the camp
    EXPECT_EQ(cues(), (QStringList{"Say goodhit", "Say alltags"}));
    EXPECT_EQ(gs.FlowState, QStringLiteral("RESTART"));
}

}  // namespace
}  // namespace rw::test

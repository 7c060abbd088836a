// The game clock: advancing it, nightfall by the kind of place, the morning
// jump by weekday, the end of the hunt and the restart.
#include "mechanics_support.h"

#include "core/text_format.h"

namespace rw::test {
namespace {

using Clock = MechanicsFixture;

// A time in December 1997 with zero seconds; the 22nd is a Monday.
QDateTime at(int day, int h, int m) { return QDateTime(QDate(1997, 12, day), QTime(h, m, 0)); }

// Two hours from 6 PM pass the 7 PM limit, yet the log stays empty because this call leaves the
// end of the day alone.
TEST_F(Clock, AddTimeNoChkAddsHoursOrMinutesAndNeverEndsTheDay)
{
    gs.GameTime = at(22, 18, 0);
    mech.AddTimeNoChk(2, QStringLiteral("h"));
    EXPECT_EQ(gs.GameTime, at(22, 20, 0));
    EXPECT_EQ(view.timeLabel, QStringLiteral("8:00 PM"));
    EXPECT_EQ(view.dayLabel, QStringLiteral("Monday"));
    mech.AddTimeNoChk(15, QStringLiteral("n"));
    EXPECT_EQ(gs.GameTime, at(22, 20, 15));
    EXPECT_TRUE(view.log.isEmpty()) << view.log.join(" | ").toStdString();
    // The next AddTime ends the day.
    mech.AddTime(5, QStringLiteral("n"));
    // AddTime looks at the hour reached, not at whether this step crossed 7 PM: 8:15 PM plus 5
    // minutes is already late, so the night runs and the clock lands on the next morning.
    EXPECT_TRUE(view.log.contains(QStringLiteral("Say endday")));
    EXPECT_EQ(gs.GameTime, at(23, 6, 0));
}

struct Evening {
    QTime from;
    int addMinutes;
    bool dayEnds;
};

// Only the hour after the addition counts. 6:54 PM plus 5 minutes is still hour 18, one minute
// more makes hour 19 and ends the day, and 11:58 PM plus 5 wraps to hour 0, which is below the
// limit.
TEST_F(Clock, TheDayEndsAtSevenPmNotBefore)
{
    const Evening cases[] = {
        {QTime(18, 54), 5, false},  // 6:59 PM
        {QTime(18, 55), 5, true},   // 7:00 PM
        {QTime(12, 0), 5, false},
        {QTime(23, 58), 5, false},  // past midnight: 0:03 AM, hour 0
        {QTime(23, 0), 5, true},
    };
    for (const Evening& c : cases) {
        view.log.clear();
        gs.LocKind = 2;
        // Set again for each case, since a day that ended has moved the clock to the next morning.
        gs.GameTime = QDateTime(QDate(1997, 12, 23), c.from);
        mech.AddTime(c.addMinutes, QStringLiteral("n"));
        EXPECT_EQ(view.log.contains(QStringLiteral("Say endCamp")), c.dayEnds) << c.from.toString().toStdString();
    }
}

// The date rolls over by plain addition. The empty log shows that neither a closing line nor a
// night scene ran.
TEST_F(Clock, PastMidnightTheWeekdayMovesOnWithoutAMorningJump)
{
    gs.LocKind = 2;
    gs.GameTime = at(23, 23, 58);
    mech.AddTime(5, QStringLiteral("n"));
    EXPECT_EQ(gs.GameTime, at(24, 0, 3));
    EXPECT_EQ(view.dayLabel, QStringLiteral("Wednesday"));
    EXPECT_TRUE(view.log.isEmpty());
}

// The whole log expected for one kind of place, and the kind the hunter is left at.
struct Nightfall {
    int locKind;
    QStringList expected;
    int kindAfter;
};

// Logs are compared whole, so the order is part of the test: navigation goes off first and comes
// back last, and the closing line is said before the picture covers the panorama.
TEST_F(Clock, NightfallByTheKindOfPlace)
{
    const Nightfall cases[] = {
        {0, {"navigation off", "Say endlodge", "picture nitel.bmp", "panorama hidden", "optics hidden", "hold 8640", "picture gone", "panorama shown", "navigation on"}, 0},
        {2, {"navigation off", "Say endCamp", "picture nitec.bmp", "panorama hidden", "optics hidden", "hold 8640", "picture gone", "panorama shown", "navigation on"}, 2},
        // At a stand the move to the camp comes first; the camp test then sees kind 2 but has run already.
        {3, {"navigation off", "Say endday", "to camp", "picture nitec.bmp", "panorama hidden", "optics hidden", "hold 8640", "picture gone", "panorama shown", "navigation on"}, 2},
        // The range sends the hunter to the lodge, after the lodge's own test.
        {5, {"navigation off", "Say endrange", "to lodge", "picture nitel.bmp", "panorama hidden", "optics hidden", "hold 8640", "picture gone", "panorama shown", "navigation on"}, 0},
        // Kind 1: the day changes without a line or a picture.
        {1, {"navigation off", "navigation on"}, 1},
    };
    for (const Nightfall& c : cases) {
        view.log.clear();
        // Switched on before each case so that the check below proves nightfall turned it off.
        view.timerOn = true;
        gs.LocKind = c.locKind;
        // Five minutes more make 7:03 PM. The morning is exactly 6:00, so the extra minutes are
        // not carried over.
        gs.GameTime = at(22, 18, 58);
        mech.AddTime(5, QStringLiteral("n"));
        EXPECT_EQ(view.log, c.expected) << c.locKind;
        EXPECT_EQ(int(gs.LocKind), c.kindAfter);
        EXPECT_FALSE(view.timerOn);
        EXPECT_EQ(gs.GameTime, at(23, 6, 0));
        EXPECT_EQ(view.timeLabel, QStringLiteral("6:00 AM"));
        EXPECT_EQ(view.dayLabel, QStringLiteral("Tuesday"));
    }
}

TEST_F(Clock, TheOpticsComeBackAfterTheNightWhenTheyWereUp)
{
    gs.LocKind = 2;
    // This flag decides the return: the cases above leave it alone, and their logs hide the optics
    // without showing them again.
    gs.OpticsUp = 1;
    gs.GameTime = at(22, 19, 0);
    mech.endOfDay();
    EXPECT_TRUE(view.log.contains(QStringLiteral("optics shown")));
}

// The place is the fixture's stand, hence "endday" as the closing line. Tracking and species must
// both be cleared, or the next morning would start with an animal still being followed.
TEST_F(Clock, ATrackedAnimalEscapesAtNightfallBeforeTheClosingLine)
{
    gs.Tracking = True;
    gs.Species = 16;
    gs.GameTime = at(22, 19, 0);
    mech.endOfDay();
    EXPECT_EQ(cues(), (QStringList{"Say escape", "Say endday"}));
    EXPECT_EQ(int(gs.Tracking), 0);
    EXPECT_EQ(int(gs.Species), 0);
}

// Pairs an evening with the clock expected after it and with whether the hunt is over.
struct Morning {
    int day;  // of December 1997: the 21st is a Sunday
    QDateTime after;
    bool huntEnds;
};

// The clock jumps to the morning from Monday to Friday only. The hunt ends when the day after that
// step is Saturday, which is true for Friday, by its jump, and for Saturday, where the clock
// stays.
TEST_F(Clock, TheMorningJumpByWeekday)
{
    const Morning cases[] = {
        {21, at(21, 19, 0), false},  // Sunday: the clock stays
        {22, at(23, 6, 0), false},   // Monday
        {23, at(24, 6, 0), false},
        {24, at(25, 6, 0), false},
        {25, at(26, 6, 0), false},   // Thursday
        {26, at(27, 6, 0), true},    // Friday evening: Saturday, the hunt is over
        {27, at(27, 19, 0), true},   // Saturday: the clock stays, still Saturday
    };
    for (const Morning& c : cases) {
        view.log.clear();
        // RESTART stays set once a hunt has ended, so without this the Saturday case would pass on
        // what Friday left behind.
        gs.FlowState.clear();
        gs.LocKind = 2;
        gs.GameTime = at(c.day, 19, 0);
        mech.endOfDay();
        EXPECT_EQ(gs.GameTime, c.after) << c.day;
        // Sunday still runs its night scene.
        EXPECT_TRUE(view.log.contains(QStringLiteral("hold 8640"))) << c.day;
        EXPECT_EQ(gs.FlowState == QLatin1String("RESTART"), c.huntEnds) << c.day;
    }
}

// An empty tag list means that no species holds a tag, as setTags resets them first.
struct HuntEnd {
    int locKind;
    std::vector<std::pair<int, int>> tags;  // species, state
    QString verdict;
    QString picture;
};

// States 32, 129, 130 and 137 count as success; 64, 128 and 255 do not. At the lodge the tags
// change only the picture, not the line.
TEST_F(Clock, TheEndOfTheHuntOnFridayEvening)
{
    const HuntEnd cases[] = {
        {2, {}, "Say endhuntf", "picture bettluk.bmp"},
        {2, {{16, 129}}, "Say endhunts", "picture endgame.bmp"},
        {2, {{9, 137}}, "Say endhunts", "picture endgame.bmp"},
        {2, {{16, 128}}, "Say endhuntf", "picture bettluk.bmp"},  // a tag, nothing taken
        {2, {{5, 32}}, "Say endhunts", "picture endgame.bmp"},    // a filled tag is a success
        {2, {{5, 255}}, "Say endhuntf", "picture bettluk.bmp"},
        {0, {}, "Say huntover", "picture bettluk.bmp"},           // the lodge: "huntover" whatever the result
        {0, {{3, 32}}, "Say huntover", "picture endgame.bmp"},
        {3, {{3, 130}}, "Say endhunts", "picture endgame.bmp"},
    };
    for (const HuntEnd& c : cases) {
        view.log.clear();
        messages.shown.clear();
        gs.FlowState.clear();
        setTags(c.tags);
        gs.LocKind = c.locKind;
        // A Friday at 6:58 PM, so five minutes bring nightfall and the jump to Saturday.
        gs.GameTime = at(26, 18, 58);
        mech.AddTime(5, QStringLiteral("n"));
        const qsizetype v = view.log.indexOf(c.verdict);
        // Stops the test here, since the next check counts its entries from this position.
        ASSERT_GE(v, 0) << c.verdict.toStdString() << ": " << view.log.join(" | ").toStdString();
        // The four entries right after the verdict. This hold is 4320, half of an ordinary night's
        // 8640.
        EXPECT_EQ(view.log.mid(v + 1, 4), (QStringList{c.picture, "panorama hidden", "optics hidden", "hold 4320"}));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Press OK to RESTART"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("RESTART GAME"));
        EXPECT_EQ(messages.shown[0].style, mb::OKOnly);
        EXPECT_EQ(gs.FlowState, QStringLiteral("RESTART"));
        EXPECT_EQ(dayText(gs.GameTime), QStringLiteral("Saturday"));
    }
}

// RESTART is used up by the check that acts on it: the state is emptied, so a second call restarts
// nothing and the count stays at 1.
TEST_F(Clock, TheRestartCheckActsOnlyOnRestart)
{
    gs.FlowState = QStringLiteral("GOBACK");
    view.timerOn = true;
    mech.CHKRestartGame();
    EXPECT_EQ(app.restarts, 0);
    EXPECT_TRUE(view.log.isEmpty());

    gs.FlowState = QStringLiteral("RESTART");
    mech.CHKRestartGame();
    EXPECT_EQ(app.restarts, 1);
    EXPECT_TRUE(gs.FlowState.isEmpty());
    EXPECT_EQ(view.log, QStringList{"hunt hidden"});
    EXPECT_FALSE(view.timerOn);
    mech.CHKRestartGame();
    EXPECT_EQ(app.restarts, 1);
}

}  // namespace
}  // namespace rw::test

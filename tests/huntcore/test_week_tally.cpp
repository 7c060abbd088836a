// The week's tally: how a list of events counts per day, the best trophy,
// and the hunt session's feeding of it; the summary screen comes before the
// closing screens at both ends of a hunt, and the closing screens follow as
// they always did.
#include "mechanics_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_outcome.h"
#include "core/names.h"

namespace rw::test {
namespace {

const QDate kMon(1997, 12, 22), kTue(1997, 12, 23), kSat(1997, 12, 27);

WeekEvent ev(WeekEventKind k, QDate day, int result = 0)
{
    WeekEvent e{k, day};
    e.result = result;
    return e;
}

WeekEvent taken(QDate day, int species, double score, const char* what)
{
    WeekEvent e{WeekEventKind::Taken, day};
    e.species = species;
    e.score = score;
    e.what = QString::fromLatin1(what);
    return e;
}

TEST(WeekTally, EachJudgedResultCountsOnce)
{
    struct Case {
        int result;
        WeekDay counts;  // its day's figures after the one shot
    } const cases[] = {
        {shot::NoShot, {}},
        {shot::Miss, {{}, 0, 1}},
        {shot::KillClean, {{}, 0, 1, 1, 1}},
        {shot::KillSpine, {{}, 0, 1, 1, 1}},
        {shot::Wound, {{}, 0, 1, 1, 0, 1}},
        {shot::GraveWound, {{}, 0, 1, 1, 0, 1}},
        {shot::NonGame, {{}, 0, 1, 0, 0, 0, 0}},
        {shot::Protected, {{}, 0, 1, 0, 0, 0, 1}},
        {shot::NoTag, {{}, 0, 1, 0, 0, 0, 1}},
        {shot::TagFilled, {{}, 0, 1, 0, 0, 0, 1}},
        {shot::NotAllowed, {{}, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WeekDay d;
        countShot(d, c.result);
        EXPECT_EQ(d, c.counts) << "result " << c.result;
    }
}

TEST(WeekTally, AScriptedHuntCountsPerDayAndKeepsTheBestTrophy)
{
    WeekTally t;
    using K = WeekEventKind;
    for (const WeekEvent& e : {ev(K::DayBegun, kMon), ev(K::AnimalMet, kMon), ev(K::Shot, kMon, shot::Miss),
                               ev(K::AnimalMet, kMon), ev(K::Shot, kMon, shot::Wound), ev(K::AnimalMet, kMon),
                               ev(K::Shot, kMon, shot::KillClean), taken(kMon, 16, 8.5, "Whitetail Deer: 8.50 Points"),
                               ev(K::DayBegun, kTue), ev(K::AnimalMet, kTue), ev(K::Shot, kTue, shot::NoTag),
                               ev(K::AnimalMet, kTue), ev(K::Shot, kTue, shot::KillSpine), taken(kTue, 1, 31.25, "Bighorn Sheep"),
                               ev(K::AnimalMet, kTue), ev(K::Shot, kTue, shot::KillClean), taken(kTue, 16, 31.25, "a tie"),
                               ev(K::DayBegun, QDate(1997, 12, 24)), ev(K::DayBegun, kSat)})
        t.add(e);
    const std::vector<WeekDay> days = t.days();
    // Wednesday is there with nothing in it; the Saturday the hunt ended on is not.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], (WeekDay{kMon, 3, 3, 2, 1, 1, 0}));
    EXPECT_EQ(days[1], (WeekDay{kTue, 3, 3, 2, 2, 0, 1}));
    EXPECT_EQ(days[2], (WeekDay{QDate(1997, 12, 24)}));
    EXPECT_EQ(t.total(), (WeekDay{kMon, 6, 6, 4, 3, 1, 1}));
    ASSERT_TRUE(t.best().has_value());
    EXPECT_EQ(t.best()->species, 1);  // the first of two equal scores
    EXPECT_EQ(t.best()->what, "Bighorn Sheep");
    EXPECT_EQ(t.best()->day, kTue);
    // A Saturday with a shot in it (a load on Saturday morning) is a day like any other.
    t.add(ev(K::Shot, kSat, shot::Miss));
    EXPECT_EQ(t.days().size(), 4u);
    t.clear();
    EXPECT_TRUE(t.days().empty());
    EXPECT_FALSE(t.best().has_value());
}

// The session over the mechanics' fixture, with a price file for the award.
class WeekSession : public MechanicsFixture {
protected:
    void SetUp() override
    {
        MechanicsFixture::SetUp();
        QByteArray cost;
        for (int s = 0; s <= 16; ++s)
            cost += QByteArray::number(s == 16 ? 250 : 100) + "\r\n";
        folder.write(QStringLiteral("data/tagcost.csv"), cost);
        // Each screen goes into the one log, where it falls among the lines and pictures.
        for (const char* name : {screen::WeekSummary, screen::TrophyPage, screen::RecordBook})
            screens.actions[QString::fromLatin1(name)] = [this, name] { view.log << "screen " + QString::fromLatin1(name); };
        screens.actions[QString::fromLatin1(screen::WeekSummary)] = [this] {
            view.log << "screen WeekSummary";
            atSummary = session.week().total();
            bestAtSummary = session.week().best();
        };
    }

    // A kill judged now: the award's draws, then the judgement.
    void kill(int species, double size)
    {
        gs.Species = species;
        gs.TagState[species] = 128;
        gs.TagLimit[species] = 1;
        gs.WeaponRating = 7;
        gs.TrophySize = size;
        gs.TrophyWeight = 180;
        gs.ShotResult = shot::KillClean;
        script({0.1, 0.5});
        rules.hooks().judgeShot();
    }
    // Every tag used up: the given ones, and no other species huntable here.
    void onlyTags(const std::vector<std::pair<int, int>>& tags)
    {
        setTags(tags);
        for (int sp = 1; sp <= 16; ++sp)
            if (gs.TagState[sp] == 64)
                gs.TagState[sp] = 255;
    }
    void judged(int result)
    {
        gs.Species = 16;
        gs.ShotResult = result;
        script({pick(1, 4), 0.5, 0.5});
        rules.hooks().judgeShot();
    }
    QStringList logFrom(const QString& first) const
    {
        const qsizetype i = view.log.indexOf(first);
        return i < 0 ? QStringList() : view.log.mid(i);
    }

    FakeClock clock;
    Conversation conversation{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, view, view, conversation};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, view, view, app, view}, rules};
    WeekDay atSummary;
    std::optional<WeekTrophy> bestAtSummary;
};

TEST_F(WeekSession, TheSessionTalliesWhatItTells)
{
    rules.hooks().huntBegun();
    view.main.hotspots[QStringLiteral("~PPOI37")] = 1800;
    view.setEncounterTimer(true);
    script({pick(60, 121), pick(7, 10), pick(99, 100), pick(0, 2)});
    session.tick();  // an animal comes
    std::vector<int> told;
    session.events().shotJudged = [&](int r) { told.push_back(r); };
    judged(shot::Miss);
    judged(shot::NoShot);  // the animal left unshot: no shot
    // With weapon 4 a refused shot counts as a kill, and is tallied as one.
    gs.Weapon = 4;
    gs.Species = 16;
    gs.TagState[16] = 128;
    gs.TrophySize = 6;
    gs.ShotResult = shot::NotAllowed;
    script({0.1, 0.5});
    rules.hooks().judgeShot();
    gs.Weapon = 1;
    EXPECT_EQ(told, (std::vector<int>{shot::Miss, shot::KillClean}));
    // The evening: the day ends at camp and Tuesday begins.
    gs.LocKind = place::Camp;
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 55, 0));
    view.setEncounterTimer(true);
    session.tick();
    judged(shot::NonGame);

    const std::vector<WeekDay> days = session.week().days();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0], (WeekDay{kMon, 1, 2, 1, 1, 0, 0}));
    EXPECT_EQ(days[1], (WeekDay{kTue, 0, 1, 0, 0, 0, 0}));  // a non-game animal breaks no law
    ASSERT_TRUE(session.week().best().has_value());
    EXPECT_EQ(session.week().best()->species, 16);
    EXPECT_TRUE(session.week().best()->what.startsWith(QStringLiteral("Whitetail Deer: 6.00 Points, ")))
        << session.week().best()->what.toStdString();

    // A hunt begun again (a new one, or a game loaded) starts a week of its own.
    rules.Surrinit();
    EXPECT_EQ(session.week().days(), (std::vector<WeekDay>{WeekDay{kTue}}));
    EXPECT_FALSE(session.week().best().has_value());
}

TEST_F(WeekSession, AGameLoadedFromTheMenuStartsAWeekOfItsOwn)
{
    rules.hooks().huntBegun();
    kill(16, 8);
    ASSERT_TRUE(session.week().best().has_value());
    // The menu loads a game saved on Wednesday.
    screens.actions[QString::fromLatin1(screen::Menu)] = [this] {
        gs.FlowState = QString::fromLatin1(flow::Loaded);
        gs.GameTime = QDateTime(QDate(1997, 12, 24), QTime(9, 0, 0));
    };
    rules.Mainmenu_Click();
    EXPECT_EQ(session.week().days(), (std::vector<WeekDay>{WeekDay{QDate(1997, 12, 24)}}));
    EXPECT_FALSE(session.week().best().has_value());
    // The menu closed without a load keeps the week.
    kill(16, 9);
    screens.actions[QString::fromLatin1(screen::Menu)] = [this] { gs.FlowState = QStringLiteral("CANCEL"); };
    rules.Mainmenu_Click();
    EXPECT_TRUE(session.week().best().has_value());
}

TEST_F(WeekSession, TheSummaryComesBeforeTheClosingScreensOnSaturday)
{
    rules.hooks().huntBegun();
    kill(16, 8.25);
    setTags({{16, 32}, {1, 128}});  // a tag still open: the hunt goes on to Saturday
    gs.LocKind = place::Camp;
    gs.GameTime = QDateTime(QDate(1997, 12, 26), QTime(18, 55, 0));
    view.setEncounterTimer(true);
    view.log.clear();
    session.tick();
    // The night at the camp, the summary, then the end of the hunt as always.
    const QStringList fromSummary = logFrom(QStringLiteral("screen WeekSummary"));
    ASSERT_FALSE(fromSummary.isEmpty()) << view.log.join(" | ").toStdString();
    EXPECT_LT(view.log.indexOf("Say endCamp"), view.log.indexOf("screen WeekSummary"));
    EXPECT_EQ(fromSummary, (QStringList{"screen WeekSummary", "Say endhunts", "picture endgame.bmp", "panorama hidden",
                                        "optics hidden", "hold 4320", "hunt hidden"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Press OK to RESTART"));
    EXPECT_EQ(app.restarts, 1);  // the tick's own restart check
    // The summary saw the week as it stood.
    EXPECT_EQ(atSummary.kills, 1);
    EXPECT_EQ(atSummary.shots, 1);
    ASSERT_TRUE(bestAtSummary.has_value());
    EXPECT_EQ(bestAtSummary->score, gs.TrophySize);
}

TEST_F(WeekSession, TheSummaryComesBeforeTheClosingScreensWhenEveryTagIsUsed)
{
    rules.hooks().huntBegun();
    onlyTags({{16, 128}});
    kill(16, 8);  // the last open tag is filled
    view.log.clear();
    rules.hooks().endChecks();
    EXPECT_EQ(view.log, (QStringList{"screen WeekSummary", "Say alltags", "picture endgame.bmp", "panorama hidden",
                                     "optics hidden", "hold 4320"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("RESTART GAME"));
    EXPECT_EQ(atSummary.kills, 1);
}

// Only the summary is new: the closing screens, lines and pictures of each
// end are those of the mechanics alone, in the same order, and a jail or an
// ordinary evening shows no summary.
TEST_F(WeekSession, TheEndsOfAHuntAreTheRulesOwnBesideTheSummary)
{
    struct End {
        const char* what;
        std::function<void(HuntMechanics&)> run;
        bool summary;
    } const ends[] = {
        {"Saturday, success", [this](HuntMechanics& m) { setTags({{16, 32}}); gs.LocKind = place::Stand; m.endOfHunt(); }, true},
        {"Saturday, at the lodge", [this](HuntMechanics& m) { setTags({}); gs.LocKind = place::Lodge; m.endOfHunt(); }, true},
        {"every tag used", [this](HuntMechanics& m) { onlyTags({{16, 32}}); m.EndChecks(); }, true},
        {"jail", [this](HuntMechanics& m) { setTags({{16, 128}}); gs.PendingMove = 2; m.EndChecks(); }, false},
        {"a night that is not the last", [this](HuntMechanics& m) {
             setTags({{16, 128}});
             gs.LocKind = place::Camp;
             gs.GameTime = QDateTime(QDate(1997, 12, 23), QTime(19, 5, 0));
             m.endOfDay();
         }, false},
    };
    for (const End& e : ends) {
        const auto runOn = [&](HuntMechanics& m) {
            view.log.clear();
            messages.shown.clear();
            gs.FlowState.clear();
            e.run(m);
            return std::pair{view.log, messages.shown.size()};
        };
        const auto [alone, aloneMessages] = runOn(mech);
        auto [withSession, sessionMessages] = runOn(session.mechanics());
        EXPECT_EQ(withSession.removeAll(QStringLiteral("screen WeekSummary")), e.summary ? 1 : 0) << e.what;
        EXPECT_EQ(withSession, alone) << e.what;
        EXPECT_EQ(sessionMessages, aloneMessages) << e.what;
    }
}

}  // namespace
}  // namespace rw::test

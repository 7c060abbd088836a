// The cues that let a player follow the hunt without sound and find an
// animal by ear: the words of the captions, the stereo place of a call,
// where a caption goes, the board of captions on the clock, and the hunt
// session telling them (an animal that came, a call heard near or out of
// sight, a line said without text, the trail of a wounded animal), without
// changing a single draw of the rules.
#include "mechanics_support.h"

#include "core/hunt/conversation.h"
#include "core/hunt/hunt_cues.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_outcome.h"
#include "core/names.h"
#include "core/schema.h"

#include <cmath>
#include <numbers>

namespace rw::test {
namespace {

constexpr qint64 deg(double d) { return qint64(d * 3600); }

// --- words ---------------------------------------------------------------------

TEST(CueWords, SayWhatAndWhereInThePlayersWords)
{
    const std::pair<const char*, const char*> compass[] = {
        {"N", "north"}, {"NE", "north-east"}, {"E", "east"}, {"SE", "south-east"}, {"S", "south"},
        {"SW", "south-west"}, {"W", "west"}, {"NW", "north-west"}, {"", ""}, {"X", ""},
    };
    for (const auto& [w, p] : compass)
        EXPECT_EQ(compassPhrase(QString::fromLatin1(w)), QString::fromLatin1(p)) << w;

    // 648000 faces north; the compass's own 8 points.
    EXPECT_EQ(towardsWords(648000), QStringLiteral("to the north"));
    EXPECT_EQ(towardsWords(deg(90)), QStringLiteral("to the west"));
    EXPECT_EQ(towardsWords(deg(135)), QStringLiteral("to the north-west"));
    EXPECT_EQ(towardsWords(deg(270)), QStringLiteral("to the east"));
    EXPECT_EQ(towardsWords(0), QStringLiteral("to the south"));
    EXPECT_EQ(towardsWords(-1), QString());

    EXPECT_EQ(rangeWords(0), QStringLiteral("close"));
    EXPECT_EQ(rangeWords(1), QStringLiteral("not far"));
    EXPECT_EQ(rangeWords(2), QStringLiteral("far"));
    EXPECT_EQ(rangeWords(-1), QString());

    EXPECT_EQ(animalSoundWords(9), QStringLiteral("an elk bugles"));
    EXPECT_EQ(animalSoundWords(9 + 16), QStringLiteral("a cow elk mews"));
    EXPECT_EQ(animalSoundWords(16), QStringLiteral("a whitetail buck grunts"));
    EXPECT_EQ(animalSoundWords(0), QStringLiteral("an animal calls"));
    EXPECT_EQ(animalSoundWords(33), QStringLiteral("an animal calls"));

    EXPECT_EQ(speakerWords(QStringLiteral("art\\whoguide.bmp")), QStringLiteral("Guide"));
    EXPECT_EQ(speakerWords(QStringLiteral("art\\WHOCLERK.bmp")), QStringLiteral("Clerk"));
    EXPECT_EQ(speakerWords(QStringLiteral("art\\whocook.bmp")), QStringLiteral("Cook"));
    EXPECT_EQ(speakerWords(QStringLiteral("art\\.bmp")), QString());

    const std::pair<const char*, const char*> places[] = {
        {"Elk wallow", "elk wallow"},        {"Meadow.", "meadow"},
        {"Oak Ridge", "Oak Ridge"},          {"ATV trail", "ATV trail"},
        {"Ladder stand on Oak Ridge", "ladder stand on Oak Ridge"},
    };
    for (const auto& [d, w] : places)
        EXPECT_EQ(placeWords(QString::fromLatin1(d)), QString::fromLatin1(w)) << d;
}

TEST(CueWords, CaptionsOfCallsArrivalsLinesAndTrails)
{
    SpotInfo wallow{QStringLiteral("~BPOI10"), QStringLiteral("Elk wallow"), 2, deg(135)};
    AnimalSoundCue near{9, 9, true, wallow, {}};
    EXPECT_EQ(animalSoundCaption(near), QStringLiteral("An elk bugles, far, to the north-west."));
    AnimalSoundCue unknownSide{9, 25, true, SpotInfo{QStringLiteral("~BPOI10"), {}, -1, -1}, {}};
    EXPECT_EQ(animalSoundCaption(unknownSide), QStringLiteral("A cow elk mews close by."));
    // No animal near: the call is told with no false direction.
    AnimalSoundCue away{9, 9, false, {}, {}};
    EXPECT_EQ(animalSoundCaption(away), QStringLiteral("An elk bugles somewhere out of sight."));

    // An arrival names where, never what.
    EXPECT_EQ(arrivalCaption(wallow), QStringLiteral("Something moves, far, to the north-west, by the elk wallow."));
    EXPECT_EQ(arrivalCaption(SpotInfo{}), QStringLiteral("Something moves."));

    EXPECT_EQ(lineCaption(QStringLiteral("art\\whoguide.bmp"), QStringLiteral("Water.\r\n\r\nEverything drinks.")),
              QStringLiteral("Guide: Water. Everything drinks."));
    EXPECT_EQ(lineCaption(QStringLiteral("art\\whoguide.bmp"), QStringLiteral("Water."), &wallow),
              QStringLiteral("Guide: Water. (over by the elk wallow, to the north-west)"));
    EXPECT_EQ(lineCaption(QStringLiteral("art\\someone.bmp"), QStringLiteral("Hello.")), QStringLiteral("Hello."));
    EXPECT_EQ(lineCaption(QStringLiteral("art\\whoguide.bmp"), QStringLiteral("  ")), QString());
    EXPECT_TRUE(isTerrainCue(QStringLiteral("terrain3")));
    EXPECT_TRUE(isTerrainCue(QStringLiteral("terrain12")));
    EXPECT_FALSE(isTerrainCue(QStringLiteral("terrain")));
    EXPECT_FALSE(isTerrainCue(QStringLiteral("Stand")));

    TrailCue trail{16, 3, QStringLiteral("Ladder stand on Oak Ridge"), SpotInfo{QStringLiteral("~PPOI34"), QStringLiteral("Meadow opening"), 1, deg(225)}};
    EXPECT_EQ(trailLaidWords(trail), QStringLiteral("The wounded whitetail deer ran off towards stand 3, the ladder stand on Oak Ridge."));
    EXPECT_EQ(trailFollowedWords(trail),
              QStringLiteral("Blood on the ground: the trail of the wounded whitetail deer leads to the meadow opening, not far, to the north-east."));
    trail.spot = SpotInfo{};
    EXPECT_EQ(trailFollowedWords(trail), QStringLiteral("Blood on the ground: the trail of the wounded whitetail deer leads on from here."));
}

// --- the stereo field ----------------------------------------------------------

TEST(CueStereo, ACallSitsLeftRightOrBehindAsItsSpotLiesFromTheView)
{
    struct Case {
        const char* what;
        qint64 source, facing;
        double pan, gain;
    };
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {"straight ahead", deg(180), deg(180), 0.0, 1.0},
        {"to the right (a larger direction)", deg(270), deg(180), 1.0, 1.0},
        {"to the left", deg(90), deg(180), -1.0, 1.0},
        {"ahead and left", deg(135), deg(180), -r, 1.0},
        {"straight behind: the middle, quieter", deg(0), deg(180), 0.0, 0.6},
        {"behind and to the left", deg(45), deg(180), -r, 1.0 - 0.4 * r},
        {"behind and to the right", deg(315), deg(180), r, 1.0 - 0.4 * r},
        {"across north: 350 seen facing 10 is left", deg(350), deg(10), -std::sin(20 * std::numbers::pi / 180), 1.0},
        {"across north: 10 seen facing 350 is right", deg(10), deg(350), std::sin(20 * std::numbers::pi / 180), 1.0},
        {"a spot the view does not know", -1, deg(180), 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const StereoPlace p = stereoPlace(c.source, c.facing);
        EXPECT_NEAR(p.pan, c.pan, 1e-9) << c.what;
        EXPECT_NEAR(p.gain, c.gain, 1e-9) << c.what;
    }
}

// --- where a caption goes ------------------------------------------------------

TEST(CuePlacement, ACaptionCoversNoHotspotAndNeverTheAimingPicture)
{
    const QRect area(0, 0, 1000, 600);
    const QSize size(400, 60);
    const QRect bottomMiddle(300, 532, 400, 60);
    const QRect topMiddle(300, 8, 400, 60);
    EXPECT_EQ(placeCaption(area, size, {}), bottomMiddle);

    // A hotspot at the bottom middle: the top middle.
    EXPECT_EQ(placeCaption(area, size, {QRect(450, 540, 60, 60)}), topMiddle);

    // Hotspots across both middles: a place along an edge that covers none.
    const std::vector<QRect> spots = {QRect(250, 520, 500, 80), QRect(250, 0, 500, 80)};
    const QRect r = placeCaption(area, size, spots);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(area.contains(r));
    for (const QRect& s : spots)
        EXPECT_FALSE(r.intersects(s)) << r.x() << "," << r.y();

    // Hotspots everywhere: the place that covers least of them.
    std::vector<QRect> everywhere;
    for (int y = 0; y < 600; y += 50)
        everywhere.emplace_back(0, y, 1000, y == 250 ? 10 : 40);
    const QRect least = placeCaption(area, size, everywhere);
    ASSERT_FALSE(least.isEmpty());
    int covered = 0;
    for (const QRect& s : everywhere)
        covered += least.intersected(s).width() * least.intersected(s).height();
    EXPECT_LT(covered, size.width() * size.height());

    // The aiming picture is never covered, even at the cost of a hotspot:
    // over the bar above a dialog, or nowhere.
    const QRect dialog(0, 150, 1000, 450);
    const QRect overBar = placeCaption(area, size, {QRect(300, 0, 400, 100)}, {dialog});
    ASSERT_FALSE(overBar.isEmpty());
    EXPECT_FALSE(overBar.intersects(dialog));
    EXPECT_TRUE(placeCaption(area, size, {}, {area}).isEmpty());
    // Too large for the area.
    EXPECT_TRUE(placeCaption(area, QSize(1200, 60), {}).isEmpty());
}

// --- the board -------------------------------------------------------------------

TEST(CueBoard, CaptionsComeAndGoOnTheClockAndNotAtAllWhenOff)
{
    FakeClock clock;
    CaptionBoard board(clock);
    int told = 0;
    board.changed = [&] { ++told; };
    board.show(QStringLiteral("An elk bugles."));
    EXPECT_EQ(board.lines(), QStringList{QStringLiteral("An elk bugles.")});
    EXPECT_EQ(told, 1);
    const int hold = CaptionBoard::holdMs(QStringLiteral("An elk bugles."));
    EXPECT_GE(hold, 4000);
    clock.advanceMs(hold - 1);
    EXPECT_EQ(board.lines().size(), 1);
    clock.advanceMs(1);
    EXPECT_TRUE(board.lines().isEmpty());
    EXPECT_EQ(told, 2);

    // At most three; the oldest gives way; the same text only renews its time.
    for (const char* t : {"one", "two", "three", "four"})
        board.show(QString::fromLatin1(t));
    EXPECT_EQ(board.lines(), (QStringList{"two", "three", "four"}));
    clock.advanceMs(2000);
    board.show(QStringLiteral("two"));
    EXPECT_EQ(board.lines(), (QStringList{"three", "four", "two"}));
    clock.advanceMs(CaptionBoard::holdMs(QStringLiteral("four")) - 2000);
    EXPECT_EQ(board.lines(), QStringList{"two"});

    // Off: what is shown goes at once, and nothing new comes.
    board.setOn(false);
    EXPECT_TRUE(board.lines().isEmpty());
    board.show(QStringLiteral("A turkey gobbles."));
    EXPECT_TRUE(board.lines().isEmpty());
    board.setOn(true);
    board.show(QStringLiteral(""));
    EXPECT_TRUE(board.lines().isEmpty());
}

// What is said on a screen goes with it: a little after it closes, at once
// when the next screen opens; what was said over the hunt keeps its time.
TEST(CueBoard, ACaptionGoesWithTheScreenItWasSaidOn)
{
    FakeClock clock;
    CaptionBoard board(clock);
    RecordingScreens inner;
    ScreensWithCaptions screens(inner, board);
    const QString elk = QStringLiteral("An elk bugles, far, to the north-west.");
    const QString greeting = QStringLiteral("Clerk: Which animal will you be hunting today?");
    const QString sure = QStringLiteral("Clerk: Good choice. Are you sure?");
    const QString rack = QStringLiteral("Guide: Pick the gun you will carry.");
    const QString thanks = QStringLiteral("Clerk: Thank you.");
    QStringList atTalk, atSummary;
    inner.actions["Licence"] = [&] {
        board.show(greeting);  // as the desk loads, before it shows
        clock.advanceMs(2000);
        board.show(sure);
    };
    inner.actions["Talkform"] = [&] { atTalk = board.lines(); };
    inner.actions["Store"] = [&] {
        board.show(rack);
        screens.showModal(QStringLiteral("Settings"));  // a screen over the screen
        board.show(thanks);
    };
    inner.actions["Settings"] = [&] { board.show(QStringLiteral("Guide: Settings.")); };
    inner.actions["WeekSummary"] = [&] { atSummary = board.lines(); };

    board.show(elk);
    screens.showModal(QStringLiteral("Licence"));
    // Closed: its lines stay a moment, no longer; the hunt's keeps its time.
    EXPECT_EQ(board.lines(), (QStringList{elk, greeting, sure}));
    clock.advanceMs(CaptionBoard::kAfterScreenMs);
    EXPECT_EQ(board.lines(), QStringList{elk});
    clock.advanceMs(CaptionBoard::holdMs(elk) - 2000 - CaptionBoard::kAfterScreenMs - 1);
    EXPECT_EQ(board.lines(), QStringList{elk});
    clock.advanceMs(1);
    EXPECT_TRUE(board.lines().isEmpty());

    // The next screen opens before that moment is over: they go at once.
    screens.showModal(QStringLiteral("Licence"));
    screens.showModal(QStringLiteral("Talkform"));
    EXPECT_TRUE(atTalk.isEmpty()) << qPrintable(atTalk.join(" | "));

    // A screen opened over another takes its own lines; those of the one
    // under it stay while it is open, and all go a moment after it closes.
    screens.showModal(QStringLiteral("Store"));
    EXPECT_EQ(board.lines(), (QStringList{rack, QStringLiteral("Guide: Settings."), thanks}));
    screens.showModal(QStringLiteral("WeekSummary"));
    EXPECT_TRUE(atSummary.isEmpty()) << qPrintable(atSummary.join(" | "));

    // A line said over the hunt while no screen is open is not touched by one
    // that opens and closes meanwhile.
    board.show(elk);
    screens.showModal(QStringLiteral("Talkform"));
    EXPECT_EQ(atTalk, QStringList{elk});
    clock.advanceMs(CaptionBoard::kAfterScreenMs + 1);
    EXPECT_EQ(board.lines(), QStringList{elk});
    // The same line said again on a screen is the screen's from then on.
    inner.actions["Licence"] = [&] { board.show(elk); };
    screens.showModal(QStringLiteral("Licence"));
    clock.advanceMs(CaptionBoard::kAfterScreenMs);
    EXPECT_TRUE(board.lines().isEmpty());
}

// --- the hunt session tells the cues ---------------------------------------------

class CueSession : public MechanicsFixture {
protected:
    void SetUp() override
    {
        MechanicsFixture::SetUp();
        writeLines();
        gs.ViewPan1 = Long(648000);  // facing north
        view.main.hotspots.insert(QStringLiteral("~PPOI33"), deg(135));
        view.main.hotspots.insert(QStringLiteral("~PPOI14"), deg(225));
        HuntEvents& e = session.events();
        e.captioned = [this](const QString& t) { captions << t; };
        e.animalSounded = [this](const AnimalSoundCue& c) { sounds.push_back(c); };
        e.trailLaid = [this](const TrailCue& t) { trails << "laid " + trailLaidWords(t); };
        e.trailFollowed = [this](const TrailCue& t) { trails << "followed " + trailFollowedWords(t); };
        conversation.spokenWithoutText = [this](const QString& cue, const VoiceLine& line) {
            session.lineSaidWithoutText(cue, line.picture, line.text);
        };
    }

    void writeLines()
    {
        namespace s = schema;
        const QString dir = gs.InstallDir + QStringLiteral("Dbase/");
        {
            DataTableWriter w(dir + s::links::file(), QStringLiteral("Clinks"), s::links::columns());
            w.addRow({"terrain2", 1, 40});
            w.addRow({"Stand", 1, 41});
            w.finish();
        }
        {
            DataTableWriter w(dir + s::lines::file(QStringLiteral("P")), QStringLiteral("Psnoun"), s::lines::columns());
            w.addRow({40, "terrain", 0, 1500, "Timber edge.", "Game likes the trees.", QVariant(), "whoguide"});
            w.addRow({41, "stand", 0, 1500, "Sit still and watch the edges.", QVariant(), QVariant(), "whoguide"});
            w.finish();
        }
    }

    // An animal is near at spot 3 of stand 3.
    void animalNear()
    {
        gs.Species = 16;
        rules.PoiName = QStringLiteral("~PPOI33");
        session.mechanics().PoiName = rules.PoiName;
        session.mechanics().NearTicks = 10;
    }

    FakeClock clock;
    Conversation conversation{gs, messages, random, screens, view};
    HuntRules rules{HuntServices{gs, messages, clock, random, screens, app}, view, conversation, view, conversation};
    HuntSession session{HuntSessionServices{gs, messages, random, screens, conversation, view, app, view}, rules};
    QStringList captions, trails;
    std::vector<AnimalSoundCue> sounds;
};

TEST_F(CueSession, AnAnimalThatComesIsToldByWhereItStands)
{
    script({pick(60, 121), pick(3, 10), pick(99, 100), 0.0});
    session.tick();
    ASSERT_EQ(int(gs.Species), 16);
    // The first time, how such an animal is found; never again after.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Something moves, to the north-west, by the spot 3."), arrivalHint()}));
    gs.Species = 0;
    captions.clear();
    script({pick(60, 121), pick(3, 10), pick(99, 100), 0.0});
    session.tick();
    ASSERT_EQ(int(gs.Species), 16);
    EXPECT_EQ(captions, QStringList{QStringLiteral("Something moves, to the north-west, by the spot 3.")});
}

TEST_F(CueSession, ACallHeardComesFromTheNearAnimalsSpotOrFromNowhere)
{
    // Near: the whitetail's first call, from spot 3 to the north-west, seen facing north: left.
    animalNear();
    script({pick(5, 51), pick(30, 50)});
    session.tick();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].near);
    EXPECT_EQ(sounds[0].soundId, 16);
    EXPECT_EQ(sounds[0].from.direction, deg(135));
    EXPECT_LT(sounds[0].stereo.pan, -0.5);
    EXPECT_EQ(compassWord(sounds[0].from.direction), QStringLiteral("NW"));
    EXPECT_EQ(captions.last(), QStringLiteral("A whitetail buck grunts, to the north-west."));

    // Turned to face west the same call is on the right.
    gs.ViewPan1 = Long(deg(90));
    script({pick(5, 51), pick(30, 50)});
    session.tick();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_GT(sounds[1].stereo.pan, 0.5);

    // No animal near: the second call, in the middle, and no direction.
    gs.Species = 0;
    script({pick(5, 121), pick(10, 50)});
    session.tick();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_FALSE(sounds[2].near);
    EXPECT_EQ(sounds[2].soundId, 32);
    EXPECT_EQ(sounds[2].stereo.pan, 0.0);
    EXPECT_EQ(captions.last(), QStringLiteral("A whitetail deer snort-wheezes somewhere out of sight."));
}

TEST_F(CueSession, ALineSaidWithoutTextIsCaptionedFromTheLinesTable)
{
    // The "Stand" remark, no animal near.
    script({pick(15, 121), 0.0});
    session.tick();
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last(), QStringLiteral("Guide: Sit still and watch the edges."));

    // The terrain remark while an animal is near names its place.
    animalNear();
    gs.Terrain = 2;
    script({pick(15, 51), 0.0});
    session.tick();
    EXPECT_EQ(captions.last(), QStringLiteral("Guide: Timber edge. Game likes the trees. (over by the spot 3, to the north-west)"));
}

TEST_F(CueSession, AWoundSaysWhichStandTheAnimalRanToAndThenWhereItWaits)
{
    animalNear();
    gs.VideoOff = 1;
    gs.ShotResult = shot::Wound;
    // The new stand: 4u + 1 = 1 (not stand 3); its spot 4.
    script({0.1, pick(4, 10)});
    rules.hooks().judgeShot();
    ASSERT_EQ(int(gs.StandNum), 1);
    ASSERT_EQ(rules.PoiName, QStringLiteral("~PPOI14"));
    ASSERT_EQ(trails.size(), 1);
    EXPECT_EQ(trails[0], QStringLiteral("laid The wounded whitetail deer ran off towards stand 1, the stand 1 above the creek."));
    EXPECT_EQ(captions.last(), trails[0].mid(5));

    // The move shows the stand; the spot's direction is known there.
    rules.EndChecks();
    rules.Timer1_Timer();
    ASSERT_EQ(trails.size(), 2);
    EXPECT_EQ(trails[1], QStringLiteral("followed Blood on the ground: the trail of the wounded whitetail deer leads to the spot 4, to the north-east."));
    EXPECT_EQ(compassWord(deg(225)), QStringLiteral("NE"));
}

TEST_F(CueSession, ATrackedAnimalWaitsAtItsSpotUntilItEscapes)
{
    // Its stay is over on this tick; tracked, it stays; untracked, it goes.
    for (const bool tracked : {true, false}) {
        animalNear();
        session.mechanics().NearTicks = 1;
        gs.Tracking = tracked ? True : False;
        gs.ShotResult = shot::Wound;
        script(tracked ? std::initializer_list<double>{pick(10, 100), pick(30, 51), 0.0, 0.0}
                       : std::initializer_list<double>{pick(30, 51), 0.0, 0.0});
        session.tick();
        EXPECT_EQ(int(gs.Species), tracked ? 16 : 0) << tracked;
    }
    // The escape draw still ends it.
    animalNear();
    gs.Tracking = True;
    script({pick(90, 100), pick(30, 121), 0.0});
    session.tick();
    EXPECT_EQ(int(gs.Species), 0);
    EXPECT_EQ(gs.Tracking, False);
}

// A generator of its own that writes down every draw.
class LoggedRandom : public Random {
public:
    double uniform() override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = double(m_state >> 11) * (1.0 / 9007199254740992.0);
        drawn.push_back(u);
        return u;
    }
    void reseed() override {}
    std::vector<double> drawn;

private:
    quint64 m_state = 12345;
};

TEST_F(CueSession, TheCuesChangeNoDrawOfTheRules)
{
    const GameState start = gs;
    struct Run {
        std::vector<double> drawn;
        QStringList events;
        int captions = 0;
    };
    const auto play = [&](bool cues) {
        gs = start;
        LoggedRandom r;
        FakeClock c;
        Conversation conv{gs, messages, r, screens, view};
        HuntRules hr{HuntServices{gs, messages, c, r, screens, app}, view, conv, view, conv};
        HuntSession hs{HuntSessionServices{gs, messages, r, screens, conv, view, app, view}, hr};
        Run run;
        HuntEvents& e = hs.events();
        e.animalCame = [&](const AnimalArrival& a) { run.events << QStringLiteral("came %1 %2").arg(a.species).arg(a.spot); };
        e.shotJudged = [&](int result) { run.events << QStringLiteral("judged %1").arg(result); };
        if (cues) {
            e.captioned = [&](const QString&) { ++run.captions; };
            e.animalSounded = [&](const AnimalSoundCue&) {};
            e.trailLaid = [&](const TrailCue&) {};
            e.trailFollowed = [&](const TrailCue&) {};
            conv.spokenWithoutText = [&](const QString& cue, const VoiceLine& line) { hs.lineSaidWithoutText(cue, line.picture, line.text); };
        }
        for (int i = 0; i < 400; ++i) {
            if (i == 200 && gs.Species == 0) {
                // A wound in the middle: the trail cues too.
                gs.Species = 16;
                hr.PoiName = QStringLiteral("~PPOI33");
            }
            if (i == 200) {
                gs.VideoOff = 1;
                gs.ShotResult = shot::Wound;
                hr.hooks().judgeShot();
                hr.EndChecks();
                hr.Timer1_Timer();
            }
            if (gs.LocKind != place::Stand)
                gs.LocKind = place::Stand;
            gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0));
            hs.tick();
            run.events << QStringLiteral("tick %1: species %2 tracking %3").arg(i).arg(int(gs.Species)).arg(int(gs.Tracking));
        }
        run.drawn = r.drawn;
        return run;
    };
    const Run quiet = play(false);
    const Run told = play(true);
    EXPECT_GT(told.captions, 10);
    EXPECT_EQ(quiet.captions, 0);
    EXPECT_EQ(told.drawn, quiet.drawn);
    EXPECT_EQ(told.events, quiet.events);
}

}  // namespace
}  // namespace rw::test

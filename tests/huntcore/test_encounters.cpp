// The encounter tick: its two tables of draws, an animal that comes and
// leaves, the threshold, the clip set, the animal and world sounds.
#include "mechanics_support.h"

#include "core/reference.h"
#include "core/table_lookup.h"

namespace rw::test {
namespace {

using Encounter = MechanicsFixture;

struct Roll {
    int r;
    QString first;  // the first thing the tick does, "" when nothing
};

QString firstAct(const QStringList& log)
{
    for (const QString& e : log)
        if (e.startsWith(QLatin1String("Say")) || e == QLatin1String("wind") || e.startsWith(QLatin1String("open ")))
            return e;
    return QString();
}

TEST_F(Encounter, NoAnimalNearEveryRangeOfTheRoll)
{
    const Roll rolls[] = {
        {0, "open animals.wav"},  {10, "open animals.wav"},   {11, "Saynotext Stand"}, {20, "Saynotext Stand"},
        {21, "wind"},             {40, "wind"},               {41, ""},                {50, ""},
        {51, "comes"},            {80, "comes"},              {81, "open aPiedmo.wav"}, {100, "open aPiedmo.wav"},
        {101, ""},                {120, ""},
    };
    for (const Roll& c : rolls) {
        view.log.clear();
        gs.Species = 0;
        gs.ToolScore = 300;  // threshold 150: never the hunted species
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0));
        // The roll; then the point of interest, the chance, the animal number (16), the clip.
        script({pick(c.r, 121), pick(3, 10), pick(20, 100), 15.5 / 42, 0.0});
        mech.encounterTick();
        if (c.first == QLatin1String("comes")) {
            EXPECT_EQ(int(gs.Species), 16) << c.r;
            EXPECT_EQ(mech.PoiName, QStringLiteral("~PPOI33")) << c.r;
            EXPECT_EQ(mech.NearTicks, 15);
        } else {
            EXPECT_EQ(firstAct(view.log), c.first) << c.r;
            EXPECT_EQ(int(gs.Species), 0) << c.r;
        }
        EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(10, 5, 0)));
        EXPECT_TRUE(view.timerOn);
    }
}

TEST_F(Encounter, AnimalNearEveryRangeOfTheRollAndTheTerrainRemarkOnce)
{
    const Roll rolls[] = {
        {0, "open animals.wav"}, {10, "open animals.wav"}, {11, "Saynotext terrain35"}, {20, "Saynotext terrain35"},
        {21, "open aPiedmo.wav"}, {50, "open aPiedmo.wav"},
    };
    for (const Roll& c : rolls) {
        view.log.clear();
        gs.Species = 16;
        gs.Terrain = 35;
        mech.NearTicks = 10;
        mech.TerrainSaid = false;
        script({pick(c.r, 51)});
        mech.encounterTick();
        EXPECT_EQ(firstAct(view.log), c.first) << c.r;
        EXPECT_EQ(mech.NearTicks, 9);
        EXPECT_EQ(int(gs.Species), 16);
        EXPECT_FALSE(view.log.contains(QStringLiteral("wind")));
    }
    // The terrain remark only once per stay.
    view.log.clear();
    mech.TerrainSaid = false;
    script({pick(15, 51), pick(12, 51), pick(19, 51)});
    mech.encounterTick();
    mech.encounterTick();
    mech.encounterTick();
    EXPECT_EQ(view.log.filter(QStringLiteral("terrain")).size(), 1);
}

TEST_F(Encounter, AnAnimalStaysFifteenTicksAndLeavesSilently)
{
    script({pick(60, 121), pick(7, 10), pick(99, 100), 0.0});
    gs.ToolScore = 0;  // threshold 50: the hunted whitetail
    mech.encounterTick();
    ASSERT_EQ(int(gs.Species), 16);
    random.fallback = pick(45, 51);  // world sounds while it stays
    for (int i = 1; i < 15; ++i) {
        mech.encounterTick();
        ASSERT_EQ(int(gs.Species), 16) << i;
    }
    view.log.clear();
    mech.encounterTick();
    EXPECT_EQ(int(gs.Species), 0);
    EXPECT_TRUE(cues().isEmpty());
}

TEST_F(Encounter, TheClipSetOfTheNewAnimal)
{
    gs.Weapon = 1;
    gs.RangeBand = 1;
    script({pick(60, 121), pick(4, 10), pick(99, 100), pick(0, 2)});
    mech.encounterTick();
    EXPECT_EQ(int(gs.Species), 16);
    EXPECT_EQ(mech.PoiName, QStringLiteral("~PPOI34"));
    EXPECT_EQ(int(gs.Terrain), 34);
    EXPECT_EQ(gs.ClipMain, QStringLiteral("wtdeer1"));
    EXPECT_EQ(gs.ClipHit, QStringLiteral("wtgun1"));
    EXPECT_EQ(gs.ClipEscape, QStringLiteral("wtesc1"));
    EXPECT_DOUBLE_EQ(gs.TrophySize, 8);
    EXPECT_DOUBLE_EQ(gs.TrophyWeight, 180.5);
    EXPECT_EQ(int(gs.WeaponRating), 100 * 1 + 20 * 1 + 16);
    EXPECT_FALSE(mech.TerrainSaid);
    EXPECT_EQ(mech.VideoNames[1], QStringLiteral("wtdeer2"));

    // Empty size and weight count as 0.
    script({pick(60, 121), pick(4, 10), pick(99, 100), pick(1, 2)});
    gs.Species = 0;
    mech.encounterTick();
    EXPECT_EQ(gs.ClipMain, QStringLiteral("wtdeer2"));
    EXPECT_DOUBLE_EQ(gs.TrophySize, 0);
    EXPECT_DOUBLE_EQ(gs.TrophyWeight, 0);
    EXPECT_EQ(gs.ClipEscape, QStringLiteral("EMPTY"));
}

TEST_F(Encounter, TheArrowHitClipForWeaponEightOnly)
{
    const std::pair<int, QString> cases[] = {{8, "wtarrow1"}, {9, "wtgun1"}, {1, "wtgun1"}};
    for (const auto& [weapon, clip] : cases) {
        gs.Species = 0;
        gs.Weapon = weapon;
        script({pick(60, 121), 0.0, pick(99, 100), 0.0});
        mech.encounterTick();
        EXPECT_EQ(gs.ClipHit, clip) << weapon;
    }
    // Weapon 8 without an arrow clip keeps the gun's.
    gs.Species = 0;
    gs.Weapon = 8;
    script({pick(60, 121), 0.0, pick(99, 100), pick(1, 2)});
    mech.encounterTick();
    EXPECT_EQ(gs.ClipHit, QStringLiteral("wtgun2"));
}

struct Threshold {
    int toolScore;
    int opticsPower;
    int chance;
    bool quarry;
};

TEST_F(Encounter, TheThresholdDecidesBetweenTheQuarryAndAnyAnimal)
{
    const Threshold cases[] = {
        {147, 0, 99, false},  // threshold 99: never the quarry
        {150, 0, 99, false},
        {-153, 0, 0, true},   // threshold -1: always the quarry
        {0, 0, 50, false},    // 50 is not above 50
        {0, 0, 51, true},
        {2, 0, 51, true},     // 50.67: the thirds count, not rounded to 51
        {-1, 0, 50, true},    // 49.67: not cut to 50
        {1, 0, 50, false},    // 50.33
        {0, -10, 41, true},   // optics lower the threshold
        {0, -10, 40, false},
    };
    for (const Threshold& c : cases) {
        gs.Species = 0;
        gs.ToolScore = c.toolScore;
        gs.OpticsPower = c.opticsPower;
        // Any other animal: number 1 (the bighorn sheep).
        script({pick(60, 121), 0.0, pick(c.chance, 100), 0.0, 0.0});
        mech.encounterTick();
        EXPECT_EQ(int(gs.Species), c.quarry ? 16 : 1) << c.toolScore << " " << c.chance;
    }
}

TEST_F(Encounter, ACallCountsOnTheNextTickOnly)
{
    gs.Equip[8] = 8;  // whitetail grunt call: -12 for whitetail
    gs.CallUsed = True;
    script({pick(60, 121), 0.0, pick(40, 100), 0.0});
    mech.encounterTick();
    EXPECT_EQ(int(gs.Species), 16);  // threshold 38
    EXPECT_EQ(int(gs.CallUsed), 0);
    gs.Species = 0;
    script({pick(60, 121), 0.0, pick(40, 100), 0.0, 0.0});
    mech.encounterTick();
    EXPECT_EQ(int(gs.Species), 1);  // threshold 50 again
}

// The call (slot 8) is no tool of the tool score: sounded, it counts once
// and whole on the next tick; the same item in a tool slot counts a third,
// every tick, as tools do.
TEST_F(Encounter, ACallCountsWholeWhenSoundedAndAsAToolOnlyInAToolSlot)
{
    // Item 8 is a call worth -12 for whitetail, item 9 a lure worth -30.
    QByteArray tools;
    for (int item = 7; item <= 12; ++item) {
        tools += QByteArray::number(item);
        for (int s = 1; s <= 16; ++s)
            tools += ',' + QByteArray::number(s != 16 ? 0 : (item == 8 ? -12 : (item == 9 ? -30 : 0)));
        tools += "\r\n";
    }
    folder.write(QStringLiteral("data/tools.csv"), tools);
    struct Case {
        const char* what;
        int callSlot, lureSlot;  // Equip(8), Equip(9)
        bool sounded;
        int threshold;           // the last chance that is not the quarry
    };
    const Case cases[] = {
        {"a call carried, not sounded", 8, 0, false, 50},
        {"a call sounded", 8, 0, true, 38},
        {"a call sounded and a lure", 8, 9, true, 28},
        {"a lure alone", 0, 9, false, 40},
        {"the call in the lure slot", 0, 8, false, 46},
        {"the call in the lure slot, nothing sounded", 0, 8, true, 46},
    };
    for (const Case& c : cases) {
        for (int chance : {c.threshold, c.threshold + 1}) {
            gs.Equip.fill(0);
            gs.Equip[8] = c.callSlot;
            gs.Equip[9] = c.lureSlot;
            gs.UnequipVal.fill(0);
            EquipmentScores(gs, messages);
            gs.Species = 0;
            gs.OpticsPower = 0;
            gs.CallUsed = c.sounded ? True : False;
            script({pick(60, 121), 0.0, pick(chance, 100), 0.0, 0.0});
            mech.encounterTick();
            EXPECT_EQ(int(gs.Species), chance > c.threshold ? 16 : 1) << c.what << ", chance " << chance;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Encounter, AnyAnimalNumberFromOneToFortyTwo)
{
    // Number 30 has a clip; numbers without video rows bring no animal.
    const std::pair<double, int> cases[] = {{29.2 / 42, 30}, {41.9 / 42, 0}, {5.5 / 42, 0}};
    for (auto [u, species] : cases) {
        gs.Species = 0;
        script({pick(60, 121), 0.0, pick(10, 100), u, 0.0});
        mech.encounterTick();
        EXPECT_EQ(int(gs.Species), species) << u;
    }
    EXPECT_EQ(int(gs.WeaponRating), -255);  // for the eagle, as set before the draws that found nothing
}

TEST_F(Encounter, WithoutAHuntedSpeciesTheChanceBringsNoAnimal)
{
    gs.HuntSpecies = 0;
    script({pick(60, 121), 0.0, pick(99, 100)});
    mech.encounterTick();
    EXPECT_EQ(int(gs.Species), 0);
    // The animal sound asks for id 0, which holds no call.
    view.log.clear();
    script({pick(5, 121), pick(40, 50)});
    mech.encounterTick();
    EXPECT_FALSE(view.log.contains(QStringLiteral("open animals.wav")));
}

TEST_F(Encounter, MoreThanSixteenClipSetsUseTheFirstSixteen)
{
    gs.HuntSpecies = 1;
    script({pick(60, 121), 0.0, pick(99, 100), 0.999});
    mech.encounterTick();
    EXPECT_EQ(gs.ClipMain, QStringLiteral("sheep16"));
}

TEST_F(Encounter, FilterTexts)
{
    EXPECT_EQ(videoFilter(5), QStringLiteral("Field(\"Animalnum\") =  5"));
    EXPECT_EQ(videoFilter(16), QStringLiteral("Field(\"Animalnum\") =  16"));
    EXPECT_EQ(equalsFilter(QStringLiteral("ID"), 5), QStringLiteral("Field(\"ID\") = 5"));
    EXPECT_EQ(equalsFilter(QStringLiteral("ID"), 21), QStringLiteral("Field(\"ID\") = 21"));
}

TEST_F(Encounter, SecondCallsHaveIdsOfTheirOwn)
{
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(animalSoundId(n, false), n);
        EXPECT_EQ(animalSoundId(n, true), n + 16);
    }
    EXPECT_EQ(animalSoundId(0, true), 0);
    // Species 3 half the time its first call (id 3), half the time its second (id 19).
    const std::pair<int, int> draws[] = {{24, 19}, {0, 19}, {25, 3}, {49, 3}};
    for (auto [d, id] : draws) {
        view.log.clear();
        gs.MediaBusy = True;
        script({pick(d, 50)});
        mech.Animalsnds(3);
        EXPECT_EQ(view.log, (QStringList{"Close", "open animals.wav",
                                         QStringLiteral("PLAY From %1 to %2").arg(id * 1000).arg(id * 1000 + 700)}))
            << d;
        EXPECT_EQ(gs.SayFrom, QString::number(id * 1000));
        EXPECT_NE(int(gs.MediaBusy), 0);
    }
}

struct Stretch {
    qint64 length;
    double u1, u2;
    QString play;
};

TEST_F(Encounter, WorldSoundStretches)
{
    const Stretch cases[] = {
        {64000, 0.0, 0.0, "PLAY From 0 to 600"},
        {64000, 0.5, 0.999999, "PLAY From 30000 to 34000"},
        {64000, 0.999999, 0.999999, "PLAY From 59999 to 63999"},
        {3000, 0.5, 0.999999, "PLAY From 0 to 3000"},  // shorter than 4 s: from 0, never past the end
        {500, 0.5, 0.0, "PLAY From 0 to 500"},
    };
    for (const Stretch& c : cases) {
        view.log.clear();
        view.mediaLength = c.length;
        gs.MediaBusy = False;
        script({c.u1, c.u2});
        mech.PlayWorldSound();
        EXPECT_EQ(view.log, (QStringList{"open aPiedmo.wav", c.play})) << c.length;
    }
    // A missing world sound plays nothing and reports nothing.
    view.log.clear();
    gs.MediaBusy = False;
    gs.WorldCode = QStringLiteral("Nowhere");
    mech.PlayWorldSound();
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Encounter, TrackedAnimalMayEscapeOnATick)
{
    struct Case {
        int r;
        int shotResult;
        bool escapes;
    };
    const Case cases[] = {{80, 4, false}, {81, 4, true}, {0, 10, true}, {99, 4, true}};
    for (const Case& c : cases) {
        view.log.clear();
        gs.Tracking = True;
        gs.Species = 16;
        gs.ShotResult = c.shotResult;
        gs.SpookTicks = 3;
        view.ready = 0;  // spooked, tracking, still loading: no roll
        script({pick(c.r, 100)});
        mech.encounterTick();
        EXPECT_EQ(gs.Tracking == 0, c.escapes) << c.r;
        EXPECT_EQ(view.log.contains(QStringLiteral("Say escape")), c.escapes) << c.r;
        EXPECT_EQ(int(gs.SpookTicks), 2);
    }
}

TEST_F(Encounter, TheRollIsMadeOnlyAtAQuietStand)
{
    // A shot scares the stand for its SpookTicks, a tracked animal keeps to
    // its spot, and a view still loading hears nothing: each alone skips the roll.
    struct Case {
        int spook;
        bool tracking;
        int ready;
        bool rolls;
    };
    const Case cases[] = {{0, false, 4, true},  {2, false, 4, false}, {1, false, 4, false}, {0, true, 4, false},
                          {0, false, 0, false}, {2, true, 0, false},  {2, true, 4, false},  {0, true, 0, false}};
    for (const Case& c : cases) {
        gs.Species = 0;
        gs.SpookTicks = c.spook;
        gs.Tracking = flag(c.tracking);
        gs.ShotResult = 4;
        view.ready = c.ready;
        // Escape roll (when tracking) stays low; then the tick's roll: the wind.
        if (c.tracking)
            script({pick(0, 100), pick(30, 121), 0.0, 0.0});
        else
            script({pick(30, 121), 0.0, 0.0});
        view.log.clear();
        mech.encounterTick();
        EXPECT_EQ(view.log.contains(QStringLiteral("wind")), c.rolls) << c.spook << c.tracking << c.ready;
    }
}

TEST_F(Encounter, AMissScaresTheStandForTwoTicks)
{
    // After a miss (SpookTicks 2) the next two ticks bring nothing; the third may.
    gs.Species = 0;
    gs.Tracking = False;
    gs.SpookTicks = 2;
    view.ready = 4;
    for (int t = 0; t < 3; ++t) {
        script({pick(60, 121), 0.0, 0.0, 0.0, 0.0, 0.0});
        mech.encounterTick();
        EXPECT_EQ(random.draws.size() < 6, t == 2) << "tick " << t;
    }
}

TEST_F(Encounter, AwayFromAStandTheTickOnlyKeepsTime)
{
    for (int kind : {0, 1, 2, 5}) {
        view.log.clear();
        gs.LocKind = kind;
        gs.CallUsed = True;
        gs.SpookTicks = 0;
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0));
        random.draws.clear();
        random.fallback = 0.0;
        mech.encounterTick();
        EXPECT_EQ(int(gs.CallUsed), 0);
        EXPECT_EQ(int(gs.SpookTicks), 0);  // never below 0
        EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(10, 5, 0)));
        EXPECT_TRUE(view.log.isEmpty()) << kind;
    }
}

TEST_F(Encounter, HundredsOfTicksOfAStand)
{
    // A day at a stand with a fixed sequence of draws: the clock runs to
    // nightfall and the hunter wakes at the camp.
    std::uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 5000; ++i)
        random.draws.push_back(next());
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0));
    int ticks = 0, animals = 0;
    while (gs.LocKind == 3 && ticks < 400) {
        const int before = gs.Species;
        mech.encounterTick();
        if (before == 0 && gs.Species > 0)
            ++animals;
        ++ticks;
    }
    EXPECT_EQ(ticks, 13 * 12);  // 6:00 AM to 7:00 PM in steps of five minutes
    EXPECT_GT(animals, 0);
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 23), QTime(6, 0, 0)));
}

}  // namespace
}  // namespace rw::test

#pragma once
// The balance simulator: whole hunts played headless with the game's own
// rules (the hunt core: navigation, the encounter tick, the hit test, the
// shot outcome, the judgement, the clock; the licence desk, the weapon rack,
// the store and the trophy award) over the generated content, by a simulated
// hunter. Its tallies show what the content's numbers make of a hunt.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace rw::balance {

// The three outfits a hunt is measured with.
enum class Outfit { None, Quick, Best };
QString outfitName(Outfit o);

// What the simulated hunter does. Skill is the game's (it counts in the hit
// quality); the hunter's own hands and habits are these. He is told nothing
// the game does not tell a player: he notices an animal that is near, turns
// to the compass sector its cue names and looks at the spots there.
struct HunterModel {
    // 0: the weapon whose ratings for the quarry lie nearest 7 at all three
    // ranges (the fitting weapon); 1..9: always that weapon.
    int weapon = 0;
    // Chance, before each tick with no animal near, that the hunter sounds
    // his call (when he carries one).
    double callRate = 0.25;
    // Chance, on each tick an animal is near, that he notices it (by its
    // sound, its caption, a movement on the screen).
    double noticeRate = 0.15;
    // Seconds from noticing to turning to the sector the cue names.
    double reactionSec = 10;
    // Seconds each spot of the sector takes to look at.
    double lookSec = 3;
    // Standard deviation, per axis, of the shot around his aiming point, in
    // pixels of the clip at scale 1.
    double aimErrorPx = 8;
    // Where he aims: the heart, or the middle of the body.
    bool aimAtHeart = false;
    // Chance that the hunter identifies the animal before he shoots: one who
    // does holds his fire on anything he holds no open tag for.
    double identify = 0.99;
    // Whether he glasses with his optics raised while he waits.
    bool optics = true;
    // The whole-number enlargement of the clip (VidScale); the aim error
    // is in pixels of the screen, so a larger picture is easier to hit.
    int scale = 1;

    // The two hunters of the goals.
    static HunterModel newcomer() { return {}; }
    static HunterModel practiced()
    {
        HunterModel h;
        h.aimErrorPx = 3;
        h.aimAtHeart = true;
        return h;
    }
};

// One configuration of hunts.
struct HuntSetup {
    int world = 0;  // 0..3
    int skill = 0;  // 0..2
    Outfit outfit = Outfit::Quick;
    HunterModel hunter;
};

// Ticks of a stand day: 6:00 AM to 7:00 PM less the hour's walk, in 5-minute ticks.
inline constexpr int kStandDayTicks = 144;

// What one hunt came to.
struct HuntTally {
    int days = 0;            // hunt days begun (Monday .. Friday)
    int standTicks = 0;      // encounter ticks spent at a stand (5 game minutes each)
    int seen = 0;            // animals that came into range
    int seenQuarry = 0;      // of them the hunted species
    int seenLawful = 0;      // of them game animals of an open tag
    int noticed = 0;         // animals the hunter noticed
    int shots = 0;           // shots fired
    int kills = 0;
    int wounds = 0;          // wounds that sent the hunter tracking
    int misses = 0;
    int held = 0;            // animals the hunter looked at and did not shoot
    int unlawfulSeen = 0;    // of the animals he looked at, those that end in jail when shot
    int tracked = 0;         // tracking searches at the new stand
    int found = 0;           // of them the animal found again
    int strangersShot = 0;   // non-game animals shot at
    int tagsHeld = 0;        // tags held at the start
    int tagsFilled = 0;      // tags at their limit at the end
    int firstKillDay = 0;    // 1 Monday .. 5 Friday; 0: none
    int fillTicks = -1;      // stand ticks before the last tag was filled; -1: never
    bool taken = false;      // at least one animal on a tag (the game's success)
    bool filled = false;     // every tag filled
    bool jail = false;
    int money = 0;           // at the end
    int errors = 0;          // file errors the rules reported (must stay 0)
};

// The sums over many hunts of one configuration, and the hunts themselves
// (for the intervals).
struct Summary {
    HuntSetup setup;
    int hunts = 0;
    double days = 0, standDays = 0;
    double seen = 0, seenQuarry = 0, seenLawful = 0, noticed = 0, shots = 0, kills = 0, wounds = 0, misses = 0, held = 0,
           unlawfulSeen = 0;
    double tracked = 0, found = 0, strangersShot = 0, tagsFilled = 0, money = 0;
    int taken = 0, filled = 0, jail = 0, errors = 0, mondayKill = 0;
    int startMoney = 0;     // money when the hunt starts (after the outfit and tags)
    int clothingScore = 0;  // ClothingScore of the outfit
    QString quarry;         // the tags held at the start
    QString weapons;        // the fitting weapons taken for them
    std::vector<HuntTally> each;
    void add(const HuntTally& t);
    void merge(const Summary& o);
    double perHunt(double v) const { return hunts ? v / hunts : 0; }
    double share(int n) const { return hunts ? 100.0 * n / hunts : 0; }
    // Animals seen per day spent at a stand (144 ticks).
    double seenPerStandDay() const { return standDays > 0 ? seen / standDays : 0; }
    double seenPerDay() const { return days > 0 ? seen / days : 0; }
};

// A measured figure with its 95 % interval.
struct Estimate {
    double value = 0, low = 0, high = 0;
};
// The share of hunts (percent) for which `pick` holds (Wilson interval).
Estimate shareOf(const Summary& s, const std::function<bool(const HuntTally&)>& pick);
// The mean of a figure per hunt.
Estimate meanOf(const Summary& s, const std::function<double(const HuntTally&)>& figure,
                const std::function<bool(const HuntTally&)>& counted = {});
// Sum of x over sum of y, over the hunts (a ratio; delta-method interval).
Estimate ratioOf(const Summary& s, const std::function<double(const HuntTally&)>& x,
                 const std::function<double(const HuntTally&)>& y, double scale = 1);

// Plays hunts of one configuration over a content root (a folder holding
// data\, Vmain\ and install\Dbase\). The outfit and its tags are bought once
// through the store and the licence desk; each hunt then starts from a copy.
class Simulator {
public:
    // The content root as a host folder; the installation tables are copied
    // from its install\ templates into a folder of the simulator's own.
    explicit Simulator(const QString& contentFolder);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // False with a message when the content cannot be used.
    bool ready() const;
    QString problem() const;

    // Plays `hunts` hunts of the configuration with seeds seed, seed + 1 ...
    Summary run(const HuntSetup& setup, int hunts, quint64 seed);
    HuntTally playOne(const HuntSetup& setup, quint64 seed);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// The world names of the base set, by number.
QString worldName(int world);
QString skillName(int skill);

// One goal line: `goal <name> <skill> <world> <measured> <band> PASS|FAIL`.
struct GoalLine {
    QString name;
    int skill = 0, world = 0;
    Estimate measured;
    double low = -1e18, high = 1e18;  // the band
    QString unit;                      // "%", "" or " min"
    bool none = false;                 // no band for this skill: always passes
    // A comparison of two figures that may well be equal ("never worse"):
    // it passes when the difference is not shown to be above 0 (its
    // interval reaches 0) and stays under the band's bound.
    bool noFall = false;
    bool pass() const
    {
        if (none)
            return true;
        if (noFall)
            return measured.low <= 0 && measured.value <= high;
        return measured.low >= low && measured.high <= high;
    }
    QString bandText() const;
    QString text() const;
};

// Everything a goals run measured.
struct GoalRun {
    std::vector<Summary> newcomer, practiced, careless, noGear, bestGear;
    std::vector<Summary> aim;  // the newcomer at each aim error of kAimSweep
    std::vector<GoalLine> lines;
    QString runLine;
    bool allPass() const;
};
inline constexpr std::array<double, 7> kAimSweep{{16, 12, 8, 6, 4, 3, 2}};

// Plays the goals' hunts on `threads` threads (one simulator each) and
// judges them. `scale` multiplies the number of hunts.
GoalRun runGoals(const QString& content, double scale, quint64 seed, int threads, int onlyWorld, int onlySkill,
                 const std::function<void(int, int)>& progress);
std::vector<GoalLine> judgeGoals(const GoalRun& run);

// The report: a Markdown page with the goal table, the tables of every
// configuration and the plots beside it.
QString markdownReport(const GoalRun& run);
// Draws the three plots into the folder; false when a file cannot be written.
bool writePlots(const GoalRun& run, const QString& folder);

}  // namespace rw::balance

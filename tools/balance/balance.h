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
// quality); the hunter's own hands and habits are these.
struct HunterModel {
    // 0: the weapon whose ratings for the quarry lie nearest 7 at all three
    // ranges (the fitting weapon); 1..9: always that weapon.
    int weapon = 0;
    // Chance, before each tick with no animal near, that the hunter sounds
    // his call (when he carries one).
    double callRate = 0.25;
    // Seconds from an animal's coming to the hunter turning to its spot.
    double reactionSec = 20;
    // Standard deviation, per axis, of the shot around the centre of the
    // vital zone (heart and lungs), in pixels of the clip at scale 1.
    double aimErrorPx = 8;
    // Chance that the hunter identifies the animal before he shoots: one who
    // does holds his fire on anything he holds no open tag for.
    double identify = 1.0;
    // Whether he glasses with his optics raised while he waits.
    bool optics = true;
    // The whole-number enlargement of the clip (VidScale); the aim error
    // is in pixels of the screen, so a larger picture is easier to hit.
    int scale = 1;
};

// One configuration of hunts.
struct HuntSetup {
    int world = 0;  // 0..3
    int skill = 0;  // 0..2
    Outfit outfit = Outfit::Quick;
    HunterModel hunter;
};

// What one hunt came to.
struct HuntTally {
    int days = 0;            // hunt days begun (Monday .. Friday)
    int standTicks = 0;      // encounter ticks spent at a stand (5 game minutes each)
    int seen = 0;            // animals that came into range
    int seenQuarry = 0;      // of them the hunted species
    int shots = 0;           // shots fired
    int kills = 0;
    int wounds = 0;          // wounds that sent the hunter tracking
    int misses = 0;
    int held = 0;            // animals the hunter looked at and did not shoot
    int tracked = 0;         // tracking searches at the new stand
    int found = 0;           // of them the animal found again
    int strangersShot = 0;   // non-game animals shot at
    int tagsFilled = 0;      // tags at their limit at the end
    bool taken = false;      // at least one animal on a tag (the game's success)
    bool filled = false;     // at least one tag filled
    bool jail = false;
    int money = 0;           // at the end
    int errors = 0;          // file errors the rules reported (must stay 0)
};

// The sums over many hunts of one configuration.
struct Summary {
    HuntSetup setup;
    int hunts = 0;
    double days = 0, standDays = 0;
    double seen = 0, seenQuarry = 0, shots = 0, kills = 0, wounds = 0, misses = 0, held = 0;
    double tracked = 0, found = 0, strangersShot = 0, tagsFilled = 0, money = 0;
    int taken = 0, filled = 0, jail = 0, errors = 0;
    int startMoney = 0;     // money when the hunt starts (after the outfit and tags)
    int clothingScore = 0;  // ClothingScore of the outfit
    QString quarry;         // the tags held at the start
    QString weapons;        // the fitting weapons taken for them
    void add(const HuntTally& t);
    double perHunt(double v) const { return hunts ? v / hunts : 0; }
    double share(int n) const { return hunts ? 100.0 * n / hunts : 0; }
    // Animals seen per day spent at a stand (13 hours of ticks).
    double seenPerStandDay() const { return standDays > 0 ? seen / standDays : 0; }
    double seenPerDay() const { return days > 0 ? seen / days : 0; }
};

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

// The goals the content is tuned for.
struct Goal {
    int skill;
    double low, high;  // percent of hunts with at least one tag filled
};
inline constexpr std::array<Goal, 3> kFillGoals{{{0, 70, 90}, {1, 50, 75}, {2, 30, 55}}};
inline constexpr double kSeenLow = 3, kSeenHigh = 12;  // animals seen per day at a stand
inline constexpr double kJailHigh = 5;                 // percent of hunts, for a hunter who identifies

// The report: a Markdown table of every summary (and the goal check) and a
// plot of the share of hunts with a tag filled.
// `reaction` holds runs of one configuration with other reaction times.
QString markdownReport(const std::vector<Summary>& rows, const std::vector<Summary>& careless,
                       const std::vector<Summary>& reaction, const QString& runLine);
// Draws the plot; false when the file cannot be written.
bool writePlot(const std::vector<Summary>& rows, const QString& pngPath);

}  // namespace rw::balance

/*
 * Looks up the game's fixed names and units, reads values from the content's data files and
 * derives scores, the screen layout and aiming data from them. Most results go into the shared
 * GameState, whose PlayExpansion flag chooses between two sets of weapons, worlds and aiming data.
 * File readings run under a trap that reports a failure by the file's path. EquipmentScores relies
 * on the values that UnequippedValues stores, so those must be loaded first.
 */
#include "core/reference.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/value_reader.h"

#include <array>

namespace rw {

namespace {

// Entry 0 stands for no weapon, so weapons 1 to 9 index the list directly. Worlds and skills count
// from 0 and have no such entry.
constexpr std::array<const char*, 10> kBaseWeapons = {
    "No Weapon Selected", ".257 Rifle", ".280 Rifle", ".300 Rifle", ".338 Rifle",
    "44 Magnum Handgun", "12 Gauge Shotgun", ".54 Black Powder Rifle", "Aluminum Bow", "Recurve Bow"};
constexpr std::array<const char*, 10> kExpansionWeapons = {
    "No Weapon Selected", ".243 Rifle", ".308 Rifle", "7mm Magnum", "8mm Magnum",
    ".358 Bolt Action Pistol", "30-30 Lever Gun", "45-70 Sharps Rifle", "Aluminum Bow", "Recurve Bow"};
constexpr std::array<const char*, 4> kBaseWorlds = {"Piedmont", "Dakota", "Bitterroot", "Yukon"};
constexpr std::array<const char*, 4> kExpansionWorlds = {"Piedmont", "Dakota", "Teton", "Yukon"};
constexpr std::array<const char*, 3> kSkills = {"Beginner", "Experienced", "Advanced"};

struct SpeciesEntry {
    const char* name;
    const char* unit;
};
// Species count from 1 but this table has no entry for 0, so lookups subtract one: species 9 is
// entry 8, the elk.
constexpr std::array<SpeciesEntry, 16> kSpecies = {{
    {"Bighorn Sheep", "Curl (in inches)"},
    {"Bison", "Sq. Ft."},
    {"Black Bear", "Sq. Ft."},
    {"Brown Bear", "Sq. Ft."},
    {"Caribou", "Rack Spread (in inches)"},
    {"Cougar", "Sq. Ft."},
    {"Blacktail Deer", "Points"},
    {"Coyote", "Sq. Ft."},
    {"Elk", "Points"},
    {"Grizzly Bear", "Sq. Ft."},
    {"Moose", "Rack Spread (in inches)"},
    {"Mountain Goat", "Sq. Ft."},
    {"Mule Deer", "Points"},
    {"Pronghorn", "Horn Size (in inches)"},
    {"Turkey", "Beard (in inches)"},
    {"Whitetail Deer", "Points"},
}};

// AimingTable copies these into AimOffX, AimOffY and ShotsPerLoad.
struct Aim {
    int x, y, rounds;
};
// By weapon 1..9: base set, expansion set.
constexpr std::array<Aim, 9> kBaseAim = {{{159, 65, 6}, {159, 65, 6}, {159, 65, 6}, {159, 65, 6},
                                          {153, 94, 6}, {160, 77, 3}, {148, 132, 1}, {47, 163, 5},
                                          {135, 162, 5}}};
constexpr std::array<Aim, 9> kExpansionAim = {{{159, 65, 6}, {159, 65, 6}, {159, 65, 6}, {159, 65, 6},
                                               {160, 61, 3}, {168, 116, 6}, {151, 127, 1}, {46, 161, 5},
                                               {154, 130, 5}}};

// A number outside the list gives an empty string, so callers need no range check of their own.
template <std::size_t N>
QString pick(const std::array<const char*, N>& list, int i)
{
    return i >= 0 && i < static_cast<int>(N) ? QString::fromLatin1(list[static_cast<std::size_t>(i)]) : QString();
}

// The host path of a content data file, named once for the reading and for
// the report of a failure.
QString dataPath(const GameState& gs, const QString& name)
{
    return hostPath(ContentPath(gs, QStringLiteral("data\\") + name));
}

}  // namespace

// One number can mean different weapons: 3 is ".300 Rifle" in the base set and "7mm Magnum" in the
// expansion.
QString WeaponName(const GameState& gs, int weapon)
{
    return gs.PlayExpansion ? pick(kExpansionWeapons, weapon) : pick(kBaseWeapons, weapon);
}

QString WorldName(const GameState& gs, int world)
{
    return gs.PlayExpansion ? pick(kExpansionWorlds, world) : pick(kBaseWorlds, world);
}

QString SkillName(const GameState& gs) { return pick(kSkills, gs.Skill); }

QString TrophyUnitOf(int species)
{
    if (species < 1 || species > 16)
        return {};
    return QString::fromLatin1(kSpecies[static_cast<std::size_t>(species - 1)].unit);
}

QString SpeciesNameOf(int species)
{
    if (species < 1 || species > 16)
        return QStringLiteral("Non-Game Animal");
    return QString::fromLatin1(kSpecies[static_cast<std::size_t>(species - 1)].name);
}

// Besides returning the name it sets gs.TrophyUnit, which TrophyRecordFields relies on. A species
// outside 1 to 16 leaves the earlier unit standing. SpeciesNameOf gives the name without this
// effect.
QString SpeciesName(GameState& gs, int species)
{
    if (species >= 1 && species <= 16)
        gs.TrophyUnit = TrophyUnitOf(species);
    return SpeciesNameOf(species);
}

QString ContentPath(const GameState& gs, const QString& relative) { return gs.ContentRoot + relative; }

QString TablePath(const GameState& gs, const QString& name) { return gs.InstallDir + gs.DbaseDir + name; }

void WeaponRating(GameState& gs, Messages& msg)
{
    // Numbers above the sixteen species get a fixed rating, and no file is read.
    if (gs.Species > 16) {
        gs.WeaponRating = -255;
        return;
    }
    // The limit is written back to the game state, so later users of RangeBand see the lowered
    // value too.
    if (gs.RangeBand > 2)
        gs.RangeBand = 2;
    const QString path = dataPath(gs, QStringLiteral("weptab.csv"));
    underFileTrap(msg, path, [&] {
        ValueReader r = ValueReader::open(path);
        // The file holds nine weapon lines for each range band. Weapon 3 in band 1 skips 2 + 9 =
        // 11 lines and reads the twelfth.
        const int k = (gs.Weapon - 1) + 9 * gs.RangeBand;
        for (int i = 0; i < k; ++i)
            r.skipLine();
        // Each value overwrites the last, and the final one stays. Two values come before those of
        // the species, so species 1 takes the third.
        for (int i = 0; i < gs.Species + 2; ++i)
            gs.WeaponRating = r.readInt();
    });
}

Int ItemValue(const GameState& gs, Messages& msg, int item)
{
    Int value = 0;
    const QString path = dataPath(gs, QStringLiteral("items.csv"));
    underFileTrap(msg, path, [&] {
        ValueReader r = ValueReader::open(path);
        // Item n is on line n + 1. Numbers outside 1 to 254 skip nothing and read the first line.
        if (item > 0 && item < 255)
            for (int i = 0; i < item; ++i)
                r.skipLine();
        // World 0 takes the first value of the line, world 3 the fourth.
        for (int i = 0; i < gs.World + 1; ++i)
            value = r.readInt();
    });
    return value;
}

Int ToolValue(const GameState& gs, Messages& msg, int item)
{
    Int value = 0;
    const QString path = dataPath(gs, QStringLiteral("tools.csv"));
    underFileTrap(msg, path, [&] {
        ValueReader r = ValueReader::open(path);
        // Tools are found by the number that starts their line, not by position. A tool that is
        // not listed gives 0.
        while (!r.atEnd()) {
            const Int number = r.readInt();
            if (number == item) {
                for (int i = 0; i < gs.HuntSpecies; ++i)
                    value = r.readInt();
                // Leaves only the trapped reading; the value found is returned below.
                return;
            }
            if (!r.atEnd())
                r.skipLine();
        }
    });
    return value;
}

void UnequippedValues(GameState& gs, Messages& msg)
{
    const QString path = dataPath(gs, QStringLiteral("notequip.csv"));
    underFileTrap(msg, path, [&] {
        ValueReader r = ValueReader::open(path);
        // Each world has sixteen values, one per slot, so world 2 passes over the first 32.
        for (int i = 0; i < 16 * gs.World; ++i)
            (void)r.readInt();
        for (int slot = 1; slot <= 16; ++slot) {
            gs.UnequipVal[slot] = r.readInt();
            gs.UnequipVal[slot] = gs.UnequipVal[slot] * 2;
        }
    });
}

void EquipmentScores(GameState& gs, Messages& msg)
{
    gs.ClothingScore = 0;
    gs.ToolScore = 0;
    // Slots 1 to 6 and 12 to 16 count as clothing and 9 to 11 as tools; 7 and 8 add to neither
    // score.
    for (int slot = 1; slot <= 16; ++slot) {
        const bool clothing = (slot >= 1 && slot <= 6) || (slot >= 12 && slot <= 16);
        const bool tool = slot >= 9 && slot <= 11;
        if (!clothing && !tool)
            continue;
        const int item = gs.Equip[slot];
        // An empty slot counts with the value from UnequippedValues. A filled one has its file
        // opened and read anew for each slot.
        const Int value = item == 0 ? gs.UnequipVal[slot] : (clothing ? ItemValue(gs, msg, item) : ToolValue(gs, msg, item));
        Int& score = clothing ? gs.ClothingScore : gs.ToolScore;
        // Values too large for the sum are damaged content: the file they
        // came from is reported and the scores keep the sum so far.
        const long long sum = static_cast<long long>(score.value()) + value.value();
        // The sum is made in a wider type so that it can be tested before it is stored: 32000 +
        // 1000 = 33000 is over the limit and ends the scoring, leaving later slots uncounted.
        if (sum < -32768 || sum > 32767) {
            const QString file = item == 0 ? QStringLiteral("notequip.csv")
                                           : (clothing ? QStringLiteral("items.csv") : QStringLiteral("tools.csv"));
            reportFileError(msg, RuntimeError(err::Overflow), dataPath(gs, file));
            return;
        }
        score = Int(sum);
    }
}

void Layout(GameState& gs)
{
    // The screen width is in twips, so the pixel limits below are multiplied by the twips per
    // pixel. At 15 twips, 1024 pixels are 15360.
    const long long w = gs.ScreenW;
    const long long t = gs.TwipsX;
    auto set = [&](int top, int width, int height, const char* letter) {
        gs.DialogTop = Int(top * t);
        gs.DialogWidth = Int(width * t);
        gs.DialogHeight = Int(height * t);
        gs.ArtRes = QString::fromLatin1(letter);
        gs.PanoRes = gs.ArtRes;
    };
    // Every width gets a layout: the largest one that fits it, and the
    // 640 one below 640 pixels. A 1000 x 700 screen, or 1280 pixels at
    // 150 % scaling (853 logical), would otherwise get no resolution letter
    // and find no picture and no panorama.
    if (w >= 1024 * t)
        set(156, 1014, 607, "1");
    else if (w >= 800 * t)
        set(127, 790, 468, "8");
    else
        set(106, 630, 369, "6");
}

void AimingTable(GameState& gs)
{
    const int w = gs.Weapon;
    // Any other weapon number, 0 included, leaves the earlier aiming values as they are.
    if (w < 1 || w > 9)
        return;
    const Aim& a = gs.PlayExpansion ? kExpansionAim[static_cast<std::size_t>(w - 1)]
                                    : kBaseAim[static_cast<std::size_t>(w - 1)];
    gs.AimOffX = a.x;
    gs.AimOffY = a.y;
    gs.ShotsPerLoad = a.rounds;
}

// Waits until more than n millionths of a day have passed, one of them being 0.0864 seconds.
void Wait(Clock& clock, int n)
{
    auto millionths = [&clock] {
        const QTime t = clock.now().time();
        // The clock is cut to whole seconds, so the count moves in steps of 11 or 12. With n = 5
        // the wait ends at the next change of second, with n = 20 at the second one.
        return static_cast<long long>(t.msecsSinceStartOfDay() / 1000) * 1000000LL / 86400LL;
    };
    const long long start = millionths();
    while (true) {
        // Called on every pass, before the time is read again.
        clock.spin();
        long long now = millionths();
        // Past midnight the time of day starts again from zero; count on
        // rather than waiting for a day.
        if (now < start)
            now += 1000000LL;
        if (now - start > n)
            return;
    }
}

}  // namespace rw

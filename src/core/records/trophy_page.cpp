/*
 * Turns a finished kill into the texts of the trophy page and pays a sponsor's award for a heavy
 * animal. LoadTrophyPage reads the price list first and goes no further if that fails; Examineshot
 * then does the rest. It writes the enlarged size and weight back to the game state, so it must
 * run once per kill, as a second run would enlarge them again.
 */
#include "core/records/trophy_page.h"

#include "core/file_report.h"
#include "core/outfitting/money.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/value_reader.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rw {

std::optional<TagCosts> ReadTagCosts(const GameState& gs, Messages& messages)
{
    const QString path = ContentPath(gs, QStringLiteral("data\\tagcost.csv"));
    TagCosts cost{};
    const bool ok = underFileTrap(messages, path, [&] {
        ValueReader r = ValueReader::open(hostPath(path));
        for (int& c : cost)
            c = r.readInt();
    });
    if (!ok)
        return std::nullopt;
    return cost;
}

bool MeasuredInPoints(int species) { return species == 7 || species == 9 || species == 13 || species == 16; }

int AddAwardMoney(GameState& gs, long long amount)
{
    const int before = gs.Money;
    // The difference is what the purse really gained, which is less than amount when the cap holds
    // Money down.
    return addMoney(gs, amount) - before;
}

int SponsorAward(int tagCost, double r)
{
    const float price = static_cast<float>(tagCost);
    // The draw adds up to a twentieth of the tag price, rounded down: a cost of 100 and r = 0.5
    // give 2.5, so 2, and 102 in all.
    const float bonus = static_cast<float>(r) * (price / 20.0f);
    return static_cast<int>(std::floor(bonus)) + tagCost;
}

TrophyPageText Examineshot(GameState& gs, Random& random, const TagCosts& cost)
{
    const int species = gs.Species;
    if (!MeasuredInPoints(species))
        gs.TrophySize = gs.TrophySize * 0.2 * random.uniform() + gs.TrophySize;
    const double oldWeight = gs.TrophyWeight;
    gs.TrophyWeight = gs.TrophyWeight * 0.2 * random.uniform() + gs.TrophyWeight;

    TrophyPageText t;
    t.Playnlab = QStringLiteral("Taken by: ") + gs.HunterName;
    // Must come before the size text, since the species lookup sets the unit shown there.
    t.Animallab = SpeciesName(gs, species);
    t.Sizelab = QStringLiteral("Size: ") + fixed2Text(gs.TrophySize) + QStringLiteral(" ") + gs.TrophyUnit;
    t.Weightlab = QStringLiteral("Weight: ") + fixed2Text(gs.TrophyWeight) + QStringLiteral(" lbs");
    t.Withweplab = QStringLiteral("Weapon: ") + WeaponName(gs, gs.Weapon);
    t.inthelab = QStringLiteral("In the ") + WorldName(gs, gs.World) + QStringLiteral(" at the ") + gs.StandDesc;
    t.Atrangelab = QStringLiteral("Range: ") + plainText(gs.RangeYards) + QStringLiteral(" yards");
    t.timelab = QStringLiteral("Time: ") + dayTimeText(gs.GameTime);
    t.Skilllab = QStringLiteral("Skill: ") + SkillName(gs);

    const QString photo = ContentPath(gs, QStringLiteral("trophy\\") + gs.ClipMain + QStringLiteral(".jpg"));
    if (!gs.ClipMain.isEmpty() && QFileInfo(hostPath(photo)).isFile())
        t.photo = photo;

    // The weight was raised by up to 20 percent above, so roughly the upper half of the draws
    // pass: 600 with a draw of 0.6 becomes 672, over the limit of 660.
    if (!gs.TooMuchGun && gs.TrophyWeight > oldWeight * 0.1 + oldWeight) {
        // The price list has a place for every species number the page can show.
        const int price = species >= 0 && species < int(cost.size()) ? cost[std::size_t(species)] : 0;
        t.award = true;
        t.awardDollars = SponsorAward(price, random.uniform());
        t.Sponsorlab = QStringLiteral("Congratulations! Brightfen helps sponsor your next hunt with an award of $")
                       + plainText(t.awardDollars);
        AddAwardMoney(gs, t.awardDollars);
    }
    return t;
}

std::optional<TrophyPageText> LoadTrophyPage(GameState& gs, Messages& messages, Random& random)
{
    const std::optional<TagCosts> cost = ReadTagCosts(gs, messages);
    if (!cost)
        return std::nullopt;
    return Examineshot(gs, random, *cost);
}

}  // namespace rw

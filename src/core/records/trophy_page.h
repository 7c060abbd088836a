#pragma once
// The trophy page's rules: the tag prices it keeps, the raise of size and
// weight when the page is shown, the texts of its labels, the photograph and
// the sponsor award. The page itself (records/shotdata.h) only shows them.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>

#include <array>
#include <optional>

namespace rw {

// Tag price per species, indexes 0..16, read from ContentRoot + "data\tagcost.csv".
using TagCosts = std::array<int, 17>;

// Reads the 17 prices; a failure is reported ("Error Test") and gives nothing.
std::optional<TagCosts> ReadTagCosts(const GameState& gs, Messages& messages);

// The species measured in points (the deer and the elk) keep their size.
bool MeasuredInPoints(int species);

// Adds an award or a prize to Money, holding it at the cap rather than
// overflowing (the purse is a 16-bit number); returns what was really added.
int AddAwardMoney(GameState& gs, long long amount);

// What the page shows once it has examined the shot.
struct TrophyPageText {
    QString Playnlab, Animallab, Sizelab, Weightlab, Withweplab, inthelab, Atrangelab, timelab, Skilllab;
    QString photo;       // game path of the photograph, empty when there is none
    bool award = false;  // Sponsorlab and Sponsorimg shown
    int awardDollars = 0;
    QString Sponsorlab;
};

// The award for a species' tag price and a uniform draw in [0, 1): the
// price plus Int(r x price / 20), worked out in single precision as the game
// does, so a price of 250 gives 250..262.
int SponsorAward(int tagCost, double r);

// Examineshot: raises TrophySize (unless measured in points) and
// TrophyWeight, fills the labels, looks for the photograph and, when the
// weight rose by more than a tenth and TooMuchGun is false, pays the award
// into Money. Draws come from `random` in the order they are used.
TrophyPageText Examineshot(GameState& gs, Random& random, const TagCosts& cost);

// The whole loading of the page: the prices, then Examineshot. When the price
// file fails, the failure is reported and nothing else happens (no raise, no
// award): the result is empty and the page keeps its designed labels.
std::optional<TrophyPageText> LoadTrophyPage(GameState& gs, Messages& messages, Random& random);

// The message shown when the page cannot be printed.
inline constexpr const char* kTrophyPrintFailed = "The Trophy page can't be printed.";

}  // namespace rw

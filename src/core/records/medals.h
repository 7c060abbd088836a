#pragma once
// Medals of the record book: each trophy's size against the sizes the
// content can give its species (the clip sets of every world's video table,
// the largest raised by the trophy page's 20 % unless the species is measured
// in points). Worked out whenever the book is shown; nothing is stored, the
// trophy book keeps its nine fields. Also the book's filters, its orders by
// score and by day and time, and its totals.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace rw {

enum class TrophyMedal { None = 0, Bronze, Silver, Gold, Diamond };
inline constexpr int kMedalKinds = 5;  // None .. Diamond

// "Bronze", "Silver", "Gold", "Diamond"; "No medal" for none.
QString MedalName(TrophyMedal m);

// The smallest and the largest size a species' trophy can have (in the
// species' unit), from the content.
struct ScoreRange {
    double low = 0;
    double high = 0;
};

// The share of the range from which each medal is given (docs/records.md).
inline constexpr std::array<double, 4> kMedalShares{0.25, 0.50, 0.75, 0.95};

// The lowest score, in hundredths (the book keeps two decimals), that earns
// each medal from bronze to diamond.
std::array<long long, 4> MedalThresholds(const ScoreRange& range);

// The medal of a score: the highest one whose threshold the score (rounded to
// hundredths) reaches. No range known: no medal.
TrophyMedal MedalOf(const std::optional<ScoreRange>& range, double score);

// The ranges of species 1..16 (index = species; index 0 unused).
using ScoreRanges = std::array<std::optional<ScoreRange>, 17>;
// Adds one clip set of the content to the ranges.
void AddClipSize(ScoreRanges& ranges, int species, double size);
// The largest clip size raised as the trophy page raises it (not for the
// species measured in points).
void FinishRanges(ScoreRanges& ranges);
// The medal of a species' score (species 1..16; any other has none), e.g.
// MedalOf(SpeciesScoreRanges(gs, messages), gs.Species, gs.TrophySize).
TrophyMedal MedalOf(const ScoreRanges& ranges, int species, double score);
// Read from every world's video table in the installation folder (both
// content sets: a book holds trophies of both). A missing table is skipped.
ScoreRanges SpeciesScoreRanges(const GameState& gs, Messages& messages);

// The species number 1..16 of a species name in the book, 0 for none.
int SpeciesOfName(const QString& name);

// One trophy of the book as the book shows it.
struct TrophyEntry {
    QStringList cells;  // the nine fields
    int species = 0;
    int recorded = 0;   // the place in the book (recorded order)
    double score = 0;   // the size's number
    TrophyMedal medal = TrophyMedal::None;
    double share = -1;  // where the score sits in the species' range, -1 unknown
};
// Parses the rows of TrophyRows (tab-joined fields) and gives each its medal.
std::vector<TrophyEntry> TrophyEntries(const QStringList& rows, const ScoreRanges& ranges, int firstRecorded = 0);
// Every trophy of the book, species 1..16 each in recorded order.
std::vector<TrophyEntry> AllTrophyEntries(const GameState& gs, Messages& messages, const ScoreRanges& ranges);

// What the book shows. species 0 is every species; world empty every world;
// no medal kind set every medal.
struct TrophyFilter {
    int species = 0;
    QString world;
    std::optional<TrophyMedal> medal;
    bool operator==(const TrophyFilter&) const = default;
};
bool Matches(const TrophyFilter& f, const TrophyEntry& e);
std::vector<TrophyEntry> Filtered(const std::vector<TrophyEntry>& entries, const TrophyFilter& f);

// Recorded order; score (highest first: the place in the species' range,
// then the size); day and time of the kill (earliest first).
enum class TrophyOrder { Recorded, Score, DayTime };
void SortEntries(std::vector<TrophyEntry>& entries, TrophyOrder order);

struct TrophyTotals {
    int trophies = 0;
    std::array<int, kMedalKinds> medals{};  // by TrophyMedal
    // The best trophy (by score) of each species that has one, species order.
    std::vector<TrophyEntry> best;
};
TrophyTotals TotalsOf(const std::vector<TrophyEntry>& entries);
// "5 trophies: 1 Diamond, 2 Gold, 1 Silver, 0 Bronze, 1 No medal".
QString TotalsText(const TrophyTotals& t);

}  // namespace rw

/*
 * Rates trophies against the sizes the content allows and prepares them for the record book.
 * SpeciesScoreRanges gathers the smallest and largest clip size of each species, and TrophyEntries
 * uses these ranges to turn text rows into entries with a medal and a share of the range.
 * Filtering, sorting and totals then work on those entries alone and read no files. Ranges are
 * indexed by species number, so slot 0 stays empty and stands for no known species.
 */
#include "core/records/medals.h"

#include "core/paths.h"
#include "core/records/record_book.h"
#include "core/records/trophy_page.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rw {

QString MedalName(TrophyMedal m)
{
    switch (m) {
    case TrophyMedal::Bronze: return QStringLiteral("Bronze");
    case TrophyMedal::Silver: return QStringLiteral("Silver");
    case TrophyMedal::Gold: return QStringLiteral("Gold");
    case TrophyMedal::Diamond: return QStringLiteral("Diamond");
    case TrophyMedal::None: break;
    }
    return QStringLiteral("No medal");
}

namespace {
// Scores are compared as whole hundredths, so a 17.5 held as 17.4999999 still counts as 1750.
long long hundredths(double v) { return std::llround(v * 100.0); }
}  // namespace

// For a range of 10 to 20 the thresholds are 1250, 1500, 1750 and 1950. A range of a single size
// has width 0, so all four are equal and a score that reaches it earns the highest medal.
std::array<long long, 4> MedalThresholds(const ScoreRange& range)
{
    std::array<long long, 4> t{};
    const double width = std::max(0.0, range.high - range.low);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The first whole hundredth at or above the share; the small margin
        // keeps a share that is a whole hundredth from rounding up past it.
        const double edge = (range.low + kMedalShares[i] * width) * 100.0;
        t[i] = static_cast<long long>(std::ceil(edge - 1e-6));
    }
    return t;
}

TrophyMedal MedalOf(const std::optional<ScoreRange>& range, double score)
{
    if (!range || !std::isfinite(score))
        return TrophyMedal::None;
    const std::array<long long, 4> t = MedalThresholds(*range);
    const long long s = hundredths(score);
    TrophyMedal m = TrophyMedal::None;
    // The thresholds never fall from one to the next, so the last one reached is the highest
    // medal. Adding 1 to the index relies on TrophyMedal listing its kinds in the order of
    // kMedalShares, after None.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (s >= t[i])
            m = static_cast<TrophyMedal>(i + 1);
    return m;
}

void AddClipSize(ScoreRanges& ranges, int species, double size)
{
    // Written as !(size > 0) so that a NaN is turned away together with zero and negative sizes.
    // One bad size let in would shift every threshold of the species.
    if (species < 1 || species > 16 || !(size > 0) || !std::isfinite(size))
        return;
    auto& r = ranges[std::size_t(species)];
    if (!r)
        r = ScoreRange{size, size};
    r->low = std::min(r->low, size);
    r->high = std::max(r->high, size);
}

// Must run once, after the last clip size: a largest clip of 10 becomes 12, and a second run would
// make it 14.4. The low end is not raised.
void FinishRanges(ScoreRanges& ranges)
{
    for (int s = 1; s <= 16; ++s)
        if (auto& r = ranges[std::size_t(s)]; r && !MeasuredInPoints(s))
            r->high *= 1.2;
}

TrophyMedal MedalOf(const ScoreRanges& ranges, int species, double score)
{
    if (species < 1 || species > 16)
        return TrophyMedal::None;
    return MedalOf(ranges[std::size_t(species)], score);
}

namespace {
// The world letters of both content sets: P, D, B, Y and T.
QStringList worldLetters()
{
    QStringList letters;
    // A scratch GameState is switched between the two content sets, so the player's own state is
    // not touched. Letters found in both sets are kept once, which saves reading a table twice.
    for (const int expansion : {0, -1}) {
        GameState g;
        g.PlayExpansion = expansion;
        for (int w = 0; w <= 3; ++w) {
            const QString l = WorldName(g, w).left(1);
            if (!l.isEmpty() && !letters.contains(l))
                letters << l;
        }
    }
    return letters;
}
}  // namespace

ScoreRanges SpeciesScoreRanges(const GameState& gs, Messages& messages)
{
    ScoreRanges ranges;
    namespace video = schema::video;
    for (const QString& letter : worldLetters()) {
        const QString table = video::file(letter);
        if (!QFileInfo::exists(hostPath(TablePath(gs, table))))
            continue;
        withTable(gs, messages, table, [&](DataTable& t) {
            while (!t.eof()) {
                AddClipSize(ranges, int(intField(t, video::Animalnum)), leadingNumber(t.text(video::Size)));
                t.moveNext();
            }
        });
    }
    // Raised only after all worlds are read, because a later table may still hold a larger clip.
    FinishRanges(ranges);
    return ranges;
}

int SpeciesOfName(const QString& name)
{
    const QString n = name.trimmed();
    for (int s = 1; s <= 16; ++s)
        if (SpeciesNameOf(s).compare(n, Qt::CaseInsensitive) == 0)
            return s;
    return 0;
}

std::vector<TrophyEntry> TrophyEntries(const QStringList& rows, const ScoreRanges& ranges, int firstRecorded)
{
    std::vector<TrophyEntry> out;
    out.reserve(std::size_t(rows.size()));
    for (const QString& line : rows) {
        TrophyEntry e;
        e.cells = line.split(QLatin1Char('\t'));
        // Short rows are padded and long ones cut to the fixed number of fields, so the later
        // reads of cells 2, 4 and 7 stay within the list.
        while (e.cells.size() < kTrophyFields)
            e.cells << QString();
        e.cells = e.cells.mid(0, kTrophyFields);
        e.species = SpeciesOfName(e.cells[0]);
        e.recorded = firstRecorded + int(out.size());
        e.score = leadingNumber(e.cells[2]);
        // A name that matches no species has no range, which leaves its medal at None and its
        // share at -1.
        const auto& range = e.species > 0 ? ranges[std::size_t(e.species)] : std::nullopt;
        e.medal = MedalOf(range, e.score);
        // In a range of 10 to 20 a score of 17.5 has the share 0.75. The share is not clamped, so
        // a score above the range exceeds 1. A range of one size would divide by zero and gives 1
        // or 0 instead.
        if (range)
            e.share = range->high > range->low ? (e.score - range->low) / (range->high - range->low)
                                               : (e.score >= range->high ? 1.0 : 0.0);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<TrophyEntry> AllTrophyEntries(const GameState& gs, Messages& messages, const ScoreRanges& ranges)
{
    std::vector<TrophyEntry> all;
    const std::vector<QStringList> rows = TrophyRowsBySpecies(gs, messages);
    for (int s = kFirstSpecies; s <= kLastSpecies; ++s) {
        // The count so far is passed as the first place: after three trophies of species 1, those
        // of species 2 start at 3. Places are thus unique across the book and sorting by them
        // restores this order.
        std::vector<TrophyEntry> part = TrophyEntries(rows[std::size_t(s)], ranges, int(all.size()));
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

bool Matches(const TrophyFilter& f, const TrophyEntry& e)
{
    if (f.species != 0 && e.species != f.species)
        return false;
    if (!f.world.isEmpty() && e.cells[4].trimmed().compare(f.world, Qt::CaseInsensitive) != 0)
        return false;
    // A filter set to TrophyMedal::None keeps only trophies without a medal, unlike an unset one,
    // which keeps all.
    return !f.medal || e.medal == *f.medal;
}

std::vector<TrophyEntry> Filtered(const std::vector<TrophyEntry>& entries, const TrophyFilter& f)
{
    std::vector<TrophyEntry> out;
    for (const TrophyEntry& e : entries)
        if (Matches(f, e))
            out.push_back(e);
    return out;
}

namespace {
// True when a is the better trophy: higher in its species' range, then larger.
bool better(const TrophyEntry& a, const TrophyEntry& b)
{
    // Comparing shares first lets species measured in different units be ranked together; the raw
    // score only breaks ties.
    if (a.share != b.share)
        return a.share > b.share;
    return a.score > b.score;
}
}  // namespace

void SortEntries(std::vector<TrophyEntry>& entries, TrophyOrder order)
{
    const auto recorded = [](const TrophyEntry& a, const TrophyEntry& b) { return a.recorded < b.recorded; };
    switch (order) {
    case TrophyOrder::Recorded: std::stable_sort(entries.begin(), entries.end(), recorded); break;
    case TrophyOrder::Score: std::stable_sort(entries.begin(), entries.end(), better); break;
    case TrophyOrder::DayTime:
        // Entries with the same day and time keep the order they had before, as the sort is
        // stable.
        std::stable_sort(entries.begin(), entries.end(), [](const TrophyEntry& a, const TrophyEntry& b) {
            return CompareTrophyCells(7, a.cells[7], b.cells[7]) < 0;
        });
        break;
    }
}

TrophyTotals TotalsOf(const std::vector<TrophyEntry>& entries)
{
    TrophyTotals t;
    // Points into the caller's entries, which do not change during the count; the winners are
    // copied out at the end. On a full tie the earlier entry stays, and an entry of unknown
    // species counts in the totals but never as a best.
    std::array<const TrophyEntry*, 17> best{};
    for (const TrophyEntry& e : entries) {
        ++t.trophies;
        ++t.medals[std::size_t(e.medal)];
        if (e.species > 0) {
            const TrophyEntry*& b = best[std::size_t(e.species)];
            if (!b || better(e, *b))
                b = &e;
        }
    }
    for (const TrophyEntry* b : best)
        if (b)
            t.best.push_back(*b);
    return t;
}

QString TotalsText(const TrophyTotals& t)
{
    QString s = plainText(t.trophies) + (t.trophies == 1 ? QStringLiteral(" trophy: ") : QStringLiteral(" trophies: "));
    QStringList parts;
    // Listed from the highest medal down, and kinds with a count of 0 are included.
    for (const TrophyMedal m : {TrophyMedal::Diamond, TrophyMedal::Gold, TrophyMedal::Silver, TrophyMedal::Bronze, TrophyMedal::None})
        parts << plainText(t.medals[std::size_t(m)]) + QLatin1Char(' ') + MedalName(m);
    return s + parts.join(QStringLiteral(", "));
}

}  // namespace rw

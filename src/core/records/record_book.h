#pragma once
// The record book's rules: the trophy book file (one table kept in the
// installation folder for every game ever played there), the nine fields of
// a trophy record, the append after a kill, the rows of one species, the
// paging through the sixteen species and the order of the rows when the
// player sorts a column. The screen (records/record_book_screen.h) only shows them.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

inline constexpr int kTrophyFields = 9;
inline constexpr int kFirstSpecies = 1;
inline constexpr int kLastSpecies = 16;

// "Animaltype", "Hunter", "Size", "Weight", "Area", "Weapon", "Range", "Time", "Skill".
const QStringList& TrophyFieldNames();
// "Type", "Hunter", "Size", "Weight", "Location", "Weapon", "Range", "Time", "Skill".
const QStringList& TrophyHeadings();

// The nine texts written after a kill, in field order, from the values the
// trophy page left in the game state: "Elk", "Jo", "6.00 Points",
// "612.35 lbs", "Dakota", ".300 Rifle", "120 yards", "Tuesday 9:05 AM", "Beginner".
QStringList TrophyRecordFields(GameState& gs);

// Paging: 16 -> 1 forwards, 1 -> 16 backwards.
int NextSpecies(int species);
int PreviousSpecies(int species);

// The game path of the trophy book: InstallDir + DbaseDir + "trophy.isd".
QString TrophyBookPath(const GameState& gs);

// Makes sure the book can be read and written before it is used. A missing
// book is started empty. A damaged one (truncated, overwritten, not a table
// of trophies) is never written over: it is kept beside the new book as
// "trophy.isd.damaged" (then ".damaged2" ...), with its journal, and the
// player is told where.
// Returns false when no usable book could be had (the player was told why).
bool EnsureTrophyBook(const GameState& gs, Messages& messages);
// Why a book file cannot be used; empty when it is sound (host path).
QString TrophyBookProblem(const QString& hostPath);

// Records the current trophy: one new record with the nine fields, stored in
// one transaction, so a program stopped at any moment leaves either the whole
// record or none of it. False when it could not be stored (reported).
bool AppendTrophy(GameState& gs, Messages& messages);

// The rows of one species in recorded order, each the record's fields joined
// by tabs (a line for the grid).
QStringList TrophyRows(const GameState& gs, Messages& messages, int species);
// The rows of every species 1..16 (index 0 stays empty) from one reading of
// the book: the same rows TrophyRows gives each, with one report at most.
std::vector<QStringList> TrophyRowsBySpecies(const GameState& gs, Messages& messages);

// --- sorting the shown rows by a column ------------------------------------
// How a column's cells compare: names as text, skills by level, sizes and
// weights by their number, ranges by yards, times by weekday and time of day.
enum class TrophyColumnKind { Text, Skill, Number, Yards, DayTime };
TrophyColumnKind TrophyColumnKindOf(int column);
// <0, 0, >0 as a sorts before, with or after b in the column.
int CompareTrophyCells(int column, const QString& a, const QString& b);
// The order (indexes into rows) of the rows sorted by one column; equal cells
// keep their recorded order in both directions.
std::vector<int> SortedTrophyOrder(const std::vector<QStringList>& rows, int column, bool descending);

// The sort state of the grid: a click on a heading sorts by that column, a
// second click on the same heading reverses it. Every opening starts in
// recorded order (column -1).
struct TrophySort {
    int column = -1;
    bool descending = false;
    void click(int col)
    {
        descending = (col == column) ? !descending : false;
        column = col;
    }
    void reset() { *this = TrophySort{}; }
};

}  // namespace rw

#pragma once
// The record book "RecordBook": every trophy ever recorded in this
// installation, one species at a time. Opened with RecordMode 4 after a kill
// it first records the trophy; with RecordMode 3 it only browses. A click on
// a column heading sorts the shown rows by that column, a second click
// reverses the order; every opening starts in recorded order. Beside each
// trophy its medal (core/records/medals.h); above the grid the filters by
// species, world and medal, the order (recorded, best score, day and time)
// and the totals of what is shown. With no filter set the book pages through
// the species as it always has.
#include "core/records/medals.h"
#include "core/records/record_book.h"
#include "ui/game_dialog.h"

#include <QFont>
#include <QComboBox>
#include <QLabel>

#include <vector>

namespace rw {

class Grid;
class PictureButton;

class RecordBook : public GameDialog {
    Q_OBJECT
public:
    RecordBook(GameContext& ctx, QWidget* owner);

    Grid* VSFMyGrid;
    QLabel *Animallab, *Troppict;
    PictureButton *Catback, *Catnext, *Closebox;
    // The filters and the order; Totalslab the totals of the rows shown.
    QComboBox *Speciesbox, *Worldbox, *Medalbox, *Orderbox;
    QLabel* Totalslab;
    int CurSpecies = 0;  // set by the loading in both modes

    void Form_Load();
    void DoViewData(int n);
    // Sorts the shown rows by a column (0..8) as a heading click does.
    void sortByColumn(int column);
    const TrophySort& sortState() const { return m_sort; }
    const TrophyFilter& filter() const { return m_filter; }
    // Shows the rows the filter and order boxes choose (as choosing in them does).
    void showFiltered() { filtersChanged(); }
    // The medal of each shown row (grid row 1 on), as the book shows it.
    std::vector<TrophyMedal> shownMedals() const;

public slots:
    void catback_Click();
    void Catnext_Click();
    void Closebox_Click();

private:
    void showSpecies();
    void showRows();
    void markHeadings();
    void fitColumns();
    void fillFilterChoices();
    void filtersChanged();
    void showTotals();

    std::vector<QStringList> m_rows;  // the rows shown, in the chosen order (recorded order unless chosen)
    std::vector<TrophyEntry> m_entries;  // the same rows with their medals
    ScoreRanges m_ranges;                // the species' score ranges, read when the book is shown
    TrophyFilter m_filter;               // species 0 while "All species" is chosen
    TrophyOrder m_order = TrophyOrder::Recorded;
    QFont m_designFont;                 // the grid's font at the design size
    QFont m_totalsFont;                 // the totals' font at the design size
    TrophySort m_sort;
};

}  // namespace rw

#pragma once
// The record book "RecordBook": every trophy ever recorded in this
// installation, one species at a time. Opened with RecordMode 4 after a kill
// it first records the trophy; with RecordMode 3 it only browses. A click on
// a column heading sorts the shown rows by that column, a second click
// reverses the order; every opening starts in recorded order.
#include "core/records/record_book.h"
#include "ui/game_dialog.h"

#include <QFont>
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
    int CurSpecies = 0;  // set by the loading in both modes

    void Form_Load();
    void DoViewData(int n);
    // Sorts the shown rows by a column (0..8) as a heading click does.
    void sortByColumn(int column);
    const TrophySort& sortState() const { return m_sort; }

public slots:
    void catback_Click();
    void Catnext_Click();
    void Closebox_Click();

private:
    void showSpecies();
    void showRows();
    void markHeadings();
    void fitColumns();

    std::vector<QStringList> m_rows;  // the rows of the species shown, in recorded order
    QFont m_designFont;                 // the grid's font at the design size
    TrophySort m_sort;
};

}  // namespace rw

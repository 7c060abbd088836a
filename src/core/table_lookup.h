#pragma once
// The one look-up in a data table of the installation folder: open the table,
// select the records whose field equals a value, go to the first, read,
// close. A failure to open or read is the file error report ("Error Test")
// and ends the look-up there.
#include "core/checked.h"
#include "core/data_table.h"
#include "core/game_state.h"
#include "core/services.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace rw {

// The game's filter text for one equality test: Field("Hypername") = "^camp"
// for a text value, Field("Conv Name") = 12 for a number.
QString equalsFilter(const QString& field, const QVariant& value);

struct TableQuery {
    QString table;   // file name in InstallDir + DbaseDir: "Ppaths.isd"
    QString field;   // the field the records are selected by
    QVariant value;  // text or number
    QString order;   // a field to order by, or empty
};

// Opens the whole table (no selection, at its first record) and hands it to
// `read`, then closes it. Returns false when a run-time error was reported.
bool withTable(const GameState& gs, Messages& messages, const QString& table,
               const std::function<void(DataTable&)>& read);

// Opens the table, selects and goes to the first record, then hands the open
// table to `read` (which may move, filter again or read on; it finds the
// table at its end when nothing matched). The table is closed afterwards.
// Returns false when a run-time error was reported.
bool lookUp(const GameState& gs, Messages& messages, const TableQuery& query,
            const std::function<void(DataTable&)>& read);

// A whole-number field; 0 for a null.
Int intField(const DataTable& t, const QString& name);

}  // namespace rw

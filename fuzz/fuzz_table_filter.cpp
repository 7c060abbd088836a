// Table filters: any filter text applied to a real table, in any order;
// it selects rows or is refused with the game's errors (3075, 3265).
#include "core/data_table.h"
#include "core/errors.h"
#include "fuzz_support.h"

// The input is read as UTF-8 and cut at its first newline: the part before it is the order field,
// the rest is the filter. Yards, a newline and Field("ID") = 5 sort by Yards and keep one row.
// Without a newline the whole text is the filter and the order is empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    using Type = rw::DataColumn::Type;
    static const QString path = [] {
        const QString p = rw::fuzz::scratch() + QStringLiteral("Ppaths.isd");
        rw::DataTableWriter w(p, QStringLiteral("Ppaths"),
                              {{QStringLiteral("Hypername"), Type::Text},
                               {QStringLiteral("ID"), Type::Integer},
                               {QStringLiteral("sequence"), Type::Integer},
                               {QStringLiteral("Yards"), Type::Real}});
        w.addRow({"~PPOI31", 5, 3, 120.5});
        w.addRow({"~ppoi32", 6, 1, 60.0});
        w.addRow({"^camp", 7, 2, QVariant()});
        w.addRow({"\"quoted\"", -8, 0, -1e300});
        w.finish();
        return p;
    }();
    // The table stays open from one input to the next, so a run begins with the order and filter
    // that the last one left.
    static rw::DataTable table;
    static bool opened = [] {
        table.setEnabled(true);
        table.setFileName(path);
        table.open();
        return true;
    }();
    (void)opened;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = text.indexOf('\n');
    try {
        table.setOrder(split >= 0 ? text.left(split) : QString());
    } catch (const rw::RuntimeError&) {
        // A refused name leaves the earlier order in force, so it is cleared here.
        table.setOrder(QString());
    }
    try {
        table.setFilter(split >= 0 ? text.mid(split + 1) : text);
        int rows = 0;
        for (table.moveFirst(); !table.eof(); table.moveNext())
            ++rows;
        // Four rows were written, and a filter can only narrow them.
        RW_FUZZ_CHECK(rows <= 4);
    } catch (const rw::RuntimeError& e) {
        RW_FUZZ_CHECK(e.number() > 0);
    }
    return 0;
}

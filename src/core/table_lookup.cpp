/*
 * Runs reads of a data table under a trap that turns a file error into a report. lookUp builds on
 * withTable: the trap opens the table, the query narrows it, and only then does the caller's
 * function see it.
 */
#include "core/table_lookup.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

QString equalsFilter(const QString& field, const QVariant& value)
{
    const QString head = QStringLiteral("Field(\"") + field + QStringLiteral("\") = ");
    // Only a text value gets quotes. A value of another type goes through toLongLong, so 12 ends
    // the filter as = 12.
    if (value.typeId() == QMetaType::QString)
        return head + QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return head + plainText(value.toLongLong());
}

bool withTable(const GameState& gs, Messages& messages, const QString& table,
               const std::function<void(DataTable&)>& read)
{
    const QString path = TablePath(gs, table);
    return underFileTrap(messages, hostPath(path), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
        read(t);
        t.close();
    });
}

bool lookUp(const GameState& gs, Messages& messages, const TableQuery& query,
            const std::function<void(DataTable&)>& read)
{
    return withTable(gs, messages, query.table, [&](DataTable& t) {
        // Filter and order come before moveFirst, so the move lands on the first match.
        t.setFilter(equalsFilter(query.field, query.value));
        if (!query.order.isEmpty())
            t.setOrder(query.order);
        t.moveFirst();
        read(t);
    });
}

Int intField(const DataTable& t, const QString& name)
{
    const QVariant v = t.field(name);
    return v.isNull() ? Int(0) : Int::fromReal(v.toDouble());
}

}  // namespace rw

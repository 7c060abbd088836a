#include "core/table_lookup.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

QString equalsFilter(const QString& field, const QVariant& value)
{
    const QString head = QStringLiteral("Field(\"") + field + QStringLiteral("\") = ");
    if (value.typeId() == QMetaType::QString)
        return head + QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return head + plainText(value.toLongLong());
}

bool lookUp(const GameState& gs, Messages& messages, const TableQuery& query,
            const std::function<void(DataTable&)>& read)
{
    const QString table = TablePath(gs, query.table);
    return underFileTrap(messages, hostPath(table), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(table);
        t.open();
        t.setFilter(equalsFilter(query.field, query.value));
        if (!query.order.isEmpty())
            t.setOrder(query.order);
        t.moveFirst();
        read(t);
        t.close();
    });
}

Int intField(const DataTable& t, const QString& name)
{
    const QVariant v = t.field(name);
    return v.isNull() ? Int(0) : Int::fromReal(v.toDouble());
}

}  // namespace rw

#pragma once
// Keyed data tables (".isd" files): one table per file, opened, ordered by a
// field, filtered by one equality test and browsed record by record. Stored
// in SQLite; the layout is in docs/formats.md.
//
// The filter text is the game's own form, Field("Hypername") = "~PPOI31" or
// Field("ID") =  5. It is parsed by a small grammar: the field must be a
// column of the table and the value is bound as a query parameter, so no
// filter text can change what the query does. Text equality ignores case.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace rw {

struct DataColumn {
    enum class Type { Integer, Real, Text };
    QString name;
    Type type = Type::Text;
};

// A parsed filter: one field, one value (text or number).
struct DataFilter {
    QString field;
    QVariant value;
};
// Parses the game's filter text; empty text means no filter. Raises 3075 on a
// malformed filter.
std::optional<DataFilter> parseDataFilter(const QString& text);

// Which file a table was opened on: device, inode, mode, size and time.
struct DataFileStamp {
    long long dev = 0, ino = 0, mode = 0, size = 0, mtimeNs = 0;
    bool operator==(const DataFileStamp&) const = default;
};

class DataTable {
public:
    DataTable();
    ~DataTable();
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    void setEnabled(bool on) { m_enabled = on; }
    // The game path of the table file; turned into a host path when opened.
    void setFileName(const QString& gamePath) { m_fileName = gamePath; }
    QString fileName() const { return m_fileName; }
    void open();
    void close();
    bool isOpen() const { return m_db != nullptr; }

    void setOrder(const QString& field);
    void setFilter(const QString& filter);

    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    bool eof() const;
    bool bof() const;

    int fieldCount() const;
    QStringList fieldNames() const;
    QVariant field(const QString& name) const;
    QVariant field(int oneBased) const;
    // Text of a field, trimmed; empty for a null.
    QString text(const QString& name) const;
    void setField(const QString& name, const QVariant& value);

    // Starts a new record; set its fields, then save() stores it.
    void addNew();
    // Stores the current record's changes (or the new record) durably.
    void save();

    int recordCount() const;

private:
    int columnIndex(const QString& name) const;
    void requery();
    // Reads the records when the table was opened (or reused) and not read yet.
    void ensureRows() const;
    void requireOpen() const;
    void requireCurrent() const;

    bool m_enabled = false;
    QString m_fileName;
    QString m_hostPath;
    sqlite3* m_db = nullptr;
    // The connection goes back to the idle pool when the table is closed.
    bool m_pooled = false;
    bool m_wrote = false;
    DataFileStamp m_fileId;
    QList<DataColumn> m_columns;

    QString m_order;
    QString m_filterText;
    std::optional<DataFilter> m_filter;
    bool m_queried = false;

    struct Row {
        qint64 rowid = 0;
        QVariantList values;
    };
    std::vector<Row> m_rows;
    long long m_pos = 0;  // -1 before the first, size() past the last

    bool m_adding = false;
    bool m_dirty = false;
    QVariantList m_edit;
};

// The library version a written table names in its header (offset 96), the
// same whichever version of the table library wrote it: the same rows give
// the same bytes on every machine. The table library reads no meaning into
// the number.
inline constexpr int kTableLibraryVersion = 3000000;

// Sets the library version of a closed table file's header to
// kTableLibraryVersion (and "version-valid-for" to its change counter).
// False when the file is no table or cannot be written.
bool normaliseTableHeader(const QString& hostPath);

// Writes a new table file (replacing one that is there) in a single
// transaction; its header names kTableLibraryVersion.
class DataTableWriter {
public:
    DataTableWriter(const QString& hostPath, const QString& tableName, QList<DataColumn> columns);
    ~DataTableWriter();
    DataTableWriter(const DataTableWriter&) = delete;
    DataTableWriter& operator=(const DataTableWriter&) = delete;
    void addRow(const QVariantList& values);
    // Commits and closes; the file appears whole or not at all.
    void finish();

private:
    void build(const QString& tableName, const QList<DataColumn>& columns);
    // Closes the unfinished file and removes it.
    void discard();
    QString m_hostPath;
    QString m_tempPath;
    sqlite3* m_db = nullptr;
    void* m_insert = nullptr;
    int m_columnCount = 0;
};

}  // namespace rw

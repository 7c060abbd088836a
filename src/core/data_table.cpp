/*
 * Reads and changes SQLite files as tables of records with a cursor, and writes new ones. Opening
 * a DataTable takes an idle connection from a shared pool or makes a new one and reads the
 * columns; the records are loaded into memory at the first use that needs them. Moves and reads
 * then work on that list, while changes gather in an edit buffer until save writes them in one
 * transaction and loads the list again. Closing hands a connection that only read back to the
 * pool. A DataTableWriter fills a temporary file row by row, and its finish puts that file in
 * place of the old one.
 */
#include "core/data_table.h"

#include "core/errors.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace rw {

namespace {

const char* const kRecords = "rw_records";

// A failure of the table library in the game's own words: the player is told
// what it means (a full disk, a damaged or locked file), never the library's
// sentence.
[[noreturn]] void raiseTableError(sqlite3* db)
{
    // The mask keeps the primary code when the library gives an extended one: 1032 & 0xFF is 8,
    // SQLITE_READONLY. A busy or locked file has no case of its own and ends in the default.
    switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_FULL:
        raise(err::DiskFull);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        raise(err::CannotOpenTable, QStringLiteral("The table file is damaged"));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        raise(err::PermissionDenied);
    default:
        raise(err::PathFileAccess);
    }
}

// Doubling the quotes lets any column name stand in the SQL text: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace('"', QLatin1String("\"\""));
    return '"' + q + '"';
}

QString typeName(DataColumn::Type t)
{
    switch (t) {
    case DataColumn::Type::Integer: return QStringLiteral("INTEGER");
    case DataColumn::Type::Real: return QStringLiteral("REAL");
    case DataColumn::Type::Text: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// Owns a statement that is used once, so that it is finalised also when an error is raised
// halfway. The queries of requery use the pool's kept statements instead.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(db, s.constData(), int(s.size()), &m_stmt, nullptr) != SQLITE_OK) {
            // The destructor does not run when the constructor throws, so nothing may be left to
            // finalise here.
            m_stmt = nullptr;
            raiseTableError(db);
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The index counts from 1, as the ?1, ?2 of the SQL do, while columnValue below counts from 0.
// Types without a case of their own are stored as their text.
void bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(st, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    default: {
        const QByteArray t = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes the library copy the bytes at once; t is gone before the
        // statement is stepped.
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return QVariant();
    // Text and whatever else is left are read as UTF-8, with the length given so that a zero byte
    // does not end the string early.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    }
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        raiseTableError(db);
}

// --- the filter grammar -----------------------------------------------------
//   filter := blank* "Field" blank* "(" blank* string blank* ")" blank* "=" blank* value blank*
//   value  := string | number
//   string := '"' { any but '"' | '""' } '"'
//   number := [+-] digits [ "." digits ] | [+-] "." digits
class FilterParser {
public:
    explicit FilterParser(const QString& t) : m_t(t) {}

    // Reads the whole text or raises a syntax error; there is no partial result. Field("NAME") =
    // "Oak" gives the field NAME and the text Oak, and Field("AGE") = 5 gives a whole number as
    // value.
    DataFilter parse()
    {
        blanks();
        if (m_t.mid(m_p, 5).compare(QLatin1String("Field"), Qt::CaseInsensitive) != 0)
            fail();
        m_p += 5;
        blanks();
        expect('(');
        blanks();
        DataFilter f;
        f.field = quoted();
        blanks();
        expect(')');
        blanks();
        expect('=');
        blanks();
        if (m_p < m_t.size() && m_t[m_p] == '"')
            f.value = quoted();
        else
            f.value = number();
        blanks();
        // Text left over after the value is an error, so two conditions in one filter are refused
        // and not cut to the first.
        if (m_p != m_t.size())
            fail();
        return f;
    }

private:
    [[noreturn]] void fail() { raise(err::SyntaxError, QStringLiteral("Syntax error in filter: ") + m_t); }
    void blanks()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace())
            ++m_p;
    }
    void expect(QChar c)
    {
        if (m_p >= m_t.size() || m_t[m_p] != c)
            fail();
        ++m_p;
    }
    // A doubled quote stands for one quote, a single one ends the string: "A""B" reads as A"B.
    // Reaching the end of the text first is a syntax error.
    QString quoted()
    {
        expect('"');
        QString out;
        while (true) {
            if (m_p >= m_t.size())
                fail();
            const QChar c = m_t[m_p++];
            if (c == '"') {
                if (m_p < m_t.size() && m_t[m_p] == '"') {
                    out += '"';
                    ++m_p;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }
    QVariant number()
    {
        const qsizetype start = m_p;
        if (m_p < m_t.size() && (m_t[m_p] == '+' || m_t[m_p] == '-'))
            ++m_p;
        // Marks where the digits start, after a sign if there is one, so that a lone sign is told
        // from a number. For -12.5 start is 0, digits is 1 and the loop stops at 5.
        const qsizetype digits = m_p;
        while (m_p < m_t.size() && (m_t[m_p].isDigit() || m_t[m_p] == '.'))
            ++m_p;
        const QString s = m_t.mid(start, m_p - start);
        if (m_p == digits)
            fail();
        bool ok = false;
        if (!s.contains('.')) {
            const qlonglong v = s.toLongLong(&ok);
            // A whole number too long for 64 bits falls through and is read as a real.
            if (ok)
                return QVariant(v);
        }
        const double d = s.toDouble(&ok);
        // The loop above takes any run of digits and points, so a text such as 1.2.3 is refused
        // only here.
        if (!ok)
            fail();
        return QVariant(d);
    }

    // A reference, not a copy: the text must outlive the parser, which here lives for a single
    // expression.
    const QString& m_t;
    qsizetype m_p = 0;
};


// --- idle connections -----------------------------------------------------
// The game opens a table around every look-up (a tick at a stand opens three
// or four). Opening an SQLite file and reading its schema costs far more than
// the look-up itself, so a closed table hands its connection to this pool and
// the next open of the same file takes it back. A connection is only reused
// while the file is the very one it was opened on (same device, inode, mode,
// size and modification time); a file renamed over, changed or removed gets a
// fresh connection. SQLite itself sees every committed change on its next
// read, so a reused connection reads what a new one would.
using FileId = DataFileStamp;

bool fileId(const QString& hostPath, FileId& id)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows a link, so the stamp is that of the file the link leads to.
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return false;
    id.dev = static_cast<long long>(st.st_dev);
    id.ino = static_cast<long long>(st.st_ino);
    id.mode = static_cast<long long>(st.st_mode);
    id.size = static_cast<long long>(st.st_size);
    // One number in nanoseconds: 1 second and 500000000 ns become 1500000000. Whole seconds alone
    // would miss a second change within the same second.
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
#else
    Q_UNUSED(hostPath);
    Q_UNUSED(id);
    return false;  // no pooling where the file's identity is not known
#endif
}

// Holds idle connections by path and the prepared statements by connection, both under one mutex.
// The mutex is not recursive and closeNow locks it itself, so closeNow must be called with the
// lock released. While a table has a connection out, it is not in the idle list, so no two tables
// share one.
class ConnectionPool {
public:
    struct Idle {
        sqlite3* db = nullptr;
        FileId id;
        QList<DataColumn> columns;
    };
    ~ConnectionPool()
    {
        for (auto& [path, list] : m_idle)
            for (Idle& c : list)
                closeNow(c.db);
    }
    // Closes a connection with the statements kept for it.
    void closeNow(sqlite3* db)
    {
        {
            std::lock_guard lock(m_mutex);
            auto it = m_statements.find(db);
            if (it != m_statements.end()) {
                // The statements go first: sqlite3_close refuses a connection that still has some
                // and leaves it open.
                for (auto& [sql, st] : it->second)
                    sqlite3_finalize(st);
                m_statements.erase(it);
            }
        }
        sqlite3_close(db);
    }
    // A prepared statement of the connection for the text, kept for the next
    // query of the same text (reset and unbound); null when it does not prepare.
    sqlite3_stmt* statement(sqlite3* db, const QByteArray& sql)
    {
        std::lock_guard lock(m_mutex);
        auto& kept = m_statements[db];
        auto it = kept.find(sql);
        if (it != kept.end()) {
            // Ends the last run, which must come before new values can be bound.
            sqlite3_reset(it->second);
            sqlite3_clear_bindings(it->second);
            return it->second;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return nullptr;
        }
        // When the limit is reached all kept statements of this connection go at once. A pointer
        // handed out earlier is then dead, so a caller must be done with its statement before
        // asking for another.
        if (kept.size() >= kStatements) {
            for (auto& [text, old] : kept)
                sqlite3_finalize(old);
            kept.clear();
        }
        kept.emplace(sql, st);
        return st;
    }
    // An idle connection to the file as it is now; db null when there is none.
    Idle take(const QString& path, const FileId& id)
    {
        // Collected under the lock and closed after it, as closeNow takes the same lock.
        std::vector<sqlite3*> stale;
        Idle out = takeLocked(path, id, stale);
        for (sqlite3* db : stale)
            closeNow(db);
        return out;
    }
    Idle takeLocked(const QString& path, const FileId& id, std::vector<sqlite3*>& stale)
    {
        std::lock_guard lock(m_mutex);
        Idle out;
        auto it = m_idle.find(path);
        if (it == m_idle.end())
            return out;
        std::vector<Idle>& list = it->second;
        for (auto c = list.begin(); c != list.end();) {
            // The walk goes on after a match is found, so that every connection with an outdated
            // stamp is weeded out in one pass.
            if (!(c->id == id)) {
                stale.push_back(c->db);  // the file has changed under it
                c = list.erase(c);
                continue;
            }
            // The first fitting connection leaves the list and belongs to the caller; further ones
            // stay for other tables on the same file.
            if (!out.db) {
                out = std::move(*c);
                c = list.erase(c);
                continue;
            }
            ++c;
        }
        return out;
    }
    void give(const QString& path, Idle c)
    {
        {
            std::lock_guard lock(m_mutex);
            std::vector<Idle>& list = m_idle[path];
            // With four idle connections to a file already kept, a fifth is closed. c is moved
            // from only in this branch, which returns, so the close below still has its handle.
            if (list.size() < kPerFile && m_idle.size() <= kFiles) {
                list.push_back(std::move(c));
                return;
            }
        }
        closeNow(c.db);
    }

private:
    static constexpr std::size_t kPerFile = 4;
    static constexpr std::size_t kFiles = 64;
    static constexpr std::size_t kStatements = 32;
    std::mutex m_mutex;
    std::map<QString, std::vector<Idle>> m_idle;
    std::map<sqlite3*, std::map<QByteArray, sqlite3_stmt*>> m_statements;
};

ConnectionPool& pool()
{
    // Made at the first use and shared by all tables of the program; its destructor closes what is
    // still idle at exit.
    static ConnectionPool p;
    return p;
}

}  // namespace

std::optional<DataFilter> parseDataFilter(const QString& text)
{
    // A blank text means no filter, which is not an error.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return FilterParser(text).parse();
}

DataTable::DataTable() = default;

DataTable::~DataTable() { close(); }

void DataTable::open()
{
    // An open table is closed first, which also clears filter, order and any unsaved edit.
    close();
    m_hostPath = hostPath(m_fileName);
    // m_pooled tells whether the stamp is known. It decides both whether the pool is asked now and
    // whether close may give the connection back.
    m_pooled = fileId(m_hostPath, m_fileId);
#ifdef Q_OS_UNIX
    const bool isFile = m_pooled && S_ISREG(static_cast<mode_t>(m_fileId.mode));
#else
    const bool isFile = QFileInfo(m_hostPath).isFile();
#endif
    if (!isFile) {
        m_pooled = false;
        raise(err::CannotOpenTable, QStringLiteral("Couldn't find file '%1'").arg(QDir::toNativeSeparators(m_hostPath)));
    }
    m_wrote = false;
    if (m_pooled) {
        // A pooled connection brings its columns along, so neither the open nor the schema query
        // below is needed.
        ConnectionPool::Idle idle = pool().take(m_hostPath, m_fileId);
        if (idle.db) {
            m_db = idle.db;
            m_columns = std::move(idle.columns);
            m_queried = false;  // the records are read at the first step
            return;
        }
    }
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty one is made. When opening
    // for writing fails, the file is tried for reading only.
    int rc = sqlite3_open_v2(m_hostPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand out a connection, which has to be closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        rc = sqlite3_open_v2(m_hostPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        raise(err::CannotOpenTable, QStringLiteral("Couldn't open the table file '%1'").arg(QDir::toNativeSeparators(m_hostPath)));
    }
    // A file locked by another connection is waited for up to 2000 ms before a call fails.
    sqlite3_busy_timeout(m_db, 2000);
    try {
        exec(m_db, "PRAGMA synchronous=FULL");
        // Each row describes one column: value 1 is its name, value 2 its declared type. A missing
        // table gives no rows and no error, hence the check for empty columns below.
        Statement info(m_db, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(kRecords)));
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            DataColumn c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2))).toUpper();
            // Matched by part of the name, so BIGINT counts as Integer, while a type with neither
            // INT nor REAL in it counts as Text.
            c.type = t.contains(QLatin1String("INT")) ? DataColumn::Type::Integer
                     : (t.contains(QLatin1String("REAL")) ? DataColumn::Type::Real : DataColumn::Type::Text);
            m_columns.append(c);
        }
    } catch (...) {
        // With this cleared, close shuts the connection down and does not offer it to the pool.
        m_pooled = false;
        close();
        throw;
    }
    if (m_columns.isEmpty()) {
        m_pooled = false;
        close();
        raise(err::CannotOpenTable, QStringLiteral("'%1' is not a data table").arg(QDir::toNativeSeparators(m_hostPath)));
    }
    // The records are read at the first step (or the first filter or order).
    m_queried = false;
}

// Unsaved changes are dropped without a word. A second call finds m_db null and only clears the
// fields again.
void DataTable::close()
{
    if (m_db) {
        // A connection that wrote is closed (the file's time has changed);
        // one that only read goes back to the pool, outside any transaction.
        if (m_pooled && !m_wrote && sqlite3_get_autocommit(m_db))
            pool().give(m_hostPath, {m_db, m_fileId, m_columns});
        else
            pool().closeNow(m_db);
    }
    m_db = nullptr;
    m_pooled = false;
    m_columns.clear();
    m_rows.clear();
    m_pos = 0;
    m_order.clear();
    m_filterText.clear();
    m_filter.reset();
    m_adding = false;
    m_dirty = false;
    m_queried = false;
}

void DataTable::ensureRows() const
{
    // The const_cast lets reading methods such as eof load the records on first use. A closed
    // table is left alone, so eof, bof and recordCount can answer for it without raising.
    if (m_db && !m_queried)
        const_cast<DataTable*>(this)->requery();
}

void DataTable::requireOpen() const
{
    if (!m_db)
        raise(err::CannotOpenTable, QStringLiteral("The data table is not open"));
}

void DataTable::requireCurrent() const
{
    requireOpen();
    // The records must be loaded before the position is judged: until then the list is empty and
    // any position would look past the end. A new record being added needs no position.
    ensureRows();
    if (!m_adding && (m_pos < 0 || m_pos >= static_cast<long long>(m_rows.size())))
        raise(err::NoCurrentRecord);
}

int DataTable::columnIndex(const QString& name) const
{
    // Case and surrounding blanks do not matter. The result counts from 0, and -1 means there is
    // no such column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataTable::setOrder(const QString& field)
{
    requireOpen();
    // Setting the same order again keeps the position and any unsaved edit; a different one
    // reloads and goes to the first record.
    if (field.compare(m_order, Qt::CaseInsensitive) == 0 && m_queried)
        return;
    if (!field.trimmed().isEmpty() && columnIndex(field) < 0)
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: ") + field);
    m_order = field;
    requery();
}

void DataTable::setFilter(const QString& filter)
{
    requireOpen();
    if (filter == m_filterText && m_queried)
        return;
    // The text is parsed and its field looked up before anything is stored, so a wrong filter
    // leaves the old one and its records in force.
    std::optional<DataFilter> f = parseDataFilter(filter);
    if (f && columnIndex(f->field) < 0)
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: ") + f->field);
    m_filterText = filter;
    m_filter = std::move(f);
    requery();
}

// Loads all records that pass the filter, in order, and goes to the first. With the filter
// Field("NAME") = "Oak" and the order AGE the query is SELECT rowid, the columns, FROM rw_records
// WHERE "NAME" = ?1 COLLATE NOCASE ORDER BY "AGE", rowid. Any unsaved edit is gone afterwards.
void DataTable::requery()
{
    requireOpen();
    QStringList cols;
    for (const DataColumn& c : m_columns)
        cols << quoteIdent(c.name);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(','), QLatin1String(kRecords));
    if (m_filter) {
        const DataColumn& c = m_columns[columnIndex(m_filter->field)];
        sql += QStringLiteral(" WHERE %1 = ?1").arg(quoteIdent(c.name));
        // Text is matched without regard to case, but NOCASE does so for the ASCII letters only.
        if (c.type == DataColumn::Type::Text)
            sql += QStringLiteral(" COLLATE NOCASE");
    }
    // The rowid as a second key gives records with equal values a fixed order.
    if (!m_order.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY %1, rowid").arg(quoteIdent(m_columns[columnIndex(m_order)].name));
    else
        sql += QStringLiteral(" ORDER BY rowid");

    // The pool owns this statement: it is reset here after use, never finalised.
    sqlite3_stmt* st = pool().statement(m_db, sql.toUtf8());
    if (!st)
        raiseTableError(m_db);
    if (m_filter) {
        QVariant v = m_filter->value;
        // A number compared with a text field is compared as its text.
        if (m_columns[columnIndex(m_filter->field)].type == DataColumn::Type::Text)
            v = v.toString();
        bindValue(st, 1, v);
    }
    m_rows.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row r;
        r.rowid = sqlite3_column_int64(st, 0);
        r.values.reserve(m_columns.size());
        // Column 0 of the result is the rowid, so the table's first column is at 1.
        for (int i = 0; i < m_columns.size(); ++i)
            r.values.append(columnValue(st, i + 1));
        m_rows.push_back(std::move(r));
    }
    sqlite3_reset(st);  // ends the read, so that no lock is held between steps
    if (rc != SQLITE_DONE)
        raiseTableError(m_db);
    m_queried = true;
    m_pos = 0;
    m_adding = false;
    m_dirty = false;
}

// Like the other moves, it throws away an unsaved edit or new record; save must come first.
void DataTable::moveFirst() { requireOpen(); ensureRows(); m_adding = false; m_dirty = false; m_pos = 0; }

void DataTable::moveLast()
{
    requireOpen();
    ensureRows();
    m_adding = false;
    m_dirty = false;
    m_pos = m_rows.empty() ? 0 : static_cast<long long>(m_rows.size()) - 1;
}

void DataTable::moveNext()
{
    requireOpen();
    ensureRows();
    m_adding = false;
    m_dirty = false;
    // The position may go one past the last record and no further: with 3 records it stops at 3,
    // where eof is true.
    if (m_pos < static_cast<long long>(m_rows.size()))
        ++m_pos;
}

void DataTable::movePrevious()
{
    requireOpen();
    ensureRows();
    m_adding = false;
    m_dirty = false;
    // It stops at -1, where bof is true; one moveNext from there is the first record again.
    if (m_pos >= 0)
        --m_pos;
}

bool DataTable::eof() const
{
    ensureRows();
    // A closed or empty table is at its end and at its beginning at once, so a loop that runs
    // until eof does nothing on it.
    return !m_db || m_rows.empty() || m_pos >= static_cast<long long>(m_rows.size());
}

bool DataTable::bof() const { ensureRows(); return !m_db || m_rows.empty() || m_pos < 0; }

int DataTable::recordCount() const
{
    ensureRows();
    // Counts the loaded records, so only those that pass the filter; a closed table gives 0.
    return static_cast<int>(m_rows.size());
}

int DataTable::fieldCount() const
{
    requireOpen();
    return static_cast<int>(m_columns.size());
}

QStringList DataTable::fieldNames() const
{
    QStringList out;
    for (const DataColumn& c : m_columns)
        out << c.name;
    return out;
}

QVariant DataTable::field(const QString& name) const
{
    requireOpen();
    const int i = columnIndex(name);
    if (i < 0)
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
    // columnIndex counts from 0 and the other overload from 1: the second column has index 1 and
    // is asked for as 2.
    return field(i + 1);
}

QVariant DataTable::field(int oneBased) const
{
    requireCurrent();
    if (oneBased < 1 || oneBased > m_columns.size())
        raise(err::ItemNotFound);
    // During an edit the buffer is read, so a value just set is seen before it is saved.
    if (m_adding || m_dirty)
        return m_edit[oneBased - 1];
    return m_rows[static_cast<std::size_t>(m_pos)].values[oneBased - 1];
}

QString DataTable::text(const QString& name) const
{
    const QVariant v = field(name);
    // A null in the table comes out as an empty text, and blanks at both ends are cut.
    return v.isNull() ? QString() : v.toString().trimmed();
}

void DataTable::setField(const QString& name, const QVariant& value)
{
    requireCurrent();
    const int i = columnIndex(name);
    if (i < 0)
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
    // The first change copies the whole record into the buffer; later ones only alter the buffer.
    // The loaded record stays as it was until save reloads it.
    if (!m_adding && !m_dirty) {
        m_edit = m_rows[static_cast<std::size_t>(m_pos)].values;
        m_dirty = true;
    }
    m_edit[i] = value;
}

void DataTable::addNew()
{
    requireOpen();
    ensureRows();
    m_edit.clear();
    // Every column starts as null, and those not set before save are stored as NULL.
    for (int i = 0; i < m_columns.size(); ++i)
        m_edit.append(QVariant());
    m_adding = true;
    m_dirty = false;
}

void DataTable::save()
{
    requireOpen();
    ensureRows();
    if (!m_adding && !m_dirty)
        return;
    QStringList cols;
    QStringList params;
    for (int i = 0; i < m_columns.size(); ++i) {
        cols << quoteIdent(m_columns[i].name);
        params << QStringLiteral("?%1").arg(i + 1);
    }
    qint64 rowid = 0;
    // Set before the first statement, so that even a failed save keeps this connection out of the
    // pool.
    m_wrote = true;
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere is met here, before
    // any statement has run.
    exec(m_db, "BEGIN IMMEDIATE");
    try {
        if (m_adding) {
            Statement st(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(kRecords), cols.join(','), params.join(',')));
            for (int i = 0; i < m_columns.size(); ++i)
                bindValue(st.get(), i + 1, m_edit[i]);
            if (sqlite3_step(st.get()) != SQLITE_DONE)
                raiseTableError(m_db);
            rowid = sqlite3_last_insert_rowid(m_db);
        } else {
            // Every column is written, changed or not. With the columns NAME and AGE this makes
            // SET "NAME" = ?1,"AGE" = ?2 WHERE rowid = ?3; the rowid takes the number after the
            // last column.
            QStringList sets;
            for (int i = 0; i < m_columns.size(); ++i)
                sets << cols[i] + QStringLiteral(" = ") + params[i];
            rowid = m_rows[static_cast<std::size_t>(m_pos)].rowid;
            Statement st(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                   .arg(QLatin1String(kRecords), sets.join(','))
                                   .arg(m_columns.size() + 1));
            for (int i = 0; i < m_columns.size(); ++i)
                bindValue(st.get(), i + 1, m_edit[i]);
            sqlite3_bind_int64(st.get(), int(m_columns.size()) + 1, rowid);
            if (sqlite3_step(st.get()) != SQLITE_DONE)
                raiseTableError(m_db);
        }
        exec(m_db, "COMMIT");
    } catch (...) {
        // The result is ignored so that the first error is the one raised. The edit buffer and its
        // flags stay, so the record can be saved again.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The saved record stays current when the filter still shows it.
    requery();
    // Past the end unless the rowid is found below: a record changed so that the filter no longer
    // shows it leaves the table at eof.
    m_pos = static_cast<long long>(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].rowid == rowid)
            m_pos = static_cast<long long>(i);
}

// --- writer -------------------------------------------------------------------

bool normaliseTableHeader(const QString& hostPath)
{
    // Sets the library version in the file's header to a fixed value, so that the field does not
    // depend on which library wrote the file. The file must be closed by SQLite before this.
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray h = f.read(100);
    if (h.size() != 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    // "version-valid-for" is the change counter of the write that stored the
    // library version; kept equal to it, the size in the header stays valid.
    h.replace(92, 4, h.mid(24, 4));
    // Stored with the highest byte first: i = 0 shifts by 24 and i = 3 by 0, so 0x01020304 becomes
    // 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        h[96 + i] = char((kTableLibraryVersion >> (8 * (3 - i))) & 0xFF);
    // Reading moved the position to 100, so it goes back to the start. The flush brings a failed
    // write to light here.
    return f.seek(0) && f.write(h) == h.size() && f.flush();
}

DataTableWriter::DataTableWriter(const QString& hostPath, const QString& tableName, QList<DataColumn> columns)
    : m_hostPath(hostPath), m_tempPath(hostPath + QStringLiteral(".tmp")), m_columnCount(int(columns.size()))
{
    // A file left by a stopped run would otherwise be opened and the tables in it would clash with
    // the new ones.
    QFile::remove(m_tempPath);
    if (sqlite3_open_v2(m_tempPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        QFile::remove(m_tempPath);
        raise(err::PathFileAccess, QStringLiteral("Cannot create ") + QDir::toNativeSeparators(hostPath));
    }
    // A constructor that throws runs no destructor: whatever fails from here
    // on closes the half-made file and takes it away; the old table stands.
    try {
        build(tableName, columns);
    } catch (...) {
        discard();
        throw;
    }
}

void DataTableWriter::build(const QString& tableName, const QList<DataColumn>& columns)
{
    exec(m_db, "PRAGMA journal_mode=DELETE");
    // This transaction stays open until finish commits it, so the tables and all rows are one
    // unit, and the rows are not each committed by themselves.
    exec(m_db, "BEGIN");
    QStringList defs;
    QStringList params;
    for (int i = 0; i < columns.size(); ++i) {
        defs << quoteIdent(columns[i].name) + ' ' + typeName(columns[i].type);
        params << QStringLiteral("?%1").arg(i + 1);
    }
    exec(m_db, QStringLiteral("CREATE TABLE rw_meta (key TEXT PRIMARY KEY, value TEXT)").toUtf8().constData());
    {
        Statement st(m_db, QStringLiteral("INSERT INTO rw_meta VALUES ('table', ?1), ('format', '1')"));
        bindValue(st.get(), 1, tableName);
        if (sqlite3_step(st.get()) != SQLITE_DONE)
            raiseTableError(m_db);
    }
    exec(m_db, QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(kRecords), defs.join(',')).toUtf8().constData());
    QStringList cols;
    for (const DataColumn& c : columns)
        cols << quoteIdent(c.name);
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(kRecords), cols.join(','), params.join(','))
                               .toUtf8();
    // Prepared once and run again for every row by addRow; discard or finish finalises it.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        raiseTableError(m_db);
    m_insert = st;
}

void DataTableWriter::discard()
{
    // The statement must go before the connection, which would otherwise refuse to close.
    if (m_insert)
        sqlite3_finalize(static_cast<sqlite3_stmt*>(m_insert));
    m_insert = nullptr;
    // m_db is still set only while the table is unfinished. After finish it is null, so the
    // destructor removes nothing; when the commit in finish fails, the destructor cleans up here.
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
        QFile::remove(m_tempPath);
        QFile::remove(m_tempPath + QStringLiteral("-journal"));
    }
}

DataTableWriter::~DataTableWriter() { discard(); }

void DataTableWriter::addRow(const QVariantList& values)
{
    auto* st = static_cast<sqlite3_stmt*>(m_insert);
    // A statement that has run must be reset before it takes new values.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (int i = 0; i < m_columnCount; ++i)
        bindValue(st, i + 1, i < values.size() ? values[i] : QVariant());
    if (sqlite3_step(st) != SQLITE_DONE)
        raiseTableError(m_db);
}

// Ends the writer: no addRow may follow, as statement and connection are gone. The order counts:
// commit, close, set the header, rename.
void DataTableWriter::finish()
{
    sqlite3_finalize(static_cast<sqlite3_stmt*>(m_insert));
    m_insert = nullptr;
    exec(m_db, "COMMIT");
    sqlite3_close(m_db);
    m_db = nullptr;
    if (!normaliseTableHeader(m_tempPath)) {
        QFile::remove(m_tempPath);
        raise(err::PathFileAccess, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(m_hostPath));
    }
    // Renamed over the old file in one step, so a table (a read-only one too)
    // is never missing in between.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_hostPath).constData()) != 0) {
        // The old table is still in place here; only the temporary file goes.
        QFile::remove(m_tempPath);
        raise(err::PathFileAccess, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(m_hostPath));
    }
}

}  // namespace rw

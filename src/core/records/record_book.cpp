/*
 * Keeps the trophy book, an SQLite file, usable and turns its records into lines and a sort order
 * for display. Appending and reading both pass through EnsureTrophyBook first, which starts a
 * missing book and sets a damaged one aside before a kept copy or an empty book takes its place.
 * AppendTrophy then stores the texts built from the game state and keeps a copy of the result,
 * which a later repair can draw on. Sorting touches neither the book nor the rows: it compares
 * cells by the kind of their column and yields a list of indexes.
 */
#include "core/records/record_book.h"

#include "core/backups.h"
#include "core/data_table.h"
#include "core/errors.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/schema.h"
#include "core/text_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace rw {

const QStringList& TrophyFieldNames()
{
    // Built once, on the first call, from the schema's columns. AppendTrophy pairs these names
    // with TrophyRecordFields by position, so a change in the schema's order must be matched
    // there.
    static const QStringList names = [] {
        QStringList n;
        for (const DataColumn& c : schema::trophy::columns())
            n << c.name;
        return n;
    }();
    return names;
}

const QStringList& TrophyHeadings()
{
    // Wording for display only; AppendTrophy stores under TrophyFieldNames. The positions matter,
    // because TrophyColumnKindOf picks the way of comparing by them.
    static const QStringList names{QStringLiteral("Type"),     QStringLiteral("Hunter"), QStringLiteral("Size"),
                                   QStringLiteral("Weight"),   QStringLiteral("Location"), QStringLiteral("Weapon"),
                                   QStringLiteral("Range"),    QStringLiteral("Time"),   QStringLiteral("Skill")};
    return names;
}

// Takes the game state as changeable because SpeciesName writes the unit of the species into it.
QStringList TrophyRecordFields(GameState& gs)
{
    QStringList f;
    // Must come before the size: this call sets gs.TrophyUnit, which the size text below appends.
    // Built the other way round, the size could carry the unit of an earlier species.
    f << SpeciesName(gs, gs.Species);
    f << gs.HunterName;
    f << fixed2Text(gs.TrophySize) + QStringLiteral(" ") + gs.TrophyUnit;
    f << fixed2Text(gs.TrophyWeight) + QStringLiteral(" lbs");
    f << WorldName(gs, gs.World);
    f << WeaponName(gs, gs.Weapon);
    f << plainText(gs.RangeYards) + QStringLiteral(" yards");
    f << dayTimeText(gs.GameTime);
    f << SkillName(gs);
    return f;
}

// Past the last species the count wraps to the first: 15 gives 16, and 16 gives 17, which is too
// large and becomes 1.
int NextSpecies(int species)
{
    const int n = species + 1;
    return n > kLastSpecies ? kFirstSpecies : n;
}

// The mirror of NextSpecies: 2 gives 1, and 1 gives 0, which is below the first species and
// becomes 16.
int PreviousSpecies(int species)
{
    const int n = species - 1;
    return n < kFirstSpecies ? kLastSpecies : n;
}

QString TrophyBookPath(const GameState& gs) { return TablePath(gs, schema::trophy::file()); }

namespace {
// The book as a message names it: the host file, in the separators of the
// system (the game path mixes the folder's '/' with the game's "Dbase\").
QString shownBook(const GameState& gs) { return QDir::toNativeSeparators(hostPath(TrophyBookPath(gs))); }
}  // namespace

// --- the book file ------------------------------------------------------------

namespace {

// Moves a file and the journal files that belong to it to a new name.
bool moveWithJournal(const QString& from, const QString& to)
{
    // The book itself goes first; when it cannot be renamed, its journals stay where they are and
    // still match it.
    if (!QFile::rename(from, to))
        return false;
    // SQLite finds these files by the name of the database plus a suffix. They must follow the
    // damaged book, both so that it can still be recovered and so that they are not taken for the
    // journals of the new book under the old name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString j = from + QLatin1String(suffix);
        if (QFileInfo::exists(j))
            QFile::rename(j, to + QLatin1String(suffix));
    }
    return true;
}

// The name beside the book for the player's damaged one, as start-up names
// it too: trophy.isd.damaged, then trophy.isd.damaged2 ...
QString keptName(const QString& bookHost)
{
    // Takes the first free name, so an earlier damaged book is not replaced: with .damaged and
    // .damaged2 present, the result ends in .damaged3.
    QString aside = bookHost + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = bookHost + QStringLiteral(".damaged") + QString::number(n);
    return aside;
}

// Writes a table with the trophy columns and no records. Callers catch RuntimeError around it, so
// a failure here becomes a message to the player.
void startEmptyBook(const QString& hostPath)
{
    DataTableWriter w(hostPath, QStringLiteral("trophy"), schema::trophy::columns());
    w.finish();
}

// The newest kept copy of the book that reads as a book of trophies.
std::optional<KeptCopy> lastGoodCopy(const QString& bookHost)
{
    // Each kept copy holds the book under its own file name, so that name is what is looked up in
    // it.
    const QString name = QFileInfo(bookHost).fileName();
    // The first copy that passes wins, so the order in which KeptCopiesOf lists them decides which
    // one is offered. Copies marked setAside are passed over, and each candidate gets the same
    // check as the book itself.
    for (const KeptCopy& c : KeptCopiesOf(bookHost))
        if (!c.setAside && TrophyBookProblem(c.file(name)).isEmpty())
            return c;
    return std::nullopt;
}

// Counts the records for the question put to the player. A file that cannot be opened or queried
// counts as 0 rather than raising an error.
int trophyCount(const QString& bookHost)
{
    sqlite3* db = nullptr;
    int n = 0;
    if (sqlite3_open_v2(bookHost.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM rw_records", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // The statement has to be finalized before the close, since SQLite refuses to close a
        // connection that still has one. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    // SQLite can hand out a connection even when opening fails, so the close is outside the
    // success branch.
    sqlite3_close(db);
    return n;
}

// The damaged book is set aside beside the book and `putInPlace` makes the
// one that takes its place (`made`: what the player is told it is, `unmade`:
// what could not be done); the player is told what was done.
bool replaceDamagedBook(const QString& host, const QString& problem, Messages& messages,
                        const std::function<void()>& putInPlace, const QString& made, const QString& unmade)
{
    const QString title = QStringLiteral("Record Book");
    const QString kept = keptName(host);
    // Moving comes before writing. If the damaged book cannot be moved, the function stops here,
    // so putInPlace never runs over the player's only file.
    if (!moveWithJournal(host, kept)) {
        messages.show(QStringLiteral("The trophy book cannot be read (%1), and it could not be set aside:\r\n%2\r\n"
                                     "Nothing has been written to it.")
                          .arg(problem, QDir::toNativeSeparators(host)),
                      mb::OKOnly | mb::Exclamation, title);
        return false;
    }
    try {
        // From here the old book exists only under its kept name. When this step fails, the
        // message still gives that name, and false tells the caller that there is no book to use.
        putInPlace();
    } catch (const RuntimeError& e) {
        messages.show(QStringLiteral("The trophy book cannot be read (%1). It was kept as\r\n%2\r\n"
                                     "but %3: %4")
                          .arg(problem, QDir::toNativeSeparators(kept), unmade, e.description()),
                      mb::OKOnly | mb::Exclamation, title);
        return false;
    }
    messages.show(QStringLiteral("The trophy book could not be read (%1).\r\n"
                                 "The old file has been kept as\r\n%2\r\n"
                                 "and %3.")
                      .arg(problem, QDir::toNativeSeparators(kept), made),
                  mb::OKOnly | mb::Exclamation, title);
    return true;
}

}  // namespace

// Runs three checks in turn, each only if the one before found nothing: the file opens, its
// contents pass SQLite's own check, and the table has every trophy field. The first fault found is
// the text returned.
QString TrophyBookProblem(const QString& hostPath)
{
    sqlite3* db = nullptr;
    QString problem;
    // Opened without the create flag, so a missing file is an error and not a new empty database.
    // Write access is asked for because rolling back an unfinished change has to alter the file.
    if (sqlite3_open_v2(hostPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The handle is null only when SQLite had no memory for it. The message is copied before
        // the close, which ends the life of the text it points to.
        problem = QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open the file");
        sqlite3_close(db);
        return problem;
    }
    // Waits up to five seconds for another program's lock before reporting the book as unusable.
    sqlite3_busy_timeout(db, 5000);
    // The first read also rolls back what a stopped program left unfinished.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // One step is enough: a sound database answers with the single row "ok", and otherwise the
        // first row already describes a fault.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (r != QLatin1String("ok"))
                problem = r;
        } else {
            problem = QString::fromUtf8(sqlite3_errmsg(db));
        }
    }
    sqlite3_finalize(st);
    if (problem.isEmpty()) {
        // Starts with every field as missing and strikes off each column found, letter case aside.
        // Extra columns do no harm. A file without the table rw_records yields no rows here, so
        // the whole list stays and its first name is reported.
        QStringList missing = TrophyFieldNames();
        if (sqlite3_prepare_v2(db, "PRAGMA table_info(rw_records)", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString col = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                missing.removeIf([&](const QString& m) { return m.compare(col, Qt::CaseInsensitive) == 0; });
            }
        }
        sqlite3_finalize(st);
        if (!missing.isEmpty())
            problem = QStringLiteral("it is not a table of trophies (no field %1)").arg(missing.first());
    }
    sqlite3_close(db);
    return problem;
}

// Decides between three cases: no book, a sound book and a damaged one. AppendTrophy and
// readTrophyRows call it before they open the table.
bool EnsureTrophyBook(const GameState& gs, Messages& messages)
{
    const QString gamePath = TrophyBookPath(gs);
    const QString host = hostPath(gamePath);
    const QString title = QStringLiteral("Record Book");
    if (!QFileInfo::exists(host)) {
        // No book yet (or the player removed it): nothing to lose, start one.
        QDir().mkpath(QFileInfo(host).absolutePath());
        try {
            startEmptyBook(host);
        } catch (const RuntimeError& e) {
            reportFileError(messages, e, shownBook(gs));
            return false;
        }
        return true;
    }
    const QString problem = TrophyBookProblem(host);
    if (problem.isEmpty()) {
        // A book from before copies were kept gets its first one now.
        if (!HasKeptCopies(host)) {
            try {
                KeepVersionOfFiles(host);
            } catch (const RuntimeError&) {
                // No copy for now (a read-only folder): the next append tries again.
            }
        }
        return true;
    }

    // Reached only with a damaged book, which is still in its place while the player is asked.
    const std::optional<KeptCopy> good = lastGoodCopy(host);
    if (good) {
        const QString copy = good->file(QFileInfo(host).fileName());
        const int answer = messages.show(
            QStringLiteral("The trophy book could not be read (%1).\r\n"
                           "The game kept a good copy of it on %2, holding %3 trophies.\r\n"
                           "Put that copy in its place? (No starts a new, empty trophy book.)")
                .arg(problem, KeptTimeText(good->kept))
                .arg(trophyCount(copy)),
            mb::YesNo | mb::Exclamation, title);
        QFile file(copy);
        // The copy is read into memory before the damaged book is moved. The answer No, or a copy
        // that cannot be opened, leads on to the empty book below.
        if (answer == mb::Yes && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            return replaceDamagedBook(host, problem, messages, [&] { WriteFileAtomically(host, bytes); },
                                      QStringLiteral("the good copy of %1 has been put in its place").arg(KeptTimeText(good->kept)),
                                      QStringLiteral("its good copy could not be put in its place"));
        }
    }
    return replaceDamagedBook(host, problem, messages, [&] { startEmptyBook(host); },
                              QStringLiteral("a new, empty trophy book has been started"),
                              QStringLiteral("a new trophy book could not be started"));
}

bool AppendTrophy(GameState& gs, Messages& messages)
{
    if (!EnsureTrophyBook(gs, messages))
        return false;
    // The texts are made before the table is opened, so the book is open only for the writing.
    const QStringList fields = TrophyRecordFields(gs);
    const QString path = TrophyBookPath(gs);
    const bool stored = underFileTrap(messages, shownBook(gs), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
        t.addNew();
        // Name and text are matched by index, so kTrophyFields, the schema's columns and the list
        // from TrophyRecordFields must agree in number and order.
        for (int i = 0; i < kTrophyFields; ++i)
            t.setField(TrophyFieldNames()[i], fields[i]);
        t.save();
        t.close();
    });
    if (!stored)
        return false;
    // The book with the new trophy is kept as its newest version.
    try {
        // Done only after the table is closed and the record stored. A failure is shown to the
        // player but the result stays true, because the trophy itself is in the book.
        KeepVersionOfFiles(hostPath(path));
    } catch (const RuntimeError& e) {
        messages.show(QStringLiteral("The trophy is recorded, but no backup copy of the trophy book could be kept.\r\n")
                          + fileErrorText(e.number(), e.description(), QDir::toNativeSeparators(BackupsFolderOf(hostPath(path)).chopped(1))),
                      mb::OKOnly | mb::Exclamation, QStringLiteral("Record Book"));
    }
    return true;
}

namespace {
// Blanks only, as the book's line trimming does (tabs stay).
QString trimBlanks(const QString& s)
{
    // Since tabs stay, a line built by readTrophyRows still ends in the tab of its last cell, and
    // empty cells at either end keep their place.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.mid(a, b - a);
}

// Makes a literal for the table's filter. Quotes inside are doubled so that they do not end it
// early: 12" gun becomes "12"" gun".
QString quotedText(const QString& s)
{
    QString q = s;
    q.replace('"', QLatin1String("\"\""));
    return '"' + q + '"';
}
}  // namespace

namespace {
// Reads the book's rows in recorded order, each as its cells joined by tabs,
// with its Animaltype beside it; `type`, when given, keeps only that species.
std::vector<std::pair<QString, QString>> readTrophyRows(const GameState& gs, Messages& messages, const QString* type)
{
    std::vector<std::pair<QString, QString>> rows;
    // An empty result can mean an empty book or a failed one; in the second case the player has
    // already been told.
    if (!EnsureTrophyBook(gs, messages))
        return rows;
    const QString path = TrophyBookPath(gs);
    underFileTrap(messages, shownBook(gs), [&] {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
        // The filter is set before moveFirst, so that the walk starts on a matching record.
        if (type)
            t.setFilter(QStringLiteral("Field(\"Animaltype\") = ") + quotedText(*type));
        t.moveFirst();
        while (!t.eof()) {
            QString line;
            // Fields are numbered from 1 here, unlike the 0-based columns used for sorting. A null
            // cell adds only its tab, which keeps the later cells in their columns.
            for (int i = 1; i <= t.fieldCount(); ++i) {
                const QVariant v = t.field(i);
                line += (v.isNull() ? QString() : v.toString()) + QLatin1Char('\t');
            }
            rows.emplace_back(t.text(QString::fromLatin1(schema::trophy::Animaltype)), trimBlanks(line));
            t.moveNext();
        }
        t.close();
    });
    return rows;
}
}  // namespace

QStringList TrophyRows(const GameState& gs, Messages& messages, int species)
{
    // A species outside 1 to 16 is looked up as "Non-Game Animal", so it finds only records stored
    // under that text.
    const QString name = SpeciesNameOf(species).trimmed();
    QStringList rows;
    for (auto& [type, line] : readTrophyRows(gs, messages, &name))
        rows << std::move(line);
    return rows;
}

std::vector<QStringList> TrophyRowsBySpecies(const GameState& gs, Messages& messages)
{
    // Seventeen lists let the species number be the index; list 0 is left empty.
    std::vector<QStringList> bySpecies(17);
    auto rows = readTrophyRows(gs, messages, nullptr);
    for (int s = 1; s <= 16; ++s) {
        // As the filter of one species compares: the whole text, letter case aside.
        const QString name = SpeciesNameOf(s).trimmed();
        // Walking the rows in book order for each species keeps the recorded order within every
        // list. A record whose type matches none of the sixteen names appears in no list.
        for (auto& [type, line] : rows)
            if (type.compare(name, Qt::CaseInsensitive) == 0)
                bySpecies[std::size_t(s)] << line;
    }
    return bySpecies;
}

// --- sorting ----------------------------------------------------------------------

TrophyColumnKind TrophyColumnKindOf(int column)
{
    // Columns are 0-based, as in TrophyHeadings: 2 and 3 are size and weight, 6 range, 7 time, 8
    // skill. Any other number, even one beyond the table, compares as text.
    switch (column) {
    case 2:
    case 3: return TrophyColumnKind::Number;
    case 6: return TrophyColumnKind::Yards;
    case 7: return TrophyColumnKind::DayTime;
    case 8: return TrophyColumnKind::Skill;
    default: return TrophyColumnKind::Text;
    }
}

namespace {

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Compares without outer blanks and letter case first, then by the exact text. So "Elk" and "elk "
// stand together but still have a fixed order, and 0 is left for identical cells.
int textCompare(const QString& a, const QString& b)
{
    const int c = a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive);
    return c != 0 ? sign(c) : sign(a.compare(b));
}

// A number at the start of a cell; cells without one sort after those with one.
struct NumberKey {
    bool has = false;
    double value = 0;
};
NumberKey numberKey(const QString& s)
{
    // Accepts digits with or without a fraction, or a fraction alone: "6.00 Points" gives 6 and
    // ".5" gives 0.5. What follows the number is ignored.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    if (!re.match(s).hasMatch())
        return {};
    return {true, leadingNumber(s)};
}

// Minutes since Monday 0:00 for "Tuesday 9:05 AM"; -1 when the cell is no such time.
int dayTimeKey(const QString& s)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z]+)\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])\s*$)"));
    static const QStringList days{QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                                  QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                                  QStringLiteral("sunday")};
    const auto m = re.match(s);
    if (!m.hasMatch())
        return -1;
    const int day = int(days.indexOf(m.captured(1).toLower()));
    const int hour = m.captured(2).toInt();
    const int minute = m.captured(3).toInt();
    // The pattern lets any word and any two digits through, so the day name, an hour of 1 to 12
    // and a minute up to 59 are checked here.
    if (day < 0 || hour < 1 || hour > 12 || minute > 59)
        return -1;
    const bool pm = m.captured(4).toUpper() == QLatin1String("PM");
    // The remainder turns hour 12 into 0 before the afternoon's 12 is added, so 12 AM is midnight
    // and 12 PM is noon. "Tuesday 9:05 AM" gives 1440 + 540 + 5 = 1985.
    return day * 24 * 60 + (hour % 12 + (pm ? 12 : 0)) * 60 + minute;
}

// The position in the list is the key: 0, 1 or 2, and -1 for any other text. Sorting by the words
// themselves would put "advanced" before "beginner".
int skillKey(const QString& s)
{
    static const QStringList levels{QStringLiteral("beginner"), QStringLiteral("experienced"), QStringLiteral("advanced")};
    return int(levels.indexOf(s.trimmed().toLower()));
}

// Keys that are there sort before cells without one; two cells without keys compare as text.
template <typename K>
int compareKeys(bool hasA, bool hasB, K a, K b)
{
    // If just one cell has a key, that cell goes first whatever the values are, so the -1 of an
    // unreadable time or skill is never compared as a value.
    if (hasA != hasB)
        return hasA ? -1 : 1;
    if (!hasA)
        return 0;
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// Works out a key for each cell by the kind of the column and compares the keys.
int CompareTrophyCells(int column, const QString& a, const QString& b)
{
    int c = 0;
    switch (TrophyColumnKindOf(column)) {
    case TrophyColumnKind::Number:
    case TrophyColumnKind::Yards: {
        const NumberKey ka = numberKey(a), kb = numberKey(b);
        c = compareKeys(ka.has, kb.has, ka.value, kb.value);
        break;
    }
    case TrophyColumnKind::DayTime: {
        const int ka = dayTimeKey(a), kb = dayTimeKey(b);
        c = compareKeys(ka >= 0, kb >= 0, ka, kb);
        break;
    }
    case TrophyColumnKind::Skill: {
        const int ka = skillKey(a), kb = skillKey(b);
        c = compareKeys(ka >= 0, kb >= 0, ka, kb);
        break;
    }
    case TrophyColumnKind::Text: break;
    }
    // Equal keys, two cells without keys and plain text columns are all settled by the text.
    return c != 0 ? c : textCompare(a, b);
}

std::vector<int> SortedTrophyOrder(const std::vector<QStringList>& rows, int column, bool descending)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A negative column is the unsorted state of TrophySort: the indexes 0, 1, 2 ... stand for the
    // recorded order.
    if (column < 0)
        return order;
    // A row too short for the column counts as having an empty cell there.
    const auto cell = [&](int r) { return column < rows[std::size_t(r)].size() ? rows[std::size_t(r)][column] : QString(); };
    // Descending turns the comparison round instead of reversing the finished list, so equal cells
    // keep their recorded order. Ranges of 120, 80 and 120 yards give 1, 0, 2 ascending and 0, 2,
    // 1 descending. It also brings cells without a key to the front.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = CompareTrophyCells(column, cell(x), cell(y));
        return descending ? c > 0 : c < 0;
    });
    return order;
}

}  // namespace rw

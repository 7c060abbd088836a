/*
 * Parses the sectioned key = value text of the content sources and converts its values on request.
 * SourceFile::parse keeps sections and entries in file order, each with its line number, and
 * lower-cases section names and keys; lookups compare exactly, so callers must ask in lower case.
 * The typed getters of SourceSection build on value() and report through fail(), which throws a
 * SourceError naming the file and line.
 */
#include "contentlib/source_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace rw::content {

// what() returns the whole "file:line: message" text, while the parts stay available as separate
// fields.
SourceError::SourceError(const QString& f, int l, const QString& m)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(f).arg(l).arg(m).toStdString()), file(f), line(l), message(m)
{
}

// True even for an entry with an empty value, which value() cannot tell from a missing one.
bool SourceSection::has(const QString& key) const
{
    return std::any_of(entries.begin(), entries.end(), [&](const SourceEntry& e) { return e.key == key; });
}

// The first entry wins when a key is repeated; values() returns them all.
QString SourceSection::value(const QString& key) const
{
    for (const auto& e : entries)
        if (e.key == key)
            return e.value;
    return {};
}

QStringList SourceSection::values(const QString& key) const
{
    QStringList r;
    for (const auto& e : entries)
        if (e.key == key)
            r << e.value;
    return r;
}

// Falls back to the section header's line, so an error about a missing key still points to the
// right section.
int SourceSection::lineOf(const QString& key) const
{
    for (const auto& e : entries)
        if (e.key == key)
            return e.line;
    return line;
}

// Never returns, and the getters depend on that: integer() and real() read their optional right
// after a failed check would have thrown.
void SourceSection::fail(const QString& key, const QString& message) const
{
    throw SourceError(file, lineOf(key), QStringLiteral("[%1] %2: %3").arg(name, key, message));
}

QString SourceSection::text(const QString& key) const
{
    const QString v = value(key);
    if (v.isEmpty())
        fail(key, QStringLiteral("a value is required"));
    return v;
}

int SourceSection::integer(const QString& key) const
{
    const auto v = optionalInteger(key);
    if (!v)
        fail(key, QStringLiteral("a whole number is required"));
    return *v;
}

// A missing or empty value gives nullopt, but a malformed one throws: "12a", "1.5" and numbers too
// large for an int are errors.
std::optional<int> SourceSection::optionalInteger(const QString& key) const
{
    const QString v = value(key);
    if (v.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        fail(key, QStringLiteral("\"%1\" is not a whole number").arg(v));
    return n;
}

double SourceSection::real(const QString& key) const
{
    const auto v = optionalReal(key);
    if (!v)
        fail(key, QStringLiteral("a number is required"));
    return *v;
}

std::optional<double> SourceSection::optionalReal(const QString& key) const
{
    const QString v = value(key);
    if (v.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok)
        fail(key, QStringLiteral("\"%1\" is not a number").arg(v));
    return n;
}

// "3, 7" gives 3 and 7, and a blank value gives an empty list. A stray comma, as in "3,,7" or
// "3,", leaves an empty part and fails.
std::vector<int> SourceSection::integers(const QString& key) const
{
    std::vector<int> r;
    const QString v = value(key);
    if (v.trimmed().isEmpty())
        return r;
    for (const QString& part : v.split(',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok)
            fail(key, QStringLiteral("\"%1\" is not a list of whole numbers").arg(v));
        r.push_back(n);
    }
    return r;
}

std::vector<double> SourceSection::reals(const QString& key) const
{
    std::vector<double> r;
    const QString v = value(key);
    if (v.trimmed().isEmpty())
        return r;
    for (const QString& part : v.split(',')) {
        bool ok = false;
        const double n = part.trimmed().toDouble(&ok);
        if (!ok)
            fail(key, QStringLiteral("\"%1\" is not a list of numbers").arg(v));
        r.push_back(n);
    }
    return r;
}

SourceFile SourceFile::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot read the file"));
    return parse(path, QString::fromUtf8(f.readAll()));
}

SourceFile SourceFile::parse(const QString& path, const QString& text)
{
    SourceFile sf;
    sf.path = path;
    const QStringList lines = text.split('\n');
    // The entry that an indented line would continue, or null when there is none.
    SourceEntry* last = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString t = raw.trimmed();
        const int lineNo = i + 1;
        // A blank line ends the entry, so an indented line after it is read as a new section or
        // entry.
        if (t.isEmpty()) {
            last = nullptr;
            continue;
        }
        // last is kept, so a comment line may stand between an entry and its continuation.
        if (t.startsWith('#') || t.startsWith(';'))
            continue;
        // Tested before sections and entries, so an indented line containing '=' or '[' still
        // extends the value. "scene = old oaks" followed by an indented "by a creek" gives "old
        // oaks by a creek".
        if (raw[0].isSpace() && last) {
            last->value += ' ' + t;
            continue;
        }
        if (t.startsWith('[')) {
            if (!t.endsWith(']'))
                throw SourceError(path, lineNo, QStringLiteral("a section line ends in ']'"));
            SourceSection s;
            s.name = t.mid(1, t.size() - 2).trimmed().toLower();
            s.line = lineNo;
            s.file = path;
            sf.sections.push_back(std::move(s));
            last = nullptr;
            continue;
        }
        // Only the first '=' separates, so a value may contain more of them.
        const qsizetype eq = raw.indexOf('=');
        if (eq < 0)
            throw SourceError(path, lineNo, QStringLiteral("expected key = value"));
        if (sf.sections.empty())
            throw SourceError(path, lineNo, QStringLiteral("an entry before the first [section]"));
        SourceEntry e;
        e.key = raw.left(eq).trimmed().toLower();
        e.value = raw.mid(eq + 1).trimmed();
        e.line = lineNo;
        auto& entries = sf.sections.back().entries;
        entries.push_back(std::move(e));
        // Taken after push_back, which may move the entries to new memory.
        last = &entries.back();
    }
    return sf;
}

// The pointers refer into sections and must not outlive this SourceFile.
std::vector<const SourceSection*> SourceFile::all(const QString& name) const
{
    std::vector<const SourceSection*> r;
    for (const auto& s : sections)
        if (s.name == name)
            r.push_back(&s);
    return r;
}

const SourceSection* SourceFile::first(const QString& name) const
{
    for (const auto& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

const SourceSection& SourceFile::require(const QString& name) const
{
    const SourceSection* s = first(name);
    if (!s)
        throw SourceError(path, 1, QStringLiteral("the section [%1] is missing").arg(name));
    return *s;
}

// Searches subfolders too and compares the end of the path with letter case. The sort is needed
// because QDirIterator promises no order, and load order should not vary between systems.
QStringList sourceFiles(const QString& folder, const QString& suffix)
{
    QStringList r;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.endsWith(suffix))
            r << p;
    }
    std::sort(r.begin(), r.end());
    return r;
}

// The environment variable overrides the folder compiled in; if set but empty, it counts as unset.
QString defaultSourceFolder()
{
    const QByteArray env = qgetenv("RIDGEWILD_SOURCES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral(RIDGEWILD_CONTENT_SOURCES);
}

}  // namespace rw::content

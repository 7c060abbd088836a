#pragma once
// The plain-text form every content source is written in:
//
//     # a comment line (also ';')
//     [section]
//     key = value
//         a line indented under a value continues it (joined by one blank)
//
// Keys ignore letter case; values are trimmed. A source is a list of
// sections in file order; a section is a list of entries in file order (a key
// may repeat). Errors carry the file and line so an author can find them.
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace rw::content {

class SourceError : public std::runtime_error {
public:
    SourceError(const QString& file, int line, const QString& message);
    QString file;
    int line = 0;
    QString message;
};

struct SourceEntry {
    QString key;    // lower case
    QString value;  // trimmed
    int line = 0;
};

struct SourceSection {
    QString name;  // lower case, without brackets
    int line = 0;
    std::vector<SourceEntry> entries;
    QString file;

    bool has(const QString& key) const;
    // The value of the first entry with the key; empty when absent.
    QString value(const QString& key) const;
    // Every value of a repeated key, in order.
    QStringList values(const QString& key) const;
    int lineOf(const QString& key) const;

    // Typed readers: raise a SourceError naming the line when the value is
    // missing or malformed.
    QString text(const QString& key) const;  // required, may not be empty
    int integer(const QString& key) const;
    std::optional<int> optionalInteger(const QString& key) const;
    double real(const QString& key) const;
    std::optional<double> optionalReal(const QString& key) const;
    // A comma-separated list of whole numbers: "3, 16, 15".
    std::vector<int> integers(const QString& key) const;
    std::vector<double> reals(const QString& key) const;
    [[noreturn]] void fail(const QString& key, const QString& message) const;
};

struct SourceFile {
    QString path;
    std::vector<SourceSection> sections;

    static SourceFile read(const QString& path);
    static SourceFile parse(const QString& path, const QString& text);
    std::vector<const SourceSection*> all(const QString& name) const;
    const SourceSection* first(const QString& name) const;
    const SourceSection& require(const QString& name) const;
};

// Every file under folder (recursively) whose name ends in suffix, sorted by
// path so that output never depends on the order of the directory listing.
QStringList sourceFiles(const QString& folder, const QString& suffix);

// The content source folder of this checkout (content/), or RIDGEWILD_SOURCES
// from the environment when set.
QString defaultSourceFolder();

}  // namespace rw::content

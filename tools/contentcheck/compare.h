#pragma once
// Comparing two content trees (two builds, on one machine or on two).
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace rw::check {

struct CompareResult {
    struct Entry {
        QString file, why;
    };
    int compared = 0, identical = 0;
    QStringList onlyInA, onlyInB;
    QStringList differ;          // different bytes and no rule says they hold the same
    QList<Entry> sameMeaning;    // different bytes, the same content
};

// Relative paths, sorted; files whose name (or folder's) starts with a dot are
// the generators' bookkeeping and are left out.
CompareResult compareTrees(const QString& a, const QString& b);

// Prints every difference and a summary; 0 when the trees hold the same
// content (bytesOnly: the same bytes), 1 when not, 2 on a wrong argument.
int runCompare(const QString& a, const QString& b, bool bytesOnly, QTextStream& out);

}  // namespace rw::check

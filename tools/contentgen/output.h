#pragma once
// Writes generated files into the content root so that a file whose bytes
// would not change is left alone (its time stamp too): the build stays
// incremental for everything that depends on the content.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "core/data_table.h"

namespace rw::gen {

class Output {
public:
    explicit Output(QString root);
    // relative uses '/' separators; returns true when the file was (re)written.
    bool write(const QString& relative, const QByteArray& bytes);
    // A data table made through the game's own table writer, staged in a
    // temporary folder and copied only when its bytes differ.
    void table(const QString& relative, const QString& tableName, const QList<DataColumn>& columns,
               const std::vector<QVariantList>& rows);
    QString path(const QString& relative) const { return m_root + relative; }
    int written() const { return m_written; }
    int unchanged() const { return m_unchanged; }

private:
    QString m_root;
    QTemporaryDir m_stage;
    int m_written = 0;
    int m_unchanged = 0;
};

// Lines joined with CR LF and ended by one.
QByteArray crlfLines(const QStringList& lines);

}  // namespace rw::gen

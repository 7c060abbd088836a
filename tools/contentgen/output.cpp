/*
 * Puts generated bytes below a root folder after comparing them with what is already there. Tables
 * take the same path: they are built in a temporary file, read back and handed to write(), so one
 * comparison and one pair of counters serve both kinds of output. Failures are thrown as
 * std::runtime_error.
 */
#include "output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace rw::gen {

Output::Output(QString root) : m_root(std::move(root))
{
    if (!m_root.endsWith('/'))
        m_root += '/';
    QDir().mkpath(m_root);
}

bool Output::write(const QString& relative, const QByteArray& bytes)
{
    const QString p = path(relative);
    QFile existing(p);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        ++m_unchanged;
        return false;
    }
    existing.close();
    QDir().mkpath(QFileInfo(p).absolutePath());
    // QSaveFile writes beside the target and replaces it in commit(), so a failed write leaves the
    // previous file whole.
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(("cannot write " + p).toStdString());
    ++m_written;
    return true;
}

void Output::table(const QString& relative, const QString& tableName, const QList<DataColumn>& columns,
                   const std::vector<QVariantList>& rows)
{
    if (!m_stage.isValid())
        throw std::runtime_error("no temporary folder for staging tables");
    // Slashes become underscores to keep the staging folder flat: "install/Dbase/x" is staged as
    // "install_Dbase_x".
    const QString staged = m_stage.path() + '/' + QString(relative).replace('/', '_');
    {
        DataTableWriter w(staged, tableName, columns);
        for (const auto& r : rows)
            w.addRow(r);
        w.finish();
    }
    QFile f(staged);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read the staged table " + staged).toStdString());
    write(relative, f.readAll());
    f.close();
    QFile::remove(staged);
}

QByteArray crlfLines(const QStringList& lines)
{
    QByteArray b;
    for (const QString& l : lines) {
        b += l.toUtf8();
        b += "\r\n";
    }
    return b;
}

}  // namespace rw::gen

#include "core/install_folder.h"

#include "core/backups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace rw {

namespace {
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}

bool copyOver(const QString& from, const QString& to, QString& why)
{
    const QString tmp = to + QStringLiteral(".new");
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) {
        why = QStringLiteral("cannot write ") + tmp;
        return false;
    }
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Renamed over the old table in one step (a read-only one as well), so
    // the folder never holds no table at all.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(tmp);
        why = QStringLiteral("cannot replace ") + to;
        return false;
    }
    return true;
}

// The file of that name in the folder whatever its letter case (the exact
// name first); empty when there is none.
QString existingFile(const QDir& dir, const QString& name)
{
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& f : all)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

// A trophy book that can hold no record: an empty file (left by a crash or
// a full disk). Any other content is the player's and is left alone.
bool damagedBook(const QString& path)
{
    return QFileInfo(path).size() == 0;
}

// A name beside the book for the player's damaged one: trophy.isd.damaged,
// then trophy.isd.damaged2 ...
QString asideName(const QString& path)
{
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged") + QString::number(n);
    return aside;
}
}  // namespace

InstallReport PrepareInstallFolder(const QString& templatesRoot, const QString& installDir)
{
    InstallReport report;
    for (const char* set : {"Dbase", "Xdbase"}) {
        const QDir source(QDir(templatesRoot).filePath(QLatin1String(set)));
        if (!source.exists())
            continue;
        const QString target = QDir(installDir).filePath(QLatin1String(set));
        if (!QDir().mkpath(target)) {
            report.failed << target + QStringLiteral(": cannot make the folder");
            continue;
        }
        const QStringList tables = source.entryList(QStringList{QStringLiteral("*.isd")}, QDir::Files, QDir::Name);
        for (const QString& name : tables) {
            const QString from = source.filePath(name);
            // A table the player has under another letter case is that table
            // (the game finds it whatever its case), never one to put a new
            // one beside.
            const QString found = existingFile(QDir(target), name);
            const QString to = found.isEmpty() ? QDir(target).filePath(name) : found;
            const bool exists = !found.isEmpty();
            if (name.compare(QLatin1String(kTrophyTable), Qt::CaseInsensitive) == 0 && exists) {
                if (!damagedBook(to))
                    continue;  // the player's own record book
                // With a good copy kept, the game offers that copy when it
                // first opens the book; the empty file waits for it.
                if (HasKeptCopies(to))
                    continue;
                // A book that holds nothing readable is kept, under a name
                // beside it, and a fresh book takes its place.
                const QString aside = asideName(to);
                if (!QFile::rename(to, aside)) {
                    report.failed << QStringLiteral("cannot move the damaged trophy book ") + to;
                    continue;
                }
                QString why;
                if (copyOver(from, to, why)) {
                    report.copied << QLatin1String(set) + '/' + name;
                    report.repaired << QStringLiteral("The trophy book %1 was damaged. It is kept as %2, and a new trophy book has been started.")
                                           .arg(QDir::toNativeSeparators(to), QDir::toNativeSeparators(aside));
                } else {
                    report.failed << why;
                }
                continue;
            }
            if (exists && digest(from) == digest(to))
                continue;
            QString why;
            if (copyOver(from, to, why))
                report.copied << QLatin1String(set) + '/' + name;
            else
                report.failed << why;
        }
    }
    return report;
}

}  // namespace rw

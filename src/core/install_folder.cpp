#include "core/install_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    QFile::remove(to);
    if (!QFile::rename(tmp, to)) {
        why = QStringLiteral("cannot replace ") + to;
        return false;
    }
    return true;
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
            const QString to = QDir(target).filePath(name);
            const bool exists = QFileInfo::exists(to);
            if (name.compare(QLatin1String(kTrophyTable), Qt::CaseInsensitive) == 0 && exists)
                continue;  // the player's own record book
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

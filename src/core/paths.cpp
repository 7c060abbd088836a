#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace rw {

namespace {
struct PathConfig {
    QChar contentDrive = 'd';
    QString contentFolder;
    QString dataFolder;
    bool expansionOverlay = false;
};

// A function-local static is built on the first call, so the settings exist whenever they are
// first asked for.
PathConfig& config()
{
    static PathConfig c;
    return c;
}

// Finds an existing entry whose name matches regardless of letter case.
// A leading `keptFolder` (with its trailing separator) is taken as it is:
// only the names below it are matched.
QString resolveCase(const QString& path, const QString& keptFolder = QString())
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool kept = !keptFolder.isEmpty() && keptFolder.endsWith('/') && path.startsWith(keptFolder);
    const bool absolute = path.startsWith('/');
    const QStringList parts = (kept ? path.mid(keptFolder.size()) : path).split('/', Qt::SkipEmptyParts);
    QString current = kept ? keptFolder : (absolute ? QStringLiteral("/") : QString());
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString next = current.isEmpty() ? part : (current.endsWith('/') ? current + part : current + '/' + part);
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            bool found = false;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current.isEmpty() ? e : (current.endsWith('/') ? current + e : current + '/' + e);
                    found = true;
                    break;
                }
            }
            if (!found) {
                // Nothing matches: the rest stays as asked, so the caller's
                // error names the path it wanted.
                QString rest = parts.mid(i).join('/');
                return current.isEmpty() ? rest : (current.endsWith('/') ? current + rest : current + '/' + rest);
            }
        }
        current = next;
    }
    if (path.endsWith('/') && !current.endsWith('/'))
        current += '/';
    return current;
}
}  // namespace

QString PathMap::defaultContentFolder()
{
    const QByteArray env = qgetenv("RIDGEWILD_CONTENT");
    if (!env.isEmpty())
        return withTrailingSeparator(QString::fromLocal8Bit(env));
    // An installed game plays the content installed with it: a copy from
    // cmake --install has bin/ridgewild beside share/ridgewild/, the Debian
    // package games/ridgewild beside share/games/ridgewild/ (the folders,
    // relative to the executable's, are ':'-separated). Run from the build,
    // it plays the build's.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QStringList candidates = QStringLiteral(RIDGEWILD_INSTALLED_CONTENT).split(':', Qt::SkipEmptyParts);
        for (const QString& relative : candidates) {
            const QDir installed(exeDir + '/' + relative);
            if (installed.exists(QStringLiteral("data")))
                return withTrailingSeparator(installed.absolutePath());
        }
    }
    return withTrailingSeparator(QStringLiteral(RIDGEWILD_CONTENT_DIR));
}

QString PathMap::defaultDataFolder()
{
    const QByteArray env = qgetenv("RIDGEWILD_DATA");
    if (!env.isEmpty())
        return withTrailingSeparator(QString::fromLocal8Bit(env));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when Qt reports no writable data location.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withTrailingSeparator(base + QStringLiteral("/Ridgewild"));
}

void PathMap::setContentDrive(QChar letter, const QString& hostFolder)
{
    // Kept in lower case because hostPath lowers the drive letter before comparing.
    config().contentDrive = letter.toLower();
    config().contentFolder = withTrailingSeparator(hostFolder);
}

void PathMap::setDataFolder(const QString& hostFolder)
{
    config().dataFolder = withTrailingSeparator(hostFolder);
}

QString PathMap::dataFolder()
{
    // The default is stored as if it had been set, so it is worked out once; a later setDataFolder
    // still replaces it.
    if (config().dataFolder.isEmpty())
        config().dataFolder = defaultDataFolder();
    return config().dataFolder;
}

QString PathMap::contentFolder()
{
    if (config().contentFolder.isEmpty())
        config().contentFolder = defaultContentFolder();
    return config().contentFolder;
}

void PathMap::setExpansionOverlay(bool played) { config().expansionOverlay = played; }

bool PathMap::expansionOverlay() { return config().expansionOverlay; }

bool isDriveRoot(const QString& path)
{
    // The length is checked before the characters are read. d:\sound passes, while d: alone and
    // d:sound do not.
    return path.size() >= 3 && path[0].isLetter() && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

namespace {
// True when the path lies in a host folder the game was given: the data
// folder or the content folder. Such a path is a host path already, also
// where it starts with a drive letter ("C:/Users/.../Ridgewild/" on
// Windows), and is never taken for a drive of the game's own.
bool inHostFolder(const QString& p)
{
    for (QString folder : {PathMap::dataFolder(), PathMap::contentFolder()}) {
        folder.replace('\\', '/');
        const Qt::CaseSensitivity cs = isDriveRoot(folder) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (!folder.isEmpty() && p.startsWith(folder, cs))
            return true;
    }
    return false;
}
}  // namespace

QString hostPath(const QString& gamePath)
{
    QString p = gamePath;
    p.replace('\\', '/');
    if (isDriveRoot(p) && !inHostFolder(p)) {
        const QChar drive = p[0].toLower();
        const QString root = drive == config().contentDrive
                                 ? PathMap::contentFolder()
                                 : PathMap::dataFolder() + QStringLiteral("drive_") + drive + '/';
        p = root + p.mid(3);
    }
    while (p.contains(QLatin1String("//")))
        p.replace(QLatin1String("//"), QLatin1String("/"));
    if (config().expansionOverlay) {
        const QString content = PathMap::contentFolder();
        if (p.startsWith(content) && p.size() > content.size()) {
            const QString overlay = resolveCase(content + QLatin1String(kExpansionOverlay) + p.mid(content.size()));
            if (QFileInfo(overlay).isFile())
                return overlay;
        }
    }
    // The player's folder is the one configured, even before the game has
    // made it: at the first start ~/.local/share/Ridgewild/ does not exist
    // yet, and must not be taken for ~/.local/share/ridgewild/, the content
    // of a copy installed in ~/.local. Only the names below it are matched
    // regardless of case.
    return resolveCase(p, PathMap::dataFolder());
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.endsWith('/') || folder.endsWith('\\'))
        return folder;
    // A folder written purely with backslashes gets a backslash; one with forward slashes, a
    // mixture or neither gets a forward slash.
    return folder + (folder.contains('\\') && !folder.contains('/') ? '\\' : '/');
}

}  // namespace rw

/*
 * Keeps numbered copies of a file and its side files in a folder beside it, and puts one back on
 * request. A new copy is written into a temporary folder, synced and renamed to the next free
 * number; surplus copies are pruned after that. Restoring reads the wanted copy into memory, sets
 * the present files aside through the same writing path, and only then replaces them. No state is
 * held between calls: the folder names on disk are the record, and they are read anew each time.
 */
#include "core/backups.h"

#include "core/errors.h"
#include "core/saved_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

namespace {

const QString kSetAside = QStringLiteral("-set-aside");
// The leading dot keeps both prefixes outside the pattern of parseCopyName, so a folder still
// being written or removed is not listed as a copy.
const QString kNewPrefix = QStringLiteral(".new-");
const QString kOldPrefix = QStringLiteral(".old-");

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Takes the error number as a value, so that a caller can save it before a close or a clean-up
// overwrites errno.
[[noreturn]] void raiseFromErrno(int why, const QString& path)
{
    if (why == EACCES || why == EPERM || why == EROFS)
        raise(err::PermissionDenied);
    if (why == ENOSPC || why == EDQUOT)
        raise(err::DiskFull);
    raise(err::PathFileAccess, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path));
}

// A folder of the backups: made when missing, refused when a link or a file
// stands where it goes.
void ensureFolder(const QString& path)
{
    struct stat st {};
    // lstat looks at the link itself; stat would follow it, and a link to a folder would pass as a
    // folder.
    if (::lstat(native(path).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            raise(err::PathFileAccess, QStringLiteral("%1 is a link, and the game does not write through links")
                                           .arg(QDir::toNativeSeparators(path)));
        if (!S_ISDIR(st.st_mode))
            raise(err::PathFileAccess, QStringLiteral("%1 is no folder").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // EEXIST counts as made, since the folder may have appeared after the look above.
    if (::mkdir(native(path).constData(), 0755) != 0 && errno != EEXIST)
        raiseFromErrno(errno, path);
}

// Makes new and renamed entries of a folder durable, which syncing the files alone does not do. It
// is best effort: a failure here raises nothing.
void syncFolder(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes a new file whole and on disk; never through a link.
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    // O_EXCL makes the call fail when the name already exists, so no file is overwritten here.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        raiseFromErrno(errno, path);
    qsizetype done = 0;
    // write may take fewer bytes than asked: with 10 bytes and a first result of 6, the next turn
    // writes the remaining 4 from offset 6.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk.
            const int why = n < 0 ? errno : ENOSPC;
            ::close(fd);
            raiseFromErrno(why, path);
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        raiseFromErrno(why, path);
    }
    ::close(fd);
}

// The bytes of a regular file (never through a link); false when it is none.
bool readPlainFile(const QString& path, QByteArray& out)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The check is made on the open descriptor, so the file tested is the very one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile f;
    // From a successful open on, the QFile owns the descriptor and closes it; after a failed one
    // it must be closed by hand.
    const bool ok = f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!ok) {
        ::close(fd);
        return false;
    }
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool isPlainFile(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isPlainFolder(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The copies' folder names: "7" for a version, "8-set-aside" for a set-aside file.
struct CopyName {
    int number = 0;
    bool setAside = false;
};
bool parseCopyName(const QString& name, CopyName& out)
{
    // Nine digits at most keep the number within an int. "7" gives 7 and false, "8-set-aside"
    // gives 8 and true, and "7-old" does not match.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,9})(-set-aside)?$"));
    const auto m = re.match(name);
    if (!m.hasMatch())
        return false;
    out.number = m.captured(1).toInt();
    out.setAside = m.hasCaptured(2);
    return true;
}

QString withSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// Every numbered folder of a file's copies (whole or not), newest first.
QList<KeptCopy> numberedFolders(const QString& copiesFolder)
{
    QList<KeptCopy> out;
    if (!isPlainFolder(copiesFolder))
        return out;
    const QStringList names = QDir(copiesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& n : names) {
        CopyName c;
        if (!parseCopyName(n, c) || !isPlainFolder(copiesFolder + n))
            continue;
        KeptCopy k;
        k.folder = withSlash(copiesFolder + n);
        k.number = c.number;
        k.setAside = c.setAside;
        out.append(k);
    }
    // Sorted by number, not by name: as text "10" would come before "9".
    std::sort(out.begin(), out.end(), [](const KeptCopy& a, const KeptCopy& b) { return a.number > b.number; });
    return out;
}

// A folder renamed out of the listing in one step, then removed.
void retire(const QString& copiesFolder, const QString& folder)
{
    // mkdtemp replaces the X's in place, so it needs a buffer of its own to write to; the result
    // is a fresh folder no one else uses.
    QByteArray tmpl = native(copiesFolder + kOldPrefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(tmpl.data()))
        return;
    const QString old = QFile::decodeName(tmpl);
    const QString target = old + QStringLiteral("/gone");
    // When the rename fails, the copy stays listed and whole, and the empty folder is taken away
    // again.
    if (std::rename(native(folder.chopped(folder.endsWith('/') ? 1 : 0)).constData(), native(target).constData()) != 0) {
        ::rmdir(tmpl.constData());
        return;
    }
    QDir(old).removeRecursively();
}

// Writes a copy whole and renames it into place as the next number.
void writeCopy(const QString& hostFile, const QList<KeptFile>& files, bool setAside)
{
    const QString backups = BackupsFolderOf(hostFile);
    ensureFolder(QFileInfo(hostFile).absolutePath() + '/' + QLatin1String(kBackupsFolderName));
    // The trailing slash is cut off because lstat on a path ending in one would follow a link.
    ensureFolder(backups.chopped(1));
    QByteArray tmpl = native(backups + kNewPrefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(tmpl.data()))
        raiseFromErrno(errno, backups);
    const QString temp = QFile::decodeName(tmpl) + '/';
    try {
        for (const KeptFile& f : files)
            writeNewFile(temp + f.name, f.bytes);
    } catch (...) {
        QDir(temp).removeRecursively();
        throw;
    }
    // The entries must be on disk before the rename makes the folder count as a finished copy.
    syncFolder(temp);
    const QList<KeptCopy> existing = numberedFolders(backups);
    // Versions and set-aside files share one run of numbers: after "7" and "8-set-aside" the next
    // copy is 9, so the number alone tells which is newer.
    int number = existing.isEmpty() ? 1 : existing.first().number + 1;
    for (int tries = 0;; ++tries, ++number) {
        const QString name = QString::number(number) + (setAside ? kSetAside : QString());
        if (std::rename(native(temp.chopped(1)).constData(), native(backups + name).constData()) == 0)
            break;
        // A rename onto a folder that is not empty fails with one of these two errors, which means
        // the number is taken and the next is tried. Any other error, or too many taken numbers,
        // gives up and removes the temporary folder.
        if ((errno != EEXIST && errno != ENOTEMPTY) || tries > 100) {
            const int why = errno;
            QDir(temp).removeRecursively();
            raiseFromErrno(why, backups + name);
        }
    }
    syncFolder(backups);
}

// Versions beyond the kept number go, and set-aside files beyond the same number.
void prune(const QString& backups)
{
    // The two kinds are counted apart, newest first. With versions 9, 8, 7 and 6 the count reaches
    // 4 at 6, which goes; set-aside files in between do not use up a place.
    int versions = 0, asides = 0;
    for (const KeptCopy& c : numberedFolders(backups)) {
        int& n = c.setAside ? asides : versions;
        if (++n > kKeptVersions)
            retire(backups, c.folder);
    }
}

}  // namespace

QString BackupsFolderOf(const QString& hostFile)
{
    const QFileInfo info(hostFile);
    return info.absolutePath() + '/' + QLatin1String(kBackupsFolderName) + '/' + info.fileName() + '/';
}

void KeepVersion(const QString& hostFile, const QList<KeptFile>& files)
{
    // Old versions go only once the new one is in place, so a failed write costs none of them.
    writeCopy(hostFile, files, false);
    prune(BackupsFolderOf(hostFile));
}

void KeepVersionOfFiles(const QString& hostFile, const QStringList& sideFiles)
{
    QList<KeptFile> files;
    QByteArray bytes;
    // The main file must be readable, or nothing is kept; a side file that is missing or
    // unreadable is passed over without an error.
    if (!readPlainFile(hostFile, bytes))
        raise(err::FileNotFound);
    files.append({QFileInfo(hostFile).fileName(), bytes});
    for (const QString& side : sideFiles)
        if (readPlainFile(side, bytes))
            files.append({QFileInfo(side).fileName(), bytes});
    KeepVersion(hostFile, files);
}

QList<KeptCopy> KeptCopiesOf(const QString& hostFile)
{
    const QString main = QFileInfo(hostFile).fileName();
    QList<KeptCopy> out;
    for (KeptCopy c : numberedFolders(BackupsFolderOf(hostFile))) {
        if (!isPlainFile(c.file(main)))
            continue;
        // The time comes from the copied main file itself, as the folder name holds only the
        // number.
        c.kept = QFileInfo(c.file(main)).lastModified();
        out.append(c);
    }
    return out;
}

bool HasKeptCopies(const QString& hostFile) { return !KeptCopiesOf(hostFile).isEmpty(); }

QString ConsistentMainFile(const QString& hostFile, const QString& sideName)
{
    const QString main = QFileInfo(hostFile).fileName();
    // The loop settles on the first version it meets and returns; it goes on only past set-aside
    // files.
    for (const KeptCopy& c : KeptCopiesOf(hostFile)) {
        if (c.setAside)
            continue;
        // The newest version only: an older one is older than the live file.
        QByteArray live, kept, liveSide, keptSide;
        // Unless the live main file equals the kept one byte for byte, the copy tells nothing
        // about the live side file.
        if (!readPlainFile(hostFile, live) || !readPlainFile(c.file(main), kept) || live != kept)
            return hostFile;
        if (!readPlainFile(c.file(sideName), keptSide))
            return hostFile;
        const bool sideLive = readPlainFile(QFileInfo(hostFile).absolutePath() + '/' + sideName, liveSide);
        // The copy is chosen only when its side file differs from the live one or the live one
        // cannot be read.
        return sideLive && liveSide == keptSide ? hostFile : c.file(main);
    }
    return hostFile;
}

void RestoreKeptCopy(const QString& hostFile, const QStringList& sideNames, const KeptCopy& copy)
{
    const QString folder = QFileInfo(hostFile).absolutePath() + '/';
    const QString main = QFileInfo(hostFile).fileName();
    QStringList names{main};
    names += sideNames;
    // What is there now is kept first; without that nothing is changed.
    QList<KeptFile> now;
    for (const QString& n : names) {
        QByteArray b;
        if (readPlainFile(folder + n, b))
            now.append({n, b});
    }
    // A copy is read whole before anything is replaced.
    QList<KeptFile> restored;
    for (const QString& n : names) {
        QByteArray b;
        if (readPlainFile(copy.file(n), b))
            restored.append({n, b});
        else if (n == main)
            raise(err::FileNotFound, QStringLiteral("The copy %1 is gone").arg(QDir::toNativeSeparators(copy.file(n))));
    }
    // With none of the files readable there is nothing to set aside, and no empty copy is made.
    if (!now.isEmpty())
        writeCopy(hostFile, now, true);
    // This may remove the very copy being restored: with set-aside files 5, 6 and 7, restoring 5
    // adds 8 and prunes 5. Its bytes are already in memory by now.
    prune(BackupsFolderOf(hostFile));
    // The side files first, the main file last: the main file is what is listed.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const auto found = std::find_if(restored.begin(), restored.end(), [&](const KeptFile& f) { return f.name == *it; });
        if (found != restored.end())
            WriteFileAtomically(folder + *it, found->bytes);
        else if (isPlainFile(folder + *it))
            DeleteGameFile(folder + *it);
    }
}

int RemoveStaleBackupTemporaries(const QString& hostFolder)
{
    const QString backups = withSlash(hostFolder) + QLatin1String(kBackupsFolderName) + '/';
    if (!isPlainFolder(backups))
        return 0;
    int removed = 0;
    // The Hidden flag is needed because a saved file's own name, and the temporary names below,
    // may begin with a dot.
    const QStringList files = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& f : files) {
        const QString copies = backups + f + '/';
        if (!isPlainFolder(copies))
            continue;
        const QStringList inside = QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
        for (const QString& e : inside)
            if ((e.startsWith(kNewPrefix) || e.startsWith(kOldPrefix)) && isPlainFolder(copies + e) && QDir(copies + e).removeRecursively())
                ++removed;
    }
    return removed;
}

QString KeptTimeText(const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

}  // namespace rw

#pragma once
// Kept versions of the player's files: the last three versions of a saved
// game (with the side files that belong to it, the hunt journal) and of the
// trophy book. They live in a hidden folder beside the file, one folder per
// file and one numbered folder per version:
//
//   <folder>/.backups/JOHN.RWG/7/JOHN.RWG
//   <folder>/.backups/JOHN.RWG/7/JOHN.RWJ
//
// A version is written whole into a temporary folder and renamed into place
// in one step, so a program stopped at any moment leaves every listed version
// whole; an old version is renamed out of the way before it is removed. The
// saved files themselves keep their format: older builds read them as before
// and never look into the hidden folder (it is no saved name, and the save
// listing takes files only). Nothing is ever read or written through a link.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

inline constexpr int kKeptVersions = 3;
inline constexpr char kBackupsFolderName[] = ".backups";

// One file of a version: its name (no folder) and its bytes.
struct KeptFile {
    QString name;
    QByteArray bytes;
};

struct KeptCopy {
    QString folder;       // host folder of the copy (ends in '/')
    int number = 0;       // higher is newer
    QDateTime kept;       // when the copy was written (its main file's time)
    bool setAside = false;  // the damaged file, kept when an older copy was restored
    // The host path of one of the copy's files.
    QString file(const QString& name) const { return folder + name; }
};

// The host folder that holds the copies of a file (host path).
QString BackupsFolderOf(const QString& hostFile);

// Keeps a new version of a file: `files` (the main file first, then its side
// files) are written into a new copy, which appears whole in one step; then
// versions beyond kKeptVersions go, oldest first. Raises a RuntimeError (70
// Permission denied for a read-only folder, 75 for a link or a file where
// the backups folder goes, 61 Disk full).
void KeepVersion(const QString& hostFile, const QList<KeptFile>& files);
// The same from the files on disk: the main file and those of the side
// files (host paths) that exist.
void KeepVersionOfFiles(const QString& hostFile, const QStringList& sideFiles = {});

// The copies of a file, newest first: versions and set-aside files alike. A
// copy without its main file, an unfinished one and any link are left out.
QList<KeptCopy> KeptCopiesOf(const QString& hostFile);
bool HasKeptCopies(const QString& hostFile);

// The main file's path to read a side file beside: the live file, or the
// newest version's copy when that holds the same main file and another side
// file (a save stopped between writing the game and its journal).
QString ConsistentMainFile(const QString& hostFile, const QString& sideName);

// Puts a copy in place of a file and its side files (names; a side file the
// copy lacks is removed). The files as they are now are kept first, as a
// set-aside copy, so nothing is lost; when that cannot be done nothing is
// changed. Raises a RuntimeError as KeepVersion does.
void RestoreKeptCopy(const QString& hostFile, const QStringList& sideNames, const KeptCopy& copy);

// Removes what a stopped program left in the backups folder beside a file
// folder (unfinished versions, versions on their way out). Returns how many.
int RemoveStaleBackupTemporaries(const QString& hostFolder);

// "2027-01-04 05:40:12": the time a copy was kept, as the player is shown it.
QString KeptTimeText(const QDateTime& t);

}  // namespace rw

#pragma once
// The start-up check of one system configuration fault. On the old systems
// the game was made for, a registry value "NOIDE" under the IOS key of the
// local-machine hive counts as a fault that the game offers to repair: it
// comments out the MSCDEX line of the boot batch file (keeping a backup),
// deletes the value and asks the system to restart. A marker file in the
// installation folder tells the next start that a repair was tried; when the
// value is back, the edit is undone and the game gives up.
//
// The registry, the restart and the files reach the sequence through the
// SystemConfig seam. The desktop of today has no such value, so the check is
// false there and start-up goes on; the sequence itself runs in the tests on
// a fake registry and a temporary folder that stands for the boot drive.
#include "core/services.h"

#include <QString>
#include <QStringList>

namespace rw {

class SystemConfig {
public:
    virtual ~SystemConfig() = default;

    // The local-machine registry: one key open at a time.
    // True when the key opens with the access asked for.
    virtual bool openKey(const QString& key, int access) = 0;
    // Reads a value of the open key into a buffer of bufferSize bytes. False
    // when there is no such value or it does not fit the buffer; otherwise
    // data holds the value's bytes.
    virtual bool queryValue(const QString& name, int bufferSize, QByteArray& data) = 0;
    virtual bool deleteValue(const QString& name) = 0;
    virtual void closeKey() = 0;

    // Asks the system to restart; false when it refuses.
    virtual bool requestRestart() = 0;

    // Files, named in the game's form ("c:\autoexec.bat", InstallDir + "noide.txt").
    // Exists: opening the file for reading succeeds.
    virtual bool exists(const QString& path) = 0;
    virtual bool rename(const QString& from, const QString& to) = 0;
    virtual bool remove(const QString& path) = 0;
    // The lines of a text file (ends of line CR LF, CR or LF; bytes kept as they are).
    virtual bool readLines(const QString& path, QStringList& lines) = 0;
    // Creates or replaces a text file; each line ends in CR LF.
    virtual bool writeLines(const QString& path, const QStringList& lines) = 0;
};

// File operations on folders: a path on drive C: ("c:\autoexec.bat") is a
// file of the boot folder, found regardless of letter case (a new file gets
// its name in small letters); any other path is a game path (core/paths.h).
// With no boot folder every boot-drive operation fails, so no system file is
// ever touched.
class FolderSystemConfig : public SystemConfig {
public:
    explicit FolderSystemConfig(QString bootFolder = QString());

    bool exists(const QString& path) override;
    bool rename(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
    bool readLines(const QString& path, QStringList& lines) override;
    bool writeLines(const QString& path, const QStringList& lines) override;

    // The host path of a file, empty when it may not be touched.
    QString hostFile(const QString& path) const;

private:
    QString m_bootFolder;
};

// This desktop: no registry of that kind (the key never opens), a restart is
// always refused, no boot folder.
class DesktopSystemConfig : public FolderSystemConfig {
public:
    bool openKey(const QString&, int) override { return false; }
    bool queryValue(const QString&, int, QByteArray&) override { return false; }
    bool deleteValue(const QString&) override { return false; }
    void closeKey() override {}
    bool requestRestart() override { return false; }
};

namespace sysconfig {
inline constexpr auto kKey = "System\\CurrentControlSet\\Services\\VXD\\IOS";
inline constexpr auto kValue = "NOIDE";
inline constexpr int kKeyAccess = 0x3F;  // query, set, create sub-key, enumerate, notify, create link
inline constexpr auto kBatch = "c:\\autoexec.bat";
inline constexpr auto kBackup = "c:\\autoexec.rwd";
inline constexpr auto kMarker = "noide.txt";  // in the installation folder
}  // namespace sysconfig

// The sequence; messages go through `messages`, files, registry and restart
// through `sys`. installDir is the installation folder in the game's form.
class SystemConfigCheck {
public:
    SystemConfigCheck(SystemConfig& sys, Messages& messages, QString installDir);

    // True when the value is there and its one byte is not zero.
    bool CheckNOIDEExist();
    // Deletes the value; false (after its message) when the program is to end.
    bool DeleteNoIde();
    // Comments out the MSCDEX lines of the boot batch file, keeping a backup.
    void DeleteMSCDEX();
    // The whole check; false when the program is to end, true when start-up goes on.
    bool CheckSystemConfig();

    QString markerFile() const { return m_installDir + QLatin1String(sysconfig::kMarker); }

private:
    SystemConfig& m_sys;
    Messages& m_messages;
    QString m_installDir;
};

// The line of the boot batch file as the repair writes it: "REM " in front of
// a line whose trimmed capital form holds "MSCDEX" and does not begin with
// "REM "; any other line as it is.
QString RemOutMscdex(const QString& line);

}  // namespace rw

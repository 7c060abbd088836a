/*
 * Detects a configuration fault by a registry value and, once the player agrees, repairs it
 * through the boot batch file and the registry. CheckSystemConfig leads the sequence: the value
 * decides whether there is anything to do, and the marker file decides between a first repair and
 * undoing an earlier one. A repair writes the marker, edits the batch file, deletes the value and
 * asks for a restart, in that order. The folder class sends each path through hostFile, whose
 * empty result makes the operation fail before it reaches the disk.
 */
#include "core/system_config.h"

#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rw {

namespace {

// Lines inside these messages are joined by a line feed and a carriage return.
const QString kBreak = QStringLiteral("\n\r");

QString joined(std::initializer_list<const char*> lines)
{
    QStringList parts;
    for (const char* l : lines)
        parts << QString::fromLatin1(l);
    return parts.join(kBreak);
}

// The text of a trimmed line: blanks only, as the batch file knows them.
QString trimBlanks(const QString& s)
{
    // Tabs are kept, unlike with QString::trimmed. A string of blanks alone brings b up to e and
    // gives an empty result.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.mid(b, e - b);
}

// "c:\name" or "c:/name" (any letter case) names a file of the boot drive.
bool onBootDrive(const QString& path, QString& name)
{
    // The length test must stand first, since the tests after it index the first three characters.
    if (path.size() < 3 || path[0].toLower() != 'c' || path[1] != ':' || (path[2] != '\\' && path[2] != '/'))
        return false;
    name = path.mid(3);
    // With one kind of separator left, hostFile finds any subfolder by looking for '/' alone:
    // "c:\dos\a.bat" gives "dos/a.bat" and is refused.
    name.replace('\\', '/');
    return true;
}

}  // namespace

// --- files ------------------------------------------------------------------

FolderSystemConfig::FolderSystemConfig(QString bootFolder) : m_bootFolder(std::move(bootFolder)) {}

QString FolderSystemConfig::hostFile(const QString& path) const
{
    QString name;
    if (!onBootDrive(path, name))
        return hostPath(path);
    // Only files right in the root of the boot drive, and only when a folder stands for it.
    if (m_bootFolder.isEmpty() || name.isEmpty() || name.contains('/') || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return QString();
    const QDir root(m_bootFolder);
    // The folder is listed because host file names may be case-sensitive: a file stored as
    // AUTOEXEC.BAT must be found for "c:\autoexec.bat". Hidden and system files are asked for
    // because the listing would otherwise leave them out.
    const QStringList entries = root.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return root.filePath(e);
    // Nothing matched, so this path names a file that does not exist yet. That lets writeLines
    // create it and gives rename a target; the other operations fail on it.
    return root.filePath(name.toLower());
}

bool FolderSystemConfig::exists(const QString& path)
{
    const QString f = hostFile(path);
    if (f.isEmpty())
        return false;
    QFile file(f);
    return file.open(QIODevice::ReadOnly);
}

bool FolderSystemConfig::rename(const QString& from, const QString& to)
{
    const QString a = hostFile(from);
    // An existing file of that name is found under any letter case, so a stored AUTOEXEC.RWD
    // blocks a rename to "c:\autoexec.rwd" in the test below.
    const QString b = hostFile(to);
    if (a.isEmpty() || b.isEmpty() || !QFileInfo(a).isFile())
        return false;
    // As on the old drives: a rename onto a name that is taken fails, except
    // when it is the same file under another letter case.
    if (QFileInfo::exists(b) && QFileInfo(a).canonicalFilePath() != QFileInfo(b).canonicalFilePath())
        return false;
    return QFile::rename(a, b);
}

bool FolderSystemConfig::remove(const QString& path)
{
    const QString f = hostFile(path);
    if (f.isEmpty() || !QFileInfo(f).isFile())
        return false;
    return QFile::remove(f);
}

bool FolderSystemConfig::readLines(const QString& path, QStringList& lines)
{
    // Cleared before anything can fail, so the caller never sees lines from an earlier read.
    lines.clear();
    const QString f = hostFile(path);
    if (f.isEmpty())
        return false;
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    // readAll returns whatever it got even when reading breaks off, so only the error state tells
    // a partial file from a whole one.
    if (file.error() != QFileDevice::NoError)
        return false;
    // Latin-1 keeps every byte as it was read.
    qsizetype start = 0;
    // Each end of line closes one entry, empty lines included: "a", CR LF, "b", LF, LF, "c" gives
    // "a", "b", "" and "c".
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << QString::fromLatin1(all.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no line end; a file that ends in one gets no extra empty entry.
    if (start < all.size())
        lines << QString::fromLatin1(all.mid(start));
    return true;
}

bool FolderSystemConfig::writeLines(const QString& path, const QStringList& lines)
{
    const QString f = hostFile(path);
    if (f.isEmpty())
        return false;
    QFile file(f);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray out;
    // Latin-1 is the counterpart of the decoding in readLines, so bytes above 127 come back
    // unchanged. Line ends do not: a lone CR or LF is written as CR LF.
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    // The flush pushes buffered data out, so a write error that shows up only then also returns
    // false.
    return file.write(out) == out.size() && file.flush();
}

// --- the check ----------------------------------------------------------------

QString RemOutMscdex(const QString& line)
{
    // The trimmed capital copy serves the tests alone, and the prefix goes before the line as it
    // was, leading blanks included. A line that already starts with "rem " is left alone, so
    // repeated repairs do not pile up prefixes.
    const QString t = trimBlanks(line).toUpper();
    if (t.contains(QLatin1String("MSCDEX")) && !t.startsWith(QLatin1String("REM ")))
        return QStringLiteral("REM ") + line;
    return line;
}

SystemConfigCheck::SystemConfigCheck(SystemConfig& sys, Messages& messages, QString installDir)
    : m_sys(sys), m_messages(messages), m_installDir(std::move(installDir))
{
}

bool SystemConfigCheck::CheckNOIDEExist()
{
    if (!m_sys.openKey(QLatin1String(sysconfig::kKey), sysconfig::kKeyAccess))
        return false;
    QByteArray data;
    // With room for one byte, a longer value fails the query and so does not count as the fault.
    const bool ok = m_sys.queryValue(QLatin1String(sysconfig::kValue), 1, data);
    // Closed before the result is judged, so the key is released whether or not the query
    // succeeded.
    m_sys.closeKey();
    // The one-byte buffer starts out zero: a value of no bytes leaves it so.
    return ok && !data.isEmpty() && data[0] != 0;
}

bool SystemConfigCheck::DeleteNoIde()
{
    // Kept in a variable because the failure branch covers two cases, and the key may be closed
    // only if it was opened.
    const bool opened = m_sys.openKey(QLatin1String(sysconfig::kKey), sysconfig::kKeyAccess);
    if (!opened || !m_sys.deleteValue(QLatin1String(sysconfig::kValue))) {
        if (opened)
            m_sys.closeKey();
        m_messages.show(joined({"Err:NODEL - Ridgewild was unable to repair your system configuration error.",
                                "Please read the NOIDE.TXT file and contact your hardware manufacturer."}),
                        mb::OKOnly | mb::Critical, QStringLiteral("Error Could Not Repair"));
        return false;
    }
    m_sys.closeKey();
    return true;
}

void SystemConfigCheck::DeleteMSCDEX()
{
    const QString batch = QLatin1String(sysconfig::kBatch);
    const QString backup = QLatin1String(sysconfig::kBackup);
    // Tested before the rename so that a missing file gets its own message. The caller gets no
    // result, and the registry part of the repair goes on either way.
    if (!m_sys.exists(batch)) {
        m_messages.show(joined({"Could not locate C:\\AUTOEXEC.BAT file. ",
                                "This file should be located in the root directory on your boot drive.",
                                "You may need to manually REM out your MSCDEX.EXE in this file.",
                                "Please view the NOIDE.TXT file on the CD-ROM for more information."}),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Could not find C:\\AUTOEXEC.BAT"));
        return;
    }
    // The batch file is only written anew from a backup that is the batch
    // file itself: when the rename fails (a backup of an earlier repair is in
    // the way, say), the batch file stays as it is rather than being replaced
    // by that older copy.
    if (!m_sys.rename(batch, backup))
        return;
    QStringList lines;
    // After the rename there is no batch file under its own name. If the backup cannot be read,
    // the rename is reversed so that the system keeps its batch file.
    if (!m_sys.readLines(backup, lines)) {
        m_sys.rename(backup, batch);
        return;
    }
    for (QString& l : lines)
        l = RemOutMscdex(l);
    m_sys.writeLines(batch, lines);
}

bool SystemConfigCheck::CheckSystemConfig()
{
    if (!CheckNOIDEExist())
        return true;

    // The value and the marker together mean that an earlier repair was started and the fault is
    // still there.
    if (m_sys.exists(markerFile())) {
        m_messages.show(joined({"Err:BADIDE - Ridgewild was unable to repair your system configuration error.",
                                "Please read the NOIDE.TXT file and contact your hardware manufacturer.",
                                "Pressing OK will restart Windows."}),
                        mb::OKOnly | mb::Critical, QStringLiteral("Error Could Not Repair"));
        // The batch file is removed only when there is a backup to take its place. The removal has
        // to come first, since a rename onto a taken name fails.
        if (m_sys.exists(QStringLiteral("c:\\autoexec.rwd"))) {
            m_sys.remove(QStringLiteral("C:\\autoexec.bat"));
            m_sys.rename(QStringLiteral("C:\\Autoexec.rwd"), QStringLiteral("C:\\Autoexec.bat"));
        }
        // With the marker gone, a later start that finds the value offers the repair afresh.
        m_sys.remove(markerFile());
        if (!m_sys.requestRestart())
            m_messages.show(QStringLiteral("Could not close Windows. Please restart your system."), mb::OKOnly,
                            QStringLiteral("Could not close Windows"));
        return false;
    }

    const int repair = m_messages.show(joined({"Ridgewild has detected a system configuration error.",
                                               "To repair this error, click OK.",
                                               "To ignore this error and run the program, click Cancel."}),
                                       mb::OKCancel | mb::Critical,
                                       QStringLiteral("System Configuration Error Detected"));
    // Any answer but OK lets the game start. No marker has been written, so the next start asks
    // again.
    if (repair != mb::OK) {
        m_messages.show(joined({"WARNING- You have chosen to ignore a reported error condition.",
                                "You may experience runtime errors when running this program."}),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Ignore Error Condition"));
        return true;
    }

    const int begin = m_messages.show(joined({"Close all other programs before repairing this error.",
                                              "Windows will restart at the end of the repair sequence.",
                                              "To begin repair, click OK.",
                                              "To quit repair sequence and exit the program, click Cancel."}),
                                      mb::OKCancel | mb::Critical,
                                      QStringLiteral("System Configuration Error Detected"));
    // Cancelling here ends the program with no file or registry value changed.
    if (begin != mb::OK)
        return false;

    // Written ahead of the changes, so a repair that breaks off midway is still recognised at the
    // next start.
    m_sys.writeLines(markerFile(), {QStringLiteral("NoIDE")});
    DeleteMSCDEX();
    // On failure no restart is asked for and the marker stays, so the next start that finds the
    // value takes the undo branch above.
    if (!DeleteNoIde())
        return false;
    if (!m_sys.requestRestart())
        m_messages.show(QStringLiteral("Could not close Windows. Please restart your system."), mb::OKOnly,
                        QStringLiteral("Could not close Windows."));
    return true;
}

}  // namespace rw

// The start-up check of the system configuration, on a fake registry and a
// temporary folder that stands for the boot drive.
#include "core/system_config.h"

#include "core/paths.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

namespace rw {
namespace {

const QString kKey = QStringLiteral("System\\CurrentControlSet\\Services\\VXD\\IOS");

// A registry of keys and values, a restart that is granted or refused, and
// the files of a temporary boot folder.
class FakeSystem : public FolderSystemConfig {
public:
    explicit FakeSystem(const QString& bootFolder) : FolderSystemConfig(bootFolder) {}

    // The access is noted before the key is looked up, so refused attempts are recorded too.
    // Successful opens are counted and closeKey counts down, so a test can prove by openKeys == 0
    // that no key was left open.
    bool openKey(const QString& key, int access) override
    {
        accesses.push_back(access);
        if (!registry.count(key))
            return false;
        openedKey = key;
        ++openKeys;
        return true;
    }
    // A value longer than the buffer fails like a missing one and leaves data untouched. A value
    // of no bytes succeeds and returns empty data, which the caller must handle apart from a zero
    // byte.
    bool queryValue(const QString& name, int bufferSize, QByteArray& data) override
    {
        auto& values = registry[openedKey];
        const auto it = values.find(name);
        if (it == values.end() || it->second.size() > bufferSize)
            return false;
        data = it->second;
        return true;
    }
    // A refusal leaves the value in place. Without one, the result tells whether there was a value
    // to delete.
    bool deleteValue(const QString& name) override
    {
        if (deleteRefused)
            return false;
        return registry[openedKey].erase(name) == 1;
    }
    void closeKey() override { --openKeys; }
    // Nothing restarts here, so the code under test carries on after the call. The request is
    // counted even when it is refused.
    bool requestRestart() override
    {
        ++restarts;
        return restartGranted;
    }

    // Key, then value name, then bytes. A key with an empty inner map exists but has no values,
    // which differs from a key that is absent.
    std::map<QString, std::map<QString, QByteArray>> registry;
    QString openedKey;
    int openKeys = 0;
    std::vector<int> accesses;
    bool deleteRefused = false;
    bool restartGranted = true;
    int restarts = 0;
};

// One run() stands for one start of the program. What passes from one start to the next lies in
// the registry of sys and in the files of the two folders, as on a real machine.
class SystemConfigTest : public ::testing::Test {
protected:
    void setValue(const QByteArray& bytes) { sys.registry[kKey][QStringLiteral("NOIDE")] = bytes; }
    // The subscript creates the key if it is missing, so this must not be called before a check
    // that depends on the key being absent.
    bool valueThere() { return sys.registry[kKey].count(QStringLiteral("NOIDE")) == 1; }
    QString installDir() const { return withTrailingSeparator(install.path()); }
    bool run()
    {
        // A new check object for each run, so that nothing remembered in the object can carry over
        // to the next start.
        SystemConfigCheck check(sys, messages, installDir());
        return check.CheckSystemConfig();
    }
    // Files of the boot folder, by name regardless of letter case.
    QByteArray bootFile(const QString& name) { return test::TempFolder::read(sys.hostFile("c:\\" + name)); }
    bool bootHas(const QString& name) { return QFileInfo::exists(sys.hostFile("c:\\" + name)); }
    QStringList titles() const
    {
        QStringList t;
        for (const auto& m : messages.shown)
            t << m.title;
        return t;
    }

    test::TempFolder boot;
    test::TempFolder install;
    // Built from boot.path(), so boot must stay declared above it: members are initialised in the
    // order of their declaration.
    FakeSystem sys{boot.path()};
    test::ScriptedMessages messages;
};

const QByteArray kBatch = "@ECHO OFF\r\n"
                          "C:\\WINDOWS\\COMMAND\\MSCDEX.EXE /D:MSCD001\r\n"
                          "PATH C:\\WINDOWS\r\n";
// Differs from kBatch in the MSCDEX line alone, so a comparison with it also proves that the
// neighbouring lines were left as they were.
const QByteArray kBatchRepaired = "@ECHO OFF\r\n"
                                  "REM C:\\WINDOWS\\COMMAND\\MSCDEX.EXE /D:MSCD001\r\n"
                                  "PATH C:\\WINDOWS\r\n";

// The line breaks in these message texts are LF CR, the reverse of the CR LF in the files. The
// tests compare the whole text, so the order matters.
const QString kOffer = QStringLiteral(
    "Ridgewild has detected a system configuration error.\n\rTo repair this error, click OK.\n\r"
    "To ignore this error and run the program, click Cancel.");
const QString kBegin = QStringLiteral(
    "Close all other programs before repairing this error.\n\rWindows will restart at the end of the repair "
    "sequence.\n\rTo begin repair, click OK.\n\rTo quit repair sequence and exit the program, click Cancel.");
const QString kNoRestart = QStringLiteral("Could not close Windows. Please restart your system.");

// Five ways to have no error: start-up goes on without a message, a restart or a change to a file.
// The two-byte value counts as absent because the query with a one-byte buffer fails.
TEST_F(SystemConfigTest, WithoutTheValueNothingHappens)
{
    struct Case {
        const char* what;
        bool keyThere;
        bool valueThere;
        QByteArray value;
    };
    const Case cases[] = {
        {"no key", false, false, {}},
        {"no value", true, false, {}},
        {"value zero", true, true, QByteArray(1, '\0')},
        {"value of no bytes", true, true, QByteArray()},
        {"value too long for the one-byte buffer", true, true, QByteArray("\x01\x01", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys.registry.clear();
        // The bare subscript creates the key with no values in it, which is the "no value" case.
        if (c.keyThere)
            sys.registry[kKey];
        if (c.valueThere)
            setValue(c.value);
        // A marker left over from an earlier repair stays where it is.
        install.write("noide.txt", "NoIDE\r\n");
        boot.write("autoexec.bat", kBatch);
        EXPECT_TRUE(run());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(sys.restarts, 0);
        EXPECT_EQ(sys.openKeys, 0);
        EXPECT_TRUE(QFileInfo::exists(install.file("noide.txt")));
        EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
        EXPECT_FALSE(bootHas("autoexec.rwd"));
    }
    // The list has grown over the whole loop, so this covers the opens that failed as well as
    // those that succeeded.
    for (int a : sys.accesses)
        EXPECT_EQ(a, 0x3F);
}

TEST_F(SystemConfigTest, TheValueIsAnyNonZeroByte)
{
    SystemConfigCheck check(sys, messages, installDir());
    // 0x80 and 0xFF are negative where char is signed, so a test for greater than zero would miss
    // them.
    for (int b : {1, 0x7F, 0x80, 0xFF}) {
        setValue(QByteArray(1, char(b)));
        EXPECT_TRUE(check.CheckNOIDEExist()) << b;
    }
    EXPECT_EQ(sys.openKeys, 0);
}

// The marker noide.txt together with the value means that an earlier repair did not help. The
// backup then replaces the edited batch file, and backup and marker both go. The value stays, so a
// later start finds the error without a marker and offers the repair afresh.
TEST_F(SystemConfigTest, TheSecondStartWithTheValueStillThereRestoresTheBackupAndGivesUp)
{
    setValue("\x01");
    install.write("noide.txt", "NoIDE\r\n");
    boot.write("autoexec.bat", kBatchRepaired);
    boot.write("AUTOEXEC.RWD", kBatch);
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Err:BADIDE - Ridgewild was unable to repair your system configuration error.\n\r"
                             "Please read the NOIDE.TXT file and contact your hardware manufacturer.\n\r"
                             "Pressing OK will restart Windows."));
    EXPECT_EQ(messages.shown[0].style, mb::OKOnly | mb::Critical);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Could Not Repair"));
    EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
    EXPECT_FALSE(bootHas("autoexec.rwd"));
    EXPECT_FALSE(QFileInfo::exists(install.file("noide.txt")));
    EXPECT_EQ(sys.restarts, 1);
    EXPECT_TRUE(valueThere());
}

// With no autoexec.rwd to restore, the edited batch file has to stay, since removing it would
// leave the machine with none. The marker is removed all the same.
TEST_F(SystemConfigTest, GivingUpWithoutABackupLeavesTheBatchFileAndReportsARefusedRestart)
{
    setValue("\x01");
    install.write("noide.txt", "NoIDE\r\n");
    boot.write("autoexec.bat", kBatchRepaired);
    sys.restartGranted = false;
    EXPECT_FALSE(run());
    EXPECT_EQ(titles(), (QStringList{"Error Could Not Repair", "Could not close Windows"}));
    EXPECT_EQ(messages.shown[1].text, kNoRestart);
    EXPECT_EQ(messages.shown[1].style, mb::OKOnly);
    EXPECT_EQ(bootFile("autoexec.bat"), kBatchRepaired);
    EXPECT_FALSE(QFileInfo::exists(install.file("noide.txt")));
}

// Cancel in the first box means ignore: a warning follows and run() returns true, so the program
// starts. No marker is written, so the next start asks again.
TEST_F(SystemConfigTest, CancelIgnoresTheErrorAndStartUpGoesOn)
{
    setValue("\x01");
    boot.write("autoexec.bat", kBatch);
    messages.answers = {mb::Cancel};
    EXPECT_TRUE(run());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, kOffer);
    EXPECT_EQ(messages.shown[0].style, mb::OKCancel | mb::Critical);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("System Configuration Error Detected"));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("WARNING- You have chosen to ignore a reported error condition.\n\r"
                             "You may experience runtime errors when running this program."));
    EXPECT_EQ(messages.shown[1].style, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Ignore Error Condition"));
    EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
    EXPECT_FALSE(QFileInfo::exists(install.file("noide.txt")));
    EXPECT_EQ(sys.restarts, 0);
    EXPECT_TRUE(valueThere());
}

// Cancel in the second box is different from Cancel in the first: it ends the program. The
// question comes before the first change, which is why files and registry are still as they were.
TEST_F(SystemConfigTest, QuittingTheRepairEndsTheProgramAndTouchesNothing)
{
    setValue("\x01");
    boot.write("autoexec.bat", kBatch);
    messages.answers = {mb::OK, mb::Cancel};
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, kBegin);
    EXPECT_EQ(messages.shown[1].style, mb::OKCancel | mb::Critical);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("System Configuration Error Detected"));
    EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
    EXPECT_FALSE(bootHas("autoexec.rwd"));
    EXPECT_FALSE(QFileInfo::exists(install.file("noide.txt")));
    EXPECT_EQ(sys.restarts, 0);
    EXPECT_TRUE(valueThere());
}

// Walks through the whole repair over two starts. After the first, the marker is written, the old
// batch file lives on as autoexec.rwd, the MSCDEX line is commented out, the value is gone and a
// restart has been requested.
TEST_F(SystemConfigTest, TheRepairWritesTheMarkerEditsTheBatchFileDeletesTheValueAndRestarts)
{
    setValue("\x01");
    boot.write("AUTOEXEC.BAT", kBatch);
    messages.answers = {mb::OK, mb::OK};
    // True even though a restart was requested: the result says that the repair went through.
    EXPECT_TRUE(run());
    EXPECT_EQ(titles(), (QStringList{"System Configuration Error Detected", "System Configuration Error Detected"}));
    EXPECT_EQ(test::TempFolder::read(install.file("noide.txt")), QByteArray("NoIDE\r\n"));
    EXPECT_EQ(bootFile("AUTOEXEC.BAT"), kBatchRepaired);
    EXPECT_EQ(bootFile("autoexec.rwd"), kBatch);
    EXPECT_FALSE(valueThere());
    EXPECT_EQ(sys.restarts, 1);
    EXPECT_EQ(sys.openKeys, 0);

    // The restart did not happen: the next start finds the value back and the marker there.
    setValue("\x01");
    // The recorder still holds the two boxes of the first run, which would spoil the comparison of
    // titles below.
    messages.shown.clear();
    EXPECT_FALSE(run());
    EXPECT_EQ(titles(), QStringList{"Error Could Not Repair"});
    EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
    EXPECT_FALSE(bootHas("autoexec.rwd"));
    EXPECT_FALSE(QFileInfo::exists(install.file("noide.txt")));
}

// Unlike giving up, a repair that worked returns true even when Windows will not restart, and adds
// a third box to say so.
TEST_F(SystemConfigTest, ARefusedRestartAfterTheRepairIsReportedAndStartUpGoesOn)
{
    setValue("\x01");
    boot.write("autoexec.bat", kBatch);
    messages.answers = {mb::OK, mb::OK};
    sys.restartGranted = false;
    EXPECT_TRUE(run());
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, kNoRestart);
    EXPECT_EQ(messages.shown[2].style, mb::OKOnly);
    // This title ends in a full stop, while the one shown after giving up does not. Both are
    // compared exactly.
    EXPECT_EQ(messages.shown[2].title, QStringLiteral("Could not close Windows."));
    EXPECT_EQ(sys.restarts, 1);
}

// A missing batch file does not stop the repair. The player is told to edit it by hand, and the
// marker, the deletion of the value and the restart follow as usual.
TEST_F(SystemConfigTest, WithoutABatchFileTheRepairSaysSoAndGoesOn)
{
    setValue("\x01");
    messages.answers = {mb::OK, mb::OK};
    EXPECT_TRUE(run());
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text,
              QStringLiteral("Could not locate C:\\AUTOEXEC.BAT file. \n\r"
                             "This file should be located in the root directory on your boot drive.\n\r"
                             "You may need to manually REM out your MSCDEX.EXE in this file.\n\r"
                             "Please view the NOIDE.TXT file on the CD-ROM for more information."));
    EXPECT_EQ(messages.shown[2].style, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(messages.shown[2].title, QStringLiteral("Could not find C:\\AUTOEXEC.BAT"));
    EXPECT_FALSE(bootHas("autoexec.bat"));
    EXPECT_FALSE(bootHas("autoexec.rwd"));
    EXPECT_TRUE(QFileInfo::exists(install.file("noide.txt")));
    EXPECT_FALSE(valueThere());
    EXPECT_EQ(sys.restarts, 1);
}

// Without the deletion a restart would meet the same error again, so the program ends instead. The
// steps already taken are not rolled back.
TEST_F(SystemConfigTest, AValueThatCannotBeDeletedEndsTheProgramWithoutARestart)
{
    setValue("\x01");
    boot.write("autoexec.bat", kBatch);
    messages.answers = {mb::OK, mb::OK};
    sys.deleteRefused = true;
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text,
              QStringLiteral("Err:NODEL - Ridgewild was unable to repair your system configuration error.\n\r"
                             "Please read the NOIDE.TXT file and contact your hardware manufacturer."));
    EXPECT_EQ(messages.shown[2].style, mb::OKOnly | mb::Critical);
    EXPECT_EQ(messages.shown[2].title, QStringLiteral("Error Could Not Repair"));
    EXPECT_EQ(sys.restarts, 0);
    // The key must be closed on the failing path too.
    EXPECT_EQ(sys.openKeys, 0);
    // The edit is made before the value is deleted, and the marker tells the next start.
    EXPECT_EQ(bootFile("autoexec.bat"), kBatchRepaired);
    EXPECT_TRUE(QFileInfo::exists(install.file("noide.txt")));
}

TEST(SystemConfigBatchEdit, TheTestIsOnTheTrimmedCapitalFormTheLineIsWrittenAsRead)
{
    struct Case {
        const char* line;
        const char* written;
    };
    // A line is changed if its trimmed capital form contains MSCDEX and does not start with REM
    // and a blank. So "   Rem mscdex" is left alone, while REMMSCDEX and REM followed by a tab do
    // not count as comments and get a REM in front. The original blanks and letter case stay in
    // the written line.
    const Case cases[] = {
        {"C:\\WINDOWS\\COMMAND\\MSCDEX.EXE /D:MSCD001", "REM C:\\WINDOWS\\COMMAND\\MSCDEX.EXE /D:MSCD001"},
        {"   lh c:\\dos\\mscdex.exe /d:cd1  ", "REM    lh c:\\dos\\mscdex.exe /d:cd1  "},
        {"MsCdEx", "REM MsCdEx"},
        {"REM C:\\DOS\\MSCDEX.EXE", "REM C:\\DOS\\MSCDEX.EXE"},
        {"rem c:\\dos\\mscdex.exe", "rem c:\\dos\\mscdex.exe"},
        {"   Rem mscdex", "   Rem mscdex"},
        {"REMMSCDEX", "REM REMMSCDEX"},
        {"REM\tMSCDEX", "REM REM\tMSCDEX"},
        {"\tmscdex", "REM \tmscdex"},
        {"MSCD", "MSCD"},
        {"PATH C:\\WINDOWS", "PATH C:\\WINDOWS"},
        {"REM MSCD001", "REM MSCD001"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemOutMscdex(QString::fromLatin1(c.line)), QString::fromLatin1(c.written)) << c.line;
}

// The edit rewrites line ends as CR LF and closes an unfinished last line, so "mscdex" at the end
// gains one. An empty file stays empty. Bytes above 127 must come back unchanged, which a
// conversion through UTF-8 would not ensure.
TEST_F(SystemConfigTest, TheBatchEditWritesCrLfAndKeepsEveryByte)
{
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"line feeds only", "a\nmscdex\nrem mscdex\n", "a\r\nREM mscdex\r\nrem mscdex\r\n"},
        {"no end of line at the end", "@echo off\r\nmscdex", "@echo off\r\nREM mscdex\r\n"},
        {"empty lines kept", "\r\n\r\nmscdex\r\n", "\r\n\r\nREM mscdex\r\n"},
        {"bytes above 127", "rem \xe9t\xe9\r\nmscdex \xff\r\n", "rem \xe9t\xe9\r\nREM mscdex \xff\r\n"},
        {"empty file", "", ""},
    };
    SystemConfigCheck check(sys, messages, installDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A backup left by the case before would block the next edit, as
        // ABackupInTheWayLeavesTheBatchFileAsItIs shows.
        QFile::remove(boot.file("autoexec.rwd"));
        boot.write("autoexec.bat", c.before);
        check.DeleteMSCDEX();
        EXPECT_EQ(bootFile("autoexec.bat"), c.after);
        // The backup holds the bytes as they were, line ends included, not the normalised form.
        EXPECT_EQ(bootFile("autoexec.rwd"), c.before);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemConfigTest, ABackupInTheWayLeavesTheBatchFileAsItIs)
{
    // An older backup must not replace the batch file the player has now.
    boot.write("autoexec.bat", kBatch);
    boot.write("autoexec.rwd", "old\r\n");
    SystemConfigCheck check(sys, messages, installDir());
    // The edit depends on making the backup first. With the name autoexec.rwd taken, neither of
    // the two files changes.
    check.DeleteMSCDEX();
    EXPECT_EQ(bootFile("autoexec.bat"), kBatch);
    EXPECT_EQ(bootFile("autoexec.rwd"), QByteArray("old\r\n"));
}

// The desktop version reports no error, so start-up goes on and even a marker in the install
// folder is left in place. Boot drive paths, with either kind of slash, map to an empty host path,
// and so looking, removing and writing return false.
TEST(SystemConfigDesktop, OnThisDesktopTheCheckIsFalseAndTouchesNoSystemFile)
{
    DesktopSystemConfig desktop;
    test::ScriptedMessages messages;
    test::TempFolder install;
    install.write("noide.txt", "NoIDE\r\n");
    SystemConfigCheck check(desktop, messages, withTrailingSeparator(install.path()));
    EXPECT_FALSE(check.CheckNOIDEExist());
    EXPECT_TRUE(check.CheckSystemConfig());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(install.file("noide.txt")));
    for (const char* p : {"c:\\autoexec.bat", "C:\\AUTOEXEC.RWD", "c:/autoexec.bat"}) {
        EXPECT_TRUE(desktop.hostFile(QString::fromLatin1(p)).isEmpty()) << p;
        EXPECT_FALSE(desktop.exists(QString::fromLatin1(p))) << p;
        EXPECT_FALSE(desktop.remove(QString::fromLatin1(p))) << p;
        EXPECT_FALSE(desktop.writeLines(QString::fromLatin1(p), {QStringLiteral("x")})) << p;
    }
}

// A path with a folder in it, or one that climbs out with two dots, gives an empty host path even
// if such a file exists, as sub/autoexec.bat does here.
TEST(SystemConfigFolder, OnlyFilesInTheRootOfTheBootFolder)
{
    test::TempFolder boot;
    FakeSystem files(boot.path());
    boot.write("sub/autoexec.bat", "x");
    EXPECT_TRUE(files.hostFile(QStringLiteral("c:\\sub\\autoexec.bat")).isEmpty());
    EXPECT_TRUE(files.hostFile(QStringLiteral("c:\\..")).isEmpty());
    // With no such file in the root yet, the name comes back in small letters. Once AUTOEXEC.BAT
    // exists, the lookup below returns the name as it is on disk, so an edit reaches that file
    // instead of making a second one.
    EXPECT_EQ(files.hostFile(QStringLiteral("C:\\AutoExec.BAT")), boot.file("autoexec.bat"));
    boot.write("AUTOEXEC.BAT", "y");
    EXPECT_EQ(files.hostFile(QStringLiteral("c:\\autoexec.bat")), boot.file("AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace rw

/*
 * Runs PrepareInstallFolder on a folder of template tables and an install folder, both temporary,
 * and checks the files and the report. Missing or changed tables are copied over, but an existing
 * trophy book is left to the player unless it is empty, and a file without a template stays. The
 * copied, failed and repaired lists tell what a run did, and some tests run it again to see that
 * finished work is left alone.
 */
#include "core/install_folder.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(InstallFolder, CopiesTablesAndKeepsThePlayersTrophyBook)
{
    test::TempFolder templates;
    test::TempFolder install;
    templates.write("Dbase/Ppaths.isd", "paths v1");
    templates.write("Dbase/trophy.isd", "empty book");
    templates.write("Xdbase/weapon.isd", "weapons");

    InstallReport first = PrepareInstallFolder(templates.path(), install.path());
    EXPECT_EQ(first.copied.size(), 3);
    EXPECT_TRUE(first.failed.isEmpty());
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/trophy.isd")), QByteArray("empty book"));

    // The player records a trophy and saves a game; the content is made again.
    install.write("Dbase/trophy.isd", "my elk");
    install.write("JOHN.RWG", "saved");
    templates.write("Dbase/Ppaths.isd", "paths v2");
    InstallReport second = PrepareInstallFolder(templates.path(), install.path());
    // weapon.isd is unchanged and the trophy book, though different, is the player's, so only the
    // paths table is listed.
    EXPECT_EQ(second.copied, QStringList{QStringLiteral("Dbase/Ppaths.isd")});
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/Ppaths.isd")), QByteArray("paths v2"));
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/trophy.isd")), QByteArray("my elk"));
    EXPECT_EQ(test::TempFolder::read(install.file("JOHN.RWG")), QByteArray("saved"));

    EXPECT_TRUE(PrepareInstallFolder(templates.path(), install.path()).copied.isEmpty());
}

TEST(InstallFolder, ATableUnderAnotherLetterCaseIsThatTable)
{
    test::TempFolder templates;
    test::TempFolder install;
    templates.write("Dbase/trophy.isd", "empty book");
    templates.write("Dbase/Ppaths.isd", "paths v2");
    install.write("Dbase/TROPHY.ISD", "my elk");
    install.write("Dbase/PPATHS.ISD", "paths v1");
    const InstallReport r = PrepareInstallFolder(templates.path(), install.path());
    EXPECT_TRUE(r.failed.isEmpty());
    // On a file system that tells letter cases apart, a missed match would show up as a second
    // file here.
    QStringList files = QDir(install.file("Dbase")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("PPATHS.ISD"), QStringLiteral("TROPHY.ISD")}));  // nothing new beside them
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/TROPHY.ISD")), QByteArray("my elk"));
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/PPATHS.ISD")), QByteArray("paths v2"));
}

TEST(InstallFolder, AnEmptyTrophyBookIsKeptAsideAndAFreshOneStarted)
{
    test::TempFolder templates;
    test::TempFolder install;
    templates.write("Dbase/trophy.isd", "empty book");
    install.write("Dbase/trophy.isd", "");
    const InstallReport r = PrepareInstallFolder(templates.path(), install.path());
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/trophy.isd")), QByteArray("empty book"));
    EXPECT_TRUE(QFileInfo::exists(install.file("Dbase/trophy.isd.damaged")));
    ASSERT_EQ(r.repaired.size(), 1);
    EXPECT_TRUE(r.repaired[0].startsWith(QStringLiteral("The trophy book ")));
    EXPECT_TRUE(r.repaired[0].contains(QStringLiteral("trophy.isd.damaged")));
    // It happens again: the first kept file stays.
    install.write("Dbase/trophy.isd", "");
    // The name ending in .damaged is taken, so the second empty book gets .damaged2. This run also
    // leaves a good book behind, which gives the next one nothing to repair.
    PrepareInstallFolder(templates.path(), install.path());
    EXPECT_TRUE(QFileInfo::exists(install.file("Dbase/trophy.isd.damaged2")));
    EXPECT_TRUE(PrepareInstallFolder(templates.path(), install.path()).repaired.isEmpty());
}

TEST(InstallFolder, AReadOnlyTableIsReplacedInOneStep)
{
    test::TempFolder templates;
    test::TempFolder install;
    templates.write("Dbase/Ppaths.isd", "paths v2");
    const QString old = install.write("Dbase/Ppaths.isd", "paths v1");
    // Putting a new file in place of the old one needs write permission on the folder, not on the
    // old file, so this must not stop it.
    QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const InstallReport r = PrepareInstallFolder(templates.path(), install.path());
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(test::TempFolder::read(old), QByteArray("paths v2"));
    // A table that cannot be replaced (its folder is read-only) is left whole.
    templates.write("Dbase/Ppaths.isd", "paths v3");
    // Without write permission on the folder no new file can be put in it or renamed over the old
    // one.
    QFile::setPermissions(install.file("Dbase"), QFile::ReadOwner | QFile::ExeOwner);
    const InstallReport locked = PrepareInstallFolder(templates.path(), install.path());
    // Given back before the checks, so the temporary folder can be cleared away even if one fails.
    QFile::setPermissions(install.file("Dbase"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!locked.failed.isEmpty()) {  // root may write anyway
        EXPECT_EQ(test::TempFolder::read(old), QByteArray("paths v2"));
    }
}

}  // namespace
}  // namespace rw

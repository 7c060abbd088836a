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
    EXPECT_EQ(second.copied, QStringList{QStringLiteral("Dbase/Ppaths.isd")});
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/Ppaths.isd")), QByteArray("paths v2"));
    EXPECT_EQ(test::TempFolder::read(install.file("Dbase/trophy.isd")), QByteArray("my elk"));
    EXPECT_EQ(test::TempFolder::read(install.file("JOHN.RWG")), QByteArray("saved"));

    EXPECT_TRUE(PrepareInstallFolder(templates.path(), install.path()).copied.isEmpty());
}

}  // namespace
}  // namespace rw

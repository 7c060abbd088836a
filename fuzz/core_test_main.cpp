// The main of the core tests in the sanitizer build: no window system, only
// QtCore, and never the player's own folders.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    static QTemporaryDir dataDir;
    qputenv("RIDGEWILD_DATA", dataDir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dataDir.path() + "/config").toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// The main of the test programs of the widget-free core: a QCoreApplication
// (no display, no widgets), then GoogleTest. These programs link only the
// core library, so a rule that reaches for a widget does not build.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests never touch the player's own data folder.
    static QTemporaryDir dataDir;
    qputenv("RIDGEWILD_DATA", dataDir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dataDir.path() + "/config").toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// The sound volume: the optional "VOLUME" setting and the down, up and off
// steps of the volume keys.
#include "core/volume.h"

#include "support/fixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(VolumeSetting, ReadAsANumberWithin0To100)
{
    test::TempFolder t;
    EXPECT_EQ(SettingVolume(t.file("none.ini")), 100) << "no settings file";
    struct Case {
        const char* ini;
        int want;
    };
    // Numbers outside the range go to the nearer end: 250 to 100 and -5 to 0. Text that holds no
    // number counts as no setting and gives 100, not silence, while "75 percent" still yields its
    // leading 75.
    const Case cases[] = {
        {"", 100},          {"VOLUME=40\n", 40},     {"VOLUME=0\n", 0},   {"VOLUME=100\n", 100},
        {"VOLUME=250\n", 100}, {"VOLUME=-5\n", 0},   {"VOLUME=62.5\n", 62}, {"VOLUME=loud\n", 100},
        {"VOLUME=75 percent\n", 75},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A file of its own for each case: the settings reader keeps what it read of a file.
        const QString ini = t.write(QStringLiteral("Hunting%1.ini").arg(++n), QByteArray("[Hunt]\nVIDON=1\n") + c.ini);
        EXPECT_EQ(SettingVolume(ini), c.want) << c.ini;
    }
}

TEST(VolumeSetting, NeverWritten)
{
    test::TempFolder t;
    const QString ini = t.write("Hunting.ini", "[Hunt]\nVOLUME=30\n");
    // The time is compared as well as the bytes, since a rewrite with the same content would leave
    // the bytes equal.
    const QDateTime before = QFileInfo(ini).lastModified();
    SettingVolume(ini);
    EXPECT_EQ(test::TempFolder::read(ini), QByteArray("[Hunt]\nVOLUME=30\n"));
    EXPECT_EQ(QFileInfo(ini).lastModified(), before);
    EXPECT_EQ(SettingVolume(t.file("missing.ini")), 100);
    // Asking for the volume must not create the file either.
    EXPECT_FALSE(QFileInfo::exists(t.file("missing.ini")));
}

TEST(VolumeLevel, StepsDownUpAndOff)
{
    VolumeLevel v(35);
    // A step is 10, so 35 goes to 45. Ten more would reach 145 and are held at 100.
    v.up();
    EXPECT_EQ(v.effective(), 45);
    for (int i = 0; i < 10; ++i)
        v.up();
    EXPECT_EQ(v.effective(), 100) << "never above 100";
    EXPECT_EQ(v.text(), QStringLiteral("Volume 100 %"));
    v.toggleOff();
    EXPECT_TRUE(v.off());
    EXPECT_EQ(v.effective(), 0);
    EXPECT_EQ(v.level(), 100) << "the level is kept while off";
    EXPECT_EQ(v.text(), QStringLiteral("Sound off"));
    v.toggleOff();
    EXPECT_EQ(v.effective(), 100) << "back at the level it had";
    v.toggleOff();
    // The step counts from the level kept while off: 100 - 10 = 90.
    v.down();
    EXPECT_FALSE(v.off()) << "a step brings the sound back";
    EXPECT_EQ(v.effective(), 90);
    for (int i = 0; i < 12; ++i)
        v.down();
    EXPECT_EQ(v.effective(), 0) << "never below 0";
    // A level stepped down to 0 reads the same as sound switched off.
    EXPECT_EQ(v.text(), QStringLiteral("Sound off"));
    // The constructor holds its argument to the same range.
    EXPECT_EQ(VolumeLevel(140).level(), 100);
    EXPECT_EQ(VolumeLevel(-3).level(), 0);
}

}  // namespace
}  // namespace rw

// Keys of every window: F11 full screen and back with the screen scaler's
// aspect and border kept, and the volume keys acting on the mixer, checked on
// the sample values the audio device is handed.
#include "ui/window_keys.h"

#include "platform/media/audio_output.h"
#include "platform/widgets/screen_scaler.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <map>

namespace rw {
namespace {

// Drives the window key filter with simulated key clicks and checks the window, the mixer level
// and the samples that reach a device. The WindowKeysTest cases install the filter on the
// application, so whatever widget has the key is covered, and the volume is state that one key
// press hands to the next. DeviceSamples works on a real output instead: it plays known values
// between key presses, lets the output end, and only then reads back the file SDL's disk driver
// wrote.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override { qApp->installEventFilter(&keys); }
    void TearDown() override { qApp->removeEventFilter(&keys); }
    // Declared before keys, which is constructed with it; members are destroyed in reverse order,
    // so the output outlives the filter that refers to it.
    AudioOutput silent{false};
    WindowKeys keys{silent, 100};
};

TEST_F(WindowKeysTest, F11FullScreenAndBackKeepsTheScalersAspect)
{
    QWidget window;
    ScreenScaler scaler(&window, QSize(1024, 768));
    window.resize(900, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize screen = window.screen()->geometry().size();

    QTest::keyClick(&window, Qt::Key_F11);
    // The window system answers later, and the state can change before the size does, so both are
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isFullScreen() && window.size() == screen; }));
    QTest::qWait(20);
    const QRect canvas = scaler.canvasRect();
    // Scales the canvas ratio back to a height of 768. On a 1920 x 1080 screen a 1440 x 1080
    // canvas gives 1440 * 768 / 1080 = 1024; the 3 allows for whole pixels.
    EXPECT_NEAR(canvas.width() * 768.0 / canvas.height(), 1024.0, 3.0) << "aspect kept";
    EXPECT_TRUE(canvas.width() == screen.width() || canvas.height() == screen.height()) << "fills one way";
    // QRect::right() is left + width - 1, hence the extra 1. An odd remainder cannot be split
    // evenly, so the borders may differ by one pixel.
    EXPECT_LE(std::abs(canvas.left() - (screen.width() - canvas.right() - 1)), 1) << "centred left and right";
    EXPECT_LE(std::abs(canvas.top() - (screen.height() - canvas.bottom() - 1)), 1) << "centred top and bottom";

    // From a dialog on the screen, F11 acts on the screen itself.
    QDialog dialog(&window);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isFullScreen() && window.size() == QSize(900, 500); }));
    EXPECT_FALSE(dialog.isFullScreen());
    QTest::qWait(20);
    EXPECT_NEAR(scaler.canvasRect().width() * 768.0 / scaler.canvasRect().height(), 1024.0, 3.0);
}

TEST_F(WindowKeysTest, VolumeKeysStepTheMixerAndShowBriefly)
{
    QWidget window;
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Step {
        Qt::Key key;
        int volume;
        const char* shown;
    };
    // Each row starts from the level the row before left. The last two show that a step up from
    // mute counts from the level before it: 80, muted to 0, then 90 and not 10.
    const Step steps[] = {
        {Qt::Key_F9, 90, "Volume 90 %"},   {Qt::Key_F9, 80, "Volume 80 %"},       {Qt::Key_F12, 0, "Sound off"},
        {Qt::Key_F12, 80, "Volume 80 %"},  {Qt::Key_F10, 90, "Volume 90 %"},      {Qt::Key_VolumeDown, 80, "Volume 80 %"},
        {Qt::Key_VolumeMute, 0, "Sound off"}, {Qt::Key_VolumeUp, 90, "Volume 90 %"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&window, s.key);
        EXPECT_EQ(silent.volume(), s.volume) << s.shown;
        ASSERT_NE(keys.volumeDisplay(), nullptr);
        EXPECT_EQ(keys.volumeDisplay()->text(), QString::fromLatin1(s.shown));
        EXPECT_TRUE(keys.volumeDisplay()->isVisible());
        EXPECT_EQ(keys.volumeDisplay()->window(), &window);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.volumeDisplay() == nullptr; }, 4000)) << "the display goes again";
}

TEST(WindowKeysSetting, StartsAtTheSettingsLevel)
{
    AudioOutput silent(false);
    WindowKeys keys(silent, 30);
    EXPECT_EQ(silent.volume(), 30);
}

// The samples the device receives, through SDL's disk driver (the dummy
// driver that writes what it is given to a file).
class DeviceSamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        raw = folder.file("device.raw");
        // SDL reads these when audio is opened, so they must be set before a test constructs its
        // AudioOutput.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", raw.toLocal8Bit());
        qputenv("SDL_DISKAUDIODELAY", "1");
    }
    void TearDown() override { qputenv("SDL_AUDIODRIVER", "dummy"); }

    // Plays 0.1 s of a steady left/right value on the output.
    static void play(AudioOutput& out, int16_t value)
    {
        auto src = std::make_shared<AudioSource>();
        std::vector<int16_t> samples(4410 * 2);
        // Interleaved stereo with the right sample negated, so the reader can check that the
        // channels stay paired and in step.
        for (size_t i = 0; i < samples.size(); i += 2) {
            samples[i] = value;
            samples[i + 1] = int16_t(-value);
        }
        src->append(samples.data(), 4410);
        src->finishDecoding();
        out.add(src);
        src->start(0, -1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return src->reachedEnd(); }));
        out.remove(src);
    }

    test::TempFolder folder;
    QString raw;
};

TEST_F(DeviceSamples, VolumeKeysChangeWhatTheDeviceReceives)
{
    {
        // The inner block destroys the output before the file is read.
        AudioOutput out(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return out.kind() != AudioOutput::Kind::Pending; }));
        if (out.kind() != AudioOutput::Kind::Device)
            GTEST_SKIP() << "SDL has no disk audio driver here";
        WindowKeys keys(out, 100);
        QWidget window;
        window.installEventFilter(&keys);
        play(out, 10000);                      // at 100: 10000
        QTest::keyClick(&window, Qt::Key_F9);  // 90
        QTest::keyClick(&window, Qt::Key_F9);  // 80
        QTest::keyClick(&window, Qt::Key_F9);  // 70
        play(out, 10000);                      // 7000
        QTest::keyClick(&window, Qt::Key_F12);
        play(out, 12000);                      // off: nothing
        QTest::keyClick(&window, Qt::Key_F12);
        play(out, 5000);                       // 70 again: 3500
    }
    const QByteArray bytes = test::TempFolder::read(raw);
    // Three of the four plays are audible, at 4 bytes a frame and 4410 frames each.
    ASSERT_GT(bytes.size(), 4 * 4410 * 3);
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    const qsizetype n = bytes.size() / 2;
    std::map<int, qsizetype> seen;  // left value -> frames
    for (qsizetype i = 0; i + 1 < n; i += 2) {
        if (s[i] != 0 || s[i + 1] != 0) {
            EXPECT_EQ(s[i + 1], -s[i]) << "left and right stay a pair";
            ++seen[s[i]];
        }
    }
    EXPECT_GE(seen[10000], 4410);
    EXPECT_GE(seen[7000], 4410);
    EXPECT_GE(seen[3500], 4410);
    // 12000 would be the muted play at full level, 8400 the same play at 70.
    EXPECT_EQ(seen.count(12000) + seen.count(8400), 0u) << "nothing while the sound is off";
    // A gradual change between two volumes would leave values in between and fail here.
    for (const auto& [value, frames] : seen)
        EXPECT_TRUE(value == 10000 || value == 7000 || value == 3500) << value << " x " << frames;
}

}  // namespace
}  // namespace rw

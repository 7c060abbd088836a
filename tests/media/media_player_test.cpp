// The player plays real files on the dummy audio driver. Assertions are on
// sample counts and reports, never on the clock; waits have generous deadlines.
// A test that counts the pictures of a clip without sound drives the
// player's game clock itself (playByTheClock), so that the count is exact on
// a machine however loaded.
#include "clip_writer.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include "platform/media/audio_output.h"
#include "platform/media/media_decoder.h"
#include "platform/media/media_player.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace rw {
namespace {

using test::AviFormat;
using test::WavFormat;

// Milliseconds, an upper limit only: a wait returns as soon as its condition holds, so a generous
// value costs time just when a test fails.
constexpr int Deadline = 15000;
constexpr qint64 Rate = AudioOutput::Rate;

// Rounds down. Tests of a stretch subtract two converted bounds instead of converting the
// difference, so that the rounding happens at each bound.
qint64 outputFrames(qint64 ms) { return ms * Rate / 1000; }

// Expects a spy on modeChange, whose first argument is the mode. The total runs from the creation
// of the spy, not from the last command.
int count(const QSignalSpy& spy, int mode)
{
    int n = 0;
    for (const QList<QVariant>& args : spy)
        n += args.at(0).toInt() == mode;
    return n;
}

// The mean of a patch: the test pictures carry a little noise.
int meanGrey(const QImage& img, const QRect& r)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    int sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += qGray(img.pixel(x, y));
    // The patch must not be empty, or this divides by zero, and it must lie inside the image.
    return sum / (r.width() * r.height());
}

// Lets the output consume a few more buffers, so that a report or a sample
// that should not come has had its chance.
void letOutputRun(AudioOutput& output, int buffers = 6)
{
    // The target is relative to what has been consumed so far, because the count does not start at
    // zero for each test. A failed ASSERT here leaves this helper only; the calling test goes on.
    const qint64 target = output.framesConsumed() + buffers * AudioOutput::BufferFrames;
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.framesConsumed() >= target; }, Deadline));
}

// The test clip (AviFormat{}): 20 pictures at 15 a second, picture k at k * 1000 / 15 ms.
constexpr int ClipPictures = 20;
// Rounds down, as the expected times in the tests do: picture 1 is at 66 ms, picture 11 at 733 ms.
qint64 pictureMs(int k) { return k * 1000 / 15; }

// How many pictures a stretch from fromMs to toMs (-1: to the end) has shown
// by clip time atMs: the one that covers fromMs, then each one due by atMs.
int picturesDue(qint64 fromMs, qint64 toMs, qint64 atMs)
{
    // Worked through for a stretch from 400 to 800 at 500 ms: picture 5 is dropped because picture
    // 6 starts at 400, pictures 6 (400) and 7 (466) count, picture 8 (533) is not due yet, so the
    // result is 2.
    int n = 0;
    for (int k = 0; k < ClipPictures; ++k) {
        // A picture lasts until the next one starts, so it lies before the stretch only if its
        // successor starts at or before fromMs. The last picture has no successor and is never
        // dropped here.
        const bool beforeStretch = k + 1 < ClipPictures && pictureMs(k + 1) <= fromMs;
        // The end is exclusive: with toMs at 800, picture 12, due at exactly 800, is left out.
        const bool pastStretch = toMs >= 0 && pictureMs(k) >= toMs;
        n += !beforeStretch && !pastStretch && pictureMs(k) <= atMs;
    }
    return n;
}

// Moves the player's clock on from fromMs in small steps until the clip has
// stopped; a step comes only once the pictures due by then have been shown.
// A slow machine then delays the pictures but never makes one late enough to
// be skipped.
void playByTheClock(test::FakeClock& clock, const QSignalSpy& modes, const QSignalSpy& frames, qint64 fromMs,
                    qint64 toMs)
{
    // Far less than the 66 ms between two pictures, so no single step makes two of them due.
    constexpr qint64 StepMs = 5;
    // For an open end this is the moment a 21st picture would start, 20 * 1000 / 15 = 1333 ms,
    // which is the length of the clip.
    const qint64 endMs = toMs >= 0 ? toMs : pictureMs(ClipPictures);
    // Taken before the clock moves, so that stops reported earlier do not satisfy the wait at the
    // end.
    const int stopsBefore = count(modes, mci::Stopped);
    // The loop goes past the end on purpose: for 400 to 800 the last pass is at 805 and leaves the
    // clock 410 ms further on, so the player sees a time beyond the end and can stop.
    for (qint64 at = fromMs; at <= endMs + StepMs; at += StepMs) {
        // qWaitFor runs the event loop, which gives the player its chance to show pictures. The
        // frames spy must hold nothing from an earlier stretch, since its whole count is compared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= picturesDue(fromMs, toMs, at); }, Deadline))
            << "the picture due at " << at << " ms did not come";
        clock.advanceMs(StepMs);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(modes, mci::Stopped) > stopsBefore; }, Deadline));
}

// Writes the clips of a test into its own folder and waits on the shared output. Players are
// locals of the test bodies, so they are gone before the folder and the files in it.
class MediaPlayerTest : public ::testing::Test {
protected:
    QString wav(const QString& name, qint64 ms, WavFormat f = {})
    {
        const QString p = m_dir.file(name);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The length becomes frames at the file's own rate: 500 ms at 22050 Hz is 11025
        // frames.
        EXPECT_TRUE(test::writeWav(p, f, ms * f.rate / 1000));
        return p;
    }
    QString avi(const QString& name, const AviFormat& f)
    {
        const QString p = m_dir.file(name);
        QString problem;
        EXPECT_TRUE(test::writeMjpegAvi(p, f, &problem)) << problem.toStdString();
        return p;
    }
    // `reports` is the total since the spy was made, not the number of further stops: a test that
    // has already seen one must pass 2 to wait for the next.
    bool waitForStop(const QSignalSpy& spy, int reports = 1)
    {
        return QTest::qWaitFor([&] { return count(spy, mci::Stopped) >= reports; }, Deadline);
    }

    test::TempFolder m_dir;
    AudioOutput& m_output = AudioOutput::shared();
};

// The stop is awaited first and then the output runs on, so that a second, late report or surplus
// samples would show up in the counts below.
TEST_F(MediaPlayerTest, PlayingAWavReportsOneStopAfterAllItsSamples)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    QSignalSpy errors(&player, &MediaPlayer::error);
    player.setFileName(wav("tone.wav", 500));
    ASSERT_TRUE(player.isOpen());
    // The length is known on opening, before anything is played.
    EXPECT_EQ(player.lengthMs(), 500);
    EXPECT_TRUE(player.hasAudio());
    EXPECT_FALSE(player.hasVideo());

    player.command("Play");
    EXPECT_EQ(player.mode(), mci::Playing);
    ASSERT_TRUE(waitForStop(modes));
    letOutputRun(m_output);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(500));
    EXPECT_EQ(player.mode(), mci::Stopped);
    EXPECT_EQ(errors.count(), 0);
    // The test programs run on SDL's dummy driver, which opens like a real device.
    EXPECT_EQ(m_output.kind(), AudioOutput::Kind::Device);
}

// The position at the end is clip time, 900, and not the 700 ms that were played.
TEST_F(MediaPlayerTest, AStretchPlaysOnlyItsSamples)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("two.wav", 2000));
    EXPECT_EQ(player.lengthMs(), 2000);
    player.command("PLAY From 200 to 900");
    ASSERT_TRUE(waitForStop(modes));
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(900) - outputFrames(200));
    EXPECT_EQ(player.positionMs(), 900);
    letOutputRun(m_output);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
}

// Two buffers of the first stretch are let through before the second command. The delivered count
// then covers the new stretch alone, and being replaced raises no stop: the single report belongs
// to the second stretch.
TEST_F(MediaPlayerTest, ANewStretchReplacesThePlayingOne)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("two.wav", 2000));
    player.command("PLAY From 0 to 1800");
    letOutputRun(m_output, 2);
    player.command("PLAY From 1200 to 1400");
    ASSERT_TRUE(waitForStop(modes));
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(1400) - outputFrames(1200));
    letOutputRun(m_output);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
}

// No waitForStop is needed: by the time the command returns, the report has been made and the
// samples counted. Closing a clip that has already ended adds no second stop.
TEST_F(MediaPlayerTest, PlayWaitReturnsOnceTheSoundHasEnded)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("reload.wav", 300));
    player.command("Play wait");
    EXPECT_EQ(player.mode(), mci::Stopped);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(300));
    player.command("Close");
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(count(modes, mci::Stopped), 1);
}

// Counts the clicks and keys that reach it.
class InputCounter : public QWidget {
public:
    int inputs = 0;

protected:
    // Counts in event(), ahead of the specific handlers, so an input is noticed whether or not the
    // widget accepts it. Releases are left out, so that a click counts once.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
            ++inputs;
        return QWidget::event(e);
    }
};

// Posts a key and a click from inside the blocking command. The timer is queued beforehand, so it
// can fire only if the wait runs an event loop.
TEST_F(MediaPlayerTest, PlayWaitKeepsTimersRunningButNotInput)
{
    MediaPlayer player;
    player.setFileName(wav("reload.wav", 300));
    InputCounter target;
    bool timerRan = false;
    // Cleared once the command returns, so that a timer firing late cannot record a count that was
    // not taken during the wait.
    bool waiting = true;
    // The -1 marks "never measured". The expected 0 therefore proves two things: the inner timer
    // ran during the wait, and no input had been delivered by then.
    int inputsWhileWaiting = -1;
    QTimer::singleShot(0, &player, [&] {
        timerRan = true;
        // A key and a click arrive while the clip plays ...
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        // postEvent takes ownership of the event, which is why both are made with new and not
        // deleted here.
        QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // ... and the next turns of the wait's loop do not act on them.
        QTimer::singleShot(0, &player, [&] {
            // The second nested timer gives the loop further turns in which it would have
            // delivered the posted events if it let input through.
            QTimer::singleShot(0, &player, [&] {
                if (waiting)
                    inputsWhileWaiting = target.inputs;
            });
        });
    });
    player.command("Play wait");
    waiting = false;
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(inputsWhileWaiting, 0);
    // Input that came during the wait is dropped, not kept for afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.inputs, 0);
}

// Waiting for the first samples makes the pause fall into a clip that is already sounding. The
// count goes on across the pause, so a final total of exactly 1000 ms shows that nothing was lost
// or repeated.
TEST_F(MediaPlayerTest, PauseHoldsTheSoundAndResumePlaysTheRest)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("one.wav", 1000));
    player.command("Play");
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.deliveredAudioFrames() > 0; }, Deadline));
    player.command("pause wait");
    EXPECT_EQ(count(modes, mci::Paused), 1);
    EXPECT_EQ(player.mode(), mci::Paused);
    // Read after the pause command has returned; how much was played by then depends on the
    // machine, so the test compares against this value and not a fixed number.
    const qint64 held = player.deliveredAudioFrames();
    letOutputRun(m_output);
    EXPECT_EQ(player.deliveredAudioFrames(), held);
    EXPECT_EQ(count(modes, mci::Stopped), 0);

    player.command("resume");
    EXPECT_EQ(player.mode(), mci::Playing);
    ASSERT_TRUE(waitForStop(modes));
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(1000));
}

// The report is expected as soon as Stop returns, without the event loop running in between. How
// much sound got out before it is left open; it just must not grow afterwards.
TEST_F(MediaPlayerTest, StopEndsPlaybackWithOneReport)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("two.wav", 2000));
    player.command("Play");
    player.command("Stop");
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(player.mode(), mci::Stopped);
    const qint64 played = player.deliveredAudioFrames();
    letOutputRun(m_output);
    EXPECT_EQ(player.deliveredAudioFrames(), played);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    player.command("Stop");  // nothing more to stop
    EXPECT_EQ(count(modes, mci::Stopped), 1);
}

// Opening another file while one plays reports the stop of the old clip at once, before
// setFileName returns.
TEST_F(MediaPlayerTest, ANewClipEndsTheOneBefore)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("long.wav", 3000));
    player.command("Play");
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.deliveredAudioFrames() > 0; }, Deadline));
    player.setFileName(wav("short.wav", 200));
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(player.lengthMs(), 200);
    player.command("Play ");
    // The second report in total: the first came from the change of file. The delivered count
    // below covers the new clip alone, without the samples of the long one.
    ASSERT_TRUE(waitForStop(modes, 2));
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(200));
}

TEST_F(MediaPlayerTest, TheStopReportMayCloseThePlayer)
{
    // The hunt screen answers every stop with "Close".
    MediaPlayer player;
    // The handler runs inside the emission, so its "Close" arrives while setFileName("b.wav") is
    // still ending the first clip.
    QObject::connect(&player, &MediaPlayer::modeChange, &player, [&](int mode) {
        if (mode == mci::Stopped)
            player.command("Close");
    });
    // Made after the handler's connection, and slots run in the order they were connected, so the
    // spy records a stop once the handler has closed the player.
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("a.wav", 2000));
    player.command("Play");
    player.setFileName(wav("b.wav", 100));
    // The nested "Close" must hit the old clip only; the file being opened has to survive it.
    ASSERT_TRUE(player.isOpen());
    player.command("Play");
    // One stop from the change of file, one from the natural end of b.wav, which the handler then
    // answers by closing it.
    ASSERT_TRUE(waitForStop(modes, 2));
    EXPECT_FALSE(player.isOpen());
}

// Both spies live through the whole test, so the expected numbers are running totals: four bad
// files make 4 errors, four bad commands bring them to 8.
TEST_F(MediaPlayerTest, BadFilesAndCommandsRaiseTheErrorEvent)
{
    MediaPlayer player;
    QSignalSpy errors(&player, &MediaPlayer::error);
    QSignalSpy modes(&player, &MediaPlayer::modeChange);

    player.setFileName(m_dir.file("missing.wav"));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains("missing.wav"));
    EXPECT_FALSE(player.isOpen());

    const QString garbage = m_dir.write("garbage.wav", QByteArray("this is no sound at all\n").repeated(200));
    player.setFileName(garbage);
    EXPECT_EQ(errors.count(), 2);
    EXPECT_FALSE(player.isOpen());

    const QString empty = m_dir.write("empty.avi", QByteArray());
    player.setFileName(empty);
    EXPECT_EQ(errors.count(), 3);

    // A WAV whose sound is in a coding nobody knows.
    QByteArray unknown = test::TempFolder::read(wav("unknown.wav", 100));
    // Bytes 20 and 21 of the header hold the format tag. With the same value in both, the tag is
    // 0x7777 in either byte order.
    unknown[20] = char(0x77);
    unknown[21] = char(0x77);
    player.setFileName(m_dir.write("unknown.wav", unknown));
    EXPECT_EQ(errors.count(), 4);
    EXPECT_FALSE(player.isOpen());

    // Commands with nothing open end at once and stay quiet.
    player.command("Play wait");
    // This is the first stop so far, which also shows that the failed openings before it reported
    // none.
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(errors.count(), 4);

    player.setFileName(wav("ok.wav", 100));
    // One error for each, the empty text included, and none of them starts the clip that is open.
    for (const char* bad : {"Jump", "PLAY From 900 to 200", "PLAY From ten to 900", ""})
        player.command(bad);
    EXPECT_EQ(errors.count(), 8);
    EXPECT_EQ(player.mode(), mci::Stopped);
}

TEST_F(MediaPlayerTest, ACutOffWavEndsWhereItsSoundEnds)
{
    // The header promises 2 s, the file holds 0.5 s.
    const QString path = wav("cut.wav", 2000);
    QFile file(path);
    // Keeps the 44 header bytes and 22050 bytes of sound: at 22050 frames a second and 2 bytes a
    // frame, that is half a second.
    ASSERT_TRUE(file.resize(44 + 22050 * 2 / 2));
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(path);
    ASSERT_TRUE(player.isOpen());
    // The end of 1500 ms lies within the promised 2 s but beyond the sound, so the stop has to
    // come from the sound running out and not from reaching the bound.
    player.command("PLAY From 0 to 1500");
    ASSERT_TRUE(waitForStop(modes));
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(500));
    // After decoding, the real length has replaced the 2000 ms of the header.
    EXPECT_EQ(player.lengthMs(), 500);
}

TEST_F(MediaPlayerTest, AClipWithNothingOpenStillReportsItsEnd)
{
    // The intro and the video screen wait for a stop after a pause; a missing
    // clip must not leave them waiting for ever.
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(m_dir.file("nointro.avi"));
    player.command("play ");
    player.command("pause wait");
    player.command("resume");
    // Exactly three, one for each command and none for the failed opening. They are there without
    // the event loop having run.
    ASSERT_EQ(modes.count(), 3);
    EXPECT_EQ(modes.at(0).at(0).toInt(), mci::Stopped);
    EXPECT_EQ(modes.at(1).at(0).toInt(), mci::Paused);
    // Resuming with nothing open counts as an end too, so a screen that waits after its pause is
    // released.
    EXPECT_EQ(modes.at(2).at(0).toInt(), mci::Stopped);
}

struct WavCase {
    int rate;
    int channels;
    int bits;
    // Counted at the file's own rate, not at the output's.
    qint64 frames;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one from MediaPlayerTest.
class MediaPlayerFormats : public MediaPlayerTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(MediaPlayerFormats, DecodeToTheirLength)
{
    const WavCase& c = GetParam();
    const QString path = m_dir.file("f.wav");
    ASSERT_TRUE(test::writeWav(path, WavFormat{c.rate, c.channels, c.bits}, c.frames));
    MediaPlayer player;
    QSignalSpy errors(&player, &MediaPlayer::error);
    player.setFileName(path);
    ASSERT_TRUE(player.isOpen());
    // Rounds down, hence the tolerance of 1: 5000 frames at 22050 Hz are 226.8 ms and give 226
    // here.
    const qint64 ms = c.frames * 1000 / c.rate;
    EXPECT_NEAR(player.lengthMs(), ms, 1);
    player.command("Play wait");
    // The same duration at the output rate: 24000 frames at 48000 Hz become Rate / 2. The
    // tolerance of 4 frames leaves room for the change of rate.
    const qint64 expected = c.frames * Rate / c.rate;
    EXPECT_NEAR(player.deliveredAudioFrames(), expected, 4);
    // Asked again after playing, since decoding can correct the length, as it does for a file that
    // was cut off.
    EXPECT_NEAR(player.lengthMs(), ms, 1);
    EXPECT_EQ(errors.count(), 0);
}

void PrintTo(const WavCase& c, std::ostream* os)
{
    *os << c.bits << "-bit " << (c.channels == 1 ? "mono " : "stereo ") << c.rate << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Wav, MediaPlayerFormats,
                         ::testing::Values(WavCase{11025, 1, 8, 11025},
                                           WavCase{44100, 2, 16, 22050},
                                           WavCase{22050, 1, 16, 5000},
                                           WavCase{48000, 2, 8, 24000},
                                           WavCase{16000, 2, 16, 8000}),
                         [](const ::testing::TestParamInfo<WavCase>& p) {
                             // Test names may hold only letters, digits and underscores, so this
                             // builds "8BitMono11025" and not the text of PrintTo. The names must
                             // differ: two rows that vary in nothing but the frame count would
                             // clash.
                             const WavCase& c = p.param;
                             return std::to_string(c.bits) + (c.channels == 1 ? "BitMono" : "BitStereo")
                                 + std::to_string(c.rate);
                         });

TEST_F(MediaPlayerTest, AviFramesArriveWithTheirTimes)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    QSignalSpy frames(&player, &MediaPlayer::frameReady);
    player.setFileName(avi("deer.avi", AviFormat{}));
    ASSERT_TRUE(player.isOpen());
    EXPECT_TRUE(player.hasVideo());
    EXPECT_FALSE(player.hasAudio());
    EXPECT_EQ(player.videoSize(), QSize(320, 240));
    EXPECT_EQ(player.lengthMs(), 1333);
    // Zoom is a percentage of the picture size and changes the size of the widget at once.
    player.setZoom(200);
    EXPECT_EQ(player.size(), QSize(640, 480));
    player.setZoom(100);
    EXPECT_EQ(player.size(), QSize(320, 240));

    player.show();
    player.command("Play");
    ASSERT_TRUE(waitForStop(modes));
    ASSERT_EQ(frames.count(), 20);
    int lastGrey = -1;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(frames.at(k).at(1).toLongLong(), k * 1000 / 15) << "frame " << k;
        const QImage img = frames.at(k).at(0).value<QImage>();
        ASSERT_EQ(img.size(), QSize(320, 240));
        // Averaging 32 x 32 pixels evens out the noise. As brightness rises with the picture
        // number, a strictly growing mean shows that the pictures themselves are in order and none
        // is repeated, which their times alone would not prove.
        const int grey = meanGrey(img, QRect(140, 100, 32, 32));
        EXPECT_GT(grey, lastGrey) << "frame " << k;
        lastGrey = grey;
    }
    // The last picture starts at 1266 ms and stays until the clip ends at 1333, so the position
    // may be later than the frame time.
    EXPECT_EQ(player.currentFrameMs(), 19 * 1000 / 15);
    EXPECT_FALSE(player.currentFrame().isNull());
    EXPECT_GE(player.positionMs(), player.currentFrameMs());

    // The widget shows the last picture at the zoomed size.
    player.setZoom(50);
    const QImage shot = player.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(160, 120));
    // At half size this patch covers the one measured before. The tolerance of 6 allows for
    // scaling, noise and the larger area.
    EXPECT_NEAR(meanGrey(shot, QRect(60, 40, 40, 40)), lastGrey, 6);
}

TEST_F(MediaPlayerTest, AClipsPictureAtAMomentIsTheFrameThatCoversIt)
{
    const QString path = avi("deer.avi", AviFormat{});
    int lastGrey = -1;
    for (int k = 0; k < 20; ++k) {
        // The time is rounded down: picture 1 is asked for at 66 ms although it starts at 66.7
        // exactly. It must still be picture 1, or the brightness would not rise.
        const QImage at = clipFrameAt(path, k * 1000 / 15);
        ASSERT_EQ(at.size(), QSize(320, 240)) << "frame " << k;
        const int grey = meanGrey(at, QRect(140, 100, 32, 32));
        EXPECT_GT(grey, lastGrey) << "frame " << k;
        lastGrey = grey;
        // Any moment before the next frame shows the same picture.
        EXPECT_EQ(clipFrameAt(path, k * 1000 / 15 + 40), at) << "frame " << k;
    }
    EXPECT_EQ(clipFrameAt(path, 99999), clipFrameAt(path, 19 * 1000 / 15));  // past the end: the last
    EXPECT_TRUE(clipFrameAt(m_dir.file(QStringLiteral("none.avi")), 100).isNull());
    EXPECT_TRUE(clipFrameAt(wav(QStringLiteral("tone.wav"), 100), 0).isNull());  // no pictures
}

TEST_F(MediaPlayerTest, TheIntroSequenceShowsTheFirstPictureWhilePaused)
{
    test::FakeClock clock;
    MediaPlayer player;
    // Set before the clip plays, so that its time moves only when the test advances the clock.
    player.setClock(clock);
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    QSignalSpy frames(&player, &MediaPlayer::frameReady);
    player.hide();
    player.setFileName(avi("intro.avi", AviFormat{}));
    player.command("Play");
    player.command("pause wait");
    EXPECT_EQ(count(modes, mci::Paused), 1);
    // The picture may come after the commands have returned, and it has to come although the
    // player is hidden and paused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.currentFrame().isNull(); }, Deadline));
    EXPECT_EQ(player.currentFrameMs(), 0);
    EXPECT_EQ(player.positionMs(), 0);
    // The clock that goes on meanwhile does not move a paused clip.
    clock.advanceMs(500);
    EXPECT_EQ(player.positionMs(), 0);
    player.show();
    player.command("resume");
    // Starts from 0, because the 500 ms that passed during the pause do not count as clip time.
    // The first picture is already in the spy; the total of 20 shows that resuming does not
    // deliver it again.
    playByTheClock(clock, modes, frames, 0, -1);
    EXPECT_EQ(frames.count(), 20);
    EXPECT_EQ(count(modes, mci::Stopped), 1);
}

TEST_F(MediaPlayerTest, AviStretchShowsItsFramesOnly)
{
    test::FakeClock clock;
    MediaPlayer player;
    player.setClock(clock);
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    QSignalSpy frames(&player, &MediaPlayer::frameReady);
    player.setFileName(avi("deer.avi", AviFormat{}));
    player.command("PLAY From 400 to 800");
    playByTheClock(clock, modes, frames, 400, 800);
    // An ASSERT, because first() and last() below must not be called on an empty list.
    ASSERT_GE(frames.count(), 1);
    // The frame that covers 400 ms (frame 6 at 400) up to the last before 800 (frame 11 at 733).
    EXPECT_EQ(frames.first().at(1).toLongLong(), 400);
    EXPECT_EQ(frames.last().at(1).toLongLong(), 733);
    // Pictures 6 to 11, at 400, 466, 533, 600, 666 and 733 ms.
    EXPECT_EQ(frames.count(), 6);
}

TEST_F(MediaPlayerTest, AviWithSoundPlaysBothTracks)
{
    MediaPlayer player;
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    QSignalSpy frames(&player, &MediaPlayer::frameReady);
    player.setFileName(avi("elk.avi", AviFormat{160, 120, 15, 20, 22050}));
    ASSERT_TRUE(player.hasAudio());
    ASSERT_TRUE(player.hasVideo());
    EXPECT_NEAR(player.lengthMs(), 1333, 1);
    player.command("Play wait");
    EXPECT_EQ(count(modes, mci::Stopped), 1);
    EXPECT_EQ(frames.count(), 20);
    // 20 pictures at 15 a second last 4/3 s, which is 29400 frames at 22050 Hz and twice as many
    // at the output rate.
    EXPECT_NEAR(player.deliveredAudioFrames(), 29400 * 2, 4);
}

TEST_F(MediaPlayerTest, TheSilentOutputKeepsTimeAndEndsClips)
{
    // Declared before the player, so that it is destroyed after the player that uses it.
    AudioOutput silent(false);
    MediaPlayer player(nullptr, &silent);
    QSignalSpy modes(&player, &MediaPlayer::modeChange);
    player.setFileName(wav("quiet.wav", 400));
    player.command("Play");
    ASSERT_TRUE(waitForStop(modes));
    EXPECT_EQ(silent.kind(), AudioOutput::Kind::Silent);
    EXPECT_EQ(player.deliveredAudioFrames(), outputFrames(400));
    // At least, not exactly: the output may run on a little after the clip has ended.
    EXPECT_GE(silent.framesConsumed(), outputFrames(400));
}

// Both players feed the shared output, yet each counts its own samples, and the end of the shorter
// clip neither stops nor shortens the longer one.
TEST_F(MediaPlayerTest, PlayersPlayAtTheSameTime)
{
    MediaPlayer a;
    MediaPlayer b;
    QSignalSpy modesA(&a, &MediaPlayer::modeChange);
    QSignalSpy modesB(&b, &MediaPlayer::modeChange);
    a.setFileName(wav("a.wav", 300));
    b.setFileName(wav("b.wav", 500));
    a.command("Play");
    b.command("Play");
    ASSERT_TRUE(waitForStop(modesA));
    ASSERT_TRUE(waitForStop(modesB));
    EXPECT_EQ(a.deliveredAudioFrames(), outputFrames(300));
    EXPECT_EQ(b.deliveredAudioFrames(), outputFrames(500));
}

TEST_F(MediaPlayerTest, DestroyingAPlayingPlayerIsSafe)
{
    {
        // Leaves the block, and so is destroyed, while both tracks are still playing.
        MediaPlayer player;
        player.setFileName(avi("elk.avi", AviFormat{160, 120, 15, 20, 22050}));
        player.command("Play");
        letOutputRun(m_output, 2);
    }
    // On the heap, because the timer below deletes it while its own command() is still running.
    auto* player = new MediaPlayer;
    QPointer<MediaPlayer> guard(player);
    QSignalSpy modes(player, &MediaPlayer::modeChange);
    player->setFileName(wav("long.wav", 3000));
    // Fires only inside the loop of "Play wait", and 50 ms is well before the end of a 3 s clip.
    // The raw pointer must not be used after that command.
    QTimer::singleShot(50, [player] { delete player; });
    player->command("Play wait");  // returns when the player goes away
    EXPECT_TRUE(guard.isNull());
    // The spy outlives its sender and keeps what it recorded: destruction reports no stop.
    EXPECT_EQ(count(modes, mci::Stopped), 0);
}

}  // namespace
}  // namespace rw

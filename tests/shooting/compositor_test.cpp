// The compositor: objects by class name, sprites with depth, transparency
// and crisp whole-number enlargement, the video source on a driven clock,
// the redraw cycle and the mouse events in twips.
#include "platform/compositor/compositor.h"

#include "support/fakes.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rw::test {
namespace {

using namespace rw::rdx;

// The build directory's content folder; the video test takes its clip from here and skips itself
// when the clip is absent.
const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");

// Waits on the decoder thread (it needs no event loop) for the frame of the
// current clip time.
bool waitForFrame(AVSource& src)
{
    // At most 400 polls of 5 ms, so a decoder that never delivers fails the caller after about two
    // seconds instead of hanging the run. The clip time stands still meanwhile, because nobody
    // advances the fake clock during the wait.
    for (int i = 0; i < 400; ++i) {
        if (src.frameReadyForNow())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A small 100 x 80 stage with helpers that turn pictures made in memory into loaded images and
// placed sprites. The tests then draw and read single pixels back through at().
class Compositor : public ::testing::Test {
protected:
    void SetUp() override { control.resize(100, 80); }
    QString bitmap(const QString& name, const QImage& img)
    {
        const QString p = folder.file(name);
        img.save(p, "BMP");
        return p;
    }
    // Goes through a real bitmap file, since Load takes a path. The counter gives each picture its
    // own name, so a second image in one test does not overwrite the first one's file. With keyed
    // set, colour number 255, which is pure red, becomes see-through.
    std::shared_ptr<SingleImage> image(const QImage& img, bool keyed)
    {
        auto i = as<SingleImage>(control.NewObject(QStringLiteral("RDXCOM.SingleImage")));
        EXPECT_TRUE(i->Load(bitmap(QStringLiteral("i%1.bmp").arg(++files), img)));
        if (keyed)
            i->setTransparencyColor(255);
        return i;
    }
    // The caller must keep the returned pointer for as long as the sprite should be seen: dropping
    // the last one takes it off the stage.
    std::shared_ptr<StaticDataSprite> sprite(const std::shared_ptr<SingleImage>& img, int x, int y, int depth)
    {
        auto s = as<StaticDataSprite>(control.NewObject(QStringLiteral("RDXCOM.StaticDataSprite")));
        s->SetData(img);
        s->setDestination(control.Stage());
        s->setPosition(x, y, depth);
        s->Prepare();
        return s;
    }
    // Forces the alpha byte to 255, because qRgb() yields opaque values and the comparison covers
    // all 32 bits.
    QRgb at(int x, int y) { return control.picture().pixel(x, y) | 0xff000000u; }

    // The clock is declared before the control built on it, so it is constructed first and
    // destroyed last.
    FakeClock clock;
    Control control{clock};
    TempFolder folder;
    int files = 0;
};

TEST_F(Compositor, MakesObjectsByClassNameInAnyCase)
{
    EXPECT_TRUE(as<AVSource>(control.NewObject(QStringLiteral("RDXCOM.AVSource"))));
    EXPECT_TRUE(as<SingleImage>(control.NewObject(QStringLiteral("RDXCOM.Singleimage"))));
    EXPECT_TRUE(as<SingleImage>(control.NewObject(QStringLiteral("rdxcom.SINGLEIMAGE"))));
    EXPECT_TRUE(as<ImageSequence>(control.NewObject(QStringLiteral("RDXCOM.ImageSequence"))));
    EXPECT_TRUE(as<ScaleEffect>(control.NewObject(QStringLiteral("RDXCOM.ScaleEffect"))));
    EXPECT_TRUE(as<DynamicDataSprite>(control.NewObject(QStringLiteral("RDXCOM.DynamicDataSprite"))));
    EXPECT_TRUE(as<StaticDataSprite>(control.NewObject(QStringLiteral("RDXCOM.StaticDataSprite"))));
    // An unknown class name gives an empty pointer.
    EXPECT_FALSE(control.NewObject(QStringLiteral("RDXCOM.Teapot")));
    // Colour numbers keep red in the lowest byte and blue in the third, the reverse of QRgb: 255
    // is red and 0xff0000 is blue.
    EXPECT_EQ(colourFromNumber(255), qRgb(255, 0, 0));
    EXPECT_EQ(colourFromNumber(0xff0000), qRgb(0, 0, 255));
}

TEST_F(Compositor, DepthTransparencyAndCrispScale)
{
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 200));
    // A 2 x 2 picture: a green and a red (transparent) pixel on top, white and black below.
    QImage small(2, 2, QImage::Format_RGB32);
    small.setPixel(0, 0, qRgb(0, 255, 0));
    small.setPixel(1, 0, qRgb(255, 0, 0));
    small.setPixel(0, 1, qRgb(255, 255, 255));
    small.setPixel(1, 1, qRgb(0, 0, 0));
    control.Stage()->setColor(0x404040);  // grey 64
    // The smaller depth number is drawn in front, so the small picture at 5 covers the blue one at
    // 10.
    auto back = sprite(image(blue, false), 0, 0, 10);
    auto front = sprite(image(small, true), 4, 4, 5);
    auto scale = as<ScaleEffect>(control.NewObject(QStringLiteral("RDXCOM.ScaleEffect")));
    // Enlarged three times, the 2 x 2 picture covers x and y from 4 to 9.
    scale->setParams(0, 3, 0, 3);
    front->ApplyEffect(scale);
    control.Stage()->draw();
    EXPECT_EQ(at(20, 20), qRgb(64, 64, 64));
    EXPECT_EQ(at(0, 0), qRgb(0, 0, 200));
    // Each pixel of the small picture is a crisp 3 x 3 block at (4, 4).
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            EXPECT_EQ(at(4 + dx, 4 + dy), qRgb(0, 255, 0));
            EXPECT_EQ(at(7 + dx, 4 + dy), qRgb(0, 0, 200)) << "red is transparent: the blue shows through";
            EXPECT_EQ(at(4 + dx, 7 + dy), qRgb(255, 255, 255));
            EXPECT_EQ(at(7 + dx, 7 + dy), qRgb(0, 0, 0));
        }
    // Both pictures end at pixel 9, the blue one as 0 + 10 and the enlarged one as 4 + 6, so (10,
    // 10) shows the bare stage.
    EXPECT_EQ(at(10, 10), qRgb(64, 64, 64));
    // The larger depth goes on top when the depths change places.
    front->setPosition(4, 4, 20);
    control.Stage()->draw();
    // The small picture now has depth 20 and lies behind the blue one at 10.
    EXPECT_EQ(at(4, 4), qRgb(0, 0, 200));
    // Hidden sprites and removed effects.
    back->Show(false);
    front->removeEffect(scale);
    control.Stage()->draw();
    EXPECT_EQ(at(0, 0), qRgb(64, 64, 64));
    EXPECT_EQ(at(4, 4), qRgb(0, 255, 0));
    // Without the effect the picture is 2 x 2 again and ends at (5, 5); the blue sprite is hidden,
    // so the stage shows here.
    EXPECT_EQ(at(6, 6), qRgb(64, 64, 64));
    // A released sprite leaves the stage; a sprite cut at the edges draws its visible part.
    front.reset();
    back->Show(true);
    // The 10 x 10 sprite spans x from -5 to 4 and y from 75 to 84; on the 100 x 80 stage that
    // leaves x 0 to 4 and y 75 to 79. The three checks sit on and just outside the corner of that
    // part.
    back->setPosition(-5, 75, 10);
    control.Stage()->draw();
    EXPECT_EQ(at(4, 79), qRgb(0, 0, 200));
    EXPECT_EQ(at(5, 79), qRgb(64, 64, 64));
    EXPECT_EQ(at(4, 74), qRgb(64, 64, 64));
}

TEST_F(Compositor, SequenceShowsTheChosenImage)
{
    QImage a(4, 4, QImage::Format_RGB32), b(4, 4, QImage::Format_RGB32);
    a.fill(qRgb(10, 20, 30));
    b.fill(qRgb(200, 100, 50));
    auto seq = as<ImageSequence>(control.NewObject(QStringLiteral("RDXCOM.ImageSequence")));
    // The sequence is given its length first, then its elements by index from 0.
    seq->Initialize(2);
    seq->setElementAt(image(a, true), 0);
    seq->setElementAt(image(b, true), 1);
    auto s = as<StaticDataSprite>(control.NewObject(QStringLiteral("RDXCOM.StaticDataSprite")));
    s->SetData(seq);
    s->setDestination(control.Stage());
    s->setPosition(1, 1, 5);
    control.Stage()->draw();
    // No image number has been set yet, so the sprite starts with element 0.
    EXPECT_EQ(at(2, 2), qRgb(10, 20, 30));
    s->setCurrentImageNumber(1);
    control.Stage()->draw();
    EXPECT_EQ(at(2, 2), qRgb(200, 100, 50));
    s->setCurrentImageNumber(7);  // no such image: nothing drawn
    control.Stage()->draw();
    // The stage colour was not set in this test, so an empty stage reads black.
    EXPECT_EQ(at(2, 2), qRgb(0, 0, 0));
}

TEST_F(Compositor, RedrawsRaiseTheirEventsAndComposeOnlyChanges)
{
    QStringList log;
    QObject::connect(&control, &Control::BeforeDraw, [&] { log << QStringLiteral("before"); });
    QObject::connect(&control, &Control::AfterDraw, [&] { log << QStringLiteral("after"); });
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    auto s = sprite(image(img, false), 0, 0, 5);
    control.redraw();
    EXPECT_EQ(log, (QStringList{"before", "after"}));
    // Counted after the first redraw, which had the new sprite to compose; from here on a rise
    // means that something changed.
    const long long made = control.compositions();
    control.redraw();
    control.redraw();
    EXPECT_EQ(control.compositions(), made) << "nothing changed: nothing composed";
    s->setPosition(1, 0, 5);
    control.redraw();
    EXPECT_EQ(control.compositions(), made + 1);
    // Drawing raises the events at its rate until it is stopped.
    control.setRateSetting(30);
    control.StartDrawing();
    EXPECT_TRUE(control.isDrawing());
    log.clear();
    QTest::qWait(150);
    control.StopDrawing();
    // Four entries are two before and after pairs. The bound is low on purpose, as timer ticks can
    // come late on a busy machine.
    EXPECT_GE(log.size(), 4);
    log.clear();
    QTest::qWait(80);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Compositor, MouseEventsCarryTwips)
{
    // Different factors for x and y, so that swapped axes would show in the results.
    control.setTwips(15, 12);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    double mx = 0, my = 0, dx = 0, dy = 0;
    int button = 0;
    QObject::connect(&control, &Control::MouseMove, [&](int, int, double x, double y) { mx = x; my = y; });
    QObject::connect(&control, &Control::MouseDown, [&](int b, int, double x, double y) { button = b; dx = x; dy = y; });
    QTest::mouseMove(&control, QPoint(20, 30));
    QTest::mouseClick(&control, Qt::RightButton, {}, QPoint(40, 50));
    EXPECT_DOUBLE_EQ(mx, 20 * 15.0);
    EXPECT_DOUBLE_EQ(my, 30 * 12.0);
    // The right button is reported as 2.
    EXPECT_EQ(button, 2);
    EXPECT_DOUBLE_EQ(dx, 40 * 15.0);
    EXPECT_DOUBLE_EQ(dy, 50 * 12.0);
}

// Shown larger than its picture (a hunt screen at 1920 x 1080), the control
// composes at the picture's size and tells the mouse in the picture's pixels.
TEST_F(Compositor, PictureSmallerThanTheControlIsScaledUp)
{
    control.resize(200, 160);
    control.setPictureSize(QSize(100, 80));
    control.setTwips(15, 15);
    sprite(image(QImage(10, 10, QImage::Format_RGB32), false), 0, 0, 1);
    control.drawNow();
    EXPECT_EQ(control.picture().size(), QSize(100, 80));
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    double dx = 0, dy = 0;
    QObject::connect(&control, &Control::MouseDown, [&](int, int, double x, double y) { dx = x; dy = y; });
    // The control is twice the picture's size, so (120, 60) on the control is (60, 30) in the
    // picture, and at 15 twips a pixel the event carries 900 and 450.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(120, 60));
    EXPECT_DOUBLE_EQ(dx, 60 * 15.0);
    EXPECT_DOUBLE_EQ(dy, 30 * 15.0);
    // An empty size ends the scaling: the picture follows the control's own size again.
    control.setPictureSize(QSize());
    control.drawNow();
    EXPECT_EQ(control.picture().size(), QSize(200, 160));
}

TEST_F(Compositor, VideoSourceRunsOnTheDrivenClock)
{
    const QString clip = kContent + QStringLiteral("Vmain/P16a.avi");
    if (!QFileInfo::exists(clip))
        GTEST_SKIP() << "no generated clips";
    control.resize(320, 240);
    auto src = as<AVSource>(control.NewObject(QStringLiteral("RDXCOM.AVSource")));
    ASSERT_TRUE(src->Load(clip));
    ASSERT_GT(src->lengthMs(), 3000);
    auto spr = as<DynamicDataSprite>(control.NewObject(QStringLiteral("RDXCOM.DynamicDataSprite")));
    spr->SetData(src);
    spr->setDestination(control.Stage());
    spr->setPosition(0, 0, 10);
    // State 0 covers a clip that is loaded, playing or paused; 1 means stopped or at its end.
    EXPECT_EQ(src->getstate(), 0);
    src->Play(0, 0, 0);
    // Paused before the clock moves, so the clip time is held at exactly 0 and the 500 ms that
    // follow must not count.
    src->Pause();
    clock.advanceMs(500);
    EXPECT_EQ(src->GetCurrentTime(), 0.0) << "paused: the clip time stands";
    EXPECT_EQ(src->getstate(), 0) << "paused is not stopped";
    ASSERT_TRUE(waitForFrame(*src));
    control.Stage()->draw();
    EXPECT_EQ(src->frameMs(), 0);
    // Playing goes on from the held time: 0 + 1800 gives 1800, without the 500 ms spent paused.
    src->Resume();
    clock.advanceMs(1800);
    EXPECT_EQ(src->GetCurrentTime(), 1800.0);
    ASSERT_TRUE(waitForFrame(*src));
    control.redraw();
    EXPECT_LE(src->frameMs(), 1800);
    // Together with the check above, the frame's time must lie from 1734 to 1800: not ahead of the
    // clip time, and less than 67 ms behind it.
    EXPECT_GT(src->frameMs() + 67, 1800) << "the frame shown is the one of the clip time";
    const QImage at1800 = control.picture().copy();
    src->Pause();
    clock.advanceMs(1000);
    EXPECT_EQ(src->GetCurrentTime(), 1800.0);
    src->Stop();
    EXPECT_EQ(src->getstate(), 1);
    // Played again it starts over, and it ends by itself.
    src->Play(0, 0, 0);
    EXPECT_EQ(src->getstate(), 0);
    // Ten milliseconds past the end: the state turns to 1 without a Stop, and the clip time is
    // held at the length instead of running on.
    clock.advanceMs(src->lengthMs() + 10);
    EXPECT_EQ(src->getstate(), 1);
    EXPECT_EQ(src->GetCurrentTime(), double(src->lengthMs()));
    // A clip that cannot be opened is at its end when played.
    auto missing = as<AVSource>(control.NewObject(QStringLiteral("RDXCOM.AVSource")));
    EXPECT_FALSE(missing->Load(folder.file(QStringLiteral("none.avi"))));
    missing->Play(0, 0, 0);
    EXPECT_EQ(missing->getstate(), 1);
    EXPECT_FALSE(at1800.isNull());
}

}  // namespace
}  // namespace rw::test

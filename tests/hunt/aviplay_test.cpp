// The video player screen over the generated content: it closes on the first
// stop after its pause, Exit stops it, a missing clip closes it at once.
#include "screens/aviplay.h"

#include "core/paths.h"
#include "platform/media/media_player.h"
#include "platform/widgets/picture_button.h"
#include "support/fakes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

class AviplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs.ContentRoot = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");
        gs.FlowState = QStringLiteral("Ptrak0");
        gs.MovieSmall = 1;
    }
    // Asks for the very path the player would use. `clipPath` joins with a backslash, so it goes
    // through `hostPath` before the file system sees it. Tests that need a playing clip skip
    // themselves when this is false.
    bool clipThere() const { return QFileInfo::exists(hostPath(Aviplay::clipPath(gs))); }

    GameState gs;
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    RecordingScreens screens;
    FakeApp app;
    // Declared last: members are built in order, so all it refers to exists by then and outlives
    // it.
    GameContext ctx{gs, messages, clock, random, screens, app};
};

TEST_F(AviplayTest, TheClipIsNamedByFlowState)
{
    // The blanks around the name are cut off before the path is built.
    gs.FlowState = QStringLiteral(" Dtrak1 ");
    EXPECT_EQ(Aviplay::clipPath(gs), gs.ContentRoot + QStringLiteral("art\\Dtrak1.avi"));
    EXPECT_EQ(Aviplay::videoScale(true, 1080), 1);
    EXPECT_EQ(Aviplay::videoScale(false, 768), 3);
    EXPECT_EQ(Aviplay::videoScale(false, 200), 1);
}

TEST_F(AviplayTest, AStopBeforeThePauseDoesNotClose)
{
    Aviplay a(ctx, nullptr);
    // The mode changes are sent by hand, so this test needs no clip. A stop is ignored until a
    // pause has been seen.
    emit a.MCIWnd1->modeChange(mci::Stopped);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_FALSE(a.pausedSeen());
    emit a.MCIWnd1->modeChange(mci::Paused);
    EXPECT_TRUE(a.pausedSeen());
    // Set by hand to show that closing clears it.
    gs.MediaBusy = True;
    emit a.MCIWnd1->modeChange(mci::Stopped);
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(int(gs.MediaBusy), 0);
}

TEST_F(AviplayTest, PlaysThroughThePauseAndExitStopsIt)
{
    if (!clipThere())
        GTEST_SKIP() << "no generated tracking movie";
    Aviplay a(ctx, nullptr);
    a.show();
    a.Form_Activate();
    EXPECT_TRUE(a.pausedSeen());  // "pause wait" passes through the paused mode
    EXPECT_FALSE(a.Closebut->isHidden());
    EXPECT_FALSE(a.MCIWnd1->isHidden());
    EXPECT_EQ(a.MCIWnd1->mode(), mci::Playing);
    EXPECT_NE(int(gs.MediaBusy), 0);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    a.Closebut->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_TRUE(a.MCIWnd1->isHidden());
}

TEST_F(AviplayTest, WithoutMovieSmallThereIsNoExit)
{
    if (!clipThere())
        GTEST_SKIP() << "no generated tracking movie";
    gs.MovieSmall = 0;
    Aviplay a(ctx, nullptr);
    a.show();
    a.Form_Activate();
    EXPECT_TRUE(a.Closebut->isHidden());
    // With the Exit button hidden, the stop goes straight to the player, and the screen closes on
    // the mode change just the same.
    a.MCIWnd1->command(QStringLiteral("Stop"));
    EXPECT_EQ(a.result(), QDialog::Accepted);
}

TEST_F(AviplayTest, AMissingClipClosesAtOnce)
{
    gs.FlowState = QStringLiteral("Nomovie");
    Aviplay a(ctx, nullptr);
    a.show();
    a.Form_Activate();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(int(gs.MediaBusy), 0);
    // The missing clip is passed over without a message box, and the result is the same as after a
    // clip that has played.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace rw::test

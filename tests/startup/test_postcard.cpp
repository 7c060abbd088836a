/*
 * Plays the opening screen with mouse clicks and key presses and checks what it leaves in the game
 * state, on the screen and in the fakes for message boxes, clock, random draws and other screens.
 * The new hunt form is reached from the splash through Nextbox and left through Image2, so the
 * tests click in that order. A loaded game skips the form: a scripted "Filer" action fills the
 * state, and the dialog then settles the place to resume at. Tests whose cases would disturb one
 * another build a fresh context and dialog for each.
 */
#include "startup/postcard.h"

#include "core/saved_game.h"
#include "platform/widgets/picture_button.h"
#include "support/screen_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace rw {
namespace {

class PostcardTest : public ::testing::Test {
protected:
    // The dialog is shown here because a child widget's isVisible() stays false until its window
    // is shown, and the tests judge the views by it.
    std::unique_ptr<Postcard> open()
    {
        auto p = std::make_unique<Postcard>(t.ctx, nullptr);
        p->show();
        return p;
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The test's dialog is a local of its body, so it is destroyed before this member and the
    // context outlives it.
    test::ScreenTestContext t;
};

TEST_F(PostcardTest, SplashViewAndNewHuntForm)
{
    // Opening the screen replaces the 7 with 2500 but leaves the skill at 1, although picking
    // skill 1 by its button gives 2000. Money follows the skill only once a button is clicked.
    t.gs.Skill = 1;
    t.gs.Money = 7;
    auto p = open();
    EXPECT_EQ(t.gs.Money, 2500);
    EXPECT_TRUE(p->Nextbox->isVisible());
    EXPECT_FALSE(p->Loadgamebut->isVisible());  // no saved games
    EXPECT_FALSE(p->Namebox->isVisible());
    EXPECT_FALSE(p->Selectworld[0]->isVisible());
    click(p->Nextbox);
    EXPECT_TRUE(p->Namebox->isVisible());
    EXPECT_TRUE(p->Image2->isVisible());
    EXPECT_FALSE(p->Nextbox->isVisible());
    EXPECT_EQ(p->Selectworld[0]->value(), PictureButton::Down);
    // Each spin moves the fake clock by 10 ms, so the pause ends without taking real time.
    EXPECT_GT(t.clock.spins, 0);  // the short pause before the form shows
    click(p->Image2);
    // Without touching the skill buttons the skill of the new game stays.
    EXPECT_EQ(t.gs.Skill, 1);
    EXPECT_EQ(t.gs.Money, 2500);
    EXPECT_EQ(t.gs.HunterName, QStringLiteral("Hunter"));
    EXPECT_EQ(t.gs.PanoName, QStringLiteral("3lodge"));
    EXPECT_EQ(t.gs.LocKind, 0);
    EXPECT_EQ(p->result(), QDialog::Accepted);
}

TEST_F(PostcardTest, SkillSetsTheMoney)
{
    auto p = open();
    click(p->Nextbox);
    // Money is 2500 less 500 for each skill level, set afresh by the last click and not taken off
    // the sum before: 2 then 1 gives 2000. One dialog runs through all the cases, so each also
    // starts from the skill the case before it left.
    const std::pair<std::vector<int>, int> cases[] = {{{0}, 2500}, {{1}, 2000}, {{2}, 1500}, {{1, 0}, 2500}, {{2, 1}, 2000}};
    for (const auto& [clicks, money] : cases) {
        for (int i : clicks)
            p->Diffbutton[i]->click();
        EXPECT_EQ(t.gs.Money, money);
        EXPECT_EQ(t.gs.Skill, clicks.back());
    }
}

TEST_F(PostcardTest, WorldsNameTheirCodesAndDescriptions)
{
    struct Case {
        bool expansion;
        int world;
        const char* code;
        const char* letter;
        const char* descriptionStart;
    };
    // The expansion changes the code only where the world differs: world 2 turns from Bitter to
    // Teton, while world 0 stays Piedmo and only its description changes.
    const Case cases[] = {
        {false, 0, "Piedmo", "P", "Take on a challenging autumn hunt for black bear, whitetail deer, and wild turkey"},
        {false, 1, "Dakota", "D", "Set off for the grassy plains"},
        {false, 2, "Bitter", "B", "Climb into the open valleys"},
        {false, 3, "Yukon", "Y", "Test yourself against the harsh winter elements"},
        {true, 0, "Piedmo", "P", "Take on a challenging autumn hunt for black bear and whitetail deer in"},
        {true, 2, "Teton", "T", "Visit the magnificent ridges"},
    };
    for (const Case& c : cases) {
        test::ScreenTestContext s;
        s.gs.PlayExpansion = flag(c.expansion);
        Postcard p(s.ctx, nullptr);
        p.show();
        click(p.Nextbox);
        click(p.Selectworld[c.world]);
        // The four buttons work as one choice: the clicked one is down and the other three are up.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.Selectworld[i]->value(), i == c.world ? PictureButton::Down : PictureButton::Up);
        EXPECT_TRUE(p.Text1->toPlainText().startsWith(QString::fromLatin1(c.descriptionStart))) << c.code;
        p.Namebox->setText(QStringLiteral("   "));
        click(p.Image2);
        EXPECT_EQ(s.gs.WorldCode, QString::fromLatin1(c.code));
        EXPECT_EQ(s.gs.WorldLetter, QString::fromLatin1(c.letter));
        EXPECT_EQ(s.gs.World, c.world);
        EXPECT_EQ(s.gs.HunterName, QStringLiteral("   "));  // blanks are a name
    }
}

TEST_F(PostcardTest, SightsAreDrawnInOrderForEveryWeapon)
{
    auto p = open();
    click(p->Nextbox);
    // The draws are queued only now, just before the click that uses them, in pairs of V then H
    // for each weapon. Drawing all the V values first would put numbers in the wrong slots and
    // fail the checks below.
    for (int n = 0; n < 10; ++n) {
        t.random.draws.push_back(n / 10.0);          // SightV
        t.random.draws.push_back(0.999 - n / 20.0);  // SightH
    }
    click(p->Image2);
    // The fake only counts reseeds, so the queued draws survive this one.
    EXPECT_EQ(t.random.reseeds, 1);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(t.gs.SightV[n], static_cast<int>(std::floor(n / 10.0 * 20 - 10)));
        EXPECT_EQ(t.gs.SightH[n], static_cast<int>(std::floor((0.999 - n / 20.0) * 20 - 10)));
    }
    // Plain numbers pin down both ends of the range, apart from the formula repeated above: 0.0 *
    // 20 - 10 is -10, and 0.999 * 20 - 10 is 9.98, which floors to 9.
    EXPECT_EQ(t.gs.SightV[0], -10);
    EXPECT_EQ(t.gs.SightH[0], 9);
}

TEST_F(PostcardTest, QuickHuntInEveryWorldReadsItsFile)
{
    for (bool expansion : {false, true}) {
        for (int world = 0; world < 4; ++world) {
            test::ScreenTestContext s;
            s.gs.PlayExpansion = flag(expansion);
            Postcard p(s.ctx, nullptr);
            p.show();
            click(p.Nextbox);
            click(p.Selectworld[world]);
            click(p.qhunt);
            click(p.Image2);
            const QString code = s.gs.WorldCode;
            // The skip returns from the whole test, so the first world without its file also ends
            // the run for the worlds after it.
            if (!test::builtContentHas(QStringLiteral("data/q") + code + QStringLiteral(".csv")))
                GTEST_SKIP() << "the content has not been generated";
            EXPECT_TRUE(s.messages.shown.empty()) << code;
            // World letter P, for instance, gives Pmap, and P2map with the expansion.
            EXPECT_EQ(s.gs.PanoName, s.gs.WorldLetter + (expansion ? QStringLiteral("2map") : QStringLiteral("map")));
            EXPECT_EQ(s.gs.LocKind, 2);
            EXPECT_GT(s.gs.Money, 0);
            int tags = 0;
            // Counts the entries 1 to 16 that hold 128 to 254; entry 0 is not looked at, and 255
            // does not count.
            for (int sp = 1; sp <= 16; ++sp)
                tags += s.gs.TagState[sp] >= 128 && s.gs.TagState[sp] < 255 ? 1 : 0;
            EXPECT_GT(tags, 0) << code;
            EXPECT_EQ(p.result(), QDialog::Accepted);
        }
    }
}

TEST_F(PostcardTest, MissingQuickHuntFileKeepsTheScreenOpen)
{
    t.gs.ContentRoot = t.install.path();  // a content root without data files
    auto p = open();
    click(p->Nextbox);
    click(p->Selectworld[3]);
    click(p->qhunt);
    click(p->Image2);
    // An ASSERT, since the lines below index the first message and must not run without one.
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_TRUE(t.messages.shown[0].text.contains(QStringLiteral("qYukon.csv")));
    // The place is set before the file is read and is not put back when reading fails.
    EXPECT_EQ(t.gs.PanoName, QStringLiteral("Ymap"));
    EXPECT_EQ(t.gs.LocKind, 2);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(t.random.reseeds, 0);
}

TEST_F(PostcardTest, LoadGameThroughTheMenu)
{
    t.install.write("JOHN.RWG", "");
    struct Case {
        const char* flowAfter;
        int locKind;
        bool closes;
        int locKindAfter;
    };
    const Case cases[] = {{"CANCEL", 0, false, 0}, {"LOADED", 5, true, 0}, {"LOADED", 3, true, 3}};
    for (const Case& c : cases) {
        test::ScreenTestContext s;
        // The file must be there before the screen opens, or Loadgamebut stays hidden. It can be
        // empty, because the action below plays the loading.
        s.install.write("JOHN.RWG", "");
        s.gs.Weapon = 1;
        Postcard p(s.ctx, nullptr);
        p.show();
        ASSERT_TRUE(p.Loadgamebut->isVisible());
        // Runs inside the click on Loadgamebut, while the dialog waits for the other screen to
        // return, so it sees the state halfway: the flow marked POSTCARD and the splash buttons
        // hidden.
        s.screens.actions[QStringLiteral("Filer")] = [&] {
            EXPECT_EQ(s.gs.FlowState, QStringLiteral("POSTCARD"));
            EXPECT_FALSE(p.Nextbox->isVisible());
            s.gs.FlowState = QString::fromLatin1(c.flowAfter);
            s.gs.LocKind = c.locKind;
        };
        click(p.Loadgamebut);
        EXPECT_EQ(s.screens.opened, std::vector<QString>{QStringLiteral("Filer")});
        EXPECT_EQ(p.isVisible(), !c.closes);
        EXPECT_EQ(p.Loadgamebut->isVisible(), !c.closes);
        EXPECT_EQ(s.gs.LocKind, c.locKindAfter);
        if (c.locKind == 3) {
            EXPECT_EQ(s.gs.AimOffX, 159);  // the aiming table ran for the loaded weapon
        }
    }
}

// Return to Camp, the move after a wound and the camp fallback of a stand
// leave PanoName at the place before them; a game saved after one of them
// resumes where the hunter was, as the moves that follow expect.
TEST_F(PostcardTest, LoadedGameResumesWhereTheHunterWas)
{
    struct Case {
        const char* what;
        int locKind;
        int standNum;
        const char* savedPano;
        const char* resumedPano;
        int locKindAfter;
    };
    // A stand's name is rebuilt from the world letter and StandNum, so kind 3 with stand 4 turns
    // 3Pstnd2 into 3Pstnd4. Kind 2 with a stale stand name becomes Pcamp, but Pmap is kept. Kind 5
    // comes back as 0.
    const Case cases[] = {{"after Return to Camp", 2, 2, "3Pstnd2", "Pcamp", 2},
                          {"after the move that follows a wound", 3, 4, "3Pstnd2", "3Pstnd4", 3},
                          {"after the camp fallback of a stand", 2, 1, "3Pstnd2", "Pcamp", 2},
                          {"at a stand", 3, 2, "3Pstnd2", "3Pstnd2", 3},
                          {"on the quick-hunt map", 2, 0, "Pmap", "Pmap", 2},
                          {"on a trail", 1, 0, "Ptrail", "Ptrail", 1},
                          {"at the range", 5, 0, "3lodge", "3lodge", 0},
                          {"at the lodge", 0, 0, "3lodge", "3lodge", 0}};
    for (const Case& c : cases) {
        test::ScreenTestContext s;
        s.install.write("JOHN.RWG", "");
        Postcard p(s.ctx, nullptr);
        p.show();
        // Sets the fields a loaded game would bring, LOADED included, which makes the dialog close
        // and go on.
        s.screens.actions[QStringLiteral("Filer")] = [&] {
            s.gs.WorldLetter = QStringLiteral("P");
            s.gs.Weapon = 1;
            s.gs.LocKind = c.locKind;
            s.gs.StandNum = c.standNum;
            s.gs.PanoName = QString::fromLatin1(c.savedPano);
            s.gs.FlowState = QStringLiteral("LOADED");
        };
        click(p.Loadgamebut);
        EXPECT_FALSE(p.isVisible()) << c.what;
        EXPECT_EQ(s.gs.PanoName, QString::fromLatin1(c.resumedPano)) << c.what;
        EXPECT_EQ(int(s.gs.LocKind), c.locKindAfter) << c.what;
    }
}

TEST_F(PostcardTest, EscapeNeverLeavesTheScreenAndEnterPressesTheDefaultButton)
{
    auto p = open();
    // Escape on the splash and on the form keeps the screen and what was typed.
    QTest::keyClick(p.get(), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(p.get(), Qt::Key_Return);  // New Hunt
    ASSERT_TRUE(p->Namebox->isVisible());
    click(p->Selectworld[2]);
    QTest::keyClicks(p->Namebox, QStringLiteral("Ada"));
    QTest::keyClick(p->Namebox, Qt::Key_Escape);
    QTest::keyClick(p.get(), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible());
    // QDialog::Rejected is 0 too, so it is the visibility check above that shows Escape did not
    // reject the dialog.
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(p->Namebox->text(), QStringLiteral("Ada"));
    EXPECT_TRUE(t.messages.shown.empty());
    // The key that chose New Hunt on the splash now starts the hunt, as the default button changes
    // with the view.
    QTest::keyClick(p->Namebox, Qt::Key_Return);  // Start the Hunt
    EXPECT_EQ(p->result(), QDialog::Accepted);
    EXPECT_EQ(t.gs.HunterName, QStringLiteral("Ada"));
    EXPECT_EQ(t.gs.World, 2);
}

TEST_F(PostcardTest, ClosingTheWindowAsksBeforeQuitting)
{
    struct Case {
        int answer;
        bool quits;
    };
    for (const Case& c : {Case{mb::No, false}, Case{mb::Yes, true}}) {
        test::ScreenTestContext s;
        Postcard p(s.ctx, nullptr);
        p.show();
        click(p.Nextbox);
        // With no answer queued the fake says Yes to a Yes/No box, and the No case would quit.
        s.messages.answers = {c.answer};
        p.close();
        ASSERT_EQ(s.messages.shown.size(), 1u);
        EXPECT_EQ(s.messages.shown[0].text, QStringLiteral("Do you want to exit the program."));
        EXPECT_EQ(s.messages.shown[0].title, QStringLiteral("Quit Program"));
        EXPECT_EQ(s.messages.shown[0].style, mb::YesNo | mb::Critical);
        EXPECT_EQ(p.isVisible(), !c.quits);
        EXPECT_EQ(p.quitChosen(), c.quits);
        // The fake counts the request and ends nothing, so the test program runs on.
        EXPECT_EQ(s.app.quits, c.quits ? 1 : 0);
        EXPECT_NE(p.result(), QDialog::Accepted);
        // A new game was not started with the defaults.
        EXPECT_EQ(s.gs.HunterName, QString());
    }
}

}  // namespace
}  // namespace rw

// The voice lines and conversations, and the start of a new hunt with the
// quick-hunt outfit.
#include "hunt_core_support.h"

#include "core/hunt/conversation.h"
#include "core/names.h"
#include "core/hunt/new_hunt.h"
#include "core/reference.h"
#include "coresupport/recording_view.h"

namespace rw::test {
namespace {

// Fixture for the voice lines: a Conversation built on the base fixture's game state, messages,
// scripted draws and screens, with a sound channel that only logs its commands.
class ConversationTest : public HuntCoreWorld {
protected:
    void SetUp() override
    {
        HuntCoreWorld::SetUp();
        // Say and Saynotext both report here. The suffix is how the tests tell a cue shown with
        // its text from one only spoken.
        voice.cueSaid = [this](const QString& cue, bool withText) { cues << cue + (withText ? "" : " (no text)"); };
    }
    // Handed to the constructor of voice, so it is declared before it: members are initialised in
    // order of declaration.
    RecordingChannel sound;
    Conversation voice{gs, messages, random, screens, sound};
    QStringList cues;
};

TEST_F(ConversationTest, LineTextFromItsPieces)
{
    // An invalid QVariant adds nothing, while a piece with text is trimmed and joined by one
    // blank. "@" stands for a blank line, so "One", "@" and " three " give "One", two line ends,
    // then " three".
    EXPECT_EQ(lineText(QStringLiteral("One"), QVariant(), QVariant()), QStringLiteral("One"));
    EXPECT_EQ(lineText(QStringLiteral("One"), QStringLiteral("@"), QStringLiteral(" three ")), QStringLiteral("One\r\n\r\n three"));
    EXPECT_EQ(lineText(QStringLiteral("One"), QStringLiteral(" two "), QVariant()), QStringLiteral("One two"));
    // A piece that holds an empty text still adds its blank.
    EXPECT_EQ(lineText(QStringLiteral("One"), QString(""), QString("")), QStringLiteral("One  "));
}

TEST_F(ConversationTest, CueLinesInSequenceOrder)
{
    // Blanks around the cue name do not count. The return value is the number of lines, and their
    // numbers fill ConvLines from index 0.
    EXPECT_EQ(voice.FillConvArr(QStringLiteral(" guide ")), 3);
    EXPECT_EQ(int(gs.ConvLines[0]), 11);
    EXPECT_EQ(int(gs.ConvLines[1]), 12);
    EXPECT_EQ(int(gs.ConvLines[2]), 13);
    EXPECT_EQ(voice.FillConvArr(QStringLiteral("nobody")), 0);
}

TEST_F(ConversationTest, SayPicksOneLineAtRandomAndShowsIt)
{
    random.draws = {0.5};  // the second of three
    voice.Say(QStringLiteral("guide"));
    EXPECT_EQ(cues, QStringList{QStringLiteral("guide")});
    EXPECT_EQ(screens.opened, std::vector<QString>{QStringLiteral("Talkform")});
    EXPECT_FALSE(voice.TalkPaging);
    ASSERT_TRUE(voice.currentLine().found);
    EXPECT_EQ(voice.currentLine().text, QStringLiteral("First piece\r\n\r\n third piece"));
    EXPECT_EQ(voice.currentLine().picture, QStringLiteral("art\\guide.bmp"));
    EXPECT_EQ(gs.SayFrom, QStringLiteral("1600"));
    EXPECT_EQ(gs.SayTo, QStringLiteral("3200"));
    // SayFile keeps the backslash of the stored name; the path that reaches the channel has
    // forward slashes, as the chstand check below shows.
    EXPECT_EQ(gs.SayFile, gs.ContentRoot + QStringLiteral("sound\\guide1.wav"));
    // The conversation screen plays the line when it opens, not Say.
    EXPECT_TRUE(sound.log.isEmpty());

    // Spoken only: played at once; a line still playing is closed first.
    voice.Saynotext(QStringLiteral("chstand"));
    EXPECT_EQ(cues.back(), QStringLiteral("chstand (no text)"));
    EXPECT_EQ(sound.log.value(0), QStringLiteral("open ") + sound.file);
    EXPECT_TRUE(sound.file.endsWith(QStringLiteral("content/sound/sizes.wav"))) << sound.file;
    EXPECT_EQ(sound.log.value(1), QStringLiteral("PLAY From 800 to 1400"));
    // MediaBusy is what marks a line as still playing: the first Saynotext starts with "open", the
    // second, with the flag set, with "Close".
    EXPECT_EQ(int(gs.MediaBusy), int(True));
    sound.log.clear();
    voice.Saynotext(QStringLiteral("chstand"));
    EXPECT_EQ(sound.log.value(0), QStringLiteral("Close"));
    // Still the one screen that Say opened; neither Saynotext added another.
    EXPECT_EQ(screens.opened.size(), 1u);
}

// With the voice lines off a line still shows (its text, its caption) but
// nothing is played, and the conversation screen plays nothing either.
TEST_F(ConversationTest, VoiceLinesOffAreShownNotHeard)
{
    gs.VoiceOn = false;
    random.draws = {0.5, 0.0};
    voice.Say(QStringLiteral("guide"));
    EXPECT_EQ(screens.opened, std::vector<QString>{QStringLiteral("Talkform")});
    EXPECT_EQ(voice.currentLine().text, QStringLiteral("First piece\r\n\r\n third piece"));
    voice.Soundplay();
    voice.Saynotext(QStringLiteral("chstand"));
    EXPECT_EQ(cues.back(), QStringLiteral("chstand (no text)"));
    EXPECT_TRUE(sound.log.isEmpty()) << sound.log.join(' ').toStdString();
    // A muted line must not mark the channel as busy, since nothing was opened on it.
    EXPECT_EQ(int(gs.MediaBusy), 0);
    gs.VoiceOn = true;
    voice.Soundplay();
    // Entry 0 is the "open", so the play command is entry 1. Only its first ten characters are
    // compared, not the stretch.
    EXPECT_EQ(sound.log.value(1).left(10), QStringLiteral("PLAY From "));
}

TEST_F(ConversationTest, NothingToSayOpensNoScreen)
{
    voice.Say(QStringLiteral("nobody"));     // a cue without links
    voice.Say(QStringLiteral("nolines"));    // a link to a line that is not there
    voice.InitSaylist(QStringLiteral("nobody"));
    EXPECT_TRUE(screens.opened.empty());
    EXPECT_EQ(int(gs.ConvCount), 0);
    EXPECT_FALSE(voice.currentLine().found);
    // A cue without lines is no error: no message is shown either.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConversationTest, AConversationPagesInOrder)
{
    // The action runs while InitSaylist has the screen open, so the paging below happens inside
    // that call and has to be set up before it.
    screens.actions[QString::fromLatin1(screen::Talk)] = [this] {
        EXPECT_TRUE(voice.TalkPaging);
        EXPECT_EQ(voice.currentLine().text, QStringLiteral("Welcome to the lodge."));
        // The argument is a zero-based index: 2 is the last of the three guide lines, passing over
        // the "First piece" line at index 1.
        voice.Saylist(2);
        EXPECT_EQ(voice.currentLine().text, QStringLiteral("One two three"));
        EXPECT_EQ(voice.currentLine().picture, QStringLiteral("art\\clerk.bmp"));
        voice.Soundplay();
        voice.stop();
    };
    voice.InitSaylist(QStringLiteral("guide"));
    EXPECT_EQ(int(gs.ConvCount), 3);
    EXPECT_EQ(screens.opened.size(), 1u);
    EXPECT_EQ(sound.log.value(1), QStringLiteral("PLAY From 100 to 900"));
    EXPECT_EQ(sound.log.value(2), QStringLiteral("Stop"));
}

// Fixture for the start of a hunt. It writes the outfit file that a quick hunt reads, in full or
// cut short.
class NewHunt : public HuntCoreWorld {
protected:
    // A quick-hunt file of world P: Equip 1..17, InvItems 100..165, TagState 200..216, Money 4321.
    void writeQuickHunt(int values = 101)
    {
        QByteArray text;
        for (int i = 0; i < values; ++i) {
            // Each value tells its field and slot, so a shift by one shows up. Indexes 0 to 16 are
            // Equip, 17 to 82 InvItems, 83 to 99 TagState and 100 Money: index 82 gives 100 + 65 =
            // 165, index 83 gives 200.
            int v = i < 17 ? i + 1 : i < 83 ? 100 + (i - 17) : i < 100 ? 200 + (i - 83) : 4321;
            text += QByteArray::number(v) + "\r\n";
        }
        folder.write(QStringLiteral("content/data/qPiedmo.csv"), text);
    }
};

TEST_F(NewHunt, QuickHuntOutfitAndPlace)
{
    writeQuickHunt();
    gs.PanoName.clear();
    gs.World = 0;
    ASSERT_TRUE(StartNewHunt(gs, messages, random, QString(), true));
    EXPECT_EQ(gs.WorldCode, WorldName(gs, 0).left(6));
    EXPECT_EQ(gs.WorldLetter, QStringLiteral("P"));
    // The name passed in was empty, so the default is used; "Ann" below is kept.
    EXPECT_EQ(gs.HunterName, QStringLiteral("Hunter"));
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pmap"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    EXPECT_EQ(int(gs.Equip[0]), 1);
    EXPECT_EQ(int(gs.Equip[16]), 17);
    EXPECT_EQ(int(gs.InvItems[0]), 100);
    EXPECT_EQ(int(gs.InvItems[65]), 165);
    EXPECT_EQ(int(gs.TagState[0]), 200);
    EXPECT_EQ(int(gs.TagState[16]), 216);
    EXPECT_EQ(int(gs.Money), 4321);
    // Matches the 2 that was read into Equip[1].
    EXPECT_EQ(int(gs.UnequipVal[1]), 2);
    EXPECT_TRUE(messages.shown.empty());

    gs.PlayExpansion = True;
    gs.World = 0;
    writeQuickHunt();
    StartNewHunt(gs, messages, random, QStringLiteral("Ann"), true);
    EXPECT_EQ(gs.PanoName, gs.WorldLetter + QStringLiteral("2map"));
    EXPECT_EQ(gs.HunterName, QStringLiteral("Ann"));
}

TEST_F(NewHunt, AShortQuickHuntFileKeepsWhatWasRead)
{
    // 17 values fill Equip and the last three go to InvItems[0] to InvItems[2], as 100, 101 and
    // 102. Money is never reached and keeps its 2500, yet place, map and name are set in spite of
    // the failure.
    writeQuickHunt(20);  // the outfit stops in InvItems
    gs.Money = 2500;
    EXPECT_FALSE(StartNewHunt(gs, messages, random, QStringLiteral("Ann"), true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_EQ(int(gs.Equip[16]), 17);
    EXPECT_EQ(int(gs.InvItems[2]), 102);
    EXPECT_EQ(int(gs.Money), 2500);
    EXPECT_EQ(gs.PanoName, QStringLiteral("Pmap"));
    EXPECT_EQ(int(gs.LocKind), place::Camp);
    EXPECT_EQ(gs.HunterName, QStringLiteral("Ann"));
    EXPECT_EQ(random.reseeds, 0);  // the rest of the start is skipped
}

TEST_F(NewHunt, AtTheLodgeWithNewSights)
{
    // Taken in the order SightV[0], SightH[0], SightV[1], SightH[1]. Each sight is Int(20 * u) -
    // 10, from -10 to 9: 0.75 gives 15 - 10 = 5, and 0.999 gives 19 - 10 = 9.
    random.draws = {0.0, 0.75, 0.999};
    ASSERT_TRUE(StartNewHunt(gs, messages, random, QStringLiteral("Ann"), false));
    EXPECT_EQ(gs.PanoName, QStringLiteral("3lodge"));
    EXPECT_EQ(int(gs.LocKind), place::Lodge);
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(int(gs.SightV[0]), -10);
    EXPECT_EQ(int(gs.SightH[0]), 5);
    EXPECT_EQ(int(gs.SightV[1]), 9);
    EXPECT_EQ(int(gs.SightH[1]), -10);  // the scripted draws have run out: 0
    EXPECT_EQ(skillMoney(0), 2500);
    EXPECT_EQ(skillMoney(1), 2000);
    EXPECT_EQ(skillMoney(2), 1500);
}

}  // namespace
}  // namespace rw::test

// The licence desk: loading in both modes, buying tags, choosing the quarry,
// the filling rule.
#include "core/outfitting/tags.h"
#include "outfitcore/outfit_support.h"

#include <gtest/gtest.h>

#include <map>

namespace rw::test {
namespace {

// Tests LicenceDesk in its two modes, where RecordMode 1 buys tags and 2 picks the quarry, and the
// free functions that count kills and mend tag states. A LicenceCase joins the desk to a view that
// records looks, prompt, wallet and highlight. Tag states and money are set first, then the desk
// is loaded, then tags are clicked. The states used throughout are 64 for no tag, 128 plus the
// number taken for a held one, 32 for filled and 255 for a species not hunted here.
class RecordingLicenceView : public LicenceView {
public:
    void showTag(int n, TagLook look) override { looks[n] = look; }
    void disableTag(int n) override { disabled << n; }
    void setbox(int n) override { box = n; }
    void hideBox() override { box = 0; }
    void showPrompt(const QString& t) override { prompt = t; }
    void showWallet(const QString& t) override { wallet = t; }
    void showName(const QString& t) override { name = t; }
    void closeScreen() override { closed = true; }
    std::map<int, TagLook> looks;
    // A list and not a set, so that disabling the same tag twice would show up in the comparison.
    QList<int> disabled;
    // setbox and hideBox write the same field, so it holds the outcome of the last call; 0 means
    // no highlight.
    int box = 0;
    QString prompt, wallet, name;
    bool closed = false;
};

struct LicenceCase : OutfitFixture {
    RecordingLicenceView view;
    LicenceDesk desk{gs, messages, &voice, view};
    bool load(int mode)
    {
        gs.RecordMode = mode;
        const bool ok = desk.Form_Load();
        // Loading in mode 2 speaks a line of its own. Dropping it here lets tests compare the log
        // with the events of their clicks alone.
        log.events.clear();
        return ok;
    }
};

TEST(LicenceLoad, ShowsEachTagByItsStateAndMarksSpeciesOfOtherWorldsForGood)
{
    for (int mode : {1, 2}) {
        LicenceCase c;
        // Set to a species beforehand, to prove that loading clears the quarry in both modes.
        c.gs.HuntSpecies = 16;
        c.gs.Money = 250;
        c.gs.TagState[3] = 130;  // held, two taken
        c.gs.TagState[4] = 32;   // filled
        c.gs.TagState[2] = 129;  // held, but not huntable here: becomes 255
        c.gs.TagState[5] = 255;  // marked earlier, huntable here: a blank tag
        c.gs.RecordMode = mode;
        ASSERT_TRUE(c.desk.Form_Load());
        EXPECT_EQ(int(c.gs.HuntSpecies), 0) << "mode " << mode;
        EXPECT_EQ(c.view.looks.at(3), TagLook::Held);
        EXPECT_EQ(c.view.looks.at(4), TagLook::Filled);
        EXPECT_EQ(c.view.looks.at(2), TagLook::NotHuntable);
        EXPECT_EQ(c.view.looks.at(11), TagLook::NotHuntable);
        // count is used because at() would throw for a tag the desk did not show.
        EXPECT_EQ(c.view.looks.count(5), 0u) << "a blank tag keeps the screen's own picture";
        EXPECT_EQ(c.view.looks.count(1), 0u);
        EXPECT_EQ(c.view.disabled, (QList<int>{2, 11}));
        EXPECT_EQ(int(c.gs.TagState[2]), 255);
        // The test gave tag 11 no state at all; the mark comes from loading alone, as for the held
        // tag 2.
        EXPECT_EQ(int(c.gs.TagState[11]), 255);
        EXPECT_EQ(int(c.gs.TagState[3]), 130);
        EXPECT_FALSE(c.desk.tagEnabled(2));
        EXPECT_EQ(c.view.wallet, QStringLiteral("$ 250"));
        EXPECT_EQ(c.view.name, QStringLiteral("Ada"));
        if (mode == 1) {
            EXPECT_EQ(c.view.prompt, QStringLiteral("What tag do you want to buy?"));
            EXPECT_TRUE(c.log.events.isEmpty());
        } else {
            EXPECT_EQ(c.view.prompt, QStringLiteral("What do you want to hunt?"));
            EXPECT_EQ(c.log.events, QStringList{QStringLiteral("say:chtag")});
        }
        // The fixture's prices are 10 times the species number, so species 16 costs 160.
        EXPECT_EQ(int(c.desk.tables().TagCost[16]), 160);
    }
}

TEST(LicenceLoad, AFailingFileIsReportedOnceAndSkipsTheRest)
{
    struct Case {
        const char* missing;
        int costOf3;  // the prices read before the failure stay
    };
    // The prices are read before the list of huntable species. Without the price file the cost of
    // 3 stays 0; without the species file it is already 3 x 10 = 30.
    for (const Case& k : {Case{"data/tagcost.csv", 0}, Case{"data/HPiedmo.csv", 30}}) {
        LicenceCase c;
        QFile::remove(c.content.file(QString::fromLatin1(k.missing)));
        c.gs.HuntSpecies = 7;
        c.gs.RecordMode = 2;
        EXPECT_FALSE(c.desk.Form_Load());
        // The quarry is cleared even though the load fails, so the old choice 7 cannot outlive it.
        EXPECT_EQ(int(c.gs.HuntSpecies), 0);
        // One event also means that the spoken line of mode 2 is left out after a failure.
        ASSERT_EQ(c.log.events.size(), 1) << k.missing;
        EXPECT_TRUE(c.log.events[0].startsWith(QStringLiteral("box:Error Test:Error: 53 ")));
        EXPECT_TRUE(c.log.events[0].endsWith(c.content.file(QString::fromLatin1(k.missing)))) << c.log.events[0];
        EXPECT_TRUE(c.view.looks.empty());
        EXPECT_TRUE(c.view.prompt.isEmpty());
        EXPECT_TRUE(c.view.wallet.isEmpty());
        EXPECT_EQ(int(c.desk.tables().TagCost[3]), k.costOf3);
    }
}

TEST(LicenceBuy, EveryCase)
{
    struct Case {
        const char* what;
        int state;
        int money;
        int answer;  // to the buy question
        int wantState;
        int wantMoney;
        QStringList wantEvents;
        int wantBox;
    };
    // The cases click tag 8, which costs 80: 2500 becomes 2420, exactly 80 leaves 0, and 79 is
    // refused. The question comes before the check of the money, so a buyer who is short is asked
    // first and told afterwards.
    const QString ask = QStringLiteral("box:Buy Tag:Do you want to buy a tag to hunt Coyote?");
    const std::vector<Case> cases = {
        {"bought", 64, 2500, mb::Yes, 128, 2420, {ask}, 8},
        {"exact money leaves 0", 64, 80, mb::Yes, 128, 0, {ask}, 8},
        {"a dollar short", 64, 79, mb::Yes, 64, 79,
         {ask, QStringLiteral("say:hnomoney"), QStringLiteral("box:Not Enough Money:You don't have enough money.")}, 0},
        {"No leaves it", 64, 2500, mb::No, 64, 2500, {ask}, 0},
        {"held", 128, 2500, mb::Yes, 128, 2500,
         {QStringLiteral("say:hosttag1"), QStringLiteral("box:Buy Tag:You already have a tag to hunt Coyote.")}, 0},
        {"held, one taken", 129, 2500, mb::Yes, 129, 2500,
         {QStringLiteral("say:hosttag1"), QStringLiteral("box:Buy Tag:You already have a tag to hunt Coyote.")}, 0},
        {"filled", 32, 2500, mb::Yes, 32, 2500,
         {QStringLiteral("say:hosttag2"), QStringLiteral("box:Buy Tag:You have already filled that tag.")}, 0},
        {"a strange state is no tag", 7, 2500, mb::Yes, 128, 2420, {ask}, 8},
    };
    for (const Case& k : cases) {
        LicenceCase c;
        c.gs.TagState[8] = k.state;
        c.gs.Money = k.money;
        c.load(1);
        // Queued after loading, so that it serves the first question the click raises.
        c.messages.answers = {k.answer};
        c.desk.Tagpic_Click(8);
        EXPECT_EQ(int(c.gs.TagState[8]), k.wantState) << k.what;
        EXPECT_EQ(int(c.gs.Money), k.wantMoney) << k.what;
        EXPECT_EQ(c.log.events, k.wantEvents) << k.what;
        EXPECT_EQ(c.view.box, k.wantBox) << k.what;
        EXPECT_FALSE(c.view.closed) << k.what;
        // Picks out the rows where a tag was bought. The second condition is needed because the
        // held tag also ends at 128 without a purchase.
        if (k.wantState == 128 && k.state != 128) {
            EXPECT_EQ(c.view.looks.at(8), TagLook::Held) << k.what;
            EXPECT_EQ(c.view.wallet, QStringLiteral("$ ") + QString::number(k.wantMoney)) << k.what;
        }
    }
}

TEST(LicenceBuy, ATagOfAnotherWorldTakesNoClick)
{
    LicenceCase c;
    c.load(1);
    // Tag 2 is not hunted in this world, while 0 and 17 lie just outside the tags 1 to 16. All
    // three must pass without a word, a question or a payment.
    c.desk.Tagpic_Click(2);
    c.desk.Tagpic_Click(0);
    c.desk.Tagpic_Click(17);
    EXPECT_TRUE(c.log.events.isEmpty());
    EXPECT_EQ(int(c.gs.Money), 2500);
}

TEST(LicenceQuarry, EveryCase)
{
    struct Case {
        const char* what;
        int state;
        int answer;
        int wantSpecies;
        bool wantClosed;
        QStringList wantEvents;
    };
    const QString sure = QStringLiteral("box:Select Tag:Elk --- are you sure?");
    const std::vector<Case> cases = {
        {"held: chosen", 128, mb::Yes, 9, true, {QStringLiteral("say:gconfirm"), sure}},
        {"one taken, not filled: still a quarry", 129, mb::Yes, 9, true, {QStringLiteral("say:gconfirm"), sure}},
        {"No: another choice", 128, mb::No, 0, false, {QStringLiteral("say:gconfirm"), sure}},
        {"no tag", 64, mb::OK, 0, false,
         {QStringLiteral("say:2choice"),
          QStringLiteral("box:No Tag:You don't have a tag to hunt Elk.\r\nYou will need to return to the Lodge and buy a tag to hunt that animal.")}},
        {"filled", 32, mb::OK, 0, false,
         {QStringLiteral("say:ftag"), QStringLiteral("say:2choice"),
          QStringLiteral("box:Select Tag:You've already filled that tag.\r\nYou need to pick a different animal to hunt.")}},
        {"any other state: nothing", 7, mb::OK, 0, false, {}},
    };
    for (const Case& k : cases) {
        LicenceCase c;
        c.gs.TagState[9] = k.state;
        c.load(2);
        // Matters only in the rows that ask for confirmation; the others just tell the player
        // something.
        c.messages.answers = {k.answer};
        c.desk.Tagpic_Click(9);
        EXPECT_EQ(int(c.gs.HuntSpecies), k.wantSpecies) << k.what;
        EXPECT_EQ(c.view.closed, k.wantClosed) << k.what;
        EXPECT_EQ(c.log.events, k.wantEvents) << k.what;
        // The highlight stays on a chosen tag and goes after No.
        EXPECT_EQ(c.view.box, k.wantClosed ? 9 : 0) << k.what;
        // Choosing does not use up the tag. The odd state 7 also stays as it is, so neither
        // loading nor clicking mends it.
        EXPECT_EQ(int(c.gs.TagState[9]), k.state) << k.what;
    }
}

TEST(LicenceQuarry, ChoosingRecomputesTheGearScoresForTheQuarry)
{
    LicenceCase c;
    c.gs.TagState[9] = 128;
    c.gs.Equip[9] = 9;  // a lure worth minus the species number
    c.load(2);
    c.desk.Tagpic_Click(9);
    // The score is -9 only if species 9 is already the quarry when the scores are worked out;
    // computing them before the choice is stored would use species 0.
    EXPECT_EQ(int(c.gs.ToolScore), -9);
}

TEST(LicenceMode, OpeningToBuyClearsTheQuarry)
{
    LicenceCase c;
    c.gs.HuntSpecies = 9;
    c.load(1);
    EXPECT_EQ(int(c.gs.HuntSpecies), 0);
}

TEST(TagFilling, CountsUpToTheLimit)
{
    struct Case {
        int limit, before, after;
    };
    // A held state is 128 plus the animals taken, and the kill that reaches the limit turns it
    // into 32. With a limit of 2 the states run 128, 129, 32; with 3 there is one more step, 130.
    for (const Case& k : {Case{1, 128, 32}, Case{2, 128, 129}, Case{2, 129, 32}, Case{3, 129, 130}, Case{3, 130, 32}}) {
        GameState gs;
        gs.TagLimit[5] = k.limit;
        gs.TagState[5] = k.before;
        FillTag(gs, 5);
        EXPECT_EQ(int(gs.TagState[5]), k.after) << k.limit << " " << k.before;
    }
}

// A tag state stays one the game knows: a kill is counted only on a held
// tag, and never past the tag's limit nor past what a state can count.
TEST(TagFilling, NeverPastALimitOrAByte)
{
    struct Case {
        const char* what;
        int limit, before, after;
    };
    // Only a held state counts a kill. A limit of 0 is taken as ten, and so is one above ten: 136
    // is eight taken and goes to 137, and the next kill is the tenth and gives 32. State 130 under
    // a limit of 2 is already at the limit, so it fills instead of going to 131.
    const Case cases[] = {
        {"not hunted here counts nothing", 1, 255, 255},
        {"no tag counts nothing", 1, 64, 64},
        {"a filled tag counts nothing", 2, 32, 32},
        {"a state never set counts nothing", 2, 0, 0},
        {"held past the limit fills", 2, 130, 32},
        {"limits not read: ten animals", 0, 136, 137},
        {"limits not read: the tenth fills", 0, 137, 32},
        {"a limit past ten counts ten", 12, 137, 32},
    };
    for (const Case& k : cases) {
        GameState gs;
        gs.TagLimit[5] = k.limit;
        gs.TagState[5] = k.before;
        FillTag(gs, 5);
        EXPECT_EQ(int(gs.TagState[5]), k.after) << k.what;
    }
}

TEST(TagStates, WhatADamagedStateIsTakenAs)
{
    struct Case {
        int state, limit, mended;
    };
    // 0, 32, 64 and 255 are kept as they are. From 128 to 254 the number taken decides: under a
    // limit of 2, 129 stays, but 130 means two taken and becomes 32; under limit 0, read as ten,
    // 137 stays and 138 fills. Whatever else turns up, including -1 and 256, becomes 64, no tag.
    const Case cases[] = {{0, 2, 0},    {32, 2, 32},   {64, 2, 64},  {255, 2, 255}, {128, 2, 128}, {129, 2, 129},
                          {130, 2, 32}, {137, 0, 137}, {138, 0, 32}, {254, 3, 32},  {256, 2, 64},  {1, 2, 64},
                          {65, 2, 64},  {127, 2, 64},  {-1, 2, 64},  {31, 1, 64}};
    for (const Case& k : cases) {
        EXPECT_EQ(mendedTagState(k.state, k.limit), k.mended) << k.state << " limit " << k.limit;
        // Ties the two functions together: a state is valid exactly when mending would leave it
        // alone.
        EXPECT_EQ(validTagState(k.state, k.limit), k.mended == k.state) << k.state << " limit " << k.limit;
    }
}

// "Not hunted here" brought from another world by an equipment set: where
// the species can be hunted the desk takes the mark back.
TEST(LicenceLoad, TakesBackAnotherWorldsMarkWhereTheSpeciesIsHunted)
{
    for (int mode : {1, 2}) {
        LicenceCase c;
        c.gs.TagState[5] = 255;
        c.gs.TagState[8] = 255;
        c.load(mode);
        EXPECT_EQ(int(c.gs.TagState[5]), 64) << mode;
        EXPECT_EQ(int(c.gs.TagState[8]), 64) << mode;
        EXPECT_TRUE(c.desk.tagEnabled(8));
        EXPECT_EQ(int(c.gs.TagState[2]), 255) << "a species this world cannot hunt stays marked";
    }
    LicenceCase c;
    c.gs.TagState[8] = 255;
    c.gs.Money = 2500;
    c.load(1);
    // The mark was turned into 64 by the load, so this click follows the ordinary path of buying;
    // had 255 stayed, the click would be ignored.
    c.desk.Tagpic_Click(8);
    EXPECT_EQ(int(c.gs.TagState[8]), 128) << "and its tag can be bought";
}

TEST(TagPictures, ByLook)
{
    // Only a held tag has a picture for its own species; filled and not huntable share one each.
    // Blank gives an empty path.
    EXPECT_EQ(tagPicture(TagLook::Held, 7), QStringLiteral("licnpics\\tag7.bmp"));
    EXPECT_EQ(tagPicture(TagLook::Held, 16), QStringLiteral("licnpics\\tag16.bmp"));
    EXPECT_EQ(tagPicture(TagLook::Filled, 7), QStringLiteral("licnpics\\ftag.bmp"));
    EXPECT_EQ(tagPicture(TagLook::NotHuntable, 7), QStringLiteral("licnpics\\natag.bmp"));
    EXPECT_TRUE(tagPicture(TagLook::Blank, 7).isEmpty());
}

}  // namespace
}  // namespace rw::test

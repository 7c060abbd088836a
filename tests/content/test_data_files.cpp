// The comma-separated data files, read by the game's own readers and
// procedures: the new game, the quick hunts, the outfitting values and the
// balance they give, the tag files and the safety test.
#include "test_data_fixture.h"

#include "core/game_state.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/text_format.h"
#include "core/value_reader.h"
#include "support/fakes.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <vector>

namespace {

using rw::GameState;
using rw::ValueReader;
using rw::test::GeneratedContent;
using rw::test::ScriptedMessages;

struct WorldInfo {
    int number;
    const char* code;
    std::vector<int> base, expansion;  // huntable species of each set
};
const WorldInfo kWorlds[] = {
    {0, "Piedmo", {3, 16, 15}, {3, 16, 15}},
    {1, "Dakota", {16, 9, 14, 2}, {9, 16, 14, 2}},
    {2, "Bitter", {4, 6, 10, 9, 13, 7}, {}},
    {2, "Teton", {}, {9, 7, 13}},
    {3, "Yukon", {1, 5, 11, 8, 12, 16}, {5, 16, 1, 11, 8, 12}},
};

GameState stateFor(int world)
{
    GameState gs;
    gs.ContentRoot = GeneratedContent::get().root();
    gs.World = world;
    return gs;
}

ValueReader reader(const QString& relative) { return ValueReader(GeneratedContent::get().read(relative)); }

TEST(NewGame, ReadsBackAsTheStartOfAHunt)
{
    RW_NEED_CONTENT();
    const QByteArray bytes = content.read(QStringLiteral("data/newgam.csv"));
    // The two counts together rule out a bare line feed, which would raise only the second one.
    EXPECT_EQ(bytes.count("\r\n"), rw::kGameLines);
    EXPECT_EQ(bytes.count('\n'), rw::kGameLines);

    GameState gs;
    gs.ContentRoot = content.root();
    ScriptedMessages msg;
    ASSERT_TRUE(rw::LoadGameFile(gs, msg, rw::ContentPath(gs, QStringLiteral("data\\newgam.csv")), QStringLiteral("G")));
    EXPECT_TRUE(msg.shown.empty());
    // The quick hunt test below shows these marks at work: 64 is a species without a held tag (128
    // is held), 0 an empty equipment slot and 255 a free inventory place.
    for (int i = 0; i <= 16; ++i) {
        EXPECT_EQ(int(gs.TagState[i]), 64) << i;
        EXPECT_EQ(int(gs.Equip[i]), 0) << i;
    }
    for (int i = 0; i <= 65; ++i)
        EXPECT_EQ(int(gs.InvItems[i]), 255) << i;
    EXPECT_EQ(gs.GameTime, QDateTime(QDate(1997, 12, 22), QTime(6, 0)));
    EXPECT_EQ(gs.GameTime.date().dayOfWeek(), Qt::Monday);
    EXPECT_EQ(int(gs.LodgeGreeting), -1);
    EXPECT_EQ(int(gs.LocKind), 0);
    EXPECT_EQ(gs.PanoName, QStringLiteral("3lodge"));
    EXPECT_EQ(int(gs.Weapon), 0);
    EXPECT_EQ(int(gs.TestPassed), 0);

    // Written back by the game's own saved-game writer it is the same file:
    // the same value forms, line for line.
    EXPECT_EQ(rw::GameFileText(gs, QStringLiteral("G")), bytes);
}

TEST(NewGame, HasOneValueOfTheRightKindPerLine)
{
    RW_NEED_CONTENT();
    ValueReader r = reader(QStringLiteral("data/newgam.csv"));
    enum K { I, D, T, R };
    // The expected kinds are built in three runs, 102 shared values, 40 of the game and 20 at the
    // end, 162 in all. A line added or dropped shifts all later kinds, so the trace gives the line
    // number from 1.
    std::vector<K> kinds(102, I);  // the common block: whole numbers
    const K game[] = {I, I, D, I, T, T, T, I, I, I, I, I, T, T, T, R, R, T, I, I, I, I, I, I, I, I, T,
                      I, I, I, T, I, I, I, I, I, I, I, I, T};
    kinds.insert(kinds.end(), std::begin(game), std::end(game));
    kinds.insert(kinds.end(), 20, I);
    ASSERT_EQ(kinds.size(), 162u);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString raw = r.readLine();
        switch (kinds[i]) {
        case I:
            // A whole number keeps a place for its sign, a space when it is not negative, and ends
            // in a space, as in ' 64 ' or '-1 '. Parsing alone would not show that form.
            EXPECT_TRUE(raw.startsWith(' ') || raw.startsWith('-')) << raw.toStdString();
            EXPECT_TRUE(raw.endsWith(' '));
            EXPECT_NO_THROW(ValueReader::toInt(raw));
            break;
        case R:
            EXPECT_NO_THROW(ValueReader::toReal(raw));
            break;
        case D:
            EXPECT_TRUE(rw::parseSavedDate(raw).has_value()) << raw.toStdString();
            EXPECT_EQ(raw, QStringLiteral("12/22/1997 6:00:00 AM"));
            break;
        case T:
            EXPECT_FALSE(raw.contains(',')) << raw.toStdString();
            EXPECT_FALSE(raw.contains('"'));
            break;
        }
    }
    EXPECT_TRUE(r.atEnd());
}

TEST(QuickHunt, EveryWorldHasAReadyOutfit)
{
    RW_NEED_CONTENT();
    for (const WorldInfo& w : kWorlds) {
        SCOPED_TRACE(w.code);
        ValueReader r = reader(QStringLiteral("data/q%1.csv").arg(QLatin1String(w.code)));
        std::vector<int> equip, inv, tags;
        // The values have no names, only an order: 17 equipment slots, 66 inventory places, 17 tag
        // states and the money, 101 in all. The check for the end of the file catches one too
        // many.
        for (int i = 0; i < 17; ++i)
            equip.push_back(r.readInt());
        for (int i = 0; i < 66; ++i)
            inv.push_back(r.readInt());
        for (int i = 0; i < 17; ++i)
            tags.push_back(r.readInt());
        const int money = r.readInt();
        EXPECT_TRUE(r.atEnd());
        EXPECT_GT(money, 0);
        EXPECT_LT(money, 2500);
        EXPECT_EQ(equip[0], 0);
        int owned = 0;
        for (int v : inv)
            owned += v != 255;
        EXPECT_GE(owned, 10);
        for (int slot = 1; slot <= 16; ++slot)
            if (equip[std::size_t(slot)]) {
                EXPECT_NE(std::find(inv.begin(), inv.end(), equip[std::size_t(slot)]), inv.end()) << "slot " << slot;
            }
        EXPECT_GT(equip[7], 0) << "optics";
        EXPECT_GT(equip[8], 0) << "a call";
        int held = 0;
        for (int sp = 1; sp <= 16; ++sp) {
            const bool huntable = std::count(w.base.begin(), w.base.end(), sp) || std::count(w.expansion.begin(), w.expansion.end(), sp);
            // A species in only one of two filled lists may not have its tag held. In the Piedmo
            // row 15 is in the base list alone, so 128 would fail and 64 is expected, while 3 and
            // 16 may be 128. A species in neither list must read 255.
            if (tags[std::size_t(sp)] == 128) {
                ++held;
                // A tag of the quick hunt is good in both sets that share the file.
                if (!w.base.empty()) {
                    EXPECT_TRUE(std::count(w.base.begin(), w.base.end(), sp)) << sp;
                }
                if (!w.expansion.empty()) {
                    EXPECT_TRUE(std::count(w.expansion.begin(), w.expansion.end(), sp)) << sp;
                }
            } else {
                EXPECT_EQ(tags[std::size_t(sp)], huntable ? 64 : 255) << sp;
            }
        }
        // Where both lists are filled they share exactly two species, such as 9 and 16 for Dakota,
        // so there this asks for both of those tags.
        EXPECT_GE(held, 2);
    }
}

TEST(TagFiles, PricesLimitsAndHuntableSpecies)
{
    RW_NEED_CONTENT();
    ValueReader cost = reader(QStringLiteral("data/tagcost.csv"));
    ValueReader limit = reader(QStringLiteral("data/taglimt.csv"));
    // Price times limit times 1.05 is added to 2500 for species 1 to 16; a price of 100 with a
    // limit of 3 adds 315. The sum has to stay below 16383, half of what a signed 16-bit number
    // holds.
    long long worst = 2500;
    for (int i = 0; i <= 16; ++i) {
        // Both files have an entry 0 and are read in step. Its price is neither checked nor added,
        // but its limit must still be 1 to 3.
        const int c = cost.readInt();
        const int l = limit.readInt();
        EXPECT_GE(l, 1) << i;
        EXPECT_LE(l, 3) << i;
        if (i > 0) {
            EXPECT_GT(c, 0) << i;
            worst += std::llround(c * l * 1.05);  // every award of a lucky hunt
        }
    }
    EXPECT_TRUE(cost.atEnd());
    EXPECT_TRUE(limit.atEnd());
    EXPECT_LT(worst, 32767 / 2) << "money is a 16-bit number";

    for (const WorldInfo& w : kWorlds) {
        ValueReader h = reader(QStringLiteral("data/H%1.csv").arg(QLatin1String(w.code)));
        // Unlike the two tag files, this one starts at species 1 and has 16 values.
        for (int sp = 1; sp <= 16; ++sp) {
            const bool huntable = h.readInt() != 0;
            const bool promised = std::count(w.base.begin(), w.base.end(), sp) || std::count(w.expansion.begin(), w.expansion.end(), sp);
            EXPECT_EQ(huntable, promised) << w.code << " species " << sp;
        }
        EXPECT_TRUE(h.atEnd());
    }
}

// Rating of a weapon through the game's own procedure.
int rating(int weapon, int band, int species)
{
    // The procedure leaves its result in the field of the same name. A fresh state for each call
    // makes the three arguments the only difference, and a message shown on the way fails the
    // calling test.
    GameState gs = stateFor(0);
    ScriptedMessages msg;
    gs.Weapon = weapon;
    gs.RangeBand = band;
    gs.Species = species;
    rw::WeaponRating(gs, msg);
    EXPECT_TRUE(msg.shown.empty());
    return gs.WeaponRating;
}

TEST(WeaponRatings, TheRightGunForEachAnimal)
{
    RW_NEED_CONTENT();
    struct Case {
        int weapon, band, species, low, high;
        const char* why;
    };
    // The scale behind these rows: 7 is the right gun, 8 and up is too much, 1 to 5 is too light
    // and -10 is not allowed. The same .338 gets 7 on a grizzly but at least 10 on a turkey.
    const Case cases[] = {
        {1, 0, 16, 7, 7, ".257 on a whitetail: the right gun"},
        {6, 0, 15, 7, 7, "the shotgun on a turkey"},
        {4, 1, 10, 7, 7, ".338 on a grizzly"},
        {4, 0, 15, 10, 15, ".338 on a turkey: far too much"},
        {3, 0, 8, 10, 15, ".300 on a coyote: far too much"},
        {3, 1, 16, 8, 9, ".300 on a whitetail: a bit much"},
        {1, 0, 10, -10, -10, ".257 on a grizzly: not allowed"},
        {6, 2, 16, -10, -10, "the shotgun at long range"},
        {9, 0, 16, 7, 7, "recurve on a close whitetail"},
        {9, 2, 16, 1, 5, "recurve far: too light"},
        {5, 2, 16, 1, 5, "handgun far: too light"},
        {8, 2, 9, 1, 5, "compound bow, elk far away"},
        {2, 2, 2, 1, 5, ".280 on a far bison: too light"},
        {7, 0, 9, 7, 7, "muzzleloader on a close elk"},
    };
    for (const Case& c : cases) {
        const int r = rating(c.weapon, c.band, c.species);
        EXPECT_GE(r, c.low) << c.why;
        EXPECT_LE(r, c.high) << c.why;
    }
    // The bows and the handgun lose rating at the longest band.
    for (int w : {5, 8, 9})
        for (int sp = 1; sp <= 16; ++sp)
            EXPECT_LT(rating(w, 2, sp), rating(w, 0, sp)) << w << ' ' << sp;
    // Every huntable species has a right gun at every range.
    for (const WorldInfo& w : kWorlds)
        for (const auto* list : {&w.base, &w.expansion})
            for (int sp : *list)
                for (int band = 0; band <= 2; ++band) {
                    // Only an exact 7 counts, so a species for which one gun gives 5 and the next
                    // 8 has no right gun and fails.
                    bool right = false;
                    for (int wp = 1; wp <= 9; ++wp)
                        right = right || rating(wp, band, sp) == 7;
                    EXPECT_TRUE(right) << w.code << " species " << sp << " band " << band;
                }
    EXPECT_EQ(rating(1, 5, 16), rating(1, 2, 16)) << "bands above 2 read the far block";
    EXPECT_EQ(rating(3, 0, 17), -255);
}

TEST(ItemValues, HeaderLineReadsZero)
{
    RW_NEED_CONTENT();
    ScriptedMessages msg;
    for (int w = 0; w < 4; ++w) {
        const GameState gs = stateFor(w);
        EXPECT_EQ(int(rw::ItemValue(gs, msg, 0)), 0);
        EXPECT_EQ(int(rw::ItemValue(gs, msg, 255)), 0);
        for (int id = 1; id <= 6; ++id)
            EXPECT_LT(int(rw::ItemValue(gs, msg, id)), 0) << "optics help with a negative value, item " << id;
    }
    // A parka is worth much in the Yukon and little in the Piedmont.
    EXPECT_GT(int(rw::ItemValue(stateFor(3), msg, 19)), int(rw::ItemValue(stateFor(0), msg, 19)) + 5);
    EXPECT_TRUE(msg.shown.empty());
}

// Item numbers by place, 0 for none. The order matters for the braced lists in the tests: {0, 9,
// 32, 38, 40} is no optics, call 9, lure 32, scent 38 and wind 40.
struct Outfit {
    int optics = 0, call = 0, lure = 0, scent = 0, wind = 0;
};

// The encounter threshold the game computes for an outfit, hunted species
// and world: 50 + ToolScore / 3 + call value + OpticsPower.
double threshold(int world, int species, const Outfit& o, ScriptedMessages& msg)
{
    // Lure, scent and wind go through slots 9 to 11 into ToolScore, whereas call and optics are
    // looked up and added apart. A ToolScore of -30, a call of -12 and optics of -4 give 50 - 10 -
    // 12 - 4 = 24; lower is better for the hunter.
    GameState gs = stateFor(world);
    gs.HuntSpecies = species;
    rw::UnequippedValues(gs, msg);
    gs.Equip[9] = o.lure;
    gs.Equip[10] = o.scent;
    gs.Equip[11] = o.wind;
    rw::EquipmentScores(gs, msg);
    const int call = o.call ? int(rw::ToolValue(gs, msg, o.call)) : 0;
    // Halves go to the even neighbour: an item value of -5 becomes -2 and -7 becomes -4.
    const int optics = o.optics ? int(rw::roundHalfEven(rw::ItemValue(gs, msg, o.optics) / 2.0)) : 0;
    return 50 + gs.ToolScore / 3.0 + call + optics;
}

TEST(Balance, EncounterThresholdStaysInRange)
{
    RW_NEED_CONTENT();
    ScriptedMessages msg;
    // The threshold is a sum over the slots, so its extremes are the sums of
    // each slot's best and worst choice (empty included).
    const std::vector<std::vector<int>> toolSlots{{31, 32, 33, 34, 35}, {36, 37, 38, 39}, {40, 41}};  // slots 9, 10, 11
    const std::vector<int> calls{7, 8, 9, 10, 11, 12}, optics{1, 2, 3, 4, 5, 6};
    for (const WorldInfo& w : kWorlds)
        for (const auto* list : {&w.base, &w.expansion})
            for (int sp : *list) {
                GameState gs = stateFor(w.number);
                gs.HuntSpecies = sp;
                rw::UnequippedValues(gs, msg);
                double lo = 50, hi = 50;
                for (std::size_t k = 0; k < toolSlots.size(); ++k) {
                    int mn = gs.UnequipVal[int(9 + k)], mx = mn;
                    for (int item : toolSlots[k]) {
                        const int v = rw::ToolValue(gs, msg, item);
                        mn = std::min(mn, v);
                        mx = std::max(mx, v);
                    }
                    lo += mn / 3.0;
                    hi += mx / 3.0;
                }
                int cmin = 0, cmax = 0, omin = 0, omax = 0;  // no call sounded, optics down
                for (int c : calls) {
                    cmin = std::min(cmin, int(rw::ToolValue(gs, msg, c)));
                    cmax = std::max(cmax, int(rw::ToolValue(gs, msg, c)));
                }
                for (int o : optics) {
                    const int p = int(rw::roundHalfEven(rw::ItemValue(gs, msg, o) / 2.0));
                    omin = std::min(omin, p);
                    omax = std::max(omax, p);
                }
                // The quarry comes by a call or by chance: without a call no
                // outfit lifts the chance (0..99) above the threshold, so it
                // comes only by the random draw of any animal.
                EXPECT_GE(lo + omin, 99) << "no call: " << w.code << " species " << sp;
                // A call that suits the species brings it now and then.
                if (cmin <= -10) {
                    EXPECT_LT(lo + cmin + omin, 99) << "the right call: " << w.code << " species " << sp;
                    EXPECT_GE(lo + cmin + omin, 75) << "a call only now and then: " << w.code << " species " << sp;
                }
                EXPECT_LE(hi + cmax + omax, 140) << w.code << " species " << sp;
                // Good gear still matters: the best tools lower the threshold
                // below the empty slots'.
                double bare = 50;
                for (std::size_t k = 0; k < toolSlots.size(); ++k)
                    bare += gs.UnequipVal[int(9 + k)] / 3.0;
                EXPECT_LT(lo, bare - 5) << "good gear must matter: " << w.code << " species " << sp;
            }
    EXPECT_TRUE(msg.shown.empty());
    // The right gear brings the game: a turkey call helps with turkeys, not with elk.
    const double bare = threshold(0, 15, {}, msg);
    EXPECT_LT(threshold(0, 15, {0, 7, 0, 0, 0}, msg), bare - 10);
    EXPECT_GE(threshold(2, 9, {0, 7, 0, 0, 0}, msg), threshold(2, 9, {}, msg));
    EXPECT_LT(threshold(2, 9, {0, 9, 32, 38, 40}, msg), threshold(2, 9, {}, msg) - 25);
    EXPECT_LT(threshold(3, 16, {4, 0, 0, 0, 0}, msg), threshold(3, 16, {}, msg)) << "raised optics help";
}

// Hit quality as the shot judges it: Int((ClothingScore / 10 + zone + rating) / 3) - Skill.
int hitQuality(int clothing, int zone, int rating, int skill)
{
    // floor, unlike a plain cast, goes down for negative values too: -1/3 becomes -1, not 0. With
    // clothing 20, zone 7 and rating 7 the quotient 16 / 3 gives 5 before skill is taken off.
    return int(std::floor((clothing / 10.0 + zone + rating) / 3.0)) - skill;
}

TEST(Balance, QuickHuntOutfitKillsWithAHeartOrLungHitAtEverySkill)
{
    RW_NEED_CONTENT();
    ScriptedMessages msg;
    for (const WorldInfo& w : kWorlds) {
        SCOPED_TRACE(w.code);
        GameState gs = stateFor(w.number);
        ASSERT_TRUE(rw::LoadGameFile(gs, msg, rw::ContentPath(gs, QStringLiteral("data\\newgam.csv")), QStringLiteral("G")));
        gs.World = w.number;  // the new-game file starts in the first world; the values are the world's
        ValueReader r = reader(QStringLiteral("data/q%1.csv").arg(QLatin1String(w.code)));
        for (int i = 0; i <= 16; ++i)
            gs.Equip[i] = r.readInt();
        rw::UnequippedValues(gs, msg);
        rw::EquipmentScores(gs, msg);
        const int clothing = gs.ClothingScore;
        // With the right gun (rating 7): a heart or a lung hit kills at every
        // skill; the forward body (4) kills but for an advanced hunter, and
        // where the animal stands quartering (2) only for a beginner.
        struct Kill {
            int zone;
            const char* part;
            bool kills[3];  // beginner, experienced, advanced
        };
        const Kill kills[] = {
            {7, "heart", {true, true, true}},
            {6, "lungs", {true, true, true}},
            {4, "forward body", {true, true, false}},
            {2, "forward body, quartering", {true, false, false}},
        };
        for (const Kill& k : kills)
            for (int skill = 0; skill <= 2; ++skill)
                EXPECT_EQ(hitQuality(clothing, k.zone, 7, skill) >= 5, k.kills[skill])
                    << k.part << ", right gun, skill " << skill << "; clothing " << clothing;
        EXPECT_LE(clothing, 100);

        // Naked in the field: the Yukon hurts, the Piedmont does not much.
        GameState bare = stateFor(w.number);
        rw::UnequippedValues(bare, msg);
        rw::EquipmentScores(bare, msg);
        EXPECT_LT(int(bare.ClothingScore), clothing);
        if (w.number == 3) {
            EXPECT_LT(int(bare.ClothingScore), -20);
        }
    }
    EXPECT_TRUE(msg.shown.empty());
}

TEST(SafetyTest, FortyStatementsInTwoFields)
{
    RW_NEED_CONTENT();
    ValueReader r = reader(QStringLiteral("data/htest.csv"));
    r.skipLine();  // never a question
    int n = 0, trues = 0;
    while (!r.atEnd()) {
        // Each record is the answer, 1 for true, and then the statement. With answers held to 0
        // and 1, their sum is the number of true statements.
        const int answer = r.readInt();
        const QString text = r.readText();
        EXPECT_TRUE(answer == 0 || answer == 1);
        EXPECT_GT(text.size(), 20);
        trues += answer;
        ++n;
    }
    EXPECT_GE(n, 40);
    // Integer division sets the bounds: with 40 statements 40 / 3 is 13 and 200 / 6 is 33, so 14
    // to 32 of them must be true.
    EXPECT_GT(trues, n / 3);
    EXPECT_LT(trues, n * 5 / 6);
}

TEST(DataDocuments, GuideHelpAndPages)
{
    RW_NEED_CONTENT();
    const QByteArray rtf = content.read(QStringLiteral("data/safety.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Equal counts are a quick test of group nesting; an escaped brace in the text would be
    // counted as well.
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    for (const char* word : {"Piedmont", "Dakota", "Bitterroot", "Teton", "Yukon", "Shot placement", "Tags and licences", "Safe handling", "Whitetail Deer"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    const QByteArray help = content.read(QStringLiteral("ridgewild.hlp"));
    EXPECT_TRUE(help.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(help.contains("Saving and loading"));
    for (const char* page : {"bfpage", "larkspur", "cvpage", "fallowmere"})
        EXPECT_TRUE(content.read(QStringLiteral("%1/index.htm").arg(QLatin1String(page))).contains("</html>")) << page;
}

}  // namespace

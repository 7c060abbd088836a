// The hunter safety test's rules: the draw of ten neighbouring statements,
// scoring, the one-time prize and the printed test with its answer key.
#include "core/records/safety_test.h"
#include "recordscore/records_support.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Line k (k >= 2) of the file: answer k % 2, statement "Statement k, with a comma".
QByteArray questionFile(int lines)
{
    // Even the lowest draw drops this line. In the lines after it, the comma inside the quotes
    // checks that a statement is not split there.
    QByteArray f = "0,\"the first line is never a question\"\r\n";
    for (int k = 2; k <= lines; ++k)
        f += QStringLiteral("%1,\"Statement %2, with a comma\"\r\n").arg(k % 2).arg(k).toLatin1();
    return f;
}

// Each test writes its own data/htest.csv under a temporary content root, which LoadSafetyTest
// reads through gs.
class SafetyTestRules : public ::testing::Test {
protected:
    void SetUp() override { gs.ContentRoot = content.path(); }
    test::TempFolder content;
    GameState gs;
    test::ScriptedMessages messages;
};

TEST_F(SafetyTestRules, TenStatementsFromTheDrawnLine)
{
    content.write("data/htest.csv", questionFile(30));
    struct Case {
        double u;
        int r;
    };
    for (const Case c : {Case{0.0, 0}, Case{0.26, 5}, Case{0.999, 19}}) {
        test::ScriptedRandom random{c.u};
        const SafetyTest t = LoadSafetyTest(gs, messages, random);
        EXPECT_EQ(random.reseeds, 1);
        // The lines dropped are the first line of the file plus r more.
        EXPECT_EQ(t.skipped, c.r + 1);
        ASSERT_EQ(t.read, 10);
        for (int i = 0; i < 10; ++i) {
            const int line = c.r + 2 + i;  // file lines r + 2 .. r + 11
            EXPECT_EQ(t.TestText[std::size_t(i)], QStringLiteral("Statement %1, with a comma").arg(line));
            EXPECT_EQ(t.TestAnswer[std::size_t(i)], line % 2);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SafetyTestRules, AShortFileReportsAndKeepsWhatWasRead)
{
    content.write("data/htest.csv", questionFile(12));
    test::ScriptedRandom random{0.26};  // r = 5: lines 7 .. 16 wanted, 7 .. 12 there
    const SafetyTest t = LoadSafetyTest(gs, messages, random);
    EXPECT_EQ(t.read, 6);
    EXPECT_EQ(t.TestText[5], "Statement 12, with a comma");
    EXPECT_TRUE(t.TestText[6].isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error Test");
    EXPECT_EQ(messages.shown[0].text, "Error: 62 Input past end of file\r\n" + content.path() + "data\\htest.csv");

    // Fewer lines than the draw drops: nothing read at all.
    content.write("data/htest.csv", questionFile(3));
    test::ScriptedMessages m2;
    // 0.5 draws r = 10, so 11 lines would be dropped from a file of 3.
    test::ScriptedRandom r2{0.5};
    EXPECT_EQ(LoadSafetyTest(gs, m2, r2).read, 0);
    ASSERT_EQ(m2.shown.size(), 1u);
    EXPECT_TRUE(m2.shown[0].text.startsWith("Error: 62 "));

    test::TempFolder empty;
    // The data folder exists but the question file doesn't, which gives error 53 and not the 62 of
    // a file that is too short.
    empty.write("data/other.csv", "");
    gs.ContentRoot = empty.path();
    test::ScriptedMessages m3;
    EXPECT_EQ(LoadSafetyTest(gs, m3, r2).read, 0);
    ASSERT_EQ(m3.shown.size(), 1u);
    EXPECT_TRUE(m3.shown[0].text.startsWith("Error: 53 File not found\r\n"));
}

TEST(SafetyTestScoring, MarksAgainstAnswers)
{
    SafetyTest t;
    t.TestAnswer = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    struct Case {
        std::array<int, 10> marks;
        int count;
        std::array<bool, 10> correct;
    };
    // A mark is right when it equals the answer, so an unmarked statement (0) counts as "false".
    // The empty list in the third case stands for ten times false. In the fourth, only the last
    // two marks are turned round, which leaves 8.
    const Case cases[] = {
        {{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, 10, {true, true, true, true, true, true, true, true, true, true}},
        // Nothing marked: every false statement is right.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, {false, true, false, true, false, true, false, true, false, true}},
        {{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, 0, {}},
        {{1, 0, 1, 0, 1, 0, 1, 0, 0, 1}, 8, {true, true, true, true, true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        const TestScore s = ScoreSafetyTest(t, c.marks);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.correct, c.correct);
    }
}

TEST(SafetyTestPrize, FirstScoringAlonePays)
{
    struct Case {
        int correct, dollars;
        const char* cue;
        const char* message;
    };
    // Only 10, 9 and 8 correct pay, with 100, 75 and 50 dollars; 7 and 0 share one cue and one
    // message and pay nothing.
    const Case cases[] = {
        {10, 100, "score100", "Congratulations on an excellent score! You've won 100 dollars."},
        {9, 75, "score75", "Well Done. Put this 75 dollars towards some new gear or a tag."},
        {8, 50, "score50", "You passed. This 50 dollars should help you at the outfitter's shop."},
        {7, 0, "scorew", "You'd better be extra careful. The warden is watches you novice hunters pretty closely."},
        {0, 0, "scorew", "You'd better be extra careful. The warden is watches you novice hunters pretty closely."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correct);
        // A new state for each case, since the first scoring sets a flag that blocks the prize
        // from then on.
        GameState gs;
        gs.Money = 500;
        test::ScriptedMessages m;
        test::RecordingVoice voice;
        EXPECT_TRUE(FirstScoring(gs, &voice, m, c.correct));
        // The flag is set whatever the score, even with 0 correct. It records that the test has
        // been scored, so a poor first try uses up the prize.
        EXPECT_EQ(gs.TestPassed, True);
        EXPECT_EQ(gs.Money, 500 + c.dollars);
        EXPECT_EQ(voice.said, QStringList{QStringLiteral("Saynotext:") + c.cue});
        ASSERT_EQ(m.shown.size(), 1u);
        EXPECT_EQ(m.shown[0].text, c.message);
        EXPECT_EQ(m.shown[0].title, "Test Results");
        EXPECT_EQ(m.shown[0].style, mb::OKOnly);

        // Rescoring, even perfectly, pays nothing and says nothing.
        EXPECT_FALSE(FirstScoring(gs, &voice, m, 10));
        EXPECT_EQ(gs.Money, 500 + c.dollars);
        EXPECT_EQ(voice.said.size(), 1);
        EXPECT_EQ(m.shown.size(), 1u);
    }
    // A test passed in a loaded equipment file (any non-zero flag) pays nothing either.
    GameState gs;
    gs.TestPassed = 1;
    gs.Money = 32700;
    test::ScriptedMessages m;
    // No voice is passed here or in the call below, so scoring must also work without one.
    EXPECT_FALSE(FirstScoring(gs, nullptr, m, 10));
    EXPECT_EQ(gs.Money, 32700);
    // The prize holds the purse at its cap.
    gs.TestPassed = False;
    EXPECT_TRUE(FirstScoring(gs, nullptr, m, 10));
    // 32700 + 100 would be 32800, so the purse stops at 32767 and the player gets only 67 of the
    // 100 dollars.
    EXPECT_EQ(gs.Money, 32767);
}

QStringList textLines(const std::vector<PrintLine>& lines)
{
    // Keeps blank text lines but leaves out font, bold and page entries, so the indices below
    // count printed lines only.
    QStringList out;
    for (const PrintLine& l : lines)
        if (l.kind == PrintLine::Text)
            out << l.text;
    return out;
}

TEST(SafetyTestPrint, LayoutAtSixtyAndSixtyOneCharacters)
{
    SafetyTest t;
    // Lengths at the edge of the break: 60 characters stay on one line, and 61 push the last one
    // to a second line. The third statement has 150, and its remaining 90 stay together on the
    // second line without another break.
    const QString sixty = QString(59, 'a') + 'b';
    const QString sixtyOne = QString(60, 'c') + 'd';
    const QString longer = QString(60, 'e') + QString(90, 'f');
    t.TestText = {sixty, sixtyOne, longer, "Short.", "", "x", "y", "z", "w", "v"};
    t.TestAnswer = {1, 0, 1, 1, 0, 0, 1, 0, 0, 0};
    const std::vector<PrintLine> p = SafetyTestPrintout("Jo Hunter", t);

    // The settings in their places.
    ASSERT_GE(p.size(), 4u);
    // Size 24 and bold come before the two title lines, and size 16 without bold after them, so
    // the change applies to the statements only.
    EXPECT_EQ(p[0], (PrintLine{PrintLine::FontSize, {}, 24, false}));
    EXPECT_EQ(p[1], (PrintLine{PrintLine::Bold, {}, 0, true}));
    EXPECT_EQ(p[2].text, "Hunting Test");
    EXPECT_EQ(p[3].text, "For Jo Hunter");
    EXPECT_EQ(p[4], (PrintLine{PrintLine::FontSize, {}, 16, false}));
    EXPECT_EQ(p[5], (PrintLine{PrintLine::Bold, {}, 0, false}));

    const QStringList lines = textLines(p);
    // Two title lines, four blank ones, three for each of the ten statements, and four on the
    // answer page: 40 in all.
    ASSERT_EQ(lines.size(), 2 + 4 + 30 + 4);
    for (int k = 2; k < 6; ++k)
        EXPECT_TRUE(lines[k].isEmpty());
    const QString pad(15, ' ');
    // Statement k starts at index 6 + 3 * (k - 1), so statement 4 is at 15 and statement 10 at 33.
    // A second line of text takes the place of one of the two blank lines and doesn't move the
    // statements after it.
    EXPECT_EQ(lines[6], "1.  T  F   -" + sixty);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "2.  T  F   -" + QString(60, 'c'));
    EXPECT_EQ(lines[10], pad + "d");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "3.  T  F   -" + QString(60, 'e'));
    EXPECT_EQ(lines[13], pad + QString(90, 'f'));
    EXPECT_EQ(lines[15], "4.  T  F   -Short.");
    EXPECT_EQ(lines[18], "5.  T  F   -");
    EXPECT_EQ(lines[33], "10.  T  F   -v");

    // The answer key on its own page, from the file's answers.
    const auto page = std::find_if(p.begin(), p.end(), [](const PrintLine& l) { return l.kind == PrintLine::NewPage; });
    ASSERT_NE(page, p.end());
    const std::vector<PrintLine> tail(page + 1, p.end());
    ASSERT_EQ(tail.size(), 6u);
    EXPECT_EQ(tail[0], (PrintLine{PrintLine::Bold, {}, 0, true}));
    EXPECT_EQ(tail[1].text, "Answers");
    EXPECT_EQ(tail[2], (PrintLine{PrintLine::Bold, {}, 0, false}));
    EXPECT_EQ(tail[3].text, "");
    // The key is built from TestAnswer, with 1 as T and 0 as F, and covers all ten places, even
    // number 5, whose statement is empty.
    EXPECT_EQ(tail[4].text, "1-T, 2-F, 3-T, 4-T, 5-F, 6-F, 7-T, 8-F, 9-F, 10-F");
    EXPECT_EQ(tail[5].text, "");
    EXPECT_EQ(AnswerKey(t), tail[4].text);
}

}  // namespace
}  // namespace rw

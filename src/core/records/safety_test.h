#pragma once
// The hunter safety test's rules: drawing ten neighbouring statements from the
// question file, scoring the marks, the one-time prize and the printed test
// with its answer key. The screen (records/safety_test_screen.h) only shows them.
#include "core/game_state.h"
#include "core/services.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace rw {

inline constexpr int kTestQuestions = 10;

struct SafetyTest {
    std::array<int, kTestQuestions> TestAnswer{};  // 1 true, 0 false (as the file says)
    std::array<QString, kTestQuestions> TestText{};
    int read = 0;     // statements read (10 unless the file failed)
    int skipped = 0;  // lines dropped before the first statement (r + 1)
};

// Form_Load's reading: reseeds, r = Int(20 u), drops r + 1 lines of
// ContentRoot + "data\htest.csv" and reads ten (answer, statement) pairs:
// file lines r + 2 to r + 11. A failure is reported ("Error Test") and the
// statements read so far are kept.
SafetyTest LoadSafetyTest(const GameState& gs, Messages& messages, Random& random);

// An answer is correct when it equals the box's state (0 unticked, 1 ticked);
// an unmarked box counts as false.
struct TestScore {
    std::array<bool, kTestQuestions> correct{};
    int count = 0;
};
TestScore ScoreSafetyTest(const SafetyTest& test, const std::array<int, kTestQuestions>& marks);

// The first scoring's reward by the number correct.
struct TestPrize {
    int dollars = 0;
    QString cue;      // the voice line, said without its text
    QString message;  // shown in a box titled "Test Results"
};
TestPrize TestPrizeFor(int correct);

// After a scoring: the first time (TestPassed false) it sets TestPassed,
// says the cue, pays the prize into Money (held at the purse's cap) and shows
// the message; later scorings do nothing. True when this was the first.
bool FirstScoring(GameState& gs, Voice* voice, Messages& messages, int correct);

// One line of the printout.
struct PrintLine {
    enum Kind { Text, FontSize, Bold, NewPage };
    Kind kind = Text;
    QString text;     // Text
    double size = 0;  // FontSize
    bool on = false;  // Bold
    bool operator==(const PrintLine&) const = default;
};

// The printed test exactly as laid out: the titles, "For " + the hunter's name,
// each statement split after 60 characters onto a second line behind 15
// blanks, and on a new page the answer key "1-T, 2-F, ..." from the file's
// answers (not the hunter's marks).
std::vector<PrintLine> SafetyTestPrintout(const QString& hunterName, const SafetyTest& test);
// "1-T, 2-F, ..., 10-F".
QString AnswerKey(const SafetyTest& test);
// The first line of statement i (0-based): "1.  T  F   -" and its first 60 characters.
QString QuestionLine(int i, const QString& statement);

}  // namespace rw

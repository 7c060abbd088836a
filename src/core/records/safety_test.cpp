/*
 * Draws a ten-statement true/false test from a CSV file, marks it, pays a prize once and lays the
 * test out for print. LoadSafetyTest fills the SafetyTest that scoring and printing both read. The
 * count from ScoreSafetyTest is what FirstScoring expects, and TestPassed in the game state keeps
 * a second scoring from paying again. Printing yields a list of instructions to be carried out in
 * order, since size and bold are entries of their own.
 */
#include "core/records/safety_test.h"

#include "core/file_report.h"
#include "core/paths.h"
#include "core/records/trophy_page.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/value_reader.h"

namespace rw {

SafetyTest LoadSafetyTest(const GameState& gs, Messages& messages, Random& random)
{
    SafetyTest t;
    random.reseed();
    const int r = random.draw(20);
    t.skipped = r + 1;
    const QString path = ContentPath(gs, QStringLiteral("data\\htest.csv"));
    underFileTrap(messages, path, [&] {
        ValueReader in = ValueReader::open(hostPath(path));
        // With r from 0 to 19 this drops 1 to 20 lines: r = 4 drops five and the test starts at
        // the sixth. The file needs 30 lines for the highest draw.
        for (int k = 0; k < r + 1; ++k) {
            if (in.atEnd())
                raise(err::InputPastEnd);
            in.skipLine();
        }
        for (int i = 0; i < kTestQuestions; ++i) {
            t.TestAnswer[std::size_t(i)] = in.readInt();
            t.TestText[std::size_t(i)] = in.readText();
            // Set only after both parts are read, so an error inside the fourth statement leaves
            // 3.
            t.read = i + 1;
        }
    });
    return t;
}

TestScore ScoreSafetyTest(const SafetyTest& test, const std::array<int, kTestQuestions>& marks)
{
    TestScore s;
    for (std::size_t i = 0; i < std::size_t(kTestQuestions); ++i) {
        s.correct[i] = test.TestAnswer[i] == marks[i];
        if (s.correct[i])
            ++s.count;
    }
    return s;
}

TestPrize TestPrizeFor(int correct)
{
    switch (correct) {
    case 10:
        return {100, QStringLiteral("score100"),
                QStringLiteral("Congratulations on an excellent score! You've won 100 dollars.")};
    case 9:
        return {75, QStringLiteral("score75"),
                QStringLiteral("Well Done. Put this 75 dollars towards some new gear or a tag.")};
    case 8:
        return {50, QStringLiteral("score50"),
                QStringLiteral("You passed. This 50 dollars should help you at the outfitter's shop.")};
    default:
        return {0, QStringLiteral("scorew"),
                QStringLiteral("You'd better be extra careful. The warden is watches you novice hunters pretty closely.")};
    }
}

bool FirstScoring(GameState& gs, Voice* voice, Messages& messages, int correct)
{
    if (gs.TestPassed)
        return false;
    // Set before the prize is worked out and whatever the score, so 3 correct answers also use up
    // the one chance of money.
    gs.TestPassed = True;
    const TestPrize prize = TestPrizeFor(correct);
    if (voice)
        voice->Saynotext(prize.cue);
    if (prize.dollars > 0)
        AddAwardMoney(gs, prize.dollars);
    messages.show(prize.message, mb::OKOnly, QStringLiteral("Test Results"));
    return true;
}

QString QuestionLine(int i, const QString& statement)
{
    return plainText(i + 1) + QStringLiteral(".  T  F   -") + statement.left(60);
}

QString AnswerKey(const SafetyTest& test)
{
    QStringList parts;
    for (int i = 0; i < kTestQuestions; ++i)
        parts << plainText(i + 1) + QStringLiteral("-") +
                     (test.TestAnswer[std::size_t(i)] != 0 ? QStringLiteral("T") : QStringLiteral("F"));
    return parts.join(QStringLiteral(", "));
}

std::vector<PrintLine> SafetyTestPrintout(const QString& hunterName, const SafetyTest& test)
{
    std::vector<PrintLine> out;
    const auto size = [&](double s) { out.push_back({PrintLine::FontSize, {}, s, false}); };
    const auto bold = [&](bool on) { out.push_back({PrintLine::Bold, {}, 0, on}); };
    const auto line = [&](const QString& t = {}) { out.push_back({PrintLine::Text, t, 0, false}); };

    size(24);
    bold(true);
    line(QStringLiteral("Hunting Test"));
    line(QStringLiteral("For ") + hunterName);
    size(16);
    bold(false);
    for (int k = 0; k < 4; ++k)
        line();
    for (int i = 0; i < kTestQuestions; ++i) {
        const QString& s = test.TestText[std::size_t(i)];
        line(QuestionLine(i, s));
        // Each statement fills three lines either way. One of 75 characters prints 60, then 15
        // behind the blanks, then an empty line; one of exactly 60 takes the short branch. The
        // split must match the cut in QuestionLine.
        if (s.size() > 60) {
            line(QString(15, QLatin1Char(' ')) + s.mid(60));
            line();
        } else {
            line();
            line();
        }
    }
    out.push_back({PrintLine::NewPage, {}, 0, false});
    bold(true);
    line(QStringLiteral("Answers"));
    bold(false);
    line();
    line(AnswerKey(test));
    line();
    return out;
}

}  // namespace rw

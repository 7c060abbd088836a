/*
 * Checks the text forms of numbers and dates, and the readers that turn text back into values. The
 * comparisons are on exact strings, so a blank in the sign's place, the letter case and the number
 * of digits all count. Dates are built in UTC, which keeps the local time zone out of the results.
 * Each saved date in the table is also read back, which ties the writer and the reader to one
 * format. The tests share no state.
 */
#include "core/text_format.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace rw {
namespace {

// The signed form keeps a blank where the minus would stand, so 64 gives " 64" and -1 gives "-1".
// The money form is "$" followed by that signed form.
TEST(NumberText, SignedPlainAndMoneyForms)
{
    struct Case {
        long long v;
        const char* signedForm;
        const char* plain;
        const char* money;
    };
    const Case cases[] = {
        {0, " 0", "0", "$ 0"},
        {64, " 64", "64", "$ 64"},
        {-1, "-1", "-1", "$-1"},
        {2500, " 2500", "2500", "$ 2500"},
        {-32768, "-32768", "-32768", "$-32768"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signedText(c.v), QString::fromLatin1(c.signedForm));
        EXPECT_EQ(plainText(c.v), QString::fromLatin1(c.plain));
        EXPECT_EQ(moneyText(c.v), QString::fromLatin1(c.money));
    }
}

TEST(NumberText, RealsShortestUpTo15Digits)
{
    // A third is cut at 15 digits, 2.5 gets no padding zeros, and 1e20 goes over to the exponent
    // form with a capital E and a plus sign.
    const std::pair<double, const char*> cases[] = {
        {0, " 0"}, {2.5, " 2.5"}, {-0.125, "-0.125"}, {1.0 / 3.0, " 0.333333333333333"}, {150, " 150"}, {1e20, " 1E+20"}};
    for (auto [v, text] : cases)
        EXPECT_EQ(signedRealText(v), QString::fromLatin1(text)) << v;
}

TEST(DateText, GameForms)
{
    struct Case {
        QDateTime t;
        const char* time;
        const char* day;
        const char* saved;
    };
    // The rows cover both turns of the 12-hour clock: 0:05 reads 12:05 AM and noon reads 12:00 PM.
    // Hours have no leading zero, and only the saved form keeps the seconds.
    const Case cases[] = {
        {QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc()), "6:00 AM", "Monday", "12/22/1997 6:00:00 AM"},
        {QDateTime(QDate(1997, 12, 23), QTime(0, 5, 9), QTimeZone::utc()), "12:05 AM", "Tuesday", "12/23/1997 12:05:09 AM"},
        {QDateTime(QDate(1997, 12, 26), QTime(12, 0, 0), QTimeZone::utc()), "12:00 PM", "Friday", "12/26/1997 12:00:00 PM"},
        {QDateTime(QDate(1997, 12, 27), QTime(19, 30, 0), QTimeZone::utc()), "7:30 PM", "Saturday", "12/27/1997 7:30:00 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeText(c.t), QString::fromLatin1(c.time));
        EXPECT_EQ(dayText(c.t), QString::fromLatin1(c.day));
        EXPECT_EQ(dayTimeText(c.t), QString::fromLatin1(c.day) + ' ' + QString::fromLatin1(c.time));
        EXPECT_EQ(savedDateText(c.t), QString::fromLatin1(c.saved));
        // The reader returns an optional. An empty one compares unequal to a date, so a failed
        // read fails here without being dereferenced.
        EXPECT_EQ(parseSavedDate(savedDateText(c.t)), c.t);
    }
}

TEST(DateText, FixedTwoDecimals)
{
    EXPECT_EQ(fixed2Text(0.5), QStringLiteral("0.50"));
    EXPECT_EQ(fixed2Text(12.254), QStringLiteral("12.25"));
    EXPECT_EQ(fixed2Text(180), QStringLiteral("180.00"));
}

TEST(DateText, FixedTwoDecimalsRoundsTheDecimalValueHalvesAwayFromZero)
{
    // Values whose nearest double lies just below the half still round up,
    // as they read; a value rounding to zero shows no minus sign.
    const std::pair<double, const char*> cases[] = {
        {2.675, "2.68"}, {1.005, "1.01"}, {8.345, "8.35"}, {99.995, "100.00"}, {-1.005, "-1.01"},
        {0.125, "0.13"}, {0.004999, "0.00"}, {0.005, "0.01"}, {5, "5.00"}, {0.001, "0.00"},
        {-0.001, "0.00"}, {123456.785, "123456.79"}, {1e-20, "0.00"},
    };
    // 0.004999 catches rounding in two stages: taken to three decimals first it would become
    // 0.005, and then 0.01.
    for (auto [v, text] : cases)
        EXPECT_EQ(fixed2Text(v), QString::fromLatin1(text)) << v;
}

TEST(DateText, ReaderAcceptsTwoAndFourDigitYears)
{
    const QDateTime want(QDate(1997, 12, 23), QTime(6, 0, 0), QTimeZone::utc());
    EXPECT_EQ(parseSavedDate(QStringLiteral("12/23/97 06:00:00 AM")), want);
    EXPECT_EQ(parseSavedDate(QStringLiteral("12/23/1997 6:00:00 AM")), want);
    // Outer blanks, a small "am" and missing seconds are all accepted.
    EXPECT_EQ(parseSavedDate(QStringLiteral(" 12/23/1997 6:00 am ")), want);
    // Without AM or PM the hour is read on the 24-hour clock.
    EXPECT_EQ(parseSavedDate(QStringLiteral("12/23/1997 18:00:00")), want.addSecs(12 * 3600));
    EXPECT_EQ(parseSavedDate(QStringLiteral("1/2/05 1:02:03 PM")),
              QDateTime(QDate(2005, 1, 2), QTime(13, 2, 3), QTimeZone::utc()));
    // Two-digit years fall in either century: 05 is read as 2005, but 30 as 1930 and 97 as 1997.
    EXPECT_EQ(parseSavedDate(QStringLiteral("1/2/30 1:02:03 PM"))->date().year(), 1930);
    // An hour of 13 clashes with PM, and a date without a time is refused too.
    for (const char* bad : {"", "Monday", "13/40/1997 6:00:00 AM", "12/23/1997 13:00:00 PM", "12/23/1997"})
        EXPECT_FALSE(parseSavedDate(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(LeadingNumber, TakesTheLeadingNumericPart)
{
    // Reading stops at the first character that cannot continue the number, so "1024x768" gives
    // 1024. Text with no leading number gives 0, which a caller cannot tell from a real "0".
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {" 3.7", 3.7}, {"1024x768", 1024}, {"-5", -5}, {"0", 0}, {".5", 0.5}};
    for (auto [text, v] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(text)), v) << text;
}

}  // namespace
}  // namespace rw

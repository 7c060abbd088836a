/*
 * Checks the reader that takes values one after another from comma-separated text. Each read moves
 * a shared position on, so the order of the calls has to match the data. Failures come as
 * RuntimeError with a number, which the tests catch and compare.
 */
#include "core/value_reader.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(ValueReader, ValuesEndAtCommasAndLineBreaks)
{
    // Spaces around a value are dropped, a comma inside quotes belongs to the text, and a doubled
    // quote stands for one. The last value needs no line break after it.
    ValueReader r(QByteArray(" 64 \r\n-1 ,  7,\"Smith, Jr.\" , plain text \r\n\r\n\"say \"\"hi\"\"\"\nlast"));
    EXPECT_EQ(r.readInt(), 64);
    EXPECT_EQ(r.readInt(), -1);
    EXPECT_EQ(r.readInt(), 7);
    EXPECT_EQ(r.readText(), QStringLiteral("Smith, Jr."));
    EXPECT_EQ(r.readText(), QStringLiteral("plain text"));
    EXPECT_EQ(r.readText(), QString());  // an empty line is an empty value
    EXPECT_EQ(r.readText(), QStringLiteral("say \"hi\""));
    EXPECT_EQ(r.readText(), QStringLiteral("last"));
    EXPECT_TRUE(r.atEnd());
}

TEST(ValueReader, CommaAtLineEndTakesTheLineBreak)
{
    // The break after "2," adds no empty value, and "\n\r" counts as one break; otherwise a 0
    // would be read before the 3 or the 4.
    ValueReader r(QByteArray("1,2,\r\n3\n\r4"));
    EXPECT_EQ(r.readInt(), 1);
    EXPECT_EQ(r.readInt(), 2);
    EXPECT_EQ(r.readInt(), 3);
    EXPECT_EQ(r.readInt(), 4);
}

TEST(ValueReader, SkipAndReadLine)
{
    ValueReader r(QByteArray("a,b,c\r\nd,e\r\nf"));
    r.skipLine();
    EXPECT_EQ(r.readText(), QStringLiteral("d"));
    // The read before has taken "d" and its comma, so readLine returns just the rest of that line.
    EXPECT_EQ(r.readLine(), QStringLiteral("e"));
    EXPECT_EQ(r.readLine(), QStringLiteral("f"));
}

TEST(ValueReader, Errors)
{
    struct Case {
        const char* data;
        int reads;  // whole numbers read before the failing one
        int error;
    };
    // Whole numbers are limited to -32768 to 32767. A final line break adds no empty value: after
    // "5" the next read is past the end.
    const Case cases[] = {
        {"abc", 0, err::TypeMismatch},
        {"12,x7", 1, err::TypeMismatch},
        {"32768", 0, err::Overflow},
        {"-32769", 0, err::Overflow},
        {"1,2", 2, err::InputPastEnd},
        {"", 0, err::InputPastEnd},
        {"5\r\n", 1, err::InputPastEnd},
    };
    for (const Case& c : cases) {
        ValueReader r{QByteArray(c.data)};
        int error = 0;
        try {
            // Runs one read more than the case lists as good; that last one has to throw.
            for (int i = 0; i <= c.reads; ++i)
                (void)r.readInt();
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error) << c.data;
    }
}

TEST(ValueReader, EmptyValueReadsAsZeroAndRealsRound)
{
    ValueReader r(QByteArray(",2.5,3.5, 1.25"));
    EXPECT_EQ(r.readInt(), 0);
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(r.readInt(), 2);
    EXPECT_EQ(r.readInt(), 4);
    EXPECT_DOUBLE_EQ(r.readReal(), 1.25);
}

TEST(ValueReader, MissingFileIsFileNotFound)
{
    test::TempFolder t;
    int error = 0;
    try {
        (void)ValueReader::open(t.file("nothing.csv"));
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, err::FileNotFound);
    try {
        (void)ValueReader::open(t.file("nofolder/nothing.csv"));
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    // A missing folder has an error number of its own, apart from that of a missing file.
    EXPECT_EQ(error, err::PathNotFound);
}

TEST(ValueReader, OldCodePageTextIsRead)
{
    // Byte E9 is é in the Western single-byte code pages, but on its own it is not valid UTF-8.
    ValueReader r(QByteArray("Caf\xe9,x"));
    EXPECT_EQ(r.readText(), QString::fromUtf8("Café"));
}

}  // namespace
}  // namespace rw

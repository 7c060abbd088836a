/*
 * Runs parseMediaCommand over a table of command texts, one test to a row. The shared test body
 * compares the kind for each row, and the bounds or the problem text just for the kinds that carry
 * them. No player or sound output is needed, since parsing works on the text alone.
 */
#include "platform/media/media_command.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

struct CommandCase {
    const char* text;
    MediaCommand::Kind kind;
    // Bounds in milliseconds, compared for PlayRange rows alone; a `to` of -1 means the stretch is
    // open to the end.
    qint64 from;
    qint64 to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MediaCommandForms : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MediaCommandForms, ParseToTheirMeaning)
{
    const CommandCase& c = GetParam();
    const MediaCommand m = parseMediaCommand(QString::fromUtf8(c.text));
    EXPECT_EQ(m.kind, c.kind) << c.text;
    if (c.kind == MediaCommand::PlayRange) {
        EXPECT_EQ(m.fromMs, c.from) << c.text;
        EXPECT_EQ(m.toMs, c.to) << c.text;
    }
    // A refused text must say why.
    if (c.kind == MediaCommand::Invalid) {
        EXPECT_FALSE(m.problem.isEmpty()) << c.text;
    }
}

// The rows fix some edges: case and extra spaces do not matter, "0 TO 0" is a valid empty stretch,
// while a reversed, negative or overflowing bound makes the whole command invalid, as does a
// trailing word such as "now".
INSTANTIATE_TEST_SUITE_P(
    All, MediaCommandForms,
    ::testing::Values(
        CommandCase{"Play", MediaCommand::Play, 0, -1},
        CommandCase{"Play ", MediaCommand::Play, 0, -1},
        CommandCase{"play ", MediaCommand::Play, 0, -1},
        CommandCase{"PLAY", MediaCommand::Play, 0, -1},
        CommandCase{"Play wait", MediaCommand::PlayWait, 0, -1},
        CommandCase{"  play   WAIT ", MediaCommand::PlayWait, 0, -1},
        CommandCase{"PLAY From 200 to 900", MediaCommand::PlayRange, 200, 900},
        CommandCase{"play  from 0  TO 0", MediaCommand::PlayRange, 0, 0},
        CommandCase{"PLAY From 1500", MediaCommand::PlayRange, 1500, -1},
        CommandCase{"pause wait", MediaCommand::Pause, 0, -1},
        CommandCase{"Pause", MediaCommand::Pause, 0, -1},
        CommandCase{"resume", MediaCommand::Resume, 0, -1},
        CommandCase{"Stop", MediaCommand::Stop, 0, -1},
        CommandCase{"Close", MediaCommand::Close, 0, -1},
        CommandCase{"", MediaCommand::Invalid, 0, 0},
        CommandCase{"Jump", MediaCommand::Invalid, 0, 0},
        CommandCase{"Play it", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From 200 to", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From x to 900", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From -5 to 900", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From 900 to 200", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From 1 to 99999999999999999999", MediaCommand::Invalid, 0, 0},
        CommandCase{"PLAY From 200 till 900", MediaCommand::Invalid, 0, 0},
        CommandCase{"Stop now", MediaCommand::Invalid, 0, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& i) {
        // Numbered: forms that differ only in case or spaces read alike.
        return std::to_string(i.index) + "_" + test::caseName(i.param.text);
    });

}  // namespace
}  // namespace rw

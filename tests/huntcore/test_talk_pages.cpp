// Paging through a cue's lines on the conversation screen: the buttons at
// the opening and after every press, walked to the end and back.
#include "core/hunt/talk_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

// "pn": Previous and Next showing, "-n": only Next, "--": neither.
std::string shown(const TalkButtons& b) { return std::string(b.previous ? "p" : "-") + (b.next ? "n" : "-"); }

TEST(TalkPages, TheOpeningShowsNextOnlyWhenTheBoxPagesThroughMoreThanOneLine)
{
    struct Case {
        bool paging;
        int count;
        const char* buttons;
    };
    const Case cases[] = {{true, 3, "-n"}, {true, 2, "-n"}, {true, 1, "--"}, {true, 0, "--"}, {false, 3, "--"}};
    for (const Case& c : cases)
        EXPECT_EQ(shown(TalkOpening(c.paging, c.count)), c.buttons) << c.paging << " " << c.count;
}

TEST(TalkPages, NextAndPreviousWalkToTheEndsAndBack)
{
    TalkButtons b = TalkOpening(true, 3);
    int index = 0;
    struct Step {
        bool next;
        int index;
        const char* buttons;
    };
    const Step steps[] = {{true, 1, "pn"}, {true, 2, "p-"}, {false, 1, "pn"}, {false, 0, "-n"}, {true, 1, "pn"}};
    for (const Step& s : steps) {
        index = s.next ? TalkNext(index, 3, b) : TalkPrevious(index, b);
        EXPECT_EQ(index, s.index);
        EXPECT_EQ(shown(b), s.buttons) << (s.next ? "next to " : "previous to ") << s.index;
    }
    // Two lines: one press of Next reaches the last.
    TalkButtons two = TalkOpening(true, 2);
    EXPECT_EQ(TalkNext(0, 2, two), 1);
    EXPECT_EQ(shown(two), "p-");
}

}  // namespace
}  // namespace rw

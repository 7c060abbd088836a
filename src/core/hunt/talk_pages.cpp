/*
 * Steps a cue's line index and sets its paging buttons; the caller keeps both and must not step
 * past either end.
 */
#include "core/hunt/talk_pages.h"

namespace rw {

TalkButtons TalkOpening(bool paging, int count) { return TalkButtons{false, paging && count > 1}; }

int TalkNext(int index, int count, TalkButtons& buttons)
{
    buttons.previous = true;
    ++index;
    // Of 3 lines, index 1 becomes 2 and Next goes.
    if (index == count - 1)
        buttons.next = false;
    return index;
}

int TalkPrevious(int index, TalkButtons& buttons)
{
    buttons.next = true;
    --index;
    if (index == 0)
        buttons.previous = false;
    return index;
}

}  // namespace rw

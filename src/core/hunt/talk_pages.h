#pragma once
// Paging through the lines of a cue on the conversation screen: which of
// Previous and Next shows, and the line a press leads to. The screen shows
// the buttons and the line; the conversation reads and plays it.
namespace rw {

struct TalkButtons {
    bool previous = false;
    bool next = false;
};

// The box opens on the first line: Previous hidden, Next only when the box
// pages through a cue of more than one line.
TalkButtons TalkOpening(bool paging, int count);
// Next: Previous shows, the line after is the one shown; Next goes on the
// last line. Returns the line's index.
int TalkNext(int index, int count, TalkButtons& buttons);
// Previous: Next shows, the line before is the one shown; Previous goes on
// the first line. Returns the line's index.
int TalkPrevious(int index, TalkButtons& buttons);

}  // namespace rw

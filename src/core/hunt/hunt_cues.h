#pragma once
// What a player who cannot hear (or has the sound off) needs to follow the
// hunt, and what one who hears needs to know where to look: the caption of
// every voice line and animal sound in the player's words ("An elk bugles,
// far, to the north-west."), the side of the stereo field an animal's sound
// comes from, where the words go on the screen, and the words that tell
// where a wounded animal went. Made from what the hunt already knows (the
// spot an animal stands at, its direction in the view, its row in the
// paths table); nothing here draws a number or changes the game state.
#include "core/game_state.h"
#include "core/services.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace rw {

// --- words -----------------------------------------------------------------

// The compass word of the 8 points ("NW") in words ("north-west"); empty
// for any other text.
QString compassPhrase(const QString& word);
// "to the north-west" for a direction in 1/3600 degree (648000 faces north);
// empty for a direction the view does not know (negative).
QString towardsWords(qint64 direction);
// The distance of a point of interest by its range band: 0 "close",
// 1 "not far", 2 "far"; empty for any other band.
QString rangeWords(int band);
// What the animal sound of that id sounds like, as a player says it: id n
// is the first call of species n, id n + 16 its second ("an elk bugles",
// "a cow elk mews"); "an animal calls" for an id without words.
QString animalSoundWords(int soundId);
// The speaker of a voice line by the picture of the line ("art\whoguide.bmp"
// is the guide): "Guide", "Outfitter", "Clerk", "Warden", "Cook"; empty
// when the picture is none of theirs.
QString speakerWords(const QString& picturePath);
// A place's description as it reads after "by the" ("Elk wallow" -> "elk
// wallow"; a word in capitals, a name, keeps them).
QString placeWords(const QString& description);

// --- the stereo field --------------------------------------------------------

// The sound of an animal that has come stirring at its spot (content path).
// The rules play no sound when an animal comes: this one is the screen's
// own, on a player of its own, never on the rules' sound channel.
inline constexpr const char* kArrivalSound = "sound\\moving.wav";

// Where a sound sits: pan -1 (all left) .. 1 (all right), and its level
// (1 in front; a sound from behind is quieter, down to 0.6 straight behind,
// so that behind is not heard as in front).
struct StereoPlace {
    double pan = 0.0;
    double gain = 1.0;
};
// The place of a sound from `source` heard by a player facing `facing`
// (both 1/3600 degree, as the views give them: a larger direction is to the
// right). A source the view does not know (negative) is in the middle.
StereoPlace stereoPlace(qint64 source, qint64 facing);
// The way the player faces now: the optics view's direction while the
// optics are up, else the main view's.
qint64 facingDirection(const GameState& gs);

// --- where captions go -------------------------------------------------------

// The rectangle of `size` inside `area` for a caption: the first of these
// places that overlaps none of `keepClear` and lies inside `area` (bottom
// middle, top middle, then along the bottom and the top from the left and
// the right edges, then rows up from the bottom), `margin` from the edges.
// When every place overlaps something, the one that covers least of
// `keepClear`; an empty rectangle when `size` does not fit in `area` at all.
// `mustClear` (the aiming picture's area) is never covered: a place over it
// is never chosen, and when no place avoids it the result is empty.
QRect placeCaption(const QRect& area, QSize size, const std::vector<QRect>& keepClear,
                   const std::vector<QRect>& mustClear = {}, int margin = 8);

// --- what the hunt tells -------------------------------------------------------

// A point of interest as the paths table and the view know it.
struct SpotInfo {
    QString spot;          // its hotspot name, upper case
    QString description;   // "Elk wallow"
    int rangeBand = -1;    // 0..2; -1 when unknown
    qint64 direction = -1; // in the main view; -1 when unknown
};
// The spot's row of the paths table (description and range band); the
// direction is left unknown. A table or row that cannot be read leaves the
// description empty and the band unknown, and is reported to no one (the
// encounter that chose the spot has reported it).
SpotInfo readSpot(const GameState& gs, const QString& spot);

// An animal's call heard at a stand: the sound's id, and where it came from
// when an animal is near (the near animal's spot); no spot when none is.
struct AnimalSoundCue {
    int species = 0;   // the species whose call it is
    int soundId = 0;   // the id of the sound table that was played
    bool near = false; // an animal is near: the sound comes from its spot
    SpotInfo from;
    StereoPlace stereo;
};
// "An elk bugles, far, to the north-west." for a sound from a near animal;
// "An elk bugles somewhere out of sight." when no animal is near.
QString animalSoundCaption(const AnimalSoundCue& cue);

// An animal has come to a spot (what it is the player must see for himself).
// "Something moves, not far, to the north-west, by the elk wallow."
QString arrivalCaption(const SpotInfo& spot);
// Said after the first arrival a player is told of: how an animal is found
// (it does not show itself in the picture; its spot, pointed at, does).
QString arrivalHint();

// A voice line: "Guide: Open meadow. They will see you coming." (line
// breaks become blanks); for the terrain remark, said while an animal is
// near, with the place it names: "... (over by the elk wallow, to the
// north-west)".
QString lineCaption(const QString& picturePath, const QString& text, const SpotInfo* place = nullptr);
// True for the cue of the terrain remark ("terrain" and a number).
bool isTerrainCue(const QString& cue);

// Where a wounded animal went: the stand it ran to and, once the hunter is
// there, the spot it waits at.
struct TrailCue {
    int species = 0;
    int stand = 0;
    QString standDescription;
    SpotInfo spot;
};
// "The wounded whitetail deer ran off towards stand 3, the ladder stand on
// Oak Ridge."
QString trailLaidWords(const TrailCue& trail);
// "Blood on the ground: the trail of the wounded whitetail deer leads to
// the meadow opening, not far, to the north-west."
QString trailFollowedWords(const TrailCue& trail);

// --- the captions on the screen ------------------------------------------------

// The captions now shown, the newest last; each goes after its time on the
// clock (a few seconds, longer for a long text). At most `kMaxShown` stay;
// the oldest gives way. `changed` is told whenever the list changes.
//
// A caption belongs to the screen open when it was said (the hunt itself,
// or a screen opened over it: the licence desk, the gun rack, ...), from
// the moment that screen is asked for, while it loads, until it closes.
// When a screen closes its captions keep at most `kAfterScreenMs` of their
// time (a line said as it closes, "Thank you.", can still be read), and go
// at once when the next screen opens: what the clerk said is never shown
// over the guide's talk that follows.
class CaptionBoard {
public:
    static constexpr int kMaxShown = 3;
    static constexpr int kAfterScreenMs = 1500;
    explicit CaptionBoard(Clock& clock) : m_clock(clock) {}
    ~CaptionBoard();
    CaptionBoard(const CaptionBoard&) = delete;
    CaptionBoard& operator=(const CaptionBoard&) = delete;

    // Captions are shown only while on (the player's setting); turning them
    // off clears what is shown.
    void setOn(bool on);
    bool on() const { return m_on; }
    // Shows a caption (nothing when off or when the text is empty); the
    // same text again only renews its time.
    void show(const QString& text);
    void clear();
    // The texts now shown, oldest first.
    QStringList lines() const;
    // How long a caption of that text stays, in milliseconds.
    static int holdMs(const QString& text);

    // A screen opens over the hunt (or over another screen); returns its
    // depth for closeScreen. What a screen already closed left behind goes.
    int openScreen();
    // The screen of that depth has closed (and any still open over it).
    void closeScreen(int depth);

    std::function<void()> changed;

private:
    // The screen of a caption: its depth (0 the hunt), or left by a closed one.
    static constexpr int kClosedScreen = -1;
    struct Line {
        QString text;
        int call = 0;
        qint64 dueMs = 0;  // on the clock's steady time
        int screen = 0;
    };
    void hold(Line& line, qint64 ms);
    void drop(int call);
    void tell();

    Clock& m_clock;
    bool m_on = true;
    int m_depth = 0;
    std::vector<Line> m_lines;
};

// The screens opened from the hunt, each told to the caption board as it
// is asked for and as it closes (its captions go with it).
class ScreensWithCaptions : public Screens {
public:
    ScreensWithCaptions(Screens& screens, CaptionBoard& board) : m_screens(screens), m_board(board) {}
    void showModal(const QString& name) override;

private:
    Screens& m_screens;
    CaptionBoard& m_board;
};

}  // namespace rw

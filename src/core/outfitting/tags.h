#pragma once
// Tags and the licence desk: the per-species tag states, the tag prices and
// the huntable species of the world, buying a tag (mode 1) and choosing the
// quarry (mode 2). The licence screen shows what the desk tells its view and
// forwards the clicks; every rule is here.
#include "core/checked.h"
#include "core/game_state.h"
#include "core/services.h"

#include <QList>
#include <QString>

namespace rw {

// Tag state codes (TagState per species).
namespace tag {
inline constexpr int None = 64;         // no tag held
inline constexpr int Held = 128;        // 128 + k: held, k animals taken on it
inline constexpr int Filled = 32;       // the tag's limit has been taken
inline constexpr int NotHuntable = 255; // the species cannot be hunted in this world
}  // namespace tag

inline bool tagHeld(int state) { return state >= 128 && state <= 137; }

// The animals one tag of a species allows as the tag states can count them:
// the species' limit, or 10 (128..137) when the limit is none the state can
// hold (0 while the limits are not read, or a damaged limits file).
int tagCount(int limit);

// The filling rule after a lawful kill of species n: one more animal on the
// tag; when the tag's limit is reached the tag is filled. Only a held tag
// counts a kill, and it never counts past its limit.
void FillTag(GameState& gs, int species);

// True for a state the game itself can leave for a species: 0 (a field never
// set), 32, 64, 255, or a tag held with fewer animals on it than it allows.
bool validTagState(int state, int limit);
// What a state the game cannot have is taken as: a held tag at or past its
// limit (129..254) is filled; anything else is no tag held. A valid state
// stays.
int mendedTagState(int state, int limit);
// Mends every species' state (older saves may hold 256 and the like from
// kills the game counted wrongly); returns the species mended. When any was,
// the player is told which tags changed and how.
QList<int> MendTagStates(GameState& gs, Messages* messages);

// After an equipment file is read over the game in hand: "not hunted here"
// (255) belongs to the world it was marked in, so the file's marks go (no
// tag held) and the marks of the world in hand, taken from its states before
// the load, stay.
void KeepThisWorldsMarks(GameState& gs, const CArray<Int, 0, 16>& before);

// How a tag shows on the licence screen.
enum class TagLook { Blank, Held, Filled, NotHuntable };
// The content picture of a tag ("licnpics\tag7.bmp" ...); empty for a blank
// tag, which the screen draws itself.
QString tagPicture(TagLook look, int species);

// Prices and the huntable species, read when the licence screen loads.
struct LicenceTables {
    CArray<Int, 0, 16> TagCost;
    CArray<Int, 1, 16> Huntable;
};

// What the licence screen shows, as the desk asks for it.
class LicenceView {
public:
    virtual ~LicenceView() = default;
    virtual void showTag(int species, TagLook look) = 0;
    virtual void disableTag(int species) = 0;
    // Moves the highlight onto a tag and shows it.
    virtual void setbox(int species) = 0;
    virtual void hideBox() = 0;
    virtual void showPrompt(const QString& text) = 0;
    // Shows the wallet text and makes the wallet visible.
    virtual void showWallet(const QString& text) = 0;
    virtual void showName(const QString& text) = 0;
    virtual void closeScreen() = 0;
    // Shows what a tag of the species costs, as money text ("$ 150").
    virtual void showPrice(int /*species*/, const QString& /*text*/) {}
};

class LicenceDesk {
public:
    // voice may be null (no hunt screen): the lines are then not spoken.
    LicenceDesk(GameState& gs, Messages& messages, Voice* voice, LicenceView& view);

    // The loading steps after placing the screen: clears the quarry, reads the
    // two files under one trap, shows the tags, the prompt, the wallet and
    // the name. Returns false when a file failed (the rest was skipped).
    bool Form_Load();
    // A click on tag n (1..16); a disabled tag takes no clicks.
    void Tagpic_Click(int n);
    void Closebox_Click();

    const LicenceTables& tables() const { return m_tables; }
    bool tagEnabled(int n) const { return m_enabled[n]; }

private:
    void buyTag(int n);
    void chooseQuarry(int n);
    void say(const QString& cue);
    void showWallet();
    void showPrices();

    GameState& m_gs;
    Messages& m_messages;
    Voice* m_voice;
    LicenceView& m_view;
    LicenceTables m_tables;
    CArray<bool, 1, 16> m_enabled;
};

}  // namespace rw

#pragma once
// The hunt journal: every event of a hunt with the game's day and time and
// the place it happened at (animals heard and met, calls and scents, moves,
// shots with what a shot card needs to be shown again, kills, wounds and
// tracking, the warden). The hunt session writes it into the game state as
// the hunt goes; it is kept in a side file beside the saved game (the game's
// name, the ending's last letter "J": "JOHN.RWJ" beside "JOHN.RWG"), written
// whenever the game is saved, read when it is loaded and deleted with it. A
// game without a journal file loads as before, its journal empty. The file's
// layout is in docs/formats.md.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

struct GameState;
struct ShotCard;     // core/hunt/shot_card.h
struct ShotVerdict;  // core/hunt/shot_steps.h
class Messages;

enum class JournalKind {
    Heard,     // an animal's call was heard
    Came,      // an animal came into range
    Call,      // the hunter blew a call
    Moved,     // the hunter reached a place
    Shot,      // a shot (the shot card's fields are filled)
    Kill,      // an animal was taken
    Wound,     // a wounded animal ran off: the tracking begins
    TrailEnd,  // the tracking ended: found, or the trail lost
    Warden,    // the warden came for an unlawful shot
};

struct JournalEntry {
    QDateTime when;  // the game's clock
    QString place;   // where the hunter was ("Stand 2", "Camp" ...)
    JournalKind kind = JournalKind::Came;
    QString text;    // the line the journal screen shows
    int species = 0;   // the animal heard, met, shot, taken, wounded (0: none)
    // The shot's fields (a shot entry; the others leave them 0).
    int zone = 0;      // HitZone
    int result = 0;    // ShotResult after the judgement
    int hitFlags = 0;  // HitFlags
    int weapon = 0;
    int weaponRating = 0;
    int rangeBand = 0;
    int rangeYards = 0;
    // What the shot card needs to be made again (an entry read from a journal
    // written before these were kept has none: cardKept false).
    bool cardKept = false;
    QString clip;             // the main clip's name
    double clipMs = 0;        // the clip time at the trigger
    double reticleX = 0, reticleY = 0;  // the shot, in clip pixels
    long long zoneRecord = 0; // the hit-zone record of the trigger
    bool hitTested = false;   // a game animal: the hit test ran
    int shotResult = 0;       // the result as the shot told it, before the judgement
    int shotRating = 0;       // the weapon's rating at the shot
    bool operator==(const JournalEntry&) const = default;
};

// The verdict of a shot result in plain words ("Clean kill", "Unlawful: no
// tag for this animal" ...), and whether the law allowed it.
QString ShotVerdictText(int result);
bool ShotWasLawful(int result);

// The place the hunter is at, as the journal names it.
QString JournalPlace(const GameState& gs);

// The entry of reaching the place the hunter is at ("Reached stand 2, scent
// laid out"); empty for a place on the way, which the journal leaves out.
QString ArrivalText(const GameState& gs);
// Adds an entry at the game's time and place; `species` names the animal it
// is about (0: none).
void NoteInJournal(GameState& gs, JournalKind kind, const QString& text, int species = 0);
// The shot just resolved (species, zone, flags, the weapon and range of the
// game state, and what its card is made from); its result is set again once
// the judgement has run.
void NoteShot(GameState& gs, const ShotVerdict& verdict);
// The card of a shot entry, made again from its stored fields as it was made
// at the shot (the zones read again from the clip's hit-zone file). An entry
// without them (an old journal) gives a card with its texts only: no
// outlines, no clip, no reticle.
ShotCard ShotCardOf(const GameState& gs, const JournalEntry& entry);
// After the judgement: the last shot's final result, then the kill, the
// wound and tracking, or the warden it led to.
void NoteJudgement(GameState& gs);

// One line of the journal screen: a day's heading (entry -1) or an entry.
struct JournalLine {
    QString text;
    int entry = -1;  // index into the journal; -1 for a day's heading
};
// The journal by day: a heading for each game day ("Monday, December 22"),
// its entries under it with their times, in the order they happened.
QList<JournalLine> JournalLines(const QList<JournalEntry>& journal);

// --- the side file ---------------------------------------------------------
// The journal file beside a saved game's file (its game path).
QString JournalPathFor(const QString& gamePath);
QByteArray JournalFileText(const QList<JournalEntry>& journal);
// Reads a journal file's text. Returns false on damage; `out` then holds the
// entries before the damaged line and `problem` says where.
bool ParseJournal(const QByteArray& text, QList<JournalEntry>& out, QString* problem = nullptr);
// Reads the journal of the saved game at `gamePath` into gs.Journal. No file:
// an empty journal, no message. A damaged one: a message; the entries before
// the damage are kept, the game loads all the same.
void LoadJournalFor(GameState& gs, Messages& messages, const QString& gamePath);
// Writes gs.Journal beside the game at `gamePath` through a temporary file
// renamed over the old one. Raises a RuntimeError as WriteGameFile does.
void WriteJournalFor(const GameState& gs, const QString& gamePath);

}  // namespace rw

#pragma once
// The one shared record of the running game. Every screen reads and writes it;
// there is no other channel between screens. Field names are the game's own.
#include "core/checked.h"
#include "core/hunt/hunt_journal.h"

#include <QDateTime>
#include <QString>

namespace rw {

struct GameState {
    // --- environment: set at start-up from the settings, never saved -------
    QString ContentRoot;   // game form: a drive root "d:\" or a host folder ending in a separator
    QString InstallDir;    // always ends in a separator
    QString DbaseDir;      // "Dbase\" or "Xdbase\"
    QString SaveExt;       // ".RW" or ".RX"
    Int ExpansionInstalled;
    Int PlayExpansion;
    Int VideoOff;
    Int SmallVideo;
    // The card after each shot: the settings turn it on unless told not to
    // (a game state that never read them ends the shot scene as before).
    bool ShotCardOn = false;
    // The reticle preset's name (core/reticle.h); "Classic" draws the aiming
    // pictures as they are. A setting that named no preset leaves its message.
    QString ReticleStyle = QStringLiteral("Classic");
    QString ReticleProblem;
    // The voice lines are heard (their text shows either way).
    bool VoiceOn = true;
    // The words of lines said without text and of animal sounds over the
    // hunt: on unless the settings say not (off where they were never read).
    bool CaptionsOn = false;
    // The fade between places: on unless the settings say not (a game state
    // that never read them cuts as before).
    bool CrossfadeOn = false;
    Int ScreenW, ScreenH;  // twips
    Int TwipsX, TwipsY;
    Int DialogTop, DialogWidth, DialogHeight;  // twips
    QString ArtRes;        // "6", "8" or "1"
    QString PanoRes;

    // --- outfit: saved in games and equipment files -----------------------
    CArray<Int, 0, 16> Equip;
    CArray<Int, 0, 65> InvItems;
    CArray<Int, 0, 16> TagState;
    Int TestPassed;
    Int Money;

    // --- hunter and hunt: saved games only, in file order ------------------
    Int HuntSpecies;
    Int Skill;
    QDateTime GameTime;
    Int World;
    QString WorldLetter;
    QString WorldCode;
    QString HunterName;
    Int LocKind;
    Int LodgeGreeting;
    Int CallUsed;
    Int OpticsPower;
    Int SpookTicks;
    QString ClipHit, ClipEscape, ClipMain;
    double TrophySize = 0;
    double TrophyWeight = 0;
    QString PanoName;
    Int StandNum;
    Int Terrain;
    Int RangeBand;
    Int RangeYards;
    Int ClothingScore;
    Int ToolScore;
    Int Weapon;
    QString WeaponPic;
    Int WeaponRating;
    Int HitZone;
    Int HitQuality;
    QString TrophyUnit;
    Int Species;
    Int ShotResult;
    Int HitFlags;
    Int Tracking;
    Int OpticsUp;
    Int WindDir;
    Int WindStrength;
    Int ConvCount;
    QString StandDesc;
    CArray<Int, 0, 10> SightV;
    CArray<Int, 0, 10> SightH;

    // --- transient: never saved --------------------------------------------
    CArray<Int, 0, 16> UnequipVal;
    CArray<Int, 0, 16> TagLimit;
    Long ViewPan1, ViewPan2;
    Int AimOffX, AimOffY;
    Int ShotsPerLoad;
    CArray<Int, 0, 24> HitRec;  // five slots of (X1, Y1, X2, Y2, code)
    Int MediaBusy;
    Int PendingMove;
    Int MovieSmall;
    QString FlowState;
    Int RecordMode;
    QString SayFrom, SayTo, SayFile;
    Int ConvIndex;
    CArray<Int, 0, 50> ConvLines;
    Int TooMuchGun;

    // --- the hunt journal: kept in its own file beside a saved game ---------
    QList<JournalEntry> Journal;
};

// The program's one instance, zero-filled at start. Screens are handed a
// reference through their context; tests build their own GameState.
GameState& theGame();

// Twips per pixel as the screens divide by them: TwipsX and TwipsY, or 15
// (the usual value) while start-up has not set them.
inline constexpr int kDefaultTwipsPerPixel = 15;
inline int twipsPerPixelX(const GameState& gs) { return gs.TwipsX > 0 ? int(gs.TwipsX) : kDefaultTwipsPerPixel; }
inline int twipsPerPixelY(const GameState& gs) { return gs.TwipsY > 0 ? int(gs.TwipsY) : kDefaultTwipsPerPixel; }

}  // namespace rw

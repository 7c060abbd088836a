#pragma once
// Saved games ("G": the outfit and the hunt) and equipment files ("E": the
// outfit only). The file is text, one value per line, CR LF line ends; the
// new-game file data\newgam.csv has the layout of a saved game. The layout is
// in docs/formats.md.
#include "core/errors.h"
#include "core/game_state.h"
#include "core/services.h"

#include <QString>
#include <QStringList>

namespace rw {

inline constexpr int kEquipmentLines = 102;

// The three arrays that open the outfit block, in file order: Equip(0..16),
// InvItems(0..65), TagState(0..16). The saved-game reader and writer and the
// quick-hunt reader go through this one list.
template <typename State, typename V>
void visitOutfitArrays(State& gs, V&& v)
{
    // Item numbers are 0..255; a reader treats a value outside as a damaged
    // value at that field. A tag state may be any number from 0 up: older
    // builds counted kills past 255, and such a state is mended after the
    // read (MendTagStates), never a reason to refuse the file; a negative one
    // no build ever wrote.
    for (int i = 0; i <= 16; ++i)
        v.integer(gs.Equip[i], 0, 255);
    for (int i = 0; i <= 65; ++i)
        v.integer(gs.InvItems[i], 0, 255);
    for (int i = 0; i <= 16; ++i)
        v.integer(gs.TagState[i], 0, 32767);
}
inline constexpr int kGameLines = 162;

// Reads the common block and, for kind "G", the game block into the state.
// A failed read is reported ("Error Test") and keeps what was read before it.
// Tag states the game cannot hold are mended, with a message; an equipment
// file keeps the world in hand's "not hunted here" marks and drops its own.
// Returns false when the read failed.
bool LoadGameFile(GameState& gs, Messages& msg, const QString& gamePath, const QString& kind);

// The file's text exactly as it is written.
QByteArray GameFileText(const GameState& gs, const QString& kind);

// Writes the file through a temporary file in the same folder renamed over
// the old one, so a failed write never destroys an existing save. Raises a
// RuntimeError (61 Disk full, 70 Permission denied, 76 Path not found ...).
void WriteGameFile(const GameState& gs, const QString& gamePath, const QString& kind);
// The same way for any file of the saved-games folder (a host path): the
// bytes go to a temporary file beside it, are synced to disk and renamed over it.
void WriteFileAtomically(const QString& path, const QByteArray& data);

// InstallDir & NAME & SaveExt & kind.
QString SaveFilePath(const GameState& gs, const QString& name, const QString& kind);

// The saved names of a kind in the installation folder, folded as a typed
// name is (CleanSaveName), sorted, each once: only files whose names the save
// panel could have written (IsValidSaveName and the kind's ending), so that a
// stray file never leads a load or a delete elsewhere. A link is no saved
// file: it could lead a load or a save out of the folder.
QStringList ListSavedNames(const GameState& gs, const QString& kind);

// The file a listed name stands for, in the form of SaveFilePath: the file
// saved under exactly that name, else the first (by file name) whose name
// folds to it (a save of an earlier build, "STRAßE.RWG" for STRASSE). Empty
// when there is none; a link is never taken.
QString FindSaveFile(const GameState& gs, const QString& name, const QString& kind);
// True when an entry that folds to the name is a link (a save there is refused).
bool SaveNameIsLink(const GameState& gs, const QString& name, const QString& kind);

// Deletes a saved file; a file already gone is no error. Raises a
// RuntimeError (70 Permission denied for a read-only folder).
void DeleteGameFile(const QString& gamePath);

// The "Error Test" text of a failed save or delete, with what to do about a
// read-only folder or a full disk.
QString SaveFileProblemText(const RuntimeError& e, const QString& hostFile);

// A save name has at most 128 characters and, with its ending (".RWG"), must
// be a file name the file system takes: at most 255 bytes, which 128 Cyrillic
// or Chinese letters are not.
inline constexpr int kMaxSaveNameLength = 128;
inline constexpr int kMaxSaveNameBytes = 255 - 4;
bool SaveNameFits(const QString& name);
// A save name holds only letters, digits and blanks, none at either end, and fits.
bool IsValidSaveName(const QString& name);
// The longest front part of a name that fits.
QString FitSaveName(QString name);
// The one folding of save names: the whole text in capitals, only the
// characters a save name may hold, no blanks at either end, cut to fit.
// Typed names are cleaned once, on the way in; listed file names the same way.
QString CleanSaveName(const QString& typed);

// A save killed half way leaves its temporary file (".rwsave-" and six
// letters or digits) in the installation folder, or an unfinished kept copy
// in its backups folder; start-up removes those. Returns how many were removed.
int RemoveStaleSaveTemporaries(const QString& installHostDir);

}  // namespace rw

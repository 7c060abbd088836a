#pragma once
// The game menu's rules, free of widgets: what the menu offers when it
// opens, the file panel's save, load and delete of games ("G") and
// equipment sets ("E") with their questions and reports, and the menu's
// restart, quit, return and cancel. The menu screen reads its controls,
// asks these, and shows what they tell; how the menu ended is in FlowState.
#include "core/backups.h"
#include "core/game_state.h"
#include "core/hunt/shot_card.h"
#include "core/services.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rw {

// What the file panel needs shown in the middle of a flow.
class FilePanelView {
public:
    virtual ~FilePanelView() = default;
    // A file was saved under a name not listed: the list shows it, selected.
    virtual void listSavedName(const QString& name) = 0;
    // A game was loaded: the hunt screen's clock shows its day and time.
    virtual void refreshClock() = 0;
};

enum class SaveOutcome {
    NoName,    // nothing to save under: the player is asked for a name
    Refused,   // the name is a link in the saved-games folder
    Kept,      // the player said No to overwriting
    Failed,    // the write failed ("Error Test")
    Saved,
};

enum class LoadOutcome {
    NoneSelected,  // the list is empty or no name is selected
    Gone,          // the file is no longer there: the list is to show what is
    Failed,        // the file is damaged ("Error Test"); the game in hand stays
    Loaded,        // the game in hand is the loaded one; the menu ends
};

enum class DeleteOutcome {
    NoneSelected,
    Cancelled,
    Done,  // deleted, or reported when it could not be: the list is to show what is there
};

// The name box: the text a key puts in, the letter in capitals, when a save
// name may hold it (letters, digits, blanks) and the name with it in place
// of `replaced` characters at `at` still fits; empty when it puts nothing in.
QString SaveNameKeyText(const QString& name, int at, int replaced, const QString& keyText);

// The player closed the hunt screen's or world selection's window: asks
// whether the program is to end; true when he says Yes.
bool ConfirmExitProgram(Messages& messages);

class GameMenu {
public:
    GameMenu(GameState& gs, Messages& messages, FilePanelView& view);

    // The panel's kind of file: "G" or "E".
    QString Kind = QStringLiteral("G");

    // Opened from world selection, the menu opens on the game load panel.
    bool opensOnLoadPanel() const;
    // The load button of a kind is offered only when there is one to load.
    bool offersLoad(const QString& kind) const;
    // The saved names of the panel's kind.
    QStringList savedNames() const;
    // The name the save panel suggests: the hunter's, in capitals, cut to fit.
    QString suggestedName() const;
    // "Game" or "Equipment".
    QString kindWord() const;
    // The listed name that names a file of the folder: the selected text,
    // empty when nothing is selected or it is no name the panel could write.
    static QString loadableName(const QString& selectedText);

    // Saves under the typed name (cleaned once, here), asking before
    // replacing a listed file.
    SaveOutcome save(const QString& typed);
    // Loads the selected name (from loadableName) of a list of `listed` names.
    LoadOutcome load(int listed, const QString& name);
    // Deletes the selected name after asking. Its kept copies stay in the
    // backups folder (a later save under the name rolls on from them).
    DeleteOutcome remove(const QString& name);

    // --- older copies of a save ----------------------------------------------
    // Every save keeps its last versions (core/backups.h). A save that failed
    // to load offers "Restore an older copy" while the game keeps a copy of it.
    bool offersRestore(const QString& name) const;
    // The same for a selected save whose file cannot be read (`fileReads`
    // false, as the panel found when it listed it), before any load of it:
    // its copies are offered as after a failed load. A file that reads
    // offers nothing new.
    bool offerRestoreOf(const QString& name, bool fileReads);
    // The copies of the save that failed to load as the list shows them
    // (when each was kept, and what it holds): its versions newest first,
    // then the damaged files set aside by earlier restores. `suggested`
    // gets the row of the newest copy that loads (0 when none does).
    QStringList restoreChoices(int* suggested = nullptr) const;
    // Puts copy `index` of restoreChoices() in the save's place (the damaged
    // file is kept as a copy too) and tells what was done; the save is then
    // loaded as any other. False when nothing was changed (told why).
    bool restore(int index);
    // The panels offer Delete until a delete leaves no name of the kind; then
    // not again while this menu is open.
    bool offersDelete() const { return !m_deleteRetired; }

    // The menu's commands that end it; true when it ends.
    bool restart();
    bool quitGame();
    void returnToGame();
    // Cancel in a file panel: back to the menu (false), or, opened from
    // world selection, the menu ends (true).
    bool cancel();

    // The hunt journal's lines, by day (core/hunt/hunt_journal.h).
    QList<JournalLine> journalLines() const { return JournalLines(m_gs.Journal); }
    // The shot card of a journal entry, made again from what it kept; none
    // for a line that is no shot (a day's heading, another event).
    std::optional<ShotCard> shotCard(int entry) const;
    // The host path of a card's clip ("" when it has none).
    QString shotCardClip(const ShotCard& card) const;

private:
    QString fileEnding() const;
    bool isGameKind() const;
    // A saved game's journal goes beside it; only a game ("G") has one.
    void saveJournal(const QString& gamePath);
    DeleteOutcome finishDelete();
    // Notes a save that does not load and the copies kept of it.
    void noteFailedLoad(const QString& name, const QString& hostFile);
    // The side files of the panel's kind ("JOHN.RWJ" for a game).
    QStringList sideNames(const QString& hostFile) const;

    // The save that failed to load last, and its copies then.
    struct FailedLoad {
        QString name, kind, hostFile;
        QList<KeptCopy> copies;
    };
    FailedLoad m_failed;

    GameState& m_gs;
    Messages& m_messages;
    FilePanelView& m_view;
    bool m_deleteRetired = false;
};

}  // namespace rw

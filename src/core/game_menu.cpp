#include "core/game_menu.h"

#include "core/save_details.h"

#include "core/backups.h"
#include "core/file_report.h"
#include "core/hunt/hunt_journal.h"
#include "core/names.h"
#include "core/paths.h"
#include "core/saved_game.h"
#include "core/text_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace rw {

namespace {
// A copy is read to tell what it holds; what it would say goes nowhere.
class QuietMessages : public Messages {
public:
    int show(const QString&, int, const QString&) override { return mb::OK; }
};
}  // namespace

QString SaveNameKeyText(const QString& name, int at, int replaced, const QString& keyText)
{
    if (keyText.size() != 1 || !(keyText[0].isLetterOrNumber() || keyText[0] == QLatin1Char(' ')))
        return {};
    // A letter is taken only while the name stays one the file system takes
    // (128 characters, fewer of some alphabets).
    const QString letter = keyText.toUpper();
    QString after = name;
    after.replace(at, replaced, letter);
    if (name.size() - replaced < kMaxSaveNameLength && SaveNameFits(after))
        return letter;
    return {};
}

bool ConfirmExitProgram(Messages& messages)
{
    return messages.show(QStringLiteral("Do you want to exit the program."), mb::YesNo | mb::Critical, QStringLiteral("Quit Program"))
           != mb::No;
}

GameMenu::GameMenu(GameState& gs, Messages& messages, FilePanelView& view) : m_gs(gs), m_messages(messages), m_view(view) {}

bool GameMenu::opensOnLoadPanel() const { return m_gs.FlowState == flow::Postcard; }

bool GameMenu::offersLoad(const QString& kind) const { return !ListSavedNames(m_gs, kind).isEmpty(); }

QStringList GameMenu::savedNames() const { return ListSavedNames(m_gs, Kind); }

QString GameMenu::suggestedName() const { return FitSaveName(m_gs.HunterName.trimmed().left(kMaxSaveNameLength).toUpper()); }

QString GameMenu::kindWord() const
{
    return Kind == QLatin1String("G") ? QStringLiteral("Game") : QStringLiteral("Equipment");
}

QString GameMenu::fileEnding() const { return m_gs.SaveExt + Kind; }

bool GameMenu::isGameKind() const { return Kind.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0; }

std::optional<ShotCard> GameMenu::shotCard(int entry) const
{
    if (entry < 0 || entry >= m_gs.Journal.size() || m_gs.Journal[entry].kind != JournalKind::Shot)
        return std::nullopt;
    return ShotCardOf(m_gs, m_gs.Journal[entry]);
}

QString GameMenu::shotCardClip(const ShotCard& card) const
{
    const QString file = ShotCardClipFile(m_gs, card);
    return file.isEmpty() ? QString() : hostPath(file);
}

void GameMenu::saveJournal(const QString& gamePath)
{
    // The game is saved already: a journal that cannot be written is told,
    // and the save stands.
    if (!isGameKind())
        return;
    try {
        WriteJournalFor(m_gs, gamePath);
    } catch (const RuntimeError& e) {
        m_messages.show(QStringLiteral("The game is saved, but its hunt journal could not be written.\r\n")
                            + SaveFileProblemText(e, hostPath(JournalPathFor(gamePath))),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Hunt journal"));
    }
}

QString GameMenu::loadableName(const QString& selectedText)
{
    // Every listed name is one the panel could have written (no blanks at
    // either end, no separators), so it names a file in the installation
    // folder and nowhere else.
    return IsValidSaveName(selectedText) ? selectedText : QString();
}

SaveOutcome GameMenu::save(const QString& typed)
{
    // Pasted text is cleaned too: only letters, digits and blanks ever reach
    // the file name, and blanks at either end are dropped here, once, so the
    // name saved is the name listed, loaded and deleted.
    const QString name = CleanSaveName(typed);
    if (name.isEmpty()) {
        m_messages.show(QStringLiteral("You must enter a Save name"), mb::OKOnly, QStringLiteral("Enter a Save Name"));
        return SaveOutcome::NoName;
    }
    // A save under a listed name replaces the file listed (one an earlier
    // build wrote may spell the name another way); a new name gets its own.
    const QString found = FindSaveFile(m_gs, name, Kind);
    const bool exists = !found.isEmpty();
    const QString path = exists ? found : SaveFilePath(m_gs, name, Kind);
    if (!exists && SaveNameIsLink(m_gs, name, Kind)) {
        // The game never writes through a link: it could lead anywhere.
        m_messages.show(QStringLiteral("%1 in the saved-games folder is a link to another file, and the game does not "
                                       "save through links.\r\nChoose another name, or remove the link.")
                            .arg(name + fileEnding()),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Save game"));
        return SaveOutcome::Refused;
    }
    if (exists) {
        const int answer = m_messages.show(QStringLiteral("Save game Already Exists.\n\rOverwrite game?"), mb::YesNo,
                                           QStringLiteral("Save game exists"));
        if (answer == mb::No)
            return SaveOutcome::Kept;
    }
    // The new version is kept first, whole, with its journal: a save stopped
    // at any moment leaves the file as it was before or after the save, and
    // its kept copies whole.
    const QString host = hostPath(path);
    QList<KeptFile> version{{QFileInfo(host).fileName(), GameFileText(m_gs, Kind)}};
    if (isGameKind())
        version.append({QFileInfo(JournalPathFor(host)).fileName(), JournalFileText(m_gs.Journal)});
    std::optional<RuntimeError> notKept;
    try {
        KeepVersion(host, version);
    } catch (const RuntimeError& e) {
        notKept = e;
    }
    try {
        WriteFileAtomically(host, version.first().bytes);
    } catch (const RuntimeError& e) {
        m_messages.show(SaveFileProblemText(e, host), mb::OKOnly, QStringLiteral("Error Test"));
        return SaveOutcome::Failed;
    }
    saveJournal(path);
    if (notKept)
        m_messages.show(QStringLiteral("The %1 is saved, but no backup copy of it could be kept.\r\n").arg(kindWord().toLower())
                            + SaveFileProblemText(*notKept, BackupsFolderOf(host).chopped(1)),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Save game"));
    if (!exists)
        m_view.listSavedName(name);
    m_messages.show(kindWord() + QStringLiteral(" Saved."), mb::OKOnly, QStringLiteral("SAVED"));
    return SaveOutcome::Saved;
}

LoadOutcome GameMenu::load(int listed, const QString& name)
{
    if (listed == 0) {
        m_messages.show(QStringLiteral("No Save Game Selected."), mb::OKOnly, QStringLiteral("Select Save Game"));
        return LoadOutcome::NoneSelected;
    }
    if (name.isEmpty()) {
        m_messages.show(QStringLiteral("You must select a save game."), mb::OKOnly, QStringLiteral("Select a save game"));
        return LoadOutcome::NoneSelected;
    }
    const QString path = FindSaveFile(m_gs, name, Kind);
    if (path.isEmpty()) {
        // Gone since the list was made (or only a link is left).
        reportFileError(m_messages, RuntimeError(err::FileNotFound), QDir::toNativeSeparators(hostPath(SaveFilePath(m_gs, name, Kind))));
        return LoadOutcome::Gone;
    }
    // The file is read into a copy: a damaged file is reported ("Error
    // Test") and the game in hand stays as it was.
    GameState loaded = m_gs;
    const QString host = hostPath(path);
    if (!LoadGameFile(loaded, m_messages, path, Kind)) {
        noteFailedLoad(name, host);
        return LoadOutcome::Failed;
    }
    m_failed = {};
    // The journal that belongs to this very file (a save stopped between the
    // two leaves it in the newest kept copy).
    if (isGameKind()) {
        const QString from = ConsistentMainFile(host, QFileInfo(JournalPathFor(host)).fileName());
        LoadJournalFor(loaded, m_messages, from);
        // A journal beside the game that does not read is told even so: the
        // kept copy stood in for it.
        QList<JournalEntry> live;
        QString problem;
        QFile liveJournal(JournalPathFor(host));
        if (from != host && liveJournal.exists()
            && !(liveJournal.open(QIODevice::ReadOnly) && ParseJournal(liveJournal.readAll(), live, &problem)))
            m_messages.show(QStringLiteral("The hunt journal %1 could not be read (%2).\r\nThe game is loaded with the copy "
                                           "of its journal the game kept in\r\n%3")
                                .arg(QDir::toNativeSeparators(liveJournal.fileName()), problem,
                                     QDir::toNativeSeparators(QFileInfo(from).absolutePath())),
                            mb::OKOnly | mb::Exclamation, QStringLiteral("Hunt journal"));
    }
    m_gs = std::move(loaded);
    m_view.refreshClock();
    m_messages.show(kindWord() + QStringLiteral(" Loaded."), mb::OKOnly, QStringLiteral("LOADED"));
    m_gs.FlowState = flow::Loaded;
    return LoadOutcome::Loaded;
}

DeleteOutcome GameMenu::remove(const QString& name)
{
    if (name.isEmpty()) {
        m_messages.show(QStringLiteral("You Must Select a savegame to Delete."), mb::Exclamation | mb::OKOnly,
                        QStringLiteral("Select save game"));
        return DeleteOutcome::NoneSelected;
    }
    if (m_messages.show(QStringLiteral("Delete save game ") + name + QStringLiteral("?"), mb::Exclamation | mb::OKCancel,
                        QStringLiteral("Delete save game"))
        == mb::Cancel)
        return DeleteOutcome::Cancelled;
    const QString path = FindSaveFile(m_gs, name, Kind);
    if (!path.isEmpty()) {
        try {
            DeleteGameFile(path);
        } catch (const RuntimeError& e) {
            m_messages.show(SaveFileProblemText(e, hostPath(path)), mb::OKOnly | mb::Exclamation, QStringLiteral("Error Test"));
            return finishDelete();
        }
        if (isGameKind()) {
            const QString journal = JournalPathFor(path);
            try {
                DeleteGameFile(journal);
            } catch (const RuntimeError& e) {
                m_messages.show(SaveFileProblemText(e, hostPath(journal)), mb::OKOnly | mb::Exclamation, QStringLiteral("Error Test"));
            }
        }
    }
    return finishDelete();
}

QStringList GameMenu::sideNames(const QString& hostFile) const
{
    if (!isGameKind())
        return {};
    return {QFileInfo(JournalPathFor(hostFile)).fileName()};
}

void GameMenu::noteFailedLoad(const QString& name, const QString& hostFile)
{
    // The versions first, newest first; then the damaged files set aside.
    QList<KeptCopy> copies = KeptCopiesOf(hostFile);
    std::stable_partition(copies.begin(), copies.end(), [](const KeptCopy& c) { return !c.setAside; });
    m_failed = {name, Kind, hostFile, copies};
}

bool GameMenu::offersRestore(const QString& name) const
{
    return !name.isEmpty() && m_failed.name == name && m_failed.kind == Kind && !m_failed.copies.isEmpty();
}

bool GameMenu::offerRestoreOf(const QString& name, bool fileReads)
{
    if (name.isEmpty() || offersRestore(name))
        return !name.isEmpty();
    if (fileReads)
        return false;
    const QString path = FindSaveFile(m_gs, name, Kind);
    if (path.isEmpty())
        return false;
    noteFailedLoad(name, hostPath(path));
    return offersRestore(name);
}

QStringList GameMenu::restoreChoices(int* suggested) const
{
    QStringList out;
    if (suggested)
        *suggested = 0;
    bool found = false;
    const QString main = QFileInfo(m_failed.hostFile).fileName();
    for (const KeptCopy& c : m_failed.copies) {
        const QString when = KeptTimeText(c.kept);
        if (c.setAside) {
            out << QStringLiteral("Set aside %1: the file that would not load").arg(when);
            continue;
        }
        GameState probe = m_gs;
        QuietMessages quiet;
        if (!LoadGameFile(probe, quiet, c.file(main), m_failed.kind)) {
            out << QStringLiteral("Kept %1: damaged too").arg(when);
            continue;
        }
        if (suggested && !std::exchange(found, true))
            *suggested = int(out.size());
        const bool game = m_failed.kind.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0;
        out << (game ? QStringLiteral("Kept %1: %2, %3").arg(when, dayTimeText(probe.GameTime), SavedPlaceText(probe))
                     : QStringLiteral("Kept %1: $%2").arg(when).arg(int(probe.Money)));
    }
    return out;
}

bool GameMenu::restore(int index)
{
    if (index < 0 || index >= m_failed.copies.size())
        return false;
    const QString title = QStringLiteral("Restore an older copy");
    const KeptCopy copy = m_failed.copies[index];
    const QString host = m_failed.hostFile;
    try {
        RestoreKeptCopy(host, sideNames(host), copy);
    } catch (const RuntimeError& e) {
        m_messages.show(QStringLiteral("The copy could not be put in place; nothing has been changed.\r\n")
                            + SaveFileProblemText(e, host),
                        mb::OKOnly | mb::Exclamation, title);
        return false;
    }
    m_messages.show(QStringLiteral("The copy of %1 kept %2 is in its place now.\r\n"
                                   "The file that would not load is kept among its copies in\r\n%3\r\n"
                                   "Choose LOAD to load it.")
                        .arg(m_failed.name, KeptTimeText(copy.kept), QDir::toNativeSeparators(BackupsFolderOf(host).chopped(1))),
                    mb::OKOnly | mb::Information, title);
    m_failed = {};
    return true;
}

DeleteOutcome GameMenu::finishDelete()
{
    if (savedNames().isEmpty())
        m_deleteRetired = true;
    return DeleteOutcome::Done;
}

bool GameMenu::restart()
{
    if (m_messages.show(QStringLiteral("Do you want to restart game?"), mb::YesNo, QStringLiteral("Restart Game")) != mb::Yes)
        return false;
    m_gs.FlowState = flow::Restart;
    return true;
}

bool GameMenu::quitGame()
{
    if (m_messages.show(QStringLiteral("Do you want to quit the game?"), mb::YesNo, QStringLiteral("Quit Game")) != mb::Yes)
        return false;
    m_gs.FlowState = flow::QuitGame;
    return true;
}

void GameMenu::returnToGame() { m_gs.FlowState = flow::GoBack; }

bool GameMenu::cancel()
{
    if (m_gs.FlowState != flow::Postcard)
        return false;
    m_gs.FlowState = flow::Cancel;
    return true;
}

}  // namespace rw

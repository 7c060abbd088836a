#include "files/filer.h"

#include "core/file_report.h"
#include "core/names.h"
#include "core/paths.h"
#include "core/saved_game.h"
#include "core/text_format.h"
#include "platform/widgets/picture_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <initializer_list>
#include <utility>

namespace rw {

namespace {
const QString kLineBreak = QStringLiteral("\n\r");

// The type of a control at the 1024 design; the screen's scaler keeps it in
// step with the window (a type set in a style sheet would stay one size).
QFont designFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

PictureButton* button(const QString& caption)
{
    auto* b = new PictureButton(caption);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}
}  // namespace

QString AboutText1()
{
    const QStringList lines = {
        QStringLiteral("Ridgewild is owned by its makers. All rights reserved."),
        QStringLiteral(RIDGEWILD_VERSION_TEXT),
        QStringLiteral("Developed by Corvane Software"),
        QStringLiteral("Published by Brightfen Interactive"),
        QString(),
        QStringLiteral("Game design: the Ridgewild team"),
        QStringLiteral("Programming: the Ridgewild team"),
        QStringLiteral("Voices: spoken by the content build"),
        QStringLiteral("Sound: synthesised by the content build"),
        QString(),
        QStringLiteral("Pictures, video and landscapes: drawn by the Ridgewild content generator"),
    };
    return lines.join(kLineBreak);
}

QString AboutText2()
{
    const QStringList lines = {
        QStringLiteral("Thanks to every hunter-education instructor who teaches safe and ethical hunting,"),
        QStringLiteral("and to the wardens and landowners who keep the wild country open."),
        QString(),
        QStringLiteral("Dedicated to everyone who has sat still at first light and waited."),
    };
    return lines.join(kLineBreak);
}

Filer::Filer(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QStringLiteral("mainmnu.bmp"), kFullScreenDesign)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    MainLab = put(new QLabel, QRect(212, 120, 600, 44));
    MainLab->setAlignment(Qt::AlignCenter);
    MainLab->setStyleSheet(QStringLiteral("QLabel { color: #f4ecd8; background: rgba(30,24,16,170); border-radius: 6px; }"));
    MainLab->setFont(designFont(QStringLiteral("DejaVu Serif"), 20, true));

    const int left = 262, right = 522, w = 240, h = 46, top = 190, step = 58;
    Loadgamebut = put(button(QStringLiteral("Load Game")), QRect(left, top, w, h));
    Savegamebut = put(button(QStringLiteral("Save Game")), QRect(left, top + step, w, h));
    Loadequipbut = put(button(QStringLiteral("Load Equipment")), QRect(left, top + 2 * step, w, h));
    Saveequipbut = put(button(QStringLiteral("Save Equipment")), QRect(left, top + 3 * step, w, h));
    Aboutbox = put(button(QStringLiteral("About")), QRect(left, top + 4 * step, w, h));
    btnHelp = put(button(QStringLiteral("Help")), QRect(left, top + 5 * step, w, h));
    Pausegame = put(button(QStringLiteral("Pause Game")), QRect(right, top, w, h));
    Resgamebut = put(button(QStringLiteral("New Game")), QRect(right, top + step, w, h));
    Exitgamebut = put(button(QStringLiteral("Exit Game")), QRect(right, top + 2 * step, w, h));
    Returnbut = put(button(QStringLiteral("Return to Game")), QRect(right, top + 3 * step, w, h));
    btnCorvane = put(button(QStringLiteral("Corvane")), QRect(right, top + 4 * step, w, h));
    btnFallowmere = put(button(QStringLiteral("Fallowmere")), QRect(right, top + 5 * step, w, h));

    List1 = put(new QListWidget, QRect(262, 180, 500, 330));
    List1->setStyleSheet(QStringLiteral("QListWidget { background: #f7f1e1; color: #2a2016; }"));
    List1->setFont(designFont(QStringLiteral("DejaVu Sans"), 14, false));
    Usename = put(new QLineEdit, QRect(262, 522, 500, 38));
    Usename->setStyleSheet(QStringLiteral("QLineEdit { background: #fffdf6; color: #2a2016; }"));
    Usename->setFont(designFont(QStringLiteral("DejaVu Sans"), 14, false));
    Usename->installEventFilter(this);
    LoadOK = put(button(QStringLiteral("LOAD")), QRect(262, 580, 160, h));
    SaveOK = put(button(QStringLiteral("SAVE")), QRect(262, 580, 160, h));
    deluser = put(button(QStringLiteral("Delete")), QRect(432, 580, 160, h));
    Cancelbut = put(button(QStringLiteral("Cancel")), QRect(602, 580, 160, h));

    connect(Loadgamebut, &QAbstractButton::clicked, this, &Filer::Loadgamebut_Click);
    connect(Loadequipbut, &QAbstractButton::clicked, this, &Filer::loadequipbut_Click);
    connect(Savegamebut, &QAbstractButton::clicked, this, &Filer::Savegamebut_Click);
    connect(Saveequipbut, &QAbstractButton::clicked, this, &Filer::saveequipbut_Click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Filer::List1_Click);
    // A click on the name already highlighted fills the name box again too
    // (after a No to "Overwrite game?", say), which a selection change never reports.
    connect(List1, &QListWidget::itemClicked, this, &Filer::List1_Click);
    connect(SaveOK, &QAbstractButton::clicked, this, &Filer::Saveok_Click);
    connect(LoadOK, &QAbstractButton::clicked, this, &Filer::LoadOK_Click);
    connect(deluser, &QAbstractButton::clicked, this, &Filer::Deluser_Click);
    connect(Pausegame, &QAbstractButton::clicked, this, &Filer::Pausegame_Click);
    connect(Resgamebut, &QAbstractButton::clicked, this, &Filer::Resgamebut_Click);
    connect(Exitgamebut, &QAbstractButton::clicked, this, &Filer::Exitgamebut_Click);
    connect(Returnbut, &QAbstractButton::clicked, this, &Filer::Returnbut_Click);
    connect(Cancelbut, &QAbstractButton::clicked, this, &Filer::Cancelbut_Click);
    connect(btnHelp, &QAbstractButton::clicked, this, &Filer::btnHelp_Click);
    connect(btnFallowmere, &QAbstractButton::clicked, this, &Filer::btnFallowmere_Click);
    connect(btnCorvane, &QAbstractButton::clicked, this, &Filer::btnCorvane_Click);
    connect(Aboutbox, &QAbstractButton::clicked, this, &Filer::Aboutbox_Click);

    Form_Load();
}

void Filer::Form_Load()
{
    placeFullScreen();
    resetbuttons();
    MainLab->setText(QStringLiteral("Select Item"));
    if (gs().FlowState != flow::Postcard) {
        if (ListSavedNames(gs(), QStringLiteral("G")).isEmpty())
            Loadgamebut->hide();
        if (ListSavedNames(gs(), QStringLiteral("E")).isEmpty())
            Loadequipbut->hide();
    } else {
        Loadgamebut_Click();
    }
    closeMenuGaps();
    QApplication::restoreOverrideCursor();
}

void Filer::closeMenuGaps()
{
    // The left column closes up over the load buttons that have nothing to load.
    const int left = 262, w = 240, h = 46, top = 190, step = 58;
    int row = 0;
    for (QWidget* b : std::initializer_list<QWidget*>{Loadgamebut, Savegamebut, Loadequipbut, Saveequipbut, Aboutbox, btnHelp}) {
        if (b->isHidden())
            continue;
        scaler().place(b, QRect(left, top + row * step, w, h));
        ++row;
    }
}

void Filer::ClearMainbuttons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Loadgamebut, Loadequipbut, Savegamebut, Saveequipbut, Aboutbox, Pausegame, Resgamebut, Exitgamebut, Returnbut, btnCorvane, btnFallowmere, btnHelp})
        w->hide();
}

void Filer::resetbuttons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Loadgamebut, Loadequipbut, Savegamebut, Saveequipbut, Aboutbox, btnHelp})
        w->show();
    LoadOK->hide();
    SaveOK->hide();
    Usename->hide();
    Cancelbut->hide();
    deluser->hide();
    Resgamebut->show();
    Exitgamebut->show();
    Returnbut->show();
    List1->clear();
    List1->hide();
    Pausegame->show();
    MainLab->setText(QStringLiteral("Select Item"));
    btnCorvane->show();
    btnFallowmere->show();
    closeMenuGaps();
}

void Filer::listSaved()
{
    List1->clear();
    List1->addItems(ListSavedNames(gs(), Kind));
}

void Filer::showPanelDelete()
{
    deluser->setVisible(!m_deleteRetired);
}

void Filer::openLoadPanel(const QString& kind, const QString& prompt)
{
    List1->show();
    LoadOK->show();
    Cancelbut->show();
    MainLab->setText(prompt);
    ClearMainbuttons();
    Kind = kind;
    listSaved();
    showPanelDelete();
    List1->setFocus();
}

void Filer::openSavePanel(const QString& kind, const QString& prompt)
{
    MainLab->setText(prompt);
    Kind = kind;
    Usename->show();
    Cancelbut->show();
    SaveOK->show();
    List1->show();
    ClearMainbuttons();
    Usename->setText(FitSaveName(gs().HunterName.trimmed().left(kMaxSaveNameLength).toUpper()));
    Usename->selectAll();
    m_prefilled = !Usename->text().isEmpty();
    Usename->setFocus();
    listSaved();
    showPanelDelete();
}

void Filer::Loadgamebut_Click() { openLoadPanel(QStringLiteral("G"), QStringLiteral("Select a game to load")); }
void Filer::loadequipbut_Click() { openLoadPanel(QStringLiteral("E"), QStringLiteral("Select equipment to load")); }
void Filer::Savegamebut_Click() { openSavePanel(QStringLiteral("G"), QStringLiteral("Enter a Save game Name")); }
void Filer::saveequipbut_Click() { openSavePanel(QStringLiteral("E"), QStringLiteral("Enter a Save Equipment Name")); }

void Filer::List1_Click()
{
    if (List1->count() > 0 && List1->currentItem()) {
        Usename->setText(List1->currentItem()->text().trimmed());
        m_prefilled = false;
    }
}

QString Filer::kindWord() const
{
    return Kind == QLatin1String("G") ? QStringLiteral("Game") : QStringLiteral("Equipment");
}

bool Filer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Usename && m_prefilled) {
        // The hunter's name stands selected until the player's first key
        // replaces it: a focus that went away and came back (another window,
        // a box that opened by itself) does not leave it to be typed after.
        // A click into the name places the cursor on purpose.
        if (event->type() == QEvent::MouseButtonPress || Usename->text().isEmpty())
            m_prefilled = false;
        else if (event->type() == QEvent::FocusIn)
            Usename->selectAll();
    }
    // Only letters, digits and blanks reach the save name, as capitals.
    if (watched == Usename && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (std::exchange(m_prefilled, false)) {
            const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                               || (key->text().size() == 1 && key->text()[0].isPrint());
            if (edits)
                Usename->selectAll();
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Saveok_Click();
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
            || key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Delete
            || key->key() == Qt::Key_Tab)
            return false;
        const QString text = key->text();
        if (text.size() == 1 && (text[0].isLetterOrNumber() || text[0] == ' ') && !(key->modifiers() & Qt::ControlModifier)) {
            // A letter is taken only while the name stays one the file
            // system takes (128 characters, fewer of some alphabets).
            QString after = Usename->text();
            const int at = Usename->hasSelectedText() ? Usename->selectionStart() : Usename->cursorPosition();
            after.replace(at, Usename->selectedText().size(), text.toUpper());
            if (Usename->text().size() - Usename->selectedText().size() < kMaxSaveNameLength && SaveNameFits(after))
                Usename->insert(text.toUpper());
            return true;
        }
        return true;
    }
    return GameDialog::eventFilter(watched, event);
}

void Filer::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves an open file panel as Cancel does, and the menu as Return
    // does; Enter presses the panel's OK.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (Cancelbut->isVisible())
            Cancelbut_Click();
        else if (Returnbut->isVisible())
            Returnbut_Click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (LoadOK->isVisible())
            LoadOK_Click();
        else if (SaveOK->isVisible())
            Saveok_Click();
        return;
    default:
        GameDialog::keyPressEvent(event);
    }
}

void Filer::Saveok_Click()
{
    // Pasted text is cleaned too: only letters, digits and blanks ever reach
    // the file name, and blanks at either end are dropped here, once, so the
    // name saved is the name listed, loaded and deleted.
    const QString name = CleanSaveName(Usename->text());
    Usename->clear();
    if (name.isEmpty()) {
        ctx().messages.show(QStringLiteral("You must enter a Save name"), mb::OKOnly, QStringLiteral("Enter a Save Name"));
        Usename->setFocus();
        return;
    }
    // A save under a listed name replaces the file listed (one an earlier
    // build wrote may spell the name another way); a new name gets its own.
    const QString found = FindSaveFile(gs(), name, Kind);
    const bool exists = !found.isEmpty();
    const QString path = exists ? found : SaveFilePath(gs(), name, Kind);
    if (!exists && SaveNameIsLink(gs(), name, Kind)) {
        // The game never writes through a link: it could lead anywhere.
        ctx().messages.show(QStringLiteral("%1 in the saved-games folder is a link to another file, and the game does not "
                                           "save through links.\r\nChoose another name, or remove the link.")
                                .arg(name + fileEnding(Kind)),
                            mb::OKOnly | mb::Exclamation, QStringLiteral("Save game"));
        Usename->setFocus();
        return;
    }
    if (exists) {
        const int answer = ctx().messages.show(QStringLiteral("Save game Already Exists.\n\rOverwrite game?"), mb::YesNo,
                                               QStringLiteral("Save game exists"));
        if (answer == mb::No) {
            Usename->setFocus();
            return;
        }
    }
    try {
        WriteGameFile(gs(), path, Kind);
    } catch (const RuntimeError& e) {
        ctx().messages.show(SaveFileProblemText(e, hostPath(path)), mb::OKOnly, QStringLiteral("Error Test"));
        return;
    }
    if (!exists) {
        List1->addItem(name);
        List1->setCurrentRow(List1->count() - 1);
    }
    ctx().messages.show(kindWord() + QStringLiteral(" Saved."), mb::OKOnly, QStringLiteral("SAVED"));
    resetbuttons();
}

QString Filer::fileEnding(const QString& kind) const { return gs().SaveExt + kind; }

void Filer::LoadOK_Click()
{
    if (List1->count() == 0) {
        ctx().messages.show(QStringLiteral("No Save Game Selected."), mb::OKOnly, QStringLiteral("Select Save Game"));
        return;
    }
    const QString name = selectedName();
    if (name.isEmpty()) {
        ctx().messages.show(QStringLiteral("You must select a save game."), mb::OKOnly, QStringLiteral("Select a save game"));
        return;
    }
    const QString path = FindSaveFile(gs(), name, Kind);
    if (path.isEmpty()) {
        // Gone since the list was made (or only a link is left): the list
        // shows again what is there.
        reportFileError(ctx().messages, RuntimeError(err::FileNotFound),
                        QDir::toNativeSeparators(hostPath(SaveFilePath(gs(), name, Kind))));
        relist();
        return;
    }
    // The file is read into a copy: a damaged file is reported ("Error
    // Test"), the game in hand stays as it was and the panel stays open.
    GameState loaded = gs();
    if (!LoadGameFile(loaded, ctx().messages, path, Kind))
        return;
    gs() = std::move(loaded);
    if (ctx().refreshClock)
        ctx().refreshClock();
    ctx().messages.show(kindWord() + QStringLiteral(" Loaded."), mb::OKOnly, QStringLiteral("LOADED"));
    gs().FlowState = flow::Loaded;
    accept();
}

QString Filer::selectedName() const
{
    // Every listed name is one the panel could have written (no blanks at
    // either end, no separators), so it names a file in the installation
    // folder and nowhere else.
    const QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected() || !IsValidSaveName(item->text()))
        return {};
    return item->text();
}

void Filer::Deluser_Click()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        ctx().messages.show(QStringLiteral("You Must Select a savegame to Delete."), mb::Exclamation | mb::OKOnly,
                            QStringLiteral("Select save game"));
        return;
    }
    if (ctx().messages.show(QStringLiteral("Delete save game ") + name + QStringLiteral("?"), mb::Exclamation | mb::OKCancel,
                            QStringLiteral("Delete save game"))
        == mb::Cancel)
        return;
    const QString path = FindSaveFile(gs(), name, Kind);
    if (!path.isEmpty()) {
        try {
            DeleteGameFile(path);
        } catch (const RuntimeError& e) {
            ctx().messages.show(SaveFileProblemText(e, hostPath(path)), mb::OKOnly | mb::Exclamation, QStringLiteral("Error Test"));
        }
    }
    // The list shows what is on disk: a file that could not be deleted stays
    // listed (and selected), a deleted one is gone.
    relist();
    if (List1->count() == 0) {
        deluser->hide();
        m_deleteRetired = true;
    }
}

void Filer::relist()
{
    const QString current = List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentItem()->text() : QString();
    listSaved();
    const QList<QListWidgetItem*> same = List1->findItems(current, Qt::MatchExactly);
    if (!current.isEmpty() && !same.isEmpty())
        List1->setCurrentItem(same.first());
}

void Filer::Pausegame_Click()
{
    ctx().messages.show(QStringLiteral("Game Paused"), mb::OKOnly, QStringLiteral("Game Paused"));
}

void Filer::Resgamebut_Click()
{
    if (ctx().messages.show(QStringLiteral("Do you want to restart game?"), mb::YesNo, QStringLiteral("Restart Game")) == mb::Yes) {
        gs().FlowState = flow::Restart;
        accept();
    }
}

void Filer::Exitgamebut_Click()
{
    if (ctx().messages.show(QStringLiteral("Do you want to quit the game?"), mb::YesNo, QStringLiteral("Quit Game")) == mb::Yes) {
        gs().FlowState = flow::QuitGame;
        accept();
    }
}

void Filer::Returnbut_Click()
{
    gs().FlowState = flow::GoBack;
    accept();
}

void Filer::Cancelbut_Click()
{
    if (gs().FlowState != flow::Postcard) {
        resetbuttons();
        return;
    }
    gs().FlowState = flow::Cancel;
    accept();
}

void Filer::btnHelp_Click()
{
    // The help opens as F1 does anywhere in the game.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
}

void Filer::btnFallowmere_Click()
{
    if (ctx().webOpener)
        openWebPage(ctx().messages, *ctx().webOpener, this, webPageTarget(WebPage::Fallowmere, gs().ContentRoot, ctx().webAddresses));
}

void Filer::btnCorvane_Click()
{
    if (ctx().webOpener)
        openWebPage(ctx().messages, *ctx().webOpener, this, webPageTarget(WebPage::Developer, gs().ContentRoot, ctx().webAddresses));
}

void Filer::Aboutbox_Click()
{
    ctx().messages.show(AboutText1(), mb::Information | mb::OKOnly, QStringLiteral("About"));
    ctx().messages.show(AboutText2(), mb::Information | mb::OKOnly, QStringLiteral("About"));
}

}  // namespace rw

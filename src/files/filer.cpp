/*
 * Runs the game's full-screen menu and the panels that take its place: loading, saving and
 * deleting games or equipment, restoring older copies, and the journal. Filer holds the widgets
 * and leaves the decisions to m_menu, whose answers tell it whether to stay in a panel, go back to
 * the menu through resetbuttons, or close. Opening a file panel sets m_menu.Kind first; listSaved
 * then reads each file and keeps the results as item data, from which the row painting, the
 * details box and the restore offer work. The controls are made once in the constructor, and
 * changing panels only shows and hides them.
 */
#include "files/filer.h"

#include "files/restore_copy_dialog.h"

#include "core/names.h"
#include "core/save_details.h"
#include "platform/media/media_decoder.h"
#include "platform/widgets/picture_button.h"
#include "shooting/shot_card_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <initializer_list>
#include <utility>

namespace rw {

namespace {
// Line feed first, then carriage return. Both about texts are joined with it, so an empty entry in
// their lists gives a blank line.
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

// A saved name's row: the name as the list has it, and, right of it in a
// quieter tone, the world, day and place (or "cannot read") of its file.
constexpr int kSummaryRole = Qt::UserRole + 1;
// What the details box says of the row's file, and whether the file reads:
// both from the one reading of it when it is listed.
constexpr int kDetailsRole = Qt::UserRole + 2;
constexpr int kReadsRole = Qt::UserRole + 3;
// Works from the item's data alone, so a repaint opens no file. describeRow has to fill the roles
// before the summary can appear.
class SavedNameRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints the background, the highlight and the name, so it must come first
        // or it would cover the summary.
        QStyledItemDelegate::paint(p, option, index);
        const QString summary = index.data(kSummaryRole).toString();
        if (summary.isEmpty())
            return;
        const QFontMetrics fm(option.font);
        // The summary starts three average characters after the name. For example, in a row 480
        // wide with a name 100 wide and an average character of 8, the left edge moves in by 124
        // and the right by 6, leaving 350.
        const QRect r = option.rect.adjusted(fm.horizontalAdvance(index.data().toString()) + 3 * fm.averageCharWidth(), 0, -6, 0);
        // Too narrow for a useful summary. A name wider than the row makes the width negative,
        // which ends here as well.
        if (r.width() < 6 * fm.averageCharWidth())
            return;
        // The view uses the same painter for the rows that follow, so the italic font and the pen
        // must not outlast this row.
        p->save();
        QFont f = option.font;
        f.setItalic(true);
        p->setFont(f);
        p->setPen((option.state & QStyle::State_Selected) ? option.palette.highlightedText().color() : QColor(110, 96, 76));
        // The text is cut to length with the metrics of the italic font it is drawn in, not those
        // of the name's font.
        p->drawText(r, Qt::AlignVCenter | Qt::AlignRight, QFontMetrics(f).elidedText(summary, Qt::ElideRight, r.width()));
        p->restore();
    }
};

// One line of what a saved file holds, for its row.
QString rowSummary(const SaveDetails& d, const QString& kind)
{
    // Tested before the kind, so an unreadable file of either kind gets the same words and its
    // other fields are not used.
    if (!d.readable)
        return QStringLiteral("cannot read");
    if (kind.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0)
        return QStringList{d.world, d.dayAndTime, d.place}.join(QStringLiteral(" \u00b7 "));
    // Any kind other than "G" ends here. Three tags and money of "120" give "3 tags · 120"; an
    // empty tag list gives "no tags" in front.
    return QStringLiteral("%1 \u00b7 %2").arg(d.tags.isEmpty() ? QStringLiteral("no tags") : QStringLiteral("%1 tags").arg(d.tags.size()), d.money);
}

// StrongFocus lets a button take the focus by Tab as well as by a click, so the menu can be worked
// from the keyboard.
PictureButton* button(const QString& caption)
{
    auto* b = new PictureButton(caption);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}
}  // namespace

// Text of the first about box. The version macro must expand to a string literal, because
// QStringLiteral accepts nothing else.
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

// Text of the second about box, which Aboutbox_Click shows after the first.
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

// m_menu receives *this before any control below has been made, so nothing may call back into the
// controls until the constructor body has run.
Filer::Filer(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("mainmnu.bmp"), kFullScreenDesign), m_menu(ctx.gs, ctx.messages, *this)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    MainLab = put(new QLabel, QRect(212, 120, 600, 44));
    MainLab->setAlignment(Qt::AlignCenter);
    MainLab->setStyleSheet(QStringLiteral("QLabel { color: #f4ecd8; background: rgba(30,24,16,170); border-radius: 6px; }"));
    MainLab->setFont(designFont(QStringLiteral("DejaVu Serif"), 20, true));

    // Two columns of seven places, in the 1024 design's coordinates. A step of 58 with a height of
    // 46 leaves 12 between buttons, and the last row starts at 190 + 6 * 58 = 538. closeMenuGaps
    // repeats the left column's numbers, so change both together.
    const int left = 262, right = 522, w = 240, h = 46, top = 190, step = 58;
    Loadgamebut = put(button(QStringLiteral("Load Game")), QRect(left, top, w, h));
    Savegamebut = put(button(QStringLiteral("Save Game")), QRect(left, top + step, w, h));
    Loadequipbut = put(button(QStringLiteral("Load Equipment")), QRect(left, top + 2 * step, w, h));
    Saveequipbut = put(button(QStringLiteral("Save Equipment")), QRect(left, top + 3 * step, w, h));
    Aboutbox = put(button(QStringLiteral("About")), QRect(left, top + 4 * step, w, h));
    btnHelp = put(button(QStringLiteral("Help")), QRect(left, top + 5 * step, w, h));
    Journalbut = put(button(QStringLiteral("Journal")), QRect(left, top + 6 * step, w, h));
    Pausegame = put(button(QStringLiteral("Pause Game")), QRect(right, top, w, h));
    Resgamebut = put(button(QStringLiteral("New Game")), QRect(right, top + step, w, h));
    Exitgamebut = put(button(QStringLiteral("Exit Game")), QRect(right, top + 2 * step, w, h));
    Returnbut = put(button(QStringLiteral("Return to Game")), QRect(right, top + 3 * step, w, h));
    btnCorvane = put(button(QStringLiteral("Corvane")), QRect(right, top + 4 * step, w, h));
    btnFallowmere = put(button(QStringLiteral("Fallowmere")), QRect(right, top + 5 * step, w, h));
    Settingsbut = put(button(QStringLiteral("Settings")), QRect(right, top + 6 * step, w, h));

    // The panel stacks downwards without overlap: the list ends at 394, the details box runs from
    // 402 to 510, the name box from 522 to 560, and the buttons start at 580.
    List1 = put(new QListWidget, QRect(262, 180, 500, 214));
    List1->setStyleSheet(QStringLiteral("QListWidget { background: #f7f1e1; color: #2a2016; }"));
    List1->setFont(designFont(QStringLiteral("DejaVu Sans"), 14, false));
    List1->setItemDelegate(new SavedNameRow(List1));
    JournalList = put(new QListWidget, QRect(226, 180, 572, 390));
    JournalList->setStyleSheet(QStringLiteral("QListWidget { background: #f7f1e1; color: #2a2016; }"));
    JournalList->setFont(designFont(QStringLiteral("DejaVu Sans"), 12, false));
    JournalList->setWordWrap(true);
    JournalList->setSelectionMode(QAbstractItemView::NoSelection);
    JournalList->hide();
    // Under the list, above the name box, so that no button of the panel moves for it.
    SaveDetailsBox = put(new QLabel, QRect(262, 402, 500, 108));
    SaveDetailsBox->setObjectName(QStringLiteral("SaveDetailsBox"));
    SaveDetailsBox->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SaveDetailsBox->setWordWrap(true);
    SaveDetailsBox->setMargin(8);
    SaveDetailsBox->setStyleSheet(QStringLiteral("QLabel { background: rgba(247,241,225,230); color: #2a2016; }"));
    SaveDetailsBox->setFont(designFont(QStringLiteral("DejaVu Sans"), 12, false));
    SaveDetailsBox->hide();
    Usename = put(new QLineEdit, QRect(262, 522, 500, 38));
    Usename->setStyleSheet(QStringLiteral("QLineEdit { background: #fffdf6; color: #2a2016; }"));
    Usename->setFont(designFont(QStringLiteral("DejaVu Sans"), 14, false));
    // The filter sees a key before the line edit does, which is what lets eventFilter decide which
    // characters get in.
    Usename->installEventFilter(this);
    LoadOK = put(button(QStringLiteral("LOAD")), QRect(262, 580, 160, h));
    // Lies exactly on top of LoadOK. openLoadPanel shows the one and openSavePanel the other, and
    // resetbuttons hides both in between.
    SaveOK = put(button(QStringLiteral("SAVE")), QRect(262, 580, 160, h));
    deluser = put(button(QStringLiteral("Delete")), QRect(432, 580, 160, h));
    Cancelbut = put(button(QStringLiteral("Cancel")), QRect(602, 580, 160, h));
    // In the load panel's gap where the save panel has its name box.
    Restorebut = put(button(QStringLiteral("Restore an older copy")), QRect(262, 522, 500, 40));
    Restorebut->hide();
    connect(Restorebut, &QAbstractButton::clicked, this, &Filer::Restorebut_Click);

    connect(Loadgamebut, &QAbstractButton::clicked, this, &Filer::Loadgamebut_Click);
    connect(Loadequipbut, &QAbstractButton::clicked, this, &Filer::loadequipbut_Click);
    connect(Savegamebut, &QAbstractButton::clicked, this, &Filer::Savegamebut_Click);
    connect(Saveequipbut, &QAbstractButton::clicked, this, &Filer::saveequipbut_Click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Filer::List1_Click);
    // A click on the name already highlighted fills the name box again too
    // (after a No to "Overwrite game?", say), which a selection change never reports.
    connect(List1, &QListWidget::itemClicked, this, &Filer::List1_Click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Filer::showSaveDetails);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Filer::showRestoreOffer);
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
    connect(Journalbut, &QAbstractButton::clicked, this, &Filer::Journalbut_Click);
    connect(Settingsbut, &QAbstractButton::clicked, this, &Filer::Settingsbut_Click);
    connect(JournalList, &QListWidget::itemClicked, this, &Filer::JournalList_Click);
    JournalList->installEventFilter(this);

    // Comes last because it may open the load panel at once, which needs the controls and their
    // connections in place.
    Form_Load();
}

// Starts from the full menu, then takes away what cannot be used: either the load buttons with
// nothing to load, or the whole menu when the load panel is to open directly.
void Filer::Form_Load()
{
    placeFullScreen();
    resetbuttons();
    MainLab->setText(QStringLiteral("Select Item"));
    if (!m_menu.opensOnLoadPanel()) {
        if (!m_menu.offersLoad(QStringLiteral("G")))
            Loadgamebut->hide();
        if (!m_menu.offersLoad(QStringLiteral("E")))
            Loadequipbut->hide();
    } else {
        Loadgamebut_Click();
    }
    // resetbuttons has already placed the column, but before the load buttons were hidden, so it
    // is done again. With the load panel open the column's buttons are all hidden and nothing
    // moves.
    closeMenuGaps();
    // Takes one override cursor off the application's stack; with none set, Qt does nothing.
    QApplication::restoreOverrideCursor();
}

void Filer::closeMenuGaps()
{
    // The left column closes up over the load buttons that have nothing to load.
    const int left = 262, w = 240, h = 46, top = 190, step = 58;
    // Counts only the buttons that stay. With Loadgamebut hidden, Savegamebut moves to row 0 at
    // 190 and Loadequipbut to row 1 at 248.
    int row = 0;
    for (QWidget* b : std::initializer_list<QWidget*>{Loadgamebut, Savegamebut, Loadequipbut, Saveequipbut, Aboutbox, btnHelp, Journalbut}) {
        // isHidden rather than isVisible: the constructor gets here before the dialog is on
        // screen, when isVisible is false even for buttons that are meant to show.
        if (b->isHidden())
            continue;
        scaler().place(b, QRect(left, top + row * step, w, h));
        ++row;
    }
}

// Leaves the panel controls alone, so the callers may show theirs before or after this call.
void Filer::ClearMainbuttons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Loadgamebut, Loadequipbut, Savegamebut, Saveequipbut, Aboutbox, Pausegame, Resgamebut, Exitgamebut, Returnbut, btnCorvane, btnFallowmere, btnHelp, Journalbut, Settingsbut})
        w->hide();
}

// Brings back the main menu from any panel, and so must undo whatever the panels show. A control
// added to a panel has to be hidden here too.
void Filer::resetbuttons()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Loadgamebut, Loadequipbut, Savegamebut, Saveequipbut, Aboutbox, btnHelp, Journalbut})
        w->show();
    JournalList->hide();
    // Hidden before the list is cleared below: clearing a selected row can report a selection
    // change, and showRestoreOffer offers nothing once LoadOK is hidden.
    LoadOK->hide();
    SaveOK->hide();
    Usename->hide();
    Cancelbut->hide();
    deluser->hide();
    Restorebut->hide();
    Resgamebut->show();
    Exitgamebut->show();
    Returnbut->show();
    List1->clear();
    List1->hide();
    SaveDetailsBox->hide();
    Pausegame->show();
    MainLab->setText(QStringLiteral("Select Item"));
    btnCorvane->show();
    btnFallowmere->show();
    Settingsbut->show();
    // Needs the buttons shown first, as it gives places only to those not hidden.
    closeMenuGaps();
}

// Needs m_menu.Kind to be set, since describeRow reads each file as that kind. The old items are
// destroyed, so pointers to them and the selection are lost; relist is the form that keeps the
// selection.
void Filer::listSaved()
{
    List1->clear();
    List1->addItems(m_menu.savedNames());
    for (int i = 0; i < List1->count(); ++i)
        describeRow(List1->item(i));
}

// One reading of the file fills all three roles, so the row, the details box and the restore offer
// agree with each other. It must be called again whenever the file behind a row changes, as
// Restorebut_Click does.
void Filer::describeRow(QListWidgetItem* item)
{
    const SaveDetails d = ReadSaveDetails(gs(), item->text(), m_menu.Kind);
    item->setData(kSummaryRole, rowSummary(d, m_menu.Kind));
    item->setData(kDetailsRole, SaveDetailsLines(d, m_menu.Kind).join(QLatin1Char('\n')));
    item->setData(kReadsRole, d.readable);
}

void Filer::showPanelDelete()
{
    deluser->setVisible(m_menu.offersDelete());
}

void Filer::openLoadPanel(const QString& kind, const QString& prompt)
{
    List1->show();
    LoadOK->show();
    Cancelbut->show();
    MainLab->setText(prompt);
    ClearMainbuttons();
    // Set before listSaved, which would otherwise describe the files as the kind of the panel
    // opened before.
    m_menu.Kind = kind;
    listSaved();
    showPanelDelete();
    SaveDetailsBox->show();
    // A freshly filled list has no selection and reports no change, so the box is given its prompt
    // here.
    showSaveDetails();
    List1->setFocus();
}

void Filer::openSavePanel(const QString& kind, const QString& prompt)
{
    MainLab->setText(prompt);
    m_menu.Kind = kind;
    Usename->show();
    Cancelbut->show();
    SaveOK->show();
    List1->show();
    ClearMainbuttons();
    Usename->setText(m_menu.suggestedName());
    Usename->selectAll();
    // Taken from the box itself, so it stays false when there was no name to suggest. It is set
    // before the focus arrives, because eventFilter acts on it at FocusIn.
    m_prefilled = !Usename->text().isEmpty();
    Usename->setFocus();
    listSaved();
    showPanelDelete();
    SaveDetailsBox->show();
    showSaveDetails();
}

void Filer::showSaveDetails()
{
    const QListWidgetItem* item = List1->currentItem();
    // An item can be current without being selected, so both are asked. An empty loadable name
    // counts as nothing selected.
    const QString name = item && item->isSelected() ? GameMenu::loadableName(item->text()) : QString();
    if (name.isEmpty()) {
        // With rows to choose from the box gives a hint; with an empty list it stays blank.
        SaveDetailsBox->setText(List1->count() > 0 ? QStringLiteral("Select a saved name to see where and when it was saved.") : QString());
        return;
    }
    SaveDetailsBox->setText(item->data(kDetailsRole).toString());
}

// The letters choose the kind in all four of these: "G" for a game, "E" for equipment. rowSummary
// picks its form by the same letter.
void Filer::Loadgamebut_Click() { openLoadPanel(QStringLiteral("G"), QStringLiteral("Select a game to load")); }
void Filer::loadequipbut_Click() { openLoadPanel(QStringLiteral("E"), QStringLiteral("Select equipment to load")); }
void Filer::Savegamebut_Click() { openSavePanel(QStringLiteral("G"), QStringLiteral("Enter a Save game Name")); }
void Filer::saveequipbut_Click() { openSavePanel(QStringLiteral("E"), QStringLiteral("Enter a Save Equipment Name")); }

// Copies the highlighted name into the name box, hidden or not. It is now the player's own choice,
// so m_prefilled goes off and the next key edits the name instead of replacing it.
void Filer::List1_Click()
{
    if (List1->count() > 0 && List1->currentItem()) {
        Usename->setText(List1->currentItem()->text().trimmed());
        m_prefilled = false;
    }
    showRestoreOffer();
}

void Filer::showRestoreOffer()
{
    // The offer stands for the selected save when its file cannot be read
    // (a failed load, or the row that says so), not for another.
    const QListWidgetItem* item = List1->currentItem();
    // With no current row the file counts as readable, so a missing selection is not taken for a
    // damaged save.
    const bool reads = !item || item->data(kReadsRole).toBool();
    // LoadOK being visible marks the load panel. Elsewhere the && stops before m_menu is asked,
    // and the button is hidden.
    Restorebut->setVisible(LoadOK->isVisible() && m_menu.offerRestoreOf(selectedName(), reads));
}

bool Filer::eventFilter(QObject* watched, QEvent* event)
{
    // This block only adjusts the selection and the flag. It does not return, so the same event
    // goes on to the key handling below.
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
        // The first key ends the prefilled state whatever it is. With "ANNA" suggested, typing B
        // selects the whole name so that the B replaces it, while Left only moves the cursor and
        // keeps the name.
        if (std::exchange(m_prefilled, false)) {
            // Ctrl with a letter usually carries a control character as its text, which is not
            // printable and so does not count as an edit.
            const bool edits = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                               || (key->text().size() == 1 && key->text()[0].isPrint());
            if (edits)
                Usename->selectAll();
        }
        // Returning true keeps the key from reaching keyPressEvent, which would save a second
        // time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Saveok_Click();
            return true;
        }
        // Keys that move or delete cannot bring in a forbidden character, so the line edit handles
        // them itself.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
            || key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Delete
            || key->key() == Qt::Key_Tab)
            return false;
        // With Ctrl held nothing is inserted, yet the key is still consumed below. Ctrl+V
        // therefore cannot paste text past the letter rule.
        if (!(key->modifiers() & Qt::ControlModifier)) {
            // insert replaces a selection, so the new text lands at the selection's start. With CD
            // selected in "ABCDE", SaveNameKeyText is told position 2 and length 2.
            const int at = Usename->hasSelectedText() ? Usename->selectionStart() : Usename->cursorPosition();
            const QString letter = SaveNameKeyText(Usename->text(), at, Usename->selectedText().size(), key->text());
            if (!letter.isEmpty())
                Usename->insert(letter);
        }
        return true;
    }
    // Enter on a journal line opens it as a click does.
    if (watched == JournalList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && JournalList->currentItem()) {
            JournalList_Click(JournalList->currentItem());
            return true;
        }
    }
    return GameDialog::eventFilter(watched, event);
}

void Filer::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves an open file panel as Cancel does, and the menu as Return
    // does; Enter presses the panel's OK.
    event->accept();
    // What is visible tells which panel is open. The journal shows Cancelbut as well, so Escape
    // leaves it the same way.
    switch (event->key()) {
    case Qt::Key_Escape:
        if (Cancelbut->isVisible())
            Cancelbut_Click();
        else if (Returnbut->isVisible())
            Returnbut_Click();
        return;
    // With neither OK button visible, as in the main menu or the journal, Enter does nothing here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (LoadOK->isVisible())
            LoadOK_Click();
        else if (SaveOK->isVisible())
            Saveok_Click();
        return;
    default:
        // btnHelp_Click relies on this branch: the key press it makes up reaches the base class
        // from here.
        GameDialog::keyPressEvent(event);
    }
}

// The name is copied out before the box is cleared. After an outcome that asks for another name,
// the player finds the box empty and focused; a click on a list row fills it again.
void Filer::Saveok_Click()
{
    const QString typed = Usename->text();
    Usename->clear();
    switch (m_menu.save(typed)) {
    case SaveOutcome::NoName:
    case SaveOutcome::Refused:
    case SaveOutcome::Kept:
        Usename->setFocus();
        return;
    case SaveOutcome::Failed:
        return;
    case SaveOutcome::Saved:
        resetbuttons();
        return;
    }
}

void Filer::listSavedName(const QString& name)
{
    List1->addItem(name);
    // Must come before the row is made current: that selects it, and the selection's handlers read
    // the data set here.
    describeRow(List1->item(List1->count() - 1));
    List1->setCurrentRow(List1->count() - 1);
}

void Filer::refreshClock()
{
    // The callback is optional; without one there is nothing to refresh.
    if (ctx().refreshClock)
        ctx().refreshClock();
}

void Filer::LoadOK_Click()
{
    switch (m_menu.load(List1->count(), selectedName())) {
    case LoadOutcome::NoneSelected:
        return;
    case LoadOutcome::Failed:  // the panel stays open, with the kept copies offered
        Restorebut->setVisible(m_menu.offersRestore(selectedName()));
        return;
    case LoadOutcome::Gone:
        // The file is no longer there, so the list is read again and the panel stays open.
        relist();
        return;
    case LoadOutcome::Loaded:
        accept();
        return;
    }
}

// Gives an empty string when no row is selected. Callers pass that on and leave it to m_menu to
// answer.
QString Filer::selectedName() const
{
    const QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? GameMenu::loadableName(item->text()) : QString();
}

void Filer::Deluser_Click()
{
    if (m_menu.remove(selectedName()) != DeleteOutcome::Done)
        return;
    // The list shows what is on disk: a file that could not be deleted stays
    // listed (and selected), a deleted one is gone.
    relist();
    // Asked again because the file just deleted may have been the last one.
    if (!m_menu.offersDelete())
        deluser->hide();
}

void Filer::relist()
{
    // Remembered as text, not as an item, because listSaved destroys the items. If the name is
    // still listed it is selected again; if it has gone, nothing is.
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
    // The menu closes only when m_menu answers true; otherwise it stays as it was.
    // Exitgamebut_Click works the same way.
    if (m_menu.restart())
        accept();
}

void Filer::Exitgamebut_Click()
{
    if (m_menu.quitGame())
        accept();
}

void Filer::Returnbut_Click()
{
    m_menu.returnToGame();
    accept();
}

void Filer::Cancelbut_Click()
{
    // True means that cancelling closes the whole dialog; false leads from the panel back to the
    // main menu.
    if (m_menu.cancel())
        accept();
    else
        resetbuttons();
}

void Filer::btnHelp_Click()
{
    // The help opens as the help key (F1 unless the player chose another)
    // does anywhere in the game.
    const QList<int> keys = ctx().keys.keys(keyaction::Help);
    // With no key bound to help there is no key press to imitate, so the help is called directly,
    // if the context provides it.
    if (keys.isEmpty()) {
        if (ctx().showHelp)
            ctx().showHelp(this);
        return;
    }
    // The binding holds key and modifiers in one number. Shift+F1, for instance, is split into F1
    // and the Shift modifier, which QKeyEvent takes separately.
    const QKeyCombination key = QKeyCombination::fromCombined(keys.first());
    QKeyEvent press(QEvent::KeyPress, int(key.key()), key.keyboardModifiers());
    // sendEvent delivers the event before it returns, so the event may live on the stack.
    QApplication::sendEvent(this, &press);
}

void Filer::btnFallowmere_Click()
{
    // Without an opener in the context the button does nothing; btnCorvane_Click keeps to the same
    // rule.
    if (ctx().webOpener)
        openWebPage(ctx().messages, *ctx().webOpener, this, webPageTarget(WebPage::Fallowmere, gs().ContentRoot, ctx().webAddresses));
}

void Filer::btnCorvane_Click()
{
    if (ctx().webOpener)
        openWebPage(ctx().messages, *ctx().webOpener, this, webPageTarget(WebPage::Developer, gs().ContentRoot, ctx().webAddresses));
}

void Filer::Journalbut_Click()
{
    // The journal's lines come from the core, by day; a day's heading stands out.
    ClearMainbuttons();
    MainLab->setText(QStringLiteral("Hunt Journal"));
    JournalList->clear();
    const QList<JournalLine> lines = m_menu.journalLines();
    // This line carries no entry number, so JournalList_Click finds no valid data on it and
    // ignores it.
    if (lines.isEmpty())
        JournalList->addItem(QStringLiteral("Nothing has happened on this hunt yet."));
    for (const JournalLine& line : lines) {
        // Creating the item with the list as its parent already appends it; a further addItem
        // would be wrong.
        auto* item = new QListWidgetItem(line.text, JournalList);
        item->setData(Qt::UserRole, line.entry);
        // A negative entry marks a heading rather than an event.
        if (line.entry < 0) {
            QFont f = JournalList->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    JournalList->show();
    JournalList->scrollToBottom();
    Cancelbut->show();
}

void Filer::Settingsbut_Click() { ctx().screens.showModal(QString::fromLatin1(screen::Settings)); }

void Filer::JournalList_Click(QListWidgetItem* item)
{
    // Stops a line without an entry number. A heading's negative number is valid data and passes,
    // so shotCard has to cope with it; an empty answer ends the click.
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    const std::optional<ShotCard> card = m_menu.shotCard(item->data(Qt::UserRole).toInt());
    if (!card)
        return;
    // The card over the menu, with the clip's picture at the trigger when
    // the clip can be decoded (none for an old journal's shot).
    const QString clip = m_menu.shotCardClip(*card);
    // Without a clip the card is given a null image.
    const QImage frame = clip.isEmpty() ? QImage() : clipFrameAt(clip, qint64(card->clipMs));
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ShotCardDialog"));
    dialog->setWindowTitle(QStringLiteral("Shot card"));
    // The dialog is shown with show(), so this method returns while it is still open. It deletes
    // itself on closing, and being modal it blocks the menu until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setFixedSize(640, 300);
    auto* view = new ShotCardView(*card, frame, dialog);
    view->setGeometry(dialog->rect());
    connect(view, &ShotCardView::closed, dialog, &QDialog::accept);
    dialog->show();
    view->setFocus();
}

void Filer::Restorebut_Click()
{
    const QString name = selectedName();
    // Asked again at the click, since the button may have been shown for an earlier state of the
    // selection.
    if (!m_menu.offersRestore(name))
        return;
    int suggested = 0;
    // Also fills in the row to suggest. The row the dialog reports later is an index into these
    // choices.
    const QStringList choices = m_menu.restoreChoices(&suggested);
    auto* dialog = new RestoreCopyDialog(name, choices, suggested, this, scaler().scale());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The name is captured by value because this method has returned by the time a copy is chosen.
    // Naming this as the context drops the connection if the Filer is destroyed first.
    connect(dialog, &RestoreCopyDialog::chosen, this, [this, name](int row) {
        // If the restore fails, the button stays visible and the player can try another copy. The
        // focus goes back to the list either way.
        if (m_menu.restore(row)) {
            Restorebut->hide();
            // The row and the details say what the file holds now.
            for (int i = 0; i < List1->count(); ++i)
                if (GameMenu::loadableName(List1->item(i)->text()) == name)
                    describeRow(List1->item(i));
            showSaveDetails();
        }
        List1->setFocus();
    });
    dialog->show();
    dialog->Copies->setFocus();
}

void Filer::Aboutbox_Click()
{
    ctx().messages.show(AboutText1(), mb::Information | mb::OKOnly, QStringLiteral("About"));
    ctx().messages.show(AboutText2(), mb::Information | mb::OKOnly, QStringLiteral("About"));
}

}  // namespace rw

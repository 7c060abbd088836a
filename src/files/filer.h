#pragma once
// The game menu: pause, new game, quit, return, about, help, the two partner
// pages, and the file panel that saves, loads and deletes games and
// equipment sets. Its rules are the core's game menu (core/game_menu.h): the
// screen reads its controls, asks them, and shows what they tell. It tells
// its caller how it ended through FlowState.
#include "core/game_menu.h"
#include "ui/game_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QListWidget>

namespace rw {

class PictureButton;

class Filer : public GameDialog, private FilePanelView {
    Q_OBJECT
public:
    Filer(GameContext& ctx, QWidget* owner);

    // Controls, by their names in the game.
    QLabel* MainLab;
    QListWidget* List1;
    QListWidget* JournalList;  // the hunt journal, by day
    QLineEdit* Usename;
    // Beside the list: what the selected saved file holds (core/save_details.h).
    QLabel* SaveDetailsBox;
    PictureButton *Loadgamebut, *Savegamebut, *Loadequipbut, *Saveequipbut;
    PictureButton *LoadOK, *SaveOK, *Cancelbut, *deluser;
    PictureButton* Journalbut;
    PictureButton* Restorebut;  // "Restore an older copy", for a selected save that cannot be read
    PictureButton* Settingsbut;
    PictureButton *Pausegame, *Resgamebut, *Exitgamebut, *Returnbut, *Aboutbox, *btnHelp, *btnCorvane, *btnFallowmere;

    void Form_Load();
    void ClearMainbuttons();
    void resetbuttons();
    void listSaved();
    // Reads the row's file once: its summary, its details, whether it reads.
    void describeRow(QListWidgetItem* item);

public slots:
    void Loadgamebut_Click();
    void loadequipbut_Click();
    void Savegamebut_Click();
    void saveequipbut_Click();
    void List1_Click();
    void Saveok_Click();
    void LoadOK_Click();
    void Deluser_Click();
    void Pausegame_Click();
    void Resgamebut_Click();
    void Exitgamebut_Click();
    void Returnbut_Click();
    void Cancelbut_Click();
    void btnHelp_Click();
    void btnFallowmere_Click();
    void btnCorvane_Click();
    void Aboutbox_Click();
    void Journalbut_Click();
    // The kept copies of the save that failed to load, to put one in its place.
    void Restorebut_Click();
    void Settingsbut_Click();
    // A shot line of the journal: its shot card in a small modal dialog.
    void JournalList_Click(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // FilePanelView
    void listSavedName(const QString& name) override;
    void refreshClock() override;

    void openLoadPanel(const QString& kind, const QString& prompt);
    void openSavePanel(const QString& kind, const QString& prompt);
    QString selectedName() const;
    void showPanelDelete();
    // Lists the saved names again from disk, keeping the selected name selected.
    void relist();
    void closeMenuGaps();
    // The details of the selected saved name, read from its file.
    void showSaveDetails();
    void showRestoreOffer();
    GameMenu m_menu;
    bool m_prefilled = false;  // the name box holds the hunter's name, not yet typed over
};

// About texts: lines separated by a line feed followed by a carriage return.
QString AboutText1();
QString AboutText2();

}  // namespace rw

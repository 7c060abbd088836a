#pragma once
// World selection: start a new hunt (name, skill, region, quick hunt) or load
// a saved game through the game menu.
#include "ui/game_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <array>

namespace rw {

class PictureButton;
class LoadingScreenSlot;

// The world descriptions by world number and content set.
QString WorldDescription(bool expansion, int world);

class Postcard : public GameDialog {
    Q_OBJECT
public:
    Postcard(GameContext& ctx, QWidget* owner, LoadingScreenSlot* loading = nullptr);

    PictureButton* Nextbox;
    PictureButton* Loadgamebut;
    PictureButton* Settingsbut;
    QLineEdit* Namebox;
    std::array<QRadioButton*, 3> Diffbutton{};
    std::array<PictureButton*, 4> Selectworld{};
    PictureButton* qhunt;
    QTextEdit* Text1;
    QLabel* WorldMap;
    PictureButton* Image2;
    QFrame* Shape1;

    void Form_Load();
    // True once the player chose to quit from the title bar's close.
    bool quitChosen() const { return m_quitChosen; }

public slots:
    void Nextbox_Click();
    void Diffbutton_Click(int index);
    void Selectworld_Click(int index);
    void Image2_Click();
    void Loadgamebut_Click();
    void Settingsbut_Click();

protected:
    // The screen ends only through Start the Hunt or a loaded game: Escape
    // does nothing, so a name typed and a world chosen are never thrown away.
    void reject() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBackgroundPicture(const QString& name);
    void setWorldMap(int world);
    LoadingScreenSlot* m_loading;
    QLabel* m_nameLabel;
    bool m_quitChosen = false;
};

}  // namespace rw

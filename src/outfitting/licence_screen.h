#pragma once
// The licence screen: sixteen tags, one per species, bought at the lodge
// (mode 1) or picked as the quarry on the way to a stand (mode 2). The
// rules are the licence desk's; the screen shows and forwards clicks.
#include "core/outfitting/tags.h"
#include "outfitting/clickable_picture.h"
#include "ui/game_dialog.h"

#include <QFrame>
#include <QLabel>

#include <array>

namespace rw {

class PictureButton;

class LicenceScreen : public GameDialog, private LicenceView {
    Q_OBJECT
public:
    LicenceScreen(GameContext& ctx, QWidget* owner);

    void Form_Load();
    void Tagpic_Click(int n) { m_desk.Tagpic_Click(n); }
    void Closebox_Click() { m_desk.Closebox_Click(); }
    LicenceDesk& desk() { return m_desk; }
    // The blank tag of a species without a tag, drawn by the screen.
    static QPixmap blankTag();

    std::array<ClickablePicture*, 17> Tagpic{};  // 1..16
    std::array<QLabel*, 17> TagName{};           // the species name beside each tag
    std::array<QLabel*, 17> TagPrice{};          // what its tag costs, under the name (buying only)
    QLabel* Licencelab;
    QLabel* Namelab;
    QLabel* Wallet;
    QFrame* Shape1;
    PictureButton* Closebox;

private:
    void showTag(int species, TagLook look) override;
    void disableTag(int species) override;
    void setbox(int species) override;
    void hideBox() override;
    void showPrompt(const QString& text) override;
    void showWallet(const QString& text) override;
    void showName(const QString& text) override;
    void closeScreen() override;
    void showPrice(int species, const QString& text) override;

    LicenceDesk m_desk;
};

}  // namespace rw

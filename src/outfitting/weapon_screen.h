#pragma once
// The weapon screen: one weapon of the set at a time with its data and
// picture; page through, take one, or leave unarmed.
#include "core/outfitting/weapons.h"
#include "ui/game_dialog.h"

#include <QLabel>

namespace rw {

class PictureButton;

class WeaponScreen : public GameDialog, private WeaponView {
    Q_OBJECT
public:
    WeaponScreen(GameContext& ctx, QWidget* owner);

    WeaponRack& rack() { return m_rack; }

    QLabel *lbWeaponName, *lbWepDesc, *lbwepLength, *lbwepWeight, *lbwepAmmo, *lbwepvelo, *lbGame, *lbwepTraj,
        *lbweppoa, *lbwepenergy;
    QLabel* Weppicture;
    PictureButton *Catback, *Catnext, *Selwep, *Cancelbox;

private:
    void showWeapon(const WeaponPage& page) override;
    void closeScreen() override { accept(); }

    WeaponRack m_rack;
};

}  // namespace rw

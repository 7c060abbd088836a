/*
 * Lays out the weapon dialog and serves as the view of m_rack, which decides what is shown. Button
 * clicks go to the rack's handlers, and a page comes back through showWeapon as ready-made texts
 * and a picture name. The labels must exist before Form_Load, because showWeapon writes to them
 * unchecked.
 */
#include "outfitting/weapon_screen.h"

#include "outfitting/outfitting_style.h"
#include "platform/widgets/picture_button.h"

namespace rw {

// m_rack gets *this while the label pointers are still unset, so its constructor must not call
// showWeapon.
WeaponScreen::WeaponScreen(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("weapon.bmp")), m_rack(ctx.gs, ctx.messages, ctx.voice, ctx.clock, *this)
{
    setWindowTitle(QStringLiteral("Weapons"));
    lbWeaponName = put(new QLabel, QRect(40, 76, 934, 44));
    lbWeaponName->setStyleSheet(outfit::kTitle);
    lbWeaponName->setAlignment(Qt::AlignCenter);
    lbWeaponName->setFont(outfit::font(17, true, true));

    Weppicture = put(new QLabel, QRect(40, 132, 480, 180));
    Weppicture->setScaledContents(true);
    Weppicture->setStyleSheet(QStringLiteral("QLabel { background: rgba(250,245,230,120); border-radius: 5px; }"));
    lbWepDesc = put(outfit::panelLabel(Qt::AlignLeft | Qt::AlignTop), QRect(536, 132, 438, 180));
    lbWepDesc->setWordWrap(true);
    lbWepDesc->setFont(outfit::font(12));

    // Places a data label on a grid of two columns and rows 40 pixels apart. Column 1, row 2 gives
    // x = 40 + 472 = 512 and y = 326 + 80 = 406; its right edge, 512 + 462 = 974, lines up with
    // the title. Row 3 ends at 480, just above lbGame at 486, so a fifth row would overlap it.
    auto stat = [this](int col, int row) {
        QLabel* l = put(outfit::panelLabel(), QRect(40 + col * 472, 326 + row * 40, 462, 34));
        l->setFont(outfit::font(12));
        return l;
    };
    lbwepLength = stat(0, 0);
    lbwepWeight = stat(1, 0);
    lbwepAmmo = stat(0, 1);
    lbwepvelo = stat(1, 1);
    lbwepTraj = stat(0, 2);
    lbweppoa = stat(1, 2);
    lbwepenergy = stat(0, 3);
    lbGame = put(outfit::panelLabel(), QRect(40, 486, 934, 40));
    lbGame->setWordWrap(true);
    lbGame->setFont(outfit::font(12, true));

    Catback = put(new PictureButton(QStringLiteral("Previous Weapon")), QRect(40, 546, 210, 46));
    Catnext = put(new PictureButton(QStringLiteral("Next Weapon")), QRect(262, 546, 210, 46));
    Selwep = put(new PictureButton(QStringLiteral("Select This Weapon")), QRect(530, 546, 250, 46));
    Cancelbox = put(new PictureButton(QStringLiteral("Exit")), QRect(824, 546, 150, 46));
    nameControls({{lbWeaponName, "lbWeaponName"}, {lbWepDesc, "lbWepDesc"}, {lbwepLength, "lbwepLength"}, {lbwepWeight, "lbwepWeight"},
                  {lbwepAmmo, "lbwepAmmo"}, {lbwepvelo, "lbwepvelo"}, {lbGame, "lbGame"}, {lbwepTraj, "lbwepTraj"},
                  {lbweppoa, "lbweppoa"}, {lbwepenergy, "lbwepenergy"}, {Weppicture, "Weppicture"}, {Catback, "Catback"},
                  {Catnext, "Catnext"}, {Selwep, "Selwep"}, {Cancelbox, "Cancelbox"}});
    connect(Catback, &QAbstractButton::clicked, this, [this] { m_rack.Catback_Click(); });
    connect(Catnext, &QAbstractButton::clicked, this, [this] { m_rack.Catnext_Click(); });
    connect(Selwep, &QAbstractButton::clicked, this, [this] { m_rack.Selwep_Click(); });
    connect(Cancelbox, &QAbstractButton::clicked, this, [this] { m_rack.Cancelbox_Click(); });

    // Form_Load comes after the controls are built and connected; the cursor is reset last, once
    // loading has returned.
    placeOverOwner();
    m_rack.Form_Load();
    unsetCursor();
}

void WeaponScreen::showWeapon(const WeaponPage& p)
{
    lbWeaponName->setText(p.name);
    lbWepDesc->setText(p.description);
    lbwepLength->setText(p.length);
    lbwepWeight->setText(p.weight);
    lbwepAmmo->setText(p.ammo);
    lbwepvelo->setText(p.velocity);
    lbGame->setText(p.game);
    lbwepTraj->setText(p.trajectory);
    lbweppoa->setText(p.poa);
    lbwepenergy->setText(p.energy);
    // With no picture name the label keeps the pixmap it already has.
    if (!p.picture.isEmpty())
        Weppicture->setPixmap(ContentPicture(gs(), p.picture));
    // The labels repaint before the pause that follows a page turn.
    repaint();
}

}  // namespace rw

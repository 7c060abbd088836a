/*
 * Shows the opening choices in two stages on one dialog and writes the player's picks into the
 * game state. The constructor builds the controls of both stages, and Form_Load leaves only the
 * splash buttons showing. Nextbox_Click swaps these for the new-hunt form, whose clicks set Skill,
 * Money and World at once; the name and the quick-hunt toggle are read only when Image2 is
 * clicked. The dialog is accepted by a started hunt or a loaded game, and rejected only by a
 * confirmed close, which also quits the program.
 */
#include "startup/postcard.h"

#include "core/file_report.h"
#include "core/game_menu.h"
#include "core/names.h"
#include "core/hunt/new_hunt.h"
#include "core/hunt/places.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "platform/widgets/picture_button.h"
#include "screens/loading_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>

#include <cmath>

#include <initializer_list>

namespace rw {

// Picks the text by content set and world: expansion with world 2 gives the Teton text, the base
// set with 2 gives Montana. A number outside 0 to 3 gives an empty string.
QString WorldDescription(bool expansion, int world)
{
    static const char* const base[4] = {
        "Take on a challenging autumn hunt for black bear, whitetail deer, and wild turkey in the densely forested hills of Virginia's Piedmont.",
        "Set off for the grassy plains and still ponds of South Dakota in pursuit of whitetail, elk, pronghorn, and the magnificent bison.",
        "Climb into the open valleys and thick woods of the Montana highlands where you'll track brown bear, cougar, grizzly, elk, mule deer, and blacktail.",
        "Test yourself against the harsh winter elements and rocky terrain of the Yukon as you stalk big horn, caribou, moose, coyote, mountain goats, and whitetail.",
    };
    static const char* const expansionSet[4] = {
        "Take on a challenging autumn hunt for black bear and whitetail deer in the densely forested hills of Virginia's Piedmont.",
        "Set off for the rocky foothills of the Black Hills of South Dakota in pursuit of elk and whitetail.",
        "Visit the magnificent ridges and valleys of the Teton range of Wyoming on a highcountry hunt for elk, blacktail, and mule deer.",
        "Test yourself against the harsh winter elements and rocky terrain of the Yukon as you stalk caribou and whitetail.",
    };
    if (world < 0 || world > 3)
        return {};
    return QString::fromLatin1(expansion ? expansionSet[world] : base[world]);
}

namespace {
const char* kPanelStyle = "background: rgba(250,244,228,225); color: #2a2016; border: 1px solid #6b5335; border-radius: 4px;";

// The type of a control at the 1024 design; the screen's scaler keeps it in
// step with the window (a type set in a style sheet would stay one size).
QFont designFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}

// Rectangles are in the 1024 x 768 design; put() makes each control a child of the canvas and
// registers it with the scaler.
Postcard::Postcard(GameContext& ctx, QWidget* owner, LoadingScreenSlot* loading)
    : GameDialog(ctx, owner, QString(), kFullScreenDesign), m_loading(loading)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    Nextbox = put(new PictureButton(QStringLiteral("New Hunt")), QRect(412, 590, 200, 52));
    Loadgamebut = put(new PictureButton(QStringLiteral("Load Game")), QRect(412, 654, 200, 52));
    Settingsbut = put(new PictureButton(QStringLiteral("Settings")), QRect(412, 714, 200, 46));

    m_nameLabel = put(new QLabel(QStringLiteral("Hunter's name")), QRect(60, 150, 300, 28));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #3a2a18;"));
    m_nameLabel->setFont(designFont(QStringLiteral("DejaVu Serif"), 13, true));
    Namebox = put(new QLineEdit, QRect(60, 180, 300, 36));
    Namebox->setStyleSheet(QString::fromLatin1(kPanelStyle));
    Namebox->setFont(designFont(QStringLiteral("DejaVu Sans"), 13, false));
    Namebox->setMaxLength(60);

    auto* skills = new QButtonGroup(this);
    const char* skillNames[3] = {"Beginner", "Experienced", "Advanced"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 34 apart and 32 high, so the three buttons start at 226, 260 and 294.
        Diffbutton[i] = put(new QRadioButton(QString::fromLatin1(skillNames[i])), QRect(60, 226 + i * 34, 300, 32));
        Diffbutton[i]->setStyleSheet(QStringLiteral("QRadioButton { color: #3a2a18; }"));
        Diffbutton[i]->setFont(designFont(QStringLiteral("DejaVu Sans"), 13, true));
        skills->addButton(Diffbutton[i], i);
        // Bound to clicked, not toggled: setChecked in Nextbox_Click marks a button without
        // running the handler, so Money stays as it was.
        connect(Diffbutton[i], &QRadioButton::clicked, this, [this, i] { Diffbutton_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        // The tops run 340, 392, 444 and 496; the last button ends at 542, above Quick Hunt at
        // 560.
        Selectworld[i] = put(new PictureButton(WorldName(gs(), i)), QRect(60, 340 + i * 52, 300, 46));
        connect(Selectworld[i], &QAbstractButton::clicked, this, [this, i] { Selectworld_Click(i); });
    }
    qhunt = put(new PictureButton(QStringLiteral("Quick Hunt")), QRect(60, 560, 300, 46));
    qhunt->setToggle(true);

    WorldMap = put(new QLabel, QRect(400, 150, 564, 340));
    WorldMap->setScaledContents(true);
    WorldMap->setStyleSheet(QStringLiteral("background: rgba(0,0,0,60);"));
    Text1 = put(new QTextEdit, QRect(400, 500, 564, 92));
    Text1->setReadOnly(true);
    Text1->setStyleSheet(QString::fromLatin1(kPanelStyle));
    Text1->setFont(designFont(QStringLiteral("DejaVu Serif"), 12, false));
    Image2 = put(new PictureButton(QStringLiteral("Start the Hunt")), QRect(704, 610, 260, 70));
    Shape1 = put(new QFrame, QRect(704, 610, 260, 70));
    Shape1->setStyleSheet(QStringLiteral("border: 3px solid #ffd24a; background: transparent;"));
    // The frame covers the same rectangle as Image2, so it must let mouse clicks through to the
    // button below.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    nameControls({{Nextbox, "Nextbox"}, {Loadgamebut, "Loadgamebut"}, {Settingsbut, "Settingsbut"}, {Namebox, "Namebox"}, {qhunt, "qhunt"},
                  {Text1, "Text1"}, {WorldMap, "WorldMap"}, {Image2, "Image2"}, {Shape1, "Shape1"}});
    nameControlArray(Diffbutton, "Diffbutton");
    nameControlArray(Selectworld, "Selectworld");
    connect(Nextbox, &QAbstractButton::clicked, this, &Postcard::Nextbox_Click);
    connect(Loadgamebut, &QAbstractButton::clicked, this, &Postcard::Loadgamebut_Click);
    connect(Settingsbut, &QAbstractButton::clicked, this, &Postcard::Settingsbut_Click);
    connect(Image2, &QAbstractButton::clicked, this, &Postcard::Image2_Click);

    // These belong to the second stage, except Loadgamebut, which Form_Load shows again when there
    // is something to load.
    for (QWidget* w : std::initializer_list<QWidget*>{qhunt, Text1, WorldMap, Image2, Shape1, Loadgamebut, m_nameLabel})
        w->hide();
    // Runs last because it uses nearly every control made above.
    Form_Load();
}

void Postcard::setBackgroundPicture(const QString& name)
{
    // ArtRes goes straight before the file name: with "8", splash.bmp is read as art\8splash.bmp.
    // The world maps below have no such prefix.
    canvas()->setBackground(ContentPicture(gs(), QStringLiteral("art\\") + gs().ArtRes + name));
    canvas()->update();
}

void Postcard::setWorldMap(int world)
{
    WorldMap->setPixmap(ContentPicture(gs(), QStringLiteral("art\\world%1.bmp").arg(world)));
}

void Postcard::Form_Load()
{
    placeFullScreen();
    setBackgroundPicture(QStringLiteral("splash.bmp"));
    setWorldMap(0);
    Text1->setPlainText(WorldDescription(gs().PlayExpansion != 0, 0));
    // Load Game appears only if a name is listed. The placing below asks isHidden, not isVisible,
    // because a child of a dialog not yet shown is never visible. With the button there, Settings
    // goes to 718, which is 654 plus its height of 52 and a gap of 12; otherwise it takes 654
    // itself.
    if (!ListSavedNames(gs(), QStringLiteral("G")).isEmpty())
        Loadgamebut->show();
    // Settings under the buttons shown, with no gap where Load Game is not.
    scaler().place(Settingsbut, QRect(412, Loadgamebut->isHidden() ? 654 : 718, 200, 46));
    for (auto* b : Selectworld)
        b->hide();
    for (auto* b : Diffbutton)
        b->hide();
    Namebox->hide();
    // The starting sum, kept unless a skill button is clicked.
    gs().Money = kNewHuntMoney;
    if (m_loading)
        m_loading->unload();
    QApplication::restoreOverrideCursor();
}

void Postcard::Nextbox_Click()
{
    // Pending events such as repaints are handled here, while mouse and key input stays queued, so
    // a second click cannot enter this handler halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Wait(ctx().clock, 10);
    Shape1->hide();
    setBackgroundPicture(QStringLiteral("Postcd2.bmp"));
    for (auto* b : Selectworld)
        b->show();
    for (auto* b : Diffbutton)
        b->show();
    // The button of the skill the new game starts with shows chosen; only a
    // click changes the skill and the money.
    const int skill = gs().Skill;
    // Skill comes from the game state and indexes an array of three, so any other value leaves the
    // buttons as they are.
    if (skill >= 0 && skill <= 2)
        Diffbutton[skill]->setChecked(true);
    // World 0 is chosen in the picture and in the state together, matching the map and text that
    // Form_Load put in.
    Selectworld[0]->setValue(PictureButton::Down);
    gs().World = 0;
    Loadgamebut->hide();
    Settingsbut->hide();
    Namebox->show();
    Namebox->setFocus();
    Nextbox->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Image2, qhunt, Text1, WorldMap})
        w->show();
    Shape1->hide();
    m_nameLabel->show();
}

void Postcard::Diffbutton_Click(int index)
{
    gs().Skill = index;
    // Money follows the skill, so each click replaces the sum rather than adding to it.
    gs().Money = skillMoney(gs().Skill);
}

void Postcard::Selectworld_Click(int index)
{
    gs().World = index;
    // Sets all four, so exactly one stays down: index 2 presses the third button and raises the
    // others, including one the player pressed before.
    for (int i = 0; i < 4; ++i)
        Selectworld[i]->setValue(i == index ? PictureButton::Down : PictureButton::Up);
    setWorldMap(index);
    Text1->setPlainText(WorldDescription(gs().PlayExpansion != 0, index));
}

void Postcard::Image2_Click()
{
    // Takes the button's present geometry, already scaled to the window, so the frame fits at any
    // size.
    Shape1->setGeometry(Image2->geometry());
    Shape1->show();
    Shape1->raise();
    // Draws the frame at once; a plain update would wait for the event loop, which does not run
    // until this handler returns or something in it processes events.
    Shape1->repaint();

    if (!StartNewHunt(gs(), ctx().messages, ctx().random, Namebox->text(), qhunt->value() == PictureButton::Down))
        return;  // the quick-hunt file could not be read: the screen stays open
    accept();
}

void Postcard::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button of what is on screen: New Hunt on the
    // splash, Start the Hunt on the form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // At most one of the two is visible, since Nextbox_Click hides Nextbox as it shows Image2.
        // click() takes the same path as the mouse, and the key is used up even if neither is
        // there.
        if (Image2->isVisible())
            Image2->click();
        else if (Nextbox->isVisible())
            Nextbox->click();
        return;
    }
    // Kept from the base class, where QDialog would turn Escape into reject().
    if (event->key() == Qt::Key_Escape)
        return;
    GameDialog::keyPressEvent(event);
}

void Postcard::closeEvent(QCloseEvent* event)
{
    // Ignored first, so Qt leaves the dialog open while the question is asked and after a refusal.
    event->ignore();
    // Once quitting is chosen, a further close event does not ask again.
    if (m_quitChosen)
        return;
    if (!ConfirmExitProgram(ctx().messages))
        return;
    m_quitChosen = true;
    // Calls done directly because reject() is overridden to do nothing, and would leave the modal
    // loop running.
    QDialog::done(QDialog::Rejected);
    ctx().app.quit();
}

void Postcard::Settingsbut_Click() { ctx().screens.showModal(QString::fromLatin1(screen::Settings)); }

void Postcard::Loadgamebut_Click()
{
    Loadgamebut->hide();
    Nextbox->hide();
    // Set before the menu opens, so that finding flow::Loaded afterwards means a game was loaded
    // from it. showModal returns when the menu has closed, or at once if no such screen is
    // registered; the state is then still flow::Postcard and both buttons come back.
    gs().FlowState = flow::Postcard;
    ctx().screens.showModal(QString::fromLatin1(screen::Menu));
    if (gs().FlowState != flow::Loaded) {
        Loadgamebut->show();
        Nextbox->show();
        return;
    }
    // Start-up shows the place's panorama itself (from PanoName), so the
    // name is made the place's own first.
    resumeLoadedGame(gs(), ctx().messages);
    accept();
}

}  // namespace rw

/*
 * Runs the target range as a dialog: mouse positions arrive in twips, are turned into layout
 * pixels and handed to TargetRange, and its answers are shown as sprites on the compositor's
 * stage. TargetRange holds the aim point and decides each shot; the dialog holds the pictures, the
 * buttons and the drawing. RDXInit must run before a visit, since it creates the stage objects
 * that shooting and reloading use; until then the sprite pointers are empty. RangeScene keeps the
 * dialog and the range between visits, and installTargetRange hooks both into the game.
 */
#include "shooting/trange.h"

#include "core/names.h"
#include "core/paths.h"
#include "core/reference.h"
#include "platform/compositor/aiming_mark.h"
#include "platform/compositor/mouse_flush.h"
#include "platform/widgets/picture_button.h"
#include "ui/game_dialog.h"
#include "shooting/scene_scale.h"
#include "ui/screen_registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace rw {

namespace {
constexpr int kTransparentRed = 255;
const char kStaysLoaded[] = "rwStaysLoaded";

// The face of a sight button: an arrow pointing the way the button moves
// the sight, raised when up, sunken when down.
QPixmap arrowFace(int dx, int dy, bool down)
{
    // The same 44 x 34 that layoutButtons gives the arrow buttons at scale 1.
    QPixmap pm(44, 34);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = down ? QColor(150, 126, 88) : QColor(196, 170, 122);
    p.setPen(QPen(down ? QColor(70, 54, 34) : QColor(96, 76, 48), 2));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(1, 1, 42, 32), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 20));
    // The pressed face moves its arrow one pixel right and down, which together with the darker
    // colours makes it look sunken.
    const QPointF c(22 + (down ? 1 : 0), 17 + (down ? 1 : 0));
    // A triangle along the direction (dx, dy).
    const QPointF tip = c + QPointF(dx * 10, dy * 9);
    const QPointF back = c - QPointF(dx * 7, dy * 6);
    // Swapping dx and dy gives a line across the arrow, which holds because one of them is 0 in
    // each call. For up (0, -1) the centre is (22, 17), the tip (22, 8) and the base corners (13,
    // 23) and (31, 23).
    const QPointF side(dy * 9, dx * 9);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(back + side);
    arrow.lineTo(back - side);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pm;
}
}  // namespace

Trange::Trange(GameContext& ctx, TargetRange& range, QWidget* owner) : QDialog(owner), m_ctx(ctx), m_range(range)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Target Range"));
    setObjectName(QStringLiteral("Trange"));
    setProperty(kStaysLoaded, true);
    ActiveRDX1 = new rdx::Control(ctx.clock, this);
    ActiveRDX1->setObjectName(QStringLiteral("ActiveRDX1"));
    connect(ActiveRDX1, &rdx::Control::BeforeDraw, this, &Trange::ActiveRDX1_BeforeDraw);
    connect(ActiveRDX1, &rdx::Control::MouseMove, this, &Trange::ActiveRDX1_MouseMove);
    connect(ActiveRDX1, &rdx::Control::MouseDown, this, &Trange::ActiveRDX1_MouseDown);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new PictureButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without focus a button is not pressed by the space bar and does not take the keyboard
        // from the dialog.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Dup = button("Dup", QString());
    ddown = button("ddown", QString());
    Dleft = button("Dleft", QString());
    Dright = button("Dright", QString());
    Dup->setUpPicture(arrowFace(0, -1, false));
    Dup->setDownPicture(arrowFace(0, -1, true));
    ddown->setUpPicture(arrowFace(0, 1, false));
    ddown->setDownPicture(arrowFace(0, 1, true));
    Dleft->setUpPicture(arrowFace(-1, 0, false));
    Dleft->setDownPicture(arrowFace(-1, 0, true));
    Dright->setUpPicture(arrowFace(1, 0, false));
    Dright->setDownPicture(arrowFace(1, 0, true));
    Reloadbut = button("Reloadbut", QStringLiteral("RELOAD"));
    ebutton = button("ebutton", QStringLiteral("Exit"));
    // Serves as the heading of the arrow panel; no click handler is connected to it here.
    ccPushButton1 = button("ccPushButton1", QStringLiteral("Sight Adjustment"));
    connect(Dup, &QAbstractButton::clicked, this, &Trange::Dup_Click);
    connect(ddown, &QAbstractButton::clicked, this, &Trange::Ddown_Click);
    connect(Dleft, &QAbstractButton::clicked, this, &Trange::Dleft_Click);
    connect(Dright, &QAbstractButton::clicked, this, &Trange::Dright_Click);
    connect(Reloadbut, &QAbstractButton::clicked, this, &Trange::Reloadbut_Click);
    connect(ebutton, &QAbstractButton::clicked, this, &Trange::ebutton_Click);
    Reloadbut->hide();
    // Comes last because it ends in layoutButtons, which touches every button made above.
    Form_Load();
}

Trange::~Trange() = default;

// Gives the dialog its unscaled layout size. DialogWidth and DialogHeight are in twips: 15210 at
// 15 twips to the pixel is 1014 pixels. The size is kept at 1 x 1 or more.
void Trange::Form_Load()
{
    const GameState& g = m_ctx.gs;
    const int tx = twipsPerPixelX(g);
    const int ty = twipsPerPixelY(g);
    setFixedSize(std::max(1, int(g.DialogWidth) / tx), std::max(1, int(g.DialogHeight) / ty));
    ActiveRDX1->setGeometry(0, 0, width(), height());
    ActiveRDX1->setTwips(tx, ty);
    layoutButtons();
}

// Resizes the dialog to the size shown over its owner while the control goes on working in layout
// pixels. The layout size is passed only when the two differ; otherwise an empty size replaces
// whatever an earlier visit at another scale had set. The buttons are separate widgets and must be
// laid out again for the new width.
void Trange::showAtOwnerScale()
{
    const SceneSizes s = SceneSizesOver(m_ctx.gs, parentWidget());
    setFixedSize(s.shown);
    ActiveRDX1->setGeometry(0, 0, s.shown.width(), s.shown.height());
    ActiveRDX1->setPictureSize(s.scaled() ? s.layout : QSize());
    layoutButtons();
}

// The sight panel at the lower right, on the 1014 x 607 layout of the dialogs,
// scaled with the dialog; the targets of every lane lie left of it.
void Trange::layoutButtons()
{
    // One factor, taken from the width, serves both directions. With a dialog 1426 wide it is
    // about 1.406, so Dup goes from x 888 to 1249 and from 44 to 62 pixels wide.
    const double s = width() / double(kDialogDesign.width());
    auto place = [s](QWidget* w, int x, int y, int wd, int ht) {
        w->setGeometry(int(x * s + 0.5), int(y * s + 0.5), std::max(1, int(wd * s + 0.5)), std::max(1, int(ht * s + 0.5)));
        // The drawing control fills the whole dialog and is a sibling of the buttons, so they have
        // to be lifted above it to be seen and clicked.
        w->raise();
    };
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setWeight(QFont::DemiBold);
    f.setPixelSize(std::max(8, int(14 * s + 0.5)));
    for (QWidget* w : {static_cast<QWidget*>(Reloadbut), static_cast<QWidget*>(ebutton), static_cast<QWidget*>(ccPushButton1)})
        w->setFont(f);
    place(ccPushButton1, 820, 420, 180, 30);
    place(Dup, 888, 456, 44, 34);
    place(Dleft, 840, 492, 44, 34);
    place(Dright, 936, 492, 44, 34);
    place(ddown, 888, 528, 44, 34);
    place(Reloadbut, 820, 568, 88, 32);
    place(ebutton, 912, 568, 88, 32);
}

// Loads a picture from a game path, translated by hostPath. With keyed set, pure red is made
// transparent, as the holes and the sight need; the lane picture is loaded without it.
std::shared_ptr<rdx::SingleImage> Trange::loadPicture(const QString& path, bool keyed)
{
    auto img = rdx::as<rdx::SingleImage>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.SingleImage")));
    img->Load(hostPath(path));
    if (keyed)
        img->setTransparencyColor(kTransparentRed);
    return img;
}

std::shared_ptr<rdx::StaticDataSprite> Trange::newSprite()
{
    return rdx::as<rdx::StaticDataSprite>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.StaticDataSprite")));
}

// Prepares one visit. The order matters: the stage must exist before a sprite is given it as
// destination, the hole pictures before the holes that use them, and the sight comes last.
void Trange::RDXInit()
{
    GameState& g = m_ctx.gs;
    m_range.setSound(m_ctx.sound);
    // Over the hunt screen, where the game puts its dialogs.
    if (QWidget* owner = parentWidget())
        move(DialogRectOver(g, owner, size()).topLeft());
    showAtOwnerScale();
    // Mouse input that waits for the range (moves and clicks made before it
    // appeared) is taken and dropped.
    discardPendingMouseInputNow(this);
    setCursor(Qt::CrossCursor);
    Reloadbut->hide();

    // The compositor objects of this visit, made anew (those of the former
    // visit leave the stage as they are released): the lane, its three hole
    // pictures, ten holes, the sight.
    Stage = ActiveRDX1->Stage();
    Stage->setColor(0);
    ActiveRDX1->setRateSetting(30);
    // FlowState names the lane, and both the background and the three hole pictures are chosen by
    // it.
    const QString lane = g.FlowState;
    RangeBack = loadPicture(rangePicture(g, lane), false);
    RangeBackSprite = newSprite();
    RangeBackSprite->SetData(RangeBack);
    RangeBackSprite->setPosition(0, 0, TargetRange::RangeDepth);
    RangeBackSprite->setDestination(Stage);
    for (int n = 0; n < 3; ++n)
        BulletImg[size_t(n)] = loadPicture(bulletPicture(g, lane, n), true);
    // An empty target and a full load; each hole gets one of the three pictures.
    m_range.startVisit();
    // Must follow startVisit, which assigns holePicture, the index 0 to 2 read here. The holes
    // wait hidden at provisional places, hole 0 at (100, 100) with depth 1; a hit later gives each
    // its real position and depth.
    for (int k = 0; k < TargetRange::HoleCount; ++k) {
        auto& hole = HoleSprite[size_t(k)];
        hole = newSprite();
        hole->SetData(BulletImg[size_t(m_range.holePicture[size_t(k)])]);
        hole->setPosition(100 + k, 100 + k, 1 + k);
        hole->setDestination(Stage);
        hole->Show(false);
    }
    TSetweaponimg();
    // TSetweaponimg leaves the sight hidden, so it is switched on here once everything is in
    // place.
    SightSprite->Show(true);
    ActiveRDX1->redraw();
}

// Builds the sight from six numbered pictures, the weapon's picture name followed by 0 to 5.
// Picture 0 is the sight at rest and the whole row is the recoil. The pictures are restyled for
// the chosen reticle before they go into the sequence. Stage must already be set.
void Trange::TSetweaponimg()
{
    const GameState& g = m_ctx.gs;
    for (int n = 0; n < 6; ++n)
        SightImg[size_t(n)] = loadPicture(
            ContentPath(g, QStringLiteral("pict\\") + g.WeaponPic + QString::number(n) + QStringLiteral(".bmp")), true);
    rdx::restyleAimingPictures(SightImg, QPoint(g.AimOffX, g.AimOffY), reticlePresetFor(g.ReticleStyle));
    SightSeq = rdx::as<rdx::ImageSequence>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.ImageSequence")));
    SightSeq->Initialize(6);
    // All six places are filled because the recoil in ActiveRDX1_MouseDown steps through every
    // one.
    for (int n = 0; n < 6; ++n)
        SightSeq->setElementAt(SightImg[size_t(n)], n);
    SightSprite = newSprite();
    SightSprite->SetData(SightSeq);
    SightSprite->setDestination(Stage);
    SightSprite->Prepare();
    SightSprite->Show(false);
}

// The aiming picture's hot point on the aim point.
void Trange::ActiveRDX1_BeforeDraw()
{
    // Done ahead of each draw, so code that moves the aim point never has to move the sprite. With
    // the aim at (500, 300) and a hot point of (64, 64) the picture's corner goes to (436, 236).
    // The test covers draws that come before the first RDXInit.
    if (SightSprite)
        SightSprite->setPosition(m_range.AimX - m_ctx.gs.AimOffX, m_range.AimY - m_ctx.gs.AimOffY, TargetRange::SightDepth);
}

void Trange::ActiveRDX1_MouseMove(int, int, double x, double y)
{
    const GameState& g = m_ctx.gs;
    // 7500 twips at 15 to the pixel become 500. The division is in floating point, so fractions of
    // a pixel reach the range.
    m_range.MouseMove(x / twipsPerPixelX(g), y / twipsPerPixelY(g));
    // The sprite itself is not moved here; the draw asked for brings BeforeDraw, which places it.
    ActiveRDX1->redraw();
}

// Fires one shot; the button number is ignored, so any mouse button shoots. The range decides
// whether the shot goes off and where it lands, and the rest only shows the result.
void Trange::ActiveRDX1_MouseDown(int, int, double x, double y)
{
    const GameState& g = m_ctx.gs;
    if (!SightSprite)
        return;
    const TargetRange::Shot shot =
        m_range.fire(x / twipsPerPixelX(g), y / twipsPerPixelY(g));
    // When the range gives no shot there is no recoil and no hole, and the screen stays as it is.
    if (!shot.fired)
        return;
    // Recoil: the six pictures, each drawn at once, then the picture at rest.
    for (int n = 0; n <= 5; ++n) {
        SightSprite->setCurrentImageNumber(n);
        // Drawn inside the handler on purpose: a request for a later redraw would leave only the
        // last of the six pictures to be seen.
        Stage->draw();
    }
    SightSprite->setCurrentImageNumber(0);
    Stage->draw();
    // The hole is placed only after the recoil has run, and appears with the redraw at the end. A
    // miss leaves the hole sprites untouched.
    if (shot.onTarget) {
        const auto& hole = HoleSprite[size_t(shot.hole)];
        hole->setPosition(shot.holeX, shot.holeY, shot.holeDepth);
        hole->Show(true);
    }
    // After the last round the sight goes and the reload button appears; Reloadbut_Click reverses
    // both.
    if (shot.loadSpent) {
        Reloadbut->show();
        Reloadbut->raise();
        SightSprite->Show(false);
    }
    ActiveRDX1->redraw();
}

// The four arrows pass the click straight to the range and ask for no redraw themselves.
void Trange::Dup_Click() { m_range.Dup_Click(); }
void Trange::Ddown_Click() { m_range.Ddown_Click(); }
void Trange::Dleft_Click() { m_range.Dleft_Click(); }
void Trange::Dright_Click() { m_range.Dright_Click(); }

// Starts a fresh load on an empty target. The target is drawn with its holes gone before the sound
// is played, and the sight is switched on only after that call, so it returns with the final
// redraw.
void Trange::Reloadbut_Click()
{
    m_range.reload();
    for (const auto& hole : HoleSprite)
        if (hole)
            hole->Show(false);
    Reloadbut->hide();
    Stage->draw();
    m_range.playReloadSound();
    if (SightSprite)
        SightSprite->Show(true);
    ActiveRDX1->redraw();
}

// Leaves the range without destroying the dialog, which RangeScene hands out again for the next
// visit. Drawing is stopped first, so no frame is drawn while the dialog goes away, and the cross
// cursor set by RDXInit is taken off.
void Trange::ebutton_Click()
{
    ActiveRDX1->StopDrawing();
    unsetCursor();
    done(QDialog::Accepted);
    hide();
    QCoreApplication::processEvents();  // one turn of the event loop
}

void Trange::closeEvent(QCloseEvent* e)
{
    // Closing the window leaves the range as Exit does.
    e->ignore();
    ebutton_Click();
}

// These readers can be asked before the first RDXInit, when there are no sprites: they then answer
// not visible, an empty point, or 0. The index k must be from 0 to HoleCount - 1, as it is not
// checked.
bool Trange::holeVisible(int k) const { return HoleSprite[size_t(k)] && HoleSprite[size_t(k)]->visible(); }
QPoint Trange::holePosition(int k) const
{
    const auto& hole = HoleSprite[size_t(k)];
    return hole ? QPoint(hole->x(), hole->y()) : QPoint();
}
double Trange::holeDepth(int k) const { return HoleSprite[size_t(k)] ? HoleSprite[size_t(k)]->depth() : 0; }
bool Trange::sightVisible() const { return SightSprite && SightSprite->visible(); }
QPoint Trange::sightPosition() const { return SightSprite ? QPoint(SightSprite->x(), SightSprite->y()) : QPoint(); }
int Trange::sightFrame() const { return SightSprite ? SightSprite->currentImageNumber() : 0; }
QImage Trange::picture() const { return ActiveRDX1->picture(); }

// --- the loaded screen --------------------------------------------------------

RangeScene::RangeScene(GameContext& ctx) : m_ctx(ctx), m_range(ctx.gs, ctx.random, ctx.sound) {}

// Makes the dialog on first use, and again if m_form has become null, with the hunt window as its
// owner.
Trange& RangeScene::form()
{
    if (!m_form)
        m_form = new Trange(m_ctx, m_range, m_ctx.huntWindow);
    // The aim point is set when the range is first loaded, and kept from then on.
    if (!m_loaded) {
        m_loaded = true;
        // Guarded by its own flag and not by m_form, so a dialog made a second time does not reset
        // the aim point.
        m_range.Form_Load();
    }
    return *m_form;
}

// Both callbacks hold the same shared scene, which therefore lives as long as either of them. The
// registered maker ignores its arguments and returns the one kept dialog, so callers must not
// delete it as if it were theirs.
void installTargetRange(HuntHooks& hooks, GameContext& ctx, ScreenRegistry& registry)
{
    auto scene = std::make_shared<RangeScene>(ctx);
    hooks.prepareRange = [scene] { scene->prepare(); };
    registry.add(QString::fromLatin1(screen::TargetRange), [scene](GameContext&, QWidget*) -> QDialog* { return &scene->form(); });
}

}  // namespace rw

/*
 * Takes one shot from the first aim to the closing of the dialog. Vrdxinit builds the sprites and
 * clips for the shot and leaves the main clip paused; vstart, which must come after it, lets the
 * clip run and starts the drawing. From then on the control's events drive the scene: mouse moves
 * set the aim, each draw places the aiming picture there, a click fires, and the end of a draw is
 * where a finished clip is noticed. Which step the scene is in is kept by ShotSteps, not here.
 * GetOut ends the scene, with the shot card in between if one was made.
 */
#include "shooting/videoshot.h"

#include "core/checked.h"
#include "core/file_report.h"
#include "core/hunt/hunt_hooks.h"
#include "core/names.h"
#include "core/hunt/hunt_session.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "platform/compositor/aiming_mark.h"
#include "platform/compositor/mouse_flush.h"
#include "shooting/scene_scale.h"
#include "shooting/shot_card_view.h"
#include "ui/game_dialog.h"
#include "ui/screen_registry.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>

namespace rw {

namespace {
constexpr int kClipWidth = 320;
constexpr int kClipHeight = 240;
constexpr int kSightDepth = 5;
constexpr int kClipDepth = 10;
constexpr int kTransparentRed = 255;
const char kStaysLoaded[] = "rwStaysLoaded";
}  // namespace

// A height of 600 gives 2.5 and so 2, while 840 gives 3.5 and so 4. Heights of 120 and below round
// to 0, which is raised to 1.
int videoScaleFor(int dialogHeightPx, bool smallVideo)
{
    if (smallVideo)
        return 1;
    return std::max(1, static_cast<int>(roundHalfEven(dialogHeightPx / double(kClipHeight))));
}

Videoshot::Videoshot(GameContext& ctx, QWidget* owner) : QDialog(owner), m_ctx(ctx)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Ridgewild"));
    setProperty(kStaysLoaded, true);
    ActiveRDX1 = new rdx::Control(ctx.clock, this);
    ActiveRDX1->setObjectName(QStringLiteral("ActiveRDX1"));
    connect(ActiveRDX1, &rdx::Control::BeforeDraw, this, &Videoshot::ActiveRDX1_BeforeDraw);
    connect(ActiveRDX1, &rdx::Control::AfterDraw, this, &Videoshot::ActiveRDX1_AfterDraw);
    connect(ActiveRDX1, &rdx::Control::MouseMove, this, &Videoshot::ActiveRDX1_MouseMove);
    connect(ActiveRDX1, &rdx::Control::MouseDown, this, &Videoshot::ActiveRDX1_MouseDown);
    // Made without a sound channel; steps() sets the current one each time it hands these out.
    m_ownSteps = std::make_unique<ShotSteps>(ctx.gs, ctx.messages, ctx.random, nullptr);
    Form_Load();
}

// The choice is made anew at each call, so a handler fetches the steps when it runs and does not
// keep the reference.
ShotSteps& Videoshot::steps() const
{
    if (m_ctx.hunt)
        return m_ctx.hunt->shot();
    // No hunt runs: the shot sounds on the context's channel, whichever is there now.
    m_ownSteps->setSound(m_ctx.sound);
    return *m_ownSteps;
}

Videoshot::~Videoshot() = default;

// Works in layout pixels. A dialog of 800 by 600 gets VidScale 2, a clip of 640 by 480, VidLeft 80
// and VidTop 60. The scale may round up past the dialog: a height of 420 also gives 2, and VidTop
// becomes -30.
void Videoshot::Form_Load()
{
    const GameState& g = m_ctx.gs;
    const int tx = twipsPerPixelX(g);
    const int ty = twipsPerPixelY(g);
    const double widthPx = double(g.DialogWidth) / tx;
    const double heightPx = double(g.DialogHeight) / ty;
    setFixedSize(std::max(1, int(widthPx)), std::max(1, int(heightPx)));
    VidScale = videoScaleFor(int(std::floor(heightPx)), g.SmallVideo != 0);
    VidWidth = kClipWidth * VidScale;
    VidHeight = kClipHeight * VidScale;
    VidLeft = int(std::floor((widthPx - VidWidth) / 2));
    VidTop = int(std::floor((heightPx - VidHeight) / 2));
    ActiveRDX1->setGeometry(0, 0, width(), height());
    ActiveRDX1->setTwips(tx, ty);
    MouseFlushed = false;
}

void Videoshot::showAtOwnerScale()
{
    const SceneSizes s = SceneSizesOver(m_ctx.gs, parentWidget());
    setFixedSize(s.shown);
    ActiveRDX1->setGeometry(0, 0, s.shown.width(), s.shown.height());
    // Set for every shot, also when nothing is scaled, because the loaded screen may still have
    // the size from an earlier one.
    ActiveRDX1->setPictureSize(s.scaled() ? s.layout : QSize());
}

// The source is returned even when the load fails. A file that loads but has no length counts as
// not opened.
std::shared_ptr<rdx::AVSource> Videoshot::clip(const QString& folder, const QString& name, bool* opened)
{
    auto src = rdx::as<rdx::AVSource>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.AVSource")));
    const bool ok = src->Load(hostPath(ContentPath(m_ctx.gs, folder + name + QStringLiteral(".avi"))));
    if (opened)
        *opened = ok && src->lengthMs() > 0;
    return src;
}

std::shared_ptr<rdx::DynamicDataSprite> Videoshot::clipSprite(const std::shared_ptr<rdx::AVSource>& src)
{
    auto s = rdx::as<rdx::DynamicDataSprite>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.DynamicDataSprite")));
    s->SetData(src);
    s->setDestination(Stage);
    return s;
}

std::shared_ptr<rdx::ScaleEffect> Videoshot::scaleEffect()
{
    auto e = rdx::as<rdx::ScaleEffect>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.ScaleEffect")));
    e->setParams(0, VidScale, 0, VidScale);
    return e;
}

void Videoshot::Vrdxinit()
{
    GameState& g = m_ctx.gs;
    m_card.reset();  // a card is made by this scene's shot only
    m_cardFrame = QImage();
    // Over the hunt screen, where the game puts its dialogs.
    if (QWidget* owner = parentWidget())
        move(DialogRectOver(g, owner, size()).topLeft());
    showAtOwnerScale();
    AimX = 320;
    AimY = 240;
    ShotSteps& st = steps();
    st.begin();
    setCursor(Qt::CrossCursor);
    ActiveRDX1->setRateSetting(30);
    ActiveRDX1->setVisible(true);
    Stage = ActiveRDX1->Stage();
    Stage->setColor(0);
    Setweaponimg();
    SightSprite->Show(false);

    // Kept in a member because GetOut must know whether there are escape and hit sprites to take
    // the effects from.
    m_gameClips = st.gameClips();
    const QString mainFolder = st.mainFolder();
    bool mainOpened = false;
    if (m_gameClips) {
        MainSrc = clip(mainFolder, g.ClipMain, &mainOpened);
        MainSprite = clipSprite(MainSrc);
        EscSrc = clip(QStringLiteral("VEscapes\\"), g.ClipEscape);
        EscSprite = clipSprite(EscSrc);
        HitSrc = clip(QStringLiteral("VHits\\"), g.ClipHit);
        HitSprite = clipSprite(HitSrc);
        if (VidScale > 1) {
            EscScale = scaleEffect();
            EscSprite->ApplyEffect(EscScale);
            EscSprite->Prepare();
            HitScale = scaleEffect();
            HitSprite->ApplyEffect(HitScale);
            HitSprite->Prepare();
        }
        // Both lie at the main clip's place and depth, so they stay hidden until play() shows one,
        // after the main sprite has been hidden.
        for (const auto& s : {EscSprite, HitSprite}) {
            s->setPosition(VidLeft, VidTop, kClipDepth);
            s->Show(false);
        }
    } else {
        MainSrc = clip(mainFolder, g.ClipMain, &mainOpened);
        MainSprite = clipSprite(MainSrc);
    }
    if (VidScale > 1) {
        MainScale = scaleEffect();
        MainSprite->ApplyEffect(MainScale);
        MainSprite->Prepare();
    }
    MainSprite->setPosition(VidLeft, VidTop, kClipDepth);
    // Started and paused at once, so the clip waits at its start until vstart resumes it.
    MainSrc->Play(0, 0, 0);
    MainSrc->Pause();
    MainSprite->Show(true);
    if (!mainOpened) {
        // No animal to aim at: the scene ends before it is shown.
        st.mainClipMissing();
        // m_card was cleared above, so this ends without a card and leaves m_over true, which
        // makes showEvent close the dialog.
        GetOut();
    }
}

// Picture 0 is the one at rest; MouseDown runs through 0 to 5 for the recoil and returns to 0.
void Videoshot::Setweaponimg()
{
    const GameState& g = m_ctx.gs;
    for (int n = 0; n < 6; ++n) {
        SightImg[size_t(n)] = rdx::as<rdx::SingleImage>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.SingleImage")));
        SightImg[size_t(n)]->Load(
            hostPath(ContentPath(g, QStringLiteral("pict\\") + g.WeaponPic + QString::number(n) + QStringLiteral(".bmp"))));
        SightImg[size_t(n)]->setTransparencyColor(kTransparentRed);
    }
    rdx::restyleAimingPictures(SightImg, QPoint(g.AimOffX, g.AimOffY), reticlePresetFor(g.ReticleStyle));
    SightSeq = rdx::as<rdx::ImageSequence>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.ImageSequence")));
    SightSeq->Initialize(6);
    for (int n = 0; n < 6; ++n)
        SightSeq->setElementAt(SightImg[size_t(n)], n);
    SightSprite = rdx::as<rdx::StaticDataSprite>(ActiveRDX1->NewObject(QStringLiteral("RDXCOM.StaticDataSprite")));
    SightSprite->SetData(SightSeq);
    SightSprite->setDestination(Stage);
    SightSprite->Prepare();
}

void Videoshot::vstart()
{
    ShotSteps& st = steps();
    // GetOut has dropped MainSrc by then, so going on would call Resume through a null pointer.
    if (st.noMainClip())
        return;  // ended already; the show closes again at once
    // Must be false before the dialog is shown, or showEvent would queue its closing.
    m_over = false;
    st.start();
    SightSprite->Show(true);
    MainSrc->Resume();
    ActiveRDX1->StartDrawing();
}

void Videoshot::ActiveRDX1_BeforeDraw()
{
    if (!MouseFlushed) {
        MouseFlushed = true;
        discardPendingMouseInput(this);
    }
    // The offset is the hot point inside the picture: an aim of 320, 240 with offsets 50 and 40
    // puts the sprite at 270, 200.
    if (SightSprite)
        SightSprite->setPosition(AimX - m_ctx.gs.AimOffX, AimY - m_ctx.gs.AimOffY, kSightDepth);
}

// Undoes the offset of BeforeDraw, so it gives the aim as last placed by a draw, not a mouse move
// since then.
QPoint Videoshot::sightHotPoint() const
{
    return SightSprite ? QPoint(SightSprite->x() + m_ctx.gs.AimOffX, SightSprite->y() + m_ctx.gs.AimOffY) : QPoint();
}

// Turns twips into pixels and holds the aim to the clip's rectangle. At 15 twips a pixel, x = 750
// is pixel 50, which becomes 80 when VidLeft is 80.
void Videoshot::ActiveRDX1_MouseMove(int, int, double x, double y)
{
    const GameState& g = m_ctx.gs;
    AimX = x / g.TwipsX;
    AimY = y / g.TwipsY;
    AimX = std::clamp(AimX, double(VidLeft), double(VidLeft + VidWidth));
    AimY = std::clamp(AimY, double(VidTop), double(VidTop + VidHeight));
}

void Videoshot::ActiveRDX1_MouseDown(int, int, double x, double y)
{
    const GameState& g = m_ctx.gs;
    ShotSteps& st = steps();
    if (st.shotDone())
        return;
    // Set before trigger() so that a redraw during the call cannot make AfterDraw move the scene
    // on; it is restored on every return.
    const QScopedValueRollback inShot(m_inShot, true);
    if (!st.trigger())
        return;
    // Paused before the time is read, so that HitFrame, the card's picture and the time given to
    // the hit test belong to the same moment.
    MainSrc->Pause();
    const double clipMs = MainSrc->GetCurrentTime();
    HitFrame = hitFrameFor(clipMs);
    if (g.ShotCardOn)
        m_cardFrame = MainSrc->frame();
    ShotX = x / g.TwipsX;
    ShotY = y / g.TwipsY;

    st.fire();
    // Drawn directly, one picture after another, while the paused clip is still visible behind
    // them.
    for (int n = 0; n <= 5; ++n) {
        SightSprite->setCurrentImageNumber(n);
        Stage->draw();
    }
    SightSprite->setCurrentImageNumber(0);
    Stage->draw();

    SightSprite->Show(false);
    MainSprite->Show(false);
    MainSrc->Stop();

    ShotPlace place;
    place.ShotX = ShotX;
    place.ShotY = ShotY;
    place.VidLeft = VidLeft;
    place.VidTop = VidTop;
    place.VidScale = VidScale;
    place.HitFrame = HitFrame;
    place.ClipMs = clipMs;
    // An animal that is no game species has no hit test and no clip that follows.
    const ShotNext next = st.resolve(place, zones);
    // Needs the verdict that resolve() has just left. The card only waits here; GetOut shows it
    // after the last clip.
    if (g.ShotCardOn)
        m_card = MakeShotCard(g, st.lastVerdict(), place, clipMs);
    play(next);
}

// Other values start nothing; the scene then ends through AfterDraw.
void Videoshot::play(ShotNext next)
{
    if (next == ShotNext::PlayHit) {
        HitSprite->Show(true);
        HitSrc->Play(0, 0, 0);
    } else if (next == ShotNext::PlayEscape) {
        EscSprite->Show(true);
        EscSrc->Play(0, 0, 0);
    }
}

// Looks after each draw whether the clip of the current step has ended, taking getstate() 1 as the
// end. The tests for null keep a draw that comes after GetOut from touching dropped sources.
void Videoshot::ActiveRDX1_AfterDraw()
{
    if (m_inShot)
        return;
    ShotSteps& st = steps();
    if (st.step() == ShotStep::Aiming && MainSrc && MainSrc->getstate() == 1) {
        SightSprite->Show(false);
        MainSprite->Show(false);
        const ShotNext next = st.clipEnded(ShotClip::Main);
        if (next == ShotNext::End) {
            GetOut();
            return;
        }
        play(next);
    }
    if (st.step() == ShotStep::Escape && EscSrc && EscSrc->getstate() == 1) {
        st.clipEnded(ShotClip::Escape);
        // Hidden before GetOut, which resets this pointer.
        EscSprite->Show(false);
        GetOut();
        return;
    }
    if (st.step() == ShotStep::Hit && HitSrc && HitSrc->getstate() == 1) {
        st.clipEnded(ShotClip::Hit);
        HitSprite->Show(false);
        GetOut();
    }
}

void Videoshot::GetOut()
{
    unsetCursor();
    if (MainSrc)
        MainSrc->Stop();
    // The same test as in Vrdxinit, so VidScale must not change while a scene runs: the effects
    // exist only above 1.
    if (VidScale > 1) {
        if (MainSprite)
            MainSprite->removeEffect(MainScale);
        if (m_gameClips) {
            EscSprite->removeEffect(EscScale);
            HitSprite->removeEffect(HitScale);
        }
    }
    ActiveRDX1->StopDrawing();
    MainScale.reset();
    MainSrc.reset();
    MainSprite.reset();
    EscScale.reset();
    HitScale.reset();
    EscSrc.reset();
    EscSprite.reset();
    HitSrc.reset();
    HitSprite.reset();
    // With a card the dialog stays open and m_over stays false until the card is closed.
    if (m_card) {
        showCard();
        return;
    }
    m_over = true;
    done(QDialog::Accepted);
}

void Videoshot::showCard()
{
    m_cardView = new ShotCardView(std::move(*m_card), std::exchange(m_cardFrame, QImage()), this);
    // Moving the card out leaves the optional filled, so it is emptied here; otherwise GetOut
    // would still see a card.
    m_card.reset();
    m_cardView->setGeometry(rect());
    ShotCardView* view = m_cardView;
    connect(view, &ShotCardView::closed, this, [this, view] {
        // Hidden at once because deleteLater waits for the event loop; the view is still sending
        // its signal here and must not be deleted directly.
        view->hide();
        view->deleteLater();
        m_over = true;
        done(QDialog::Accepted);
    });
    m_cardView->show();
    m_cardView->raise();
    m_cardView->setFocus();
    emit cardShown();
}

// The close is queued so that it runs from the event loop and not inside the show event. m_over
// starts as true, so a show without vstart closes too.
void Videoshot::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A scene that ended before it was shown (its clip could not be opened)
    // closes again at once.
    if (m_over)
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

// --- the loaded screen --------------------------------------------------------

Videoshot& ShotScene::form()
{
    // The pointer turns null when the owner destroys the screen, and the next call then builds a
    // new one.
    if (!m_form)
        m_form = new Videoshot(m_ctx, m_ctx.huntWindow);
    return *m_form;
}

void ShotScene::prepare()
{
    form().Vrdxinit();
    QCoreApplication::processEvents();  // one turn of the event loop
    form().vstart();
}

// Both lambdas share one ShotScene, so the screen that is prepared is the one shown. It lives as
// long as either of them is held, and ctx must outlive it.
void installShotScene(HuntHooks& hooks, GameContext& ctx, ScreenRegistry& registry)
{
    auto scene = std::make_shared<ShotScene>(ctx);
    hooks.prepareShot = [scene] { scene->prepare(); };
    registry.add(QString::fromLatin1(screen::ShotScene), [scene](GameContext&, QWidget*) -> QDialog* { return &scene->form(); });
}

}  // namespace rw

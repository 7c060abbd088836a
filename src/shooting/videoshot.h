#pragma once
// The shot scene `Videoshot`: the animal's clip plays in the compositor, the
// weapon's aiming picture follows the mouse, and a click fires. The steps of
// the scene (which clip follows which, the gun sound, the hit test, the
// result left in ShotResult for the judgement) are the hunt session's
// (core/hunt/shot_steps.h); the screen plays the clips they ask for, draws
// the recoil and forwards the click.
//
// The screen stays loaded between shots (it is only hidden); `ShotScene`
// keeps it and is what the hunt screen talks to.
#include "core/hunt/hit_zones.h"
#include "shooting/shot_card_view.h"
#include "core/hunt/shot_steps.h"
#include "core/hunt/shot_outcome.h"
#include "platform/compositor/compositor.h"
#include "ui/game_context.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

namespace rw {

class ScreenRegistry;
struct HuntHooks;


// VidScale for a dialog height in pixels: height / 240 rounded half to even.
int videoScaleFor(int dialogHeightPx, bool smallVideo);

class Videoshot : public QDialog {
    Q_OBJECT
public:
    Videoshot(GameContext& ctx, QWidget* owner);
    ~Videoshot() override;

    void Form_Load();
    void Vrdxinit();
    void vstart();

    rdx::Control* ActiveRDX1 = nullptr;

    // The screen's own fields (read by tests).
    double AimX = 320, AimY = 240;
    double ShotX = 0, ShotY = 0;
    long long HitFrame = 0;
    int VidLeft = 0, VidTop = 0, VidWidth = 320, VidHeight = 240, VidScale = 1;
    bool MouseFlushed = false;
    ZoneTable zones;

    // The steps this scene takes: the running hunt's, or its own when no hunt runs.
    ShotSteps& steps() const;
    // SceneState (0 over, 1 aiming, 2 escape clip, 3 hit clip) and ShotDone.
    int sceneState() const { return int(steps().step()); }
    bool shotDone() const { return steps().shotDone(); }

    std::shared_ptr<rdx::AVSource> mainSource() const { return MainSrc; }
    std::shared_ptr<rdx::AVSource> escapeSource() const { return EscSrc; }
    std::shared_ptr<rdx::AVSource> hitSource() const { return HitSrc; }
    std::shared_ptr<rdx::StaticDataSprite> sightSprite() const { return SightSprite; }
    // Where the hot point of the aiming picture lies now, in pixels.
    QPoint sightHotPoint() const;

    void reject() override {}  // the scene ends by itself, never by Escape

    // The shot card shown over the scene once its last clip has run (none
    // when the card is turned off, or before it shows and after it closes).
    ShotCardView* cardView() const { return m_cardView; }

signals:
    void cardShown();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Shown larger over a hunt screen shown larger than the layout (shooting/scene_scale.h).
    void showAtOwnerScale();
    void ActiveRDX1_BeforeDraw();
    void ActiveRDX1_AfterDraw();
    void ActiveRDX1_MouseMove(int button, int shift, double x, double y);
    void ActiveRDX1_MouseDown(int button, int shift, double x, double y);
    void Setweaponimg();
    void GetOut();
    // The card of the shot over the scene; the scene ends when it closes.
    void showCard();
    // Starts the escape or the hit clip the steps ask for.
    void play(ShotNext next);
    // Makes a clip source; `opened` tells whether the file could be opened
    // as a clip with pictures in it.
    std::shared_ptr<rdx::AVSource> clip(const QString& folder, const QString& name, bool* opened = nullptr);
    std::shared_ptr<rdx::DynamicDataSprite> clipSprite(const std::shared_ptr<rdx::AVSource>& src);
    std::shared_ptr<rdx::ScaleEffect> scaleEffect();

    GameContext& m_ctx;
    std::shared_ptr<rdx::Stage> Stage;
    std::array<std::shared_ptr<rdx::SingleImage>, 6> SightImg;
    std::shared_ptr<rdx::ImageSequence> SightSeq;
    std::shared_ptr<rdx::StaticDataSprite> SightSprite;
    std::shared_ptr<rdx::AVSource> MainSrc, EscSrc, HitSrc;
    std::shared_ptr<rdx::DynamicDataSprite> MainSprite, EscSprite, HitSprite;
    std::shared_ptr<rdx::ScaleEffect> MainScale, EscScale, HitScale;
    std::unique_ptr<ShotSteps> m_ownSteps;  // the steps while no hunt runs
    bool m_gameClips = false;  // the escape and hit clips were made for this scene
    bool m_inShot = false;  // the shot handler runs (a message box may redraw meanwhile)
    bool m_over = true;     // GetOut has ended the scene
    std::optional<ShotCard> m_card;  // the shot's card, until it is shown
    QImage m_cardFrame;              // the clip's picture at the trigger
    QPointer<ShotCardView> m_cardView;
};

// Keeps the shot screen loaded between shots and opens it: `prepare` is the
// hunt screen's step before the modal show (Vrdxinit, a yield, vstart), and
// the screen registered as "Videoshot" is the loaded one, hidden again (not
// destroyed) when the scene ends. The screen goes with its owner.
class ShotScene {
public:
    explicit ShotScene(GameContext& ctx) : m_ctx(ctx) {}
    Videoshot& form();
    void prepare();
    bool loaded() const { return !m_form.isNull(); }

private:
    GameContext& m_ctx;
    QPointer<Videoshot> m_form;
};

// Gives the hunt screen its shot scene: the point-of-interest entry's step
// before the show, and the screen "Videoshot". The judgement of the shot is
// the hunt session's.
void installShotScene(HuntHooks& hooks, GameContext& ctx, ScreenRegistry& registry);

}  // namespace rw

#pragma once
// The target range `Trange`: the lane picture, the weapon's aiming picture on
// the mouse, a click fires (gun sound, recoil) and leaves a hole where the
// sight error puts it, RELOAD when the load is spent, four buttons to
// correct the sight, and Exit. The rules are TargetRange's
// (core/shooting/target_range.h); the screen shows and forwards.
//
// It draws on the shot scene's compositor (platform/compositor): the lane,
// the holes and the aiming picture are sprites on its stage, and the mouse
// comes in through the control's events, in twips, as in the shot scene.
// Nothing on the range moves by itself, so the control is never left
// drawing on its timer: the range asks for a redraw (BeforeDraw, then the
// picture when it changed) after each thing the player does.
//
// The range stays loaded between visits (`RangeScene` keeps its rules, so
// the aim point is where the player left it); each visit (`RDXInit`) makes
// its compositor objects anew, with an empty target and a full load.
#include "core/hunt/hunt_hooks.h"
#include "core/shooting/target_range.h"
#include "platform/compositor/compositor.h"
#include "ui/game_context.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

namespace rw {

class PictureButton;
class ScreenRegistry;

class Trange : public QDialog {
    Q_OBJECT
public:
    // `range` lives as long as the range stays loaded.
    Trange(GameContext& ctx, TargetRange& range, QWidget* owner);
    ~Trange() override;

    void Form_Load();
    void RDXInit();

    rdx::Control* ActiveRDX1 = nullptr;
    PictureButton* Dup = nullptr;
    PictureButton* ddown = nullptr;
    PictureButton* Dleft = nullptr;
    PictureButton* Dright = nullptr;
    PictureButton* Reloadbut = nullptr;
    PictureButton* ebutton = nullptr;
    PictureButton* ccPushButton1 = nullptr;  // "Sight Adjustment", a caption only

    const TargetRange& range() const { return m_range; }
    // What the view shows (tests read it).
    bool holeVisible(int k) const;
    QPoint holePosition(int k) const;
    double holeDepth(int k) const;
    bool sightVisible() const;
    QPoint sightPosition() const;
    int sightFrame() const;
    // The picture as the player sees it now.
    QImage picture() const;

    // Escape leaves the range as Exit does.
    void reject() override { ebutton_Click(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Shown larger over a hunt screen shown larger than the layout (shooting/scene_scale.h).
    void showAtOwnerScale();
    void ActiveRDX1_BeforeDraw();
    void ActiveRDX1_MouseMove(int button, int shift, double x, double y);
    void ActiveRDX1_MouseDown(int button, int shift, double x, double y);
    void Dup_Click();
    void Ddown_Click();
    void Dleft_Click();
    void Dright_Click();
    void Reloadbut_Click();
    void ebutton_Click();
    void TSetweaponimg();
    void layoutButtons();
    std::shared_ptr<rdx::SingleImage> loadPicture(const QString& path, bool keyed);
    std::shared_ptr<rdx::StaticDataSprite> newSprite();

    GameContext& m_ctx;
    TargetRange& m_range;
    std::shared_ptr<rdx::Stage> Stage;
    std::shared_ptr<rdx::SingleImage> RangeBack;
    std::shared_ptr<rdx::StaticDataSprite> RangeBackSprite;
    std::array<std::shared_ptr<rdx::SingleImage>, 3> BulletImg;
    std::array<std::shared_ptr<rdx::StaticDataSprite>, TargetRange::HoleCount> HoleSprite;
    std::array<std::shared_ptr<rdx::SingleImage>, 6> SightImg;
    std::shared_ptr<rdx::ImageSequence> SightSeq;
    std::shared_ptr<rdx::StaticDataSprite> SightSprite;
};

// Keeps the range loaded between visits: its rules (and so the aim point)
// and the screen. `prepare` is the hunt screen's step before the modal show
// (RDXInit); the screen registered as "Trange" is the prepared one.
class RangeScene {
public:
    explicit RangeScene(GameContext& ctx);
    Trange& form();
    void prepare() { form().RDXInit(); }
    TargetRange& range() { return m_range; }

private:
    GameContext& m_ctx;
    TargetRange m_range;
    bool m_loaded = false;
    QPointer<Trange> m_form;
};

// Gives the hunt screen its target range: the lane's step before the show
// and the screen "Trange".
void installTargetRange(HuntHooks& hooks, GameContext& ctx, ScreenRegistry& registry);

}  // namespace rw

#pragma once
// The hunt screen `surround`: the main window of a running game. It holds the
// main panorama view and the optics view, the night picture, the bars of
// buttons along the top, the clock labels, the media player (the game's one
// sound channel), the move timer and the encounter timer. The rules of the
// hunt are in the widget-free hunt core (core/hunt/): the screen is their
// HuntView, and its handlers, which keep the game's names, forward to them.
#include "core/clock_timer.h"
#include "core/hunt/conversation.h"
#include "core/hunt/hunt_cues.h"
#include "core/hunt/hunt_hooks.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/hunt_view.h"
#include "core/names.h"
#include "core/services.h"
#include "ui/game_context.h"

#include "platform/widgets/screen_scaler.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace rw {

class FastForward;
class MediaPlayer;
class PanoramaView;
class PictureButton;
class ScreenRegistry;

class HuntScreen : public QWidget, public Voice, public HuntView {
    Q_OBJECT
public:
    explicit HuntScreen(GameContext& ctx);
    ~HuntScreen() override;

    // Registers the conversation screen "Talkform" (it speaks through the
    // conversation of the context).
    static void registerScreens(ScreenRegistry& registry);

    void Form_Load();
    MediaChannel& player();
    MediaPlayer& mediaPlayer() { return *MCIWnd1; }
    PanoramaView& mainView() { return *svcontrol1; }
    PanoramaView& opticsView() { return *SVControl2; }
    void setProgramClosing(bool on) { m_programClosing = on; }
    GameContext& context() { return m_ctx; }
    // The rules behind the handlers, and the voice lines.
    HuntRules& rules() { return *m_rules; }
    Conversation& conversation() { return *m_conversation; }
    HuntHooks& hooks() { return m_rules->hooks(); }
    int opticsLoads() const { return m_rules->opticsLoads(); }
    // The wait at a stand of the hunt session the screen shows (nullptr:
    // none); the encounter timer runs at the interval it gives.
    void bindFastForward(FastForward* wait);

    // Voice: the cue is told (cueSaid), then said through the conversation.
    void Say(const QString& cue) override;
    // The parts of HuntView the application controller, the tour and the
    // tests use besides the rules.
    void setEncounterTimer(bool on) override;
    bool encounterTimerOn() const override;
    bool moveTimerActive() const override;
    void showPanorama(HuntPanorama view, bool shown) override;
    void setNightPicture(const QString& picturePath) override;
    void showNightPicture(bool shown) override;

    // --- captions (hunt_captions.cpp) ---
    // Shows a caption over the hunt when captions are on (CaptionsOn).
    void showCaption(const QString& text);
    // Turns the captions on or off at once (the setting CAPTIONS). Setting
    // CaptionsOn alone also works: the strip follows it the next time it is
    // placed (a caption, a turn of the view, a dialog that opens or closes).
    void setCaptionsOn(bool on);
    // The fade between places, at once (the setting).
    void setCrossfadeOn(bool on);
    CaptionBoard& captions() { return *m_captions; }
    // The screens the hunt opens (told to the captions as they open and close).
    Screens& screens() { return *m_screens; }
    // The caption strip (hidden while nothing is captioned).
    QLabel* captionStrip() const { return m_captionStrip; }
    // Puts the strip where it covers no hotspot and no open dialog.
    void placeCaptions();
    // The sound of an animal that came, from its side (kArrivalSound, on a
    // player of the screen's own: the rules' channel is not touched).
    void playArrivalSound(const StereoPlace& place);
    MediaPlayer& cuePlayer() { return *m_cuePlayer; }

public slots:
    // The handlers the tests drive directly.
    void Timer1_Timer();
    void Timer2_Timer();
    void Campbut_Click();
    void Mainmenu_Click();
    void Callbutton_Click();
    // The map of places (button "Map", key M).
    void Map_Click();
    // Waiting at a stand (button "Wait", key F): starts the wait, or stops it.
    void Wait_Click();

signals:
    void restartRequested();
    // The first paint of the screen: the loading screen may go.
    void firstPainted();
    // Every cue the screen is asked to say, with or without its text.
    void cueSaid(const QString& cue, bool withText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Saynotext(const QString& cue) override;

    // HuntView
    void loadPanorama(HuntPanorama view, const QString& gamePath) override;
    QString panoramaName(HuntPanorama view) const override;
    int readyState(HuntPanorama view) const override;
    qint64 hotspotDirection(HuntPanorama view, const QString& hotspot) const override;
    void setViewDirection(HuntPanorama view, qint64 direction) override;
    double zoom(HuntPanorama view) const override;
    void setZoom(HuntPanorama view, double zoom) override;
    void setHotspotEvents(HuntPanorama view, bool on) override;
    void setNavigation(HuntPanorama view, bool on) override;
    void focusPanorama(HuntPanorama view) override;
    void animateTurn(HuntPanorama view, qint64 direction, int maxMs) override;
    void showOpticsPanel(bool shown) override;
    void setOpticsFrame(const QString& picturePath, bool rangefinder) override;
    void showBar(HuntBar bar, bool shown) override;
    void showButton(HuntButton button, bool shown) override;
    void setText(HuntText text, const QString& value) override;
    void showRange(bool shown) override;
    void repaintNow() override;
    void setBusy(bool busy) override;
    void startMoveTimer(int ms) override;
    void stopMoveTimer() override;
    void yieldOnce() override;
    void pauseMs(int ms) override;
    void holdWithoutInput(int ms) override;
    void hideForRestart() override;
    void announceRestart() override;
    void closeForQuit() override;

private slots:
    void SVControl1_OnEnterHotspot(const QString& name, int state);
    void SVControl1_OnLeaveHotspot(const QString& name, int state);
    void SVControl1_OnSelectHotspot(const QString& name);
    void SVControl1_OnLocationChanged(qint64 horizontal, qint64 vertical);
    void SVControl2_OnEnterHotspot(const QString& name, int state);
    void SVControl2_OnLeaveHotspot(const QString& name, int state);
    void SVControl2_OnLocationChanged(qint64 horizontal, qint64 vertical);
    void MCIWnd1_OnMode(int mode);
    void butinv_Click();
    void bntHuntgd_Click();
    void ChangeWep_Click();
    void Scope_Click();
    void btnBrightfenWeb_Click();
    void btnLarkspur_Click();

private:
    void buildControls();
    PanoramaView* viewOf(HuntPanorama view) const;
    void placeOptics(bool rangefinder);
    void updateOpticsMask();

    GameContext& m_ctx;
    ScreenScaler m_scaler;

    // Controls; each carries its name as its object name.
    QLabel* frmMain = nullptr;
    QLabel* Huntbox = nullptr;
    QLabel* frmCamp = nullptr;
    QLabel* frmLodge = nullptr;
    QLabel* frmBlank = nullptr;
    QLabel* opticspic = nullptr;
    QLabel* Sleeppic = nullptr;
    QLabel* Timebox = nullptr;
    QLabel* Daybox = nullptr;
    QLabel* Rangelab = nullptr;
    QLabel* m_campSign = nullptr;  // fills the camp bar while it holds no button
    PanoramaView* svcontrol1 = nullptr;
    PanoramaView* SVControl2 = nullptr;
    PictureButton* butinv = nullptr;
    PictureButton* bntHuntgd = nullptr;
    PictureButton* Mainmenu = nullptr;
    PictureButton* compass = nullptr;
    PictureButton* Poidescript = nullptr;
    PictureButton* Callbutton = nullptr;
    PictureButton* Campbut = nullptr;
    PictureButton* Scope = nullptr;
    PictureButton* Windbut = nullptr;
    PictureButton* ChangeWep = nullptr;
    PictureButton* btnBrightfenWeb = nullptr;
    PictureButton* btnLarkspur = nullptr;
    PictureButton* Mapbut = nullptr;   // over the view's lower left corner, with the main bar
    PictureButton* Waitbut = nullptr;  // over its lower right corner, with the stand bar
    MediaPlayer* MCIWnd1 = nullptr;
    // Both on the game's clock.
    ClockTimer Timer1{m_ctx.clock};
    ClockTimer Timer2{m_ctx.clock};

    void buildCaptions();
    QLabel* m_captionStrip = nullptr;
    MediaPlayer* m_cuePlayer = nullptr;
    std::unique_ptr<CaptionBoard> m_captions;
    // The screens opened from the hunt: what is said on one goes with it.
    std::unique_ptr<ScreensWithCaptions> m_screens;

    std::unique_ptr<Conversation> m_conversation;
    std::unique_ptr<HuntRules> m_rules;
    FastForward* m_fastForward = nullptr;
    bool m_programClosing = false;
    bool m_painted = false;
    bool m_rangefinderFrame = false;
};

}  // namespace rw

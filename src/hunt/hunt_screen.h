#pragma once
// The hunt screen `surround`: the main window of a running game. It holds the
// main panorama view and the optics view, the night picture, the bars of
// buttons along the top, the clock labels, the media player (the game's one
// sound channel), the move timer and the encounter timer. The handlers keep
// the game's names; the navigation, the hotspot actions, the field gear and
// the voice lines live in their own source files.
#include "core/hunt/hunt_hooks.h"
#include "core/hunt/hunt_view.h"
#include "core/hunt/names.h"
#include "core/hunt/words.h"
#include "core/services.h"
#include "ui/game_context.h"

#include "platform/widgets/screen_scaler.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;

namespace rw {

class MediaPlayer;
class PanoramaView;
class PictureButton;
class ScreenRegistry;
class TalkForm;

// One line of a cue as the lines table gives it.
struct VoiceLine {
    bool found = false;
    QString text;
    QString picture;  // game path of the speaker's picture
};

class HuntScreen : public QWidget, public Voice, public HuntView {
    Q_OBJECT
public:
    explicit HuntScreen(GameContext& ctx);
    ~HuntScreen() override;

    // Registers the conversation screen "Talkform" (it reads its line from
    // the hunt screen of the context).
    static void registerScreens(ScreenRegistry& registry);

    void Form_Load();
    void Surrinit();
    void showClock();
    MediaChannel& player();
    MediaPlayer& mediaPlayer() { return *MCIWnd1; }
    PanoramaView& mainView() { return *svcontrol1; }
    PanoramaView& opticsView() { return *SVControl2; }
    void setProgramClosing(bool on) { m_programClosing = on; }
    HuntHooks& hooks() { return m_hooks; }
    GameContext& context() { return m_ctx; }

    // Voice
    void Say(const QString& cue) override;
    void Saynotext(const QString& cue) override;
    // HuntView
    void setEncounterTimer(bool on) override;
    bool encounterTimerOn() const override;
    void loadPanorama(HuntPanorama view, const QString& gamePath) override;
    QString panoramaName(HuntPanorama view) const override;
    qint64 hotspotDirection(HuntPanorama view, const QString& hotspot) const override;
    void setViewDirection(HuntPanorama view, qint64 direction) override;
    double zoom(HuntPanorama view) const override;
    void setZoom(HuntPanorama view, double zoom) override;
    void setHotspotEvents(HuntPanorama view, bool on) override;
    void setNavigation(HuntPanorama view, bool on) override;
    void focusPanorama(HuntPanorama view) override;
    void animateTurn(HuntPanorama view, qint64 direction, int maxMs) override;
    void showPanorama(HuntPanorama view, bool shown) override;
    void showOpticsPanel(bool shown) override;
    void setOpticsFrame(const QString& picturePath, bool rangefinder) override;
    void setNightPicture(const QString& picturePath) override;
    void showNightPicture(bool shown) override;
    void showBar(HuntBar bar, bool shown) override;
    void showButton(HuntButton button, bool shown) override;
    void setText(HuntText text, const QString& value) override;
    void showRange(bool shown) override;
    void repaintNow() override;
    void setBusy(bool busy) override;
    void startMoveTimer(int ms) override;
    void stopMoveTimer() override;
    bool moveTimerActive() const override;
    void yieldOnce() override;
    void pauseMs(int ms) override;
    void hideForRestart() override;
    void announceRestart() override;
    void closeForQuit() override;

    // Voice lines and conversations.
    int FillConvArr(const QString& hyper);
    void InitSaylist(const QString& hyper);
    void Saylist(int saywhat);
    // The line the conversation screen shows.
    const VoiceLine& currentLine() const { return m_line; }
    // The conversation screen's Soundplay: plays SayFile from SayFrom to SayTo.
    void Soundplay();

    // The clock.
    void AddTimeNoChk(int toAdd, const QString& timevalue);
    void AddTime(int toAdd, const QString& timevalue);
    void CHKRestartGame();

    // Navigation.
    void SVOnLocation(qint64 direction);
    void SVEnterHotspot(const QString& name);
    void EndChecks();
    void SetToCamp();
    void Settolodge();
    void placeAfterLoad();

    // Field gear and bars.
    void Setheadbox();
    void Clearheadbox();
    void SetItembuttons();
    void Scopeon();
    void Scopeoff();
    void changeWind();
    QString windCaption() const;

    // Controls, read by tests and by the parts of the game that come later.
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
    MediaPlayer* MCIWnd1 = nullptr;
    QTimer Timer1;
    QTimer Timer2;

    // Screen-local fields.
    QString PoiName;
    QString ConvName;
    // The conversation screen pages through the lines of ConvName (InitSaylist)
    // rather than showing one line (Say).
    bool TalkPaging = false;
    WindWords Wind;  // SpeedWords and DirWords
    struct Loaded {
        int stand = -1;
        int world = -1;
    } OpticsLoaded;
    // How many times the optics panorama was loaded (the same stand reuses it).
    int opticsLoads() const { return m_opticsLoads; }

public slots:
    void SVControl1_OnEnterHotspot(const QString& name, int state);
    void SVControl1_OnLeaveHotspot(const QString& name, int state);
    void SVControl1_OnSelectHotspot(const QString& name);
    void SVControl1_OnLocationChanged(qint64 horizontal, qint64 vertical);
    void SVControl2_OnEnterHotspot(const QString& name, int state);
    void SVControl2_OnLeaveHotspot(const QString& name, int state);
    void SVControl2_OnLocationChanged(qint64 horizontal, qint64 vertical);
    void Timer1_Timer();
    void Timer2_Timer();
    void Campbut_Click();
    void Mainmenu_Click();
    void butinv_Click();
    void bntHuntgd_Click();
    void ChangeWep_Click();
    void Callbutton_Click();
    void Scope_Click();
    void btnBrightfenWeb_Click();
    void btnLarkspur_Click();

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
    void buildControls();
    void readTagLimits();
    void enterHotspot(PanoramaView& view, const QString& name, bool mainView);
    void leaveHotspot(PanoramaView& view, const QString& name);
    // The hotspot actions, by the first character of the name.
    void moveAlong(const QString& name, const QString& currentPano, qint64 hotspotDir);
    void startConversation(const QString& name);
    void playMovie();
    void goToRange();
    void shootLane(const QString& name);
    void openScreen(const char* name);
    // Reads one line of the lines table into SayFrom, SayTo, SayFile and m_line.
    bool readLine(int lineNumber);
    // Chooses a line of the cue at random and reads it; false when there is none.
    bool pickLine(const QString& cue);
    void setBusyCursor();
    PanoramaView* viewOf(HuntPanorama view) const;
    void placeOptics(bool rangefinder);
    void updateOpticsMask();

    GameContext& m_ctx;
    ScreenScaler m_scaler;
    HuntHooks m_hooks;
    VoiceLine m_line;
    bool m_programClosing = false;
    bool m_painted = false;
    int m_opticsLoads = 0;
    bool m_rangefinderFrame = false;
};

}  // namespace rw

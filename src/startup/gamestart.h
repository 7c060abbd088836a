#pragma once
// The start-up screen: reads the settings, finds the content and the
// installation folder, measures the screen, asks for the expansion set,
// plays the intro, starts a new game from the new-game file and runs world
// selection. The application controller runs it at program start and again
// after every restart.
#include "ui/game_context.h"

#include <QSize>
#include <QWidget>

#include <functional>

namespace rw {

class MediaPlayer;
class LoadingScreenSlot;

struct StartupHooks {
    // The check of the system configuration; false ends the program.
    std::function<bool()> checkSystemConfig = [] { return true; };
    // Shows world selection modally (the real one builds a Postcard).
    std::function<void()> runWorldSelection;
    // Loads the hunt screen, runs its panorama initialisation and shows it.
    std::function<void()> openHuntScreen;
    // True once the player has chosen to end the program (from world
    // selection's close question, say): start-up stops there.
    std::function<bool()> quitting = [] { return false; };
};

// The display as start-up measures it.
struct Display {
    QSize pixels;     // the real screen
    int twipsPerPixel = 15;
};

class Gamestart : public QWidget {
    Q_OBJECT
public:
    Gamestart(GameContext& ctx, LoadingScreenSlot& loading, StartupHooks hooks, Display display);
    ~Gamestart() override;

    MediaPlayer* MCIWnd1;

    // Screen load; false when the program is to end.
    bool Form_Load();
    // Activation: the rest of start-up up to the hunt screen; false when the
    // program is to end.
    bool Form_Activate();

    // The intro's scale and place, in pixels.
    int videoScale() const { return m_videoScale; }
    QRect videoRect() const { return QRect(m_videoLeft, m_videoTop, 320 * m_videoScale, 240 * m_videoScale); }
    bool videoFinished() const { return m_videoFinished; }

public slots:
    void MCIWnd1_OnMode(int mode);
    void MCIWnd1_OnError(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the intro's window ends the program at once.
    void closeEvent(QCloseEvent* event) override;

private:
    void playIntro();

    GameContext& m_ctx;
    LoadingScreenSlot& m_loading;
    StartupHooks m_hooks;
    Display m_display;
    int m_videoScale = 1;
    int m_videoLeft = 0;
    int m_videoTop = 0;
    bool m_videoFinished = true;
    bool m_escapeDown = false;
    bool m_endProgram = false;
    bool m_errorShown = false;
};

// The settings values start-up derives from the display, kept apart so that
// they can be tested: the intro's scale (1 for small video, else the screen
// height / 240 rounded half to even) and the screen size in twips, kept
// within the game's 16-bit numbers.
int IntroScale(bool smallVideo, int screenHeightPixels);
int ScreenTwips(int pixels, int twipsPerPixel);

}  // namespace rw

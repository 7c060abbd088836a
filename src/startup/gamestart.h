#pragma once
// The start-up screen: the view of the start-up sequence (core/
// startup_sequence.h). It plays the intro, stops it on Escape or when its
// window closes, and shows the loading screen. The application controller
// runs it at program start and again after every restart.
#include "core/startup_sequence.h"
#include "ui/game_context.h"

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

class Gamestart : public QWidget, private StartupView {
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
    int videoScale() const { return m_sequence.intro().scale; }
    QRect videoRect() const
    {
        const IntroPlace p = m_sequence.intro();
        return QRect(p.left, p.top, 320 * p.scale, 240 * p.scale);
    }
    bool videoFinished() const { return m_videoFinished; }

public slots:
    void MCIWnd1_OnMode(int mode);
    void MCIWnd1_OnError(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the intro's window ends the program at once.
    void closeEvent(QCloseEvent* event) override;

private:
    // StartupView
    bool checkSystemConfig() override { return m_hooks.checkSystemConfig(); }
    bool playIntro() override;
    void showLoading() override;
    void hideStartScreen() override { hide(); }
    void settle() override;
    void runWorldSelection() override;
    bool quitting() override { return m_hooks.quitting(); }
    void openHuntScreen() override;
    void restoreCursor() override;

    GameContext& m_ctx;
    LoadingScreenSlot& m_loading;
    StartupHooks m_hooks;
    Display m_display;
    StartupSequence m_sequence;
    bool m_videoFinished = true;
    bool m_escapeDown = false;
    bool m_endProgram = false;
    bool m_errorShown = false;
};

}  // namespace rw

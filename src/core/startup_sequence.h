#pragma once
// Start-up, free of widgets: the settings, the content and installation
// folders, the screen size, the expansion set, the intro, the new game from
// the new-game file, world selection and the hunt screen. The start-up
// screen is its view: it plays the intro and shows the loading screen; the
// application controller opens world selection and the hunt screen.
#include "core/game_state.h"
#include "core/services.h"

#include <QSize>
#include <QString>

namespace rw {

// The display as start-up measures it.
struct Display {
    QSize pixels;  // the real screen
    int twipsPerPixel = 15;
};

// The settings values start-up derives from the display: the intro's scale
// (1 for small video, else the screen height / 240 rounded half to even) and
// the screen size in twips, kept within the game's 16-bit numbers.
int IntroScale(bool smallVideo, int screenHeightPixels);
int ScreenTwips(int pixels, int twipsPerPixel);

// Where the intro plays, in pixels: its scale and its top left corner
// (the 320 x 240 clip enlarged, centred on the display).
struct IntroPlace {
    int scale = 1;
    int left = 0;
    int top = 0;
};

// What start-up asks of the screens.
class StartupView {
public:
    virtual ~StartupView() = default;
    // The check of the system configuration; false ends the program.
    virtual bool checkSystemConfig() = 0;
    // Plays the intro until it ends or the player stops it; false when the
    // program is to end.
    virtual bool playIntro() = 0;
    virtual void showLoading() = 0;
    // The start-up screen goes out of sight.
    virtual void hideStartScreen() = 0;
    // One turn of the event loop: what was asked to show is drawn.
    virtual void settle() = 0;
    // World selection, modal.
    virtual void runWorldSelection() = 0;
    // True once the player has chosen to end the program (from world
    // selection's close question, say).
    virtual bool quitting() = 0;
    // Loads the hunt screen, runs its panorama initialisation and shows it.
    virtual void openHuntScreen() = 0;
    // The pointer is the normal one again.
    virtual void restoreCursor() = 0;
};

class StartupSequence {
public:
    StartupSequence(GameState& gs, Messages& messages, StartupView& view);

    // The screen load: the settings (the default settings file when none is
    // named), the system check, the display, the layout, the installation
    // folder. False when the program is to end.
    bool Form_Load(const QString& settingsFile, const Display& display);
    // Activation: the expansion question, the intro, the new game, world
    // selection and the hunt screen. False when the program is to end.
    bool Form_Activate();
    // The intro could not be played: the error is told and the player asked
    // whether to end the program or carry on. True when the program is to end.
    bool introFailed(const QString& errorText);

    IntroPlace intro() const { return m_intro; }

private:
    GameState& m_gs;
    Messages& m_messages;
    StartupView& m_view;
    IntroPlace m_intro;
};

}  // namespace rw

#pragma once
// What the hunt's rules ask of the screen that shows the hunt. The hunt
// screen implements it with its panorama views, panels, buttons and labels;
// tests implement it with a recorder. The rules never see a widget.
#include "core/services.h"

#include <QString>

namespace rw {

// The two panorama views: the main view and the optics view.
enum class HuntPanorama { Main, Optics };

// The bars along the top: the empty panel shown while a dialog screen is
// open, the left panel, and the lodge, stand and camp panels on the right.
enum class HuntBar { Blank, Main, Lodge, Stand, Camp };

// The gear buttons that come and go with the equipment and the place.
enum class HuntButton { Call, Scope, Wind, ChangeWeapon };

// The texts the rules set: the clock labels, the compass word, the
// description of the place, the range in yards, the wind and the optics
// button's caption.
enum class HuntText { Time, Day, Compass, Description, Range, Wind, Scope };

class HuntView : public EncounterTimerSwitch {
public:
    ~HuntView() override = default;

    // --- the panorama views ------------------------------------------------
    // Loads a panorama (game path of the ".svh" file); a file that cannot be
    // shown is told to the player by the view, which then stays empty.
    virtual void loadPanorama(HuntPanorama view, const QString& gamePath) = 0;
    // The loaded file's name without folder ("13lodge.svh"); empty when none.
    virtual QString panoramaName(HuntPanorama view) const = 0;
    // 4 once the panorama has finished loading.
    virtual int readyState(HuntPanorama view) const = 0;
    // The direction of a hotspot in 1/3600 degree; negative when there is none.
    virtual qint64 hotspotDirection(HuntPanorama view, const QString& hotspot) const = 0;
    virtual void setViewDirection(HuntPanorama view, qint64 direction) = 0;
    virtual double zoom(HuntPanorama view) const = 0;
    virtual void setZoom(HuntPanorama view, double zoom) = 0;
    virtual void setHotspotEvents(HuntPanorama view, bool on) = 0;
    virtual void setNavigation(HuntPanorama view, bool on) = 0;
    virtual void focusPanorama(HuntPanorama view) = 0;
    // Turns the view towards a direction and returns when the turn has
    // ended, at the latest after maxMs of the steady clock.
    virtual void animateTurn(HuntPanorama view, qint64 direction, int maxMs) = 0;

    // --- what is shown -----------------------------------------------------
    // The main view, or the optics view inside the optics panel.
    virtual void showPanorama(HuntPanorama view, bool shown) = 0;
    // The optics panel (the frame picture that holds the optics view); it
    // is drawn at once when shown.
    virtual void showOpticsPanel(bool shown) = 0;
    // The optics frame picture (game path) and the shape of its glass.
    virtual void setOpticsFrame(const QString& picturePath, bool rangefinder) = 0;
    // The night and end picture over the views (a content path, "art\nitec.bmp").
    virtual void setNightPicture(const QString& picturePath) = 0;
    virtual void showNightPicture(bool shown) = 0;
    virtual void showBar(HuntBar bar, bool shown) = 0;
    virtual void showButton(HuntButton button, bool shown) = 0;
    virtual void setText(HuntText text, const QString& value) = 0;
    // The range label in the optics view.
    virtual void showRange(bool shown) = 0;
    // Draws the screen now.
    virtual void repaintNow() = 0;
    // The busy mouse pointer.
    virtual void setBusy(bool busy) = 0;

    // --- timers and the event loop -----------------------------------------
    // The one-shot move timer that makes a move outside the view's handler.
    virtual void startMoveTimer(int ms) = 0;
    virtual void stopMoveTimer() = 0;
    virtual bool moveTimerActive() const = 0;
    // The encounter timer: setEncounterTimer (EncounterTimerSwitch) and:
    virtual bool encounterTimerOn() const = 0;
    // Lets the event loop run once.
    virtual void yieldOnce() = 0;
    // A pause of ms milliseconds of the steady clock during which the screen
    // keeps drawing.
    virtual void pauseMs(int ms) = 0;
    // Holds the screen as drawn for ms milliseconds of the steady clock (the
    // night and end pictures): the windows keep repainting, the event loop
    // sleeps between its turns, and no input is acted on meanwhile.
    virtual void holdWithoutInput(int ms) = 0;

    // --- leaving the hunt --------------------------------------------------
    // A restart: the screen hides, both timers stop, the event loop runs
    // once; once the restart has been asked for, announceRestart tells the
    // screen's owner.
    virtual void hideForRestart() = 0;
    virtual void announceRestart() = 0;
    // The program ends: the screen closes without asking, the timers stop.
    virtual void closeForQuit() = 0;
};

}  // namespace rw

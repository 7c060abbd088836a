/*
 * Two doubles that take the place of the hunt screen and its sound channel while the rules run.
 * Setters keep the last value in public fields, and queries such as `readyState` answer from those
 * same fields, so a test presets an answer before the rules ask for it. Nothing happens by itself:
 * a started timer is just a flag, and a pause returns at once after noting its length. Zooms,
 * texts and button changes do not go into `log`, so its order says nothing about them.
 */
#pragma once
// A hunt view that records what the rules ask of it: the panoramas loaded,
// the directions and zooms set, what is shown and hidden, the texts, the
// timers. `log` keeps the calls in order for the tests that care about it.
#include "core/hunt/hunt_view.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>

namespace rw::test {

class RecordingView : public HuntView {
public:
    // Loading changes `path` and `loads` and nothing else. Direction, zoom and hotspots carry over
    // from the panorama before, so a test that changes panoramas refills `hotspots` itself.
    struct Panorama {
        QString path;            // the game path last loaded
        int loads = 0;
        qint64 direction = 0;
        double zoom = 1.0;
        bool hotspotEvents = true;
        bool navigation = true;
        bool shown = true;
        int ready = 4;           // the ready state the view reports
        QHash<QString, qint64> hotspots;  // the hotspots of the loaded panorama and their directions
        QList<double> zooms;              // every zoom set, in order
        QList<qint64> turns;              // every animated turn, in order
    };

    // Every value other than Main lands on `optics`, so a further panorama kind would share its
    // record unnoticed.
    Panorama& of(HuntPanorama v) { return v == HuntPanorama::Main ? main : optics; }
    const Panorama& of(HuntPanorama v) const { return v == HuntPanorama::Main ? main : optics; }

    // EncounterTimerSwitch
    void setEncounterTimer(bool on) override { encounterTimer = on; log << (on ? "timer on" : "timer off"); }
    bool encounterTimerOn() const override { return encounterTimer; }

    // The path is stored before the log line is made, because `panoramaName` reads it back.
    void loadPanorama(HuntPanorama v, const QString& gamePath) override
    {
        of(v).path = gamePath;
        ++of(v).loads;
        log << QStringLiteral("load ") + panoramaName(v);
    }
    // Cuts after whichever separator comes last. For "art\1Pcamp.svh" the backslash is at 3, so
    // the name starts at 4. With no separator both searches give -1, and the cut at 0 keeps the
    // whole text.
    QString panoramaName(HuntPanorama v) const override
    {
        const QString& p = of(v).path;
        return p.mid(std::max(p.lastIndexOf('\\'), p.lastIndexOf('/')) + 1);
    }
    int readyState(HuntPanorama v) const override { return of(v).ready; }
    // The name must match exactly, case included; an unknown one gives -1.
    qint64 hotspotDirection(HuntPanorama v, const QString& hotspot) const override
    {
        return of(v).hotspots.value(hotspot, -1);
    }
    // A jump leaves no trace in `turns` or `log`, which is how a test tells it from an animated
    // turn.
    void setViewDirection(HuntPanorama v, qint64 direction) override { of(v).direction = direction; }
    double zoom(HuntPanorama v) const override { return of(v).zoom; }
    void setZoom(HuntPanorama v, double zoom) override
    {
        of(v).zoom = zoom;
        of(v).zooms << zoom;
    }
    void setHotspotEvents(HuntPanorama v, bool on) override { of(v).hotspotEvents = on; }
    void setNavigation(HuntPanorama v, bool on) override { of(v).navigation = on; }
    void focusPanorama(HuntPanorama v) override { focused = v; }
    // The turn is over when the call returns: the direction is already the target, and `maxMs` is
    // merely kept.
    void animateTurn(HuntPanorama v, qint64 direction, int maxMs) override
    {
        of(v).turns << direction;
        of(v).direction = direction;
        turnLimitMs = maxMs;
        log << QStringLiteral("turn");
    }

    void showPanorama(HuntPanorama v, bool shown) override { of(v).shown = shown; }
    void showOpticsPanel(bool shown) override { opticsPanel = shown; }
    void setOpticsFrame(const QString& picturePath, bool rangefinder) override
    {
        opticsFrame = picturePath;
        rangefinderFrame = rangefinder;
    }
    void setNightPicture(const QString& picturePath) override { nightPicture = picturePath; }
    void showNightPicture(bool shown) override { nightShown = shown; }
    void showBar(HuntBar bar, bool shown) override { bars[bar] = shown; }
    void showButton(HuntButton button, bool shown) override { buttons[button] = shown; }
    void setText(HuntText text, const QString& value) override { texts[text] = value; }
    void showRange(bool shown) override { rangeShown = shown; }
    void repaintNow() override { ++repaints; }
    void setBusy(bool on) override { busy = on; }

    // No timeout will ever arrive from here; a test has to call the rules' timer handler itself.
    // Starting again while active replaces the interval and logs a second line.
    void startMoveTimer(int ms) override
    {
        moveTimer = true;
        moveTimerMs = ms;
        log << QStringLiteral("move timer");
    }
    void stopMoveTimer() override { moveTimer = false; }
    bool moveTimerActive() const override { return moveTimer; }
    // Counts the call without running the event loop, so nothing queued is delivered here.
    void yieldOnce() override { ++yields; }
    void pauseMs(int ms) override { pauses << ms; }
    void holdWithoutInput(int ms) override { holds << ms; }

    // Both timers are cleared through their fields, so the log shows no "timer off" line for this.
    void hideForRestart() override
    {
        hidden = true;
        moveTimer = false;
        encounterTimer = false;
        log << QStringLiteral("hide for restart");
    }
    void announceRestart() override { log << QStringLiteral("restart announced"); }
    // Stops the timers as a restart does, but leaves `hidden` and `log` untouched.
    void closeForQuit() override
    {
        closed = true;
        moveTimer = false;
        encounterTimer = false;
    }

    // Shown unless the rules hid it (a bar never touched counts as hidden).
    bool bar(HuntBar b) const { auto it = bars.find(b); return it != bars.end() && it->second; }
    // The opposite default of `bar`: a button never touched counts as shown.
    bool button(HuntButton b) const { auto it = buttons.find(b); return it == buttons.end() || it->second; }
    // A text never set and one set to empty both come back empty; look in `texts` to tell them
    // apart.
    QString text(HuntText t) const { auto it = texts.find(t); return it == texts.end() ? QString() : it->second; }

    Panorama main, optics;
    bool encounterTimer = false;
    HuntPanorama focused = HuntPanorama::Main;
    int turnLimitMs = 0;
    bool opticsPanel = false;
    QString opticsFrame;
    bool rangefinderFrame = false;
    QString nightPicture;
    bool nightShown = false;
    std::map<HuntBar, bool> bars;
    std::map<HuntButton, bool> buttons;
    std::map<HuntText, QString> texts;
    bool rangeShown = false;
    int repaints = 0;
    bool busy = false;
    bool moveTimer = false;
    int moveTimerMs = 0;
    int yields = 0;
    QList<int> pauses;
    QList<int> holds;
    bool hidden = false;
    bool closed = false;
    QStringList log;
};

// The one sound channel, recorded: the files opened and the commands sent.
class RecordingChannel : public MediaChannel {
public:
    // The path is kept and logged, not opened, so it need not exist. Commands go into the same
    // list, which keeps their order relative to file changes.
    void setFileName(const QString& hostPath) override
    {
        file = hostPath;
        log << QStringLiteral("open ") + hostPath;
    }
    void command(const QString& text) override { log << text; }
    qint64 lengthMs() const override { return 0; }
    QString fileName() const override { return file; }
    QString file;
    QStringList log;
};

}  // namespace rw::test

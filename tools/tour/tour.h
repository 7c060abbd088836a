#pragma once
// The screen tour (scripts/tour.sh takes a picture of every screen), a
// program of its own (rw_tour <stop>) beside the game: it runs the game's
// program with the application controller driven through its public hooks.
// Start-up then begins a quick hunt in the first world at once, without the
// world selection; once the hunt screen is up the tour goes to the stop's
// place, opens its screen over made-up game values (a kill, a trophy in the
// book, a clip at a stand) and writes "tour: ready <stop>" to the standard
// error when the screen shows. An unknown stop is told ("tour: no stop
// <name>") and the program ends.
//
// Stops: lodge talk camp stand optics licence weapons store inventory trophy
// recordbook medals (the book of every species with its medals, best first)
// safetytest guide video range shot night end arrival (the
// guide's line on reaching a stand for whitetail) kill (the trophy page of a
// kill judged at 5:05 PM) weeksummary (the week's summary at the end of a
// week played through the hunt session) journal (the game menu's hunt
// journal over two days of a hunt) shotcard (the card after a heart shot in
// the shot scene: the tour fires at the heart zone once it shows) map (the
// map of places from the camp) fastforward (waiting at a stand, the ticks
// running fast; the tour waits again each time the wait ends) settings
// (the settings screen, as the game menu's Settings button opens it)
// captions (an animal comes to the stand and a call is heard, told in
// captions). The
// start-up, the world selection, the game menu and its file panel are
// reached as a player reaches them (the script clicks and types).
#include "ui/game_context.h"

#include <QString>
#include <QStringList>

namespace rw {

class AppController;
class HuntScreen;
class ScreenRegistry;

class Tour {
public:
    // Drives `app` to the stop (one of stops()) from its start-up on.
    Tour(AppController& app, QString stop);
    static QStringList stops();

    const QString& stop() const { return m_stop; }
    // In place of the world selection: a quick hunt, placed where the stop is.
    void startHunt();
    // With the hunt screen shown: opens the stop's screen.
    void show(HuntScreen& hunt);

private:
    void ready();
    void openScreen(const char* name);
    void prepareKill();
    // The trophy in hand into the book, as the hunt session enters a kill's.
    void enterTrophy();
    void playWeek(HuntScreen& hunt);
    void fillJournal(HuntScreen& hunt);
    // Fires at the middle of the heart zone of the clip's moment, once the
    // clip shows it (tried again a little later until it does).
    void fireAtHeart(class Videoshot* scene, int triesLeft);

    GameContext& m_ctx;
    ScreenRegistry& m_registry;
    QString m_stop;
};

}  // namespace rw

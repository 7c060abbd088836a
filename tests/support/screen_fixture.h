#pragma once
// A game context for screen tests: scripted services, a fresh game state, the
// content the build generated and a temporary installation folder.
#include "core/game_state.h"
#include "core/paths.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "ui/game_context.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace rw::test {

inline QString builtContentRoot() { return PathMap::defaultContentFolder(); }
inline bool builtContentHas(const QString& relative) { return QFileInfo::exists(builtContentRoot() + relative); }

struct ScreenTestContext {
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    RecordingScreens screens;
    FakeApp app;
    GameState gs;
    TempFolder install;
    GameContext ctx{gs, messages, clock, random, screens, app};

    ScreenTestContext()
    {
        gs.ContentRoot = builtContentRoot();
        gs.InstallDir = install.path();
        gs.DbaseDir = QStringLiteral("Dbase\\");
        gs.SaveExt = QStringLiteral(".RW");
        gs.ArtRes = QStringLiteral("1");
        gs.PanoRes = QStringLiteral("1");
        gs.TwipsX = 15;
        gs.TwipsY = 15;
        gs.ScreenW = 1024 * 15;
        gs.ScreenH = 768 * 15;
        gs.DialogTop = 156 * 15;
        gs.DialogWidth = 1014 * 15;
        gs.DialogHeight = 607 * 15;
    }
    // The titles of the message boxes shown so far.
    QStringList titles() const
    {
        QStringList t;
        for (const auto& m : messages.shown)
            t << m.title;
        return t;
    }
};

// Answers modal dialogs from a test: waits (polling every few ms) until a
// modal window of the wanted kind is on top, then acts on it from a fresh
// turn of the event loop. A deadline rejects every open dialog so that a
// broken flow fails fast instead of hanging.
template <typename Dialog>
void whenModal(std::function<void(Dialog*)> act, int deadlineMs = 5000)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, deadlineMs] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<Dialog*>(top)) {
            timer->stop();
            QTimer::singleShot(0, d, [d, act] { act(d); });
            timer->deleteLater();
            delete clock;
            return;
        }
        if (clock->elapsed() > deadlineMs) {
            timer->stop();
            while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->reject();
            ADD_FAILURE() << "no modal dialog of the expected kind appeared";
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start();
}

}  // namespace rw::test

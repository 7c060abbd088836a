#pragma once
// The application controller: owns the services and the one game state, runs
// start-up (and runs it again from the top-level event loop on a restart, so
// that nested modal loops never pile up), keeps the hunt screen for the life
// of the program, and ends the program.
#include "core/game_settings.h"
#include "core/services.h"
#include "hunt/hunt_mechanics_binding.h"
#include "platform/services/desktop_web_opener.h"
#include "platform/services/qt_messages.h"
#include "screens/loading_screen.h"
#include "startup/gamestart.h"
#include "ui/game_context.h"
#include "ui/help_key.h"
#include "ui/window_keys.h"
#include "ui/screen_registry.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace rw {

class HuntScreen;

class AppController : public QObject, public AppControl, public SettingsEffects {
    Q_OBJECT
public:
    // The real services unless a test hands in its own.
    explicit AppController(Messages* messages = nullptr, Clock* clock = nullptr, Random* random = nullptr);
    ~AppController() override;

    // Starts the game; returns once start-up is under way.
    void start();
    void requestRestart() override;
    void quit() override;

    // SettingsEffects: the mixer, and full screen for the game's own windows.
    void setVolume(int level) override;
    void setFullScreen(bool on) override;
    // The hunt screen's captions go or come at once.
    void setCaptions(bool on) override;
    // The next move between places fades, or cuts.
    void setCrossfade(bool on) override;
    int volume() const override;
    bool fullScreen() const override;

    GameContext& context() { return m_ctx; }
    ScreenRegistry& registry() { return m_registry; }
    HuntScreen* huntScreen() const { return m_hunt.get(); }
    // How many start-ups have run (a restart runs one more).
    int startups() const { return m_startups; }

    // For a program that drives the game through its screens (the screen
    // tour, tools/tour); the game itself sets none of it. `worldSelection`
    // runs in place of the world selection; `huntScreenShown` is told when
    // the hunt screen has been painted for the first time.
    struct Driver {
        std::function<void()> worldSelection;
        std::function<void(HuntScreen&)> huntScreenShown;
    };
    void setDriver(Driver driver) { m_driver = std::move(driver); }

private:
    void runStartup();
    void openHuntScreen();
    void runWorldSelection();
    void showHelp(QWidget* owner);
    Display measureDisplay() const;

    QtMessages m_messages;
    SystemClock m_clock;
    SystemRandom m_random;
    ScreenRegistry m_registry;
    DesktopWebOpener m_webOpener;
    GameContext m_ctx;
    LoadingScreenSlot m_loading;
    HelpKey m_helpKey{m_ctx};
    std::unique_ptr<WindowKeys> m_windowKeys;  // F11, the volume keys
    std::unique_ptr<HuntScreen> m_hunt;
    // The clock, the encounters and the judgement of shots, on the hunt screen.
    std::unique_ptr<HuntMechanicsBinding> m_mechanics;
    std::unique_ptr<Gamestart> m_gamestart;
    Driver m_driver;
    // The clock's calls that end the loading screen's hold (0 once made).
    std::vector<int> m_loadingHolds;
    bool m_running = false;
    bool m_quitting = false;
    int m_startups = 0;
    bool m_quitOnLastWindow = true;
    // The settings as the program started with them: what was bad in the
    // file is told once, at the first start-up.
    QStringList m_settingsProblems;
    bool m_fullScreen = false;
};

}  // namespace rw

#include "app/app_controller.h"

#include "core/names.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/settings.h"
#include "core/system_config.h"
#include "core/volume.h"
#include "files/filer.h"
#include "hunt/hunt_screen.h"
#include "outfitting/outfitting_screens.h"
#include "platform/media/audio_output.h"
#include "records/record_screens.h"
#include "screens/aviplay.h"
#include "screens/hguide.h"
#include "screens/help_viewer.h"
#include "screens/settings_screen.h"
#include "shooting/trange.h"
#include "shooting/videoshot.h"
#include "startup/postcard.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace rw {

namespace {
// QT_LOGGING_RULES="ridgewild.startup.info=true" tells where start-up got to
// and which content it plays (the install test watches for it).
Q_LOGGING_CATEGORY(lcStartup, "ridgewild.startup", QtWarningMsg)
}  // namespace

AppController::AppController(Messages* messages, Clock* clock, Random* random)
    : m_ctx{theGame(), messages ? *messages : m_messages, clock ? *clock : m_clock, random ? *random : m_random,
            m_registry, *this},
      m_loading(m_ctx)
{
    m_registry.setContext(&m_ctx);
    // The program ends where the game ends it (quit()), never because the
    // last window closed: at start-up a message box is often the only window.
    m_quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_ctx.webOpener = &m_webOpener;
    m_ctx.settingsFile = DefaultSettingsFile();
    {
        QSettings s(m_ctx.settingsFile, QSettings::IniFormat);
        m_ctx.webAddresses = webAddressesFromSettings(s);
    }
    m_ctx.showHelp = [this](QWidget* owner) { showHelp(owner); };
    m_registry.add(QString::fromLatin1(screen::Menu), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Filer(ctx, owner); });
    m_registry.add(QString::fromLatin1(screen::VideoPlayer), [](GameContext& ctx, QWidget* owner) -> QDialog* { return new Aviplay(ctx, owner); });
    HuntScreen::registerScreens(m_registry);
    registerOutfittingScreens(m_registry);
    RegisterRecordScreens(m_registry);
    Hguide::registerScreen(m_registry);
    SettingsScreen::registerScreen(m_registry);
    qApp->installEventFilter(&m_helpKey);
    // The sound volume, the keys and full screen start as the settings say.
    const GameSettings settings = LoadGameSettings(m_ctx.settingsFile, &m_settingsProblems);
    m_ctx.keys = settings.keys;
    m_fullScreen = settings.fullScreen;
    m_ctx.settingsEffects = this;
    m_windowKeys = std::make_unique<WindowKeys>(AudioOutput::shared(), settings.volume, nullptr, &m_ctx.keys);
    m_windowKeys->setPictures({&m_ctx.messages, {}, [this] { return m_ctx.clock.now(); }});
    qApp->installEventFilter(m_windowKeys.get());
}

AppController::~AppController()
{
    for (const int call : m_loadingHolds)
        if (call != 0)
            m_ctx.clock.cancel(call);
    qApp->removeEventFilter(&m_helpKey);
    qApp->removeEventFilter(m_windowKeys.get());
    m_gamestart.reset();
    if (m_hunt)
        m_hunt->setProgramClosing(true);
    m_mechanics.reset();
    m_hunt.reset();
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindow);
}

void AppController::start()
{
    QTimer::singleShot(0, this, &AppController::runStartup);
}

void AppController::requestRestart()
{
    // Run start-up again once the handler that asked for it has returned.
    if (m_hunt) {
        // The screen is hidden, not destroyed: openHuntScreen() finds it still there and shows it
        // again for the next game.
        m_hunt->setEncounterTimer(false);
        m_hunt->hide();
    }
    QTimer::singleShot(0, this, &AppController::runStartup);
}

void AppController::quit()
{
    // Closing the windows below may ask to quit again.
    if (m_quitting)
        return;
    // Set before the windows close. runStartup() tests it as well, so a start-up still waiting in
    // the queue does not begin.
    m_quitting = true;
    if (m_hunt) {
        m_hunt->setProgramClosing(true);
        m_hunt->setEncounterTimer(false);
    }
    QApplication::closeAllWindows();
    // Closing the last window does not end the program, since the constructor switched that off;
    // this call does.
    QCoreApplication::exit(0);
}

Display AppController::measureDisplay() const
{
    Display d;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        d.pixels = s->geometry().size();
        const double dpi = s->logicalDotsPerInchX();
        // An inch is 1440 twips, so 96 dots per inch give 15 twips a pixel and 120 give 12. Adding
        // 0.5 rounds to the nearest whole number, and the result is at least 1.
        d.twipsPerPixel = dpi > 0 ? std::max(1, int(1440.0 / dpi + 0.5)) : 15;
    } else {
        d.pixels = QSize(1024, 768);
    }
    return d;
}

void AppController::runStartup()
{
    if (m_running || m_quitting)
        return;
    m_running = true;
    ++m_startups;
    if (m_startups == 1 && !m_settingsProblems.isEmpty())
        m_ctx.messages.show(SettingsProblemsText(m_ctx.settingsFile, m_settingsProblems), mb::OKOnly | mb::Exclamation,
                            QStringLiteral("Settings"));
    StartupHooks hooks;
    hooks.checkSystemConfig = [this] {
        DesktopSystemConfig sys;
        return SystemConfigCheck(sys, m_ctx.messages, m_ctx.gs.InstallDir).CheckSystemConfig();
    };
    hooks.runWorldSelection = [this] { runWorldSelection(); };
    hooks.openHuntScreen = [this] { openHuntScreen(); };
    hooks.quitting = [this] { return m_quitting; };
    m_gamestart = std::make_unique<Gamestart>(m_ctx, m_loading, hooks, measureDisplay());
    bool go = m_gamestart->Form_Load();
    if (go && !m_quitting)
        go = m_gamestart->Form_Activate();
    m_gamestart->hide();
    m_gamestart.reset();
    m_running = false;
    if (!go && !m_quitting)
        quit();
}

void AppController::runWorldSelection()
{
    if (m_driver.worldSelection) {
        m_driver.worldSelection();
        return;
    }
    Postcard postcard(m_ctx, nullptr, &m_loading);
    qCInfo(lcStartup, "world selection; content %s", qPrintable(m_ctx.gs.ContentRoot));
    if (m_fullScreen)
        postcard.setWindowState(postcard.windowState() | Qt::WindowFullScreen);
    postcard.exec();
}

void AppController::openHuntScreen()
{
    if (m_quitting)
        return;
    if (!m_hunt) {
        m_hunt = std::make_unique<HuntScreen>(m_ctx);
        m_mechanics = std::make_unique<HuntMechanicsBinding>(*m_hunt);
        m_registry.setOwner(m_hunt.get());
        installTargetRange(m_hunt->hooks(), m_ctx, m_registry);
        installShotScene(m_hunt->hooks(), m_ctx, m_registry);
        connect(m_hunt.get(), &HuntScreen::firstPainted, this, [this] {
            m_loading.unload();
            qCInfo(lcStartup, "hunt screen shown");
            if (m_driver.huntScreenShown)
                QTimer::singleShot(0, this, [this] { m_driver.huntScreenShown(*m_hunt); });
        });
        m_ctx.refreshClock = [this] {
            if (m_hunt)
                m_hunt->rules().showClock();
        };
        m_hunt->Form_Load();
    }
    m_hunt->rules().Surrinit();
    // The hunt screen lives on between games: the new game's day and time show at once.
    m_hunt->rules().showClock();
    QApplication::processEvents();
    if (m_fullScreen)
        m_hunt->showFullScreen();
    else
        m_hunt->show();
    m_hunt->raise();
    m_hunt->activateWindow();
    // The loading screen goes at the hunt screen's first paint, at the
    // latest 1.5 s of the game's clock after the screen was shown.
    const int call = m_ctx.clock.callAfter(1500, [this, slot = m_loadingHolds.size()] {
        m_loadingHolds[slot] = 0;
        m_loading.unload();
    });
    m_loadingHolds.push_back(call);
}

void AppController::setVolume(int level)
{
    // The same level leaves a sound turned off by its key off.
    if (m_windowKeys && m_windowKeys->volume().level() != level)
        m_windowKeys->setLevel(level);
}

int AppController::volume() const { return m_windowKeys ? m_windowKeys->volume().level() : 100; }

bool AppController::fullScreen() const
{
    // As the game's window stands (the full-screen key changes it too).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget() && w->isVisible() && (w == m_hunt.get() || qobject_cast<Postcard*>(w)))
            return w->isFullScreen();
    return m_fullScreen;
}

void AppController::setCaptions(bool on)
{
    if (m_hunt)
        m_hunt->setCaptionsOn(on);
}

void AppController::setCrossfade(bool on)
{
    if (m_hunt)
        m_hunt->setCrossfadeOn(on);
}

void AppController::setFullScreen(bool on)
{
    m_fullScreen = on;
    if (fullScreen() == on)
        return;
    // The game's own windows (the hunt screen, world selection); the
    // dialogs over them follow where they stand.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->parentWidget() || !w->isVisible() || w->isFullScreen() == on)
            continue;
        if (w != m_hunt.get() && !qobject_cast<Postcard*>(w))
            continue;
        if (on)
            w->showFullScreen();
        else
            w->showNormal();
    }
}

void AppController::showHelp(QWidget* owner)
{
    HelpViewer viewer(hostPath(m_ctx.gs.ContentRoot + QStringLiteral("ridgewild.hlp")), owner);
    viewer.exec();
}

}  // namespace rw

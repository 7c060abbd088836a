#include "startup/gamestart.h"

#include "core/checked.h"
#include "core/install_folder.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/settings.h"
#include "core/wait_until.h"
#include "platform/media/media_player.h"
#include "screens/loading_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
const QString kBreak = QStringLiteral("\n\r");
}

int IntroScale(bool smallVideo, int screenHeightPixels)
{
    if (smallVideo)
        return 1;
    return std::max(1, static_cast<int>(roundHalfEven(std::floor(double(screenHeightPixels)) / 240.0)));
}

int ScreenTwips(int pixels, int twipsPerPixel)
{
    // Twips of today's large displays no longer fit the game's 16-bit
    // numbers; the screens scale with their window, so the largest size that
    // fits stands for any larger one.
    return std::min(32767LL, static_cast<long long>(pixels) * std::max(1, twipsPerPixel));
}

Gamestart::Gamestart(GameContext& ctx, LoadingScreenSlot& loading, StartupHooks hooks, Display display)
    : QWidget(nullptr), m_ctx(ctx), m_loading(loading), m_hooks(std::move(hooks)), m_display(display)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    MCIWnd1 = new MediaPlayer(this);
    MCIWnd1->setClock(ctx.clock);
    MCIWnd1->hide();
    connect(MCIWnd1, &MediaPlayer::modeChange, this, &Gamestart::MCIWnd1_OnMode);
    connect(MCIWnd1, &MediaPlayer::error, this, &Gamestart::MCIWnd1_OnError);
    qApp->installEventFilter(this);
}

Gamestart::~Gamestart() { qApp->removeEventFilter(this); }

bool Gamestart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat())
            m_escapeDown = event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

bool Gamestart::Form_Load()
{
    GameState& g = m_ctx.gs;
    const QString settingsFile = m_ctx.settingsFile.isEmpty() ? DefaultSettingsFile() : m_ctx.settingsFile;
    ReadSettings(g, settingsFile);
    if (!m_hooks.checkSystemConfig())
        return false;

    // From here on a step that fails is passed over and the next one runs.
    g.PlayExpansion = False;
    g.TwipsX = m_display.twipsPerPixel;
    g.TwipsY = m_display.twipsPerPixel;
    setGeometry(QRect(QPoint(0, 0), m_display.pixels));
    m_videoScale = IntroScale(g.SmallVideo != 0, m_display.pixels.height());
    m_videoLeft = (m_display.pixels.width() - 320 * m_videoScale) / 2;
    m_videoTop = (m_display.pixels.height() - 240 * m_videoScale) / 2;
    const int realW = ScreenTwips(m_display.pixels.width(), g.TwipsX);
    const int realH = ScreenTwips(m_display.pixels.height(), g.TwipsY);
    if (g.ScreenH == 0) {
        g.ScreenH = realH;
        g.ScreenW = realW;
    }
    if (g.ScreenH > realH) {
        g.ScreenH = realH;
        g.ScreenW = realW;
    }
    Layout(g);

    // The player's folder gets the tables the game reads; the trophy book
    // and the saved games stay as they are.
    const QString templates = hostPath(g.ContentRoot) + QStringLiteral("install/");
    const InstallReport report = PrepareInstallFolder(templates, hostPath(g.InstallDir));
    for (const QString& f : report.failed)
        qWarning("Ridgewild: %s", qPrintable(f));
    for (const QString& r : report.repaired)
        m_ctx.messages.show(r, mb::OKOnly | mb::Exclamation, QStringLiteral("Trophy Book"));
    RemoveStaleSaveTemporaries(hostPath(g.InstallDir));
    return true;
}

bool Gamestart::Form_Activate()
{
    GameState& g = m_ctx.gs;
    if (g.ExpansionInstalled) {
        const int answer = m_ctx.messages.show(QStringLiteral("Would you like to play the Highcountry Expansion Pack?"),
                                               mb::YesNo | mb::Information, QStringLiteral("Play Expansion Pack?"));
        g.PlayExpansion = flag(answer == mb::Yes);
    }
    PathMap::setExpansionOverlay(g.PlayExpansion != 0);
    g.DbaseDir = g.PlayExpansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
    g.SaveExt = g.PlayExpansion ? QStringLiteral(".RX") : QStringLiteral(".RW");

    if (g.VideoOff == 0) {
        playIntro();
        if (m_endProgram)
            return false;
        m_loading.show();
    }
    hide();
    LoadGameFile(g, m_ctx.messages, ContentPath(g, QStringLiteral("data\\newgam.csv")), QStringLiteral("G"));
    QApplication::processEvents();
    if (m_hooks.runWorldSelection)
        m_hooks.runWorldSelection();
    if (m_hooks.quitting())
        return false;
    m_loading.show();
    if (m_hooks.openHuntScreen)
        m_hooks.openHuntScreen();
    QApplication::restoreOverrideCursor();
    return true;
}

void Gamestart::playIntro()
{
    GameState& g = m_ctx.gs;
    show();
    g.MediaBusy = True;
    m_videoFinished = false;
    m_errorShown = false;
    MCIWnd1->hide();
    MCIWnd1->setFileName(hostPath(ContentPath(g, QStringLiteral("art\\rwdIntro.avi"))));
    QApplication::processEvents();
    if (!m_endProgram && !m_videoFinished) {
        MCIWnd1->setZoom(m_videoScale * 100);
        MCIWnd1->move(m_videoLeft, m_videoTop);
        MCIWnd1->command(QStringLiteral("Play"));
        MCIWnd1->command(QStringLiteral("pause wait"));
        QApplication::processEvents();
        MCIWnd1->show();
        QApplication::processEvents();
        MCIWnd1->command(QStringLiteral("resume"));
    }
    // Sleeps until the clip ends, the program ends or Escape is pressed.
    waitUntil([this] { return m_videoFinished || m_endProgram || m_escapeDown; }, -1);
    if (m_escapeDown && !m_videoFinished && !m_endProgram)
        MCIWnd1->command(QStringLiteral("Stop"));
    m_escapeDown = false;
    MCIWnd1->hide();
    g.MediaBusy = False;
    MCIWnd1->command(QStringLiteral("Close"));
    QApplication::processEvents();
}

void Gamestart::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_endProgram)
        return;
    m_endProgram = true;
    if (MCIWnd1->isOpen())
        MCIWnd1->command(QStringLiteral("Stop"));
    m_ctx.app.quit();
}

void Gamestart::MCIWnd1_OnMode(int mode)
{
    if (mode == mci::Stopped) {
        MCIWnd1->hide();
        m_videoFinished = true;
    }
}

void Gamestart::MCIWnd1_OnError(const QString& text)
{
    // One report per intro: a clip that failed to open fails every command after.
    if (m_errorShown || m_videoFinished)
        return;
    m_errorShown = true;
    m_ctx.messages.show(text, mb::OKOnly, QStringLiteral("Video Playback Error Code"));
    const QString message = QStringLiteral("Error: Video playback error.") + kBreak
                            + QStringLiteral("Check to see if your Ridgewild CD-ROM is inserted.")
                            + QStringLiteral("If so, your system may not be configured to correctly playback WAV and/or AVI files.")
                            + kBreak + QStringLiteral("View the README.TXT file for more information.") + kBreak
                            + QStringLiteral("Pressing OK will exit the program.") + kBreak
                            + QStringLiteral("Pressing Cancel will ignore this error and run the program.");
    const int answer = m_ctx.messages.show(message, mb::OKCancel | mb::Critical, QStringLiteral("Video Playback Error."));
    if (answer == mb::OK) {
        m_endProgram = true;
        m_ctx.app.quit();
        return;
    }
    m_ctx.messages.show(QStringLiteral("WARNING- You have chosen to ignore a reported error condition.") + kBreak
                            + QStringLiteral("You may experience runtime or video playback errors when running this program."),
                        mb::OKOnly | mb::Exclamation, QStringLiteral("Ignore Error Condition"));
    // The intro cannot go on; start-up carries on as after a finished intro.
    m_videoFinished = true;
}

}  // namespace rw

/*
 * Runs the opening window: it plays the intro clip and gives the start-up sequence the screen
 * actions it needs. Form_Load must succeed first, as it sizes the window; Form_Activate then hands
 * control to m_sequence, which comes back through the StartupView overrides. playIntro waits on
 * three flags that other handlers set while events are processed: the player's mode and error
 * slots, closeEvent and the application-wide key filter. Once m_endProgram is set it stays set.
 */
#include "startup/gamestart.h"

#include "core/paths.h"
#include "core/reference.h"
#include "core/wait_until.h"
#include "platform/media/media_player.h"
#include "screens/loading_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace rw {

Gamestart::Gamestart(GameContext& ctx, LoadingScreenSlot& loading, StartupHooks hooks, Display display)
    : QWidget(nullptr), m_ctx(ctx), m_loading(loading), m_hooks(std::move(hooks)), m_display(display),
      m_sequence(ctx.gs, ctx.messages, *this)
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
    // Installed on the application, so Escape is noticed whichever widget has the focus; the
    // destructor takes it off again.
    qApp->installEventFilter(this);
}

Gamestart::~Gamestart() { qApp->removeEventFilter(this); }

bool Gamestart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is skipped, so a key still held after playIntro has cleared the flag does
        // not set it again.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat())
            m_escapeDown = event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

bool Gamestart::Form_Load()
{
    if (!m_sequence.Form_Load(m_ctx.settingsFile, m_display))
        return false;
    setGeometry(QRect(QPoint(0, 0), m_display.pixels));
    return true;
}

bool Gamestart::Form_Activate() { return m_sequence.Form_Activate(); }

void Gamestart::showLoading() { m_loading.show(); }
void Gamestart::settle() { QApplication::processEvents(); }

void Gamestart::runWorldSelection()
{
    if (m_hooks.runWorldSelection)
        m_hooks.runWorldSelection();
}

void Gamestart::openHuntScreen()
{
    if (m_hooks.openHuntScreen)
        m_hooks.openHuntScreen();
}

void Gamestart::restoreCursor() { QApplication::restoreOverrideCursor(); }

bool Gamestart::playIntro()
{
    GameState& g = m_ctx.gs;
    const IntroPlace place = m_sequence.intro();
    show();
    // Both flags are cleared before the file is set, so an error reported from then on counts for
    // this intro.
    m_videoFinished = false;
    m_errorShown = false;
    MCIWnd1->hide();
    MCIWnd1->setFileName(hostPath(ContentPath(g, QStringLiteral("art\\rwdIntro.avi"))));
    QApplication::processEvents();
    // The events just processed may have brought a close or an error; then nothing is played and
    // the wait below ends at once.
    if (!m_endProgram && !m_videoFinished) {
        // Zoom is in percent: a scale of 2 gives 200.
        MCIWnd1->setZoom(place.scale * 100);
        MCIWnd1->move(place.left, place.top);
        MCIWnd1->command(QStringLiteral("Play"));
        // The clip is started and held while still hidden, then resumed once its window is on
        // screen.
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
    // Cleared so that this key press cannot cut short a later intro.
    m_escapeDown = false;
    MCIWnd1->hide();
    MCIWnd1->command(QStringLiteral("Close"));
    QApplication::processEvents();
    return !m_endProgram;
}

void Gamestart::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_endProgram)
        return;
    // Set before Stop and quit, so a second close returns above and the wait in playIntro ends.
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
    // True ends the program; false falls through and counts the intro as finished.
    if (m_sequence.introFailed(text)) {
        m_endProgram = true;
        m_ctx.app.quit();
        return;
    }
    // The intro cannot go on; start-up carries on as after a finished intro.
    m_videoFinished = true;
}

}  // namespace rw

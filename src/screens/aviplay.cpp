#include "screens/aviplay.h"

#include "core/paths.h"
#include "core/reference.h"
#include "platform/media/media_player.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/screen_scaler.h"
#include "ui/game_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace rw {

namespace {
constexpr int kButtonRow = 50;
// The hunt screen's picture area in its 1024 x 768 design.
constexpr QRect kPictureArea{4, 156, 1014, 607};
constexpr QSize kDefaultClip{320, 240};
}  // namespace

Aviplay::Aviplay(GameContext& ctx, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Aviplay"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#Aviplay { background: black; }"));
    MCIWnd1 = new MediaPlayer(this);
    MCIWnd1->setClock(ctx.clock);
    MCIWnd1->setObjectName(QStringLiteral("MCIWnd1"));
    Closebut = new PictureButton(QStringLiteral("Exit"), this);
    Closebut->setObjectName(QStringLiteral("Closebut"));
    Closebut->setFocusPolicy(Qt::NoFocus);
    connect(Closebut, &QAbstractButton::clicked, this, &Aviplay::Closebut_Click);
    connect(MCIWnd1, &MediaPlayer::modeChange, this, &Aviplay::MCIWnd1_ExtendedModeChange);
    // Player errors are ignored.
    connect(MCIWnd1, &MediaPlayer::error, this, [](const QString&) {});
    resize(kDefaultClip.width(), kDefaultClip.height() + kButtonRow);
}

QString Aviplay::clipPath(const GameState& gs)
{
    return ContentPath(gs, QStringLiteral("art\\") + gs.FlowState.trimmed() + QStringLiteral(".avi"));
}

int Aviplay::videoScale(bool smallVideo, int screenHeight)
{
    if (smallVideo)
        return 1;
    return std::max(1, screenHeight / 240);
}

void Aviplay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation runs once the window is up, not inside its show.
    if (!m_activated)
        QTimer::singleShot(0, this, &Aviplay::Form_Activate);
}

void Aviplay::yieldOnce() { QCoreApplication::processEvents(); }

void Aviplay::placeOverHunt()
{
    // Over the hunt screen's picture area, where the dialog screens go: the
    // 1014 x 607 area under the bars of its 1024 x 768 design, on its scaled
    // surface. The clip is as large as fits there with the Exit row under
    // it, keeping its shape, on black.
    const QWidget* hunt = m_ctx.huntWindow ? m_ctx.huntWindow : parentWidget();
    const ScreenCanvas* surface = hunt ? hunt->findChild<ScreenCanvas*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    double unit = 1.0;  // design pixels to screen pixels
    QRect area;
    if (surface && surface->width() > 0) {
        unit = surface->width() / double(kFullScreenDesign.width());
        const QPoint origin = surface->mapToGlobal(QPoint(0, 0));
        area = QRect(origin + QPoint(int(kPictureArea.x() * unit + 0.5), int(kPictureArea.y() * unit + 0.5)),
                     QSize(int(kPictureArea.width() * unit + 0.5), int(kPictureArea.height() * unit + 0.5)));
    } else if (hunt) {
        area = QRect(hunt->mapToGlobal(QPoint(0, 0)), hunt->size());
    } else {
        area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    QSize clip = MCIWnd1->isOpen() && MCIWnd1->hasVideo() ? MCIWnd1->videoSize() : kDefaultClip;
    if (clip.isEmpty())
        clip = kDefaultClip;
    const int buttons = Closebut->isHidden() ? 0 : int(kButtonRow * unit + 0.5);
    double scale = std::min(area.width() / double(clip.width()), (area.height() - buttons) / double(clip.height()));
    if (m_ctx.gs.SmallVideo != 0)
        scale = std::min(scale, 1.0);
    scale = std::max(scale, 0.1);
    MCIWnd1->setZoom(int(scale * 100));
    const QSize video(int(clip.width() * scale), int(clip.height() * scale));
    setFixedSize(area.size());
    move(area.topLeft());
    const int top = (area.height() - buttons - video.height()) / 2;
    MCIWnd1->setGeometry(QRect(QPoint((area.width() - video.width()) / 2, top), video));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setWeight(QFont::DemiBold);
    f.setPixelSize(std::max(9, int(15 * unit + 0.5)));
    Closebut->setFont(f);
    const QSize button(int(140 * unit + 0.5), int(34 * unit + 0.5));
    Closebut->setGeometry((area.width() - button.width()) / 2, top + video.height() + (buttons - button.height()) / 2,
                          button.width(), button.height());
}

void Aviplay::Form_Activate()
{
    // Once per showing: the yields below must not start it again.
    if (m_activated)
        return;
    m_activated = true;
    GameState& g = m_ctx.gs;
    PausedSeen = false;
    yieldOnce();
    if (m_closing)
        return;
    Closebut->setVisible(g.MovieSmall != 0);
    unsetCursor();
    // The hunt screen's sound ends.
    if (m_ctx.sound)
        m_ctx.sound->command(QStringLiteral("Close"));
    yieldOnce();
    MCIWnd1->hide();
    yieldOnce();
    MCIWnd1->setFileName(hostPath(clipPath(g)));
    yieldOnce();
    if (m_closing)
        return;
    if (!MCIWnd1->isOpen()) {
        // A clip that cannot be opened would never report its end: the
        // screen closes at once rather than waiting for Exit.
        g.MediaBusy = False;
        finish();
        return;
    }
    placeOverHunt();
    g.MediaBusy = True;
    MCIWnd1->command(QStringLiteral("play "));
    MCIWnd1->command(QStringLiteral("pause wait"));
    yieldOnce();
    if (m_closing)
        return;
    MCIWnd1->show();
    yieldOnce();
    if (m_closing)
        return;
    MCIWnd1->command(QStringLiteral("resume"));
}

void Aviplay::MCIWnd1_ExtendedModeChange(int mode)
{
    if (mode == mci::Paused) {
        PausedSeen = true;
    } else if (mode == mci::Stopped && PausedSeen) {
        // The first stop after the pause is the end of the clip.
        MCIWnd1->hide();
        m_ctx.gs.MediaBusy = False;
        yieldOnce();
        finish();
    }
}

void Aviplay::Closebut_Click()
{
    MCIWnd1->hide();
    MCIWnd1->command(QStringLiteral("Stop"));
    yieldOnce();
    finish();
}

void Aviplay::finish()
{
    if (m_closing)
        return;
    m_closing = true;
    MCIWnd1->command(QStringLiteral("Close"));
    accept();
}

void Aviplay::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Exit button, when it is there; no other key ends the clip.
    if (event->key() == Qt::Key_Escape) {
        if (!Closebut->isHidden())
            Closebut_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace rw

/*
 * Fills the screen with one picture and manages its single instance through a slot that creates
 * the dialog at the first show and drops it at unload.
 */
#include "screens/loading_screen.h"

#include <QApplication>
#include <QLabel>

namespace rw {

Loadingsrn::Loadingsrn(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QString(), kFullScreenDesign)
{
    setWindowTitle(QStringLiteral("Ridgewild"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    Form_Load();
}

void Loadingsrn::Form_Load()
{
    placeFullScreen();
    canvas()->setBackground(ContentPicture(gs(), QStringLiteral("art\\load.bmp")));
}

LoadingScreenSlot::~LoadingScreenSlot() { unload(); }

void LoadingScreenSlot::show()
{
    if (!m_screen)
        m_screen = new Loadingsrn(m_ctx, nullptr);
    m_screen->show();
    m_screen->raise();
    // Lets the picture paint before the caller goes on; clicks and keys stay queued meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadingScreenSlot::unload()
{
    if (!m_screen)
        return;
    m_screen->hide();
    // Deletion waits for the event loop, while the cleared pointer lets the next show build a new
    // screen at once.
    m_screen->deleteLater();
    m_screen = nullptr;
}

}  // namespace rw

#include "ui/game_dialog.h"

#include "core/paths.h"

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>

namespace rw {

QPixmap ContentPicture(const GameState& gs, const QString& relative)
{
    QImageReader reader(hostPath(gs.ContentRoot + relative));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

int TwipsToPixelsX(const GameState& gs, int twips) { return twips / twipsPerPixelX(gs); }
int TwipsToPixelsY(const GameState& gs, int twips) { return twips / twipsPerPixelY(gs); }

GameDialog::GameDialog(GameContext& ctx, QWidget* owner, const QString& backgroundName, QSize design)
    : QDialog(owner), m_ctx(ctx), m_scaler(this, design)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Controls placed on the canvas take the game's own type unless they set
    // their own; the scaler keeps it in step with the window.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12.5);
    font.setWeight(QFont::DemiBold);
    canvas()->setFont(font);
    if (!backgroundName.isEmpty())
        canvas()->setBackground(ContentPicture(ctx.gs, QStringLiteral("art\\") + ctx.gs.ArtRes + backgroundName));
    placeOverOwner();
}

int LayoutWidth(const GameState& gs)
{
    if (gs.ArtRes == QLatin1String("6"))
        return 640;
    if (gs.ArtRes == QLatin1String("8"))
        return 800;
    return kFullScreenDesign.width();
}

QRect DialogRectOver(const GameState& g, const QWidget* owner, QSize fallback)
{
    QSize size(TwipsToPixelsX(g, g.DialogWidth), TwipsToPixelsY(g, g.DialogHeight));
    if (size.width() <= 0 || size.height() <= 0)
        size = fallback;
    QPoint offset(TwipsToPixelsX(g, 60), TwipsToPixelsY(g, g.DialogTop));
    if (!owner)
        return QRect(offset, size);
    // The dialog metrics are pixels of the game's layout (640, 800 or 1024
    // wide). Over a screen that scales with its window they are taken onto
    // its surface by the surface's scale against that layout, not against
    // the 1024 design, so that at 800 x 600 a dialog starts under the bar.
    const auto* surface = owner->findChild<ScreenCanvas*>(QString(), Qt::FindDirectChildrenOnly);
    if (!surface)
        return QRect(owner->mapToGlobal(QPoint(0, 0)) + offset, size);
    const double scale = surface->width() / double(LayoutWidth(g));
    if (scale > 0) {
        size = QSize(int(size.width() * scale + 0.5), int(size.height() * scale + 0.5));
        offset = QPoint(int(offset.x() * scale + 0.5), int(offset.y() * scale + 0.5));
    }
    // Never past the surface's edges (metrics of another layout, say).
    QRect r(offset, size);
    const QRect all = surface->rect();
    r.setWidth(std::min(r.width(), all.width()));
    r.setHeight(std::min(r.height(), all.height()));
    if (r.right() > all.right())
        r.moveRight(all.right());
    if (r.bottom() > all.bottom())
        r.moveBottom(all.bottom());
    return r.translated(surface->mapToGlobal(QPoint(0, 0)));
}

void GameDialog::placeOverOwner()
{
    const QRect r = DialogRectOver(m_ctx.gs, parentWidget(), m_scaler.designSize());
    resize(r.size());
    if (parentWidget())
        move(r.topLeft());
}

QRect GameArea(const GameState& gs, const QScreen* screen)
{
    const QRect whole = screen ? screen->geometry() : QRect(QPoint(0, 0), kFullScreenDesign);
    QSize size(TwipsToPixelsX(gs, gs.ScreenW), TwipsToPixelsY(gs, gs.ScreenH));
    if (size.width() <= 0 || size.height() <= 0 || size.width() > whole.width() || size.height() > whole.height())
        return whole;
    QRect area(QPoint(0, 0), size);
    area.moveCenter(whole.center());
    return area;
}

void GameDialog::placeFullScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    setGeometry(GameArea(m_ctx.gs, screen));
}

void nameControls(std::initializer_list<std::pair<QObject*, const char*>> named)
{
    for (const auto& [control, name] : named)
        if (control)
            control->setObjectName(QString::fromLatin1(name));
}

}  // namespace rw

// The captions over the hunt: a strip of words that the hunt session makes
// (core/hunt/hunt_cues.h) and the screen only shows, where it covers no
// hotspot of the panorama and no open dialog (the shot scene's aiming
// picture among them).
#include "hunt/hunt_screen.h"

#include "core/paths.h"
#include "core/reference.h"
#include "platform/media/media_player.h"
#include "platform/panorama/panorama_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWindow>
#include <QLabel>

namespace rw {

namespace {
// The strip is at most this share of the panorama's width.
constexpr double kStripWidthShare = 0.7;
}  // namespace

void HuntScreen::buildCaptions()
{
    m_captions = std::make_unique<CaptionBoard>(m_ctx.clock);
    m_captionStrip = new QLabel(m_scaler.canvas());
    m_captionStrip->setObjectName(QStringLiteral("Captions"));
    m_captionStrip->setWordWrap(true);
    m_captionStrip->setAlignment(Qt::AlignCenter);
    m_captionStrip->setTextFormat(Qt::PlainText);
    // The pointer passes through to the panorama under it.
    m_captionStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_captionStrip->setStyleSheet(QStringLiteral(
        "color: #fffbe8; background: rgba(10, 8, 6, 205); border: 1px solid rgba(244, 236, 216, 120);"
        " border-radius: 6px; padding: 6px 12px;"));
    m_captionStrip->hide();
    // Placed and lettered here, in the canvas's pixels, to fit the room the
    // scaled screen leaves: the scaler taking those for design pixels would
    // scale them once more (off the view and past the window's edge at any
    // window larger than the layout).
    m_scaler.leaveToItself(m_captionStrip);
    m_captions->changed = [this] { placeCaptions(); };
    // A dialog that opens or closes moves the strip above it or back over
    // the panorama (a line said as a dialog loads comes before it shows).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { placeCaptions(); });
    m_cuePlayer = new MediaPlayer(m_scaler.canvas());
    m_cuePlayer->setObjectName(QStringLiteral("CuePlayer"));
    m_cuePlayer->setClock(m_ctx.clock);
    m_cuePlayer->hide();
}

void HuntScreen::playArrivalSound(const StereoPlace& place)
{
    // A file that is missing plays nothing; no one is told.
    const QString file = hostPath(ContentPath(m_ctx.gs, QString::fromLatin1(kArrivalSound)));
    if (!QFileInfo(file).isFile())
        return;
    m_cuePlayer->setFileName(file);
    m_cuePlayer->setStereo(place.pan, place.gain);
    m_cuePlayer->command(QStringLiteral("Play"));
}

void HuntScreen::showCaption(const QString& text)
{
    m_captions->setOn(m_ctx.gs.CaptionsOn);
    m_captions->show(text);
}

void HuntScreen::setCaptionsOn(bool on)
{
    m_ctx.gs.CaptionsOn = on;
    m_captions->setOn(on);
}

void HuntScreen::placeCaptions()
{
    if (!m_captionStrip)
        return;
    // The setting turned off elsewhere (the settings screen sets CaptionsOn):
    // what is shown goes at the next placing, when that screen closes.
    if (!m_ctx.gs.CaptionsOn && m_captions->on())
        m_captions->setOn(false);
    const QStringList lines = m_captions->lines();
    if (lines.isEmpty()) {
        m_captionStrip->hide();
        return;
    }
    ScreenCanvas* canvas = m_scaler.canvas();
    QFont f = m_captionStrip->font();
    f.setPointSizeF(std::max(10.0, 15.0 * canvas->height() / 768.0));
    f.setBold(true);
    if (f != m_captionStrip->font())
        m_captionStrip->setFont(f);
    if (const QString text = lines.join(QLatin1Char('\n')); text != m_captionStrip->text())
        m_captionStrip->setText(text);

    // Over the panorama while no dialog is open; with one open, anywhere on
    // the screen that the dialogs leave in sight (the bar above them): a
    // screen and the question box over it are both kept clear of.
    std::vector<QRect> keepClear, mustClear;
    QRect area = svcontrol1->geometry().intersected(canvas->rect());
    const QRect canvasOnScreen(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || !(w->windowType() == Qt::Dialog || w->windowType() == Qt::Sheet))
            continue;
        const QRect frame = w->frameGeometry();
        if (!frame.intersects(canvasOnScreen))
            continue;
        area = canvas->rect();
        mustClear.emplace_back(frame.translated(-canvasOnScreen.topLeft()));
    }
    for (PanoramaView* v : {svcontrol1, SVControl2}) {
        if (!v->isVisible())
            continue;
        const QPoint at = v->mapTo(canvas, QPoint(0, 0));
        for (const QRect& cell : v->hotspotCover())
            keepClear.push_back(cell.translated(at));
    }
    // As wide as the longest line needs, up to a share of the area; the
    // text wraps beyond that.
    const QFontMetrics fm(f);
    int natural = 0;
    for (const QString& line : lines)
        natural = std::max(natural, fm.horizontalAdvance(line));
    const QMargins pad = m_captionStrip->contentsMargins();
    const int frame = pad.left() + pad.right() + 2 * m_captionStrip->margin() + 30;  // the style's padding and border
    const int width = std::min(int(area.width() * kStripWidthShare), natural + frame);
    const QSize size(width, std::max(m_captionStrip->heightForWidth(width), fm.height() + 16));
    const QRect place = placeCaption(area, size, keepClear, mustClear);
    if (place.isEmpty()) {
        m_captionStrip->hide();
        return;
    }
    m_captionStrip->setGeometry(place);
    m_captionStrip->show();
    m_captionStrip->raise();
}

}  // namespace rw

#include "platform/panorama/panorama_view.h"

#include "core/paths.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rw {

namespace {

// One line per repaint ("full", "part", how it was drawn): the repaint probe
// in bench/ counts them. Off unless QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(lcPaint, "ridgewild.panorama.paint", QtWarningMsg)

constexpr double kDefaultRefreshHz = 60.0;
constexpr double kKeyStepDegrees = 3.0;      // one arrow key press (or repeat), at zoom 1
constexpr double kDragSpeed = 120.0;         // degrees per second with the pointer half a view away
constexpr double kDragDeadZone = 4.0;        // pixels the pointer may move and still click
constexpr double kZoomStep = 1.1;
// The largest view whose still frame is kept for the label to move over
// (about 9 MB): larger ones draw the uncovered part again.
constexpr qsizetype kKeptFramePixels = 1920 * 1200;

double wrap180(double d)
{
    double r = std::fmod(d, 360.0);
    if (r > 180)
        r -= 360;
    if (r <= -180)
        r += 360;
    return r;
}

bool inHotspot(const SvhHotspot& h, double dir, double elev)
{
    if (h.shape == SvhHotspot::Shape::Rect) {
        if (elev < h.low || elev > h.high)
            return false;
        return normalizedDegrees(dir - h.from) <= normalizedDegrees(h.to - h.from);
    }
    // Even-odd test with the points placed around the tested direction, so a
    // polygon across 0/360 needs no special case.
    const auto& pts = h.polygon;
    bool inside = false;
    for (qsizetype i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const double xi = wrap180(pts[i].x() - dir), yi = pts[i].y();
        double xj = wrap180(pts[j].x() - dir);
        const double yj = pts[j].y();
        // Keep the edge short: its far end is placed next to its near end.
        xj = xi + wrap180(xj - xi);
        if ((yi > elev) != (yj > elev)) {
            const double x = xi + (elev - yi) * (xj - xi) / (yj - yi);
            if (x > 0)
                inside = !inside;
        }
    }
    return inside;
}

// The last pictures loaded, so the main and the optics view (and the three
// resolution variants of a panorama) decode a shared picture once. Kept in
// the renderer's form: the cache and the renderers share one copy.
struct CachedPicture {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    PanoramaPicture picture;
};
CachedPicture g_cache[2];

PanoramaPicture loadPicture(const QString& path, QString* why)
{
    const QFileInfo info(path);
    for (auto& c : g_cache)
        if (!c.picture.isNull() && c.path == path && c.modified == info.lastModified() && c.size == info.size())
            return c.picture;
    PanoramaPicture picture = decodePanoramaPicture(path, why);
    if (picture.isNull())
        return {};
    g_cache[1] = std::move(g_cache[0]);
    g_cache[0] = {path, info.lastModified(), info.size(), picture};
    return picture;
}

}  // namespace

PanoramaView::PanoramaView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
    // The processors the game may run on, not the machine's: under an
    // affinity of one processor one thread draws.
    m_threads = std::clamp(PanoramaRenderer::processorsAllowed(), 1, kMaxRenderThreads);
    // Turning and dragging step once per display frame.
    m_turnTimer.setTimerType(Qt::PreciseTimer);
    m_dragTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_turnTimer, &QTimer::timeout, this, &PanoramaView::turnTick);
    connect(&m_dragTimer, &QTimer::timeout, this, &PanoramaView::dragTick);
    m_fadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fadeTimer, &QTimer::timeout, this, &PanoramaView::fadeTick);
    m_labelTimer.setSingleShot(true);
    connect(&m_labelTimer, &QTimer::timeout, this, [this] {
        if (std::exchange(m_labelPending, false))
            updateLabel();
    });
}

PanoramaView::~PanoramaView() = default;

int PanoramaView::frameIntervalMs() const
{
    const QScreen* s = screen();
    const double hz = s && s->refreshRate() >= 20 ? s->refreshRate() : kDefaultRefreshHz;
    // Rounded up: never more than one step per display frame.
    return std::max(1, int(std::ceil(1000.0 / hz)));
}

void PanoramaView::frameChanged()
{
    m_frameValid = false;
    update();
}

void PanoramaView::clearPanorama()
{
    endFade();
    emptyView();
}

void PanoramaView::emptyView()
{
    m_turning = false;
    m_turnTimer.stop();
    endDrag();
    m_svh.reset();
    m_drawnSinceLoad = false;
    m_renderer.clear();
    m_name.clear();
    updateHover(PanoramaLoaded);
    frameChanged();
}

void PanoramaView::fail(const QString& message)
{
    frameChanged();
    emit loadFailed(message);
}

// --- the crossfade ---------------------------------------------------------------

void PanoramaView::setCrossfade(bool on)
{
    m_crossfade = on;
    if (!on)
        endFade();
}

double PanoramaView::fadeWeight() const
{
    if (!isFading())
        return 0;
    return 1.0 - std::clamp(double(m_fadeElapsed) / kCrossfadeMs, 0.0, 1.0);
}

QImage PanoramaView::shownFrame()
{
    QImage shown;
    if (m_frameShown && m_frame.size() == size()) {
        shown = m_frame;
        shown.detach();
    } else {
        shown = QImage(size(), QImage::Format_RGB32);
        m_renderer.render(shown, m_shownDir, m_shownZoom, PanoramaRenderer::Filter::Bilinear, m_threads);
    }
    if (isFading() && m_fadeFrom.size() == size()) {
        QPainter p(&shown);
        p.setOpacity(fadeWeight());
        p.drawImage(0, 0, m_fadeFrom);
    }
    return shown;
}

bool PanoramaView::beginFade()
{
    const bool shown = m_svh && m_drawnSinceLoad && isVisible() && !size().isEmpty();
    if (!m_crossfade || !shown) {
        endFade();
        return false;
    }
    m_fadeFrom = shownFrame();
    m_fadeElapsed = 0;
    m_fadeDrawn = false;
    return true;
}

void PanoramaView::endFade()
{
    m_fadeTimer.stop();
    if (m_fadeFrom.isNull())
        return;
    m_fadeFrom = QImage();
    update();
}

void PanoramaView::advanceFade(int milliseconds)
{
    if (!isFading())
        return;
    m_fadeElapsed += std::max(0, milliseconds);
    if (m_fadeElapsed >= kCrossfadeMs)
        endFade();
    else
        update();
}

void PanoramaView::fadeTick() { advanceFade(int(m_fadeClock.restart())); }

// --- the neighbours -------------------------------------------------------------

void PanoramaView::preloadNeighbours(const QList<std::pair<QString, QString>>& ways)
{
    m_ways.clear();
    for (const auto& [hotspot, path] : ways)
        m_ways.push_back({hotspot, hostPath(path)});
    // The ways nearest the direction faced first; one without a hotspot last.
    auto distance = [this](const QString& hotspot) {
        const qint64 d = hotspot.isEmpty() ? -1 : hotspotDirection(hotspot);
        return d < 0 ? 1000.0 : std::abs(wrap180(double(d) / 3600.0 - m_dir));
    };
    std::stable_sort(m_ways.begin(), m_ways.end(),
                     [&](const auto& a, const auto& b) { return distance(a.first) < distance(b.first); });
    wantNeighbours();
}

void PanoramaView::holdNeighbours(bool hold)
{
    if (hold == m_neighboursHeld)
        return;
    m_neighboursHeld = hold;
    wantNeighbours();
}

void PanoramaView::wantNeighbours()
{
    QStringList paths;
    if (m_neighboursHeld)
        for (const auto& way : std::as_const(m_ways))
            paths.push_back(way.second);
    if (!m_preloader) {
        if (paths.isEmpty())
            return;
        m_preloader = std::make_unique<PanoramaPreloader>();
    }
    m_preloader->want(paths);
}

bool PanoramaView::setPanorama(const QString& path)
{
    // The picture on screen now stays until the new one has come.
    beginFade();
    emptyView();
    // A handler of the leave event may have loaded something itself.
    if (m_svh)
        return true;

    const QString host = hostPath(path);
    std::optional<LoadedPanorama> ready = m_preloader ? m_preloader->ready(host) : std::nullopt;
    LoadedPanorama loaded = ready ? std::move(*ready) : readPanorama(host, loadPicture);
    if (ready)
        ++m_preloadHits;
    if (!loaded.ok()) {
        // As when nothing was read before: the view empties and says why.
        endFade();
        fail(loaded.error);
        return false;
    }
    m_renderer.setPicture(loaded.picture, loaded.svh->vfov, loaded.svh->left);
    m_renderer.setViewFov(loaded.svh->viewfov);
    m_svh = std::move(loaded.svh);
    // The game's own spelling of the name: the part after the last separator.
    QString name = path;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    m_name = name.mid(cut + 1);
    frameChanged();
    updateHover(PanoramaLoaded);
    return true;
}

qint64 PanoramaView::viewDirection() const
{
    qint64 d = std::llround(m_dir * 3600.0);
    return ((d % kFullTurn) + kFullTurn) % kFullTurn;
}

void PanoramaView::setViewDirection(qint64 direction)
{
    m_turning = false;
    m_turnTimer.stop();
    m_dir = normalizedDegrees(double(direction % kFullTurn) / 3600.0);
    directionChanged(ViewMoved);
}

void PanoramaView::directionChanged(Cause cause)
{
    frameChanged();
    QPointer<PanoramaView> self(this);
    emit locationChanged(viewDirection(), 0);
    if (self)
        updateHover(cause);
}

void PanoramaView::setZoom(double zoom)
{
    if (!std::isfinite(zoom))
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    frameChanged();
    updateHover(ViewMoved);
}

void PanoramaView::setHotspotEvents(bool on)
{
    m_hotEvents = on;
}

void PanoramaView::setNavigation(bool on)
{
    m_nav = on;
    if (!on)
        endDrag();
}

qint64 PanoramaView::hotspotDirection(const QString& name) const
{
    if (!m_svh)
        return -1;
    const SvhHotspot* h = m_svh->find(name);
    if (!h)
        return -1;
    return std::llround(h->reportedDirection() * 3600.0) % kFullTurn;
}

void PanoramaView::turnTo(qint64 direction, qint64 pace)
{
    const double target = normalizedDegrees(double(direction % kFullTurn) / 3600.0);
    if (pace == 0) {
        setViewDirection(direction);
        return;
    }
    m_turnTarget = target;
    m_turning = true;
    m_turnClock.start();
    m_turnTimer.start(frameIntervalMs());
}

void PanoramaView::beginTurn(qint64 direction)
{
    turnTo(direction, 999999999);
    m_turnTimer.stop();
}

void PanoramaView::advanceTurn(int milliseconds)
{
    if (!m_turning)
        return;
    const double diff = wrap180(m_turnTarget - m_dir);
    const double step = kTurnSpeed * std::max(0, milliseconds) / 1000.0;
    if (std::abs(diff) <= step) {
        m_dir = m_turnTarget;
        m_turning = false;
        m_turnTimer.stop();
    } else {
        m_dir = normalizedDegrees(m_dir + (diff > 0 ? step : -step));
    }
    directionChanged(ViewMoved);
}

void PanoramaView::finishTurn()
{
    if (m_turning)
        advanceTurn(1000 * 1000);
}

void PanoramaView::turnTick()
{
    advanceTurn(int(m_turnClock.restart()));
}

void PanoramaView::turnBy(double degrees)
{
    m_turning = false;
    m_turnTimer.stop();
    m_dir = normalizedDegrees(m_dir + degrees);
    directionChanged(ViewMoved);
}

int PanoramaView::hotspotIndexAt(QPointF point) const
{
    if (!m_svh || width() <= 0 || height() <= 0)
        return -1;
    const QPointF s = m_renderer.viewToSphere(size(), m_dir, m_zoom, point);
    for (qsizetype i = 0; i < m_svh->hotspots.size(); ++i)
        if (inHotspot(m_svh->hotspots[i], s.x(), s.y()))
            return int(i);
    return -1;
}

QString PanoramaView::hotspotAt(QPointF point) const
{
    const int i = hotspotIndexAt(point);
    return i < 0 ? QString() : m_svh->hotspots[i].name;
}

std::vector<QRect> PanoramaView::hotspotCover(int step) const
{
    std::vector<QRect> cells;
    if (!m_svh || m_svh->hotspots.isEmpty() || step <= 0)
        return cells;
    for (int y = 0; y < height(); y += step) {
        int runStart = -1;
        for (int x = 0; x <= width(); x += step) {
            const bool on = x < width() && hotspotIndexAt(QPointF(x + step / 2.0, y + step / 2.0)) >= 0;
            if (on && runStart < 0)
                runStart = x;
            if (!on && runStart >= 0) {
                cells.emplace_back(runStart, y, x - runStart, step);
                runStart = -1;
            }
        }
    }
    return cells;
}

std::optional<QPointF> PanoramaView::probePoint() const
{
    // Where the pointer is now, not where the last mouse event left it: the
    // view may have turned under a still pointer, or the pointer may have
    // moved while a modal screen had it.
    if (!isVisible())
        return std::nullopt;
    const QPoint global = QCursor::pos();
    const QPoint local = mapFromGlobal(global);
    if (!rect().contains(local))
        return std::nullopt;
    if (const QRegion shape = mask(); !shape.isEmpty() && !shape.contains(local))
        return std::nullopt;
    // A modal screen over the view, or another widget in front of it, has the pointer.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
        return std::nullopt;
    if (const QWidget* front = QApplication::widgetAt(global); front && front != this)
        return std::nullopt;
    return QPointF(local);
}

void PanoramaView::updateHover(Cause cause, std::optional<QPointF> at)
{
    // A mouse event of the view tells where the pointer is; otherwise look.
    const auto probe = at ? at : probePoint();
    m_pointer = probe.value_or(QPointF(-1, -1));
    const QString now = probe ? hotspotAt(*probe) : QString();
    const bool changed = now != m_hoverName;
    m_hoverName = now;
    // The way pointed at is read first.
    if (changed && m_preloader && !now.isEmpty())
        for (const auto& [hotspot, path] : std::as_const(m_ways))
            if (hotspot == now)
                m_preloader->prefer(path);
    // The pointer's shape and the label show the hotspot under the pointer now.
    updateCursor();
    updateLabel();
    if (!changed)
        return;
    if (!m_hotEvents) {
        // An entered hotspot left while the switch is off is forgotten: no
        // leave follows for it later.
        if (m_entered != now)
            m_entered.clear();
        return;
    }
    QPointer<PanoramaView> self(this);
    if (!m_entered.isEmpty()) {
        const QString left = m_entered;
        m_entered.clear();
        emit leaveHotspot(left, int(cause));
    }
    // A handler may have changed the view; only the hotspot still pointed at
    // is entered.
    if (!self || m_hoverName != now || !m_hotEvents || now.isEmpty())
        return;
    m_entered = now;
    emit enterHotspot(now, int(cause));
}

void PanoramaView::updateCursor()
{
    if (m_dragged)
        setCursor(Qt::SizeHorCursor);
    else if (!m_hoverName.isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QImage PanoramaView::renderImage(QSize size, PanoramaRenderer::Filter filter)
{
    QImage img(size, QImage::Format_RGB32);
    m_renderer.render(img, m_dir, m_zoom, filter, m_threads);
    return img;
}

void PanoramaView::resizeEvent(QResizeEvent*)
{
    // The old picture is never shown at another size.
    endFade();
    m_frameValid = false;
    updateHover(ViewMoved);
}

QRect PanoramaView::labelRect() const
{
    if (m_hoverName.isEmpty() || !m_svh)
        return {};
    const SvhHotspot* h = m_svh->find(m_hoverName);
    if (!h || h->label.isEmpty() || m_pointer.x() < 0)
        return {};
    // Drawn like a tooltip beside the point.
    QRect box(QPoint(0, 0), labelSize(h->label));
    box.moveTopLeft(QPoint(int(m_pointer.x()) + 14, int(m_pointer.y()) + 20));
    if (box.right() > width() - 2)
        box.moveRight(int(m_pointer.x()) - 6);
    if (box.bottom() > height() - 2)
        box.moveBottom(int(m_pointer.y()) - 8);
    box.moveLeft(std::max(box.left(), 2));
    box.moveTop(std::max(box.top(), 2));
    return box;
}

QSize PanoramaView::labelSize(const QString& text) const
{
    // Measuring lays the text out: once per label and font, not per pointer move.
    if (text != m_labelText || font() != m_labelFont) {
        const QFontMetrics fm(font());
        m_labelSize = QSize(fm.boundingRect(text).width() + 12, fm.height() + 8);
        m_labelText = text;
        m_labelFont = font();
        m_labelPicture = QImage();
    }
    return m_labelSize;
}

const QImage& PanoramaView::labelPicture(const QString& text) const
{
    // Drawn once per label, font and pixel ratio: a moving label is only copied.
    const QSize size = labelSize(text);
    const qreal ratio = devicePixelRatioF();
    if (m_labelPicture.isNull() || m_labelPicture.devicePixelRatio() != ratio) {
        m_labelPicture = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        m_labelPicture.setDevicePixelRatio(ratio);
        m_labelPicture.fill(Qt::transparent);
        QPainter p(&m_labelPicture);
        p.setFont(font());
        const QRect box(QPoint(0, 0), size);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(60, 50, 30));
        p.setBrush(QColor(255, 250, 215, 235));
        p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
    return m_labelPicture;
}

void PanoramaView::updateLabel()
{
    // While the view turns every display frame brings a whole new frame,
    // label and all: no repaint in between.
    if (m_dragged || m_turning)
        return;
    if (m_labelTimer.isActive()) {
        m_labelPending = true;
        return;
    }
    const QRect now = labelRect();
    if (now == m_labelShown)
        return;
    // The frame under the label is kept: only the two boxes are drawn again.
    update(QRegion(m_labelShown.adjusted(-1, -1, 1, 1)) | QRegion(now.adjusted(-1, -1, 1, 1)));
    m_labelTimer.start(frameIntervalMs());
}

// Draws the frame straight into the window's backing store where the painter
// paints into a plain image at whole pixels (the usual case): one write of
// each pixel instead of drawing a frame and copying it.
bool PanoramaView::paintStraightIntoDevice(QPainter& p, const QRegion& region, PanoramaRenderer::Filter filter)
{
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const QPoint offset(int(t.dx()), int(t.dy()));
    uchar* bits = image->bits();
    const qsizetype bpl = image->bytesPerLine();
    for (const QRect& r : region) {
        const QRect onDevice = r.intersected(rect()).translated(offset).intersected(image->rect());
        if (onDevice.isEmpty())
            continue;
        const QRect inView = onDevice.translated(-offset);
        m_renderer.renderPart(bits + qsizetype(onDevice.y()) * bpl + qsizetype(onDevice.x()) * 4, bpl, size(), inView, m_dir,
                              m_zoom, filter, m_threads);
    }
    return true;
}

void PanoramaView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const bool fading = isFading() && m_fadeFrom.size() == size();
    if (!m_svh) {
        m_labelShown = QRect();
        if (fading) {
            // A load under way: the old picture stays until the new one comes.
            for (const QRect& r : event->region())
                p.drawImage(r.topLeft(), m_fadeFrom, r);
            qCDebug(lcPaint, "paint full old");
            return;
        }
        qCDebug(lcPaint, "paint full empty");
        p.fillRect(rect(), Qt::black);
        return;
    }
    const bool moving = m_dragged || m_turning;
    const auto filter = moving ? kTurningFilter : PanoramaRenderer::Filter::Bilinear;
    const bool whole = event->region().boundingRect().contains(rect());
    const bool fresh = m_frameValid && m_frameFilter == filter && m_frame.size() == size();
    // A frame of a moving view is seldom seen twice, and one of a very large
    // view costs more to keep than to draw again where it is uncovered: not
    // kept, drawn straight where it shows.
    const bool large = qsizetype(width()) * height() > kKeptFramePixels;
    const bool keep = !moving && !large;
    if (large && !m_frame.isNull())
        m_frame = QImage();
    if (!fresh && !keep && paintStraightIntoDevice(p, event->region(), filter)) {
        m_frameValid = false;
        m_frameShown = false;
        ++m_framesDrawn;
        qCDebug(lcPaint, "paint %s direct", whole ? "full" : "part");
    } else {
        if (!fresh) {
            if (m_frame.size() != size()) {
                m_frame = QImage();  // the old one goes before the new one comes
                m_frame = QImage(size(), QImage::Format_RGB32);
            }
            m_renderer.render(m_frame, m_dir, m_zoom, filter, m_threads);
            m_frameValid = true;
            m_frameFilter = filter;
            ++m_framesDrawn;
        }
        for (const QRect& r : event->region())
            p.drawImage(r.topLeft(), m_frame, r);
        m_frameShown = true;
        qCDebug(lcPaint, "paint %s %s", whole ? "full" : "part", fresh ? "cached" : "rendered");
    }
    m_shownDir = m_dir;
    m_shownZoom = m_zoom;
    m_drawnSinceLoad = true;
    if (fading) {
        // The old picture over the new one, fading out.
        p.setOpacity(fadeWeight());
        for (const QRect& r : event->region())
            p.drawImage(r.topLeft(), m_fadeFrom, r);
        p.setOpacity(1);
        // The fade's time runs from the first frame of the new panorama on
        // screen: a view covered meanwhile (the night picture) spends nothing.
        if (!std::exchange(m_fadeDrawn, true)) {
            m_fadeClock.start();
            m_fadeTimer.start(frameIntervalMs());
        }
        qCDebug(lcPaint, "paint fade %.3f", fadeWeight());
    }

    // The label of the hotspot pointed at, over the frame.
    m_labelShown = labelRect();
    if (m_labelShown.isEmpty())
        return;
    p.drawImage(m_labelShown.topLeft(), labelPicture(m_svh->find(m_hoverName)->label));
}

void PanoramaView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    m_pressed = true;
    m_dragged = false;
    m_pressPos = e->position();
    m_dragPos = e->position();
    if (m_nav && m_svh) {
        m_dragClock.start();
        m_dragTimer.start(frameIntervalMs());
    }
    updateHover(PointerMoved, e->position());
}

void PanoramaView::mouseMoveEvent(QMouseEvent* e)
{
    m_dragPos = e->position();
    if (m_pressed && m_nav && std::abs(m_dragPos.x() - m_pressPos.x()) > kDragDeadZone)
        m_dragged = true;
    updateHover(PointerMoved, e->position());  // the label follows the pointer
}

void PanoramaView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    const bool turned = m_dragged;
    endDrag();
    if (turned)
        return;
    const QString name = hotspotAt(e->position());
    if (!name.isEmpty() && m_hotEvents)
        emit selectHotspot(name);
}

void PanoramaView::endDrag()
{
    const bool wasDragged = m_dragged;
    m_pressed = false;
    m_dragged = false;
    m_dragTimer.stop();
    if (wasDragged) {
        updateCursor();
        frameChanged();  // redraw with the fine filter
    }
}

void PanoramaView::dragTick() { advanceDrag(int(m_dragClock.restart())); }

void PanoramaView::advanceDrag(int ms)
{
    // A modal screen opened by a hotspot handler takes the release; the
    // press is over when it shows.
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_nav || !m_pressed || !isVisible() || (modal && modal != window())) {
        endDrag();
        return;
    }
    const double dx = m_dragPos.x() - m_pressPos.x();
    if (std::abs(dx) <= kDragDeadZone)
        return;
    m_dragged = true;
    const double speed = dx / std::max(1.0, width() / 2.0) * kDragSpeed / m_zoom;
    turnBy(speed * double(ms) / 1000.0);
}

void PanoramaView::wheelEvent(QWheelEvent* e)
{
    if (!m_nav || !m_svh) {
        e->ignore();
        return;
    }
    const double steps = e->angleDelta().y() / 120.0;
    if (steps != 0)
        setZoom(m_zoom * std::pow(kZoomStep, steps));
    e->accept();
}

void PanoramaView::keyPressEvent(QKeyEvent* e)
{
    // A key the view has no use for goes up to the screen, once.
    if (!handleKey(*e))
        QWidget::keyPressEvent(e);
}

bool PanoramaView::handleKey(const QKeyEvent& e)
{
    if (!m_svh)
        return false;
    static const KeyBindings defaults;
    const KeyBindings& keys = m_keys ? *m_keys : defaults;
    const int key = BindableKey(e.key(), int(e.modifiers()));
    if (keys.is(keyaction::TurnLeft, key) || keys.is(keyaction::TurnRight, key)) {
        if (m_nav)
            turnBy((keys.is(keyaction::TurnLeft, key) ? -kKeyStepDegrees : kKeyStepDegrees) / m_zoom);
        return true;
    }
    if (keys.is(keyaction::ZoomIn, key)) {
        if (m_nav)
            setZoom(m_zoom * kZoomStep);
        return true;
    }
    if (keys.is(keyaction::ZoomOut, key)) {
        if (m_nav)
            setZoom(m_zoom / kZoomStep);
        return true;
    }
    if (keys.is(keyaction::Go, key)) {
        // The hotspot whose label shows, else the one at the centre.
        const QString name = !m_hoverName.isEmpty() ? m_hoverName : hotspotAt(QPointF(width() / 2.0, height() / 2.0));
        if (!name.isEmpty() && m_hotEvents)
            emit selectHotspot(name);
        return true;
    }
    return false;
}

void PanoramaView::leaveEvent(QEvent* e)
{
    updateHover(PointerMoved);
    QWidget::leaveEvent(e);
}

void PanoramaView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A view that comes into sight under a still pointer points at what is
    // there; not from inside the show itself, which a handler may be running.
    QMetaObject::invokeMethod(this, [this] { updateHover(ViewMoved); }, Qt::QueuedConnection);
}

void PanoramaView::hideEvent(QHideEvent* e)
{
    endDrag();
    endFade();
    QWidget::hideEvent(e);
}

}  // namespace rw

/*
 * Composes sprites and video frames into one RGB32 buffer and shows it in a widget. A timer tick
 * or a direct draw call reaches compose, which lets the stage pull due clip frames and then
 * renders only if one of them, or the stage's changed flag, calls for it; painting just copies the
 * buffer. Stage and sprites refer to each other weakly, so whoever created a sprite must keep it
 * alive. Clips have no timer of their own: their position is worked out from the control's clock
 * whenever somebody asks.
 */
#include "platform/compositor/compositor.h"

#include "platform/media/media_decoder.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rw::rdx {

namespace {

// A decoder more than this far behind the clip time seeks instead of
// catching up frame by frame (the clip time jumped, or the decoder stalled).
constexpr qint64 kSeekBehindMs = 300;

// The bits add up, so left and right held together give 3. Moves pass all held buttons, presses
// only the one that went down.
int mouseButton(Qt::MouseButtons b)
{
    int n = 0;
    if (b & Qt::LeftButton)
        n |= 1;
    if (b & Qt::RightButton)
        n |= 2;
    if (b & Qt::MiddleButton)
        n |= 4;
    return n;
}

// Combined in the same way: Shift with Alt gives 5.
int shiftKeys(Qt::KeyboardModifiers m)
{
    int n = 0;
    if (m & Qt::ShiftModifier)
        n |= 1;
    if (m & Qt::ControlModifier)
        n |= 2;
    if (m & Qt::AltModifier)
        n |= 4;
    return n;
}

// Draws `src` enlarged by whole factors with nearest-neighbour pixels at
// (px, py) into `dst` (RGB32), cut at the edges. Keyed pictures leave their
// transparent pixels (alpha 0) undrawn.
void blit(QImage& dst, const QImage& src, int px, int py, int sx, int sy, bool keyed)
{
    const int dw = dst.width(), dh = dst.height();
    // Computed in 64 bits because a position plus an enlarged width can pass the int range;
    // clamping to the target comes before narrowing.
    const long long right = static_cast<long long>(px) + static_cast<long long>(src.width()) * sx;
    const long long bottom = static_cast<long long>(py) + static_cast<long long>(src.height()) * sy;
    const int x0 = std::max(0, px), y0 = std::max(0, py);
    const int x1 = static_cast<int>(std::min<long long>(dw, right));
    const int y1 = static_cast<int>(std::min<long long>(dh, bottom));
    if (x0 >= x1 || y0 >= y1)
        return;
    // A picture cut at the left may begin inside an enlarged pixel. With px = -5 and sx = 3,
    // column 0 gets source pixel 1 with remainder 2, so that pixel is drawn once more before pixel
    // 2 starts.
    const int firstSrc = (x0 - px) / sx;
    const int firstRem = (x0 - px) % sx;
    const QRgb* prevRow = nullptr;
    int prevSrcRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int sr = (y - py) / sy;
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        // Target rows from the same source row are identical, so the row above is copied. Keyed
        // pictures can't do this: the row above also holds whatever shows through their
        // transparent pixels, which would be smeared downwards.
        if (!keyed && sr == prevSrcRow && prevRow) {
            std::memcpy(d + x0, prevRow + x0, static_cast<size_t>(x1 - x0) * sizeof(QRgb));
            continue;
        }
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(sr));
        int si = firstSrc, rem = firstRem;
        if (keyed) {
            for (int x = x0; x < x1; ++x) {
                const QRgb c = s[si];
                // There is no blending: a pixel is either skipped or written fully opaque.
                if (qAlpha(c) != 0)
                    d[x] = c | 0xff000000u;
                if (++rem == sx) {
                    rem = 0;
                    ++si;
                }
            }
        } else if (sx == 1) {
            std::memcpy(d + x0, s + firstSrc, static_cast<size_t>(x1 - x0) * sizeof(QRgb));
        } else {
            for (int x = x0; x < x1; ++x) {
                d[x] = s[si];
                if (++rem == sx) {
                    rem = 0;
                    ++si;
                }
            }
        }
        prevRow = d;
        prevSrcRow = sr;
    }
}

}  // namespace

// Works on the low 24 bits and ignores the rest: 33023 (0x80FF) becomes red 255, green 128, blue
// 0. The result is opaque, so code comparing it with bare 0xRRGGBB values must mask off the alpha.
QRgb colourFromNumber(long number)
{
    const auto n = static_cast<unsigned long>(number);
    return qRgb(static_cast<int>(n & 0xff), static_cast<int>((n >> 8) & 0xff), static_cast<int>((n >> 16) & 0xff));
}

// --- pictures -----------------------------------------------------------------

bool SingleImage::Load(const QString& hostPath)
{
    QImage img(hostPath);
    // A failed load also drops the earlier picture. The key is applied afterwards, so it may be
    // set before or after loading.
    m_loaded = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_ARGB32);
    applyKey();
    return !m_loaded.isNull();
}

void SingleImage::replaceBitmap(const QImage& bitmap)
{
    m_loaded = bitmap.isNull() ? QImage() : bitmap.convertToFormat(QImage::Format_ARGB32);
    applyKey();
}

void SingleImage::setTransparencyColor(long colourNumber)
{
    m_keyed = true;
    m_key = colourFromNumber(colourNumber) & 0x00ffffffu;
    applyKey();
}

void SingleImage::applyKey()
{
    // Counts up even when the picture is null or has no key, so a changed serial means the pixels
    // may differ.
    ++m_serial;
    // The two images share pixels until scanLine detaches this one. m_loaded therefore keeps its
    // original colours, and a later key starts from them instead of from pixels already cleared.
    m_image = m_loaded;
    if (!m_keyed || m_image.isNull())
        return;
    for (int y = 0; y < m_image.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            if ((p[x] & 0x00ffffffu) == m_key)
                p[x] = 0;
    }
}

void ImageSequence::Initialize(int count) { m_images.assign(static_cast<size_t>(std::max(0, count)), nullptr); }

void ImageSequence::setElementAt(const std::shared_ptr<SingleImage>& image, int index)
{
    if (index >= 0 && index < count())
        m_images[static_cast<size_t>(index)] = image;
}

std::shared_ptr<SingleImage> ImageSequence::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_images[static_cast<size_t>(index)];
}

// Factors are rounded and kept at 1 or more, since blit divides by them: 2.6 gives 3, 0.3 gives 1.
void ScaleEffect::setParams(double, double sx, double, double sy)
{
    m_sx = std::max(1, static_cast<int>(std::lround(sx)));
    m_sy = std::max(1, static_cast<int>(std::lround(sy)));
}

// --- video source -------------------------------------------------------------

AVSource::AVSource(Control& control) : m_control(control) {}

// Defined here because the header only forward-declares VideoDecoder, and the unique_ptr needs the
// complete type to delete it.
AVSource::~AVSource() = default;

bool AVSource::Load(const QString& hostPath)
{
    m_decoder.reset();
    m_frame = QImage();
    m_frameTime = -1;
    m_baseMs = 0;
    ClipInfo info;
    QString problem;
    if (!probeClip(hostPath, info, problem) || !info.hasVideo) {
        m_state = State::Empty;
        m_lengthMs = 0;
        return false;
    }
    m_lengthMs = info.lengthMs;
    // At least 1 ms, so that a frame's time span is never empty in frameReadyForNow.
    m_frameDuration = std::max<qint64>(1, info.frameMs);
    // The decoder starts at once, so the first frames are ready when the clip plays.
    m_decoder = std::make_unique<VideoDecoder>(hostPath, m_frameDuration);
    m_state = State::Loaded;
    return true;
}

// While playing, the base plus the time since m_startSteady, capped at the length: base 2000,
// started at 10000 and asked at 10500 gives 2500. In the other states the clock plays no part.
qint64 AVSource::position()
{
    if (m_state == State::Playing)
        return std::min(m_lengthMs, m_baseMs + (m_control.clock().steadyMs() - m_startSteady));
    if (m_state == State::Ended)
        return m_lengthMs;
    return m_baseMs;
}

// The step from Playing to Ended happens only here, so methods that depend on the state call this
// first.
void AVSource::settle()
{
    if (m_state == State::Playing && position() >= m_lengthMs) {
        m_baseMs = m_lengthMs;
        m_state = State::Ended;
    }
}

void AVSource::Play(double, double, double)
{
    if (m_state == State::Empty) {
        m_state = State::Ended;  // nothing to play: at its end at once
        return;
    }
    // A clip that was not shown yet keeps the frames decoded ahead.
    if (m_frameTime >= 0 && m_decoder) {
        m_decoder->restart(0);
        m_frame = QImage();
        m_frameTime = -1;
        // The frame is now null, so the stage must compose again to remove the old picture.
        m_fresh = true;
    }
    m_baseMs = 0;
    m_startSteady = m_control.clock().steadyMs();
    m_state = State::Playing;
    // Ends a clip of zero length at once, including a second Play on a source that has nothing
    // loaded.
    settle();
}

void AVSource::Pause()
{
    // A clip that has already run out must become Ended here, not Paused, or Resume would take it
    // up again.
    settle();
    if (m_state != State::Playing)
        return;
    // Read before the state changes, because position() follows the clock only while Playing.
    m_baseMs = position();
    m_state = State::Paused;
}

void AVSource::Resume()
{
    if (m_state != State::Paused)
        return;
    // m_baseMs still holds the pause position; only the clock's starting point moves, so paused
    // time isn't counted.
    m_startSteady = m_control.clock().steadyMs();
    m_state = State::Playing;
    settle();
}

void AVSource::Stop()
{
    if (m_state == State::Empty || m_state == State::Ended)
        return;
    settle();
    if (m_state == State::Playing)
        m_baseMs = position();
    m_state = State::Stopped;
}

double AVSource::GetCurrentTime()
{
    settle();
    return static_cast<double>(position());
}

int AVSource::getstate()
{
    settle();
    return m_state == State::Stopped || m_state == State::Ended ? 1 : 0;
}

// Needs a decoder; both callers check for one. When several frames are due, each replaces the one
// before, so late frames are dropped and only the newest is shown.
void AVSource::take()
{
    settle();
    // Held 1 ms short of the end so the last frame still covers it: a 5000 ms clip stops at 4999.
    const qint64 pos = std::min(position(), std::max<qint64>(0, m_lengthMs - 1));
    VideoFrame f;
    while (m_decoder->front(f)) {
        if (f.ms > pos && m_frameTime >= 0)
            break;
        // With 40 ms frames, a frame at 1000 is given up once the position passes 1340. The old
        // picture stays until the restarted decoder delivers.
        if (f.ms + m_frameDuration + kSeekBehindMs < pos) {
            // Far behind the clock: start decoding again at the clip time.
            m_decoder->restart(pos);
            return;
        }
        m_frame = f.image;
        m_frameTime = f.ms;
        m_fresh = true;
        m_decoder->pop();
        if (f.ms > pos)
            break;  // the first picture, shown until its time comes
    }
}

bool AVSource::advance()
{
    if (!m_decoder || m_state == State::Empty || m_state == State::Loaded)
        return false;
    take();
    // Reported once and then cleared. A frame taken through frameReadyForNow stays marked until
    // this call, so the stage still learns of it.
    const bool fresh = m_fresh;
    m_fresh = false;
    return fresh;
}

bool AVSource::frameReadyForNow()
{
    if (!m_decoder || m_state == State::Empty || m_state == State::Loaded)
        return true;
    take();
    const qint64 pos = std::min(position(), std::max<qint64>(0, m_lengthMs - 1));
    // A frame at 1000 lasting 40 ms covers 1000 to 1039. A finished decoder also counts as ready,
    // as waiting longer would bring nothing.
    return (m_frameTime >= 0 && m_frameTime <= pos && pos < m_frameTime + m_frameDuration) || m_decoder->finished();
}

// --- sprites ------------------------------------------------------------------

void Sprite::changed()
{
    if (auto s = m_stage.lock())
        s->markChanged();
}

void Sprite::setDestination(const std::shared_ptr<rdx::Stage>& stage)
{
    // Marks the stage being left, before m_stage is replaced. The sprite must already be owned by
    // a shared_ptr, or shared_from_this throws.
    changed();
    m_stage = stage;
    if (stage)
        stage->attach(shared_from_this());
}

void Sprite::setPosition(double x, double y, double depth)
{
    // Floor rounds the same way on both sides of zero: -0.5 becomes -1, where a cast would give 0.
    // Comparing after rounding means a move from 10.2 to 10.9 costs no new composition.
    const int nx = static_cast<int>(std::floor(x)), ny = static_cast<int>(std::floor(y));
    if (nx == m_x && ny == m_y && depth == m_depth)
        return;
    m_x = nx;
    m_y = ny;
    m_depth = depth;
    changed();
}

void Sprite::Show(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    changed();
}

void Sprite::ApplyEffect(const std::shared_ptr<ScaleEffect>& effect)
{
    m_effect = effect;
    changed();
}

void Sprite::removeEffect(const std::shared_ptr<ScaleEffect>& effect)
{
    // Only the effect in force is removed; a different one applied since then stays.
    if (m_effect == effect) {
        m_effect.reset();
        changed();
    }
}

void DynamicDataSprite::SetData(const std::shared_ptr<AVSource>& source)
{
    m_source = source;
    changed();
}

// Null until a frame has been taken, and render then leaves the sprite out.
const QImage* DynamicDataSprite::picture() const
{
    return m_source && !m_source->frame().isNull() ? &m_source->frame() : nullptr;
}

void StaticDataSprite::SetData(const std::shared_ptr<SingleImage>& image)
{
    m_image = image;
    // Only one kind of data is held at a time; picture() would otherwise keep preferring the
    // sequence.
    m_sequence.reset();
    changed();
}

void StaticDataSprite::SetData(const std::shared_ptr<ImageSequence>& sequence)
{
    m_sequence = sequence;
    m_image.reset();
    changed();
}

void StaticDataSprite::setCurrentImageNumber(int n)
{
    if (n == m_current)
        return;
    m_current = n;
    changed();
}

const QImage* StaticDataSprite::picture() const
{
    // The raw pointer outlives the temporary shared_ptr because the sequence still holds the
    // image. An image number out of range gives null, so nothing is drawn.
    const SingleImage* img = m_sequence ? m_sequence->at(m_current).get() : m_image.get();
    return img && !img->isNull() ? &img->image() : nullptr;
}

// --- stage --------------------------------------------------------------------

void Stage::setColor(long colourNumber)
{
    m_background = colourFromNumber(colourNumber);
    m_changed = true;
}

void Stage::draw() { m_control.drawNow(); }

void Stage::attach(const std::shared_ptr<Sprite>& sprite)
{
    // Attaching again keeps the sprite's place in the list, which decides the order among equal
    // depths.
    for (const auto& w : m_sprites)
        if (w.lock() == sprite)
            return;
    m_sprites.push_back(sprite);
    m_changed = true;
}

bool Stage::advanceSources()
{
    bool any = false;
    const size_t before = m_sprites.size();
    std::erase_if(m_sprites, [](const std::weak_ptr<Sprite>& w) { return w.expired(); });
    if (m_sprites.size() != before)
        any = true;  // a released sprite leaves the picture
    for (const auto& w : m_sprites) {
        auto s = std::dynamic_pointer_cast<DynamicDataSprite>(w.lock());
        // advance() is asked before visible(), so a hidden sprite's clip keeps taking frames and
        // doesn't fall behind.
        if (s && s->source() && s->source()->advance() && s->visible())
            any = true;
    }
    return any;
}

void Stage::render(QImage& target)
{
    m_changed = false;
    target.fill(m_background);
    // Strong references keep the sprites alive while they are drawn. The sort is stable, so at
    // equal depth the sprite attached later lies on top.
    std::vector<std::shared_ptr<Sprite>> shown;
    for (const auto& w : m_sprites)
        if (auto s = w.lock(); s && s->visible() && s->picture())
            shown.push_back(std::move(s));
    // Larger depths first: a sprite of smaller depth is drawn over them.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->depth() > b->depth(); });
    for (const auto& s : shown)
        blit(target, *s->picture(), s->x(), s->y(), s->scaleX(), s->scaleY(), s->keyed());
}

// --- control ------------------------------------------------------------------

Control::Control(Clock& clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_stage(std::make_shared<rdx::Stage>(*this))
{
    setMouseTracking(true);
    // paintEvent fills the whole widget, so Qt needn't clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Control::redraw);
}

Control::~Control() = default;

ObjectPtr Control::NewObject(const QString& className)
{
    QString n = className.trimmed().toLower();
    if (n.startsWith(QLatin1String("rdxcom.")))
        n = n.mid(7);
    if (n == QLatin1String("avsource"))
        return std::make_shared<AVSource>(*this);
    if (n == QLatin1String("dynamicdatasprite"))
        return std::make_shared<DynamicDataSprite>();
    if (n == QLatin1String("staticdatasprite"))
        return std::make_shared<StaticDataSprite>();
    if (n == QLatin1String("singleimage"))
        return std::make_shared<SingleImage>();
    if (n == QLatin1String("imagesequence"))
        return std::make_shared<ImageSequence>();
    if (n == QLatin1String("scaleeffect"))
        return std::make_shared<ScaleEffect>();
    return nullptr;
}

void Control::setRateSetting(int redrawsPerSecond)
{
    // The upper limit keeps the whole-number interval at 1 ms or more; a rate of 30 gives 33 ms.
    m_rate = std::clamp(redrawsPerSecond, 1, 1000);
    if (m_timer.isActive())
        m_timer.setInterval(1000 / m_rate);
}

void Control::StartDrawing()
{
    // Makes the first redraw compose even if nothing has changed since the last one.
    m_stage->markChanged();
    m_timer.start(1000 / m_rate);
    // The first redraw comes at once, before anything else the event loop holds.
    redraw();
}

void Control::StopDrawing() { m_timer.stop(); }

void Control::setTwips(int twipsX, int twipsY)
{
    m_twipsX = std::max(1, twipsX);
    m_twipsY = std::max(1, twipsY);
}

void Control::setPictureSize(QSize size)
{
    m_pictureSize = size;
    m_stage->markChanged();
    update();
}

bool Control::compose()
{
    // Called unconditionally, so clips keep pace even when the stage is already due for drawing.
    const bool sources = m_stage->advanceSources();
    // At least 1 by 1, because a QImage with a zero side is null and can't be drawn into.
    const QSize picture = pictureSize().expandedTo(QSize(1, 1));
    if (m_buffer.size() != picture || m_buffer.isNull()) {
        m_buffer = QImage(picture, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it must be rendered before it is shown.
        m_stage->markChanged();
    }
    if (!sources && !m_stage->changed())
        return false;
    m_stage->render(m_buffer);
    ++m_compositions;
    return true;
}

void Control::redraw()
{
    // A handler that runs the event loop or starts drawing could come back here; the nested redraw
    // is dropped.
    if (m_inRedraw)
        return;
    m_inRedraw = true;
    // Raised before composing, so what a handler moves now is already in this picture.
    emit BeforeDraw();
    if (compose())
        update();
    emit AfterDraw();
    m_inRedraw = false;
}

// Raises no signals and ignores m_inRedraw, so a BeforeDraw handler may call it without recursion.
// When hidden, the buffer is still brought up to date.
void Control::drawNow()
{
    m_stage->markChanged();
    compose();
    if (isVisible())
        repaint();
}

void Control::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_buffer.isNull()) {
        p.fillRect(rect(), Qt::black);
    } else if (m_buffer.size() == size()) {
        p.drawImage(0, 0, m_buffer);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(rect(), m_buffer);
    }
}

QPointF Control::toPicture(const QPointF& widgetPoint) const
{
    const QSize picture = pictureSize();
    if (width() <= 0 || height() <= 0 || picture == size())
        return widgetPoint;
    // With an 800x600 picture on a 1600x1200 widget, the point (400, 300) becomes (200, 150),
    // which at 15 twips per pixel is reported as (3000, 2250).
    return {widgetPoint.x() * picture.width() / width(), widgetPoint.y() * picture.height() / height()};
}

void Control::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Until the next composition, paintEvent stretches the old buffer to the new size.
    m_stage->markChanged();
}

void Control::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = toPicture(e->position());
    emit MouseMove(mouseButton(e->buttons()), shiftKeys(e->modifiers()), p.x() * m_twipsX, p.y() * m_twipsY);
}

void Control::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = toPicture(e->position());
    emit MouseDown(mouseButton(e->button()), shiftKeys(e->modifiers()), p.x() * m_twipsX, p.y() * m_twipsY);
}

}  // namespace rw::rdx

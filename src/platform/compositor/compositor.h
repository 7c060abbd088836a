#pragma once
// Our sprite and video compositor: a control that owns a drawing stage and
// makes its objects by class name ("RDXCOM.AVSource", "RDXCOM.SingleImage" ...,
// matched without regard to case). Sprites show a video source or a picture
// at a position and depth (a smaller depth is drawn over a larger one),
// optionally enlarged by a whole-number scale effect with crisp pixels.
//
// Once drawing is started the control redraws its stage at its rate setting
// (redraws per second) and raises BeforeDraw and AfterDraw around each
// redraw; the stage's "draw" redraws at once inside the caller. The picture
// is composed again only when something it shows changed. Mouse moves and
// presses are raised with positions in twips.
//
// Clips are decoded on the decoder's own thread; a source takes its frames
// at the clip's own rate, by the clip time, which runs on the steady clock
// the control is given (tests drive it).
#include "core/services.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace rw {

class VideoDecoder;

namespace rdx {

class Control;
class Stage;

class Object {
public:
    virtual ~Object() = default;
};
using ObjectPtr = std::shared_ptr<Object>;

template <typename T>
std::shared_ptr<T> as(const ObjectPtr& o)
{
    return std::dynamic_pointer_cast<T>(o);
}

// A colour number of the game: red in the low byte, then green, then blue
// (255 is pure red).
QRgb colourFromNumber(long number);

// A picture loaded from a bitmap, with an optional transparency colour.
class SingleImage : public Object {
public:
    bool Load(const QString& hostPath);
    void setTransparencyColor(long colourNumber);
    // ARGB32, fully transparent where the transparency colour was.
    const QImage& image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    int serial() const { return m_serial; }
    // The bitmap as loaded (transparency colour and all), and one put in its
    // place (a restyled aiming picture); the transparency is applied again.
    const QImage& bitmap() const { return m_loaded; }
    void replaceBitmap(const QImage& bitmap);
    // The transparency colour (0xRRGGBB), pure red when none was given.
    QRgb transparencyColour() const { return m_keyed ? m_key : qRgb(255, 0, 0) & 0x00ffffffu; }

private:
    void applyKey();
    QImage m_loaded;
    QImage m_image;
    bool m_keyed = false;
    QRgb m_key = 0;
    int m_serial = 0;
};

class ImageSequence : public Object {
public:
    void Initialize(int count);
    void setElementAt(const std::shared_ptr<SingleImage>& image, int index);
    int count() const { return static_cast<int>(m_images.size()); }
    std::shared_ptr<SingleImage> at(int index) const;

private:
    std::vector<std::shared_ptr<SingleImage>> m_images;
};

class ScaleEffect : public Object {
public:
    // Enlarges by the whole factors sx and sy (the first and third numbers are offsets, 0).
    void setParams(double x0, double sx, double y0, double sy);
    int scaleX() const { return m_sx; }
    int scaleY() const { return m_sy; }

private:
    int m_sx = 1, m_sy = 1;
};

// A video clip over the FFmpeg decoder. Clip time is milliseconds on the
// control's steady clock while playing.
class AVSource : public Object {
public:
    explicit AVSource(Control& control);
    ~AVSource() override;
    bool Load(const QString& hostPath);
    void Play(double from = 0, double to = 0, double flags = 0);
    void Pause();
    void Resume();
    void Stop();
    // The playback position in milliseconds of clip time.
    double GetCurrentTime();
    // 1 when the clip has reached its end or was stopped; 0 otherwise (also while paused).
    int getstate();

    qint64 lengthMs() const { return m_lengthMs; }
    bool isPlaying() const { return m_state == State::Playing; }
    // Takes the frame that covers the current clip time from the decoder;
    // true when the picture changed.
    bool advance();
    const QImage& frame() const { return m_frame; }
    qint64 frameMs() const { return m_frameTime; }
    // True when the frame for the current clip time is taken (tests and
    // benchmarks wait on it; the stage draws it at its next redraw).
    bool frameReadyForNow();

private:
    enum class State { Empty, Loaded, Playing, Paused, Stopped, Ended };
    qint64 position();
    void settle();
    // Takes the decoded frames up to the clip time (or seeks when far behind).
    void take();

    Control& m_control;
    std::unique_ptr<VideoDecoder> m_decoder;
    State m_state = State::Empty;
    qint64 m_lengthMs = 0;
    qint64 m_frameDuration = 66;
    qint64 m_baseMs = 0;      // clip time at m_startSteady
    qint64 m_startSteady = 0;
    QImage m_frame;
    qint64 m_frameTime = -1;
    bool m_fresh = false;  // a frame was taken that the stage has not drawn yet
};

class ScaleEffect;

// What the two sprite kinds share: destination, place, depth, visibility, effect.
class Sprite : public Object, public std::enable_shared_from_this<Sprite> {
public:
    void setDestination(const std::shared_ptr<Stage>& stage);
    void setPosition(double x, double y, double depth);
    void Show(bool on);
    void ApplyEffect(const std::shared_ptr<ScaleEffect>& effect);
    void removeEffect(const std::shared_ptr<ScaleEffect>& effect);
    void Prepare() {}

    bool visible() const { return m_visible; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    double depth() const { return m_depth; }
    int scaleX() const { return m_effect ? m_effect->scaleX() : 1; }
    int scaleY() const { return m_effect ? m_effect->scaleY() : 1; }
    // The picture to draw now (unscaled) and whether it uses transparency.
    virtual const QImage* picture() const = 0;
    virtual bool keyed() const = 0;

protected:
    void changed();
    std::weak_ptr<Stage> m_stage;

private:
    int m_x = 0, m_y = 0;
    double m_depth = 0;
    bool m_visible = true;
    std::shared_ptr<ScaleEffect> m_effect;
};

class DynamicDataSprite : public Sprite {
public:
    void SetData(const std::shared_ptr<AVSource>& source);
    const QImage* picture() const override;
    bool keyed() const override { return false; }
    const std::shared_ptr<AVSource>& source() const { return m_source; }

private:
    std::shared_ptr<AVSource> m_source;
};

class StaticDataSprite : public Sprite {
public:
    void SetData(const std::shared_ptr<SingleImage>& image);
    void SetData(const std::shared_ptr<ImageSequence>& sequence);
    void setCurrentImageNumber(int n);
    int currentImageNumber() const { return m_current; }
    const QImage* picture() const override;
    bool keyed() const override { return true; }

private:
    std::shared_ptr<SingleImage> m_image;
    std::shared_ptr<ImageSequence> m_sequence;
    int m_current = 0;
};

// The drawing stage: the background colour and the sprites drawn on it.
class Stage : public Object {
public:
    explicit Stage(Control& control) : m_control(control) {}
    void setColor(long colourNumber);
    // Redraws at once, inside the caller.
    void draw();

    // Composes the sprites into `target` (the control's size).
    void render(QImage& target);
    void attach(const std::shared_ptr<Sprite>& sprite);
    void markChanged() { m_changed = true; }
    bool changed() const { return m_changed; }
    // Takes the frames of the clips shown; true when any picture changed.
    bool advanceSources();

private:
    Control& m_control;
    QRgb m_background = qRgb(0, 0, 0);
    std::vector<std::weak_ptr<Sprite>> m_sprites;
    bool m_changed = true;
};

class Control : public QWidget {
    Q_OBJECT
public:
    Control(Clock& clock, QWidget* parent = nullptr);
    ~Control() override;

    // A new object of the class (nullptr for an unknown class name).
    ObjectPtr NewObject(const QString& className);
    std::shared_ptr<rdx::Stage> Stage() const { return m_stage; }
    void setRateSetting(int redrawsPerSecond);
    int RateSetting() const { return m_rate; }
    // Starts the redraws; the first is made at once, inside the caller.
    void StartDrawing();
    void StopDrawing();
    bool isDrawing() const { return m_timer.isActive(); }

    // Twips per pixel, for the positions of the mouse events.
    void setTwips(int twipsX, int twipsY);
    // The size the stage is composed at; empty (the default) is the
    // control's own size. A control larger than its picture shows the
    // picture scaled to fill it, and tells mouse positions in the picture's
    // pixels, so the scene keeps its own coordinates on any screen size.
    void setPictureSize(QSize size);
    QSize pictureSize() const { return m_pictureSize.isEmpty() ? size() : m_pictureSize; }

    // One redraw as the drawing timer makes it: BeforeDraw, the picture when
    // it changed, AfterDraw. Does nothing when called from inside a redraw.
    void redraw();
    // Composes the stage now and shows it at once (the stage's "draw").
    void drawNow();
    // The picture as last composed.
    const QImage& picture() const { return m_buffer; }
    // Compositions made (a redraw whose picture did not change makes none).
    long long compositions() const { return m_compositions; }
    Clock& clock() const { return m_clock; }

signals:
    void BeforeDraw();
    void AfterDraw();
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool compose();
    QPointF toPicture(const QPointF& widgetPoint) const;

    Clock& m_clock;
    std::shared_ptr<rdx::Stage> m_stage;
    QTimer m_timer;
    int m_rate = 30;
    int m_twipsX = 15, m_twipsY = 15;
    QSize m_pictureSize;
    QImage m_buffer;
    bool m_inRedraw = false;
    long long m_compositions = 0;
};

}  // namespace rdx
}  // namespace rw

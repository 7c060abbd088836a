#pragma once
// The panorama view of the hunt screen: shows a ".svh" panorama, turns and
// zooms under the player's mouse and keys, and reports its named hotspots.
//
// Hotspot events:
// - A hotspot is "entered" when the point the view follows comes onto it and
//   "left" when that point comes off it. The point followed is the mouse
//   pointer where it is now (a pointer off the view, or over a modal screen
//   or another widget in front of the view, points at nothing). The view
//   looks again whenever the pointer moves and whenever the view turns (by
//   mouse, keys or program), zooms, resizes, loads a panorama or comes into
//   sight, so turning the view under a still pointer enters and leaves
//   hotspots just as moving the pointer does, and the hand pointer and the
//   label always show the hotspot under the pointer now.
// - The state argument of enter and leave tells what caused it:
//   0 the pointer moved, 1 the view turned, zoomed or was resized,
//   2 a new panorama was loaded (or the view emptied).
// - A click (press and release without turning) on a hotspot selects it;
//   Enter or Return selects the hotspot under the pointer, or the one at the
//   centre of the view when the pointer is on none. A press on
//   a hotspot first enters it, so enter always comes before select.
// - With the hotspot events switch off no enter, leave or select is raised,
//   but the view keeps following which hotspot is pointed at. When the switch
//   comes on again, a hotspot already pointed at raises nothing until the
//   point leaves it and comes onto it again. Leave is raised only for a
//   hotspot whose enter was raised; one left while the switch was off raises
//   no leave later.
// - Events are raised after the view's own state is updated, so a handler may
//   load another panorama, turn the view or open a modal screen.
//
// Crossfade: with it on, a panorama set while another is on screen comes in
// over the old picture, which fades out in kCrossfadeMs; the old picture is
// the frame last shown, at the view's size, and goes at once when the view is
// resized or hidden. Loading a panorama that fails empties the view as ever.
//
// Neighbours: the panoramas a move from here may load, read on a worker
// thread while the player looks around (a few at most, the nearest ways
// first), so setting one of them takes it ready. A missing or damaged one is
// told only when it is set, with the message a load tells.
//
// Navigation switch: while off, the player cannot turn or zoom (mouse, keys,
// wheel); the program still can (view direction, turn to, zoom factor), and
// hotspots are still pointed at and selected.
#include "core/key_bindings.h"
#include "platform/panorama/panorama_preload.h"
#include "platform/panorama/panorama_renderer.h"
#include "platform/panorama/svh_file.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>
#include <utility>

namespace rw {

class PanoramaView : public QWidget {
    Q_OBJECT
public:
    // Directions are in 1/3600 degree; a full turn is this many units.
    static constexpr qint64 kFullTurn = 360LL * 3600;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 6.0;
    // Turning speed of "turn to", degrees per second.
    static constexpr double kTurnSpeed = 240.0;
    // At most this many threads draw a frame.
    static constexpr int kMaxRenderThreads = 4;
    // The filter of the frames drawn while the view turns or is dragged:
    // the fine one, which is also the faster.
    static constexpr PanoramaRenderer::Filter kTurningFilter = PanoramaRenderer::Filter::Bilinear;

    explicit PanoramaView(QWidget* parent = nullptr);
    ~PanoramaView() override;

    // Panorama file (set): a game path (ContentRoot + "surnd\" + ...) or a
    // host path. Loads the description and its picture. On failure the view
    // is left empty, ready state 0, and loadFailed is raised once with a
    // message for the player; returns false.
    bool setPanorama(const QString& path);
    // Empties the view.
    void clearPanorama();

    // The crossfade between panoramas; off until switched on.
    static constexpr int kCrossfadeMs = 250;
    void setCrossfade(bool on);
    bool crossfade() const { return m_crossfade; }
    bool isFading() const { return !m_fadeFrom.isNull(); }
    // The weight of the old picture in the frames drawn now: 1 at the start
    // of a fade, falling to 0; 0 when there is none.
    double fadeWeight() const;
    // Moves a fade on by that many milliseconds (the view's timer does this
    // by itself once the new panorama's first frame is drawn; tests step it).
    void advanceFade(int milliseconds);

    // The ways out of the panorama shown: each the hotspot that leads there
    // (empty for a way without one) and the panorama (game or host path).
    // Replaces the last list; an empty one lets the kept panoramas go.
    void preloadNeighbours(const QList<std::pair<QString, QString>>& ways);
    // While not held (the optics are raised over this view, say) the kept
    // neighbours are let go and none is read; held again, the last ways
    // given are read again. Held from the start.
    void holdNeighbours(bool hold);
    bool neighboursHeld() const { return m_neighboursHeld; }
    // The reader of the neighbours; null until neighbours were first given.
    const PanoramaPreloader* preloader() const { return m_preloader.get(); }
    // How many panoramas were set from what the preloader had ready.
    int preloadHits() const { return m_preloadHits; }

    // Ready state, what the view is doing: 0 (kReadyEmpty) nothing loaded;
    // 1 (kReadyLoading) a panorama is read in but not yet on screen, as
    // after a load into a hidden or covered view, until its first frame is
    // drawn; 4 (kReadyComplete) the panorama has been shown. A view that is
    // hidden again after it has drawn stays ready.
    static constexpr int kReadyEmpty = 0;
    static constexpr int kReadyLoading = 1;
    static constexpr int kReadyComplete = 4;
    int readyState() const { return !m_svh ? kReadyEmpty : m_drawnSinceLoad ? kReadyComplete : kReadyLoading; }
    // Current panorama name: the file name without folder ("1Pcamp.svh"),
    // empty when nothing is loaded.
    QString panoramaName() const { return m_name; }

    // View direction in 1/3600 degree, in [0, kFullTurn); any value may be
    // set. 648000 faces the direction the compass calls "N". Setting it ends
    // a turn in progress and always reports locationChanged.
    void setViewDirection(qint64 direction);
    qint64 viewDirection() const;
    double viewDirectionDegrees() const { return m_dir; }

    // Zoom factor: 1 is normal; larger narrows the field. Kept within
    // kMinZoom..kMaxZoom.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    void setHotspotEvents(bool on);
    bool hotspotEvents() const { return m_hotEvents; }
    void setNavigation(bool on);
    bool navigation() const { return m_nav; }

    // Hotspot direction in 1/3600 degree (the hotspot's `direction` or the
    // middle of its region); -1 when the panorama has no hotspot of that name
    // (the name is matched exactly, then ignoring case and surrounding blanks).
    qint64 hotspotDirection(const QString& name) const;

    // Turn to: turns smoothly the shortest way to the direction at the view's
    // own pace (kTurnSpeed). `pace` 0 turns at once; any other value, such as
    // the game's 999999999, turns at the view's own pace.
    void turnTo(qint64 direction, qint64 pace = 999999999);
    // The same turn, moved on only by advanceTurn: for a caller that times
    // the turn on a clock of its own.
    void beginTurn(qint64 direction);
    bool isTurning() const { return m_turning; }
    // The time of one display frame, in milliseconds (the turn's step).
    int frameIntervalMs() const;
    // Moves a turn in progress on by that many milliseconds (the view's timer
    // does this by itself; tests step it).
    void advanceTurn(int milliseconds);
    // Ends a turn in progress at its target.
    void finishTurn();
    // Moves a drag in progress on by that many milliseconds: the view turns
    // by the pointer's distance from the press (the view's timer does this
    // by itself; tests step it).
    void advanceDrag(int milliseconds);

    // Acts on a turning, zoom or select key (by default arrows, + - =,
    // Enter) as a key press on the view does; false, and nothing done, when
    // the key is none of these or the view has nothing to show. A screen that
    // hands its keys to the view calls this rather than sending the event, so
    // a key the view leaves never comes back up to the screen.
    bool handleKey(const QKeyEvent& e);
    // The player's keys (null: the game's default keys); they must outlive the view.
    void setKeyBindings(const KeyBindings* keys) { m_keys = keys; }

    // The hotspot at a point of the view (widget coordinates), empty if none.
    QString hotspotAt(QPointF point) const;
    // The parts of the view that show a hotspot, as cells of `step` pixels
    // (widget coordinates; the cells of one row side by side are joined).
    // Empty when nothing is loaded.
    std::vector<QRect> hotspotCover(int step = 16) const;
    // The hotspot the view currently counts as entered (pointed at).
    QString currentHotspot() const { return m_hoverName; }
    const std::optional<SvhFile>& description() const { return m_svh; }

    // Renders the current view into an image of that size (no label).
    QImage renderImage(QSize size, PanoramaRenderer::Filter filter = PanoramaRenderer::Filter::Bilinear);
    // How many frames the view has drawn (tests check that a label moving
    // over a still view draws none).
    int framesDrawn() const { return m_framesDrawn; }
    // Threads used to draw a frame (1 or more).
    void setRenderThreads(int threads) { m_threads = std::max(1, threads); }
    int renderThreads() const { return m_threads; }

signals:
    void enterHotspot(const QString& name, int state);
    void leaveHotspot(const QString& name, int state);
    void selectHotspot(const QString& name);
    // Horizontal direction in 1/3600 degree; the vertical direction is always
    // 0 (the view keeps the horizon level).
    void locationChanged(qint64 horizontal, qint64 vertical);
    // A panorama could not be loaded; the message names the file and the fault.
    void loadFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void leaveEvent(QEvent*) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    enum Cause { PointerMoved = 0, ViewMoved = 1, PanoramaLoaded = 2 };

    void fail(const QString& message);
    // Empties the view without ending a fade (a load in progress).
    void emptyView();
    // Tells the reader the ways to have ready (none while not held).
    void wantNeighbours();
    // Keeps the frame shown now for a fade; false when there is none to keep.
    bool beginFade();
    void endFade();
    void fadeTick();
    // The frame as last shown (the picture, direction and zoom of the last paint).
    QImage shownFrame();
    void turnBy(double degrees);
    void directionChanged(Cause cause);
    void updateHover(Cause cause, std::optional<QPointF> at = std::nullopt);
    std::optional<QPointF> probePoint() const;
    int hotspotIndexAt(QPointF point) const;
    void updateCursor();
    void endDrag();
    void dragTick();
    void turnTick();
    // Where the label of the hotspot pointed at goes (empty when none).
    QRect labelRect() const;
    // The size of the label's box for that text.
    QSize labelSize(const QString& text) const;
    // The label's box with that text, drawn.
    const QImage& labelPicture(const QString& text) const;
    // Repaints what the label covered and covers now.
    void updateLabel();
    // A new frame: the direction, zoom, size or picture changed.
    void frameChanged();
    bool paintStraightIntoDevice(QPainter& p, const QRegion& region, PanoramaRenderer::Filter filter);

    PanoramaRenderer m_renderer;
    std::optional<SvhFile> m_svh;
    QString m_name;
    double m_dir = 0;  // degrees in [0, 360)
    double m_zoom = 1;
    bool m_hotEvents = true;
    const KeyBindings* m_keys = nullptr;
    bool m_nav = true;
    int m_threads = 1;

    bool m_turning = false;
    double m_turnTarget = 0;
    QTimer m_turnTimer;
    QElapsedTimer m_turnClock;

    QString m_hoverName;  // the hotspot pointed at
    QString m_entered;    // the hotspot whose enter was raised and not yet its leave
    QPointF m_pointer{-1, -1};  // where the pointer was at the last look, (-1, -1) off the view

    bool m_pressed = false;
    bool m_dragged = false;
    QPointF m_pressPos;
    QPointF m_dragPos;  // the pointer at the last mouse event of a drag
    QTimer m_dragTimer;
    QElapsedTimer m_dragClock;

    // The last frame drawn, kept until the direction, zoom, size, picture or
    // filter changes: the label moves over it without drawing it again.
    QImage m_frame;
    bool m_frameValid = false;
    bool m_drawnSinceLoad = false;  // the loaded panorama has been on screen
    PanoramaRenderer::Filter m_frameFilter = PanoramaRenderer::Filter::Bilinear;
    QRect m_labelShown;  // where the label was last painted
    // The label moves at most once a display frame: a move within a frame of
    // the last one waits for the frame's end.
    QTimer m_labelTimer;
    bool m_labelPending = false;
    mutable QString m_labelText;  // the label last measured, in that font, and its box
    mutable QFont m_labelFont;
    mutable QSize m_labelSize;
    mutable QImage m_labelPicture;
    int m_framesDrawn = 0;
    // What the last paint showed: m_frame holds it when m_frameShown.
    bool m_frameShown = false;
    double m_shownDir = 0, m_shownZoom = 1;

    bool m_crossfade = false;
    QImage m_fadeFrom;  // the old picture while a fade runs
    int m_fadeElapsed = 0;
    bool m_fadeDrawn = false;  // the new panorama's first frame is on screen
    QTimer m_fadeTimer;
    QElapsedTimer m_fadeClock;

    std::unique_ptr<PanoramaPreloader> m_preloader;
    QList<std::pair<QString, QString>> m_ways;  // hotspot, host path
    bool m_neighboursHeld = true;
    int m_preloadHits = 0;
};

}  // namespace rw

/*
 * Draws the hunting area as a map of boxes joined by trails and lets the player pick a place that
 * a trail leads to from where they stand. The view lays the boxes out once per map in fixed design
 * units; painting and hit testing both scale those boxes to the widget's real size, so they agree.
 * Moving the pointer sets the hovered place, which drives the cursor, the highlight and the hint
 * text. A click on a reachable place goes by signal to the dialog around the view, which stores
 * that place's panorama and closes as accepted.
 */
#include "hunt/place_map_screen.h"

#include "core/key_bindings.h"


#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"
#include "ui/screen_pointer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
const QColor kInk(40, 30, 20);
const QColor kPlate(236, 228, 204);
const QColor kWay(120, 104, 80);
// Marks both the ways that start here and the outline of the boxes they lead to.
const QColor kWayHere(196, 120, 20);
// In design units, like the positions in layOut.
constexpr QSize kPlace{206, 74};

QColor kindColour(MapPlaceKind k)
{
    switch (k) {
    case MapPlaceKind::Lodge: return QColor(196, 168, 128);
    case MapPlaceKind::Range: return QColor(176, 176, 160);
    case MapPlaceKind::Camp: return QColor(170, 190, 140);
    case MapPlaceKind::Stand: return QColor(150, 178, 120);
    case MapPlaceKind::QuickHuntMap: return QColor(190, 182, 150);
    case MapPlaceKind::Other: break;
    }
    return QColor(200, 196, 180);
}

// A place of no known kind is named by its panorama, so the box still has a title.
QString kindWord(const MapPlace& p)
{
    switch (p.kind) {
    case MapPlaceKind::Lodge: return QStringLiteral("Lodge");
    case MapPlaceKind::Range: return QStringLiteral("Target range");
    case MapPlaceKind::Camp: return QStringLiteral("Camp");
    case MapPlaceKind::Stand: return QStringLiteral("Stand %1").arg(p.stand);
    case MapPlaceKind::QuickHuntMap: return QStringLiteral("Quick-hunt map");
    case MapPlaceKind::Other: break;
    }
    return p.panorama;
}

// A place's name without the words its kind already says.
QString nameLine(const MapPlace& p)
{
    // Drops the name only on a full match, whatever the case: "camp" at a camp gives an empty
    // line, while "North Camp" stays whole.
    if (p.name.compare(kindWord(p), Qt::CaseInsensitive) == 0)
        return {};
    return p.name;
}

// Fills a triangle with its tip at the end point and two sides 12 long, each 0.4 radians (about 23
// degrees) off the line. The colour comes from the painter's pen, so the pen must be set before
// the call.
void arrowHead(QPainter& p, QPointF from, QPointF to)
{
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double s = 12;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - QPointF(s * std::cos(a - 0.4), s * std::sin(a - 0.4)));
    head.lineTo(to - QPointF(s * std::cos(a + 0.4), s * std::sin(a + 0.4)));
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// Where the line from a box's centre towards a point leaves the box.
QPointF boxEdge(const QRectF& box, QPointF towards)
{
    const QPointF c = box.center();
    const QPointF d = towards - c;
    if (d.isNull())
        return c;
    // Each factor says how much of the way to the point fits inside the box on one axis; the
    // smaller one is the side met first. In a 206 by 74 box with the point 300 right and 100 down,
    // sx is 103/300 = 0.34 and sy is 37/100 = 0.37, so the line leaves by the right side. The huge
    // value rules out an axis with no movement, and the cap of 1.0 keeps a point inside the box
    // where it is.
    const double sx = d.x() != 0 ? (box.width() / 2) / std::abs(d.x()) : 1e9;
    const double sy = d.y() != 0 ? (box.height() / 2) / std::abs(d.y()) : 1e9;
    return c + d * std::min({sx, sy, 1.0});
}
}  // namespace

// Without tracking, Qt sends move events only while a button is held, and hovering would not work.
PlaceMapView::PlaceMapView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

// A negative here means the player's place is not on the map, and then nothing is reachable. The
// hover is cleared because its index belonged to the old map. hintChanged is not emitted, so the
// caller has to read hint() afterwards.
void PlaceMapView::setMap(PlaceMap map, int here)
{
    m_map = std::move(map);
    m_here = here;
    m_hover = -1;
    layOut();
    update();
}

// The lodge and the range on the left, the quick-hunt map over the camp in
// the middle, the stands down the right by their numbers, any other place
// along the bottom.
void PlaceMapView::layOut()
{
    const int w = kDesign.width(), h = kDesign.height();
    const int pw = kPlace.width(), ph = kPlace.height();
    int stands = 0, others = 0;
    for (const MapPlace& p : m_map.places) {
        stands += p.kind == MapPlaceKind::Stand;
        others += p.kind == MapPlaceKind::Other;
    }
    // The row for other places takes a box and 8 units above and below it; the remaining columns
    // shrink by that much.
    const int bottomRow = others > 0 ? ph + 16 : 0;
    const int columnHeight = h - bottomRow;
    // One rectangle per place under the same index; hit testing and painting rely on this match.
    m_rects.assign(m_map.places.size(), QRect());
    int otherIndex = 0;
    // Stands in the order of their numbers.
    std::vector<int> standOrder;
    for (std::size_t i = 0; i < m_map.places.size(); ++i)
        if (m_map.places[i].kind == MapPlaceKind::Stand)
            standOrder.push_back(int(i));
    // Stable, so stands that share a number keep their order in the map.
    std::stable_sort(standOrder.begin(), standOrder.end(),
                     [&](int a, int b) { return m_map.places[std::size_t(a)].stand < m_map.places[std::size_t(b)].stand; });
    for (std::size_t i = 0; i < m_map.places.size(); ++i) {
        const MapPlace& p = m_map.places[i];
        QPoint at;
        switch (p.kind) {
        case MapPlaceKind::Lodge: at = QPoint(24, columnHeight / 2 - ph / 2 - 20); break;
        case MapPlaceKind::Range: at = QPoint(24, columnHeight - ph - 16); break;
        case MapPlaceKind::Camp: at = QPoint(w / 2 - pw / 2, columnHeight / 2 - ph / 2 - 20); break;
        case MapPlaceKind::QuickHuntMap: at = QPoint(w / 2 - pw / 2, 14); break;
        case MapPlaceKind::Stand: {
            // The row is the rank among the stands, not the number: stands 2, 5 and 9 take rows 0,
            // 1 and 2.
            const int k = int(std::find(standOrder.begin(), standOrder.end(), int(i)) - standOrder.begin());
            // Spreads the boxes from 14 below the top to about 14 above the column's end. With a
            // column of 480 and 5 stands the gap is (480 - 28 - 74) / 4 = 94, and the last box
            // starts at 390. A lone stand would divide by zero, so it is centred instead.
            const int gap = stands > 1 ? (columnHeight - 28 - ph) / (stands - 1) : 0;
            at = QPoint(w - pw - 24, stands > 1 ? 14 + k * gap : columnHeight / 2 - ph / 2);
            break;
        }
        case MapPlaceKind::Other: {
            const int step = others > 0 ? (w - 48) / others : 0;
            // Each place is centred in its share of the row: a share of 300 leaves (300 - 206) / 2
            // = 47 on either side. A share narrower than the box gets no margin.
            at = QPoint(24 + otherIndex * step + std::max(0, step - pw) / 2, h - ph - 8);
            ++otherIndex;
            break;
        }
        }
        m_rects[i] = QRect(at, kPlace);
    }
}

QTransform PlaceMapView::toWidget() const
{
    // Width and height scale separately, so the map fills the widget even when its proportions
    // differ.
    return QTransform::fromScale(double(width()) / kDesign.width(), double(height()) / kDesign.height());
}

QRect PlaceMapView::designRect(int place) const
{
    // An index outside the map, such as -1 for no place, gives an empty rectangle.
    return place >= 0 && place < int(m_rects.size()) ? m_rects[std::size_t(place)] : QRect();
}

QRect PlaceMapView::placeRect(int place) const { return toWidget().mapRect(QRectF(designRect(place))).toAlignedRect(); }

int PlaceMapView::placeAt(QPoint at) const
{
    for (int i = 0; i < int(m_rects.size()); ++i)
        if (placeRect(i).contains(at))
            return i;
    return -1;
}

// Direction counts: a way that only leads from the place to here does not make it reachable. The
// index may be -1 when the pointer is over no box.
bool PlaceMapView::reachable(int place) const { return m_here >= 0 && m_map.wayBetween(m_here, place) != nullptr; }

QString PlaceMapView::hint() const
{
    if (m_hover < 0 || m_hover >= int(m_map.places.size()))
        return m_here >= 0 ? QStringLiteral("Click a place a trail from here leads to.")
                           : QStringLiteral("No trail leads from this place.");
    const MapPlace& p = m_map.places[std::size_t(m_hover)];
    if (m_hover == m_here)
        return QStringLiteral("You are here: ") + kindWord(p) + (nameLine(p).isEmpty() ? QString() : QStringLiteral(", ") + p.name);
    // The way's own label wins over the general wording; without one, stand 3 reads "Go to Stand 3
    // (click to go)".
    if (const MapWay* way = m_here >= 0 ? m_map.wayBetween(m_here, m_hover) : nullptr)
        return (way->label.isEmpty() ? QStringLiteral("Go to ") + kindWord(p) : way->label) + QStringLiteral(" (click to go)");
    return QStringLiteral("No trail from here leads straight to ") + kindWord(p) + QStringLiteral(".");
}

void PlaceMapView::setHover(int place)
{
    // Moves within the same box end here, so they cause no repaint and no signal.
    if (place == m_hover)
        return;
    m_hover = place;
    setCursor(reachable(place) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
    emit hintChanged(hint());
}

void PlaceMapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), kPlate);
    // The background is filled before this in widget pixels; everything after it is drawn in
    // design units.
    p.setTransform(toWidget());

    // The ways: a line between two places, an arrow where it goes one way only.
    for (const MapWay& way : m_map.ways) {
        // A pair of opposite ways gives one solid line. Between places 2 and 5 the way from 2 is
        // drawn and the one from 5 skipped, unless the player is at 5: then the way from 5 is
        // drawn, so that the highlight and arrow start at the player. A way with no return is
        // dashed and has an arrow.
        const bool back = m_map.wayBetween(way.to, way.from) != nullptr;
        if (back && way.from > way.to && way.to != m_here && way.from != m_here)
            continue;  // drawn once for both ways
        if (back && way.to == m_here)
            continue;  // drawn from here
        const QRectF a = designRect(way.from), b = designRect(way.to);
        const bool fromHere = way.from == m_here;
        QPen pen(fromHere ? kWayHere : kWay, fromHere ? 4 : 2);
        if (!back)
            pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        const QPointF s = boxEdge(a, b.center()), e = boxEdge(b, a.center());
        p.drawLine(s, e);
        if (!back || fromHere) {
            p.setPen(QPen(pen.color(), 1));
            arrowHead(p, s, e);
        }
    }

    QFont title = font();
    title.setPixelSize(17);
    title.setBold(true);
    QFont small = font();
    small.setPixelSize(13);
    for (int i = 0; i < int(m_map.places.size()); ++i) {
        const MapPlace& place = m_map.places[std::size_t(i)];
        const QRectF r = designRect(i);
        const bool here = i == m_here;
        const bool reach = reachable(i);
        QColor fill = kindColour(place.kind);
        // Places out of reach are paled, and the hover highlight below is kept for those a click
        // would choose.
        if (!here && !reach)
            fill = fill.lighter(118);
        if (i == m_hover && reach)
            fill = fill.lighter(112);
        QPainterPath box;
        box.addRoundedRect(r, 10, 10);
        p.fillPath(box, fill);
        p.setPen(QPen(here ? QColor(170, 40, 20) : reach ? kWayHere : QColor(140, 130, 110), here ? 5 : reach ? 3 : 1.5));
        p.drawPath(box);
        p.setPen(here || reach ? kInk : QColor(90, 80, 66));
        p.setFont(title);
        // The kind fills the upper half of the box and the name wraps in the lower half.
        p.drawText(r.adjusted(8, 4, -8, -r.height() / 2), Qt::AlignCenter, kindWord(place));
        p.setFont(small);
        p.drawText(r.adjusted(8, r.height() / 2 - 4, -8, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   nameLine(place));
        if (here) {
            QFont tag = small;
            tag.setBold(true);
            p.setFont(tag);
            // The tag straddles the top edge, 12 units above it and 10 inside. The topmost boxes
            // start at 14, which leaves it 2 units clear of the view's edge.
            const QRectF label(r.left() + 40, r.top() - 12, r.width() - 80, 22);
            QPainterPath plate;
            plate.addRoundedRect(label, 6, 6);
            p.fillPath(plate, QColor(170, 40, 20));
            p.setPen(Qt::white);
            p.drawText(label, Qt::AlignCenter, QStringLiteral("You are here"));
        }
    }
}

void PlaceMapView::mouseMoveEvent(QMouseEvent* e) { setHover(placeAt(e->position().toPoint())); }

// Brings back the general hint and the plain cursor.
void PlaceMapView::leaveEvent(QEvent*) { setHover(-1); }

void PlaceMapView::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    const int place = placeAt(e->position().toPoint());
    // A press on the player's own place, an unconnected one or the background does nothing, unless
    // a way leads there from here.
    if (reachable(place))
        emit chosen(place);
}

PlaceMapScreen::PlaceMapScreen(GameContext& ctx, QWidget* owner, const PlaceMap& map, const QString& here, QString& choice)
    : GameDialog(ctx, owner, QStringLiteral("hguide.bmp")), m_choice(choice)
{
    setWindowTitle(QStringLiteral("Map"));
    QLabel* title = put(recordLabel(QStringLiteral("Map of the Hunting Area"), 20, true), QRect(30, 6, 954, 50));
    title->setAlignment(Qt::AlignCenter);
    m_view = put(new PlaceMapView, QRect(30, 62, PlaceMapView::kDesign.width(), PlaceMapView::kDesign.height()));
    QLabel* hint = put(recordLabel(QString(), 12), QRect(30, 548, 764, 50));
    hint->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {title, hint})
        l->setStyleSheet(QStringLiteral("QLabel { color: #2a1c0e; background: rgb(236,228,204); border-radius: 4px; }"));
    Closemap = put(new PictureButton(QStringLiteral("Close")), QRect(808, 548, 176, 50));
    Closemap->setFocusPolicy(Qt::NoFocus);
    nameControls({{title, "Titlelab"}, {m_view, "Mapview"}, {hint, "Hintlab"}, {Closemap, "Closemap"}});
    m_view->setMap(map, map.indexOf(here));
    // Fetched by hand, since setMap sends no hint.
    hint->setText(m_view->hint());
    connect(m_view, &PlaceMapView::hintChanged, hint, &QLabel::setText);
    connect(m_view, &PlaceMapView::chosen, this, [this](int place) {
        // Stored before accept(), so the choice is in place when the dialog closes. Closing by the
        // button, Escape or the map key writes nothing to it.
        m_choice = m_view->map().places[std::size_t(place)].panorama;
        accept();
    });
    connect(Closemap, &QAbstractButton::clicked, this, &QDialog::reject);
    placeOverOwner();
    RestoreNormalPointer(this);
}

void PlaceMapScreen::keyPressEvent(QKeyEvent* e)
{
    // The map's own key closes it again, as Escape does.
    if (e->key() == Qt::Key_Escape || ctx().keys.is(keyaction::Map, BindableKey(e->key(), int(e->modifiers())))) {
        e->accept();
        reject();
        return;
    }
    GameDialog::keyPressEvent(e);
}

}  // namespace rw

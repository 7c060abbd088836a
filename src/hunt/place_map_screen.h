#pragma once
// The map of places "PlaceMap", opened from the hunt screen (its Map button
// and key): the world's places and the ways between them as the content
// gives them (core/hunt/place_map.h), the hunter's place, the stands' names
// and where each hotspot leads. A click on a place a way leads to from here
// chooses it (the hunt's rules then travel there as its hotspot would); a
// click elsewhere, Close or Escape closes the map.
#include "core/hunt/place_map.h"
#include "ui/game_dialog.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <vector>

namespace rw {

class PictureButton;

// The places and their ways, painted.
class PlaceMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kDesign{954, 478};

    explicit PlaceMapView(QWidget* parent = nullptr);
    // The map and the place the hunter is at (its index; -1 when none).
    void setMap(PlaceMap map, int here);
    const PlaceMap& map() const { return m_map; }
    int here() const { return m_here; }
    // Where a place is drawn, in the widget's pixels.
    QRect placeRect(int place) const;
    // The place at a point of the widget; -1 when none.
    int placeAt(QPoint at) const;
    // True when a way leads from the hunter's place to it.
    bool reachable(int place) const;
    // The line under the map: what a click on the place under the pointer does.
    QString hint() const;

signals:
    void chosen(int place);
    void hintChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QTransform toWidget() const;
    QRect designRect(int place) const;
    void layOut();
    void setHover(int place);

    PlaceMap m_map;
    int m_here = -1;
    int m_hover = -1;
    std::vector<QRect> m_rects;  // design rectangles, one a place
};

class PlaceMapScreen : public GameDialog {
    Q_OBJECT
public:
    // Shows `map` with the hunter at `here` (a panorama name); a place chosen
    // is its panorama name in `choice` when the screen closes.
    PlaceMapScreen(GameContext& ctx, QWidget* owner, const PlaceMap& map, const QString& here, QString& choice);

    PlaceMapView* view() const { return m_view; }
    PictureButton* Closemap = nullptr;

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    PlaceMapView* m_view;
    QString& m_choice;
};

}  // namespace rw

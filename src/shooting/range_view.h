#pragma once
// The picture of the target range: the lane picture, the bullet holes over
// it and the aiming picture over the holes, each a picture at a position and
// a depth (a smaller depth is drawn over a larger one), pure red transparent.
// Drawn with QPainter at the pictures' own size, pixel for pixel; it paints
// only when something it shows has changed. Mouse moves and presses are
// raised with positions in twips, as the game's controls raise them.
//
// (A stand-in for the sprite compositor of the shot scene, holding only
// what the range needs; the range moves onto the compositor once it is the
// game's one drawing stage.)
#include <QImage>
#include <QWidget>

#include <vector>

namespace rw {

class RangeView : public QWidget {
    Q_OBJECT
public:
    explicit RangeView(QWidget* parent = nullptr);

    // A bitmap with pure red (255, 0, 0) made transparent; a null image when
    // the file is missing or unreadable (it then draws nothing).
    static QImage keyedPicture(const QString& hostPath);
    static QImage plainPicture(const QString& hostPath);

    // One picture on the view. Items are made by `add` and kept until `clear`.
    struct Item {
        QImage image;
        int x = 0, y = 0;
        double depth = 0;
        bool visible = true;
    };
    int add(const QImage& image, double depth);
    void clear();
    void setImage(int item, const QImage& image);
    void setPosition(int item, double x, double y, double depth);
    void setVisible(int item, bool visible);
    const Item& item(int i) const { return m_items[size_t(i)]; }
    int count() const { return int(m_items.size()); }

    void setTwips(int twipsX, int twipsY);
    // The size the pictures are laid out at; empty (the default) is the
    // view's own size. A view larger than its picture shows it scaled to
    // fill it and tells mouse positions in the picture's pixels.
    void setPictureSize(QSize size);
    QSize pictureSize() const { return m_pictureSize.isEmpty() ? size() : m_pictureSize; }
    // Paints now, inside the caller (the recoil frames).
    void drawNow();
    // The picture as it is shown now.
    QImage picture() const;
    long long paints() const { return m_paints; }

signals:
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void render(QPainter& p) const;
    std::vector<Item> m_items;
    QPointF toPicture(const QPointF& viewPoint) const;

    int m_twipsX = 15, m_twipsY = 15;
    QSize m_pictureSize;
    long long m_paints = 0;
};

}  // namespace rw

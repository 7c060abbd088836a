#pragma once
// Perspective view of a cylindrical 360-degree panorama picture.
//
// The mapping from screen pixels to picture pixels depends only on the view
// size, the field of view (zoom) and the picture's size and vertical field, so
// it is computed once into per-column tables; turning the view only shifts the
// picture column at the centre of the view. Needs QtGui only (no widgets), so
// tests and the benchmark render straight into a QImage.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace rw {

namespace panorama_detail {

// The renderer's table by groups of eight view columns (8g .. 8g + 7) in one
// view row; the last group of a row may be partly outside the view. Most
// groups take their pixels from one pair of picture rows, the others from two
// pairs, one row apart; `kind` says which. The few whose rows lie further
// apart keep the eight row starts in a table of their own.
constexpr uint32_t kScattered = 0x100;  // RowGroup::kind: the pixels' rows lie further apart

struct RowGroup {
    uint64_t wy;     // byte k: the weight of the lower row for column 8g + k
    uint32_t start;  // the upper row start (row times stride) of the group's highest pixel;
                     // kScattered: where its eight row starts are, by eights
    uint32_t kind;   // bit k: column 8g + k starts one row lower; kScattered: further apart
};

// The columns of a group of eight for one direction. When the left
// neighbours of its columns lie within eight pixels of the first one a group
// is drawn from eight pixels read side by side; `spread` marks one that is not.
struct ColumnGroup {
    uint64_t xwLow[4];   // the weights of columns 0, 1, 4, 5 of the group
    uint64_t xwHigh[4];  // and of columns 2, 3, 6, 7
    uint32_t offset[8];  // x0 of each column less x0 of the first
    int32_t x0;          // x0 of the first column
    uint32_t spread;     // 1 when the offsets do not all fit in 0..7
};

}  // namespace panorama_detail

// A panorama picture in the form the renderer draws from: column 0 again at
// the right (the right neighbour of the last column), the last row again
// below it (the lower neighbour of the last row) and a little slack for
// kernels that read eight pixels at a time, every channel with its top bit
// flipped (moved to -128..127, as the kernels weigh them): not a picture to
// show as it is. Copies share the pixels, so a
// cache that keeps this form and the renderers drawing from it hold each
// picture once.
class PanoramaPicture {
public:
    PanoramaPicture() = default;
    explicit PanoramaPicture(const QImage& picture);

    bool isNull() const { return m_padded.isNull(); }
    int width() const { return isNull() ? 0 : m_padded.width() - 1; }
    int height() const { return m_height; }
    QSize size() const { return {width(), height()}; }
    // The padded, flipped form (Format_RGB32, width + 1 columns).
    const QImage& padded() const { return m_padded; }
    qsizetype sizeInBytes() const { return m_padded.sizeInBytes(); }

private:
    QImage m_padded;
    int m_height = 0;
};

class PanoramaRenderer {
public:
    enum class Filter { Nearest, Bilinear };

    // The picture covers 360 degrees across; `vfovDegrees` is its vertical
    // field, `leftDegrees` the direction at its left edge.
    void setPicture(const QImage& picture, double vfovDegrees, double leftDegrees);
    void setPicture(const PanoramaPicture& picture, double vfovDegrees, double leftDegrees);
    // Horizontal field of view at zoom 1, degrees.
    void setViewFov(double degrees);
    void clear();

    bool hasPicture() const { return !m_picture.isNull(); }
    const PanoramaPicture& picture() const { return m_picture; }
    double vfov() const { return m_vfov; }
    double left() const { return m_left; }
    double viewFov() const { return m_viewFov; }

    // Draws the view facing `directionDegrees` (the direction at the centre
    // of the view) into `target` (Format_RGB32 or ARGB32 of any size).
    // `threads` > 1 lets up to that many threads share the rows (fewer
    // when the part to draw is small).
    void render(QImage& target, double directionDegrees, double zoom, Filter filter,
                int threads = 1);
    // Draws only the rectangle `part` of a view of size `view`: `dst` is the
    // first pixel of that rectangle in memory of 32-bit pixels with
    // `bytesPerLine` bytes from one row to the next (a backing store, say).
    void renderPart(uchar* dst, qsizetype bytesPerLine, QSize view, const QRect& part,
                    double directionDegrees, double zoom, Filter filter, int threads = 1);

    // The row kernels this processor can run, best last: 0 plain C++, 1 AVX2.
    // They draw the same pixels; tests and the benchmark may pin one.
    static int bestKernel();
    static void setKernel(int kernel);  // -1: the best there is
    static int kernel();

    // How many processors this process may run on (its affinity), at least 1.
    static int processorsAllowed();
    // Bytes held by the tables of the current view size (tests check that
    // they stay small beside the frame).
    size_t tableBytes() const;

    // The focal length in pixels for a view of that size and zoom: the
    // horizontal field is the view field over the zoom, narrowed further when
    // the view is too tall for the picture's vertical field.
    double focalLength(QSize view, double zoom) const;
    // The horizontal field of view in degrees actually shown.
    double horizontalFov(QSize view, double zoom) const;

    // Direction (x) and elevation (y) in degrees of a point of the view
    // (pixel coordinates; the centre of pixel (i, j) is (i + 0.5, j + 0.5)).
    QPointF viewToSphere(QSize view, double directionDegrees, double zoom, QPointF point) const;
    // The view point of a direction and elevation; `visible` is false when it
    // lies behind the viewer.
    QPointF sphereToView(QSize view, double directionDegrees, double zoom, QPointF dirElev,
                         bool* visible = nullptr) const;

    // How many times the lookup table was built (tests check that turning
    // does not rebuild it).
    int tableBuilds() const { return m_builds; }

private:
    void ensureTable(QSize view, double zoom);
    void prepareColumns(double directionDegrees, int i0, int i1);

    PanoramaPicture m_picture;
    double m_vfov = 60;
    double m_left = 0;
    double m_viewFov = 60;

    // Tables for the current view size and zoom. A view column keeps one
    // picture column (direction) from top to bottom, so turning only moves
    // the columns.
    QSize m_tableSize;
    double m_tableZoom = 0;
    QSize m_tablePicture;  // the size of the picture the tables were made for
    bool m_tableValid = false;
    std::vector<double> m_colOffset;  // picture columns from the centre, per view column
    // The rows of each pixel by groups of eight view columns (8g .. 8g + 7)
    // for each view row, (w + 7) / 8 a row; the row starts of scattered
    // groups, eight a group.
    std::vector<panorama_detail::RowGroup> m_rowGroups;
    std::vector<uint32_t> m_scattered;
    int m_groupsPerRow = 0;
    double m_rowsPerViewRow = 1;  // picture rows from one view row to the next, at the middle
    // Per frame: the source columns and horizontal weights of each view column.
    std::vector<int32_t> m_x0, m_xn;  // left neighbour; nearest column
    std::vector<uint64_t> m_xw;       // bytes (128 - w, w) four times over: the weights of x0, x0 + 1
    // Per frame: the columns by groups of eight.
    std::vector<panorama_detail::ColumnGroup> m_colGroups;
    int m_stride = 0;  // pixels from one row of the padded picture to the next
    int m_builds = 0;
};

}  // namespace rw

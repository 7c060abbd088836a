#include "platform/panorama/panorama_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <numbers>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RW_PANO_X86 1
#endif

namespace rw {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kFlip = 0x80808080u;  // the picture is kept with these bits flipped
double rad(double deg) { return deg * kPi / 180.0; }
double deg(double r) { return r * 180.0 / kPi; }

// How a pixel is filtered, the same in every kernel so that they draw the
// same picture to the bit:
// - each view column has a left picture column x0 and byte weights
//   (128 - w, w) for x0 and x0 + 1 (w in 0..128);
// - each view pixel has, in the table, the start of its upper picture row and
//   the weight wy (0..255) of the row below;
// - per channel, with the pixels moved to -128..127 (the picture is kept
//   so), the blends of the upper
//   and of the lower pair are ht, hb = (128 - w)(p0 - 128) + w(p1 - 128);
//   then v = ht + ((hb - ht) * 128 wy + 2^14) >> 15, and the channel is
//   (v + 16448) >> 7.
// A uniform picture stays exactly uniform. Nearest takes the lower row when
// wy >= 128 and the column nearest to the sample point.
struct RowSpec {
    uint32_t* out;        // first pixel to write
    int i0, n;            // view columns i0 .. i0 + n - 1
    const uint32_t* src;  // the padded picture
    int stride;           // its row length
    const uint32_t* lut;  // this view row's table: upper row start << 8 | wy
    const int32_t* x0;
    const int32_t* xn;
    const uint64_t* xw;
    const panorama_detail::RowGroup* rowGroups;     // this view row's groups, by group number
    const panorama_detail::ColumnGroup* colGroups;  // by group number
};

using panorama_detail::kScattered;

inline uint32_t bilinearPixel(const uint32_t* p, int S, uint64_t xw, int wy15)
{
    const int w0 = int(xw & 0xFF), w1 = int((xw >> 8) & 0xFF);
    uint32_t result = 0;
    for (int c = 0; c < 32; c += 8) {
        const int ht = w0 * int(int8_t(p[0] >> c)) + w1 * int(int8_t(p[1] >> c));
        const int hb = w0 * int(int8_t(p[S] >> c)) + w1 * int(int8_t(p[S + 1] >> c));
        const int v = ht + (((hb - ht) * wy15 + 0x4000) >> 15);
        result |= uint32_t((v + 16448) >> 7) << c;
    }
    return result;
}

void bilinearRowPlain(const RowSpec& r, int from)
{
    for (int i = from; i < r.n; ++i) {
        const int col = r.i0 + i;
        const uint32_t t = r.lut[col];
        r.out[i] = bilinearPixel(r.src + (t >> 8) + r.x0[col], r.stride, r.xw[col], int(t & 255u) << 7);
    }
}

void nearestRowPlain(const RowSpec& r, int from)
{
    for (int i = from; i < r.n; ++i) {
        const int col = r.i0 + i;
        const uint32_t t = r.lut[col];
        r.out[i] = r.src[(t >> 8) + ((t & 128u) ? uint32_t(r.stride) : 0u) + uint32_t(r.xn[col])] ^ kFlip;
    }
}

#if defined(RW_PANO_X86)
namespace avx2 {
#define RW_AVX2 "avx2"
// Four pixels from their neighbour pairs (upper, lower: one pair of pixels
// in each 64-bit lane), the column weights xw per lane and 128 wy in the low
// word of each 64-bit lane.
__attribute__((target(RW_AVX2))) inline __m128i blend4(__m256i top, __m256i bottom, __m256i xw, __m256i wy)
{
    const __m256i pairUp = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,
                                            0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i spreadWy = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9,
                                              0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i ht = _mm256_maddubs_epi16(xw, _mm256_shuffle_epi8(top, pairUp));
    const __m256i hb = _mm256_maddubs_epi16(xw, _mm256_shuffle_epi8(bottom, pairUp));
    const __m256i w = _mm256_shuffle_epi8(wy, spreadWy);
    __m256i v = _mm256_add_epi16(ht, _mm256_mulhrs_epi16(_mm256_sub_epi16(hb, ht), w));
    v = _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(16448)), 7);
    const __m256i packed = _mm256_packus_epi16(v, v);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

// Eight pixels from columns i .. i + 7 of the row, each gathered from the
// picture on its own.
__attribute__((target(RW_AVX2))) inline void gather8(const RowSpec& r, int i)
{
    const auto* gather = reinterpret_cast<const long long*>(r.src);
    const int col = r.i0 + i;
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.lut + col));
    const __m256i idx = _mm256_add_epi32(_mm256_srli_epi32(t, 8),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.x0 + col)));
    const __m256i wy = _mm256_slli_epi32(_mm256_and_si256(t, _mm256_set1_epi32(255)), 7);
    const __m256i idxB = _mm256_add_epi32(idx, _mm256_set1_epi32(r.stride));
    const __m256i t0 = _mm256_i32gather_epi64(gather, _mm256_castsi256_si128(idx), 4);
    const __m256i b0 = _mm256_i32gather_epi64(gather, _mm256_castsi256_si128(idxB), 4);
    const __m256i t1 = _mm256_i32gather_epi64(gather, _mm256_extracti128_si256(idx, 1), 4);
    const __m256i b1 = _mm256_i32gather_epi64(gather, _mm256_extracti128_si256(idxB, 1), 4);
    const __m256i xw0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xw + col));
    const __m256i xw1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xw + col + 4));
    const __m256i wy0 = _mm256_cvtepu32_epi64(_mm256_castsi256_si128(wy));
    const __m256i wy1 = _mm256_cvtepu32_epi64(_mm256_extracti128_si256(wy, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r.out + i), blend4(t0, b0, xw0, wy0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r.out + i + 4), blend4(t1, b1, xw1, wy1));
}

__attribute__((target(RW_AVX2))) inline __m256i pickColumns(const uint32_t* p, __m256i pick)
{
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pick);
}

// Eight pixels of a group from its row and column parts. The group's left
// neighbours lie within eight pixels of the first one, so each picture row it
// needs is read as eight pixels side by side (and again one pixel on, for the
// right neighbours) and the columns are picked out of them; no gathering.
__attribute__((target(RW_AVX2))) inline void group8(const uint32_t* src, int S, const panorama_detail::RowGroup& q,
                                                    const panorama_detail::ColumnGroup& c, uint32_t* out)
{
    const uint32_t* p = src + q.start + uint32_t(c.x0);
    const __m256i pick = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.offset));
    __m256i top0 = pickColumns(p, pick), top1 = pickColumns(p + 1, pick);
    __m256i bottom0 = pickColumns(p + S, pick), bottom1 = pickColumns(p + S + 1, pick);
    if (q.kind != 0) {
        // Some columns start one row lower: their upper row is this lower
        // one, their lower row the one below.
        const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
        const __m256i lower = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(int(q.kind)), bit), bit);
        top0 = _mm256_blendv_epi8(top0, bottom0, lower);
        top1 = _mm256_blendv_epi8(top1, bottom1, lower);
        bottom0 = _mm256_blendv_epi8(bottom0, pickColumns(p + 2 * S, pick), lower);
        bottom1 = _mm256_blendv_epi8(bottom1, pickColumns(p + 2 * S + 1, pick), lower);
    }
    // Channel by channel the left and right neighbour side by side: columns
    // 0, 1, 4, 5 in the low halves, 2, 3, 6, 7 in the high ones.
    const __m256i xwLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.xwLow));
    const __m256i xwHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.xwHigh));
    const __m256i htLow = _mm256_maddubs_epi16(xwLow, _mm256_unpacklo_epi8(top0, top1));
    const __m256i htHigh = _mm256_maddubs_epi16(xwHigh, _mm256_unpackhi_epi8(top0, top1));
    const __m256i hbLow = _mm256_maddubs_epi16(xwLow, _mm256_unpacklo_epi8(bottom0, bottom1));
    const __m256i hbHigh = _mm256_maddubs_epi16(xwHigh, _mm256_unpackhi_epi8(bottom0, bottom1));
    // 128 wy in each channel's word, in the same column order.
    const __m256i wy = _mm256_set1_epi64x(static_cast<long long>(q.wy));
    const char z = char(0x80);
    const __m256i spreadLow = _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z,
                                               4, z, 4, z, 4, z, 4, z, 5, z, 5, z, 5, z, 5, z);
    const __m256i spreadHigh = _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z,
                                                6, z, 6, z, 6, z, 6, z, 7, z, 7, z, 7, z, 7, z);
    const __m256i wyLow = _mm256_slli_epi16(_mm256_shuffle_epi8(wy, spreadLow), 7);
    const __m256i wyHigh = _mm256_slli_epi16(_mm256_shuffle_epi8(wy, spreadHigh), 7);
    const __m256i bias = _mm256_set1_epi16(16448);
    __m256i vLow = _mm256_add_epi16(htLow, _mm256_mulhrs_epi16(_mm256_sub_epi16(hbLow, htLow), wyLow));
    __m256i vHigh = _mm256_add_epi16(htHigh, _mm256_mulhrs_epi16(_mm256_sub_epi16(hbHigh, htHigh), wyHigh));
    vLow = _mm256_srli_epi16(_mm256_add_epi16(vLow, bias), 7);
    vHigh = _mm256_srli_epi16(_mm256_add_epi16(vHigh, bias), 7);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(vLow, vHigh));
}

__attribute__((target(RW_AVX2))) void bilinearRow(const RowSpec& r)
{
    // Columns before the first whole group and after the last one pixel by
    // pixel, the groups eight at a time.
    const int first = std::min(r.n, (8 - r.i0 % 8) % 8);
    const int g0 = (r.i0 + first) / 8, g1 = g0 + (r.n - first) / 8;
    RowSpec head = r;
    head.n = first;
    bilinearRowPlain(head, 0);
    const uint32_t* src = r.src;
    const int S = r.stride;
    const panorama_detail::RowGroup* rows = r.rowGroups;
    const panorama_detail::ColumnGroup* cols = r.colGroups;
    uint32_t* out = r.out + first;
    for (int g = g0; g < g1; ++g, out += 8) {
        if ((rows[g].kind & kScattered) | cols[g].spread)
            gather8(r, int(out - r.out));
        else
            group8(src, S, rows[g], cols[g], out);
    }
    bilinearRowPlain(r, int(out - r.out));
}

__attribute__((target(RW_AVX2))) void nearestRow(const RowSpec& r)
{
    const __m256i S = _mm256_set1_epi32(r.stride);
    const __m256i half = _mm256_set1_epi32(128);
    const __m256i flip = _mm256_set1_epi32(int(kFlip));
    int i = 0;
    for (; i + 8 <= r.n; i += 8) {
        const int col = r.i0 + i;
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.lut + col));
        // The row below where wy >= 128.
        const __m256i down = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_and_si256(t, half), half), S);
        const __m256i idx = _mm256_add_epi32(_mm256_add_epi32(_mm256_srli_epi32(t, 8), down),
                                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xn + col)));
        const __m256i px = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.src), idx, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r.out + i), _mm256_xor_si256(px, flip));
    }
    nearestRowPlain(r, i);
}
#undef RW_AVX2
}  // namespace avx2

int detectKernel()
{
    return __builtin_cpu_supports("avx2") ? 1 : 0;
}
#else
int detectKernel() { return 0; }
#endif

std::atomic<int> g_kernel{-1};

void drawRow(const RowSpec& r, PanoramaRenderer::Filter filter, int kernel)
{
#if defined(RW_PANO_X86)
    if (filter == PanoramaRenderer::Filter::Nearest) {
        if (kernel >= 1)
            avx2::nearestRow(r);
        else
            nearestRowPlain(r, 0);
    } else if (kernel >= 1) {
        avx2::bilinearRow(r);
    } else {
        bilinearRowPlain(r, 0);
    }
#else
    (void)kernel;
    if (filter == PanoramaRenderer::Filter::Nearest)
        nearestRowPlain(r, 0);
    else
        bilinearRowPlain(r, 0);
#endif
}

// Worker threads kept for the life of the program, so a frame split over
// several cores does not pay for starting threads.
class RowPool {
public:
    static RowPool& instance()
    {
        static RowPool pool;
        return pool;
    }

    // Calls job(k) for k in 0..parts-1, part 0 on the calling thread.
    void run(int parts, const std::function<void(int)>& job)
    {
        std::lock_guard one(m_runMutex);  // one frame at a time
        std::unique_lock lock(m_mutex);
        while (int(m_workers.size()) < parts - 1)
            m_workers.emplace_back([this, id = int(m_workers.size()) + 1] { work(id); });
        m_job = &job;
        m_parts = parts;
        m_pending = parts - 1;
        ++m_generation;
        lock.unlock();
        m_wake.notify_all();
        job(0);
        lock.lock();
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_job = nullptr;
    }

    ~RowPool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& t : m_workers)
            t.join();
    }

private:
    void work(int id)
    {
        unsigned long seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            if (id >= m_parts)
                continue;
            const auto* job = m_job;
            lock.unlock();
            (*job)(id);
            lock.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_workers;
    const std::function<void(int)>* m_job = nullptr;
    int m_parts = 0;
    int m_pending = 0;
    unsigned long m_generation = 0;
    bool m_stop = false;
};

}  // namespace

int PanoramaRenderer::bestKernel()
{
    static const int best = detectKernel();
    return best;
}

void PanoramaRenderer::setKernel(int kernel)
{
    g_kernel = kernel < 0 ? -1 : std::min(kernel, bestKernel());
}

int PanoramaRenderer::kernel()
{
    const int k = g_kernel.load(std::memory_order_relaxed);
    return k < 0 ? bestKernel() : k;
}

void PanoramaRenderer::setPicture(const QImage& picture, double vfovDegrees, double leftDegrees)
{
    QImage p = picture.convertToFormat(QImage::Format_RGB32);
    if (m_picture.size() != p.size() || m_vfov != vfovDegrees)
        m_tableValid = false;
    m_picture = p;
    // One extra column repeats column 0, so the right neighbour of the last
    // column is the first one and every pair of neighbours sits side by side.
    m_stride = p.isNull() ? 0 : p.width() + 1;
    // One extra row repeats the last one, so the lower neighbour always exists.
    // Sixteen pixels of slack at the end: a kernel may read sixteen at a time.
    m_src.assign(size_t(m_stride) * size_t(p.height() + 1) + 16, 0);
    for (int y = 0; y < p.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(p.constScanLine(y));
        uint32_t* dst = m_src.data() + size_t(y) * size_t(m_stride);
        // Kept with every channel moved to -128..127 (the top bit flipped),
        // as the kernels weigh them.
        std::transform(line, line + p.width(), dst, [](uint32_t px) { return px ^ kFlip; });
        dst[p.width()] = line[0] ^ kFlip;
    }
    if (!p.isNull())
        std::copy_n(m_src.data() + size_t(m_stride) * size_t(p.height() - 1), size_t(m_stride),
                    m_src.data() + size_t(m_stride) * size_t(p.height()));
    m_vfov = vfovDegrees;
    m_left = leftDegrees;
}

void PanoramaRenderer::setViewFov(double degrees)
{
    if (degrees != m_viewFov)
        m_tableValid = false;
    m_viewFov = degrees;
}

void PanoramaRenderer::clear()
{
    m_picture = QImage();
    m_src.clear();
    m_stride = 0;
    m_tableValid = false;
}

double PanoramaRenderer::focalLength(QSize view, double zoom) const
{
    const double w = std::max(1, view.width()), h = std::max(1, view.height());
    const double hfov = std::clamp(m_viewFov / std::max(zoom, 1e-3), 0.01, 170.0);
    const double fh = (w / 2) / std::tan(rad(hfov) / 2);
    const double fv = (h / 2) / std::tan(rad(m_vfov) / 2);
    return std::max(fh, fv);
}

double PanoramaRenderer::horizontalFov(QSize view, double zoom) const
{
    return 2 * deg(std::atan((std::max(1, view.width()) / 2.0) / focalLength(view, zoom)));
}

QPointF PanoramaRenderer::viewToSphere(QSize view, double directionDegrees, double zoom,
                                       QPointF point) const
{
    const double f = focalLength(view, zoom);
    const double x = point.x() - view.width() / 2.0;
    const double y = point.y() - view.height() / 2.0;
    const double d = directionDegrees + deg(std::atan2(x, f));
    const double e = deg(std::atan2(-y, std::hypot(x, f)));
    double n = std::fmod(d, 360.0);
    if (n < 0)
        n += 360;
    return {n, e};
}

QPointF PanoramaRenderer::sphereToView(QSize view, double directionDegrees, double zoom,
                                       QPointF dirElev, bool* visible) const
{
    const double f = focalLength(view, zoom);
    double a = std::fmod(dirElev.x() - directionDegrees, 360.0);
    if (a > 180)
        a -= 360;
    if (a < -180)
        a += 360;
    const bool front = std::abs(a) < 89.9;
    if (visible)
        *visible = front;
    const double x = f * std::tan(rad(std::clamp(a, -89.9, 89.9)));
    const double y = -std::tan(rad(dirElev.y())) * std::hypot(x, f);
    return {x + view.width() / 2.0, y + view.height() / 2.0};
}

void PanoramaRenderer::ensureTable(QSize view, double zoom)
{
    if (m_tableValid && m_tableSize == view && m_tableZoom == zoom)
        return;
    const int w = view.width(), h = view.height();
    const int W = m_picture.width(), H = m_picture.height();
    const double f = focalLength(view, zoom);
    const double colsPerRadian = W / (2 * kPi);
    // Row offset from the picture's middle per unit of tan(elevation).
    const double rowsPerTan = (H / 2.0) / std::tan(rad(m_vfov) / 2);

    m_colOffset.resize(size_t(w));
    m_lut.resize(size_t(w) * size_t(h));
    m_x0.assign(size_t(w), 0);
    m_xn.assign(size_t(w), 0);
    m_xw.assign(size_t(w), 0);
    std::vector<double> invRadius(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
        const double x = i + 0.5 - w / 2.0;
        m_colOffset[size_t(i)] = std::atan2(x, f) * colsPerRadian;
        invRadius[size_t(i)] = 1.0 / std::hypot(x, f);
    }
    for (int j = 0; j < h; ++j) {
        const double y = j + 0.5 - h / 2.0;
        uint32_t* lut = m_lut.data() + size_t(j) * size_t(w);
        for (int i = 0; i < w; ++i) {
            // Source row in pixel-centre coordinates.
            double v = H / 2.0 + y * invRadius[size_t(i)] * rowsPerTan - 0.5;
            v = std::clamp(v, 0.0, double(H - 1));
            int v0 = int(v);
            int weight = int(std::lround((v - v0) * 256));
            if (weight == 256) {
                ++v0;
                weight = 0;
            }
            // The padding row below the picture makes row v0 + 1 valid.
            lut[i] = (uint32_t(v0) * uint32_t(m_stride)) << 8 | uint32_t(weight);
        }
    }
    m_groupsPerRow = w / 8;
    m_rowGroups.resize(size_t(m_groupsPerRow) * size_t(h));
    for (int j = 0; j < h; ++j)
        for (int g = 0; g < m_groupsPerRow; ++g) {
            const uint32_t* t = m_lut.data() + size_t(j) * size_t(w) + size_t(g) * 8;
            panorama_detail::RowGroup& q = m_rowGroups[size_t(j) * size_t(m_groupsPerRow) + size_t(g)];
            q.start = t[0] >> 8;
            q.wy = 0;
            for (int k = 0; k < 8; ++k) {
                q.start = std::min(q.start, t[k] >> 8);
                q.wy |= uint64_t(t[k] & 255u) << (8 * k);
            }
            q.kind = 0;
            for (int k = 0; k < 8; ++k) {
                const uint32_t start = t[k] >> 8;
                if (start == q.start + uint32_t(m_stride))
                    q.kind |= 1u << k;
                else if (start != q.start)
                    q.kind = kScattered;
                if (q.kind == kScattered)
                    break;
            }
        }
    m_tableSize = view;
    m_tableZoom = zoom;
    m_tableValid = true;
    ++m_builds;
}

void PanoramaRenderer::prepareColumns(double directionDegrees, int i0, int i1)
{
    const int W = m_picture.width();
    // Picture column (continuous) at the centre of the view.
    double dir = std::fmod(directionDegrees - m_left, 360.0);
    if (dir < 0)
        dir += 360;
    const double centre = dir / 360.0 * W;
    for (int i = i0; i < i1; ++i) {
        // Pixel-centre coordinates: column c is centred on c + 0.5.
        const double x = centre + m_colOffset[size_t(i)] - 0.5;
        const double fl = std::floor(x);
        int x0 = int(fl) % W;
        if (x0 < 0)
            x0 += W;
        const int xw = int(std::lround((x - fl) * 128));
        // The padding column stands for column 0.
        m_x0[size_t(i)] = x0;
        m_xn[size_t(i)] = xw >= 64 ? x0 + 1 : x0;
        const uint64_t pair = uint64_t(128 - xw) | uint64_t(xw) << 8;
        m_xw[size_t(i)] = pair * 0x0001000100010001ull;
    }
    // The groups of eight wholly inside i0 .. i1 - 1.
    m_colGroups.resize(size_t(m_groupsPerRow));
    for (int g = (i0 + 7) / 8; g < i1 / 8; ++g) {
        panorama_detail::ColumnGroup& c = m_colGroups[size_t(g)];
        const int i = 8 * g;
        c.x0 = m_x0[size_t(i)];
        c.spread = 0;
        for (int k = 0; k < 8; ++k) {
            const int offset = m_x0[size_t(i + k)] - c.x0;
            if (offset < 0 || offset > 7)
                c.spread = 1;
            c.offset[k] = uint32_t(offset) & 7u;
        }
        for (int k = 0; k < 4; ++k) {
            // Columns 0, 1, 4, 5 and 2, 3, 6, 7.
            const int low = (k & 1) + (k & 2) * 2;
            c.xwLow[k] = m_xw[size_t(i + low)];
            c.xwHigh[k] = m_xw[size_t(i + low + 2)];
        }
    }
}

void PanoramaRenderer::render(QImage& target, double directionDegrees, double zoom, Filter filter,
                              int threads)
{
    if (target.isNull())
        return;
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = QImage(target.size(), QImage::Format_RGB32);
    uchar* base = target.bits();  // detaches once, before any thread starts
    renderPart(base, target.bytesPerLine(), target.size(), target.rect(), directionDegrees, zoom, filter, threads);
}

void PanoramaRenderer::renderPart(uchar* dst, qsizetype bpl, QSize view, const QRect& part,
                                  double directionDegrees, double zoom, Filter filter, int threads)
{
    const QRect r = part & QRect(QPoint(0, 0), view);
    if (r.isEmpty() || !dst)
        return;
    // dst is the first pixel of part; rows and columns cut off move it on.
    dst += qsizetype(r.y() - part.y()) * bpl + qsizetype(r.x() - part.x()) * 4;
    if (m_picture.isNull()) {
        for (int j = 0; j < r.height(); ++j)
            std::fill_n(reinterpret_cast<uint32_t*>(dst + qsizetype(j) * bpl), r.width(), 0xFF000000u);
        return;
    }
    ensureTable(view, zoom);
    prepareColumns(directionDegrees, r.left(), r.right() + 1);

    RowSpec spec{};
    spec.i0 = r.x();
    spec.n = r.width();
    spec.src = m_src.data();
    spec.stride = m_stride;
    spec.x0 = m_x0.data();
    spec.xn = m_xn.data();
    spec.xw = m_xw.data();
    spec.colGroups = m_colGroups.data();
    const int k = kernel();
    const int w = view.width();
    auto rows = [&](int j0, int j1) {
        RowSpec s = spec;
        for (int j = j0; j < j1; ++j) {
            s.out = reinterpret_cast<uint32_t*>(dst + qsizetype(j) * bpl);
            s.lut = m_lut.data() + size_t(r.y() + j) * size_t(w);
            s.rowGroups = m_rowGroups.data() + size_t(r.y() + j) * size_t(m_groupsPerRow);
            drawRow(s, filter, k);
        }
    };
    const int h = r.height();
    threads = std::clamp(threads, 1, std::max(1, h));
    if (threads == 1) {
        rows(0, h);
        return;
    }
    auto band = [&](int b) { return int(int64_t(h) * b / threads); };
    RowPool::instance().run(threads, [&](int b) { rows(band(b), band(b + 1)); });
}

}  // namespace rw

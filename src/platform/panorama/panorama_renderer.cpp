#include "platform/panorama/panorama_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RW_PANO_X86 1
#endif

namespace rw {

namespace {

constexpr double kPi = std::numbers::pi;
double rad(double deg) { return deg * kPi / 180.0; }
double deg(double r) { return r * 180.0 / kPi; }

// Two pixels blended with 8-bit weights: the four channels are spread over
// the four 16-bit lanes of a 64-bit word so that one multiply weighs all of
// them.
inline uint64_t spread(uint32_t p)
{
    return (p & 0x00FF00FFu) | (uint64_t(p & 0xFF00FF00u) << 24);
}
inline uint32_t pack(uint64_t v)
{
    return uint32_t(v & 0x00FF00FFu) | uint32_t((v >> 24) & 0xFF00FF00u);
}
constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FFull;
inline uint64_t blend(uint64_t a, uint64_t b, uint32_t t)
{
    return ((a * (256 - t) + b * t) >> 8) & kLaneMask;
}

#if defined(RW_PANO_X86)
// Two view pixels per step: each 128-bit half of the register holds one
// pixel's pair of neighbours widened to 16 bits.
__attribute__((target("avx2"))) void bilinearRowAvx2(uint32_t* out, int w, const uint32_t* src, int S,
                                                     const uint32_t* lut,
                                                     const int32_t* X0, const uint16_t* XW)
{
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    // Spreads the two 16-bit vertical weights over the lanes of their pixel.
    const __m256i spreadWeights = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
                                                   2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3);
    int i = 0;
    for (; i + 1 < w; i += 2) {
        const uint32_t* p0 = src + (lut[i] >> 8) + X0[i];
        const uint32_t* p1 = src + (lut[i + 1] >> 8) + X0[i + 1];
        const __m128i t01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
        const __m128i b01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + S)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + S)));
        const __m256i t = _mm256_cvtepu8_epi16(t01);
        const __m256i b = _mm256_cvtepu8_epi16(b01);
        const int32_t wpair = int32_t((lut[i] & 255u) | ((lut[i + 1] & 255u) << 16));
        const __m256i wy = _mm256_shuffle_epi8(_mm256_set1_epi32(wpair), spreadWeights);
        __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(t, _mm256_sub_epi16(full, wy)), _mm256_mullo_epi16(b, wy));
        v = _mm256_srli_epi16(v, 8);
        __m256i hs = _mm256_mullo_epi16(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(XW + size_t(i) * 8)));
        hs = _mm256_srli_epi16(_mm256_add_epi16(hs, _mm256_srli_si256(hs, 8)), 8);
        hs = _mm256_or_si256(_mm256_packus_epi16(hs, hs), alpha);
        const __m128i two = _mm_unpacklo_epi32(_mm256_castsi256_si128(hs), _mm256_extracti128_si256(hs, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), two);
    }
    for (; i < w; ++i) {
        const uint32_t* top = src + (lut[i] >> 8) + X0[i];
        const uint32_t t = XW[size_t(i) * 8 + 4];
        const uint64_t a = blend(spread(top[0]), spread(top[1]), t);
        const uint64_t b = blend(spread(top[S]), spread(top[S + 1]), t);
        out[i] = pack(blend(a, b, lut[i] & 255u)) | 0xFF000000u;
    }
}

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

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
    m_src.assign(size_t(m_stride) * size_t(p.height() + 1), 0);
    for (int y = 0; y < p.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(p.constScanLine(y));
        uint32_t* dst = m_src.data() + size_t(y) * size_t(m_stride);
        std::copy(line, line + p.width(), dst);
        dst[p.width()] = line[0];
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
    m_x0.resize(size_t(w));
    m_xn.resize(size_t(w));
    m_xw.resize(size_t(w) * 8);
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
    m_tableSize = view;
    m_tableZoom = zoom;
    m_tableValid = true;
    ++m_builds;
}

void PanoramaRenderer::render(QImage& target, double directionDegrees, double zoom, Filter filter,
                              int threads)
{
    if (target.isNull())
        return;
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = QImage(target.size(), QImage::Format_RGB32);
    if (m_picture.isNull()) {
        target.fill(Qt::black);
        return;
    }
    const QSize view = target.size();
    ensureTable(view, zoom);
    const int w = view.width();
    const int W = m_picture.width();

    // Picture column (continuous) at the centre of the view.
    double dir = std::fmod(directionDegrees - m_left, 360.0);
    if (dir < 0)
        dir += 360;
    const double centre = dir / 360.0 * W;
    for (int i = 0; i < w; ++i) {
        // Pixel-centre coordinates: column c is centred on c + 0.5.
        const double x = centre + m_colOffset[size_t(i)] - 0.5;
        const double fl = std::floor(x);
        int x0 = int(fl) % W;
        if (x0 < 0)
            x0 += W;
        int xw = int(std::lround((x - fl) * 256));
        int xn = x0;
        if (xw >= 128)
            xn = x0 + 1;  // the padding column stands for column 0
        m_x0[size_t(i)] = x0;
        m_xn[size_t(i)] = xn;
        uint16_t* cw = m_xw.data() + size_t(i) * 8;
        for (int k = 0; k < 4; ++k) {
            cw[k] = uint16_t(256 - xw);
            cw[k + 4] = uint16_t(xw);
        }
    }

    const int h = view.height();
    uchar* base = target.bits();  // detaches once, before any thread starts
    const qsizetype bpl = target.bytesPerLine();
    threads = std::clamp(threads, 1, std::max(1, h));
    if (threads == 1) {
        renderRows(base, bpl, 0, h, filter);
        return;
    }
    auto band = [&](int k) { return int(int64_t(h) * k / threads); };
    RowPool::instance().run(threads, [&](int k) { renderRows(base, bpl, band(k), band(k + 1), filter); });
}

void PanoramaRenderer::renderRows(uchar* base, qsizetype bpl, int y0, int y1, Filter filter) const
{
    const int w = m_tableSize.width();
    const int S = m_stride;
    const uint32_t* src = m_src.data();
    const int32_t* X0 = m_x0.data();
    const int32_t* XN = m_xn.data();
    const uint16_t* XW = m_xw.data();
    for (int j = y0; j < y1; ++j) {
        uint32_t* out = reinterpret_cast<uint32_t*>(base + qsizetype(j) * bpl);
        const uint32_t* lut = m_lut.data() + size_t(j) * size_t(w);
        if (filter == Filter::Nearest) {
            for (int i = 0; i < w; ++i) {
                const int32_t row = (lut[i] >> 8) + ((lut[i] & 128u) ? S : 0);
                out[i] = src[row + XN[i]] | 0xFF000000u;
            }
            continue;
        }
#if defined(RW_PANO_X86)
        if (haveAvx2()) {
            bilinearRowAvx2(out, w, src, S, lut, X0, XW);
            continue;
        }
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(256);
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        for (int i = 0; i < w; ++i) {
            const uint32_t* p = src + (lut[i] >> 8) + X0[i];
            // Upper and lower pair of neighbours, channels widened to 16 bits.
            const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
            const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + S)), zero);
            const __m128i wy = _mm_set1_epi16(short(lut[i] & 255u));
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, _mm_sub_epi16(full, wy)), _mm_mullo_epi16(b, wy));
            v = _mm_srli_epi16(v, 8);
            __m128i hsum = _mm_mullo_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(XW + size_t(i) * 8)));
            hsum = _mm_srli_epi16(_mm_add_epi16(hsum, _mm_srli_si128(hsum, 8)), 8);
            out[i] = uint32_t(_mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(hsum, hsum), alpha)));
        }
#else
        for (int i = 0; i < w; ++i) {
            const uint32_t* top = src + (lut[i] >> 8) + X0[i];
            const uint32_t* bottom = top + S;
            const uint32_t t = XW[size_t(i) * 8 + 4];
            const uint64_t a = blend(spread(top[0]), spread(top[1]), t);
            const uint64_t b = blend(spread(bottom[0]), spread(bottom[1]), t);
            out[i] = pack(blend(a, b, lut[i] & 255u)) | 0xFF000000u;
        }
#endif
    }
}

}  // namespace rw

#include "platform/panorama/panorama_renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RW_PANO_X86 1
#endif

namespace rw {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kFlip = 0x80808080u;  // the picture is kept with these bits flipped
// A thread more for each this many pixels of a frame, up to the threads asked for.
constexpr qsizetype kPixelsPerThread = 32768;
constexpr int kPiecesPerThread = 6;
// Frames of at least this many bytes are written past the caches (a frame
// that fits in the last-level cache is better kept there).
constexpr qsizetype kStreamBytes = qsizetype(16) << 20;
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
    const int32_t* x0;
    const int32_t* xn;
    const uint64_t* xw;
    const panorama_detail::RowGroup* rowGroups;     // this view row's groups, by group number
    const panorama_detail::ColumnGroup* colGroups;  // by group number
    const uint32_t* scattered;                      // the row starts of scattered groups
    bool stream;                                    // write past the caches (a large frame)
    bool firstRow;                                  // the first of the rows this thread draws in a row
    bool keepBlends;                                // rows often repeat the picture rows of the row above
};

using panorama_detail::kScattered;

// The upper row start and the lower row's weight of view column `col`.
inline uint32_t rowStart(const RowSpec& r, int col)
{
    const panorama_detail::RowGroup& q = r.rowGroups[col >> 3];
    const int k = col & 7;
    if (q.kind & kScattered)
        return r.scattered[size_t(q.start) * 8 + size_t(k)];
    return q.start + (((q.kind >> k) & 1u) ? uint32_t(r.stride) : 0u);
}

inline int rowWeight(const RowSpec& r, int col)
{
    return int((r.rowGroups[col >> 3].wy >> (8 * (col & 7))) & 255u);
}

inline int centred(uint32_t px, int c) { return int(int8_t(px >> c)); }

inline uint32_t bilinearPixel(const uint32_t* p, int S, uint64_t xw, int wy15)
{
    const int w0 = int(xw & 0xFF), w1 = int((xw >> 8) & 0xFF);
    uint32_t result = 0;
    for (int c = 0; c < 32; c += 8) {
        const int ht = w0 * centred(p[0], c) + w1 * centred(p[1], c);
        const int hb = w0 * centred(p[S], c) + w1 * centred(p[S + 1], c);
        const int v = ht + (((hb - ht) * wy15 + 0x4000) >> 15);
        result |= uint32_t((v + 16448) >> 7) << c;
    }
    return result;
}

void bilinearRowPlain(const RowSpec& r, int from)
{
    for (int i = from; i < r.n; ++i) {
        const int col = r.i0 + i;
        r.out[i] = bilinearPixel(r.src + rowStart(r, col) + r.x0[col], r.stride, r.xw[col], rowWeight(r, col) << 7);
    }
}

void nearestRowPlain(const RowSpec& r, int from)
{
    for (int i = from; i < r.n; ++i) {
        const int col = r.i0 + i;
        const uint32_t down = (rowWeight(r, col) & 128) ? uint32_t(r.stride) : 0u;
        r.out[i] = r.src[rowStart(r, col) + down + uint32_t(r.xn[col])] ^ kFlip;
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

// How the whole groups of a row are written: kept in the caches, or past
// them in halves (out on 16 bytes) or whole (out on 32 bytes: a backing
// store shared with the display server starts on a page).
enum Store : int { Cached = 0, PastHalves = 1, PastWhole = 2 };

// Eight pixels to out, as `store` says.
__attribute__((target(RW_AVX2))) inline void put8(uint32_t* out, __m256i v, int store)
{
    if (store == PastWhole) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out), v);
    } else if (store == PastHalves) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(v));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4), _mm256_extracti128_si256(v, 1));
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    }
}

// The upper row starts of a group's eight columns.
__attribute__((target(RW_AVX2))) inline __m256i groupStarts(const panorama_detail::RowGroup& q,
                                                            const uint32_t* scattered, int S)
{
    if (q.kind & kScattered)
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(scattered + size_t(q.start) * 8));
    const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256i lower = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(int(q.kind)), bit), bit);
    return _mm256_add_epi32(_mm256_set1_epi32(int(q.start)), _mm256_and_si256(lower, _mm256_set1_epi32(S)));
}

__attribute__((target(RW_AVX2))) inline __m256i groupWeights(const panorama_detail::RowGroup& q)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q.wy)));
}

// Eight pixels of the group at view column col, each gathered from the
// picture on its own.
__attribute__((target(RW_AVX2))) inline void gather8(const RowSpec& r, int col, const panorama_detail::RowGroup& q,
                                                     uint32_t* out, int stream)
{
    const auto* gather = reinterpret_cast<const long long*>(r.src);
    const __m256i idx = _mm256_add_epi32(groupStarts(q, r.scattered, r.stride),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.x0 + col)));
    const __m256i wy = _mm256_slli_epi32(groupWeights(q), 7);
    const __m256i idxB = _mm256_add_epi32(idx, _mm256_set1_epi32(r.stride));
    const __m256i t0 = _mm256_i32gather_epi64(gather, _mm256_castsi256_si128(idx), 4);
    const __m256i b0 = _mm256_i32gather_epi64(gather, _mm256_castsi256_si128(idxB), 4);
    const __m256i t1 = _mm256_i32gather_epi64(gather, _mm256_extracti128_si256(idx, 1), 4);
    const __m256i b1 = _mm256_i32gather_epi64(gather, _mm256_extracti128_si256(idxB, 1), 4);
    const __m256i xw0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xw + col));
    const __m256i xw1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xw + col + 4));
    const __m256i wy0 = _mm256_cvtepu32_epi64(_mm256_castsi256_si128(wy));
    const __m256i wy1 = _mm256_cvtepu32_epi64(_mm256_extracti128_si256(wy, 1));
    put8(out, _mm256_set_m128i(blend4(t1, b1, xw1, wy1), blend4(t0, b0, xw0, wy0)), stream);
}

__attribute__((target(RW_AVX2))) inline __m256i pickColumns(const uint32_t* p, __m256i pick)
{
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), pick);
}

// The row's columns before its first whole group, the whole groups and the
// columns after the last one.
struct RowGroups {
    int first, g0, g1;
    int stream;  // how the groups are written (Store)
};

inline RowGroups wholeGroups(const RowSpec& r)
{
    RowGroups g{};
    g.first = std::min(r.n, (8 - r.i0 % 8) % 8);
    g.g0 = (r.i0 + g.first) / 8;
    g.g1 = g.g0 + (r.n - g.first) / 8;
    const auto at = reinterpret_cast<uintptr_t>(r.out + g.first);
    g.stream = !r.stream || (at & 15u) != 0 ? Cached : (at & 31u) != 0 ? PastHalves : PastWhole;
    return g;
}

// The horizontal blends of one row pair of a group: for each of the eight
// columns the left and right neighbour weighed, channel by channel; columns
// 0, 1, 4, 5 in `low`, 2, 3, 6, 7 in `high`.
struct alignas(32) RowBlends {
    __m256i low, high;
};

// What a thread keeps of the row above for each group (made ready for the
// vertical step, see forVertical): the row start and
// kind it was drawn from and its two row pairs' blends. A view row drawn
// from the same picture rows as the one above it (a view magnified
// upright) needs no new horizontal blends.
struct alignas(32) KeptBlends {
    RowBlends top, bottom;
};

// The horizontal blends of a group's upper and lower row pair. Its left
// neighbours lie within eight pixels of the first one, so each picture row
// it needs is read as eight pixels side by side (and again one pixel on, for
// the right neighbours) and the columns are picked out of them; no gathering.
__attribute__((target(RW_AVX2))) inline KeptBlends horizontal(const uint32_t* src, int S,
                                                              const panorama_detail::RowGroup& q,
                                                              const panorama_detail::ColumnGroup& c)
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
    return {{_mm256_maddubs_epi16(xwLow, _mm256_unpacklo_epi8(top0, top1)),
             _mm256_maddubs_epi16(xwHigh, _mm256_unpackhi_epi8(top0, top1))},
            {_mm256_maddubs_epi16(xwLow, _mm256_unpacklo_epi8(bottom0, bottom1)),
             _mm256_maddubs_epi16(xwHigh, _mm256_unpackhi_epi8(bottom0, bottom1))}};
}

__attribute__((target(RW_AVX2))) inline __m256i kindMask(uint32_t kind)
{
    const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(int(kind)), bit), bit);
}

// A group's blends made ready for the vertical step: the upper pair's with
// the rounding bias added, and the lower pair's less the upper's (in 16-bit
// words, wrapping, as the vertical step adds them: the same pixels). A view
// row that repeats the picture rows of the row above does no more than
// weigh the difference.
__attribute__((target(RW_AVX2))) inline KeptBlends forVertical(const KeptBlends& h)
{
    const __m256i bias = _mm256_set1_epi16(16448);
    return {{_mm256_add_epi16(h.top.low, bias), _mm256_add_epi16(h.top.high, bias)},
            {_mm256_sub_epi16(h.bottom.low, h.top.low), _mm256_sub_epi16(h.bottom.high, h.top.high)}};
}

// Eight pixels from a group's blends made ready (forVertical) and the lower
// row's weights.
__attribute__((target(RW_AVX2))) inline void vertical(const RowBlends& biasedTop, const RowBlends& difference,
                                                      uint64_t wyBytes, uint32_t* out, int stream)
{
    // 128 wy in each channel's word, in the same column order.
    const __m256i wy = _mm256_set1_epi64x(static_cast<long long>(wyBytes));
    const char z = char(0x80);
    const __m256i spreadLow = _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z,
                                               4, z, 4, z, 4, z, 4, z, 5, z, 5, z, 5, z, 5, z);
    const __m256i spreadHigh = _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z,
                                                6, z, 6, z, 6, z, 6, z, 7, z, 7, z, 7, z, 7, z);
    const __m256i wyLow = _mm256_slli_epi16(_mm256_shuffle_epi8(wy, spreadLow), 7);
    const __m256i wyHigh = _mm256_slli_epi16(_mm256_shuffle_epi8(wy, spreadHigh), 7);
    const __m256i vLow = _mm256_srli_epi16(
        _mm256_add_epi16(biasedTop.low, _mm256_mulhrs_epi16(difference.low, wyLow)), 7);
    const __m256i vHigh = _mm256_srli_epi16(
        _mm256_add_epi16(biasedTop.high, _mm256_mulhrs_epi16(difference.high, wyHigh)), 7);
    put8(out, _mm256_packus_epi16(vLow, vHigh), stream);
}

constexpr uint64_t kNoRows = ~0ull;

// The whole groups g0 .. g1 - 1 of a row from `out` on; with Keep the
// blends kept from the row above where its picture rows are the same.
template <bool Keep, int Stream>
__attribute__((target(RW_AVX2))) uint32_t* groupsOfRow(const RowSpec& r, int g0, int g1, uint32_t* out,
                                                       KeptBlends* kept, uint64_t* keptRows)
{
    const uint32_t* const src = r.src;
    const int S = r.stride;
    const panorama_detail::RowGroup* const rows = r.rowGroups;
    const panorama_detail::ColumnGroup* const cols = r.colGroups;
    for (int g = g0; g < g1; ++g, out += 8) {
        const panorama_detail::RowGroup& q = rows[g];
        if constexpr (Keep) {
            // Blends are kept only for a group drawn from them in this
            // frame (neither scattered nor spread): the same rows again
            // need nothing of its columns.
            const uint64_t now = uint64_t(q.kind) << 32 | q.start;
            if (keptRows[g] == now) {
                vertical(kept[g].top, kept[g].bottom, q.wy, out, Stream);
                continue;
            }
        }
        const panorama_detail::ColumnGroup& c = cols[g];
        if ((q.kind & kScattered) | c.spread) {
            gather8(r, 8 * g, q, out, Stream);
            if constexpr (Keep)
                keptRows[g] = kNoRows;
            continue;
        }
        if constexpr (Keep) {
            KeptBlends& b = kept[g];
            b = forVertical(horizontal(src, S, q, c));
            keptRows[g] = uint64_t(q.kind) << 32 | q.start;
            vertical(b.top, b.bottom, q.wy, out, Stream);
        } else {
            const KeptBlends h = forVertical(horizontal(src, S, q, c));
            vertical(h.top, h.bottom, q.wy, out, Stream);
        }
    }
    return out;
}

template <bool Keep>
__attribute__((target(RW_AVX2))) uint32_t* groupsOfRowAs(const RowGroups& w, const RowSpec& r, uint32_t* out,
                                                         KeptBlends* kept, uint64_t* keptRows)
{
    switch (w.stream) {
    case PastWhole:
        return groupsOfRow<Keep, PastWhole>(r, w.g0, w.g1, out, kept, keptRows);
    case PastHalves:
        return groupsOfRow<Keep, PastHalves>(r, w.g0, w.g1, out, kept, keptRows);
    default:
        return groupsOfRow<Keep, Cached>(r, w.g0, w.g1, out, kept, keptRows);
    }
}

__attribute__((target(RW_AVX2))) void bilinearRow(const RowSpec& r)
{
    const RowGroups w = wholeGroups(r);
    RowSpec head = r;
    head.n = w.first;
    bilinearRowPlain(head, 0);
    uint32_t* out = r.out + w.first;
    if (r.keepBlends) {
        thread_local std::vector<KeptBlends> kept;
        thread_local std::vector<uint64_t> keptRows;
        if (kept.size() < size_t(w.g1)) {
            kept.resize(size_t(w.g1));
            keptRows.assign(size_t(w.g1), kNoRows);
        }
        if (r.firstRow)
            std::fill(keptRows.begin() + w.g0, keptRows.begin() + std::max(w.g0, w.g1), kNoRows);
        out = groupsOfRowAs<true>(w, r, out, kept.data(), keptRows.data());
    } else {
        out = groupsOfRowAs<false>(w, r, out, nullptr, nullptr);
    }
    bilinearRowPlain(r, int(out - r.out));
}

__attribute__((target(RW_AVX2))) void nearestRow(const RowSpec& r)
{
    const RowGroups w = wholeGroups(r);
    RowSpec head = r;
    head.n = w.first;
    nearestRowPlain(head, 0);
    const __m256i S = _mm256_set1_epi32(r.stride);
    const __m256i below = _mm256_set1_epi32(127);
    const __m256i flip = _mm256_set1_epi32(int(kFlip));
    uint32_t* out = r.out + w.first;
    for (int g = w.g0; g < w.g1; ++g, out += 8) {
        const panorama_detail::RowGroup& q = r.rowGroups[g];
        // The row below where wy >= 128.
        const __m256i down = _mm256_and_si256(_mm256_cmpgt_epi32(groupWeights(q), below), S);
        const __m256i idx = _mm256_add_epi32(_mm256_add_epi32(groupStarts(q, r.scattered, r.stride), down),
                                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.xn + 8 * g)));
        put8(out, _mm256_xor_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(r.src), idx, 4), flip), w.stream);
    }
    nearestRowPlain(r, int(out - r.out));
}

__attribute__((target(RW_AVX2))) void fence()
{
    _mm_sfence();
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

// Makes the pixels written past the caches visible to other threads.
void finishStreaming(int kernel)
{
#if defined(RW_PANO_X86)
    if (kernel >= 1)
        avx2::fence();
#else
    (void)kernel;
#endif
}

// How long the calling thread waits awake for the last pieces of a frame.
constexpr auto kAwakeWait = std::chrono::microseconds(100);

inline void relax()
{
#if defined(RW_PANO_X86)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Worker threads kept for the life of the program, so a frame split over
// several cores does not pay for starting threads. A frame is cut into more
// pieces than threads; the calling thread and the workers it wakes take
// pieces until none is left, so a worker that wakes late takes fewer and the
// frame never waits for one that has not started. Only the workers a frame
// asks for are woken; the others, and all of them between frames, sleep.
class RowPool {
public:
    static RowPool& instance()
    {
        static RowPool pool;
        return pool;
    }

    // Calls job(k) for k in 0..pieces-1 on the calling thread and `helpers`
    // workers; returns when every piece is done.
    void run(int helpers, int pieces, const std::function<void(int)>& job)
    {
        std::lock_guard one(m_runMutex);  // one frame at a time
        while (int(m_workers.size()) < helpers) {
            auto w = std::make_unique<Worker>();
            Worker* raw = w.get();
            m_workers.push_back(std::move(w));
            raw->thread = std::thread([this, raw] { work(*raw); });
        }
        pieces = std::clamp(pieces, 1, 0xFFFF);
        m_job = &job;
        m_remaining.store(pieces);
        // One word holds the frame's number, its number of pieces and the
        // next piece: a worker still holding an older frame's number takes
        // nothing.
        if (++m_frame == 0)
            ++m_frame;
        const uint32_t frame = m_frame;
        m_next.store(uint64_t(frame) << 32 | uint64_t(pieces) << 16);
        for (int k = 0; k < helpers; ++k) {
            m_workers[size_t(k)]->wake.store(frame);
            m_workers[size_t(k)]->wake.notify_one();
        }
        takePieces(frame);
        // The last pieces are being drawn now: wait for them awake for a
        // little while (a piece is a few microseconds to a millisecond), so
        // the end of the frame does not pay for waking this thread; only a
        // frame whose workers were held up sleeps on.
        const auto until = std::chrono::steady_clock::now() + kAwakeWait;
        for (int spins = 0; m_remaining.load() != 0; ++spins) {
            relax();
            if ((spins & 63) == 63 && std::chrono::steady_clock::now() >= until)
                break;
        }
        for (int left = m_remaining.load(); left != 0; left = m_remaining.load())
            m_remaining.wait(left);
    }

    ~RowPool()
    {
        m_stop = true;
        for (auto& w : m_workers) {
            w->wake.store(~0u);
            w->wake.notify_one();
        }
        for (auto& w : m_workers)
            w->thread.join();
    }

private:
    // Each worker's word, and each word the threads of a frame write, on a
    // cache line of its own: a thread taking a piece does not pull in the
    // line another one is waiting on.
    struct alignas(64) Worker {
        std::thread thread;
        std::atomic<uint32_t> wake{0};
    };

    void takePieces(uint32_t frame)
    {
        for (;;) {
            uint64_t next = m_next.load();
            int piece = -1;
            while ((next >> 32) == frame && (next & 0xFFFFu) < ((next >> 16) & 0xFFFFu)) {
                if (m_next.compare_exchange_weak(next, next + 1)) {
                    piece = int(next & 0xFFFFu);
                    break;
                }
            }
            if (piece < 0)
                return;
            (*m_job)(piece);
            if (m_remaining.fetch_sub(1) == 1)
                m_remaining.notify_all();
        }
    }

    void work(Worker& self)
    {
        uint32_t seen = 0;
        for (;;) {
            self.wake.wait(seen);
            seen = self.wake.load();
            if (m_stop)
                return;
            // The pieces of the frame this worker was woken for, if any are left.
            takePieces(seen);
        }
    }

    std::mutex m_runMutex;
    std::vector<std::unique_ptr<Worker>> m_workers;
    const std::function<void(int)>* m_job = nullptr;
    alignas(64) std::atomic<uint64_t> m_next{0};
    alignas(64) std::atomic<int> m_remaining{0};
    alignas(64) std::atomic<bool> m_stop{false};
    uint32_t m_frame = 0;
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

int PanoramaRenderer::processorsAllowed()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

PanoramaPicture::PanoramaPicture(const QImage& picture)
{
    const QImage p = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (p.isNull())
        return;
    const int W = p.width(), H = p.height(), S = W + 1;
    // Below the repeated last row, slack rows for a kernel reading eight
    // pixels on from the last column.
    const int slack = 1 + 16 / S;
    QImage padded(S, H + 1 + slack, QImage::Format_RGB32);
    if (padded.isNull() || padded.bytesPerLine() != qsizetype(S) * 4)
        return;
    auto* dst = reinterpret_cast<uint32_t*>(padded.bits());
    for (int y = 0; y < H; ++y, dst += S) {
        const auto* line = reinterpret_cast<const uint32_t*>(p.constScanLine(y));
        // Kept with every channel moved to -128..127 (the top bit flipped),
        // as the kernels weigh them.
        std::transform(line, line + W, dst, [](uint32_t px) { return px ^ kFlip; });
        dst[W] = line[0] ^ kFlip;
    }
    std::copy_n(dst - S, S, dst);
    std::fill_n(dst + S, size_t(slack) * size_t(S), 0xFF000000u ^ kFlip);
    m_padded = std::move(padded);
    m_height = H;
}

void PanoramaRenderer::setPicture(const QImage& picture, double vfovDegrees, double leftDegrees)
{
    setPicture(PanoramaPicture(picture), vfovDegrees, leftDegrees);
}

void PanoramaRenderer::setPicture(const PanoramaPicture& picture, double vfovDegrees, double leftDegrees)
{
    // The tables follow the picture's size and field, not the picture: the
    // next place's picture of the same size draws with the ones there are.
    if (m_tablePicture != picture.size() || m_vfov != vfovDegrees)
        m_tableValid = false;
    m_picture = picture;
    m_stride = picture.isNull() ? 0 : picture.width() + 1;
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
    m_picture = PanoramaPicture();
    m_stride = 0;
}

size_t PanoramaRenderer::tableBytes() const
{
    return m_colOffset.capacity() * sizeof(double) + m_rowGroups.capacity() * sizeof(panorama_detail::RowGroup)
           + m_scattered.capacity() * sizeof(uint32_t) + (m_x0.capacity() + m_xn.capacity()) * sizeof(int32_t)
           + m_xw.capacity() * sizeof(uint64_t) + m_colGroups.capacity() * sizeof(panorama_detail::ColumnGroup);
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

    // A new size gets tables of its own size: a smaller view does not keep a
    // larger one's.
    auto fit = [](auto& v, size_t n) {
        if (v.capacity() > n + n / 4)
            std::remove_reference_t<decltype(v)>().swap(v);
        v.assign(n, {});
    };
    fit(m_colOffset, size_t(w));
    fit(m_x0, size_t(w) + 8);
    fit(m_xn, size_t(w) + 8);
    fit(m_xw, size_t(w) + 8);
    std::vector<double> invRadius(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
        const double x = i + 0.5 - w / 2.0;
        m_colOffset[size_t(i)] = std::atan2(x, f) * colsPerRadian;
        invRadius[size_t(i)] = 1.0 / std::hypot(x, f);
    }
    m_groupsPerRow = (w + 7) / 8;
    fit(m_rowGroups, size_t(m_groupsPerRow) * size_t(h));
    m_scattered.clear();
    // One view row at a time: the upper row start of each pixel and the
    // weight of the lower row, then by groups of eight.
    std::vector<uint32_t> start(size_t(m_groupsPerRow) * 8), weight(size_t(m_groupsPerRow) * 8);
    for (int j = 0; j < h; ++j) {
        const double y = j + 0.5 - h / 2.0;
        for (int i = 0; i < m_groupsPerRow * 8; ++i) {
            // Columns past the right edge repeat the last one.
            const int c = std::min(i, w - 1);
            // Source row in pixel-centre coordinates.
            double v = H / 2.0 + y * invRadius[size_t(c)] * rowsPerTan - 0.5;
            v = std::clamp(v, 0.0, double(H - 1));
            int v0 = int(v);
            int wy = int(std::lround((v - v0) * 256));
            if (wy == 256) {
                ++v0;
                wy = 0;
            }
            // The padding row below the picture makes row v0 + 1 valid.
            start[size_t(i)] = uint32_t(v0) * uint32_t(m_stride);
            weight[size_t(i)] = uint32_t(wy);
        }
        for (int g = 0; g < m_groupsPerRow; ++g) {
            const uint32_t* t = start.data() + size_t(g) * 8;
            panorama_detail::RowGroup& q = m_rowGroups[size_t(j) * size_t(m_groupsPerRow) + size_t(g)];
            q.start = *std::min_element(t, t + 8);
            q.wy = 0;
            q.kind = 0;
            for (int k = 0; k < 8; ++k)
                q.wy |= uint64_t(weight[size_t(g) * 8 + size_t(k)]) << (8 * k);
            for (int k = 0; k < 8; ++k) {
                if (t[k] == q.start + uint32_t(m_stride))
                    q.kind |= 1u << k;
                else if (t[k] != q.start)
                    q.kind = kScattered;
                if (q.kind == kScattered)
                    break;
            }
            if (q.kind == kScattered) {
                q.start = uint32_t(m_scattered.size() / 8);
                m_scattered.insert(m_scattered.end(), t, t + 8);
            }
        }
    }
    m_scattered.shrink_to_fit();
    m_rowsPerViewRow = rowsPerTan / f;
    m_tableSize = view;
    m_tableZoom = zoom;
    m_tablePicture = m_picture.size();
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
    spec.src = reinterpret_cast<const uint32_t*>(m_picture.padded().constBits());
    spec.stride = m_stride;
    spec.x0 = m_x0.data();
    spec.xn = m_xn.data();
    spec.xw = m_xw.data();
    spec.colGroups = m_colGroups.data();
    spec.scattered = m_scattered.data();
    const int h = r.height();
    // A frame larger than the caches is written past them: it would only
    // push out the picture and the tables, and is read next by another
    // program (or from memory anyway).
    spec.stream = qsizetype(r.width()) * h * 4 >= kStreamBytes;
    // Where the view shows a picture row on three view rows or more, a row of
    // groups mostly repeats the picture rows of the one above.
    spec.keepBlends = m_rowsPerViewRow < 0.3;
    const int k = kernel();
    auto rows = [&](int j0, int j1) {
        RowSpec s = spec;
        for (int j = j0; j < j1; ++j) {
            s.firstRow = j == j0;
            s.out = reinterpret_cast<uint32_t*>(dst + qsizetype(j) * bpl);
            s.rowGroups = m_rowGroups.data() + size_t(r.y() + j) * size_t(m_groupsPerRow);
            drawRow(s, filter, k);
        }
        if (s.stream)
            finishStreaming(k);
    };
    // Only as many threads as the part has work for.
    const qsizetype pixels = qsizetype(r.width()) * h;
    threads = int(std::clamp<qsizetype>(std::min<qsizetype>(threads, pixels / kPixelsPerThread), 1, std::max(1, h)));
    if (threads == 1) {
        rows(0, h);
        return;
    }
    // Several pieces a thread, so that a thread that starts late takes fewer.
    const int pieces = std::min(h, threads * kPiecesPerThread);
    auto band = [&](int b) { return int(int64_t(h) * b / pieces); };
    RowPool::instance().run(threads - 1, pieces, [&](int b) { rows(band(b), band(b + 1)); });
}

}  // namespace rw

#pragma once
// Deterministic noise for the generator. Every noise function can be made
// periodic in x, so that a 360-degree panorama closes without a seam: the
// lattice wraps at `period` cells.
#include <cmath>
#include <cstdint>

namespace rw::art {

inline uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline uint32_t hash3(int x, int y, uint32_t seed)
{
    return hash32(static_cast<uint32_t>(x) * 0x8da6b343U ^ hash32(static_cast<uint32_t>(y) * 0xd8163841U ^ seed));
}

// A value in [0, 1) for lattice point (x, y).
inline double lattice(int x, int y, uint32_t seed) { return (hash3(x, y, seed) >> 8) * (1.0 / 16777216.0); }

inline int wrapIndex(int i, int period)
{
    if (period <= 0)
        return i;
    i %= period;
    return i < 0 ? i + period : i;
}

inline double smooth(double t) { return t * t * (3 - 2 * t); }

// Smooth value noise in [0, 1); x wraps every `period` lattice cells (0 = no wrap).
inline double valueNoise(double x, double y, uint32_t seed, int period = 0)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const int x0 = wrapIndex(ix, period), x1 = wrapIndex(ix + 1, period);
    const double a = lattice(x0, iy, seed), b = lattice(x1, iy, seed);
    const double c = lattice(x0, iy + 1, seed), d = lattice(x1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Catmull-Rom through four values, at t in [0, 1] between the middle two.
inline double catmullRom(double p0, double p1, double p2, double p3, double t)
{
    return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// Value noise through a cubic spline of the lattice, in about [0, 1); x
// wraps every `period` cells. Unlike the smoothstep blend of valueNoise its
// slope does not fall to zero on every lattice line, so a texture shaded by
// its slope (swells lit from one side) shows no straight seams along the
// lattice.
inline double cubicNoise(double x, double y, uint32_t seed, int period = 0)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = x - fx, ty = y - fy;
    double rows[4];
    for (int j = 0; j < 4; ++j) {
        const int yy = iy - 1 + j;
        rows[j] = catmullRom(lattice(wrapIndex(ix - 1, period), yy, seed), lattice(wrapIndex(ix, period), yy, seed),
                             lattice(wrapIndex(ix + 1, period), yy, seed), lattice(wrapIndex(ix + 2, period), yy, seed), tx);
    }
    return catmullRom(rows[0], rows[1], rows[2], rows[3], ty);
}

// fbm of cubicNoise: the same octaves and periods as fbm.
inline double fbmCubic(double u, double v, uint32_t seed, int cells, int octaves, double gain = 0.5)
{
    double sum = 0, amp = 1, norm = 0;
    int c = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * cubicNoise(u * c, v * c, seed + 977U * static_cast<uint32_t>(o), c);
        norm += amp;
        amp *= gain;
        c *= 2;
    }
    return sum / norm;
}

// Fractal sum of octaves, in about [0, 1). u runs 0..1 across one period
// when `periodic` is set; `cells` lattice cells span that period at the
// first octave; each octave doubles the cells, so it stays periodic.
inline double fbm(double u, double v, uint32_t seed, int cells, int octaves, bool periodic = true, double gain = 0.5)
{
    double sum = 0, amp = 1, norm = 0;
    int c = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(u * c, v * c, seed + 977U * static_cast<uint32_t>(o), periodic ? c : 0);
        norm += amp;
        amp *= gain;
        c *= 2;
    }
    return sum / norm;
}

// A small deterministic generator for placing things.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761U + 12345U) {}
    uint32_t next()
    {
        m_state = m_state * 1664525U + 1013904223U;
        return hash32(m_state);
    }
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t m_state;
};

inline uint32_t seedOf(const char* s)
{
    uint32_t h = 2166136261U;
    for (; *s; ++s)
        h = (h ^ static_cast<unsigned char>(*s)) * 16777619U;
    return h;
}

}  // namespace rw::art

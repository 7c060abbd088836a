#pragma once
// The game keeps its whole numbers as 16-bit integers (and a few as 32-bit
// longs). Arithmetic that leaves the range and an array index outside its
// declared bounds are run-time errors, never a silent wrap-around or a write
// past an array: the application reports them and stops.
#include "core/errors.h"

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace rw {

namespace detail {
template <typename T>
constexpr T checkRange(long long x)
{
    if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
        raise(err::Overflow);
    return static_cast<T>(x);
}
}  // namespace detail

// Rounds half to even, as the game does whenever a real becomes a whole number.
inline double roundHalfEven(double x)
{
    return std::nearbyint(x);  // the default floating-point mode rounds to even
}

template <typename T>
class Checked {
public:
    using value_type = T;

    constexpr Checked() = default;
    template <std::integral U>
    constexpr Checked(U x) : m_v(detail::checkRange<T>(static_cast<long long>(x)))  // NOLINT: implicit on purpose
    {
    }
    // A real becomes a whole number by rounding half to even; out of range is Overflow.
    static Checked fromReal(double x)
    {
        if (!std::isfinite(x))
            raise(err::Overflow);
        const double r = roundHalfEven(x);
        if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
            raise(err::Overflow);
        Checked c;
        c.m_v = static_cast<T>(r);
        return c;
    }

    constexpr operator T() const { return m_v; }  // NOLINT: implicit on purpose
    constexpr T value() const { return m_v; }

    Checked& operator+=(long long o) { m_v = detail::checkRange<T>(m_v + o); return *this; }
    Checked& operator-=(long long o) { m_v = detail::checkRange<T>(m_v - o); return *this; }
    Checked& operator*=(long long o) { m_v = detail::checkRange<T>(static_cast<long long>(m_v) * o); return *this; }
    Checked& operator++() { return *this += 1; }
    Checked& operator--() { return *this -= 1; }
    Checked operator++(int) { Checked old = *this; *this += 1; return old; }
    Checked operator--(int) { Checked old = *this; *this -= 1; return old; }
    Checked operator-() const { return Checked(-static_cast<long long>(m_v)); }

private:
    T m_v{};
};

using Int = Checked<std::int16_t>;
using Long = Checked<std::int32_t>;

// Flags are whole numbers holding 0 for false and -1 for true.
inline constexpr std::int16_t True = -1;
inline constexpr std::int16_t False = 0;
inline constexpr std::int16_t flag(bool b) { return b ? True : False; }

#define RW_CHECKED_OP(op)                                                                        \
    template <typename T>                                                                        \
    Checked<T> operator op(Checked<T> a, Checked<T> b)                                           \
    {                                                                                            \
        return Checked<T>(static_cast<long long>(a.value()) op static_cast<long long>(b.value())); \
    }                                                                                            \
    template <typename T, std::integral U>                                                       \
    Checked<T> operator op(Checked<T> a, U b)                                                    \
    {                                                                                            \
        return Checked<T>(static_cast<long long>(a.value()) op static_cast<long long>(b));       \
    }                                                                                            \
    template <typename T, std::integral U>                                                       \
    Checked<T> operator op(U a, Checked<T> b)                                                    \
    {                                                                                            \
        return Checked<T>(static_cast<long long>(a) op static_cast<long long>(b.value()));       \
    }
RW_CHECKED_OP(+)
RW_CHECKED_OP(-)
RW_CHECKED_OP(*)
#undef RW_CHECKED_OP

// "/" between whole numbers gives a real, as in the game's language; use
// intDiv for the truncating division.
template <typename T>
double operator/(Checked<T> a, Checked<T> b) { return double(a.value()) / double(b.value()); }
template <typename T, std::integral U>
double operator/(Checked<T> a, U b) { return double(a.value()) / double(b); }
template <typename T, std::integral U>
double operator/(U a, Checked<T> b) { return double(a) / double(b.value()); }

namespace err {
inline constexpr int DivisionByZero = 11;
}

inline long long intDiv(long long a, long long b)
{
    if (b == 0)
        raise(err::DivisionByZero);
    return a / b;
}
inline long long intMod(long long a, long long b)
{
    if (b == 0)
        raise(err::DivisionByZero);
    return a % b;
}

// CInt: a real rounded half to even into a checked 16-bit integer.
inline Int CInt(double x) { return Int::fromReal(x); }
// Int(): the whole part below a real (floor), as the random draws use it.
inline long long IntPart(double x) { return static_cast<long long>(std::floor(x)); }

// An array with an inclusive declared index range; any other index is error 9.
template <typename T, int Lo, int Hi>
class CArray {
    static_assert(Hi >= Lo);

public:
    static constexpr int lower = Lo;
    static constexpr int upper = Hi;
    static constexpr int size() { return Hi - Lo + 1; }

    T& operator[](long long i)
    {
        check(i);
        return m_d[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](long long i) const
    {
        check(i);
        return m_d[static_cast<std::size_t>(i - Lo)];
    }
    void fill(const T& v) { m_d.fill(v); }
    auto begin() { return m_d.begin(); }
    auto end() { return m_d.end(); }
    auto begin() const { return m_d.begin(); }
    auto end() const { return m_d.end(); }
    bool operator==(const CArray&) const = default;

private:
    static void check(long long i)
    {
        if (i < Lo || i > Hi)
            raise(err::SubscriptOutOfRange);
    }
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> m_d{};
};

}  // namespace rw

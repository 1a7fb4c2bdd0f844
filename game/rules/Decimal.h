#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace TolkLib::Utils {

// Base-10 floating value: a 96-bit unsigned coefficient, a power-of-ten scale 0..28 and a sign
// (value = coefficient / 10^scale). The rope geometry computes slopes and intercepts with it so
// that segments on one straight line get bit-identical slopes and intercepts.
//
// Results keep the scale the operation gives (differences keep the larger scale, products the
// sum of the scales, exact quotients the natural scale) and are rounded to nearest, ties to even,
// only when they do not fit 96 bits at a scale up to 28. The scale matters: ToDouble divides by
// the power of ten of the scale. Overflow throws std::overflow_error, division by zero
// std::domain_error.
class Decimal {
public:
    static constexpr int MAX_SCALE = 28;

    Decimal() = default;

    // The float's exact value rounded to 7 significant digits, ties to even; trailing zeros
    // dropped. Throws std::overflow_error for NaN, infinities and magnitudes of 2^96 and more.
    static Decimal FromFloat(float value);
    // As FromFloat, with 15 significant digits.
    static Decimal FromDouble(double value);

    // (low 64 bits + high 32 bits * 2^64) / nearest double to 10^scale, signed.
    double ToDouble() const;
    bool IsZero() const { return _lo == 0 && _hi == 0; }
    int Scale() const { return _scale; }
    // Plain digits with as many decimals as the scale ("0.3333333333333333333333333333").
    std::string ToString() const;

    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(uint64_t lo, uint32_t hi, int scale, bool negative);

    uint64_t _lo = 0;  // low 64 bits of the coefficient
    uint32_t _hi = 0;  // high 32 bits of the coefficient
    uint8_t _scale = 0;
    bool _negative = false;  // never set on zero
};

}  // namespace TolkLib::Utils

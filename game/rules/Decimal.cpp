/*
 * Does decimal arithmetic on exact integers and rounds once, at the end. Floats and doubles enter
 * through RoundBinary, which scales the binary value to a wanted number of digits. Subtraction,
 * multiplication and division first try 128-bit integers and fall back to the limb array Wide when
 * operands or result are too large; FitCoefficient then drops digits until 96 bits are enough.
 * Frac carries what was cut off from one step to the next, so that a tie can be told from a value
 * just above it. Both paths have to give the same coefficient and scale.
 */
#include "game/rules/Decimal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/BitCast.h"

namespace TolkLib::Utils {

namespace {

__extension__ typedef unsigned __int128 U128;

// The first value that no longer fits a coefficient.
constexpr U128 TWO_96 = U128(1) << 96;

// Has 39 entries because 10^38 is the largest power of ten below 2^128.
struct Pow10Table {
    U128 v[39];
    constexpr Pow10Table() : v() {
        v[0] = 1;
        for (int i = 1; i < 39; ++i) v[i] = v[i - 1] * 10;
    }
};
constexpr Pow10Table POW10_U128;

// 10^n for 0 <= n <= 38.
constexpr U128 Pow10(int n) {
    return POW10_U128.v[n];
}

constexpr U128 U128_MAX = ~U128(0);

constexpr double POW10_DOUBLE[Decimal::MAX_SCALE + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

// 10^9 is the largest power of ten that fits 32 bits, so longer scalings go in steps of nine
// digits.
constexpr uint32_t POW10_U32[10] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// Unsigned integer of up to 320 bits in little-endian 32-bit limbs; n counts the used limbs.
// Big enough for a 96-bit coefficient times 10^56, the largest intermediate value below.
struct Wide {
    static constexpr int LIMBS = 10;
    uint32_t d[LIMBS] = {};
    int n = 0;
};

// Restores the rule that the top used limb is not zero. BitLength needs it because __builtin_clz
// is undefined for 0, and Compare because it looks at the limb counts first.
void Trim(Wide& w) {
    while (w.n > 0 && w.d[w.n - 1] == 0) --w.n;
}

// Zero becomes a number with no used limbs.
Wide FromU128(U128 v) {
    Wide w;
    while (v != 0) {
        w.d[w.n++] = static_cast<uint32_t>(v);
        v >>= 32;
    }
    return w;
}

// Reads at most the four lowest limbs, so a value of more than 128 bits would lose its top.
U128 ToU128(const Wide& w) {
    U128 v = 0;
    for (int i = std::min(w.n, 4) - 1; i >= 0; --i) v = (v << 32) | w.d[i];
    return v;
}

int BitLength(const Wide& w) {
    if (w.n == 0) return 0;
    // Two limbs with 5 in the upper one give 32 + 3 = 35 bits.
    return (w.n - 1) * 32 + (32 - __builtin_clz(w.d[w.n - 1]));
}

void MulSmall(Wide& w, uint32_t m) {
    uint64_t carry = 0;
    for (int i = 0; i < w.n; ++i) {
        // Cannot overflow: the largest product plus the largest carry is still below 2^64.
        uint64_t t = static_cast<uint64_t>(w.d[i]) * m + carry;
        w.d[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0) w.d[w.n++] = static_cast<uint32_t>(carry);
}

void MulPow10(Wide& w, int p) {
    // For p = 20 this multiplies by 10^9 twice, and the line below by 10^2.
    for (; p >= 9; p -= 9) MulSmall(w, POW10_U32[9]);
    if (p > 0) MulSmall(w, POW10_U32[p]);
}

// Divides in place; returns the remainder.
uint32_t DivSmall(Wide& w, uint32_t v) {
    uint64_t r = 0;
    for (int i = w.n - 1; i >= 0; --i) {
        // r is smaller than v, so each partial quotient fits one limb.
        uint64_t cur = (r << 32) | w.d[i];
        w.d[i] = static_cast<uint32_t>(cur / v);
        r = cur % v;
    }
    Trim(w);
    return static_cast<uint32_t>(r);
}

// Divides in place by 10^p; true when the remainder is not zero.
bool DivPow10(Wide& w, int p) {
    bool nonzero = false;
    // The remainder of the whole division is zero only if every step's remainder is zero, so
    // collecting them with "or" is enough.
    for (; p >= 9; p -= 9) nonzero |= DivSmall(w, POW10_U32[9]) != 0;
    if (p > 0) nonzero |= DivSmall(w, POW10_U32[p]) != 0;
    return nonzero;
}

// Divides in place by a divisor below 2^96 (so every partial remainder shifted by 32 bits still
// fits 128 bits); returns the remainder.
U128 DivMod(Wide& w, U128 divisor) {
    if (w.n <= 4) {
        U128 v = ToU128(w);
        w = FromU128(v / divisor);
        return v % divisor;
    }
    U128 r = 0;
    for (int i = w.n - 1; i >= 0; --i) {
        U128 cur = (r << 32) | w.d[i];
        w.d[i] = static_cast<uint32_t>(cur / divisor);
        r = cur % divisor;
    }
    Trim(w);
    return r;
}

Wide Mul(const Wide& a, const Wide& b) {
    Wide r;
    if (a.n == 0 || b.n == 0) return r;
    for (int i = 0; i < a.n; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < b.n; ++j) {
            // The largest product plus two full limbs is exactly 2^64 - 1, so t cannot overflow.
            uint64_t t = static_cast<uint64_t>(a.d[i]) * b.d[j] + r.d[i + j] + carry;
            r.d[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough, as no earlier row has reached this limb.
        r.d[i + b.n] = static_cast<uint32_t>(carry);
    }
    r.n = a.n + b.n;
    Trim(r);
    return r;
}

int Compare(const Wide& a, const Wide& b) {
    // Valid for trimmed numbers only: there, more limbs means a larger value.
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (int i = a.n - 1; i >= 0; --i) {
        if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
    }
    return 0;
}

Wide Add(const Wide& a, const Wide& b) {
    Wide r;
    uint64_t carry = 0;
    int n = std::max(a.n, b.n);
    for (int i = 0; i < n; ++i) {
        uint64_t t = carry;
        if (i < a.n) t += a.d[i];
        if (i < b.n) t += b.d[i];
        r.d[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    r.n = n;
    if (carry != 0) r.d[r.n++] = static_cast<uint32_t>(carry);
    return r;
}

// a - b for a >= b.
Wide Sub(const Wide& a, const Wide& b) {
    Wide r;
    int64_t borrow = 0;
    for (int i = 0; i < a.n; ++i) {
        int64_t t = static_cast<int64_t>(a.d[i]) - borrow - (i < b.n ? b.d[i] : 0);
        // A negative difference takes 2^32 from the next limb: 0 - 1 stores 4294967295 and borrows
        // 1.
        borrow = t < 0 ? 1 : 0;
        r.d[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
    r.n = a.n;
    Trim(r);
    return r;
}

void AddOne(Wide& w) {
    for (int i = 0; i < w.n; ++i) {
        // A limb that wraps to 0 passes the carry on. With no used limbs, or when all of them
        // wrap, the new top limb is 1.
        if (++w.d[i] != 0) return;
    }
    w.d[w.n++] = 1;
}

void ShiftLeft(Wide& w, int bits) {
    if (w.n == 0 || bits == 0) return;
    int limbs = bits / 32;
    int rest = bits % 32;
    // The extra limb takes the bits pushed out of the top one; Trim removes it again if it stays
    // zero. The size check counts it in either case.
    int n = w.n + limbs + 1;
    if (n > Wide::LIMBS) throw std::overflow_error("Decimal overflow");
    Wide r;
    for (int i = 0; i < w.n; ++i) {
        uint64_t v = static_cast<uint64_t>(w.d[i]) << rest;
        r.d[i + limbs] |= static_cast<uint32_t>(v);
        r.d[i + limbs + 1] |= static_cast<uint32_t>(v >> 32);
    }
    r.n = n;
    Trim(r);
    w = r;
}

// What the dropped part of a quotient was, relative to one unit of its last kept digit.
enum class Frac { ZERO, BELOW_HALF, HALF, ABOVE_HALF };

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
bool RoundsUp(Frac frac, bool odd) {
    return frac == Frac::ABOVE_HALF || (frac == Frac::HALF && odd);
}

Frac FracOf(U128 remainder, U128 divisor) {
    if (remainder == 0) return Frac::ZERO;
    U128 twice = remainder << 1;  // remainder < divisor < 2^96: no overflow
    if (twice < divisor) return Frac::BELOW_HALF;
    return twice == divisor ? Frac::HALF : Frac::ABOVE_HALF;
}

// Shifts right by `bits`, reporting the dropped bits as a fraction.
Frac ShiftRight(Wide& w, int bits) {
    if (bits <= 0) return Frac::ZERO;
    int length = BitLength(w);
    // Here the value is less than half a unit: 5 has three bits, and shifted by four it is 5/16.
    if (bits > length) {
        bool zero = w.n == 0;
        w = Wide();
        return zero ? Frac::ZERO : Frac::BELOW_HALF;
    }
    auto bit = [&](int i) { return (w.d[i / 32] >> (i % 32)) & 1u; };
    // The highest dropped bit is worth one half, and sticky tells whether any bit below it is set.
    // 22 shifted by 2 drops binary 10, so the result is 5 with HALF.
    bool half = bit(bits - 1) != 0;
    bool sticky = false;
    for (int i = 0; i < (bits - 1) / 32 && !sticky; ++i) sticky = w.d[i] != 0;
    int rest = (bits - 1) % 32;
    if (!sticky && rest > 0) sticky = (w.d[(bits - 1) / 32] & ((1u << rest) - 1)) != 0;
    int limbs = bits / 32;
    int shift = bits % 32;
    Wide r;
    for (int i = limbs; i < w.n; ++i) {
        uint64_t v = w.d[i];
        // Joining two neighbouring limbs brings in the low bits of the next one and also works for
        // a shift of 0.
        if (i + 1 < w.n) v |= static_cast<uint64_t>(w.d[i + 1]) << 32;
        r.d[i - limbs] = static_cast<uint32_t>(v >> shift);
    }
    r.n = w.n - limbs;
    Trim(r);
    w = r;
    if (!half) return sticky ? Frac::BELOW_HALF : Frac::ZERO;
    return sticky ? Frac::ABOVE_HALF : Frac::HALF;
}

// Drops `digits` decimal digits of n and rounds to nearest, ties to even; `frac` is the part
// already dropped below n's last digit.
Wide DropDigits(const Wide& n, int digits, Frac frac) {
    Wide q = n;
    if (digits > 0) {
        // The last dropped digit is split off separately, since a tie is a 5 with only zeros
        // behind it. Dropping two digits of 12250 gives 122, a tie that stays on the even digit,
        // while 12251 gives 123.
        bool sticky = frac != Frac::ZERO;
        if (digits > 1) sticky |= DivPow10(q, digits - 1);
        uint32_t last = DivSmall(q, 10);
        if (last > 5 || (last == 5 && sticky)) {
            frac = Frac::ABOVE_HALF;
        } else if (last == 5) {
            frac = Frac::HALF;
        } else {
            frac = (last == 0 && !sticky) ? Frac::ZERO : Frac::BELOW_HALF;
        }
    }
    // With digits = 0 the caller's frac alone decides the rounding.
    if (RoundsUp(frac, q.n > 0 && (q.d[0] & 1u) != 0)) AddOne(q);
    return q;
}

// Rounds n to the fewest dropped digits (at least minDigits) that make it fit 96 bits; returns
// how many digits were dropped.
int FitCoefficient(Wide& n, int minDigits, Frac frac) {
    int digits = minDigits;
    int length = BitLength(n);
    // A first guess that saves attempts. A bit is worth slightly more than 0.3 decimal digits, so
    // the guess does not drop too many: 150 bits start at 53 * 3 / 10 = 15 digits, and the loop
    // adds what is still needed.
    if (length > 97) digits = std::max(digits, (length - 97) * 3 / 10);
    for (;; ++digits) {
        // Each attempt starts from the unrounded n, because rounding twice can go wrong: 146 would
        // become 15 and then 2, while dropping two digits at once gives 1.
        Wide q = DropDigits(n, digits, frac);
        // Tested after rounding, since a carry can push a value that just fitted into a fourth
        // limb.
        if (q.n <= 3) {
            n = q;
            return digits;
        }
    }
}

U128 CoefficientOf(uint64_t lo, uint32_t hi) {
    return (static_cast<U128>(hi) << 64) | lo;
}

// floor(m * 2^e * 10^s) and the dropped fraction.
Wide ScaleBinary(uint64_t m, int e, int s, Frac& frac) {
    Wide n = FromU128(m);
    // The power of ten is multiplied in before the right shift, so bits are lost in one step only
    // and frac describes all of them.
    if (s >= 0) {
        MulPow10(n, s);
        if (e >= 0) {
            ShiftLeft(n, e);
            frac = Frac::ZERO;
        } else {
            frac = ShiftRight(n, -e);
        }
        return n;
    }
    if (e > 0) ShiftLeft(n, e);
    // Both divisions are joined into one divisor, which leaves a single remainder to judge.
    U128 divisor = Pow10(-s) << (e < 0 ? -e : 0);
    frac = FracOf(DivMod(n, divisor), divisor);
    return n;
}

}  // namespace

// Zero loses its sign here. The ordering looks at signs first and would otherwise put a negative
// zero below zero.
Decimal::Decimal(uint64_t lo, uint32_t hi, int scale, bool negative)
    : _lo(lo), _hi(hi), _scale(static_cast<uint8_t>(scale)), _negative(negative && (lo != 0 || hi != 0)) {}

namespace {

struct Rounded {
    U128 coefficient;
    int scale;
};

// Good for n up to 19, as 10^20 exceeds 64 bits.
constexpr uint64_t Pow10U64(int n) {
    uint64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

// ScaleBinary for the usual magnitudes, in 128 bits: false when they do not fit.
bool ScaleBinaryFast(uint64_t m, int e, int s, uint64_t& q, Frac& frac) {
    // With s up to 19 both factors fit 64 bits and the product 128, and the limits on e keep the
    // shift between 1 and 127.
    if (s < 0 || s > 19 || e >= 0 || e <= -128) return false;
    const U128 n = static_cast<U128>(m) * Pow10U64(s);
    const int k = -e;
    const U128 whole = n >> k;
    if ((whole >> 64) != 0) return false;
    q = static_cast<uint64_t>(whole);
    const bool half = ((n >> (k - 1)) & 1) != 0;
    const bool sticky = k > 1 && (n & ((U128(1) << (k - 1)) - 1)) != 0;
    frac = half ? (sticky ? Frac::ABOVE_HALF : Frac::HALF) : (sticky ? Frac::BELOW_HALF : Frac::ZERO);
    return true;
}

// The value m * 2^e (0 < m < 2^54) rounded to `digits` significant digits (fewer when the scale
// would pass 28), ties to even, trailing zeros dropped.
Rounded RoundBinary(uint64_t m, int e, int digits) {
    const int p = e + 63 - __builtin_clzll(m);  // 2^p <= value < 2^(p+1)
    if (p < -97) return {0, 0};                 // below 2^-96: under a tenth of 10^-28
    if (p >= 96) throw std::overflow_error("Decimal overflow");
    // floor(p * log10(2)) is at most one below the value's decade; the loop corrects the scale.
    const int decade = (p * 78913) >> 18;
    // Picks the scale that should leave `digits` digits before the point. For 0.1f, p is -4 and
    // decade -2, so s starts at 8; q = 10000000 has eight digits, s drops to 7, q becomes 1000000,
    // and removing the zeros leaves 1 at scale 1.
    int s = std::min(digits - 1 - decade, Decimal::MAX_SCALE);
    const uint64_t low = Pow10U64(digits - 1);
    const uint64_t high = Pow10U64(digits);
    Frac frac = Frac::ZERO;
    uint64_t q = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!ScaleBinaryFast(m, e, s, q, frac)) q = static_cast<uint64_t>(ToU128(ScaleBinary(m, e, s, frac)));
        if (q >= high) {
            // One digit too many or too few moves the scale by one and scales m afresh. At scale
            // 28 a shorter q is accepted.
            --s;
        } else if (q < low && s < Decimal::MAX_SCALE) {
            ++s;
        } else {
            break;
        }
    }
    // Rounding 9999999 up gives 10000000, one digit more than wanted; for a positive scale the
    // loop below strips the zeros.
    if (RoundsUp(frac, (q & 1) != 0)) ++q;
    // Scales below 0 are not stored, so zeros are filled in instead: the double 1e20 arrives as q
    // = 10^14 with s = -6 and leaves as 10^20 at scale 0.
    if (s < 0) {
        U128 c = static_cast<U128>(q) * Pow10(-s);
        if (c >= TWO_96) throw std::overflow_error("Decimal overflow");
        return {c, 0};
    }
    while (s > 0 && q % 10 == 0) {
        q /= 10;
        --s;
    }
    return {q, s};
}

}  // namespace

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal overflow");
    // Also catches negative zero, and keeps m = 0 away from RoundBinary, where counting leading
    // zeros would be undefined.
    if (value == 0.0f) return Decimal();
    const auto bits = engine::BitCast<uint32_t>(value);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF);
    const uint64_t fraction = bits & 0x7FFFFF;
    // Normal numbers have an implied top bit, subnormal ones do not. 1.0f has exponent 127, so m =
    // 2^23 and the power of two is 127 - 150 = -23.
    const uint64_t m = exponent == 0 ? fraction : (fraction | 0x800000);
    Rounded r = RoundBinary(m, exponent == 0 ? -149 : exponent - 150, 7);
    return Decimal(static_cast<uint64_t>(r.coefficient), static_cast<uint32_t>(r.coefficient >> 64), r.scale,
                   value < 0.0f);
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw std::overflow_error("Decimal overflow");
    if (value == 0.0) return Decimal();
    const auto bits = engine::BitCast<uint64_t>(value);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    // As in FromFloat, with 52 fraction bits: 0.5 has exponent 1022, which gives m = 2^52 and a
    // power of 1022 - 1075 = -53.
    const uint64_t m = exponent == 0 ? fraction : (fraction | (uint64_t(1) << 52));
    Rounded r = RoundBinary(m, exponent == 0 ? -1074 : exponent - 1075, 15);
    return Decimal(static_cast<uint64_t>(r.coefficient), static_cast<uint32_t>(r.coefficient >> 64), r.scale,
                   value < 0.0);
}

double Decimal::ToDouble() const {
    // The factor for _hi is 2^64. Coefficients beyond 2^53 may already be rounded before the
    // division, so the order of these steps is part of the result.
    double v =
        (static_cast<double>(_lo) + static_cast<double>(_hi) * 18446744073709551616.0) / POW10_DOUBLE[_scale];
    return _negative ? -v : v;
}

std::string Decimal::ToString() const {
    U128 c = CoefficientOf(_lo, _hi);
    std::string digits;
    // Digits are collected from the lowest up, at least one even for zero, and padded until one
    // stands before the point. Coefficient 5 at scale 2 becomes "500", reversed "005", and then
    // "0.05".
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(c % 10)));
        c /= 10;
    } while (c != 0);
    while (static_cast<int>(digits.size()) <= _scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (_scale > 0) digits.insert(digits.end() - _scale, '.');
    return _negative ? "-" + digits : digits;
}

namespace {

// The two coefficients brought to the larger scale.
void Align(const Wide& a, int sa, const Wide& b, int sb, Wide& outA, Wide& outB) {
    outA = a;
    outB = b;
    // At most one side grows, by up to 10^28, which keeps a 96-bit coefficient within six limbs.
    if (sa < sb) MulPow10(outA, sb - sa);
    if (sb < sa) MulPow10(outB, sa - sb);
}

}  // namespace

Decimal operator-(const Decimal& a, const Decimal& b) {
    int scale = std::max(a._scale, b._scale);
    // Subtracts by adding b with its sign turned: equal signs add the magnitudes, otherwise the
    // smaller is taken from the larger, whose sign wins. 1.5 - 0.25 aligns to 150 and 25 and gives
    // 125 at scale 2.
    const bool bNegative = !b._negative;
    if (a._hi == 0 && b._hi == 0 && scale - a._scale <= 18 && scale - b._scale <= 18) {
        // Both aligned coefficients stay below 2^124: exact in 128 bits.
        const U128 x = static_cast<U128>(a._lo) * Pow10(scale - a._scale);
        const U128 y = static_cast<U128>(b._lo) * Pow10(scale - b._scale);
        bool negative = a._negative;
        U128 c;
        if (a._negative == bNegative) {
            c = x + y;
        } else if (x >= y) {
            c = x - y;
        } else {
            c = y - x;
            negative = bNegative;
        }
        // A larger sum is not an error yet; the path below may still fit it by giving up decimals.
        if (c < TWO_96)
            return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale, negative);
    }
    Wide x, y;
    Align(FromU128(CoefficientOf(a._lo, a._hi)), a._scale, FromU128(CoefficientOf(b._lo, b._hi)), b._scale, x,
          y);
    Wide sum;
    bool negative = a._negative;
    if (a._negative == bNegative) {
        sum = Add(x, y);
    } else if (Compare(x, y) >= 0) {
        sum = Sub(x, y);
    } else {
        sum = Sub(y, x);
        negative = bNegative;
    }
    scale -= FitCoefficient(sum, 0, Frac::ZERO);
    // A negative scale means that digits before the decimal point would have to go.
    if (scale < 0) throw std::overflow_error("Decimal overflow");
    U128 c = ToU128(sum);
    return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale, negative);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    int scale = a._scale + b._scale;
    const bool negative = a._negative != b._negative;
    // Two 64-bit coefficients multiply exactly in 128 bits. Zeros at the end are kept: 1.5 * 0.20
    // is 300 at scale 3.
    if (a._hi == 0 && b._hi == 0 && scale <= Decimal::MAX_SCALE) {
        const U128 c = static_cast<U128>(a._lo) * b._lo;
        if (c < TWO_96)
            return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale, negative);
    }
    Wide product = Mul(FromU128(CoefficientOf(a._lo, a._hi)), FromU128(CoefficientOf(b._lo, b._hi)));
    // Scales above 28 force digits out even when the product is small: a sum of 40 drops at least
    // 12.
    scale -= FitCoefficient(product, std::max(0, scale - Decimal::MAX_SCALE), Frac::ZERO);
    if (scale < 0) throw std::overflow_error("Decimal overflow");
    U128 c = ToU128(product);
    return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale,
                   a._negative != b._negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    U128 divisor = CoefficientOf(b._lo, b._hi);
    if (divisor == 0) throw std::domain_error("Decimal division by zero");
    bool negative = a._negative != b._negative;
    // The scale that dividing the bare coefficients gives. 6.00 / 2.0 is 600 / 20 = 30 at scale 1,
    // while 1 / 0.25 has natural scale -2, so the dividend is first multiplied by 100 and gives 4
    // at scale 0.
    int natural = a._scale - b._scale;
    // Exact at the natural scale (never below 0): keep that scale.
    int exactScale = std::max(natural, 0);
    const U128 dividend = CoefficientOf(a._lo, a._hi);
    const int widen = Decimal::MAX_SCALE - natural;
    // Keeps the index inside the power table and the product inside 128 bits. The smaller scaling
    // for n0 is covered too, as exactScale is at most 28.
    if (widen <= 38 && dividend <= U128_MAX / Pow10(widen)) {
        // The same steps in 128 bits.
        const U128 n0 = dividend * Pow10(exactScale - natural);
        if (n0 % divisor == 0) {
            const U128 c = n0 / divisor;
            if (c < TWO_96) {
                return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), exactScale,
                               negative);
            }
        } else {
            const U128 n = dividend * Pow10(widen);
            U128 c = n / divisor;
            if (RoundsUp(FracOf(n - c * divisor, divisor), (c & 1) != 0)) ++c;
            if (c < TWO_96) {
                int scale = Decimal::MAX_SCALE;
                // A quotient that ends only at a finer scale gets its short form here: 1 / 8 is
                // computed with 28 decimals and comes back as 125 at scale 3.
                while (scale > 0 && c % 10 == 0) {
                    c /= 10;
                    --scale;
                }
                return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale, negative);
            }
        }
    }
    Wide quotient = FromU128(CoefficientOf(a._lo, a._hi));
    MulPow10(quotient, exactScale - natural);
    if (DivMod(quotient, divisor) == 0) {
        // Can happen only at scale 0, since with a natural scale of 0 or more the quotient is no
        // larger than the dividend. So there are no decimals left to drop.
        if (quotient.n > 3) throw std::overflow_error("Decimal overflow");
        U128 c = ToU128(quotient);
        return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), exactScale, negative);
    }
    // Otherwise as many digits as fit, rounded, then without trailing zeros.
    quotient = FromU128(CoefficientOf(a._lo, a._hi));
    MulPow10(quotient, Decimal::MAX_SCALE - natural);
    // The remainder goes on as frac, so a dropped 5 with something behind it counts as above half
    // and not as a tie.
    Frac frac = FracOf(DivMod(quotient, divisor), divisor);
    int scale = Decimal::MAX_SCALE - FitCoefficient(quotient, 0, frac);
    if (scale < 0) throw std::overflow_error("Decimal overflow");
    U128 c = ToU128(quotient);
    while (scale > 0 && c % 10 == 0) {
        c /= 10;
        --scale;
    }
    return Decimal(static_cast<uint64_t>(c), static_cast<uint32_t>(c >> 64), scale, negative);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Enough for opposite signs, because zero is never negative.
    if (a._negative != b._negative)
        return a._negative ? std::strong_ordering::less : std::strong_ordering::greater;
    int cmp;
    if (a._scale == b._scale) {
        U128 x = CoefficientOf(a._lo, a._hi);
        U128 y = CoefficientOf(b._lo, b._hi);
        cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        Wide x, y;
        Align(FromU128(CoefficientOf(a._lo, a._hi)), a._scale, FromU128(CoefficientOf(b._lo, b._hi)),
              b._scale, x, y);
        cmp = Compare(x, y);
    }
    // The magnitudes were compared, and for two negative numbers the order is reversed: -2 is less
    // than -1.
    if (a._negative) cmp = -cmp;
    return cmp < 0 ? std::strong_ordering::less
                   : (cmp > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

bool operator==(const Decimal& a, const Decimal& b) {
    // Compares values and not fields, so 1.0 equals 1.00 although coefficient and scale differ.
    return (a <=> b) == std::strong_ordering::equal;
}

}  // namespace TolkLib::Utils

/*
 * Works out a segment's slope, intercept and bounds once, at construction, and finds where two
 * segments or lines meet. GetItPoint goes from the special cases to the general one: segments
 * shrunk to a point, then equal slopes, then two lines that cross. It compares slopes and
 * intercepts with ==, which relies on the constructor deriving them in decimal. Changing p1 or p2
 * afterwards leaves the derived fields stale.
 */
#include "game/rules/Line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/rules/Decimal.h"

namespace TolkLib::Utils {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// The "no point" result; it must be tested with CheckInvalid, since NaN is not equal to itself.
const engine::Vec2 NaN{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

float SqrDistance(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// decimal(a) <= decimal(b), both rounded to 15 significant digits. Rounding is monotonic, so
// the doubles decide unless a > b by less than one rounding step of their magnitude.
bool DecimalLessEqual(double a, double b) {
    if (a <= b) return true;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // A gap this wide cannot vanish in rounding to 15 digits; the small constant keeps a margin
    // near zero.
    if (a - b > 1e-13 * std::max(std::fabs(a), std::fabs(b)) + 1e-28) return false;
    try {
        return Decimal::FromDouble(a) <= Decimal::FromDouble(b);
    } catch (const std::overflow_error&) {
        return false;
    }
}

bool DecimalInRange(double lo, double v, double hi) {
    return DecimalLessEqual(lo, v) && DecimalLessEqual(v, hi);
}

}  // namespace

Line::Line(engine::Vec2 a, engine::Vec2 c) : p1(a), p2(c) {
    try {
        Decimal dx = Decimal::FromFloat(p2.x) - Decimal::FromFloat(p1.x);
        Decimal dy = Decimal::FromFloat(p2.y) - Decimal::FromFloat(p1.y);
        k = dx.IsZero() ? INF : (dy / dx).ToDouble();
        // An infinite slope has no decimal form, so the intercept of a vertical line comes from
        // doubles.
        if (std::isinf(k)) {
            b = static_cast<double>(p1.y) - k * static_cast<double>(p1.x);
        } else {
            // For (1,1)-(3,2) the slope is 0.5 and this gives 0.5, the same pair as for
            // (3,2)-(5,3) further along the line.
            b = (Decimal::FromFloat(p1.y) - Decimal::FromDouble(k) * Decimal::FromFloat(p1.x)).ToDouble();
        }
    } catch (const std::overflow_error&) {
        // Beyond the decimal range (or NaN): no exact answer exists, plain doubles keep it sane.
        double dx = static_cast<double>(p2.x) - static_cast<double>(p1.x);
        k = dx == 0.0 ? INF : (static_cast<double>(p2.y) - static_cast<double>(p1.y)) / dx;
        b = static_cast<double>(p1.y) - k * static_cast<double>(p1.x);
    }
    bigX = std::max(p1.x, p2.x);
    minX = std::min(p1.x, p2.x);
    bigY = std::max(p1.y, p2.y);
    minY = std::min(p1.y, p2.y);
    float qx = p1.x - p2.x;
    float qy = p1.y - p2.y;
    if (qx > 0.0f) {
        quadrant = qy > 0.0f ? 3 : 2;
    } else {
        quadrant = qy > 0.0f ? 4 : 1;
    }
}

bool Line::IsPoint() const {
    return SqrDistance(p1, p2) < POINT_TOLERANCE;
}

double Line::GetFy(double x) const {
    if (std::isinf(k)) return INF;
    if (k != 0.0) return k * x + b;
    return p1.y;
}

double Line::GetFx(double y) const {
    if (std::isinf(k)) return p1.x;
    if (k != 0.0) return (y - b) / k;
    return INF;
}

float Line::GetDistance(engine::Vec2 point) const {
    if (std::isinf(k)) return std::fabs(p1.x - point.x);
    if (k == 0.0) return std::fabs(p1.y - point.y);
    double d = std::fabs(static_cast<double>(point.y) - k * static_cast<double>(point.x) - b) /
               std::sqrt(k * k + 1.0);
    return static_cast<float>(d);
}

bool Line::IsInRange(double x, double y) const {
    // Tests the bounding box only, not whether the point is on the line.
    return minX <= x && x <= bigX && minY <= y && y <= bigY;
}

bool Line::CheckInvalid(engine::Vec2 point) {
    return std::isnan(point.x) || std::isnan(point.y);
}

engine::Vec2 Line::GetItPoint(const Line& target, bool needCut) const {
    const Line& a = *this;
    const Line& t = target;
    // The box both segments share; a low side above its high side means they cannot meet.
    const double xHi = std::min(a.bigX, t.bigX);
    const double yHi = std::min(a.bigY, t.bigY);
    const double xLo = std::max(std::min(a.p1.x, a.p2.x), std::min(t.p1.x, t.p2.x));
    const double yLo = std::max(std::min(a.p1.y, a.p2.y), std::min(t.p1.y, t.p2.y));

    // A segment shrunk to a point has no usable slope, so it is settled before k is compared.
    const bool aPoint = a.IsPoint();
    const bool tPoint = t.IsPoint();
    if (aPoint && tPoint) return SqrDistance(a.p1, t.p1) < POINT_TOLERANCE ? a.p1 : NaN;
    if (aPoint || tPoint) {
        const Line& l = aPoint ? t : a;
        const engine::Vec2 p = aPoint ? a.p1 : t.p1;
        if (!(l.minX <= p.x && p.x <= l.bigX && l.minY <= p.y && p.y <= l.bigY)) return NaN;
        // The box test is enough for horizontal and vertical segments; a sloped one must also pass
        // exactly through the point.
        if (!std::isinf(l.k) && l.k != 0.0 && l.GetFy(p.x) != p.y) return NaN;
        return p;
    }

    if (a.k == t.k) {
        if (a.k == 0.0) {
            if (!needCut) return a.p1.y == t.p1.y ? a.p1 : NaN;
            if (a.p1.y != t.p1.y || t.minX > a.bigX || a.minX > t.bigX) return NaN;
            // f starts first. For x from 1 to 3 and from 2 to 5 the point lies halfway between the
            // end of f and the start of s, at 2.5.
            const Line& f = a.minX < t.minX ? a : t;
            const Line& s = a.minX < t.minX ? t : a;
            double x = (f.bigX + s.minX) / 2.0;
            return {static_cast<float>(x), static_cast<float>(s.GetFy(x))};
        }
        if (std::isinf(a.k)) {
            if (!needCut) return a.p1.x == t.p1.x ? a.p1 : NaN;
            if (a.p1.x != t.p1.x || t.minY > a.bigY || a.minY > t.bigY) return NaN;
            const Line& f = a.minY < t.minY ? a : t;
            const Line& s = a.minY < t.minY ? t : a;
            double y = (f.bigY + s.minY) / 2.0;
            return {static_cast<float>(s.GetFx(y)), static_cast<float>(y)};
        }
        if (a.b != t.b) return NaN;
        if (!needCut) return a.p1;
        const Line& f = a.minY < t.minY ? a : t;
        const Line& s = a.minY < t.minY ? t : a;
        double yMid = (f.bigY + s.minY) / 2.0;
        double xMid = s.GetFx(yMid);
        // When one segment contains the other the midpoint can miss the shared part, so the ends
        // are tried next.
        const engine::Vec2 candidates[] = {
            {static_cast<float>(xMid), static_cast<float>(yMid)}, a.p1, a.p2, t.p1, t.p2};
        for (engine::Vec2 c : candidates) {
            if (xLo <= c.x && c.x <= xHi && yLo <= c.y && c.y <= yHi) return c;
        }
        // No candidate lies in the overlap: the general case below finds none (0/0).
    }

    double x;
    double y;
    // Both cannot be vertical here, as equal infinite slopes were handled above. A vertical line
    // gives x directly, since its b cannot be used.
    if (std::isinf(a.k)) {
        x = a.p1.x;
        y = t.k * x + t.b;
    } else if (std::isinf(t.k)) {
        x = t.p1.x;
        y = a.k * x + a.b;
    } else {
        x = (t.b - a.b) / (a.k - t.k);
        y = a.b + a.k * x;
    }
    if (!needCut) return {static_cast<float>(x), static_cast<float>(y)};
    if (!std::isfinite(x) || !std::isfinite(y)) return NaN;
    // Decimal rounding lets a touch at an end count: x = 3.0000000000000004 against a limit of 3
    // still passes.
    if (DecimalInRange(xLo, x, xHi) && DecimalInRange(yLo, y, yHi)) {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    return NaN;
}

}  // namespace TolkLib::Utils

#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace TolkLib::Utils {

// A segment with its slope and intercept. The slope and intercept are computed in decimal
// arithmetic so that segments on one straight line get exactly equal values, which the exact
// comparisons of the rope rules depend on. Every single-precision step stays in float.
class Line {
public:
    Line() = default;
    Line(engine::Vec2 p1, engine::Vec2 p2);

    engine::Vec2 p1;
    engine::Vec2 p2;
    double k = 0.0;  // dy/dx; +infinity when vertical
    double b = 0.0;  // y = k*x + b; for a vertical line p1.y - k*p1.x (infinite or NaN)
    double bigX = 0.0;
    double bigY = 0.0;
    double minX = 0.0;
    double minY = 0.0;
    int32_t quadrant = 1;  // direction class of p1 seen from p2

    bool IsPoint() const;
    double GetFy(double x) const;
    double GetFx(double y) const;
    // Distance from the point to the infinite line.
    float GetDistance(engine::Vec2 point) const;
    bool IsInRange(double x, double y) const;
    // Intersection with target, as segments (touching counts) or, without needCut, as infinite
    // lines; (NaN, NaN) when there is none.
    engine::Vec2 GetItPoint(const Line& target, bool needCut = true) const;

    // True when the point is the "no point" result.
    static bool CheckInvalid(engine::Vec2 point);

    // The squared distance under which two points count as one.
    static constexpr float POINT_TOLERANCE = 9.99999944e-11f;
};

}  // namespace TolkLib::Utils

/*
 * Stores a box as center and size, and derives its corners from them when asked.
 */
#pragma once

#include <algorithm>

#include "engine/core/Vec3.h"

namespace engine {

// Axis-aligned box in world (or a given) space, as center and size.
struct Bounds {
    Vec3 center{};
    Vec3 size{};

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size_) : center(center_), size(size_) {}
    static constexpr Bounds MinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }

    // Grows the box just enough to hold p. On one axis, center 0 and size 2 with p at 3 give -1 to
    // 3, so center 1 and size 4. A box of size zero still counts its center as contained.
    void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = MinMax(lo, hi);
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine

/*
 * Stores a rectangle as one corner plus a size and derives the far edges on demand, so changing x
 * or y moves the whole rectangle and keeps its size.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    // The corners are not sorted: (2, 3, 10, 7) gives width 8 and height 4, but xmin above xmax
    // gives a negative width, and Contains is then false for every point.
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict comparisons, so spans 0..10 and 10..20 that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

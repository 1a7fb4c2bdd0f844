/*
 * Extends the 2D arithmetic with a third component that is treated just like x and y. Conversion
 * from Vec2 is implicit and sets z to 0, while going back takes an explicit xy(), which drops z.
 */
#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 3D vector of floats. Transforms are 2D; z carries depth and the z rotation angle.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit so a 2D point can be assigned to a position (z = 0), as engines usually allow.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    // z counts towards the length: (3, 4, 12) is 13 long although its xy() is only 5. For
    // distances within the 2D plane, take xy() first.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float m = Magnitude();
        // As in Vec2, a length of 1e-5 or less gives the zero vector instead of a division by
        // almost nothing.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        // t is held to 0..1. Components are blended as plain numbers, so an angle going from 350
        // to 10 passes through 180 at t = 0.5 rather than wrapping past 360.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace engine

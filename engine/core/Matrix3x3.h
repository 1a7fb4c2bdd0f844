#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// 2D affine transform as a 3x3 matrix, row-major, acting on column vectors (x, y, 1).
// The last row is always (0, 0, 1).
struct Matrix3x3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3x3 Identity() { return {}; }
    static Matrix3x3 Translate(Vec2 t);
    static Matrix3x3 Rotate(float degrees);
    static Matrix3x3 Scale(Vec2 s);
    // Translate * Rotate * Scale.
    static Matrix3x3 TRS(Vec2 translation, float degrees, Vec2 scale);

    Matrix3x3 operator*(const Matrix3x3& o) const;
    Vec2 MultiplyPoint(Vec2 p) const;
    Vec2 MultiplyVector(Vec2 v) const;
    float Determinant() const;
    // Identity when the matrix is singular (a zero scale).
    Matrix3x3 Inverse() const;

    bool operator==(const Matrix3x3& o) const;
};

}  // namespace engine

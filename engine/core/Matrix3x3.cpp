/*
 * Builds and combines 2D affine transforms, starting from the identity and filling only the top
 * two rows. In a product the right-hand matrix acts first. Points take the translation column;
 * vectors leave it out.
 */
#include "engine/core/Matrix3x3.h"

#include <cmath>

namespace engine {

Matrix3x3 Matrix3x3::Translate(Vec2 t) {
    Matrix3x3 r;
    r.m[0][2] = t.x;
    r.m[1][2] = t.y;
    return r;
}

// Quarter turns are exact, so axis-aligned layouts stay free of rounding noise.
static void CosSin(float degrees, float& c, float& s) {
    float turns = degrees / 90.0f;
    // The size limit keeps the int cast in range and also turns away infinity, which equals its
    // own floor.
    if (turns == std::floor(turns) && std::fabs(turns) < 1e6f) {
        static const float COS[4] = {1, 0, -1, 0};
        static const float SIN[4] = {0, 1, 0, -1};
        // The second modulo makes negative turns positive: -90 degrees is -1 turn, giving q = 3,
        // so cosine 0 and sine -1.
        int q = ((int(turns) % 4) + 4) % 4;
        c = COS[q];
        s = SIN[q];
        return;
    }
    float rad = degrees * 3.14159265358979323846f / 180.0f;
    c = std::cos(rad);
    s = std::sin(rad);
}

Matrix3x3 Matrix3x3::Rotate(float degrees) {
    float c, s;
    CosSin(degrees, c, s);
    Matrix3x3 r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

Matrix3x3 Matrix3x3::Scale(Vec2 s) {
    Matrix3x3 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    return r;
}

// The product written out. With t (10, 0), 90 degrees and s (2, 1), the point (1, 0) scales to (2,
// 0), turns to (0, 2) and moves to (10, 2).
Matrix3x3 Matrix3x3::TRS(Vec2 t, float degrees, Vec2 s) {
    float c, sn;
    CosSin(degrees, c, sn);
    Matrix3x3 r;
    r.m[0][0] = c * s.x;
    r.m[0][1] = -sn * s.y;
    r.m[0][2] = t.x;
    r.m[1][0] = sn * s.x;
    r.m[1][1] = c * s.y;
    r.m[1][2] = t.y;
    return r;
}

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& o) const {
    Matrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Vec2 Matrix3x3::MultiplyPoint(Vec2 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
}

Vec2 Matrix3x3::MultiplyVector(Vec2 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y};
}

float Matrix3x3::Determinant() const {
    return m[0][0] * m[1][1] - m[0][1] * m[1][0];
}

// Inverts the 2x2 part, then carries the negated translation through it. Scale 2 with translation
// (6, 0) gives scale 0.5 and translation (-3, 0), so 1 maps to 8 and back to 1.
Matrix3x3 Matrix3x3::Inverse() const {
    float det = Determinant();
    if (det == 0.0f) return {};
    float inv = 1.0f / det;
    Matrix3x3 r;
    r.m[0][0] = m[1][1] * inv;
    r.m[0][1] = -m[0][1] * inv;
    r.m[1][0] = -m[1][0] * inv;
    r.m[1][1] = m[0][0] * inv;
    r.m[0][2] = -(r.m[0][0] * m[0][2] + r.m[0][1] * m[1][2]);
    r.m[1][2] = -(r.m[1][0] * m[0][2] + r.m[1][1] * m[1][2]);
    return r;
}

bool Matrix3x3::operator==(const Matrix3x3& o) const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != o.m[i][j]) return false;
    return true;
}

}  // namespace engine

/*
 * Turns one closed path into convex polygons for the collider. SetPath stores the points as given
 * and runs Decompose, which cleans a copy of them and refills _pieces. BuildShapes later hands out
 * copies of those pieces with the offset added. A rejected path leaves _pieces empty, while path()
 * still returns the points that were set.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Box2D's default limit on the vertices of one polygon.
constexpr int MAX_CONVEX_POINTS = 8;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points and 0 for an empty path.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Needs a, b, c counter-clockwise; a point on the border counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Proper crossing of segments ab and cd (touching ends do not count).
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

bool IsSimple(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t k = i + 2; k < n; ++k) {
            // The first and last edges share p[0], so they are neighbours like i and i + 1.
            if (i == 0 && k == n - 1) continue;
            if (Crosses(p[i], p[(i + 1) % n], p[k], p[(k + 1) % n])) return false;
        }
    return true;
}

}  // namespace

void PolygonCollider2D::SetPath(int index, const std::vector<Vec2>& points) {
    if (index != 0) {
        Log::Write("PolygonCollider2D : only path 0 exists, path " + std::to_string(index) + " ignored");
        return;
    }
    _path = points;
    Decompose();
}

void PolygonCollider2D::BuildShapes(std::vector<Shape>& out) const {
    for (const Shape& piece : _pieces) {
        Shape s = piece;
        // Shifts the copy, so repeated calls do not add the offset up.
        for (Vec2& p : s.points) p += offset;
        out.push_back(std::move(s));
    }
}

// Counter-clockwise, without repeated or collinear points; a convex path of up to 8 points is
// one piece, anything else is cut into triangles by ear clipping.
void PolygonCollider2D::Decompose() {
    // Cleared first so that an early return leaves no pieces of the previous path.
    _pieces.clear();
    std::vector<Vec2> p;
    for (Vec2 v : _path)
        if (p.empty() || v != p.back()) p.push_back(v);
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    // The corner tests below take a positive Cross as a convex corner, which holds only
    // counter-clockwise.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    for (size_t i = 0; p.size() >= 3 && i < p.size();) {
        Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
        if (Cross(prev, p[i], next) == 0.0f) {
            p.erase(p.begin() + long(i));
            // Removing a point gives its neighbours new corners, so the scan starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    std::string owner = gameObject() ? gameObject()->name : std::string("?");
    if (p.size() < 3) {
        Log::Write("PolygonCollider2D on " + owner + " : path has no area, ignored");
        return;
    }

    bool convex = p.size() <= MAX_CONVEX_POINTS;
    for (size_t i = 0; convex && i < p.size(); ++i)
        convex = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) > 0.0f;
    if (convex) {
        _pieces.push_back(Shape{false, {}, 0.0f, p});
        return;
    }

    std::vector<Vec2> ring = p;
    bool simple = IsSimple(p);
    // Each pass cuts off one ear, a convex corner whose triangle holds no other ring point. A
    // concave path of 4 points loses one ear and ends as two triangles.
    while (simple && ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !InTriangle(ring[k], a, b, c);
            }
            if (!empty) continue;
            _pieces.push_back(Shape{false, {}, 0.0f, {a, b, c}});
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        // A pass without an ear ends the loop and discards the pieces cut so far.
        simple = clipped;
    }
    if (!simple) {
        Log::Write("PolygonCollider2D on " + owner + " : path crosses itself, ignored");
        _pieces.clear();
        return;
    }
    // Clipping can leave the last three points in line; such a triangle has no area and is
    // skipped.
    if (Cross(ring[0], ring[1], ring[2]) > 0.0f) _pieces.push_back(Shape{false, {}, 0.0f, ring});
}

}  // namespace engine

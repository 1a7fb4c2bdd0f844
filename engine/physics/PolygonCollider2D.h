#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One closed path of points in the object's local space, convex or not (a concave path is cut
// into triangles). A path that is degenerate or crosses itself gives no shape and one log line.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return 1; }
    // Only path 0 exists; another index is ignored with a log line.
    void SetPath(int index, const std::vector<Vec2>& points);
    const std::vector<Vec2>& path() const { return _path; }

protected:
    void BuildShapes(std::vector<Shape>& out) const override;

private:
    void Decompose();

    std::vector<Vec2> _path;
    std::vector<Shape> _pieces;  // convex parts of _path, rebuilt when the path changes
};

}  // namespace engine

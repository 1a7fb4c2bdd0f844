#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// Triangles built in code: vertex positions, optional per-vertex colours and texture
// coordinates (missing ones default to white and (0, 0)), and index triples. Triangles with
// an index outside the vertex list are skipped when drawing.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<int> triangles;

    void Clear();
};

}  // namespace engine

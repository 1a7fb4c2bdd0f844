#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Mesh.h"

namespace engine {

// Collects a UI graphic's vertices and triangles, in the graphic's local space (pivot at the
// origin), while it builds its mesh.
class VertexHelper {
public:
    explicit VertexHelper(Mesh& mesh) : _mesh(mesh) {}

    void Clear() { _mesh.Clear(); }
    int currentVertCount() const { return int(_mesh.vertices.size()); }
    int currentIndexCount() const { return int(_mesh.triangles.size()); }
    void AddVert(Vec3 position, Color color, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // A rectangle with uv spanning `uv` (u right, v up).
    void AddRect(Rect rect, Color color, Rect uv = Rect(0, 0, 1, 1));

private:
    Mesh& _mesh;
};

}  // namespace engine

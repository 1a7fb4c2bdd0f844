/*
 * Empties the four arrays together, so no index outlives its vertex.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
}

}  // namespace engine

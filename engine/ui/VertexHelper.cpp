#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddVert(Vec3 position, Color color, Vec2 uv) {
    _mesh.vertices.push_back(position);
    _mesh.colors.push_back(color);
    _mesh.uv.push_back(uv);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    _mesh.triangles.push_back(a);
    _mesh.triangles.push_back(b);
    _mesh.triangles.push_back(c);
}

void VertexHelper::AddRect(Rect r, Color color, Rect uv) {
    // Top-left, top-right, bottom-right, bottom-left: SDL's software renderer recognises this
    // order as a rectangle and blits it instead of rasterising two triangles.
    int base = currentVertCount();
    AddVert({r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()});
    AddVert({r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMax()});
    AddVert({r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()});
    AddVert({r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMin()});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

}  // namespace engine

/*
 * Sends a mesh's vertices and index triples to the draw list, moved to screen space and tinted by
 * the material. Bounds are taken from the same vertices in world space, flattened to z = 0.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    Matrix3x3 m = transform()->localToWorldMatrix();
    // An absent or empty mesh still has a place: a zero-size box at the object's position.
    if (!mesh || mesh->vertices.empty()) return Bounds(transform()->position(), {});
    Vec2 p0 = m.MultiplyPoint(mesh->vertices[0].xy());
    Bounds b({p0.x, p0.y, 0.f}, {});
    for (const Vec3& v : mesh->vertices) {
        Vec2 w = m.MultiplyPoint(v.xy());
        b.Encapsulate({w.x, w.y, 0.f});
    }
    return b;
}

void MeshRenderer::Draw(const RenderContext& context) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
    Matrix3x3 m = context.worldToScreen * transform()->localToWorldMatrix();
    Texture* texture = sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr;
    // Mesh texture coordinates carry no pixel size: vector art is rasterised at its own size.
    BeginCommand(context, texture, 1.0f);
    DrawList& dl = *context.drawList;
    Color tint = materialColor();
    const size_t n = mesh->vertices.size();
    // Every vertex is added, even an unused one, so the mesh's own indices stay right for the
    // triangles below.
    for (size_t i = 0; i < n; ++i) {
        Color c = i < mesh->colors.size() ? mesh->colors[i] * tint : tint;
        Vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vec2{};
        dl.AddVertex(m.MultiplyPoint(mesh->vertices[i].xy()), c, uv);
    }
    // An incomplete last triple is ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        int a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        dl.AddTriangle(std::uint32_t(a), std::uint32_t(b), std::uint32_t(c));
    }
}

}  // namespace engine

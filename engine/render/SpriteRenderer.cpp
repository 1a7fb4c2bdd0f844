#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Scale of a 2D matrix along its longer axis.
float MaxAxisScale(const Matrix3x3& m) {
    float sx = std::hypot(m.m[0][0], m.m[1][0]);
    float sy = std::hypot(m.m[0][1], m.m[1][1]);
    return std::max(sx, sy);
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), {});
    Vec2 lo = -sprite->pivot / sprite->pixelsPerUnit;
    Vec2 hi = lo + sprite->size();
    Matrix3x3 m = transform()->localToWorldMatrix();
    Vec2 corners[4] = {m.MultiplyPoint(lo), m.MultiplyPoint({hi.x, lo.y}), m.MultiplyPoint(hi),
                       m.MultiplyPoint({lo.x, hi.y})};
    float z = transform()->position().z;
    Bounds b(Vec3(corners[0].x, corners[0].y, z), {});
    for (auto& c : corners) b.Encapsulate({c.x, c.y, z});
    return b;
}

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!sprite || !sprite->texture) return;
    Matrix3x3 m = context.worldToScreen * transform()->localToWorldMatrix();
    float ppu = sprite->pixelsPerUnit;
    Vec2 lo = -sprite->pivot / ppu;
    Vec2 hi = lo + sprite->size();
    Vec2 uv0 = sprite->UV({0, 0});
    Vec2 uv1 = sprite->UV(sprite->rect.size());
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    SDL_Color c = DrawList::VertexColor(color * materialColor());
    BeginCommand(context, sprite->texture.get(), MaxAxisScale(m) / ppu);
    DrawList& dl = *context.drawList;
    // Top-left first, clockwise on screen: the order SDL's software renderer blits as a rectangle.
    auto a = dl.AddVertex(m.MultiplyPoint({lo.x, hi.y}), c, {uv0.x, uv1.y});
    auto b = dl.AddVertex(m.MultiplyPoint(hi), c, uv1);
    auto d = dl.AddVertex(m.MultiplyPoint({hi.x, lo.y}), c, {uv1.x, uv0.y});
    auto e = dl.AddVertex(m.MultiplyPoint(lo), c, uv0);
    dl.AddQuad(a, b, d, e);
}

}  // namespace engine

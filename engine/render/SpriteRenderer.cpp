/*
 * Draws a sprite as one textured quad and keeps that quad between frames. Draw gathers everything
 * the quad depends on into a placement, and rebuilds the vertices only when it differs from the
 * last one. The command is begun every frame, as the sorting values are not part of the placement.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Scale of a 2D matrix along its longer axis.
float MaxAxisScale(const Matrix3x3& m) {
    // The length of each matrix column is that axis's scale, whatever the rotation.
    float sx = std::hypot(m.m[0][0], m.m[1][0]);
    float sy = std::hypot(m.m[0][1], m.m[1][1]);
    return std::max(sx, sy);
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform()->position(), {});
    // Puts the pivot at the object's origin: a 100 x 100 sprite with pivot (50, 50) at 100 pixels
    // per unit runs from -0.5 to 0.5.
    Vec2 lo = -sprite->pivot / sprite->pixelsPerUnit;
    Vec2 hi = lo + sprite->size();
    Matrix3x3 m = transform()->localToWorldMatrix();
    // All four corners are needed, since under rotation two opposite ones no longer span the box.
    Vec2 corners[4] = {m.MultiplyPoint(lo), m.MultiplyPoint({hi.x, lo.y}), m.MultiplyPoint(hi),
                       m.MultiplyPoint({lo.x, hi.y})};
    float z = transform()->position().z;
    Bounds b(Vec3(corners[0].x, corners[0].y, z), {});
    for (auto& c : corners) b.Encapsulate({c.x, c.y, z});
    return b;
}

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!sprite || !sprite->texture) return;
    DrawList& dl = *context.drawList;
    const Texture* texture = sprite->texture.get();
    // A new input to the quad must be added here too, or a change in it would leave the old quad
    // on screen.
    const Placement now{context.worldToScreen * transform()->localToWorldMatrix(),
                        sprite.get(),
                        texture,
                        texture->width(),
                        texture->height(),
                        sprite->rect,
                        sprite->pivot,
                        sprite->pixelsPerUnit,
                        flipX,
                        flipY,
                        color * materialColor(),
                        dl.screenHeight()};
    if (!_quad || !(now == _placement)) {
        const Matrix3x3& m = now.toScreen;
        float ppu = sprite->pixelsPerUnit;
        Vec2 lo = -sprite->pivot / ppu;
        Vec2 hi = lo + sprite->size();
        Vec2 uv0 = sprite->UV({0, 0});
        Vec2 uv1 = sprite->UV(sprite->rect.size());
        // Flipping swaps texture coordinates and leaves the corners alone, so the vertex order
        // below still holds.
        if (flipX) std::swap(uv0.x, uv1.x);
        if (flipY) std::swap(uv0.y, uv1.y);
        SDL_Color c = DrawList::VertexColor(now.tint);
        // A list may still hold the last frame's quad.
        if (!_quad || _quad.use_count() > 1) _quad = std::make_shared<DrawList::Geometry>();
        const int h = now.screenHeight;
        // Top-left first, clockwise on screen: the order SDL's software renderer blits as a rectangle.
        _quad->vertices = {DrawList::MakeVertex(m.MultiplyPoint({lo.x, hi.y}), c, {uv0.x, uv1.y}, h),
                           DrawList::MakeVertex(m.MultiplyPoint(hi), c, uv1, h),
                           DrawList::MakeVertex(m.MultiplyPoint({hi.x, lo.y}), c, {uv1.x, uv0.y}, h),
                           DrawList::MakeVertex(m.MultiplyPoint(lo), c, uv0, h)};
        _quad->indices = {0, 1, 2, 0, 2, 3};
        // Screen pixels per texture pixel: an axis scale of 50 at 100 pixels per unit gives 0.5.
        _textureScale = MaxAxisScale(m) / ppu;
        _placement = now;
    }
    BeginCommand(context, sprite->texture.get(), _textureScale);
    dl.AddShared(_quad);
}

}  // namespace engine

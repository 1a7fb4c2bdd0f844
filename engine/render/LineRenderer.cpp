/*
 * Projects a line's positions to screen pixels and turns its widths, colours and material into a
 * pixel style for the mesher. Draw begins a command first, because both replaying kept triangles
 * and building new ones add to the current command. The screen points, style and screen height
 * decide which of the two happens, and a fresh build is kept for the next frame.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3{};
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(transform()->position(), {});
    Matrix3x3 m = useWorldSpace ? Matrix3x3::Identity() : transform()->localToWorldMatrix();
    Vec2 p0 = m.MultiplyPoint(positions[0].xy());
    // Seeded with the first point, so the box never takes in the world origin by accident.
    Bounds b({p0.x, p0.y, positions[0].z}, {});
    for (const Vec3& p : positions) {
        Vec2 w = m.MultiplyPoint(p.xy());
        b.Encapsulate({w.x, w.y, p.z});
    }
    float half = std::max(startWidth, endWidth) * 0.5f;
    // Half the wider end is added on both sides, so a width of 0.2 makes the box 0.2 larger in x
    // and y.
    b.size = b.size + Vec3(half * 2.f, half * 2.f, 0.f);
    return b;
}

void LineRenderer::Draw(const RenderContext& context) {
    if (positions.size() < 2) return;
    Matrix3x3 m = context.worldToScreen;
    if (!useWorldSpace) m = m * transform()->localToWorldMatrix();
    // Widths are world units; in local space they follow the object's scale.
    float scale = std::sqrt(std::fabs(m.Determinant()));
    _screen.clear();
    for (const Vec3& p : positions) _screen.push_back(m.MultiplyPoint(p.xy()));

    LineMesher::Style style;
    Color tint = materialColor();
    style.startColor = startColor * tint;
    style.endColor = endColor * tint;
    style.startWidth = startWidth * scale;
    style.endWidth = endWidth * scale;
    bool rope = sharedMaterial && sharedMaterial->shading == Material::Shading::Rope;
    style.tube = rope;
    style.roundCaps = rope || numCapVertices > 0;
    style.cornerVertices = numCornerVertices;
    Texture* texture = sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr;
    float textureScale = 1.0f;
    if (texture && texture->height() > 0) {
        float w = std::max(style.startWidth, style.endWidth);
        textureScale = w / float(texture->height());
        if (textureMode == TextureMode::Tile) {
            style.tileLength = w * float(texture->width()) / float(texture->height());
        } else {
            // Stretch uses the whole screen length as one tile, so u runs once from start to end.
            for (size_t i = 1; i < _screen.size(); ++i)
                style.tileLength += Vec2::Distance(_screen[i - 1], _screen[i]);
        }
    }
    BeginCommand(context, texture, textureScale);
    DrawList& dl = *context.drawList;
    if (_built.TryAdd(_screen, style, dl)) return;
    LineMesher::Build(_screen, style, dl);
    _built.Keep(_screen, style, dl);
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/LineMesher.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a polyline of `positions` with a width that runs from startWidth to endWidth (world
// units). Points are in world space, or in the object's space when useWorldSpace is false.
// A material with a texture tiles it along the line; a material with rope shading draws a
// round-ended tube.
class LineRenderer : public Renderer {
public:
    enum class TextureMode { Stretch, Tile };

    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    int numCornerVertices = 0;
    int numCapVertices = 0;  // > 0 rounds the ends
    TextureMode textureMode = TextureMode::Stretch;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : size_t(count)); }
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void SetWidth(float width) { startWidth = endWidth = width; }

    Bounds bounds() const override;
    void Draw(const RenderContext& context) override;

private:
    std::vector<Vec2> _screen;  // scratch, kept to avoid a per-frame allocation
    LineMesher::Replay _built;
};

}  // namespace engine

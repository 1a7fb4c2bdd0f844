#pragma once

#include <memory>

#include "engine/anim/IColorTarget.h"
#include "engine/core/Matrix3x3.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` and the material's colour.
class SpriteRenderer : public Renderer, public IColorTarget {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Draw(const RenderContext& context) override;
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

private:
    // What the last quad was placed from; while it all stays, the quad is drawn again.
    struct Placement {
        Matrix3x3 toScreen;
        const Sprite* sprite = nullptr;
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Rect rect;
        Vec2 pivot;
        float pixelsPerUnit = 0.0f;
        bool flipX = false, flipY = false;
        Color tint;
        int screenHeight = -1;
        bool operator==(const Placement&) const = default;
    };
    Placement _placement;
    float _textureScale = 1.0f;
    std::shared_ptr<DrawList::Geometry> _quad;
};

}  // namespace engine

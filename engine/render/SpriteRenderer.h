#pragma once

#include <memory>

#include "engine/anim/IColorTarget.h"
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
};

}  // namespace engine

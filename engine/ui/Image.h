#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a sprite in its rectangle: stretched (Simple) or nine-sliced by the sprite's border
// (Sliced: corners keep their size, edges and centre stretch). Without a sprite it is a plain
// rectangle of its colour. With alphaHitTestMinimumThreshold above 0 only points where the
// sprite is at least that opaque take touches.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    // Sprite pixels per canvas unit at native size are sprite ppu / this.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    float alphaHitTestMinimumThreshold = 0.0f;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    Texture* mainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    float texelsPerUnit() const override;
    bool InputsChanged() override;

private:
    float SpriteScale() const;  // canvas units per sprite pixel
    Rect DrawnRect() const;     // the rectangle, narrowed by preserveAspect
    // Nine-slice edges: positions in local units and texture pixels, left to right (x) or
    // bottom to top (y).
    void SliceEdges(float pos[4], float px[4], bool vertical) const;

    std::shared_ptr<Sprite> _builtSprite;
    Type _builtType = Type::Simple;
    bool _builtPreserve = false, _builtFill = true;
};

}  // namespace engine

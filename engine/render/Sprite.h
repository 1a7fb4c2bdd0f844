#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot, shown at `pixelsPerUnit` texture pixels per world
// unit (the asset an ".svg" or ".png" file loads as). Rectangles and pivots are in texture pixels with the
// origin bottom-left.
class Sprite : public Asset {
public:
    struct Border {  // nine-slice margins in texture pixels
        float left = 0, bottom = 0, right = 0, top = 0;
        bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    };

    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    // A missing texture gives nullptr.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit, Border border);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT) {
        return Create(std::move(texture), rect, pivot, pixelsPerUnit, Border());
    }
    // The whole texture, pivot centred; SVG art may set "data-pivot" (pixels from bottom-left)
    // and "data-border" (left bottom right top) on its root element.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot;
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    Border border;

    // Natural size in world units.
    Vec2 size() const { return rect.size() / pixelsPerUnit; }
    // Texture coordinates (u right, v up) of a point given in pixels from the rect's bottom-left.
    Vec2 UV(Vec2 pixel) const;
};

}  // namespace engine

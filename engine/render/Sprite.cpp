/*
 * Makes sprites from textures, filling in pivot and border from SVG attributes where the art gives
 * them, and maps sprite pixels to texture coordinates. FromTexture gathers the values and leaves
 * the construction to Create.
 */
#include "engine/render/Sprite.h"

#include <cstdio>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, Border border) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The name is read before the pointer is moved away on the next line.
    sprite->name = texture->name();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero, negative and NaN values fall back to the default, so later divisions by it stay valid.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect rect(0, 0, float(texture->width()), float(texture->height()));
    Vec2 pivot = rect.center();
    Border border;
    if (texture->isVector()) {
        std::string p = texture->svgAttribute("data-pivot");
        float px = 0, py = 0;
        if (std::sscanf(p.c_str(), "%f %f", &px, &py) == 2) pivot = {px, py};
        std::string b = texture->svgAttribute("data-border");
        // Parsed into a separate border, so an attribute with fewer than four numbers leaves the
        // real one at zero.
        Border parsed;
        if (std::sscanf(b.c_str(), "%f %f %f %f", &parsed.left, &parsed.bottom, &parsed.right, &parsed.top) ==
            4)
            border = parsed;
    }
    return Create(std::move(texture), rect, pivot, DEFAULT_PIXELS_PER_UNIT, border);
}

Vec2 Sprite::UV(Vec2 pixel) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    return {(rect.x + pixel.x) / float(texture->width()), (rect.y + pixel.y) / float(texture->height())};
}

}  // namespace engine

/*
 * Paints a colour onto sprites directly and onto other renderers through their material, cloning
 * each material the first time it is coloured.
 */
#include "game/ui/EffectColor.h"

#include <algorithm>

void EffectColor::SetColor(const engine::Color& color) {
    for (const auto& ref : spriteList)
        if (engine::SpriteRenderer* sprite = ref.get()) sprite->color = color;
    for (const auto& ref : rendererList) {
        engine::Renderer* renderer = ref.get();
        if (!renderer || !renderer->sharedMaterial) continue;
        // The check runs on each call, so a renderer added to the list later still gets its own
        // clone.
        if (std::find(_ownMaterial.begin(), _ownMaterial.end(), ref) == _ownMaterial.end()) {
            renderer->sharedMaterial = renderer->sharedMaterial->Clone();
            _ownMaterial.push_back(ref);
        }
        renderer->sharedMaterial->color = color;
    }
}

void EffectColor::ReadColor(const std::shared_ptr<engine::Material>& material) {
    if (material) SetColor(material->color);
}

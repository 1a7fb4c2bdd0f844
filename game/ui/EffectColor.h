#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

// Colours an effect's renderers at once: the sprites' colour and the renderers' material colour.
// Each renderer of rendererList gets a material of its own on first use, so recolouring an
// effect never recolours the material it shares with others (a rope's, for instance).
class EffectColor : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> rendererList;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteList;

    void SetColor(const engine::Color& color);
    // SetColor with the material's colour.
    void ReadColor(const std::shared_ptr<engine::Material>& material);

private:
    // Renderers whose material is already their own copy.
    std::vector<engine::Ref<engine::Renderer>> _ownMaterial;
};

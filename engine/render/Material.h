#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a renderer colours what it draws. Shared by every renderer that holds it, so changing
// its colour recolours them all. Loads from a ".mat.json" file:
//   {"color": "#ADC998", "texture": "display/line/rope_tex", "shading": "rope"}
// Every key is optional. Shading "rope" draws lines as round-ended tubes with a darker rim and
// a highlight; "flat" (the default) draws them in one colour.
class Material : public Asset {
public:
    enum class Shading { Flat, Rope };

    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    Shading shading = Shading::Flat;

    static std::shared_ptr<Material> Create(Color color, Shading shading = Shading::Flat);
    // Malformed JSON logs one line and gives nullptr; a missing texture logs and draws untextured.
    static std::shared_ptr<Material> FromJson(std::string_view json, const std::string& file);
    std::shared_ptr<Material> Clone() const;
};

}  // namespace engine

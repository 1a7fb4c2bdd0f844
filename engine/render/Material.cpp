/*
 * Makes materials from code, from JSON text or by copying another. FromJson starts from the
 * defaults and overrides them key by key, so a bad value costs one log line and not the whole
 * material.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Material> Material::Create(Color color, Shading shading) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = shading;
    return m;
}

std::shared_ptr<Material> Material::FromJson(std::string_view json, const std::string& file) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Write("Material is not a JSON object : " + file);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // A key whose value is not a string is treated like a missing one, without a log line.
    if (auto it = doc.find("color"); it != doc.end() && it->is_string()) {
        if (!Color::TryParseHex(it->get<std::string>(), m->color))
            Log::Write("Material colour is malformed : " + file);
    }
    if (auto it = doc.find("shading"); it != doc.end() && it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "rope") {
            m->shading = Shading::Rope;
        } else if (s != "flat") {
            Log::Write("Material shading is unknown : " + file);
        }
    }
    if (auto it = doc.find("texture"); it != doc.end() && it->is_string()) {
        std::string path = it->get<std::string>();
        if (auto sprite = Resources::Load<Sprite>(path)) {
            m->mainTexture = sprite->texture;
        } else {
            Log::Write("Material texture not found : " + path);
        }
    }
    return m;
}

// The copy has its own colour and shading but shares the texture through the same pointer.
std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

}  // namespace engine

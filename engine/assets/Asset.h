#pragma once

#include <string>

namespace engine {

// Something loaded from the asset store by path: text, a sprite, a clip, a material, a prefab.
// Shared by everyone who loaded it; the store frees it once nobody else holds it
// (Resources::UnloadUnusedAssets).
class Asset {
public:
    virtual ~Asset() = default;

    // The last part of its path, without extension ("display/pin_1" -> "pin_1").
    std::string name;
};

}  // namespace engine

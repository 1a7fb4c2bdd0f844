#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class Scene;

// Frees the art of what closed: after a scene change, or when a screen asked for it
// (Resources::UnloadUnusedAssetsAtFrameEnd), the store drops every asset nobody holds once the
// frame's destroyed objects are gone. Register it with the Engine (ORDER_ASSETS).
class AssetSystem : public EngineSystem {
public:
    void LateFrame() override;

private:
    const Scene* _scene = nullptr;  // compared only: the active scene of the last frame
};

}  // namespace engine

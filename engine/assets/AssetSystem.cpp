/*
 * Requests an unload when the active scene is replaced, not when the first one appears, and
 * applies pending requests each frame.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {

void AssetSystem::LateFrame() {
    if (const Scene* scene = SceneManager::ActiveScene(); scene != _scene) {
        if (_scene) Resources::UnloadUnusedAssetsAtFrameEnd();
        _scene = scene;
    }
    Resources::ApplyFrameEndUnload();
}

}  // namespace engine

/*
 * Frees a scene's roots from last to first and looks them up by index; GetRootGameObjects returns
 * a separate list, so callers can change the roots while looping.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string path) : _path(std::move(path)) {}

Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

GameObject* Scene::GetRoot(int index) const {
    return index >= 0 && index < int(_roots.size()) ? _roots[index].get() : nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

}  // namespace engine

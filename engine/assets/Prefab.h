#pragma once

#include <functional>

#include "engine/assets/Asset.h"

namespace engine {

class GameObject;

// A template registered in code under an asset path; each instantiation builds a new object tree.
class Prefab : public Asset {
public:
    // Builds the tree under `parent` (a root of the active scene when nullptr) and returns its root.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    GameObject* Instantiate(GameObject* parent = nullptr) const { return _builder(parent); }

private:
    Builder _builder;
};

}  // namespace engine

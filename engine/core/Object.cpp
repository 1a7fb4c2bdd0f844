/*
 * Ties an object's id to its lifetime through ObjectRegistry and forwards the free destroy
 * functions to Lifecycle.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"

namespace engine {

Object::Object(std::string name_) : name(std::move(name_)), _id(ObjectRegistry::Register(this)) {}

// Runs after the derived destructors, so the id still resolves while they work.
Object::~Object() {
    ObjectRegistry::Unregister(_id);
}

void Destroy(Object* object) {
    Lifecycle::Destroy(object);
}

void DestroyImmediate(Object* object) {
    Lifecycle::DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* gameObject) {
    if (!gameObject) return;
    // A child is refused, not detached; an object already in the persistent scene is left alone.
    if (gameObject->parent()) {
        Log::Write("DontDestroyOnLoad only works for root objects: " + gameObject->name);
        return;
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (gameObject->scene() == persistent) return;
    gameObject->transform()->SetParent(nullptr);
    SceneManager::MoveRootToScene(gameObject, persistent);
}

}  // namespace engine

/*
 * Builds, searches and switches the nodes of the scene tree. Each node is owned by its parent's
 * child list or, for a root, by its scene, and it owns its components in turn. Create links the
 * node first and then attaches its Transform; components are announced to Lifecycle only once they
 * are in place. Active state is cached per node and checked against one shared epoch.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name_) : Object(std::move(name_)) {}

GameObject::~GameObject() {
    // Children first, then components newest first, so a component never outlives its object.
    while (!_children.empty()) _children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->_parent = parent;
        go->_scene = parent->_scene;
        // A child added to an object awaiting destruction is marked as pending too.
        go->_destroyPending = parent->isDestroyPending();
        parent->_children.push_back(std::move(owned));
    } else {
        Scene* scene = SceneManager::ActiveScene();
        go->_scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    // The node already has its parent and scene here, so Lifecycle sees its final place. The
    // Transform must be the first component attached.
    go->Attach(std::make_unique<Transform>());
    return go;
}

// For "a/b/c" it matches a root named "a" and asks that root's Transform for "b/c". When the rest
// is not found or is inactive, the search goes on to the next root of the same name.
static GameObject* FindByPath(Scene* scene, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : scene->GetRootGameObjects()) {
        if (root->name != head || root->isDestroyPending() || !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()})
            if (GameObject* go = FindByPath(scene, nameOrPath)) return go;
        return nullptr;
    }
    for (Transform* t : SceneManager::FindObjectsOfType<Transform>())
        if (t->gameObject()->name == nameOrPath) return t->gameObject();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    // The first component attached is taken to be the Transform without a check, which holds
    // because Create attaches one before returning the object.
    if (!_transform) _transform = static_cast<Transform*>(raw);
    _components.push_back(std::move(component));
    Lifecycle::OnAttached(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* raw = transform.get();
    raw->_gameObject = this;
    // The local values must be copied before slot 0 is overwritten, since that frees the old
    // Transform.
    if (_transform) {
        raw->localPosition = _transform->localPosition;
        raw->localEulerAngles = _transform->localEulerAngles;
        raw->localScale = _transform->localScale;
    }
    // The old Transform is freed here; the new one takes slot 0.
    _components[0] = std::move(transform);
    _transform = raw;
    Lifecycle::OnAttached(raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes, so Lifecycle can compare the old state with the new one.
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    HierarchyChanged();
    Lifecycle::OnActivationChanged(this, wasActive);
}

// The cached answer counts only while its epoch matches the shared one. A new object starts at
// epoch 0 and the shared count at 1, so its first query always computes, walking up through
// parents until one has a current answer or is itself inactive.
bool GameObject::activeInHierarchy() const {
    if (_activeEpoch != _hierarchyEpoch) {
        _activeInHierarchy = _activeSelf && (!_parent || _parent->activeInHierarchy());
        _activeEpoch = _hierarchyEpoch;
    }
    return _activeInHierarchy;
}

}  // namespace engine

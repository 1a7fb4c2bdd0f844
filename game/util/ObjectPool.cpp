/*
 * Keeps unused scene objects in one queue per key and hands them back oldest first. Push parks an
 * object under the pool and Get releases it, both telling it through IRecycle. Queues hold Refs
 * whose objects may be destroyed meanwhile, so they are checked before use. Limits live in their
 * own map and outlast Clear and ClearAll.
 */
#include "game/util/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/util/IRecycle.h"

namespace TolkLib {

namespace {

// Anything that is neither a GameObject nor a Component gives nullptr, and callers then skip
// moving or destroying it.
engine::GameObject* ObjectOf(engine::Object* obj) {
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go;
    if (auto* component = dynamic_cast<engine::Component*>(obj)) return component->gameObject();
    return nullptr;
}

}  // namespace

void ObjectPool::Awake() {
    MonoSingleton<ObjectPool>::Awake();
    gameObject()->SetActive(false);
}

void ObjectPool::DestroyPooled(engine::Object* obj) {
    // A component goes with its object.
    if (engine::GameObject* go = ObjectOf(obj)) engine::Destroy(go);
}

int ObjectPool::LimitOf(const std::string& key) const {
    auto it = _limitDict.find(key);
    return it == _limitDict.end() ? _DEFAULT_LIMIT : it->second;
}

void ObjectPool::Push(const std::string& key, engine::Object* obj, bool skipSetParent) {
    if (obj == nullptr || key.empty()) {
        engine::Log::Write("Don't try to push a null to pool!");
        return;
    }
    auto found = _objectDict.find(key);
    if (found == _objectDict.end()) {
        found = _objectDict.emplace(key, Queue{}).first;
        // Leaves a limit alone that SetLimit stored before the first Push.
        _limitDict.try_emplace(key, _DEFAULT_LIMIT);
    }
    Queue& queue = found->second;
    // Tested before adding: with limit 2, pushes at sizes 0, 1 and 2 are accepted, and one at size
    // 3 destroys the object without OnRecycle.
    if (static_cast<int>(queue.size()) > LimitOf(key)) {
        DestroyPooled(obj);
        return;
    }
    queue.emplace_back(obj);
    if (!skipSetParent) {
        if (engine::GameObject* go = ObjectOf(obj)) {
            go->transform()->SetParent(transform(), true);
            go->transform()->localPosition = engine::Vec3{};
        }
    }
    // Comes after the move, so OnRecycle sees the object in its pooled place.
    if (auto* recycle = dynamic_cast<IRecycle*>(obj)) recycle->OnRecycle();
}

engine::Object* ObjectPool::Get(const std::string& key) {
    auto found = _objectDict.find(key);
    if (found == _objectDict.end()) return nullptr;
    Queue& queue = found->second;
    while (!queue.empty()) {
        engine::Object* obj = queue.front().get();
        queue.pop_front();
        // Something destroyed while pooled is skipped, not handed out.
        if (obj == nullptr || obj->isDestroyPending()) continue;
        if (auto* recycle = dynamic_cast<IRecycle*>(obj)) recycle->OnReUse();
        return obj;
    }
    return nullptr;
}

void ObjectPool::SetLimit(const std::string& key, int limit) {
    // Read before the new limit overwrites it; a key without a limit counts as having the default.
    const int previous = LimitOf(key);
    _limitDict[key] = limit;
    auto found = _objectDict.find(key);
    if (limit >= previous || found == _objectDict.end()) return;
    Queue& queue = found->second;
    // The empty check ends the loop for a negative limit, which no size can get down to.
    while (static_cast<int>(queue.size()) > limit && !queue.empty()) {
        if (engine::Object* obj = queue.front().get()) DestroyPooled(obj);
        queue.pop_front();
    }
}

void ObjectPool::Clear(const std::string& key) {
    auto found = _objectDict.find(key);
    if (found == _objectDict.end()) return;
    for (const auto& ref : found->second) {
        if (engine::Object* obj = ref.get()) DestroyPooled(obj);
    }
    _objectDict.erase(found);
}

void ObjectPool::ClearAll() {
    for (auto& [key, queue] : _objectDict) {
        for (const auto& ref : queue) {
            if (engine::Object* obj = ref.get()) DestroyPooled(obj);
        }
    }
    _objectDict.clear();
}

// Includes entries whose object was destroyed while pooled, until Get or a trim removes them.
int ObjectPool::Count(const std::string& key) const {
    auto found = _objectDict.find(key);
    return found == _objectDict.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace TolkLib

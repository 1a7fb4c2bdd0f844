/*
 * Keeps the registered builders, the active and persistent scenes and a queue of pending loads in
 * a single State. Loads asked for inside a frame, and async ones at any time, wait in the queue
 * until ApplyPendingLoads, which completes at most one per call, from the front. ApplyLoad
 * installs the new scene before it destroys the old one, so a callback that asks for ActiveScene
 * during teardown already gets the new scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct PendingLoad {
    std::string path;
    std::shared_ptr<AsyncOperation> operation;  // null for LoadScene
    // Compared with Time::frameCount to hold back async requests. LoadScene stores -1, and its
    // entries are not held back, because their operation is null.
    int requestFrame;
};

struct State {
    // Touch the registries first so they outlive the scenes freed at exit.
    State() {
        ObjectRegistry::liveCount();
        Lifecycle::components();
    }
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<PendingLoad> pending;
};

State& S() {
    static State state;
    return state;
}

bool InsideFrame() {
    return Time::inFrame;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& path, Builder builder) {
    S().builders[path] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& path) {
    return S().builders.count(path) > 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(path)) {
        Log::Write("Scene '" + path + "' couldn't be loaded because it has not been registered");
        return op;
    }
    S().pending.push_back({path, op, Time::frameCount});
    return op;
}

void SceneManager::LoadScene(const std::string& path) {
    if (!HasScene(path)) {
        Log::Write("Scene '" + path + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (InsideFrame())
        S().pending.push_back({path, nullptr, -1});
    else
        ApplyLoad(path);
}

Scene* SceneManager::ActiveScene() {
    State& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("");
    return s.active.get();
}

Scene* SceneManager::PersistentScene() {
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

const std::vector<Component*>& SceneManager::AllComponents() {
    return Lifecycle::components();
}

// Objects waiting to be destroyed are left out even when includeInactive is true.
bool SceneManager::Matches(const Component* c, bool includeInactive) {
    if (c->isDestroyPending() || c->gameObject()->isDestroyPending()) return false;
    return includeInactive || c->isActiveAndEnabled();
}

void SceneManager::MoveRootToScene(GameObject* root, Scene* scene) {
    Scene* from = root->_scene;
    if (from == scene || root->_parent) return;
    auto it =
        std::find_if(from->_roots.begin(), from->_roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->_roots.end()) return;
    // Ownership leaves the slot before the erase, which then removes an empty pointer instead of
    // freeing the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->_roots.erase(it);
    scene->_roots.push_back(std::move(owned));
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = scene;
        for (auto& child : g->_children) stack.push_back(child.get());
    }
}

static void DestroyRoots(Scene* scene) {
    // Callbacks may add roots; a bounded number of sweeps keeps a misbehaving OnDestroy from looping.
    for (int sweep = 0; sweep < 8 && scene->rootCount() > 0; ++sweep)
        for (GameObject* root : scene->GetRootGameObjects())
            if (ObjectRegistry::Find(root->id())) DestroyImmediate(root);
}

void SceneManager::ApplyLoad(const std::string& path) {
    State& s = S();
    // A copy, so the builder stays callable even if a callback registers the same path again
    // during teardown.
    auto builder = s.builders[path];
    std::unique_ptr<Scene> old = std::move(s.active);
    s.active = std::make_unique<Scene>(path);
    if (old) DestroyRoots(old.get());
    // Anything an OnDestroy created in the old scene moves along rather than being lost mid-callback.
    if (old)
        while (old->rootCount() > 0) MoveRootToScene(old->GetRoot(0), s.active.get());
    Time::timeSinceLevelLoad = 0.0f;
    builder(*s.active);
}

void SceneManager::ApplyPendingLoads(bool insideFrame) {
    State& s = S();
    if (s.pending.empty()) return;
    PendingLoad& next = s.pending.front();
    // A request made in frame 5 is held while frameCount is 5 (5 >= 5) and goes through at 6. With
    // insideFrame false it is not held. A held entry also keeps back the loads queued behind it.
    if (next.operation && insideFrame && next.requestFrame >= Time::frameCount) {
        next.operation->progress = 0.9f;
        return;
    }
    // next refers to the front element, so its contents are moved out before pop_front destroys
    // it. The entry is gone before ApplyLoad runs, and a load queued by a callback or the builder
    // simply waits its turn.
    PendingLoad load = std::move(next);
    s.pending.pop_front();
    ApplyLoad(load.path);
    if (load.operation) {
        // Both fields are final before completed runs, so the handler sees a finished operation.
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
        if (load.operation->completed)
            Lifecycle::Guard(typeid(AsyncOperation), "completed", [&] { load.operation->completed(); });
    }
}

// Leaves the Scene objects and the builders in place; Reset drops those as well.
void SceneManager::DestroyAllScenes() {
    State& s = S();
    s.pending.clear();
    if (s.active) DestroyRoots(s.active.get());
    if (s.persistent) DestroyRoots(s.persistent.get());
}

void SceneManager::Reset() {
    State& s = S();
    s.pending.clear();
    s.builders.clear();
    s.active.reset();
    s.persistent.reset();
}

}  // namespace engine

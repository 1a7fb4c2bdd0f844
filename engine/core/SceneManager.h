#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes are C++ builders registered by path. Loads are single mode: when a load completes,
// every object of the active scene is destroyed (those moved by DontDestroyOnLoad survive),
// a new scene becomes active, the builder fills it and the scene clock restarts.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    static void RegisterScene(const std::string& path, Builder builder);
    static bool HasScene(const std::string& path);

    // Applied at the end of the first frame that begins after the call: a call made inside a
    // frame lets that frame end with isDone false. An unknown path logs one line and gives an
    // operation that never completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
    // Applied at the end of the current frame; at once when called outside the frame loop.
    static void LoadScene(const std::string& path);

    // The scene new root objects go to. Before any load it is an empty scene named "".
    static Scene* ActiveScene();
    // Holds the objects marked with DontDestroyOnLoad.
    static Scene* PersistentScene();

    // First live component of class T (exact or derived) in creation order, across the active
    // and persistent scenes; by default only on objects active in the hierarchy and enabled.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : AllComponents())
            if (auto* t = dynamic_cast<T*>(c); t && Matches(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : AllComponents())
            if (auto* t = dynamic_cast<T*>(c); t && Matches(c, includeInactive)) out.push_back(t);
        return out;
    }

    // Engine side: applies a due load (end of frame) and resets everything (Engine start/teardown).
    static void ApplyPendingLoads(bool insideFrame);
    static void DestroyAllScenes();
    // Moves a root object (with its subtree) to the end of another scene's roots.
    static void MoveRootToScene(GameObject* root, Scene* scene);
    static void Reset();

private:
    static const std::vector<Component*>& AllComponents();
    static bool Matches(const Component* c, bool includeInactive);
    static void ApplyLoad(const std::string& path);
};

}  // namespace engine

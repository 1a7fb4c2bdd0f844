#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects loaded together. Owns its roots (and through them everything else).
class Scene {
public:
    explicit Scene(std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The path it was registered under ("Scene/MainGame").
    const std::string& path() const { return _path; }
    int rootCount() const { return int(_roots.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    std::string _path;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine

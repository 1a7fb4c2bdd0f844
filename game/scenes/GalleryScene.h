#pragma once

namespace engine {
class Scene;
}

// The engine's visual test and the reference for the game's look: every renderer and widget on
// one screen (`pinboard --scene gallery`).
class GalleryScene {
public:
    static constexpr const char* SCENE_PATH = "gallery";

    static void Register();
    static void Build(engine::Scene& scene);
};

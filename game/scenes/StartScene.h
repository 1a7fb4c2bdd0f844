#pragma once

namespace engine {
class Scene;
}

// The first scene of the game: the start-up object, the frame-service pump, the layer roots and
// the UI canvas with its four layers (all kept for the whole run), and the start page.
class StartScene {
public:
    static constexpr const char* SCENE_PATH = "Scene/Start";

    static void Register();
    static void Build(engine::Scene& scene);
};

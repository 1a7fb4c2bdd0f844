#pragma once

namespace engine {
class Engine;
}

// What the game and the tests that run whole scenes share: the engine systems in their order,
// and every scene and template of the game under its path.
class GameScenes {
public:
    // Where the game starts unless told otherwise.
    static const char* FirstScene();

    // Unloading of what closed scenes and screens held, physics, UI events, tweens and animation,
    // audio, the world and UI drawing, the debug overlay.
    static void AddSystems(engine::Engine& engine);
    static void RegisterAll();
};

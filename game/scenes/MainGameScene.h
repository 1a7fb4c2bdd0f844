#pragma once

namespace engine {
class Scene;
}

// "Scene/MainGame", where the game is played: the play area of the board scene ("CoreGame" with
// its two boards), laid out between the HUD's bars. The UI layers come with the first scene.
class MainGameScene {
public:
    static void Register();
    static void Build(engine::Scene& scene);
};

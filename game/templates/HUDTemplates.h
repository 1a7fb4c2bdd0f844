#pragma once

namespace engine {
class GameObject;
}

// The in-game HUD and the two side panels of the level list (credits and the developer panel),
// registered under their asset paths. The HUD keeps the top 150 and the bottom 240 canvas units;
// the board goes between.
class HUDTemplates {
public:
    static constexpr float TOP_BAND = 150.0f;
    static constexpr float BOTTOM_BAND = 240.0f;

    static void Register();

    static engine::GameObject* BuildPlayHUD(engine::GameObject* parent);
    static engine::GameObject* BuildCredits(engine::GameObject* parent);
    static engine::GameObject* BuildCheat(engine::GameObject* parent);
};

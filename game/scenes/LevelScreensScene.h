#pragma once

namespace engine {
class Scene;
}

// The level screens on their own, for looking at them in the window or in a headless screenshot
// (`pinboard --scene levels`, "levels/sub", "levels/hud", "levels/unlock"): the level list, the
// sub-level list of the first level, the in-game HUD, and the level list playing the unlock of
// the second level. The player stands at the third puzzle of the first level.
class LevelScreensScene {
public:
    static constexpr const char* LIST_PATH = "levels";
    static constexpr const char* SUB_PATH = "levels/sub";
    static constexpr const char* HUD_PATH = "levels/hud";
    static constexpr const char* UNLOCK_PATH = "levels/unlock";

    static void Register();
};

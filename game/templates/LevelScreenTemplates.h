#pragma once

namespace engine {
class GameObject;
}

// The level list, the sub-level list with its recycled row, and their effects, registered under
// their asset paths. The level list lays out one cell per configured level along a winding trail.
// On a wide window the rows and the top bar keep to the UI's column (UIKit::COLUMN_WIDTH).
class LevelScreenTemplates {
public:
    static constexpr const char* LEVEL_SELECT_PATH = "UI/level/LevelSelect";
    static constexpr const char* LEVEL_SUB_SELECT_PATH = "UI/level/LevelSubSelect";
    static constexpr const char* SUB_OPEN_CLIP = "level_sub_open";
    static constexpr const char* SUB_CLOSE_CLIP = "level_sub_close";
    // Height of one sub-level row, in canvas units.
    static constexpr float ROW_HEIGHT = 150.0f;
    static constexpr float ROW_MARGIN = 24.0f;

    static void Register();

    static engine::GameObject* BuildLevelSelect(engine::GameObject* parent);
    static engine::GameObject* BuildLevelSubSelect(engine::GameObject* parent);
    // One row of the sub-level list, localised.
    static engine::GameObject* BuildSubLevelRow(engine::GameObject* parent);
    // The burst that plays once when a level opens ("vfx/vfx_unlock_01").
    static engine::GameObject* BuildUnlockVfx(engine::GameObject* parent);
    // The pulsing ring around the current level's cell.
    static engine::GameObject* BuildCurrentVfx(engine::GameObject* parent);
};

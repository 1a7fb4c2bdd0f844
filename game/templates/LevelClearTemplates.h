#pragma once

namespace engine {
class GameObject;
}

// The two clear screens, registered under their asset paths: the sub-level clear screen
// ("UI/level/LevelClear") and the stage clear screen ("UI/level/StageLevelClear").
class LevelClearTemplates {
public:
    static constexpr const char* OPEN_CLIP = "LevelClearOpen";
    static constexpr const char* CLOSE_CLIP = "LevelClearClose";
    // Places for the logos of a stage's levels, in rows of STAGE_LOGO_ROW: as many as the
    // largest stage has levels.
    static constexpr int STAGE_LOGO_COUNT = 6;
    static constexpr int STAGE_LOGO_ROW = 3;

    static void Register();

    static engine::GameObject* BuildLevelClear(engine::GameObject* parent);
    static engine::GameObject* BuildStageLevelClear(engine::GameObject* parent);
};

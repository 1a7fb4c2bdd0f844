#pragma once

#include <string>

#include "game/config/JsonAdapter.h"

// A row of "config/level.json": one level.
struct LevelConfigData {
    int index = 0;
    std::string name;
    // Suffix of the level's art names (pin sprite, rope material, unlock picture).
    std::string icon;
    // Music name; the track played is "bgm/" + bgm.
    std::string bgm;
    // Levels with the same stage form one stage.
    int stage = 0;
    // Six hex digits without "#"; empty means the default rope colour.
    std::string lineColor;
    float scale = 0.0f;
};
JSON_FIELDS(LevelConfigData, index, name, icon, bgm, stage, lineColor, scale)

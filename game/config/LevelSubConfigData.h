#pragma once

#include <string>

#include "game/config/JsonAdapter.h"

// A row of "config/level_sub.json": one sub-level (puzzle).
struct LevelSubConfigData {
    // Sub-level id and play order.
    int index = 0;
    std::string name;
    // The index of the level it belongs to.
    int level = 0;
    // Name of its level file under "level_byte/".
    std::string path;
    // 1: a reward video unlocks it; any other value: free.
    int AD = 0;
};
JSON_FIELDS(LevelSubConfigData, index, name, level, path, AD)

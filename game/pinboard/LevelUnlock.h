#pragma once

struct LevelSubConfigData;

// The first sub-level of a level just opened by a solve; the level list shows its unlock once
// and clears it.
struct LevelUnlock {
    static inline const LevelSubConfigData* unlockCfg = nullptr;
};

#pragma once

#include <map>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/LevelConfigData.h"

// "config/level.json": the levels, by id and by stage.
class LevelConfig : public BaseConfig<LevelConfig, LevelConfigData> {
public:
    using Rows = std::vector<const LevelConfigData*>;

    LevelConfig() { path = "config/level.json"; }

    // The level with that index, or nullptr.
    const LevelConfigData* GetCfg(int index) const;
    // The stage's levels by ascending index, or nullptr for a stage with none.
    const Rows* GetCfgGroup(int stage) const;
    // Level order is inclusive here, unlike the sub-level table's.
    bool IsGreatThanLevel(int curLv, int targetLv) const { return curLv >= targetLv; }
    // True when the level exists and has the highest index of its stage.
    bool IsLastInGroup(int level) const;
    // The level with the lowest index, or nullptr when there is none.
    const LevelConfigData* GetFirstConfig() const;
    // All levels by ascending index.
    const Rows& levelCfgs() const;

protected:
    bool InitConfig() override;

private:
    std::map<int, const LevelConfigData*> _levelMap;
    std::map<int, Rows> _levelGroupMap;
    Rows _levelCfgs;
};

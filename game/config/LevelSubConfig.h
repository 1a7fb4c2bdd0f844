#pragma once

#include <map>
#include <set>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/LevelSubConfigData.h"

// "config/level_sub.json": the sub-levels (puzzles), by id and by level.
class LevelSubConfig : public BaseConfig<LevelSubConfig, LevelSubConfigData> {
public:
    using Rows = std::vector<const LevelSubConfigData*>;

    // The tutorial's fixed sub-level ids.
    static constexpr int FIRST_SUB_LEVEL_ID = 1001;
    static constexpr int SECOND_SUB_LEVEL_ID = 1002;
    static constexpr int THIRD_SUB_LEVEL_ID = 1003;
    static constexpr int FOUTH_SUB_LEVEL_ID = 1004;

    LevelSubConfig() { path = "config/level_sub.json"; }

    // The sub-level whose index is `level` (a sub-level id), or nullptr.
    const LevelSubConfigData* GetCfg(int level) const;
    // The sub-levels of level `level` by ascending index, or nullptr for a level with none.
    const Rows* GetGroupCfgs(int level) const;
    // Strictly greater, unlike the level table's operation of the same name.
    bool IsGreatThanLevel(int curLv, int targetLv) const { return curLv > targetLv; }
    // The tutorial sub-levels: the four lowest ids of the file.
    const std::set<int>& forceGuideSet() const;

protected:
    bool InitConfig() override;

private:
    std::map<int, Rows> _levelGroupMap;
    std::map<int, const LevelSubConfigData*> _levelMap;
    Rows _levelList;
    std::set<int> _forceGuideSet;
};

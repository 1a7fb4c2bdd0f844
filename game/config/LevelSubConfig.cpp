/*
 * Indexes the sub-levels by id, by level and in ascending order, as pointers into _rawConfig that
 * depend on its rows staying in place. The tutorial set is then taken from the head of the sorted
 * list.
 */
#include "game/config/LevelSubConfig.h"

namespace {

constexpr size_t GUIDE_SUB_LEVEL_COUNT = 4;

}  // namespace

bool LevelSubConfig::InitConfig() {
    // Guarantees that _levelList[0] to _levelList[3] exist for the last loop.
    if (_rawConfig.size() < GUIDE_SUB_LEVEL_COUNT) {
        return Fail("needs at least 4 sub-levels, has " + std::to_string(_rawConfig.size()));
    }
    for (const LevelSubConfigData& row : _rawConfig) {
        _levelGroupMap[row.level].push_back(&row);
        _levelMap[row.index] = &row;
        _levelList.push_back(&row);
    }
    for (auto& [level, rows] : _levelGroupMap) SortByIndex(rows);
    SortByIndex(_levelList);
    // Needs the sort above: rows filed as 1005, 1002, 1001, 1004, 1003 yield 1001 to 1004.
    for (size_t i = 0; i < GUIDE_SUB_LEVEL_COUNT; ++i) _forceGuideSet.insert(_levelList[i]->index);
    return true;
}

const LevelSubConfigData* LevelSubConfig::GetCfg(int level) const {
    if (!Ready()) return nullptr;
    auto it = _levelMap.find(level);
    return it == _levelMap.end() ? nullptr : it->second;
}

const LevelSubConfig::Rows* LevelSubConfig::GetGroupCfgs(int level) const {
    if (!Ready()) return nullptr;
    auto it = _levelGroupMap.find(level);
    return it == _levelGroupMap.end() ? nullptr : &it->second;
}

const std::set<int>& LevelSubConfig::forceGuideSet() const {
    static const std::set<int> none;
    return Ready() ? _forceGuideSet : none;
}

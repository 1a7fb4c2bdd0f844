/*
 * Indexes the loaded rows by id, by stage and as one sorted list. All three hold pointers into
 * _rawConfig rather than copies, so they are valid only while that container keeps its rows in
 * place.
 */
#include "game/config/LevelConfig.h"

bool LevelConfig::InitConfig() {
    for (const LevelConfigData& row : _rawConfig) {
        _levelGroupMap[row.stage].push_back(&row);
        // For a repeated index the last row wins here, while the group and the full list keep
        // both.
        _levelMap[row.index] = &row;
        _levelCfgs.push_back(&row);
    }
    SortByIndex(_levelCfgs);
    for (auto& [stage, rows] : _levelGroupMap) SortByIndex(rows);
    return true;
}

const LevelConfigData* LevelConfig::GetCfg(int index) const {
    if (!Ready()) return nullptr;
    auto it = _levelMap.find(index);
    return it == _levelMap.end() ? nullptr : it->second;
}

const LevelConfig::Rows* LevelConfig::GetCfgGroup(int stage) const {
    if (!Ready()) return nullptr;
    auto it = _levelGroupMap.find(stage);
    return it == _levelGroupMap.end() ? nullptr : &it->second;
}

bool LevelConfig::IsLastInGroup(int level) const {
    const LevelConfigData* cfg = GetCfg(level);
    if (cfg == nullptr) return false;
    // at() cannot throw: InitConfig puts each row it maps into its stage's group too.
    const Rows& group = _levelGroupMap.at(cfg->stage);
    return group.back()->index == level;
}

const LevelConfigData* LevelConfig::GetFirstConfig() const {
    if (!Ready() || _levelCfgs.empty()) return nullptr;
    return _levelCfgs.front();
}

const LevelConfig::Rows& LevelConfig::levelCfgs() const {
    static const Rows none;
    return Ready() ? _levelCfgs : none;
}

/*
 * Builds a lookup by id and a list in file order from the loaded rows, copying each text into
 * both, and answers queries from them. Each query checks Ready() first and falls back to an empty
 * result.
 */
#include "game/config/GuideConfig.h"

#include <cmath>

#include "engine/core/Random.h"

bool GuideConfig::InitConfig() {
    for (const GuideConfigData& row : _rawConfig) {
        if (!_tipsMap.emplace(row.index, row.desc).second) {
            return Fail("duplicate index " + std::to_string(row.index));
        }
        _tipsList.push_back(row.desc);
    }
    return true;
}

std::string GuideConfig::GetDesc(int index) const {
    if (!Ready()) return "";
    auto it = _tipsMap.find(index);
    return it == _tipsMap.end() ? "" : it->second;
}

std::string GuideConfig::GetRandomDesc() const {
    if (!Ready() || _tipsList.empty()) return "";
    const size_t count = _tipsList.size();
    // value() includes 1, which would index one past the end.
    size_t k = static_cast<size_t>(std::floor(engine::Random::value() * static_cast<float>(count)));
    // With 5 tips, a draw of 1 gives k = 5, which is brought back to 4 here.
    if (k >= count) k = count - 1;
    return _tipsList[k];
}

const std::vector<std::string>& GuideConfig::tipsList() const {
    static const std::vector<std::string> none;
    return Ready() ? _tipsList : none;
}

/*
 * Builds a key-to-value map from the raw configuration rows and parses the numeric settings out of
 * it. InitConfig does both; GetValue then looks keys up, giving an empty string while Ready is
 * false.
 */
#include "game/config/GlobalConfig.h"

std::string GlobalConfig::GetValue(const std::string& key) const {
    if (!Ready()) return "";
    auto it = _srcMap.find(key);
    if (it == _srcMap.end()) {
        engine::Log::Write(path + " has no key " + key);
        return "";
    }
    return it->second;
}

template <typename T>
bool GlobalConfig::ParseValue(const std::string& key, T& out) const {
    auto it = _srcMap.find(key);
    if (it == _srcMap.end()) return Fail("missing key " + key);
    try {
        out = Json(it->second).get<T>();
    } catch (const Json::exception&) {
        return Fail("value of " + key + " is not a whole number: \"" + it->second + "\"");
    }
    return true;
}

bool GlobalConfig::InitConfig() {
    for (const GlobalConfigData& row : _rawConfig) {
        // emplace never overwrites, so the map must not already hold these keys when this starts.
        if (!_srcMap.emplace(row.key, row.value).second) return Fail("duplicate key " + row.key);
    }
    // Parsing stops at the first failure; settings before it are already stored.
    return ParseValue("redoMaxPoint", _maxRedoTimes) && ParseValue("redoRecoverTime", _redoRecoverTime) &&
           ParseValue("resetMaxPoint", _maxResetTimes) && ParseValue("resetRecoverTime", _resetRecoverTime) &&
           ParseValue("timeAD", _adInterstitialTime);
}

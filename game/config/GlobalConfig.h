#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/config/BaseConfig.h"
#include "game/config/GlobalConfigData.h"

// "config/global.json": charge limits and timings, key -> value text.
class GlobalConfig : public BaseConfig<GlobalConfig, GlobalConfigData> {
public:
    GlobalConfig() { path = "config/global.json"; }

    // Undo charges when full.
    int maxRedoTimes() const { return Ready() ? _maxRedoTimes : 0; }
    // Seconds to regain one undo charge.
    std::int64_t redoRecoverTime() const { return Ready() ? _redoRecoverTime : 0; }
    // Reset charges when full.
    int maxResetTimes() const { return Ready() ? _maxResetTimes : 0; }
    // Seconds to regain one reset charge.
    std::int64_t resetRecoverTime() const { return Ready() ? _resetRecoverTime : 0; }
    // Least seconds between interstitial adverts.
    std::int64_t adInterstitialTime() const { return Ready() ? _adInterstitialTime : 0; }

    // The value text of key; "" (and a log line) when the table has no such key.
    std::string GetValue(const std::string& key) const;

protected:
    bool InitConfig() override;

private:
    template <typename T>
    bool ParseValue(const std::string& key, T& out) const;

    std::unordered_map<std::string, std::string> _srcMap;
    int _maxRedoTimes = 0;
    std::int64_t _redoRecoverTime = 0;
    int _maxResetTimes = 0;
    std::int64_t _resetRecoverTime = 0;
    std::int64_t _adInterstitialTime = 0;
};

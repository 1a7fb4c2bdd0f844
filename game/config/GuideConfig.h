#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/GuideConfigData.h"

// "config/guide.json": tutorial tips by id, and in file order for random tips.
class GuideConfig : public BaseConfig<GuideConfig, GuideConfigData> {
public:
    GuideConfig() { path = "config/guide.json"; }

    // The tip text, or "" for an id the file lacks.
    std::string GetDesc(int index) const;
    // A tip drawn with the engine's global generator; "" when there are none.
    std::string GetRandomDesc() const;
    const std::vector<std::string>& tipsList() const;

protected:
    bool InitConfig() override;

private:
    std::map<int, std::string> _tipsMap;
    std::vector<std::string> _tipsList;
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

struct LevelConfigData;
struct LevelSubConfigData;

// The art of a sub-level's level and stage, by asset path: the per-level pins, rope and logo, the
// per-stage target board, backgrounds and buttons. Every lookup gives nullptr when the sub-level
// has no level config or the asset is missing (the store logs the missing path).
class PinboardResUtils {
public:
    static constexpr const char* DEFAULT_LINE_COLOR = "#ADC998";

    static std::shared_ptr<engine::Sprite> GetPinShow(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Material> GetRopeMaterial(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Material> GetPinLoadMaterial(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Material> GetPinNoneLoadMaterial(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Sprite> GetSceneBg(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Material> GetSceneBgMaterial(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Sprite> GetLevelLogo(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Sprite> GetLevelLogo(const LevelConfigData* levelCfg);
    static std::shared_ptr<engine::Sprite> GetStageBg(const LevelSubConfigData* cfg);
    static std::shared_ptr<engine::Sprite> GetStageBackButton(const LevelSubConfigData* cfg);

    // The level's rope colour for the interface: its lineColor, the default sage when that is
    // empty, and (173, 201, 152) without a level config or when the text is not a colour.
    static engine::Color GetUILineColor(const LevelSubConfigData* cfg);

private:
    static const LevelConfigData* LevelOf(const LevelSubConfigData* cfg);
    // pattern with "{0}" replaced by value.
    static std::string Fill(const std::string& pattern, const std::string& value);
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& path);
};

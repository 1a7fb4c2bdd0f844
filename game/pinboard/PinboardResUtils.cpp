/*
 * Finds the art for a sub-level in three steps: the sub-level leads to its level config, the
 * config's icon or stage number fills the "{0}" of a path pattern, and GameLoader loads the result
 * synchronously as a sprite or a material. The lookups keep no state here and stop with nullptr at
 * the first step that has no level config. The line colour is the exception: it is parsed from the
 * config's text and ends in a fixed colour instead of nullptr.
 */
#include "game/pinboard/PinboardResUtils.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfigData.h"

namespace {

const char* const PIN_SHOW_PATH = "display/pin_show/tex_pin_show_{0}";
const char* const ROPE_MATERIAL_PATH = "display/line/line_mat_{0}";
// The patterns for pin loads and backgrounds take the stage number, so levels of one stage share
// these assets; the pin show, rope and logo patterns take the level's icon.
const char* const PIN_LOAD_MATERIAL_PATH = "display/pin_load/pin_load_mat_{0}";
const char* const PIN_NONE_LOAD_MATERIAL_PATH = "display/pin_load/pin_load_none_mat_{0}";
const char* const SCENE_BG_PATH = "display/scene_bg/stage_bg_{0}";
const char* const SCENE_BG_MATERIAL_PATH = "display/scene_mat/scene_bg_top_{0}_mat";
const char* const LEVEL_LOGO_PATH = "UI/RawRes/atlas_select_unlock/tex_level_unlock_{0}";
const char* const STAGE_BG_PATH = "UI/texture/level/tex_level_sub_bg_{0}";
const char* const STAGE_BACK_BUTTON_PATH = "UI/RawRes/atlas_common/level_btn_back_{0}";

// The fallback when nothing names a colour.
constexpr engine::Color FALLBACK_LINE_COLOR{173.0f / 255.0f, 201.0f / 255.0f, 152.0f / 255.0f, 1.0f};

}  // namespace

// A null sub-level and a missing config both come out as null, so callers need a single check.
const LevelConfigData* PinboardResUtils::LevelOf(const LevelSubConfigData* cfg) {
    return cfg ? LevelConfig::Instance().GetCfg(cfg->level) : nullptr;
}

// Replaces the first "{0}" only, 3 being its length; a pattern without one comes back unchanged.
// With stage 2, "display/scene_mat/scene_bg_top_{0}_mat" becomes
// "display/scene_mat/scene_bg_top_2_mat".
std::string PinboardResUtils::Fill(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
}

std::shared_ptr<engine::Sprite> PinboardResUtils::LoadSprite(const std::string& path) {
    return GameLoader::Instance()->LoadSpriteSync(path);
}

// The loader returns a general object, so the cast also turns an asset of another type into
// nullptr.
std::shared_ptr<engine::Material> PinboardResUtils::LoadMaterial(const std::string& path) {
    return std::dynamic_pointer_cast<engine::Material>(GameLoader::Instance()->LoadObjectSync(path));
}

std::shared_ptr<engine::Sprite> PinboardResUtils::GetPinShow(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadSprite(Fill(PIN_SHOW_PATH, level->icon)) : nullptr;
}

std::shared_ptr<engine::Material> PinboardResUtils::GetRopeMaterial(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadMaterial(Fill(ROPE_MATERIAL_PATH, level->icon)) : nullptr;
}

std::shared_ptr<engine::Material> PinboardResUtils::GetPinLoadMaterial(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadMaterial(Fill(PIN_LOAD_MATERIAL_PATH, std::to_string(level->stage))) : nullptr;
}

std::shared_ptr<engine::Material> PinboardResUtils::GetPinNoneLoadMaterial(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadMaterial(Fill(PIN_NONE_LOAD_MATERIAL_PATH, std::to_string(level->stage))) : nullptr;
}

std::shared_ptr<engine::Sprite> PinboardResUtils::GetSceneBg(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadSprite(Fill(SCENE_BG_PATH, std::to_string(level->stage))) : nullptr;
}

std::shared_ptr<engine::Material> PinboardResUtils::GetSceneBgMaterial(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadMaterial(Fill(SCENE_BG_MATERIAL_PATH, std::to_string(level->stage))) : nullptr;
}

std::shared_ptr<engine::Sprite> PinboardResUtils::GetLevelLogo(const LevelSubConfigData* cfg) {
    return GetLevelLogo(LevelOf(cfg));
}

// Serves callers that already hold the level config; the sub-level overload ends here too, passing
// on a null config.
std::shared_ptr<engine::Sprite> PinboardResUtils::GetLevelLogo(const LevelConfigData* levelCfg) {
    return levelCfg ? LoadSprite(Fill(LEVEL_LOGO_PATH, levelCfg->icon)) : nullptr;
}

std::shared_ptr<engine::Sprite> PinboardResUtils::GetStageBg(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadSprite(Fill(STAGE_BG_PATH, std::to_string(level->stage))) : nullptr;
}

std::shared_ptr<engine::Sprite> PinboardResUtils::GetStageBackButton(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    return level ? LoadSprite(Fill(STAGE_BACK_BUTTON_PATH, std::to_string(level->stage))) : nullptr;
}

// The default and the fallback are the same colour in two forms: in "#ADC998", AD is 173, C9 is
// 201 and 98 is 152. Changing one without the other would make levels with an empty colour differ
// from those with no config.
engine::Color PinboardResUtils::GetUILineColor(const LevelSubConfigData* cfg) {
    const LevelConfigData* level = LevelOf(cfg);
    if (!level) return FALLBACK_LINE_COLOR;
    // The config text is taken without its leading "#", so "FF8000" is parsed as "#FF8000".
    const std::string text =
        level->lineColor.empty() ? std::string(DEFAULT_LINE_COLOR) : "#" + level->lineColor;
    engine::Color color;
    // The parsed colour is used only on success, so a failed parse cannot leak a partly filled
    // value.
    return engine::Color::TryParseHex(text, color) ? color : FALLBACK_LINE_COLOR;
}

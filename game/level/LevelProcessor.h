#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/UIProcessor.h"

struct LevelConfigData;

// Owns the level list and the sub-level list panels, brings the right list back when the player
// leaves a puzzle, and refreshes the level list when the progress changes.
class LevelProcessor : public UIProcessor {
public:
    static constexpr std::string_view CLASS_NAME = "LevelProcessor";
    static constexpr std::string_view UI_LEVEL_PATH = "UI/level/LevelSelect";
    static constexpr std::string_view UI_SUB_LEVEL_PATH = "UI/level/LevelSubSelect";

    void RegistBinder() override;

    // The level whose sub-level list was opened last; nullptr until one has been.
    const LevelConfigData* lastSelectedLevelCfg() const { return _lastSelectedLevelCfg; }

protected:
    std::vector<Handler> handlers() override;

private:
    static void OnLevelOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);
    void OnLevelSubOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);
    void HandleResumeUI();
    static void HandleLevelChange();
    static void HandleCloseSubLevelSlowly();

    const LevelConfigData* _lastSelectedLevelCfg = nullptr;
};

/*
 * Declares the processor together with the paths of its two panels. RegistBinder puts each path
 * into a binder with the matching open handler; the handlers are static, so they reach a screen
 * only through the binder passed in.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/UIProcessor.h"

// Opens and closes the two clear screens by their module events.
class PinboardUIProcessor : public UIProcessor {
public:
    static constexpr std::string_view CLASS_NAME = "PinboardUIProcessor";
    static constexpr std::string_view LEVEL_CLEAR_PATH = "UI/level/LevelClear";
    static constexpr std::string_view LEVEL_STAGE_CLEAR_PATH = "UI/level/StageLevelClear";

    void RegistBinder() override;

protected:
    std::vector<Handler> handlers() override;

private:
    static void OnClearOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);
    static void OnStageClearOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt);
};

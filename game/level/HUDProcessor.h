#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/Processor.h"
#include "game/level/UIHUD.h"

// Creates the in-game HUD once, after the game scene has loaded, then shows, hides and updates
// it on module events. Every handler does nothing while the HUD does not exist.
class HUDProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "HUDProcessor";
    static constexpr std::string_view UI_HUD_PATH = "UI/hud/UIPlayHUD";

    UIHUD* hud() const { return _hud.get(); }

protected:
    std::vector<Handler> handlers() override;

private:
    void HandleHUDCreate();

    engine::Ref<UIHUD> _hud;
    bool _isCreating = false;
};

#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The credits panel opened from the level list; its close button removes and destroys it.
class UICredits : public engine::Component {
public:
    static constexpr std::string_view UI_PATH = "UI/hud/UICredits";

    engine::Ref<engine::Button> btnClose;

    void Start() override;
};

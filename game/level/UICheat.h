#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A developer panel whose buttons carry no behaviour; the level list keeps its opener hidden.
class UICheat : public engine::Component {
public:
    static constexpr std::string_view UI_PATH = "UI/HUD/UICheat";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnAllClear;
    engine::Ref<engine::Button> btnZero;
};

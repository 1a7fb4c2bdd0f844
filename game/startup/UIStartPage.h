#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/EventTriggerComponent.h"

// The start page, below the UI canvas as "StartMenu". A tap anywhere on it starts loading.
class UIStartPage : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "UIStartPage";

    // The click area covering the page.
    engine::Ref<TolkLib::UI::EventTriggerComponent> evtImageBg;
};

#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The tutorial overlay of the game scene, on its object "GameGuide": objPinboardLoad is shown
// over the board while a tutorial puzzle is played.
class GuideSingleGameLayer : public engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "GameGuide";

    engine::Ref<engine::GameObject> objPinboardLoad;
};

#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Scene parts of a game scene that no board logic reads: the success animation player.
class PinboardComponents : public engine::Component {
public:
    engine::Ref<engine::Animation> playerSuccess;
};

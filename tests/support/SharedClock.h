#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/framework/TimeUtil.h"

// Refreshes the shared real-time clock first thing every frame, as start-up does in the game.
class SharedClock : public engine::Component {
public:
    void Update() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
};

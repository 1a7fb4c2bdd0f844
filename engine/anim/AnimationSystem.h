#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationPlayer;

// Advances the clip players (Animation, Animator) in AfterUpdate with the game clock, and makes
// ".anim.json" files loadable. Register it with the Engine (ORDER_ANIMATION).
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();

    void AfterUpdate() override;

private:
    friend class AnimationPlayer;

    static void Track(AnimationPlayer* player);
    static void Untrack(AnimationPlayer* player);
};

}  // namespace engine

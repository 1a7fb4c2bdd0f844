#pragma once

#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

namespace engine {

// Base of the components that play clips (Animation, Animator). The AnimationSystem advances
// every active, enabled player after the frame's Update.
class AnimationPlayer : public Component {
public:
    AnimationPlayer();
    ~AnimationPlayer() override;

protected:
    virtual void Advance(float deltaTime) = 0;
    // Hands each event to the receivers on this object.
    void Deliver(const std::vector<AnimationEvent>& events);

private:
    friend class AnimationSystem;
};

}  // namespace engine

#pragma once

#include "engine/anim/AnimationEvent.h"

namespace engine {

// A component that takes the events of the clips played on its object. Every receiver on the
// object is asked; answer true for the names it handles. An event nobody handles is logged.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine

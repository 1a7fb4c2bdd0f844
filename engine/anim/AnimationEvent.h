#pragma once

#include <string>

namespace engine {

// A named call a clip makes at a time of its playback.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

}  // namespace engine

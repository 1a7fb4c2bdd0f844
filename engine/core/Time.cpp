/*
 * Puts the clocks, frame counter and flags back to their starting values, with timeScale at 1.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time = deltaTime = unscaledDeltaTime = unscaledTime = 0.0f;
    realtimeSinceStartup = timeSinceLevelLoad = fixedTime = 0.0f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedTimeStep = false;
    inFrame = false;
}

}  // namespace engine

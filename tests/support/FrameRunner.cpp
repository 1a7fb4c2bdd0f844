/*
 * Checks the condition before running each frame, so one that already holds gives 0 frames and
 * runs none.
 */
#include "tests/support/FrameRunner.h"

#include <cmath>

#include "engine/loop/Engine.h"

Ran FrameRunner::RunUntil(engine::Engine& engine, const std::function<bool()>& done, float seconds) {
    const int limit = static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) return Ran{frames};
        engine.RunFrame();
    }
    return Ran{};
}

#pragma once

#include "engine/loop/Engine.h"

// Runs an engine frame by frame until a condition holds.
class FrameRunner {
public:
    // The number of frames run until `done` holds, or -1 after `limit`.
    template <class F>
    static int RunUntil(engine::Engine& engine, F done, int limit = 300) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            engine.RunFrame();
        }
        return -1;
    }
};

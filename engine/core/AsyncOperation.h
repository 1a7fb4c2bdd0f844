#pragma once

#include <functional>

namespace engine {

// Progress of an asynchronous load. Poll isDone, or set `completed`, which runs once on the
// main thread in the frame the operation finishes.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;  // 0..1
    std::function<void()> completed;
};

}  // namespace engine

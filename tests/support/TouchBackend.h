#pragma once

#include <functional>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/loop/Engine.h"

// Touches queued by the test reach the input state at the start of the next frame.
class TouchBackend : public engine::HeadlessBackend {
public:
    std::vector<std::function<void()>> next;
    void PumpEvents(engine::Engine& engine) override {
        HeadlessBackend::PumpEvents(engine);
        for (auto& feed : next) feed();
        next.clear();
    }
};

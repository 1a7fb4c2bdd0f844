#pragma once

#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

// The browser page: SdlBackend's canvas, touches and keys, paced by the browser's animation
// frame callback instead of a sleep. The page's back navigation is the back key, a hidden tab
// is the app in the background, and each frame's work time is kept for the page's frame
// counter.
class WebBackend : public SdlBackend {
public:
    ~WebBackend() override;
    bool Open();
    void PumpEvents(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Hands the frames to the browser and returns: each animation frame runs one engine frame
    // until a quit, which ends the engine and tells the page.
    static void RunLoop(Engine& engine);

    // Milliseconds of frame work (events to present) at percentile pct of the frames since the
    // last reset.
    double FrameTime(double pct) const;
    std::size_t FrameCount() const { return _frameMs.size(); }
    void ResetFrameTimes() { _frameMs.clear(); }
    void PressBack() { ++_backPresses; }

private:
    double _frameStart = 0.0;
    int _backPresses = 0;
    bool _backDown = false;
    std::vector<double> _frameMs;
};

}  // namespace engine

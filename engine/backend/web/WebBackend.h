#pragma once

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

// The browser page: SdlBackend's canvas, touches and keys, paced by the browser's animation
// frame callback instead of a sleep. The page's back navigation is the back key and a hidden
// tab is the app in the background; the frame times are read by the page's frame counter.
class WebBackend : public SdlBackend {
public:
    ~WebBackend() override;
    bool Open();
    void PumpEvents(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Hands the frames to the browser and returns: each animation frame runs one engine frame
    // until a quit, which ends the engine and tells the page.
    static void RunLoop(Engine& engine);

    void PressBack() { ++_backPresses; }

private:
    int _backPresses = 0;
    bool _backDown = false;
};

}  // namespace engine

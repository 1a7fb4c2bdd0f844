#pragma once

#include <SDL.h>

#include "engine/core/EngineSystem.h"

namespace engine {

// Drives the mixer. In the window it opens the audio device, whose thread pulls mixed frames;
// headless runs (and a window without a working device) open nothing and advance the mixer
// by the frame clock instead, silently. Makes ".wav" files loadable.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    bool hasDevice() const { return _device != 0; }

    void AfterUpdate() override;
    void Shutdown() override;

private:
    static void Pull(void* userdata, Uint8* stream, int len);

    SDL_AudioDeviceID _device = 0;
    bool _subsystem = false;
    double _pendingFrames = 0.0;
};

}  // namespace engine

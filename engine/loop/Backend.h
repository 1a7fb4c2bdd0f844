#pragma once

struct SDL_Renderer;

namespace engine {

class Engine;

// What the frame loop needs from the platform: events, a clock, a renderer and presenting.
// backend/sdl is the window; backend/headless the virtual clock, scripted input and offscreen
// surface.
class Backend {
public:
    virtual ~Backend() = default;

    // Feeds this frame's events into Input and reports pause/quit to the engine.
    virtual void PumpEvents(Engine& engine) = 0;
    // Seconds since the backend started (virtual when headless).
    virtual double Now() = 0;
    // Renderer of the window or offscreen surface; nullptr when nothing can be drawn.
    virtual SDL_Renderer* renderer() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // After Render: present, take due screenshots, wait for the target frame rate.
    virtual void EndFrame(Engine& engine) = 0;
    virtual bool isHeadless() const = 0;
};

}  // namespace engine

#pragma once

struct SDL_Renderer;

namespace engine {

// A subsystem (physics, UI events, tweens and animation, audio, asset loads, rendering) plugged
// into the frame loop. Hooks run for every registered system in ascending `order`, then in
// registration order. An exception thrown by a hook is logged as one line and the frame goes on.
//
// One frame:
//   input pumped, Time refreshed
//   fixed steps (0.02 s each, at most 5):  components' FixedUpdate, then FixedStep
//   BeforeUpdate                            input-driven work (UI pointer events)
//   components' Start (those not started), then Update, in creation order
//   AfterUpdate                             tweens, animation, async load polls
//   components' LateUpdate
//   deferred destroys, a finished scene load applied
//   LateFrame                               layout before drawing
//   PrepareDraw                             (frames that are drawn) what a system on top hides
//   Render                                  draw; the backend presents and takes screenshots
class EngineSystem {
public:
    // Suggested orders, so systems interleave the same way wherever they are registered.
    static constexpr int ORDER_ASSETS = 100;
    static constexpr int ORDER_PHYSICS = 200;
    static constexpr int ORDER_UI = 300;
    static constexpr int ORDER_ANIMATION = 400;
    static constexpr int ORDER_AUDIO = 500;
    static constexpr int ORDER_RENDER = 600;
    static constexpr int ORDER_OVERLAY = 700;

    virtual ~EngineSystem() = default;

    virtual void BeforeUpdate() {}
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void AfterUpdate() {}
    virtual void LateFrame() {}
    // Before any system renders a frame: a system drawn on top can tell the ones below that it
    // hides them.
    virtual void PrepareDraw(SDL_Renderer* renderer, int width, int height) {
        (void)renderer;
        (void)width;
        (void)height;
    }
    // `renderer` draws into the window or the offscreen surface; width/height in pixels.
    virtual void Render(SDL_Renderer* renderer, int width, int height) {
        (void)renderer;
        (void)width;
        (void)height;
    }
    // Teardown, after every game object is gone; systems shut down in reverse order.
    virtual void Shutdown() {}
};

}  // namespace engine

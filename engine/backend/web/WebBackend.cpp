#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/loop/Engine.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

WebBackend* current = nullptr;
Engine* running = nullptr;

// Called by SDL as the event is queued, so the pause reaches the game while the tab is hidden
// (the browser runs no animation frames then, so the queue would wait until it comes back).
int WatchVisibility(void* userdata, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && running) {
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN) running->NotifyPause(true);
        if (e->window.event == SDL_WINDOWEVENT_SHOWN) running->NotifyPause(false);
    }
    (void)userdata;
    return 1;
}

void Frame(void* arg) {
    Engine& engine = *static_cast<Engine*>(arg);
    if (!engine.quitRequested()) {
        engine.RunFrame();
        return;
    }
    emscripten_cancel_main_loop();
    engine.Shutdown();
    running = nullptr;
    EM_ASM(Module.pinboardQuit());
}

}  // namespace

WebBackend::~WebBackend() {
    SDL_DelEventWatch(WatchVisibility, nullptr);
    if (current == this) current = nullptr;
}

bool WebBackend::Open() {
    if (!SdlBackend::Open()) return false;
    current = this;
    SDL_AddEventWatch(WatchVisibility, nullptr);
    return true;
}

void WebBackend::PumpEvents(Engine& engine) {
    // One back press is a key down this frame and up the next.
    if (_backDown) {
        Input::FeedKeyUp(KeyCode::Escape);
        _backDown = false;
    } else if (_backPresses > 0) {
        --_backPresses;
        Input::FeedKeyDown(KeyCode::Escape);
        _backDown = true;
    }
    SdlBackend::PumpEvents(engine);
}

void WebBackend::EndFrame(Engine&) {
    SDL_RenderPresent(renderer());
    FrameDone();
}

void WebBackend::RunLoop(Engine& engine) {
    running = &engine;
    // 0 fps: the browser's animation frame callback paces the loop. Never returns.
    emscripten_set_main_loop_arg(Frame, &engine, 0, 1);
}

}  // namespace engine

// For the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pinboard_back() {
    if (engine::current) engine::current->PressBack();
}

EMSCRIPTEN_KEEPALIVE double pinboard_frame_time(double pct) {
    return engine::current ? engine::current->frameTimes().Percentile(pct) : 0.0;
}

EMSCRIPTEN_KEEPALIVE int pinboard_frame_count() {
    return engine::current ? int(engine::current->frameTimes().count()) : 0;
}

EMSCRIPTEN_KEEPALIVE void pinboard_frame_reset() {
    if (engine::current) engine::current->frameTimes().Reset();
}
}

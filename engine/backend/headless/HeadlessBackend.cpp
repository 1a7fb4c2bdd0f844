/*
 * Runs the engine without a window by counting frames and adding a fixed delta to a virtual clock.
 * SetScript turns each event into a frame number, PumpEvents delivers those due on the current
 * frame, and EndFrame writes the screenshots asked for it. All three depend on _frame, which moves
 * only in PumpEvents.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) Log::Write("Offscreen renderer unavailable: " + std::string(SDL_GetError()));
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it goes first.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessBackend::SetScript(const InputScript& script) {
    // A new script replaces the earlier one.
    _events.clear();
    for (const auto& e : script.events()) {
        int frame = e.frame;
        // Rounds up to the first frame whose clock has reached the time: 0.5 s at 1/60 s gives
        // frame 30. The small subtraction stops a quotient just above 30 from becoming 31.
        if (frame < 0) frame = int(std::ceil(e.seconds / _frameDelta - 1e-6));
        // The offset is added after raising the frame to 1, so a tap at frame 0 presses on frame 1
        // and still releases on frame 2.
        _events.push_back({std::max(frame, 1) + e.frameOffset, e});
    }
}

void HeadlessBackend::AddScreenshot(int frame, const std::string& file) {
    _shots.push_back({frame, file});
}

bool HeadlessBackend::drawsThisFrame() const {
    if (_drawEveryFrame) return true;
    return std::any_of(_shots.begin(), _shots.end(), [this](const Shot& s) { return s.frame == _frame; });
}

void HeadlessBackend::PumpEvents(Engine& engine) {
    // Counted before delivery, so the first call is frame 1. Events due on the same frame go out
    // in script order.
    ++_frame;
    _now += _frameDelta;
    for (const auto& s : _events) {
        if (s.frame != _frame) continue;
        const auto& e = s.event;
        Vec2 p = Input::FromWindowPixels(e.x, e.y);
        using Kind = InputScript::Event::Kind;
        switch (e.kind) {
            case Kind::Press:
                Input::FeedPointerDown(e.finger, p);
                break;
            case Kind::Move:
                Input::FeedPointerMove(e.finger, p);
                break;
            case Kind::Release:
                Input::FeedPointerUp(e.finger, p);
                break;
            case Kind::Cancel:
                Input::FeedPointerCancel(e.finger);
                break;
            case Kind::KeyDown:
                Input::FeedKeyDown(e.key);
                break;
            case Kind::KeyUp:
                Input::FeedKeyUp(e.key);
                break;
            case Kind::Text:
                Input::FeedText(e.text);
                break;
            case Kind::Scroll:
                Input::FeedScroll({0.0f, e.y});
                break;
            case Kind::Pause:
                engine.NotifyPause(true);
                break;
            case Kind::Resume:
                engine.NotifyPause(false);
                break;
            case Kind::Quit:
                engine.RequestQuit();
                break;
        }
    }
}

bool HeadlessBackend::SaveScreenshot(const std::string& file) {
    if (!_surface) {
        Log::Write("Screenshot " + file + " not written: no offscreen surface");
        return false;
    }
    if (IMG_SavePNG(_surface, file.c_str()) != 0) {
        Log::Write("Screenshot " + file + " not written: " + std::string(IMG_GetError()));
        return false;
    }
    Log::Write("Screenshot written: " + file);
    return true;
}

void HeadlessBackend::EndFrame(Engine&) {
    if (!_renderer || !drawsThisFrame()) return;
    // Presenting flushes queued drawing into the surface, so it comes before the PNG is written.
    SDL_RenderPresent(_renderer);
    for (const auto& shot : _shots)
        if (shot.frame == _frame) SaveScreenshot(shot.file);
}

}  // namespace engine

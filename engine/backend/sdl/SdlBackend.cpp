/*
 * Runs the engine in a real window: it opens the window and renderer, feeds SDL events to Input
 * and the engine, then presents and paces each frame. Open has to succeed first, because event
 * conversion and presenting use the window and renderer without checking them. In each frame
 * PumpEvents sets the frame number and start time that EndFrame later uses for screenshots and
 * timing. The mouse is pointer 0 and touches get small ids from _fingers, all placed in output
 * pixels with y up.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include "engine/backend/sdl/SoftwareGl.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace engine {

SdlBackend::~SdlBackend() {
    // The renderer belongs to the window, so it is destroyed before it, and video is shut down
    // last.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_window || _renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The order matters: hints are set before the subsystem starts, the window exists before its
// renderer, and the clock's zero is taken at the very end, so start-up time does not count in Now.
bool SdlBackend::Open(int width, int height, const std::string& title) {
    // One pointer stream: no mouse events made from touches and no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Write("Video could not be started: " + std::string(SDL_GetError()));
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Write("Window could not be opened: " + std::string(SDL_GetError()));
        // The destructor quits video only when a window or renderer exists, so this path has to do
        // it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A render driver named in the environment (SDL_RENDER_DRIVER) is left to SDL.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OnlySoftwareGl(_window)) {
        // The window's image goes to the display directly, not through a GL texture either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (_renderer) Log::Write("No direct rendering on this display: drawing in software");
    }
    // Each attempt runs only if the earlier ones left no renderer, so software drawing is also the
    // last resort when acceleration fails.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Write("Renderer could not be created: " + std::string(SDL_GetError()));
        // The window stays open here and is released by the destructor.
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Sets the stored choice again now that video is running.
    Screen::SetNeverSleep(Screen::neverSleep());
    _start = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::AddScreenshot(int frame, const std::string& file) {
    _shots.push_back({frame, file});
}

double SdlBackend::Now() {
    // The ticks are subtracted as integers before the conversion, so a large counter value costs
    // no precision.
    return double(SDL_GetPerformanceCounter() - _start) / double(SDL_GetPerformanceFrequency());
}

// Asked from the renderer on every call, so a resized window is followed at once. The size is in
// output pixels, which can exceed the window's own units on a high-density display, and it is 0
// without a renderer.
int SdlBackend::width() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlBackend::height() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Scales window units to output pixels and flips y. With a 400x800 window and an 800x1600 output,
// (100, 200) becomes (200, 1200).
Vec2 SdlBackend::ToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float sx = ww > 0 ? float(width()) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(height()) / float(wh) : 1.0f;
    return {x * sx, float(height()) - y * sy};
}

// Gives the small id that stands for an SDL finger while it is down, or -1 for an unknown finger
// when allocate is false.
int SdlBackend::FingerSlot(SDL_FingerID finger, bool allocate) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // Lowest id not held by another finger; a single finger is 0, like the mouse.
    int id = 0;
    // The break skips ++id, so id is left on the free value. If fingers hold 0 and 1 and the first
    // lifts, the next finger down gets 0 again.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, slot] : _fingers) taken |= slot == id;
        if (!taken) break;
    }
    _fingers[finger] = id;
    return id;
}

KeyCode SdlBackend::MapKey(SDL_Keycode key) {
    // The three range mappings work by offset, so KeyCode must keep its letters, digits and
    // function keys in unbroken runs in this order.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        // The Android back button arrives as this key and acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::None;
    }
}

void SdlBackend::PumpEvents(Engine& engine) {
    // Counted before any event is handled, so the first frame is 1, as screenshot requests are
    // matched against this number.
    ++_frame;
    _frameStart = Now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                engine.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.NotifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.NotifyPause(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.RequestQuit();
                // On a desktop, minimising is the nearest thing to going to the background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimized) {
                    // The flag pairs each resume with a pause: a restore that follows maximising,
                    // with no minimise before it, sends nothing.
                    _minimized = true;
                    engine.NotifyPause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && _minimized) {
                    _minimized = false;
                    engine.NotifyPause(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events made from touches are dropped because the finger events below
                // already report them. Only the left button acts as a pointer.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerDown(0, ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointerUp(0, ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::FeedPointerMove(0, ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    Input::FeedScroll({float(e.wheel.x), float(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 of the window, top-left.
                Vec2 p{e.tfinger.x * float(width()), float(height()) * (1.0f - e.tfinger.y)};
                // Only a finger going down may claim an id. A motion or lift from a finger that
                // never went down here gets -1 and is dropped.
                int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::FeedPointerDown(id, p);
                if (e.type == SDL_FINGERMOTION) Input::FeedPointerMove(id, p);
                if (e.type == SDL_FINGERUP) {
                    Input::FeedPointerUp(id, p);
                    // Freed after the up is fed, so the id can go to the next finger.
                    _fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Repeats are dropped, so a held key gives one key down. Repeated characters still
                // arrive through SDL_TEXTINPUT.
                if (!e.key.repeat) Input::FeedKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                Input::FeedKeyUp(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                Input::FeedText(e.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::SaveScreenshot(const std::string& file) {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The chain stops at the first step that fails, so pixels are never read into a missing
    // surface. One log line covers all three failures.
    if (!shot ||
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
        IMG_SavePNG(shot, file.c_str()) != 0)
        Log::Write("Screenshot " + file + " not written: " + std::string(SDL_GetError()));
    else
        Log::Write("Screenshot written: " + file);
    if (shot) SDL_FreeSurface(shot);
}

void SdlBackend::FrameDone() {
    // Called before the pacing delay in EndFrame, so the time covers the work from events to
    // present and not the wait.
    _frameTimes.Add((Now() - _frameStart) * 1000.0, Input::touchCount() > 0);
}

void SdlBackend::EndFrame(Engine&) {
    // Read back before presenting: the back buffer is undefined afterwards.
    for (const auto& shot : _shots)
        if (shot.frame == _frame) SaveScreenshot(shot.file);
    SDL_RenderPresent(_renderer);
    FrameDone();

    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    double period = 1.0 / fps;
    double now = Now();
    // Falling behind by more than one period restarts the schedule instead of rushing frames to
    // catch up. At 60 fps, a frame due at 1.000 s and reached at 1.005 s waits about 11.7 ms; one
    // reached at 1.100 s restarts from there and waits a full period.
    if (_nextFrame <= 0.0 || now - _nextFrame > period) _nextFrame = now;  // first frame, or fell behind
    _nextFrame += period;
    double wait = _nextFrame - now;
    // The delay is cut to whole milliseconds, but the schedule itself keeps the fraction, so the
    // rounding does not add up over frames.
    if (wait > 0.0) SDL_Delay(Uint32(wait * 1000.0));
}

}  // namespace engine

#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/FrameTimes.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/loop/Backend.h"

namespace engine {

// The window: a resizable SDL window with its renderer, the event pump (mouse and touch merged
// into one pointer stream, SDL's synthetic mouse/touch events off), frame pacing to
// Application::targetFrameRate, and background/foreground and quit events turned into the
// engine's pause and quit notices.
class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Initialises SDL video and opens the window; false (and one log line) when it cannot.
    bool Open(int width = 540, int height = 960, const std::string& title = "Pinboard");
    void AddScreenshot(int frame, const std::string& file);

    void PumpEvents(Engine& engine) override;
    double Now() override;
    SDL_Renderer* renderer() override { return _renderer; }
    int width() const override;
    int height() const override;
    void EndFrame(Engine& engine) override;
    bool isHeadless() const override { return false; }

    static KeyCode MapKey(SDL_Keycode key);

    FrameTimes& frameTimes() { return _frameTimes; }

protected:
    // Ends the frame's work time, right after the present.
    void FrameDone();

private:
    struct Shot {
        int frame;
        std::string file;
    };
    // Window coordinates (points, top-left) to screen pixels (bottom-left).
    Vec2 ToScreen(float x, float y) const;
    int FingerSlot(SDL_FingerID finger, bool allocate);
    void SaveScreenshot(const std::string& file);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    Uint64 _start = 0;
    double _nextFrame = 0.0;
    int _frame = 0;
    bool _minimized = false;
    std::map<SDL_FingerID, int> _fingers;  // SDL finger -> pointer id
    std::vector<Shot> _shots;
    double _frameStart = 0.0;
    FrameTimes _frameTimes;
};

}  // namespace engine

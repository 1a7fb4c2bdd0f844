#pragma once

#include <string>
#include <vector>

#include "engine/backend/headless/InputScript.h"
#include "engine/loop/Backend.h"

struct SDL_Surface;

namespace engine {

// No window: a virtual clock (each frame exactly frameDelta, 1/60 s by default), input from an
// InputScript, and SDL's software renderer drawing into an offscreen surface, from which
// screenshots are written as PNG. Needs no SDL video or display.
//
// Nobody looks at a headless frame unless it is screenshotted, so only those frames are drawn
// (the engine gets no renderer for the others); SetDrawEveryFrame draws them all, for a
// benchmark of the rasteriser or a test that reads the surface.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(int width = 540, int height = 960);
    ~HeadlessBackend() override;

    void SetFrameDelta(double seconds) { _frameDelta = seconds; }
    // Timed events are placed on frames with the frame delta in force at this call.
    void SetScript(const InputScript& script);
    void AddScreenshot(int frame, const std::string& file);
    void SetDrawEveryFrame(bool every) { _drawEveryFrame = every; }
    // Whether the current frame is drawn.
    bool drawsThisFrame() const;
    // Writes the current surface; false (and one log line) on failure.
    bool SaveScreenshot(const std::string& file);
    SDL_Surface* surface() const { return _surface; }

    void PumpEvents(Engine& engine) override;
    double Now() override { return _now; }
    SDL_Renderer* renderer() override { return drawsThisFrame() ? _renderer : nullptr; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    void EndFrame(Engine& engine) override;
    bool isHeadless() const override { return true; }

private:
    struct Scheduled {
        int frame;
        InputScript::Event event;
    };
    struct Shot {
        int frame;
        std::string file;
    };

    int _width, _height;
    double _frameDelta = 1.0 / 60.0;
    double _now = 0.0;
    int _frame = 0;
    bool _drawEveryFrame = false;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<Scheduled> _events;  // in script order
    std::vector<Shot> _shots;
};

}  // namespace engine

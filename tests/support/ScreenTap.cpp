/*
 * Turns a point measured from the bottom-left into a one-line input script and runs the engine
 * over it.
 */
#include "tests/support/ScreenTap.h"

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"

void TapScreenPoint(engine::Engine& engine, engine::HeadlessBackend& backend, engine::Vec2 point) {
    const int x = static_cast<int>(point.x);
    // Script y counts down from the top: with a height of 960, a point at y 100 is tapped at 860.
    const int y = engine::Screen::height() - static_cast<int>(point.y);
    backend.SetScript(engine::InputScript::Parse(
        std::to_string(engine::Time::frameCount + 1) + " tap " + std::to_string(x) + " " + std::to_string(y),
        "test"));
    engine.RunFrames(3);
}

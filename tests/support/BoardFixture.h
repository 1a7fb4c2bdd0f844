#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/loop/Engine.h"
#include "game/rules/PinboardConfigData.h"
#include "tests/support/TestBoards.h"
#include "tests/support/TouchBackend.h"

namespace engine {
class Camera;
}
namespace PinboardGame::Mode {
class ModePinboardControl;
}
class Pinboard;
class PinboardSingleGame;

// A headless engine with real physics and tweens, a camera, and a game scene's two boards with
// their controller. The test moves finger 0 in board coordinates; every touch goes through the
// camera and the physics point query as a player's would.
class BoardFixture : public ::testing::Test, public TestBoards {
protected:
    BoardFixture();

    static Pinboard* MakeBoard(const char* name, engine::Vec2 at);

    // Both boards from the start ropes, the solution replayed on the target, play mode on.
    void Start(int width, int height, const std::vector<RopeRecord>& ropes,
               const std::vector<RopeChangeRecord>& solution = {});

    engine::Vec2 ScreenOf(engine::Vec2 gridPos) const { return TestBoards::ScreenOf(camera, game, gridPos); }

    // Finger 0 at a grid position (fractions allowed), for one frame.
    void Press(engine::Vec2 at);
    void Hold(engine::Vec2 at, int frames = 1);
    void Release(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Frames(int count) { engine.RunFrames(count); }

    PinboardGame::Mode::ModePinboardControl* control() const;

    TouchBackend backend;
    engine::Engine engine{backend};
    engine::Camera* camera = nullptr;
    Pinboard* game = nullptr;
    Pinboard* target = nullptr;
    PinboardSingleGame* controller = nullptr;
    std::vector<std::string> events;
};

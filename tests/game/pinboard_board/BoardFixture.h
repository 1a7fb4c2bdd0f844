/*
 * Builds a playable pair of boards with their controller on a headless engine and lets a test play
 * them by touch. The constructor sets up the scene, and Start then loads ropes and turns play on,
 * so it comes before any touch. Press, Hold and Release queue pointer events on the TouchBackend
 * and run the frames that deliver them. The controller's callbacks write what happened as text
 * into events, in order, for the test to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardControl.h"

// Touches queued by the test reach the input state at the start of the next frame.
class TouchBackend : public engine::HeadlessBackend {
public:
    // Each entry runs once, in the next PumpEvents, and is then dropped.
    std::vector<std::function<void()>> next;
    void PumpEvents(engine::Engine& engine) override {
        HeadlessBackend::PumpEvents(engine);
        // A feed must not add to this list itself, because growing the vector would invalidate the
        // loop that is running over it.
        for (auto& feed : next) feed();
        next.clear();
    }
};

// Refreshes the shared real-time clock first thing every frame, as start-up does in the game.
class Clock : public engine::Component {
public:
    void Update() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
};

// A headless engine with real physics and tweens, a camera, and a game scene's two boards with
// their controller. The test moves finger 0 in board coordinates; every touch goes through the
// camera and the physics point query as a player's would.
class BoardFixture : public ::testing::Test {
public:
    // "(1,1)-(3,1)"
    static std::string Text(Vector2Int a, Vector2Int b) {
        // The ends are printed in the order given, so (3,1)-(1,1) is a different text from
        // (1,1)-(3,1) although it joins the same pins.
        return "(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" + std::to_string(b.x) + "," +
               std::to_string(b.y) + ")";
    }

    static RopeRecord Rope(int x1, int y1, int x2, int y2) {
        RopeRecord r;
        r.firstPos = {x1, y1};
        r.secondPos = {x2, y2};
        return r;
    }
    // The first two points name the rope by its ends and the last is the pin it is pulled onto:
    // Move(1,1, 5,1, 3,3) takes the rope (1,1)-(5,1) to (3,3).
    static RopeChangeRecord Move(int x1, int y1, int x2, int y2, int cx, int cy) {
        RopeChangeRecord m;
        m.port1 = {x1, y1};
        m.port2 = {x2, y2};
        m.finalPort = {cx, cy};
        return m;
    }

protected:
    static constexpr float ROPE_HALF_WIDTH = 0.4f;
    static constexpr float PIN_RADIUS = 0.45f;

    BoardFixture() {
        engine.AddSystem(std::make_unique<engine::Physics2D>(), engine::EngineSystem::ORDER_PHYSICS);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine::GameObject::Create("clock")->AddComponent<Clock>();
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        // An orthographic size is half the view's height, so the camera sees from -4 to 4
        // vertically around the game board at the origin. The target board stands 40 units to the
        // side.
        camera->orthographicSize = 4.0f;
        camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
        game = MakeBoard("game", {0.0f, 0.0f});
        // The target is shown elsewhere, as in a game scene; it never takes touches.
        target = MakeBoard("target", {40.0f, 0.0f});
        auto* core = engine::GameObject::Create("CoreGame");
        // The object stays inactive until its boards, material and callbacks are assigned, so that
        // it does not wake with empty fields. MakeBoard builds its boards in the same way.
        core->SetActive(false);
        controller = core->AddComponent<PinboardSingleGame>();
        controller->pinboardGame = game;
        controller->pinboardLoad = target;
        controller->matHint =
            engine::Material::Create(engine::Color::FromHex("#E3B95F"), engine::Material::Shading::Rope);
        // The callbacks capture the fixture and append to events, for example "drag (1,1)-(3,1)"
        // or "redo spring (1,1)-(3,1)". Changing these texts changes what tests have to expect.
        controller->OnDragRope = [this](Vector2Int a, Vector2Int b) {
            events.push_back("drag " + Text(a, b));
        };
        controller->OnRopeSpring = [this](Vector2Int a, Vector2Int b, bool redo) {
            events.push_back(std::string(redo ? "redo spring " : "spring ") + Text(a, b));
        };
        controller->OnRopeSetPin = [this](const RopeChangeRecord& r) {
            events.push_back("set " + r.ToString());
        };
        controller->OnMatchGame = [this] { events.push_back("matched"); };
        controller->OnBreakHint = [this] { events.push_back("break hint"); };
        core->SetActive(true);
        // One frame runs with everything active before a test gets to call Start.
        engine.RunFrame();
    }

    static Pinboard* MakeBoard(const char* name, engine::Vec2 at) {
        auto* root = engine::GameObject::Create(name);
        root->SetActive(false);
        root->transform()->localPosition = engine::Vec3(at);
        auto* board = root->AddComponent<Pinboard>();
        board->transPins = engine::GameObject::Create("pins", root)->transform();
        board->transRopes = engine::GameObject::Create("ropes", root)->transform();
        board->ropeWidth = ROPE_HALF_WIDTH;
        board->ropeRendererWidth = 0.2f;
        board->colliderSize = PIN_RADIUS;
        board->matRope =
            engine::Material::Create(engine::Color::FromHex("#ADC998"), engine::Material::Shading::Rope);
        // The two cross markers are children of the pins' transform, so they share its
        // coordinates.
        board->transCross1 =
            engine::GameObject::Create("cross1", board->transPins->gameObject())->transform();
        board->transCross2 =
            engine::GameObject::Create("cross2", board->transPins->gameObject())->transform();
        root->SetActive(true);
        return board;
    }

    // Both boards from the start ropes, the solution replayed on the target, play mode on.
    void Start(int width, int height, const std::vector<RopeRecord>& ropes,
               const std::vector<RopeChangeRecord>& solution = {}) {
        // Release comes first so that Start can be called again on a used board. The size has to
        // be known before the map is built, and the map has to exist before ropes are laid on it.
        for (Pinboard* board : {game, target}) {
            board->Release();
            board->SetSize(width, height);
            board->InitMap();
            board->SetStartRopes(ropes);
        }
        // Both boards begin with the same ropes, but the solution is applied to the target alone,
        // which makes it the picture the game board has to match.
        target->SetRopeChange(solution);
        controller->SetModeStart();
        controller->SetEnabled(true);
        engine.RunFrame();
    }

    engine::Vec2 ScreenOf(engine::Vec2 gridPos) const {
        // Counts from pin (1,1) at one world unit per grid step, so the boards must have that
        // spacing. Grid position (2.5,1) lies 1.5 units to the right of that pin.
        engine::Vec3 world = game->transPins->TransformPoint(
            game->GetPinPosition(1, 1) + engine::Vec3(gridPos.x - 1.0f, gridPos.y - 1.0f, 0.0f));
        return camera->WorldToScreenPoint(world).xy();
    }

    // Finger 0 at a grid position (fractions allowed), for one frame.
    void Press(engine::Vec2 at) {
        engine::Vec2 p = ScreenOf(at);
        // The feed runs inside the RunFrame below, so the touch has been through a whole frame
        // when Press returns.
        backend.next.push_back([p] { engine::Input::FeedPointerDown(0, p); });
        engine.RunFrame();
    }
    void Hold(engine::Vec2 at, int frames = 1) {
        engine::Vec2 p = ScreenOf(at);
        for (int i = 0; i < frames; ++i) {
            // A fresh move event is queued for each frame, even though the finger stays in the
            // same place.
            backend.next.push_back([p] { engine::Input::FeedPointerMove(0, p); });
            engine.RunFrame();
        }
    }
    void Release(engine::Vec2 at) {
        engine::Vec2 p = ScreenOf(at);
        backend.next.push_back([p] { engine::Input::FeedPointerUp(0, p); });
        engine.RunFrame();
    }
    // Takes five frames: the press, one at the midpoint, two at the end and the release. From
    // (1,1) to (3,3) the finger passes through (2,2).
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Press(from);
        Hold((from + to) * 0.5f);
        Hold(to, 2);
        Release(to);
    }
    void Frames(int count) { engine.RunFrames(count); }

    // Gives null when the controller is in a mode of another type.
    PinboardGame::Mode::ModePinboardControl* control() const {
        return dynamic_cast<PinboardGame::Mode::ModePinboardControl*>(controller->modeControl.get());
    }
    std::vector<std::string> RopeTexts(const Pinboard* board) const {
        std::vector<std::string> texts;
        // Follows the order of the board's rope list, so a comparison with the result also fixes
        // that order.
        for (const auto& ref : board->ropeList) texts.push_back(Text(ref->port1, ref->port2));
        return texts;
    }

    TouchBackend backend;
    // The engine keeps a pointer to the backend, so the backend is declared first: it is then
    // constructed before the engine and destroyed after it.
    engine::Engine engine{&backend};
    engine::Camera* camera = nullptr;
    Pinboard* game = nullptr;
    Pinboard* target = nullptr;
    PinboardSingleGame* controller = nullptr;
    std::vector<std::string> events;
};

/*
 * Sets up two boards and their controller on a real engine, and turns finger positions in grid
 * coordinates into touches on the screen. The constructor wires the scene, and Start must then lay
 * the ropes and switch play on before touches mean anything to the game. Each touch is queued on
 * the backend and a frame is run to deliver it. What the controller reports back lands as text in
 * one list, events, so a test can check both content and order.
 */
#include "tests/support/BoardFixture.h"

#include <memory>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "tests/support/SharedClock.h"

BoardFixture::BoardFixture() {
    engine.AddSystem(std::make_unique<engine::Physics2D>(), engine::EngineSystem::ORDER_PHYSICS);
    engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    engine::GameObject::Create("clock")->AddComponent<SharedClock>();
    camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.0f;
    camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    game = MakeBoard("game", {0.0f, 0.0f});
    // The target is shown elsewhere, as in a game scene; it never takes touches.
    target = MakeBoard("target", {40.0f, 0.0f});
    auto* core = engine::GameObject::Create("CoreGame");
    // The object stays inactive while the controller receives its boards, material and handlers,
    // and is activated once they are all set. Whatever runs on activation therefore finds them in
    // place.
    core->SetActive(false);
    controller = core->AddComponent<PinboardSingleGame>();
    controller->pinboardGame = game;
    controller->pinboardLoad = target;
    controller->matHint =
        engine::Material::Create(engine::Color::FromHex("#E3B95F"), engine::Material::Shading::Rope);
    controller->OnDragRope = [this](Vector2Int a, Vector2Int b) {
        events.push_back("drag " + RopeText(a, b));
    };
    controller->OnRopeSpring = [this](Vector2Int a, Vector2Int b, bool redo) {
        events.push_back(std::string(redo ? "redo spring " : "spring ") + RopeText(a, b));
    };
    controller->OnRopeSetPin = [this](const RopeChangeRecord& r) { events.push_back("set " + r.ToString()); };
    controller->OnMatchGame = [this] { events.push_back("matched"); };
    controller->OnBreakHint = [this] { events.push_back("break hint"); };
    core->SetActive(true);
    engine.RunFrame();
}

// The callback fills in what the shared board builder leaves to its caller: a rope material and
// two cross markers, both children of the board's pins and so placed relative to them.
Pinboard* BoardFixture::MakeBoard(const char* name, engine::Vec2 at) {
    return TestBoards::MakeBoard(name, at, [](Pinboard& board) {
        board.matRope =
            engine::Material::Create(engine::Color::FromHex("#ADC998"), engine::Material::Shading::Rope);
        board.transCross1 = engine::GameObject::Create("cross1", board.transPins->gameObject())->transform();
        board.transCross2 = engine::GameObject::Create("cross2", board.transPins->gameObject())->transform();
    });
}

// Both boards begin with the same ropes, and only the target then gets the solution, so the
// player's board differs from it by exactly those moves. With an empty solution the two start out
// alike. The controller is started last, when both boards are filled. events is not cleared here.
void BoardFixture::Start(int width, int height, const std::vector<RopeRecord>& ropes,
                         const std::vector<RopeChangeRecord>& solution) {
    for (Pinboard* board : {game, target}) {
        board->Release();
        board->SetSize(width, height);
        board->InitMap();
        board->SetStartRopes(ropes);
    }
    target->SetRopeChange(solution);
    controller->SetModeStart();
    controller->SetEnabled(true);
    engine.RunFrame();
}

void BoardFixture::Press(engine::Vec2 at) {
    // The screen point is worked out before the frame and captured by value, so the queued touch
    // does not depend on this call's locals.
    engine::Vec2 p = ScreenOf(at);
    backend.next.push_back([p] { engine::Input::FeedPointerDown(0, p); });
    engine.RunFrame();
}

void BoardFixture::Hold(engine::Vec2 at, int frames) {
    engine::Vec2 p = ScreenOf(at);
    // A move is fed in every frame, even though the finger stays on one point. With frames at 0
    // nothing is queued and no frame runs.
    for (int i = 0; i < frames; ++i) {
        backend.next.push_back([p] { engine::Input::FeedPointerMove(0, p); });
        engine.RunFrame();
    }
}

void BoardFixture::Release(engine::Vec2 at) {
    engine::Vec2 p = ScreenOf(at);
    backend.next.push_back([p] { engine::Input::FeedPointerUp(0, p); });
    engine.RunFrame();
}

// Takes five frames: one for the press, one at the midpoint, two at the end point and one for the
// release. From (0, 0) to (2, 0) the finger passes through (1, 0).
void BoardFixture::Drag(engine::Vec2 from, engine::Vec2 to) {
    Press(from);
    Hold((from + to) * 0.5f);
    Hold(to, 2);
    Release(to);
}

// Gives nullptr when the controller has no mode or one of another class.
PinboardGame::Mode::ModePinboardControl* BoardFixture::control() const {
    return dynamic_cast<PinboardGame::Mode::ModePinboardControl*>(controller->modeControl.get());
}

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardConfigData.h"

// Boards as the game scene's tests build them, in grid units of one world unit, and the ropes
// and moves their levels are written with.
class TestBoards {
public:
    static constexpr float ROPE_HALF_WIDTH = 0.4f;
    static constexpr float PIN_RADIUS = 0.45f;

    static RopeRecord Rope(int x1, int y1, int x2, int y2) {
        RopeRecord r;
        r.firstPos = {x1, y1};
        r.secondPos = {x2, y2};
        return r;
    }
    static RopeChangeRecord Move(int x1, int y1, int x2, int y2, int cx, int cy) {
        RopeChangeRecord m;
        m.port1 = {x1, y1};
        m.port2 = {x2, y2};
        m.finalPort = {cx, cy};
        return m;
    }

    // A board with its pins and ropes containers at `at`; `configure` sets more of it before the
    // board wakes.
    static Pinboard* MakeBoard(const char* name, engine::Vec2 at,
                               const std::function<void(Pinboard&)>& configure = nullptr) {
        auto* root = engine::GameObject::Create(name);
        root->SetActive(false);
        root->transform()->localPosition = engine::Vec3(at);
        auto* board = root->AddComponent<Pinboard>();
        board->transPins = engine::GameObject::Create("pins", root)->transform();
        board->transRopes = engine::GameObject::Create("ropes", root)->transform();
        board->ropeWidth = ROPE_HALF_WIDTH;
        board->ropeRendererWidth = 0.2f;
        board->colliderSize = PIN_RADIUS;
        if (configure) configure(*board);
        root->SetActive(true);
        return board;
    }

    // Where a grid position (fractions allowed) of the board is on the screen.
    static engine::Vec2 ScreenOf(const engine::Camera* camera, const Pinboard* board, engine::Vec2 gridPos) {
        engine::Vec3 world = board->transPins->TransformPoint(
            board->GetPinPosition(1, 1) + engine::Vec3(gridPos.x - 1.0f, gridPos.y - 1.0f, 0.0f));
        return camera->WorldToScreenPoint(world).xy();
    }

    // "(1,1)-(3,1)"
    static std::string RopeText(Vector2Int a, Vector2Int b) {
        return "(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" + std::to_string(b.x) + "," +
               std::to_string(b.y) + ")";
    }
    static std::vector<std::string> RopeTexts(const Pinboard* board) {
        std::vector<std::string> texts;
        for (const auto& ref : board->ropeList) texts.push_back(RopeText(ref->port1, ref->port2));
        return texts;
    }
};

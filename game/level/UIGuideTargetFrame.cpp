/*
 * Projects the target board's outer pins to the screen each frame, takes the box around them and
 * puts the brackets and tag on its edges. The game component is looked up by object name and
 * cached until its reference goes empty. If the board, its pins, the camera or a valid size is
 * missing, the frame stays where it was.
 */
#include "game/level/UIGuideTargetFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"

using engine::Vec3;

PinboardSingleGame* UIGuideTargetFrame::Game() {
    if (!_game) {
        engine::GameObject* core = engine::GameObject::Find(PinboardProcessor::CORE_GAME_NAME);
        _game = engine::Ref<PinboardSingleGame>(core ? core->GetComponent<PinboardSingleGame>() : nullptr);
    }
    return _game.get();
}

void UIGuideTargetFrame::LateUpdate() {
    PinboardSingleGame* game = Game();
    const Pinboard* board = game ? game->pinboardLoad.get() : nullptr;
    const engine::Transform* pins = board ? board->transPins.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const Vector2Int size = board ? board->GetSize() : Vector2Int{};
    if (!pins || !camera || size.x < 1 || size.y < 1) return;

    // The pins' box on screen (canvas world units are screen pixels), widened by the margin.
    auto screenOf = [&](Vec3 local) { return camera->WorldToScreenPoint(pins->TransformPoint(local)); };
    const Vec3 origin = screenOf(board->GetPinPosition(1, 1));
    // One pin spacing is measured after projection, so the margin grows and shrinks with the
    // board: a spacing of 50 pixels and a margin of 0.6 give 30 pixels.
    const Vec3 step = screenOf(board->GetPinPosition(1, 1) + Vec3{board->intervalX, 0.0f, 0.0f});
    const float pad = margin * std::hypot(step.x - origin.x, step.y - origin.y);
    float xMin = origin.x, xMax = origin.x, yMin = origin.y, yMax = origin.y;
    // With pin (1, 1) as the start, these are the other three corners. Taking the minimum and
    // maximum over all four keeps the box right even if the board is turned or mirrored.
    for (const Vector2Int corner :
         {Vector2Int{size.x, 1}, Vector2Int{1, size.y}, Vector2Int{size.x, size.y}}) {
        const Vec3 p = screenOf(board->GetPinPosition(corner));
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    xMin -= pad;
    xMax += pad;
    yMin -= pad;
    yMax += pad;

    // The order must match that of corners, or brackets land on the wrong corner.
    const Vec3 places[4] = {{xMin, yMin, 0.0f}, {xMin, yMax, 0.0f}, {xMax, yMax, 0.0f}, {xMax, yMin, 0.0f}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (engine::RectTransform* corner = corners[i].get()) corner->SetPosition(places[i]);
    if (engine::RectTransform* label = tag.get()) label->SetPosition({(xMin + xMax) * 0.5f, yMin, 0.0f});
}

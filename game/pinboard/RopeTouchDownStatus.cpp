/*
 * Draws a held rope as two segments meeting at the touch, and marks them again on each update.
 * Start stops the spring and leaves the visible switch to the first Update, which hides the body
 * and shows the halves and the cursor. Update reads the touch position and held pin that
 * ModePinboardControl stores on the board, settles a mark for each half and passes it to ShowHalf.
 * End hides the cursor and clears the marks.
 */
#include "game/pinboard/RopeTouchDownStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardUtils.h"

namespace {

void ShowHalf(engine::LineRenderer* half, engine::Vec2 from, engine::Vec2 to, TouchDown touch,
              const Pinboard& board) {
    if (half == nullptr) return;
    half->positions.assign({engine::Vec3(from), engine::Vec3(to)});
    const bool cross = touch == TouchDown::Cross;
    // Without a cross material a crossing half falls back to the normal one; its white tint
    // instead of ropeHeldTint still sets it apart.
    half->sharedMaterial = cross && board.matRopeCross ? board.matRopeCross : board.matRope;
    const engine::Color tint = cross ? engine::Color::white() : board.ropeHeldTint;
    half->startColor = tint;
    half->endColor = tint;
}

}  // namespace

void RopeTouchDownStatus::Start() {
    if (PinRope* r = rope.get()) r->StopSpring();
    line1Touch = TouchDown::None;
    line2Touch = TouchDown::None;
    isStart = true;
}

void RopeTouchDownStatus::Update() {
    PinRope* r = rope.get();
    Pinboard* board = r != nullptr ? r->pinBoard.get() : nullptr;
    if (board == nullptr) return;
    engine::Transform* cursor = board->GetCursorRenderer();
    if (isStart) {
        isStart = false;
        r->SetBodyVisible(false);
        r->SetPartsVisible(true);
        for (auto& part : r->rendererLineParts) {
            if (engine::LineRenderer* line = part.get()) line->numCornerVertices = 1;
        }
        cursor->gameObject()->SetActive(true);
    }
    // The halves use the touch in board space, while the cursor takes the world-space hit and
    // keeps its own z.
    const engine::Vec2 t = board->currentRopeboardTouchPos;
    const engine::Vec3 hit(board->currentRopeboardHitPos);
    cursor->SetPosition({hit.x, hit.y, cursor->position().z});

    // Over a pin the board's move check decides. Reason 1 marks just the first half as crossing,
    // reason 2 just the second; any other value, such as the initial -1, marks both.
    if (const PinObj* held = board->currentHeldPin.get()) {
        int reason = -1;
        if (board->CanChangeRopeToPin(r, held, reason)) {
            line1Touch = TouchDown::NoCross;
            line2Touch = TouchDown::NoCross;
        } else {
            line1Touch = reason == 2 ? TouchDown::NoCross : TouchDown::Cross;
            line2Touch = reason == 1 ? TouchDown::NoCross : TouchDown::Cross;
        }
    } else {
        const auto first = PinboardUtils::GetTrimLine(r->worldPort1, t);
        const auto second = PinboardUtils::GetTrimLine(t, r->worldPort2);
        line1Touch = board->IsCrossOtherRope(first, r) ? TouchDown::Cross : TouchDown::NoCross;
        line2Touch = board->IsCrossOtherRope(second, r) ? TouchDown::Cross : TouchDown::NoCross;
    }
    ShowHalf(r->rendererLineParts[0].get(), r->worldPort1, t, line1Touch, *board);
    ShowHalf(r->rendererLineParts[1].get(), t, r->worldPort2, line2Touch, *board);
}

void RopeTouchDownStatus::End() {
    PinRope* r = rope.get();
    if (Pinboard* board = r != nullptr ? r->pinBoard.get() : nullptr) {
        board->GetCursorRenderer()->gameObject()->SetActive(false);
    }
    line1Touch = TouchDown::None;
    line2Touch = TouchDown::None;
}

/*
 * Leads the player through resultList, with currentIndex naming the move on show. A press hides
 * the hint; the release then shows the same move again, goes on to the next one or reports a
 * different move through OnBreakHint. Marking a rope swaps its body material and keeps the old one
 * in _originMat, so both showing and hiding go through RestoreHintRope before anything else can
 * overwrite it.
 */
#include "game/pinboard/mode/ModePinboardGameHint.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/PinboardUtils.h"

namespace PinboardGame::Mode {

namespace {

// The symbol's trip from the rope to the corner.
constexpr float SYMBOL_TRIP_SECONDS = 1.0f;

}  // namespace

void ModePinboardGameHint::End() {
    HideHint();
}

void ModePinboardGameHint::OnTriggerDown() {
    // Comes before the base handling, so a drag starts with the rope back in its own material.
    HideHint();
    ModePinboardControl::OnTriggerDown();
}

void ModePinboardGameHint::RestoreHintRope() {
    PinRope* rope = currentHintRope.get();
    engine::LineRenderer* body = rope != nullptr ? rope->rendererLineBody.get() : nullptr;
    if (body != nullptr && _originMat) body->sharedMaterial = _originMat;
    // Cleared after use, which makes a second call harmless: without a stored material nothing is
    // written to the rope.
    _originMat = nullptr;
}

void ModePinboardGameHint::HideHint() {
    if (engine::Transform* symbol = transSymbol.get()) {
        // The trip loops without end, so it has to be stopped here and not just hidden.
        engine::Tween::Kill(symbol);
        symbol->gameObject()->SetActive(false);
    }
    RestoreHintRope();
    if (engine::GameObject* marker = _goHintPin.get()) marker->SetActive(false);
}

void ModePinboardGameHint::ShowHintNext() {
    Pinboard* board = pinboard.get();
    // After the last move currentIndex equals the list size, and nothing more is shown.
    if (board == nullptr || currentIndex >= resultList.size()) return;
    const RopeChangeRecord& move = resultList[currentIndex];
    // A hint shown again over a marked rope must not take the hint material as the rope's own.
    RestoreHintRope();
    if (PinRope* rope = board->TryGetRope(move.port1.ToVecInt(), move.port2.ToVecInt())) {
        currentHintRope = rope;
        engine::LineRenderer* body = rope->rendererLineBody.get();
        _originMat = body != nullptr ? body->sharedMaterial : nullptr;
        engine::Transform* symbol = transSymbol.get();
        // Without a hint material neither rope nor symbol is touched; the corner marker below
        // still appears.
        if (matHint) {
            if (body != nullptr) body->sharedMaterial = matHint;
            if (symbol != nullptr) {
                engine::Tween::Kill(symbol);
                symbol->gameObject()->SetActive(true);
                const engine::Vec2 middle = (rope->worldPort1 + rope->worldPort2) * 0.5f;
                symbol->localPosition = engine::Vec3(middle);
                // The corner stays in the space of GetPinPosition because TurnSymbolInward
                // compares it with other pin positions; only the tween's target goes through
                // transPins.
                const engine::Vec3 corner = board->GetPinPosition(move.finalPort.ToVecInt());
                const engine::Vec3 target =
                    board->transPins ? board->transPins->TransformPoint(corner) : corner;
                engine::Tween::Move(symbol, target, SYMBOL_TRIP_SECONDS)
                    .SetLoops(-1, engine::LoopType::Restart);
                TurnSymbolInward(*board, corner);
            }
        }
    }
    engine::GameObject* marker = _goHintPin.get();
    // The marker is instantiated once and afterwards only reactivated and moved to another pin.
    if (marker == nullptr && hintPinTemplate) {
        marker = hintPinTemplate->Instantiate();
        _goHintPin = marker;
    } else if (marker != nullptr) {
        marker->SetActive(true);
    }
    if (marker != nullptr) {
        if (PinObj* pin = board->TryGetPin(move.finalPort.ToVecInt()))
            marker->transform()->SetParent(pin->transform(), false);
    }
}

void ModePinboardGameHint::TurnSymbolInward(const Pinboard& board, engine::Vec3 corner) {
    engine::Transform* symbol = transSymbol.get();
    if (symbol == nullptr) return;
    // The pins' far edges, whichever way the board's axes run.
    const Vector2Int size = board.GetSize();
    const engine::Vec3 first = board.GetPinPosition(1, 1), last = board.GetPinPosition(size.x, size.y);
    const float right = std::max(first.x, last.x), top = std::max(first.y, last.y);
    // One hundredth of the smaller pin distance absorbs rounding: with intervals 1.5 and 2 it is
    // 0.015, far less than the gap to the next column.
    const float slack = 0.01f * std::min(std::abs(board.intervalX), std::abs(board.intervalY));
    const float sx = corner.x >= right - slack ? -1.0f : 1.0f;
    const float sy = corner.y >= top - slack ? -1.0f : 1.0f;
    for (int i = 0; i < symbol->childCount(); ++i) {
        engine::Transform* art = symbol->GetChild(i);
        const engine::Vec3 at = art->localPosition;
        // Taking the absolute value first makes repeated calls independent of the last side: art
        // at x = -3 goes back to 3 for a pin outside the right column.
        art->localPosition = {sx * std::abs(at.x), sy * std::abs(at.y), at.z};
    }
}

void ModePinboardGameHint::OnTriggerUp() {
    const size_t movesBefore = changeRecords.size();
    ModePinboardControl::OnTriggerUp();
    bool advanced = false;
    // An unchanged record count means the release made no move, so the hint hidden by the press
    // comes back.
    if (changeRecords.size() == movesBefore || currentIndex >= resultList.size()) {
        ShowHintNext();
    } else if (changeRecords.back().ToString() != resultList[currentIndex].ToString()) {
        if (OnBreakHint) OnBreakHint();
    } else {
        ++currentIndex;
        advanced = true;
    }
    // The match check follows every outcome above, even a broken hint, so a board solved another
    // way still counts.
    const Pinboard* board = pinboard.get();
    const Pinboard* target = pinboardTarget.get();
    if (board == nullptr || target == nullptr) return;
    const auto srcLines = PinboardUtils::GetBreakRope(target->grid().ropeList());
    const auto curLines = PinboardUtils::GetBreakRope(board->grid().ropeList());
    if (PinboardUtils::IsMatch(srcLines, curLines)) {
        if (OnMatched) OnMatched();
        return;
    }
    // Waits for the match check, so no further hint is drawn on a finished board.
    if (advanced) ShowHintNext();
}

}  // namespace PinboardGame::Mode

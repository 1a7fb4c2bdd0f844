/*
 * Places start ropes by pairs of taps and records each placed rope in startRopeList. firstPin
 * carries the first tap over to the second, and tapping the same pin again clears it. GetCurRopes
 * discards the list and rebuilds it from the board.
 */
#include "game/pinboard/mode/ModeSetRope.h"

#include "engine/physics/Collider2D.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"

namespace PinboardGame::Mode {

void ModeSetRope::Start() {
    if (Pinboard* board = pinboard.get()) board->SetPinCollider(true);
}

void ModeSetRope::OnTriggerUp() {
    Pinboard* board = pinboard.get();
    if (board == nullptr) return;
    engine::Vec2 world;
    for (const engine::Collider2D* hit : QueryTouch(world)) {
        PinObj* pin = board->TryGetPin(hit->gameObject());
        // A touch can hit several colliders; those that belong to no pin are passed over.
        if (pin == nullptr) continue;
        PinObj* first = firstPin.get();
        if (first == pin) {
            firstPin = nullptr;
            return;
        }
        if (first == nullptr) {
            firstPin = pin;
            return;
        }
        // A result of -1 means that no rope was placed: firstPin stays chosen and the next hit is
        // tried.
        if (board->SetRope(first->pinPos.x, first->pinPos.y, pin->pinPos.x, pin->pinPos.y) != -1) {
            RopeRecord record;
            record.firstPos = CustomVector2Int::Create(first->pinPos);
            record.secondPos = CustomVector2Int::Create(pin->pinPos);
            startRopeList.push_back(record);
            firstPin = nullptr;
            return;
        }
    }
}

void ModeSetRope::GetCurRopes() {
    startRopeList.clear();
    const Pinboard* board = pinboard.get();
    if (board == nullptr) return;
    for (const auto& ref : board->ropeList) {
        const PinRope* rope = ref.get();
        // References that no longer lead to a rope are left out.
        if (rope == nullptr) continue;
        RopeRecord record;
        record.firstPos = CustomVector2Int::Create(rope->port1);
        record.secondPos = CustomVector2Int::Create(rope->port2);
        startRopeList.push_back(record);
    }
}

}  // namespace PinboardGame::Mode

/*
 * Turns touches into rope moves. OnTriggerDown picks the nearest rope and switches the pin
 * colliders on, UpdateForHeld keeps the touch position and held pin on the board current for
 * RopeTouchDownStatus to draw, and OnTriggerUp either records a move and has the board carry it
 * out or calls LetGo. OnTriggerCancel ends in LetGo as well, without a record. currentRope links
 * these steps and is cleared at the end of each hold.
 */
#include "game/pinboard/mode/ModePinboardControl.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/RopeNormalStatus.h"
#include "game/pinboard/RopeTouchDownStatus.h"
#include "game/pinboard/RopeTouchUpStatus.h"

namespace PinboardGame::Mode {

namespace {

// Starting bound of the nearest-rope search; a rope this far away or farther is not picked.
constexpr float FAR_DISTANCE = 9999999.0f;

}  // namespace

void ModePinboardControl::Start() {
    // Only ropes and the touch catcher take touches until a rope is held.
    if (Pinboard* board = pinboard.get()) board->SetPinCollider(false);
}

bool ModePinboardControl::IsTouchOverUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (events->IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
    }
    return false;
}

void ModePinboardControl::OnTriggerDown() {
    Pinboard* board = pinboard.get();
    if (board == nullptr || IsTouchOverUI()) return;
    engine::Vec2 world;
    const auto hits = QueryTouch(world);
    board->currentHeldPin = nullptr;
    if (hits.empty()) return;
    // This pass comes first because the distances below are measured from the touch position, and
    // the catcher may come after the ropes in the hits. If the catcher is not hit, the previous
    // position stays in use.
    for (const engine::Collider2D* hit : hits) {
        if (hit == board->boxRopes.get()) board->currentRopeboardTouchPos = ToBoardSpace(world);
    }
    PinRope* nearest = nullptr;
    float best = FAR_DISTANCE;
    for (const engine::Collider2D* hit : hits) {
        PinRope* rope = board->TryGetRope(hit->gameObject());
        if (rope == nullptr) continue;
        // Distances of 0.3, 0.1 and 0.1 select the second rope.
        const float distance = rope->worldSoulLine.GetDistance(board->currentRopeboardTouchPos);
        // Strictly nearer only: the first of equals wins.
        if (distance < best) {
            best = distance;
            nearest = rope;
        }
    }
    if (nearest == nullptr) return;
    currentRope = nearest;
    nearest->GoStatus<RopeTouchDownStatus>();
    // Pins must be hittable while a rope is held, or neither UpdateForHeld nor
    // CheckCreateNewCornerLine would find one.
    board->SetPinCollider(true);
    if (OnDragRope) OnDragRope(nearest->port1, nearest->port2);
}

void ModePinboardControl::UpdateForHeld() {
    Pinboard* board = pinboard.get();
    if (board == nullptr) return;
    engine::Vec2 world;
    const auto hits = QueryTouch(world);
    // Cleared on each held frame, so a pin the finger has left does not linger and the halves go
    // back to being tested one by one.
    board->currentHeldPin = nullptr;
    for (const engine::Collider2D* hit : hits) {
        if (hit == board->boxRopes.get()) {
            board->currentRopeboardTouchPos = ToBoardSpace(world);
            board->currentRopeboardHitPos = world;
        } else if (PinObj* pin = board->TryGetPin(hit->gameObject())) {
            board->currentHeldPin = pin;
        }
    }
}

void ModePinboardControl::OnTriggerUp() {
    Pinboard* board = pinboard.get();
    if (board == nullptr) return;
    board->currentHeldPin = nullptr;
    PinRope* rope = currentRope.get();
    if (rope == nullptr) {
        currentRope = nullptr;
        return;
    }
    // The ports are copied because the rope is gone after SetSingleRopeChange, while the record
    // and the board call need them.
    const Vector2Int port1 = rope->port1;
    const Vector2Int port2 = rope->port2;
    Vector2Int corner;
    // The check queries the pin colliders, so it has to run before they are switched off in either
    // branch.
    if (CheckCreateNewCornerLine(corner)) {
        RopeChangeRecord record;
        record.port1 = CustomVector2Int::Create(port1);
        record.port2 = CustomVector2Int::Create(port2);
        record.finalPort = CustomVector2Int::Create(corner);
        changeRecords.push_back(record);
        // The held rope is disposed here and replaced by port1-corner and corner-port2.
        board->SetSingleRopeChange(port1, port2, corner);
        board->SetPinCollider(false);
        if (OnRopeSetPin) OnRopeSetPin(record);
    } else {
        LetGo(rope);
    }
    currentRope = nullptr;
}

void ModePinboardControl::OnTriggerCancel() {
    Pinboard* board = pinboard.get();
    if (board == nullptr) return;
    board->currentHeldPin = nullptr;
    if (PinRope* rope = currentRope.get()) LetGo(rope);
    currentRope = nullptr;
}

// Callers must have checked the board, which is used here without a test.
void ModePinboardControl::LetGo(PinRope* rope) {
    Pinboard* board = pinboard.get();
    // A rope in the held state passes through RopeTouchUpStatus, which itself goes on to normal;
    // one in another state is set to normal directly.
    if (dynamic_cast<RopeTouchDownStatus*>(rope->status.get()) != nullptr) {
        rope->GoStatus<RopeTouchUpStatus>();
    } else {
        rope->GoStatus<RopeNormalStatus>();
    }
    board->SetPinCollider(false);
    // Starts the twang from the last touch position in board space, after the status change has
    // brought the straight body back.
    rope->StartSpring(board->currentRopeboardTouchPos);
    if (OnRopeSpring) OnRopeSpring(rope->port1, rope->port2, false);
}

// Queries the touch afresh instead of using currentHeldPin, which OnTriggerUp has already cleared.
// On false, pos is (0, 0) and means nothing.
bool ModePinboardControl::CheckCreateNewCornerLine(Vector2Int& pos) {
    pos = {0, 0};
    const Pinboard* board = pinboard.get();
    const PinRope* rope = currentRope.get();
    if (board == nullptr) return false;
    engine::Vec2 world;
    const auto hits = QueryTouch(world);
    if (hits.empty() || rope == nullptr) return false;
    for (const engine::Collider2D* hit : hits) {
        const PinObj* pin = board->TryGetPin(hit->gameObject());
        if (pin == nullptr) continue;
        // The rope's own ends are refused, since bending there would leave a half of no length.
        // For a rope from (0,0) to (2,0), a pin at (0,0) fails, while one at (1,1) gives that
        // corner if the board allows the move.
        if (pin->pinPos != rope->port1 && pin->pinPos != rope->port2 &&
            board->CanChangeRopeToPin(rope, pin)) {
            pos = pin->pinPos;
            return true;
        }
        // The first pin among the hits decides alone; if it is refused, later ones are not tried.
        return false;
    }
    return false;
}

}  // namespace PinboardGame::Mode

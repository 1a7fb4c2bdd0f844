/*
 * Starts the editor board in rope placement, keeps a marker on the first pin chosen for a rope,
 * and reads the board's ropes out as records.
 */
#include "game/editor/PinboardEditor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/mode/ModeSetRope.h"

using PinboardGame::Mode::ModeSetRope;

void PinboardEditor::Start() {
    ClearTouch();
    SetMode<ModeSetRope>();
}

void PinboardEditor::LateUpdate() {
    engine::Transform* marker = firstPinMarker.get();
    if (marker == nullptr) return;
    const auto* placing = dynamic_cast<const ModeSetRope*>(GetMode());
    // Outside the placing mode there is no first pin, so the marker goes away as soon as the mode
    // changes.
    const PinObj* first = placing != nullptr ? placing->firstPin.get() : nullptr;
    marker->gameObject()->SetActive(first != nullptr);
    if (first == nullptr) return;
    marker->SetPosition(first->transform()->position());
    const float unit = std::min(pinboard->intervalX, pinboard->intervalY);
    marker->localScale = {unit, unit, 1.0f};
}

std::vector<RopeRecord> PinboardEditor::GetCurrentRopes() const {
    std::vector<RopeRecord> ropes;
    const Pinboard* board = pinboard.get();
    // Without a board the list is simply empty, which looks the same as a board with no ropes.
    if (board == nullptr) return ropes;
    for (const GridRope& rope : board->grid().ropeList()) {
        RopeRecord record;
        record.firstPos = CustomVector2Int::Create(rope.port1);
        record.secondPos = CustomVector2Int::Create(rope.port2);
        ropes.push_back(record);
    }
    return ropes;
}

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/pinboard/mode/ModeControlBase.h"
#include "game/rules/RopeRecord.h"

class PinObj;

namespace PinboardGame::Mode {

// The editor's way of placing start ropes: tap one position, then another, and a rope is placed
// between them when the board allows it.
class ModeSetRope : public ModeControlBase {
public:
    using ModeControlBase::ModeControlBase;

    engine::Ref<PinObj> firstPin;
    std::vector<RopeRecord> startRopeList;

    void Start() override;
    void OnTriggerUp() override;
    // startRopeList becomes the board's ropes, in the board's order.
    void GetCurRopes();
};

}  // namespace PinboardGame::Mode

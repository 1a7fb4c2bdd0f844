#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/pinboard/mode/ModeControlBase.h"
#include "game/rules/RopeChangeRecord.h"
#include "game/rules/Vector2Int.h"

class PinRope;

namespace PinboardGame::Mode {

// Drag a rope onto a position: the finger picks the nearest rope under it, the rope is drawn
// bent through the finger, and lifting it over a position where the move is allowed records the
// move and lets the board bend the rope there; anywhere else the rope twangs back.
class ModePinboardControl : public ModeControlBase {
public:
    using ModeControlBase::ModeControlBase;

    engine::Ref<PinRope> currentRope;
    // The moves made in this mode, oldest first.
    std::vector<RopeChangeRecord> changeRecords;
    std::function<void(Vector2Int port1, Vector2Int port2, bool isRedo)> OnRopeSpring;
    std::function<void(const RopeChangeRecord& record)> OnRopeSetPin;
    std::function<void(Vector2Int port1, Vector2Int port2)> OnDragRope;

    void Start() override;
    void UpdateForHeld() override;
    void OnTriggerDown() override;
    void OnTriggerUp() override;
    void OnTriggerCancel() override;
    // The position under the finger onto which the held rope may be bent.
    virtual bool CheckCreateNewCornerLine(Vector2Int& pos);

private:
    static bool IsTouchOverUI();
    // The held rope twangs back to where it was.
    void LetGo(PinRope* rope);
};

}  // namespace PinboardGame::Mode

/*
 * Turns raw touch input into calls on one replaceable mode object and passes that mode's results
 * on to the owner. Each frame first settles whether a touch began or ended, then lets the mode
 * handle a held touch, and last places the cross symbols from the state the mode left behind.
 * Every mode change goes through SwitchMode, which ends the old mode before the new one starts.
 * Play and hint modes share their board and callback wiring, and moves made during a hint are
 * copied over when play resumes.
 */
#include "game/pinboard/PinboardSingleGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/RopeTouchDownStatus.h"
#include "game/pinboard/mode/ModeEmpty.h"
#include "game/pinboard/mode/ModePinboardControl.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"

using PinboardGame::Mode::ModeControlBase;
using PinboardGame::Mode::ModeEmpty;
using PinboardGame::Mode::ModePinboardControl;
using PinboardGame::Mode::ModePinboardGameControl;
using PinboardGame::Mode::ModePinboardGameHint;

namespace {

// The symbol sits halfway along the segment: from (0, 0) to (4, 2) it lands at (2, 1). A hidden
// one keeps its old position.
void ShowCross(engine::Transform* cross, bool show, engine::Vec2 from, engine::Vec2 to) {
    if (cross == nullptr) return;
    cross->gameObject()->SetActive(show);
    if (show) cross->localPosition = engine::Vec3((from + to) * 0.5f);
}

}  // namespace

void PinboardSingleGame::Awake() {
    _isTouchDown = false;
    // A mode set before Awake is kept; otherwise the empty mode fills the slot.
    if (!modeControl) SetModeDisable();
    engine::Input::multiTouchEnabled = false;
}

void PinboardSingleGame::Update() {
    UpdateForCheckTouch();
    UpdateForHeld();
    UpdateForShowRopeCross();
}

// The _isTouchDown flag pairs each trigger down with one trigger up. A touch that is not in its
// Began phase cannot start a press, and a press whose touch vanishes without an Ended or Canceled
// phase is still released, because a touch count of zero falls through to the end.
void PinboardSingleGame::UpdateForCheckTouch() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (Pinboard* board = pinboardGame.get()) board->currentTouchPos = touch.position;
        if (!_isTouchDown && touch.phase == engine::TouchPhase::Began) {
            _isTouchDown = true;
            // A mode may replace itself from a callback; the copy keeps it alive for the call.
            if (std::shared_ptr<ModeControlBase> mode = modeControl) mode->OnTriggerDown();
        }
        if (!_isTouchDown) return;
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return;
    } else if (!_isTouchDown) {
        return;
    }
    // Cleared before the callback, so isTouchDown() already reads false inside OnTriggerUp.
    _isTouchDown = false;
    if (std::shared_ptr<ModeControlBase> mode = modeControl) mode->OnTriggerUp();
}

// Also runs in the frame of the trigger down, but not in the frame of the release.
void PinboardSingleGame::UpdateForHeld() {
    if (!_isTouchDown) return;
    if (std::shared_ptr<ModeControlBase> mode = modeControl) mode->UpdateForHeld();
}

void PinboardSingleGame::UpdateForShowRopeCross() {
    const Pinboard* board = pinboardGame.get();
    if (board == nullptr) return;
    engine::Transform* cross1 = board->transCross1.get();
    engine::Transform* cross2 = board->transCross2.get();
    if (cross1 == nullptr || cross2 == nullptr) return;
    const auto* control = dynamic_cast<const ModePinboardControl*>(modeControl.get());
    const PinRope* rope = control != nullptr ? control->currentRope.get() : nullptr;
    // Crosses need a control mode, a current rope and a touch-down status on that rope; if any is
    // absent, both symbols are hidden.
    const auto* held =
        rope != nullptr ? dynamic_cast<const RopeTouchDownStatus*>(rope->status.get()) : nullptr;
    if (held == nullptr) {
        cross1->gameObject()->SetActive(false);
        cross2->gameObject()->SetActive(false);
        return;
    }
    const engine::Vec2 t = board->currentRopeboardTouchPos;
    // The held rope bends at the touch point, so its first half runs from port 1 to the touch and
    // its second from the touch to port 2.
    ShowCross(cross1, held->line1Touch == TouchDown::Cross, rope->worldPort1, t);
    ShowCross(cross2, held->line2Touch == TouchDown::Cross, t, rope->worldPort2);
}

// End runs while modeControl still holds the old mode, and Start runs once it holds the new one,
// so code called from either sees the matching mode.
void PinboardSingleGame::SwitchMode(std::shared_ptr<ModeControlBase> next) {
    if (std::shared_ptr<ModeControlBase> current = modeControl) current->End();
    modeControl = next;
    next->Start();
}

// The callbacks forward to this component's, so an owner may set them at any time.
template <class T>
std::shared_ptr<T> PinboardSingleGame::NewPlayMode() {
    // The mode is given the board as it is now, so pinboardGame and pinboardLoad must be set
    // before a play or hint mode is made.
    auto mode = std::make_shared<T>(pinboardGame.get());
    mode->pinboardTarget = pinboardLoad;
    mode->OnRopeSpring = [this](Vector2Int port1, Vector2Int port2, bool isRedo) {
        if (OnRopeSpring) OnRopeSpring(port1, port2, isRedo);
    };
    mode->OnRopeSetPin = [this](const RopeChangeRecord& record) {
        if (OnRopeSetPin) OnRopeSetPin(record);
    };
    mode->OnDragRope = [this](Vector2Int port1, Vector2Int port2) {
        if (OnDragRope) OnDragRope(port1, port2);
    };
    return mode;
}

void PinboardSingleGame::SetModeStart() {
    auto mode = NewPlayMode<ModePinboardGameControl>();
    mode->OnMatched = [this] {
        if (OnMatchGame) OnMatchGame();
    };
    SwitchMode(mode);
}

void PinboardSingleGame::ChangeToModeStart() {
    auto mode = NewPlayMode<ModePinboardGameControl>();
    mode->OnMatched = [this] {
        if (OnMatchGame) OnMatchGame();
    };
    // The moves must be copied before SwitchMode, which ends the hint mode and lets go of it.
    if (const auto* hint = dynamic_cast<const ModePinboardGameHint*>(modeControl.get())) {
        mode->changeRecords = hint->changeRecords;
    }
    SwitchMode(mode);
}

void PinboardSingleGame::SetModeHint() {
    auto mode = NewPlayMode<ModePinboardGameHint>();
    // The match callback is carried over only when the hint starts from the play mode.
    if (const auto* play = dynamic_cast<const ModePinboardGameControl*>(modeControl.get())) {
        mode->OnMatched = play->OnMatched;
    }
    mode->OnBreakHint = [this] {
        // Play is restored first, so the owner's callback finds the play mode in place with the
        // hint's moves.
        ChangeToModeStart();
        if (OnBreakHint) OnBreakHint();
    };
    mode->transSymbol = transHint;
    mode->matHint = matHint;
    mode->hintPinTemplate = hintPinTemplate;
    SwitchMode(mode);
}

void PinboardSingleGame::SetModeDisable() {
    SwitchMode(std::make_shared<ModeEmpty>(pinboardGame.get()));
}

void PinboardSingleGame::PlayRedoSpring(const std::optional<RopeChangeRecord>& record) {
    Pinboard* board = pinboardGame.get();
    if (!record || board == nullptr) return;
    const Vector2Int port1 = record->port1.ToVecInt();
    const Vector2Int port2 = record->port2.ToVecInt();
    PinRope* rope = board->TryGetRope(port1, port2);
    if (rope == nullptr) return;
    engine::Vec3 target = board->GetPinPosition(record->finalPort.ToVecInt());
    // The pin's world position is converted to the local space of transPins before the spring uses
    // it; without that transform it is passed on unchanged.
    if (const engine::Transform* pins = board->transPins.get()) target = pins->InverseTransformPoint(target);
    rope->StartSpring(target.xy());
    if (OnRopeSpring) OnRopeSpring(port1, port2, true);
}

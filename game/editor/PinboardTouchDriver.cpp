/*
 * Update turns the touches of a frame into calls on the mode that SwitchMode installed, with
 * _isTouchDown remembering a press between frames. The camera gesture is tested first and returns
 * early, so the single-touch code runs only outside it.
 */
#include "game/editor/PinboardTouchDriver.h"

#include "engine/input/Input.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/mode/ModeControlBase.h"
#include "game/util/DragScreenInput.h"

using PinboardGame::Mode::ModeControlBase;

// The next mode is stored before its Start, so GetMode already returns it there.
void PinboardTouchDriver::SwitchMode(std::shared_ptr<ModeControlBase> next) {
    if (_modeControl) _modeControl->End();
    _modeControl = std::move(next);
    if (_modeControl) _modeControl->Start();
}

void PinboardTouchDriver::Update() {
    // A mode may be replaced from its own callback; the copy keeps it alive for the call.
    std::shared_ptr<ModeControlBase> mode = _modeControl;
    const int count = engine::Input::touchCount();
    if (count >= 2) _cameraGesture = true;
    if (_cameraGesture) {
        if (_isTouchDown) {
            _isTouchDown = false;
            if (mode) mode->OnTriggerCancel();
        }
        // Going from two fingers to one leaves count at 1, so the gesture lasts until a frame with
        // none.
        _cameraGesture = count > 0;
        return;
    }
    if (count > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (Pinboard* board = TouchBoard()) board->currentTouchPos = touch.position;
        if (!_isTouchDown && touch.phase == engine::TouchPhase::Began && !DragScreenInput::IsTouchUI()) {
            _isTouchDown = true;
            if (mode) mode->OnTriggerDown();
        }
        if (_isTouchDown &&
            (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            _isTouchDown = false;
            if (mode) mode->OnTriggerUp();
        }
    } else if (_isTouchDown) {
        // The touch is gone without an end phase having been handled, so the release is sent here.
        _isTouchDown = false;
        if (mode) mode->OnTriggerUp();
    }
    // Read again, as a callback above may have switched modes.
    mode = _modeControl;
    if (_isTouchDown && mode) mode->UpdateForHeld();
}

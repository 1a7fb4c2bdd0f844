#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace PinboardGame::Mode {
class ModeControlBase;
}

class Pinboard;

// Turns the first touch into trigger down, held and trigger up for the current mode of one
// board, every frame while enabled. A touch that begins over a button or an input field is left
// to the UI. Two fingers belong to the camera: the held touch is cancelled, and the board takes
// no touch again until every finger is up.
class PinboardTouchDriver : public engine::Component {
public:
    PinboardGame::Mode::ModeControlBase* GetMode() const { return _modeControl.get(); }
    bool isTouchDown() const { return _isTouchDown; }

    void Update() override;

protected:
    // The board whose current touch position the driver writes.
    virtual Pinboard* TouchBoard() const = 0;
    // Ends the current mode, then starts the next one.
    void SwitchMode(std::shared_ptr<PinboardGame::Mode::ModeControlBase> next);
    void ClearTouch() { _isTouchDown = false; }

private:
    bool _isTouchDown = false;
    bool _cameraGesture = false;
    std::shared_ptr<PinboardGame::Mode::ModeControlBase> _modeControl;
};

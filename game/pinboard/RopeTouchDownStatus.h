#pragma once

#include "game/pinboard/RopeStatusBase.h"
#include "game/pinboard/TouchDown.h"

// A held rope: drawn as two halves meeting at the finger, each marked when it would cross
// another rope, with the board's cursor under the finger.
class RopeTouchDownStatus : public RopeStatusBase {
public:
    TouchDown line1Touch = TouchDown::None;  // port1 to the finger
    TouchDown line2Touch = TouchDown::None;  // the finger to port2

    void Start() override;
    void Update() override;
    void End() override;

private:
    bool isStart = false;  // the first update is still to come
};

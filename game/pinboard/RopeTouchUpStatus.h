#pragma once

#include "game/pinboard/RopeStatusBase.h"

// A rope let go without a move: it goes straight on to the normal state (the twang is drawn by
// the rope itself).
class RopeTouchUpStatus : public RopeStatusBase {
public:
    void Start() override;
};

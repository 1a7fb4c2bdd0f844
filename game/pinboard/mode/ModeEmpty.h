#pragma once

#include "game/pinboard/mode/ModeControlBase.h"

namespace PinboardGame::Mode {

// Ignores all input: the board is shown but cannot be played.
class ModeEmpty : public ModeControlBase {
public:
    using ModeControlBase::ModeControlBase;
};

}  // namespace PinboardGame::Mode

#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/pinboard/mode/ModePinboardControl.h"

namespace PinboardGame::Mode {

// Free play: the drag interaction, and after every release the board is compared with the
// target. A match counts only once a move has been made in this mode.
class ModePinboardGameControl : public ModePinboardControl {
public:
    using ModePinboardControl::ModePinboardControl;

    engine::Ref<Pinboard> pinboardTarget;
    std::function<void()> OnMatched;

    void OnTriggerUp() override;
};

}  // namespace PinboardGame::Mode

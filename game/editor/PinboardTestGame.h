#pragma once

#include "engine/core/Ref.h"
#include "game/editor/PinboardTouchDriver.h"
#include "game/pinboard/Pinboard.h"

namespace engine {
class SpriteRenderer;
}

namespace PinboardGame::Mode {
class ModePinboardGameControl;
}

// Drives a test of a puzzle: the playable board is played against the target board, and the
// success sprite shows once they match.
class PinboardTestGame : public PinboardTouchDriver {
public:
    engine::Ref<Pinboard> pinboardLoad;                   // the target
    engine::Ref<Pinboard> pinboardGame;                   // the board played
    engine::Ref<engine::SpriteRenderer> rendererSuccess;  // optional

    void Start() override;

    // Ends the current mode and starts a fresh play mode on the playable board.
    PinboardGame::Mode::ModePinboardGameControl* SetMode();

protected:
    Pinboard* TouchBoard() const override { return pinboardGame.get(); }
};

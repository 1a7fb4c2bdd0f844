#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/editor/PinboardTouchDriver.h"
#include "game/pinboard/Pinboard.h"
#include "game/rules/RopeRecord.h"

namespace engine {
class Transform;
}

// Drives the editor board: rope placement first, then the dragging mode that records the
// solution. While a first pin is chosen for a new rope, the marker stands on it.
class PinboardEditor : public PinboardTouchDriver {
public:
    engine::Ref<Pinboard> pinboard;
    // Shown on the first pin of a rope being placed, scaled with the pin spacing; optional.
    engine::Ref<engine::Transform> firstPinMarker;

    void Start() override;
    void LateUpdate() override;

    // Ends the current mode and starts a new T on the editor board.
    template <class T>
    T* SetMode() {
        auto mode = std::make_shared<T>(pinboard.get());
        T* raw = mode.get();
        SwitchMode(std::move(mode));
        return raw;
    }
    // The ropes now on the board, in the board's order, as records.
    std::vector<RopeRecord> GetCurrentRopes() const;

protected:
    Pinboard* TouchBoard() const override { return pinboard.get(); }
};

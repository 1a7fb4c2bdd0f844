#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Collider2D;
}

class Pinboard;

namespace PinboardGame::Mode {

// One way of driving a board. The board's owner turns the touch into trigger down, held (every
// frame while the finger stays down) and trigger up, and forwards them to its current mode.
class ModeControlBase {
public:
    explicit ModeControlBase(Pinboard* board = nullptr);
    virtual ~ModeControlBase() = default;

    engine::Ref<Pinboard> pinboard;

    virtual void Start() {}
    virtual void End() {}
    virtual void UpdateForHeld() {}
    virtual void OnTriggerDown() {}
    virtual void OnTriggerUp() {}
    // The touch was taken over (a second finger came down for the camera): whatever it held
    // goes back as it was, and nothing is recorded.
    virtual void OnTriggerCancel() {}

protected:
    // Every collider that contains the board's current touch seen through the main camera, in
    // the physics engine's order; `world` receives the touch in world space.
    std::vector<engine::Collider2D*> QueryTouch(engine::Vec2& world) const;
    // A world point in board space (the pins container's local space).
    engine::Vec2 ToBoardSpace(engine::Vec2 world) const;
};

}  // namespace PinboardGame::Mode

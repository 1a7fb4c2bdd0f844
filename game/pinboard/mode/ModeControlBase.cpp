/*
 * Gives the control modes their view of the touch: QueryTouch finds the colliders under it, and
 * ToBoardSpace converts its world point for measuring against ropes.
 */
#include "game/pinboard/mode/ModeControlBase.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/pinboard/Pinboard.h"

namespace PinboardGame::Mode {

ModeControlBase::ModeControlBase(Pinboard* board) : pinboard(board) {}

std::vector<engine::Collider2D*> ModeControlBase::QueryTouch(engine::Vec2& world) const {
    const Pinboard* board = pinboard.get();
    const engine::Camera* camera = engine::Camera::main();
    // On this path world is left unwritten, so callers should read it only when there are hits.
    if (board == nullptr || camera == nullptr) return {};
    world = camera->ScreenToWorldPoint(engine::Vec3(board->currentTouchPos)).xy();
    return engine::Physics2D::OverlapPointAll(world);
}

engine::Vec2 ModeControlBase::ToBoardSpace(engine::Vec2 world) const {
    const Pinboard* board = pinboard.get();
    const engine::Transform* pins = board != nullptr ? board->transPins.get() : nullptr;
    // Without a pins container the point comes back unconverted.
    return pins != nullptr ? pins->InverseTransformPoint(engine::Vec3(world)).xy() : world;
}

}  // namespace PinboardGame::Mode

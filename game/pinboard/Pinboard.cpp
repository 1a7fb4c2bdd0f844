/*
 * Keeps the scene's pins and ropes in step with the rule grid. Changes go to the grid first, and
 * the callbacks hooked in the constructor then create or dispose rope objects and switch pins. A
 * PinRope and its GridRope are tied by ropeID alone, while a PinObj is found by its coordinates in
 * _pinMap. SetSize only stores the size; InitMap must follow to build the positions, and Release
 * takes down ropes, then pins, leaving the cursor hidden for reuse.
 */
#include "game/pinboard/Pinboard.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"

namespace {

// Size of the touch catcher on the ropes container.
constexpr float BOX_ROPES_SIZE = 200.0f;

}  // namespace

Pinboard::Pinboard() {
    _grid.onRopeAdded = [this](const GridRope& rope) { AddRopeObject(rope); };
    _grid.onRopeRemoved = [this](const GridRope& rope) { RemoveRopeObject(rope); };
    _grid.onPinChanged = [this](Vector2Int pos, bool hasPin) {
        // The lookup gives null when no object stands at the position, as during ReleaseAllPin,
        // which empties _pinMap before it clears the grid.
        if (PinObj* pin = TryGetPin(pos)) pin->SetHasPin(hasPin);
    };
}

// With no size set yet, InitMap returns without building, and the owner must call SetSize and
// InitMap later.
void Pinboard::Awake() {
    InitComponent();
    InitMap();
}

void Pinboard::InitComponent() {
    engine::Transform* ropes = transRopes.get();
    // A collider assigned by the scene or by an earlier call is kept, so repeated calls never add
    // a second one.
    if (ropes == nullptr || boxRopes) return;
    auto* box = ropes->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->size = {BOX_ROPES_SIZE, BOX_ROPES_SIZE};
    boxRopes = box;
}

void Pinboard::SetSize(int width, int height) {
    _grid.SetSize(width, height);
}

engine::Transform* Pinboard::PinsParent() const {
    return transPins ? transPins.get() : transform();
}

engine::Transform* Pinboard::RopesParent() const {
    return transRopes ? transRopes.get() : transform();
}

void Pinboard::InitMap() {
    const Vector2Int size = _grid.GetSize();
    // Both refusals return before anything is released, so positions from an earlier build stay in
    // place.
    if (size.x <= 0 || size.y <= 0) return;
    if (size.x > MAX_SIDE || size.y > MAX_SIDE) {
        engine::Log::Write("Board too large : " + std::to_string(size.x) + " x " + std::to_string(size.y));
        return;
    }
    // A second build replaces the positions instead of stacking a second set on the first.
    if (!_pinMap.empty()) ReleaseAllPin();
    // The grid works with its own copy of the intervals, so a change to the board's values has no
    // effect until the next InitMap.
    _grid.intervalX = intervalX;
    _grid.intervalY = intervalY;
    _grid.InitMap();
    engine::Transform* parent = PinsParent();
    _pinMap.reserve(static_cast<size_t>(size.x));
    for (int x = 1; x <= size.x; ++x) {
        auto& column = _pinMap.emplace_back();
        column.reserve(static_cast<size_t>(size.y));
        for (int y = 1; y <= size.y; ++y) {
            auto* go = engine::GameObject::Create("pin" + std::to_string(x) + "_" + std::to_string(y),
                                                  parent->gameObject());
            // Inactive while it is set up, so its creation step sees the board's settings.
            go->SetActive(false);
            auto* pin = go->AddComponent<PinObj>();
            pin->spNone = spPinNone;
            pin->spPin = spPin;
            // TryGetPin on a game object compares this link, so it must be set for the pin to be
            // recognised as this board's.
            pin->pinboard = this;
            pin->InitComponent();
            pin->SetPosition(x, y);
            go->transform()->localPosition = GetPinPosition(x, y);
            go->SetActive(true);
            column.emplace_back(pin);
        }
    }
}

void Pinboard::SetPinCollider(bool value) {
    for (auto& column : _pinMap) {
        for (auto& ref : column) {
            PinObj* pin = ref.get();
            if (pin == nullptr) continue;
            if (engine::CircleCollider2D* c = pin->collider2D.get()) c->SetEnabled(value);
        }
    }
}

// The grid resolves the two ports to a rope, and its id then picks the scene object; the result is
// null if either side has none.
PinRope* Pinboard::TryGetRope(Vector2Int port1, Vector2Int port2) const {
    const GridRope* found = _grid.TryGetRope(port1, port2);
    if (found == nullptr) return nullptr;
    for (const auto& ref : ropeList) {
        PinRope* rope = ref.get();
        if (rope != nullptr && rope->ropeID == found->ropeID) return rope;
    }
    return nullptr;
}

PinRope* Pinboard::TryGetRope(const engine::GameObject* gameObject) const {
    if (gameObject == nullptr) return nullptr;
    PinRope* rope = gameObject->GetComponent<PinRope>();
    // Several boards can be in the scene at once, so a rope belonging to another board is treated
    // as no rope.
    return rope != nullptr && rope->pinBoard.get() == this ? rope : nullptr;
}

PinObj* Pinboard::TryGetPin(const engine::GameObject* gameObject) const {
    if (gameObject == nullptr) return nullptr;
    PinObj* pin = gameObject->GetComponent<PinObj>();
    return pin != nullptr && pin->pinboard.get() == this ? pin : nullptr;
}

PinObj* Pinboard::TryGetPin(Vector2Int pos) const {
    // Testing against 1 first keeps zero and negative values out of the unsigned cast. On a 3 by 3
    // board (3,2) reads _pinMap[2][1], while (0,2) and (4,2) give null.
    if (pos.x < 1 || static_cast<size_t>(pos.x) > _pinMap.size()) return nullptr;
    const auto& column = _pinMap[static_cast<size_t>(pos.x - 1)];
    if (pos.y < 1 || static_cast<size_t>(pos.y) > column.size()) return nullptr;
    return column[static_cast<size_t>(pos.y - 1)].get();
}

bool Pinboard::CanChangeRopeToPin(const PinRope* rope, const PinObj* pin) const {
    int reason = -1;
    return CanChangeRopeToPin(rope, pin, reason);
}

bool Pinboard::CanChangeRopeToPin(const PinRope* rope, const PinObj* pin, int& reason) const {
    // The grid's rope is looked up afresh by id, so a PinRope the grid no longer holds is refused
    // with reason 0, as is a null rope or pin.
    const GridRope* gridRope = rope != nullptr ? _grid.TryGetRopeByID(rope->ropeID) : nullptr;
    if (gridRope == nullptr || pin == nullptr) {
        reason = 0;
        return false;
    }
    return _grid.CanChangeRopeToPin(*gridRope, pin->pinPos, reason);
}

bool Pinboard::IsCrossOtherRope(const TolkLib::Utils::Line& line, const PinRope* selfRope) const {
    // Rope ids start at 1, so 0 excludes nothing.
    return _grid.IsCrossOtherRope(line, selfRope != nullptr ? selfRope->ropeID : 0);
}

void Pinboard::AddRopeObject(const GridRope& gridRope) {
    auto* go = engine::GameObject::Create("rope" + std::to_string(gridRope.ropeID));
    auto* rope = go->AddComponent<PinRope>();
    rope->ropeID = gridRope.ropeID;
    rope->pinBoard = this;
    rope->SetConnectPort(gridRope);
    go->transform()->SetParent(RopesParent(), false);
    ropeList.emplace_back(rope);
}

void Pinboard::RemoveRopeObject(const GridRope& gridRope) {
    auto it = std::find_if(ropeList.begin(), ropeList.end(), [&](const engine::Ref<PinRope>& ref) {
        const PinRope* rope = ref.get();
        return rope != nullptr && rope->ropeID == gridRope.ropeID;
    });
    if (it == ropeList.end()) return;
    // The pointer is taken out before the erase, which invalidates the iterator, and the rope
    // leaves ropeList before it is disposed.
    PinRope* rope = it->get();
    ropeList.erase(it);
    rope->Dispose();
}

engine::Transform* Pinboard::GetCursorRenderer() {
    // A cursor given by the scene is preferred over a new one. This does not activate the cursor,
    // so after Release the caller must switch it on again.
    if (engine::Transform* cached = _transCursor.get()) return cached;
    engine::GameObject* cursor = goCursor.get();
    if (cursor == nullptr) cursor = engine::GameObject::Create("cursor");
    cursor->transform()->SetParent(PinsParent(), false);
    _transCursor = cursor->transform();
    return cursor->transform();
}

void Pinboard::ReleaseAllLine() {
    _grid.ReleaseAllLine();
    // Ropes the rule core no longer knew of (none in practice) go as well.
    for (auto& ref : ropeList) {
        if (PinRope* rope = ref.get()) rope->Dispose();
    }
    ropeList.clear();
}

void Pinboard::ReleaseAllPin() {
    for (auto& column : _pinMap) {
        for (auto& ref : column) {
            if (PinObj* pin = ref.get()) pin->Dispose();
        }
    }
    _pinMap.clear();
    _grid.ReleaseAllPin();
    // The held pin was one of those just disposed, so the reference is dropped with them.
    currentHeldPin = nullptr;
}

void Pinboard::Release() {
    ReleaseAllLine();
    ReleaseAllPin();
    if (engine::Transform* cursor = _transCursor.get()) cursor->gameObject()->SetActive(false);
}

/*
 * Shows one board position through two child sprites, of which one is active at a time, and tracks
 * a tap on its round touch area. InitComponent builds the children, InitView copies the board's
 * settings onto them, and RefreshView adds the choice between pin and empty slot. Update follows
 * the first touch from press to release.
 */
#include "game/pinboard/PinObj.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/Pinboard.h"

namespace {

// The empty slot sits behind the pin.
constexpr float NONE_DEPTH = -5.0f;

}  // namespace

void PinObj::Awake() {
    InitComponent();
    RefreshView();
}

void PinObj::InitComponent() {
    // The flag lets this run both before and from Awake without making the children twice.
    if (!_hasInitComponent) {
        _hasInitComponent = true;
        auto* none = engine::GameObject::Create("none", gameObject());
        none->transform()->localPosition = {0.0f, 0.0f, NONE_DEPTH};
        _rendererNone = none->AddComponent<engine::SpriteRenderer>();
        auto* pin = engine::GameObject::Create("pin", gameObject());
        _rendererPin = pin->AddComponent<engine::SpriteRenderer>();
        collider2D = gameObject()->AddComponent<engine::CircleCollider2D>();
    }
    InitView();
}

void PinObj::InitView() {
    engine::SpriteRenderer* none = _rendererNone.get();
    engine::SpriteRenderer* pin = _rendererPin.get();
    // Nothing to dress before InitComponent has run. SetHasPin may still be called then: it stores
    // the flag, and the RefreshView in Awake applies it.
    if (none == nullptr || pin == nullptr) return;
    none->sprite = spNone;
    pin->sprite = spPin;
    // Without a board only the sprites are set; materials, draw orders, art scale and touch radius
    // wait for a later call.
    if (const Pinboard* board = pinboard.get()) {
        if (board->matPin) pin->sharedMaterial = board->matPin;
        if (board->matPinNone) none->sharedMaterial = board->matPinNone;
        none->sortingOrder = board->sortNone;
        pin->sortingOrder = board->sortPin;
        pin->transform()->localScale = {board->pinArtScale, board->pinArtScale, 1.0f};
        if (engine::CircleCollider2D* c = collider2D.get()) c->radius = board->colliderSize;
    }
}

void PinObj::RefreshView() {
    InitView();
    if (engine::SpriteRenderer* pin = _rendererPin.get()) pin->gameObject()->SetActive(_hasPin);
    if (engine::SpriteRenderer* none = _rendererNone.get()) none->gameObject()->SetActive(!_hasPin);
}

void PinObj::SetPosition(int x, int y) {
    _posX = x;
    _posY = y;
    pinPos = {x, y};
}

void PinObj::SetHasPin(bool val) {
    // An unchanged value skips the refresh, so new board settings are not picked up through here.
    if (_hasPin == val) return;
    _hasPin = val;
    RefreshView();
}

void PinObj::Dispose() {
    engine::Destroy(gameObject());
    pinboard = nullptr;
}

bool PinObj::UnderTouch() const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::CircleCollider2D* c = collider2D.get();
    if (camera == nullptr || c == nullptr) return false;
    engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(engine::Input::GetTouch(0).position));
    engine::Vec3 centre = transform()->position();
    // The collider's radius is local, so it is scaled to world size by x alone. With radius 0.5
    // and scale 2 the reach is 1; a touch 0.6 and 0.7 away gives 0.85, which is inside.
    float radius = c->radius * transform()->lossyScale().x;
    float dx = world.x - centre.x;
    float dy = world.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
}

// A tap on the position (down and up on its touch area, while the area is on) is logged.
void PinObj::Update() {
    if (engine::Input::touchCount() == 0) {
        _pressed = false;
        return;
    }
    const engine::CircleCollider2D* c = collider2D.get();
    // Switching the area off in mid-press forgets the press, so switching it on again before the
    // release logs no tap.
    if (c == nullptr || !c->enabled()) {
        _pressed = false;
        return;
    }
    switch (engine::Input::GetTouch(0).phase) {
        case engine::TouchPhase::Began:
            _pressed = UnderTouch();
            break;
        case engine::TouchPhase::Ended:
            // Both ends of the touch must be on the area; sliding off before the release cancels
            // the tap.
            if (_pressed && UnderTouch())
                engine::Log::Write("onClick pin : " + std::to_string(_posX) + ", " + std::to_string(_posY));
            _pressed = false;
            break;
        case engine::TouchPhase::Canceled:
            _pressed = false;
            break;
        default:
            break;
    }
}

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/Vector2Int.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
class Sprite;
}  // namespace engine

class Pinboard;

// One position of a board: a pin or an empty slot, with a round touch area. Whether a pin
// stands here is the rule core's answer, mirrored by the board through SetHasPin.
class PinObj : public engine::Component {
public:
    engine::Ref<Pinboard> pinboard;
    engine::Ref<engine::CircleCollider2D> collider2D;
    std::shared_ptr<engine::Sprite> spNone;
    std::shared_ptr<engine::Sprite> spPin;
    Vector2Int pinPos;

    void Awake() override;
    void Update() override;

    // Makes the two sprite children and the touch area once; every call applies the board's
    // current sprites, materials, draw orders and touch radius.
    void InitComponent();
    void InitView();
    void RefreshView();
    void SetPosition(int x, int y);
    void SetHasPin(bool val);
    bool GetHasPin() const { return _hasPin; }
    void Dispose();

private:
    bool UnderTouch() const;

    engine::Ref<engine::SpriteRenderer> _rendererNone;
    engine::Ref<engine::SpriteRenderer> _rendererPin;
    int _posX = 0;
    int _posY = 0;
    bool _hasPin = false;
    bool _hasInitComponent = false;
    bool _pressed = false;  // a touch began on this position's touch area
};

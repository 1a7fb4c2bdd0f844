#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// A short sideways shake of its object that ends where the object rests: the answer to a tap on
// something locked. A new shake while one runs starts over from the resting place.
class UIShake : public engine::Component {
public:
    static constexpr float DISTANCE = 9.0f;
    static constexpr float SWING_SEC = 0.045f;
    static constexpr int SWINGS = 5;

    // Shakes the transform, adding the component to its object when missing.
    static void Play(engine::Transform* target);

    bool isShaking() const { return _isShaking; }
    float restX() const { return _restX; }

private:
    void Shake();

    bool _isShaking = false;
    float _restX = 0.0f;
};

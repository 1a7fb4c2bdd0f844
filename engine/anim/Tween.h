#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Vec3.h"

namespace engine {

class Object;
class Transform;

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // every other cycle runs back, with the same ease
};

// A handle to a running tween of a transform. Tweens start from the value the transform has when
// the tween is made, advance with the game clock after the frame's Update, and die silently
// when their transform is destroyed. A handle to a finished or killed tween does nothing.
//
//   Tween::LocalMoveY(t, 100.0f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform* target, Vec3 worldPosition, float duration);
    static Tween LocalMove(Transform* target, Vec3 localPosition, float duration);
    static Tween LocalMoveX(Transform* target, float x, float duration);
    static Tween LocalMoveY(Transform* target, float y, float duration);
    static Tween Scale(Transform* target, Vec3 localScale, float duration);
    static Tween Scale(Transform* target, float uniformScale, float duration);

    // Kills every tween of the transform (or of the transform of a GameObject), leaving it where
    // it is and calling no completion. Returns how many were killed.
    static int Kill(const Object* target);

    Tween& SetEase(Ease ease);
    // Number of cycles; -1 (any negative) repeats without end, and such a tween never completes.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called once after the last cycle, not when killed.
    Tween& OnComplete(std::function<void()> callback);
    void Kill();

    bool IsActive() const;
    int CompletedLoops() const;

private:
    friend class TweenSystem;
    explicit Tween(std::uint64_t id) : _id(id) {}

    std::uint64_t _id = 0;
};

}  // namespace engine

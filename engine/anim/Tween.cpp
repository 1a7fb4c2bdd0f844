/*
 * Starts tweens and changes them through handles that hold just an id. The factory methods pass
 * target, property and end value to TweenSystem::Start. The setters look the record up on each
 * call, since records move when the system's vector grows and are erased once dead. With no system
 * or no live record a setter changes nothing and still returns the handle, so chains keep working.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

Tween Tween::Move(Transform* target, Vec3 worldPosition, float duration) {
    return TweenSystem::Start(target, TweenSystem::Property::Position, worldPosition, duration);
}

Tween Tween::LocalMove(Transform* target, Vec3 localPosition, float duration) {
    return TweenSystem::Start(target, TweenSystem::Property::LocalPosition, localPosition, duration);
}

Tween Tween::LocalMoveX(Transform* target, float x, float duration) {
    // Write takes just x for LocalX, so the zeros never reach the transform and another tween can
    // drive y meanwhile.
    return TweenSystem::Start(target, TweenSystem::Property::LocalX, Vec3(x, 0.0f, 0.0f), duration);
}

Tween Tween::LocalMoveY(Transform* target, float y, float duration) {
    return TweenSystem::Start(target, TweenSystem::Property::LocalY, Vec3(0.0f, y, 0.0f), duration);
}

Tween Tween::Scale(Transform* target, Vec3 localScale, float duration) {
    return TweenSystem::Start(target, TweenSystem::Property::LocalScale, localScale, duration);
}

Tween Tween::Scale(Transform* target, float uniformScale, float duration) {
    return Scale(target, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

int Tween::Kill(const Object* target) {
    TweenSystem* system = TweenSystem::instance();
    if (!system || !target) return 0;
    // A GameObject stands for its transform; an object of another kind matches no tween and gives
    // 0.
    const Transform* t = dynamic_cast<const Transform*>(target);
    if (auto* go = dynamic_cast<const GameObject*>(target)) t = go->transform();
    if (!t) return 0;
    int killed = 0;
    for (TweenSystem::Record& r : system->_records)
        if (!r.dead && r.target.id() == t->id()) {
            // Marked only; AfterUpdate erases the dead records at the end of its pass.
            r.dead = true;
            ++killed;
        }
    return killed;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = TweenSystem::instance() ? TweenSystem::instance()->Find(_id) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = TweenSystem::instance() ? TweenSystem::instance()->Find(_id) : nullptr) {
        // 0 becomes one cycle and -5 becomes -1, so Advance can take a negative count as endless.
        r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = TweenSystem::instance() ? TweenSystem::instance()->Find(_id) : nullptr)
        r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (auto* r = TweenSystem::instance() ? TweenSystem::instance()->Find(_id) : nullptr) r->dead = true;
}

bool Tween::IsActive() const {
    return TweenSystem::instance() && TweenSystem::instance()->Find(_id) != nullptr;
}

int Tween::CompletedLoops() const {
    auto* r = TweenSystem::instance() ? TweenSystem::instance()->Find(_id) : nullptr;
    return r ? r->completedLoops : 0;
}

}  // namespace engine

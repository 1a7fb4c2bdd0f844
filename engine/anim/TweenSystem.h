#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Owns and advances the tweens (in AfterUpdate). Register it with the Engine (ORDER_ANIMATION).
// Without one, a new tween jumps to its end value at once.
class TweenSystem : public EngineSystem {
public:
    enum class Property { Position, LocalPosition, LocalX, LocalY, LocalScale };

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* instance() { return _instance; }

    static Tween Start(Transform* target, Property property, Vec3 to, float duration);

    void AfterUpdate() override;
    void Shutdown() override;

    int activeCount() const;

private:
    friend class Tween;

    struct Record {
        std::uint64_t id = 0;
        Ref<Transform> target;
        Property property = Property::Position;
        Vec3 from, to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = DEFAULT_EASE;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        int completedLoops = 0;
        bool dead = false;
        std::function<void()> onComplete;
    };

    Record* Find(std::uint64_t id);
    static Vec3 Read(const Transform* t, Property property);
    static void Write(Transform* t, Property property, Vec3 value);
    static void Apply(Record& r, float progress, bool backwards);
    // Advances one tween; true when it has just completed.
    static bool Advance(Record& r, float deltaTime);

    static inline TweenSystem* _instance = nullptr;
    std::vector<Record> _records;
    std::uint64_t _nextId = 1;
};

}  // namespace engine

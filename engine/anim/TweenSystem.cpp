/*
 * Holds the running tweens as records in one vector and moves them once a frame. Start captures
 * the current value and hands out an id; AfterUpdate advances the records, runs the completion
 * callbacks and last erases the dead. Killing and finishing just set `dead`, so indexes stay valid
 * during the pass. Ids count up from 1, which lets a stale handle find nothing.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem::TweenSystem() {
    _instance = this;
}

TweenSystem::~TweenSystem() {
    // Another system may have taken over _instance since; destroying this one must not clear that.
    if (_instance == this) _instance = nullptr;
}

void TweenSystem::Shutdown() {
    _records.clear();
}

Tween TweenSystem::Start(Transform* target, Property property, Vec3 to, float duration) {
    if (!target) {
        Log::Write("Tween : no target transform, nothing to tween");
        return {};
    }
    if (!_instance) {
        static bool logged = false;
        if (!logged) Log::Write("Tween : no tween system, tweens jump to their end");
        logged = true;
        Write(target, property, to);
        // The empty handle turns later setters into no-ops, so an OnComplete chained to it is not
        // called.
        return {};
    }
    Record r;
    r.id = _instance->_nextId++;
    r.target = target;
    r.property = property;
    r.from = Read(target, property);
    r.to = to;
    r.duration = duration;
    _instance->_records.push_back(std::move(r));
    return Tween(_instance->_records.back().id);
}

TweenSystem::Record* TweenSystem::Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (Record& r : _records)
        if (r.id == id) return r.dead ? nullptr : &r;
    return nullptr;
}

int TweenSystem::activeCount() const {
    return int(std::count_if(_records.begin(), _records.end(), [](const Record& r) { return !r.dead; }));
}

Vec3 TweenSystem::Read(const Transform* t, Property property) {
    switch (property) {
        case Property::Position:
            return t->position();
        case Property::LocalScale:
            return t->localScale;
        case Property::LocalPosition:
        case Property::LocalX:
        case Property::LocalY:
            break;
    }
    return t->localPosition;
}

void TweenSystem::Write(Transform* t, Property property, Vec3 value) {
    switch (property) {
        case Property::Position:
            t->SetPosition(value);
            break;
        case Property::LocalPosition:
            t->localPosition = value;
            break;
        case Property::LocalX:
            t->localPosition.x = value.x;
            break;
        case Property::LocalY:
            t->localPosition.y = value.y;
            break;
        case Property::LocalScale:
            t->localScale = value;
            break;
    }
}

void TweenSystem::Apply(Record& r, float progress, bool backwards) {
    // Running back mirrors the progress before easing, so the way back retraces the way out:
    // progress 0.25 is evaluated at 0.75.
    float e = EaseEvaluate(r.ease, backwards ? 1.0f - progress : progress);
    Write(r.target.get(), r.property, r.from + (r.to - r.from) * e);
}

bool TweenSystem::Advance(Record& r, float deltaTime) {
    if (r.dead) return false;
    if (!r.target) {
        r.dead = true;
        return false;
    }
    bool yoyo = r.loopType == LoopType::Yoyo;
    // Written as a negation so that a NaN duration lands here too.
    if (!(r.duration > 0.0f)) {
        // Zero length: an endless tween rests on its end value, a finite one ends at once.
        if (r.loops < 0) {
            Write(r.target.get(), r.property, r.to);
            return false;
        }
        r.completedLoops = r.loops;
        // With Yoyo an even number of cycles ends at the start value: for loops = 2 the ease is
        // evaluated at 0. The timed branch below ends by the same rule.
        Apply(r, 1.0f, yoyo && r.loops % 2 == 0);
        r.dead = true;
        return true;
    }
    r.elapsed += deltaTime;
    if (r.elapsed >= r.duration) {
        // A long frame can span several cycles: duration 0.5 and elapsed 1.2 give 2 cycles, and
        // the remaining 0.2 is carried into the next one.
        int cycles = int(std::floor(r.elapsed / r.duration));
        if (r.loops >= 0 && r.completedLoops + cycles >= r.loops) {
            r.completedLoops = r.loops;
            Apply(r, 1.0f, yoyo && r.loops % 2 == 0);
            r.dead = true;
            return true;
        }
        r.completedLoops += cycles;
        r.elapsed -= float(cycles) * r.duration;
    }
    Apply(r, r.elapsed / r.duration, yoyo && r.completedLoops % 2 == 1);
    return false;
}

void TweenSystem::AfterUpdate() {
    // Tweens made by a completion callback start advancing next frame.
    size_t count = _records.size();
    // Callbacks are moved out and run after the loop, because one that starts a tween can
    // reallocate _records and would invalidate the record reference Advance is using.
    std::vector<std::function<void()>> completed;
    for (size_t i = 0; i < count; ++i)
        if (Advance(_records[i], Time::deltaTime) && _records[i].onComplete)
            completed.push_back(std::move(_records[i].onComplete));
    for (auto& callback : completed) Lifecycle::Guard(typeid(Tween), "OnComplete", callback);
    std::erase_if(_records, [](const Record& r) { return r.dead; });
}

}  // namespace engine

/*
 * Maps state names to clips and plays one at a time through a single AnimationState. Enabling sets
 * a flag; the next Advance enters the default state, moves the clip on and delivers the events it
 * passed.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        Log::Write("Animator on " + gameObject()->name + " : state " + stateName + " has no clip");
        return;
    }
    _states[stateName] = std::move(clip);
    if (defaultState.empty()) defaultState = stateName;
}

bool Animator::Play(const std::string& state) {
    auto it = _states.find(state);
    if (it == _states.end()) {
        Log::Write("Animator on " + gameObject()->name + " : no state " + state);
        return false;
    }
    _current = state;
    // A Play made before the first advance cancels the pending default state, which would
    // otherwise replace it.
    _enterDefault = false;
    _state.Start(it->second, gameObject());
    return true;
}

float Animator::normalizedTime() const {
    const auto& clip = _state.clip();
    if (!clip) return 0.0f;
    return clip->length > 0.0f ? _state.time() / clip->length : 1.0f;
}

// States are usually added right after the component, so entering waits for the first advance.
void Animator::OnEnable() {
    _enterDefault = true;
}

void Animator::Advance(float deltaTime) {
    if (_enterDefault) {
        _enterDefault = false;
        if (HasState(defaultState)) Play(defaultState);
    }
    // A local list, so a handler that calls Play restarts _state without disturbing the events
    // still to be delivered.
    std::vector<AnimationEvent> passed;
    _state.Advance(deltaTime, gameObject(), passed);
    Deliver(passed);
}

}  // namespace engine

/*
 * Turns elapsed time into a pose and a list of passed events for one clip. Start poses the object
 * at time 0; Advance then splits its step at loop ends and samples the clip once, at the final
 * time. Events are appended to the caller's list and not called from here.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

namespace engine {

namespace {

// A looping clip passes its events at most this many times in one advance (a stall, a tiny clip).
constexpr int MAX_CYCLES_PER_ADVANCE = 4;

}  // namespace

void AnimationState::Start(std::shared_ptr<AnimationClip> clip, GameObject* root) {
    _clip = std::move(clip);
    _time = 0.0f;
    _playing = _clip != nullptr;
    _fresh = true;
    if (_clip) _clip->Sample(root, 0.0f);
}

void AnimationState::Collect(float from, float to, std::vector<AnimationEvent>& passed) {
    for (const AnimationEvent& e : _clip->events)
        if ((e.time > from || (_fresh && e.time == from)) && e.time <= to) passed.push_back(e);
    _fresh = false;
}

void AnimationState::Advance(float deltaTime, GameObject* root, std::vector<AnimationEvent>& passed) {
    if (!_playing || !_clip) return;
    float length = _clip->length;
    float to = _time + deltaTime;
    // A looping clip of length 0 is played once here, since fmod by 0 would give NaN.
    if (!_clip->loop || !(length > 0.0f)) {
        if (to >= length) {
            to = length;
            _playing = false;
        }
        Collect(_time, to, passed);
        _time = to;
        _clip->Sample(root, _time);
        return;
    }
    int cycles = 0;
    while (to >= length && cycles < MAX_CYCLES_PER_ADVANCE) {
        Collect(_time, length, passed);
        _time = 0.0f;
        // Lets an event at time 0 pass again in the new cycle.
        _fresh = true;
        to -= length;
        ++cycles;
    }
    // Length 1, time 0.5, delta 6: four cycles leave 2.5, which becomes 0.5; the events of the two
    // skipped cycles are not reported.
    to = std::fmod(to, length);
    Collect(_time, to, passed);
    _time = to;
    _clip->Sample(root, _time);
}

}  // namespace engine

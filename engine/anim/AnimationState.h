#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// The playback of one clip on an object: its time, and which events it has passed.
class AnimationState {
public:
    // From the start; the pose at time 0 is applied at once, events wait for the first Advance.
    void Start(std::shared_ptr<AnimationClip> clip, GameObject* root);
    void Stop() { _playing = false; }

    // Moves on by deltaTime, applies the pose and appends the events passed, in order. A clip
    // that does not loop stops on its last pose.
    void Advance(float deltaTime, GameObject* root, std::vector<AnimationEvent>& passed);

    bool isPlaying() const { return _playing; }
    float time() const { return _time; }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }

private:
    // Events in (from, to], or [from, to] on the first advance.
    void Collect(float from, float to, std::vector<AnimationEvent>& passed);

    std::shared_ptr<AnimationClip> _clip;
    float _time = 0.0f;
    bool _playing = false;
    bool _fresh = false;  // no Advance yet since Start
};

}  // namespace engine

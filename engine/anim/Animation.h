#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"

namespace engine {

// Plays named clips on its object, one at a time.
class Animation : public AnimationPlayer {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;        // play the default clip at the first frame and on enable

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;

    // From the start. False (nothing changes) without such a clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();  // the pose stays where it is
    bool isPlaying() const { return _state.isPlaying(); }
    bool IsPlaying(const std::string& name) const;

    void Start() override;
    void OnEnable() override;

protected:
    void Advance(float deltaTime) override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> _clips;
    AnimationState _state;
    std::string _playingName;
    bool _started = false;
};

}  // namespace engine

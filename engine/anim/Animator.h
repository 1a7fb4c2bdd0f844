#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"

namespace engine {

// A controller of named states, each playing one clip. It enters its default state each time
// it is enabled; Play switches state. A state whose clip does not loop holds its last pose.
class Animator : public AnimationPlayer {
public:
    std::string defaultState;  // the first state added, unless set

    void AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip);
    bool HasState(const std::string& stateName) const { return _states.count(stateName) != 0; }

    // Enters the state from its start. Unknown names are logged and change nothing.
    bool Play(const std::string& state);
    const std::string& currentState() const { return _current; }
    // Time in the current state divided by its clip's length (1 once a clip that does not loop
    // has ended).
    float normalizedTime() const;

    void OnEnable() override;

protected:
    void Advance(float deltaTime) override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> _states;
    AnimationState _state;
    std::string _current;
    bool _enterDefault = false;
};

}  // namespace engine

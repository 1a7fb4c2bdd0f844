/*
 * Keeps each player registered with the AnimationSystem from construction to destruction, and
 * passes the events of a clip to the receivers found on the player's own object.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AnimationPlayer::AnimationPlayer() {
    AnimationSystem::Track(this);
}

AnimationPlayer::~AnimationPlayer() {
    AnimationSystem::Untrack(this);
}

void AnimationPlayer::Deliver(const std::vector<AnimationEvent>& events) {
    for (const AnimationEvent& e : events) {
        // Every receiver is asked even after one has answered true, because the call stands on the
        // left of the ||.
        bool handled = false;
        // Looked up per event: a handler may add or remove receivers.
        for (IAnimationEventReceiver* receiver : GetComponents<IAnimationEventReceiver>())
            handled = receiver->OnAnimationEvent(e) || handled;
        if (!handled)
            Log::Write("AnimationEvent " + e.functionName + " on " + gameObject()->name + " has no receiver");
    }
}

}  // namespace engine

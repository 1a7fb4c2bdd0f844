#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Players {
    std::vector<AnimationPlayer*> list;
    bool walking = false;
};

Players& Tracked() {
    static Players players;
    return players;
}

}  // namespace

AnimationSystem::AnimationSystem() {
    AnimationClip::RegisterLoader();
}

void AnimationSystem::Track(AnimationPlayer* player) {
    Tracked().list.push_back(player);
}

// During the walk a slot is cleared rather than erased, so the walk's index stays right.
void AnimationSystem::Untrack(AnimationPlayer* player) {
    Players& p = Tracked();
    auto it = std::find(p.list.begin(), p.list.end(), player);
    if (it == p.list.end()) return;
    if (p.walking)
        *it = nullptr;
    else
        p.list.erase(it);
}

void AnimationSystem::AfterUpdate() {
    Players& p = Tracked();
    p.walking = true;
    // Players made by an event handler start next frame.
    size_t count = p.list.size();
    for (size_t i = 0; i < count; ++i) {
        AnimationPlayer* player = p.list[i];
        if (player && player->isActiveAndEnabled())
            Lifecycle::Guard(typeid(*player), "Advance", [player] { player->Advance(Time::deltaTime); });
    }
    p.walking = false;
    std::erase(p.list, nullptr);
}

}  // namespace engine

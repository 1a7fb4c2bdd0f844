#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TimeCounter;

// Plays one clip once on its object (shown for the clip), then hides the object unless told to
// keep it, and calls onPlayCompleted.
class AnimeOncePlayer : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    // Called once, after the clip that is playing now; cleared after use.
    std::function<void()> onPlayCompleted;

    // Stops the clip that is playing; does nothing more without such a clip.
    void Play(const std::string& animName, bool alwaysShow);
    // Stops the clip and hides the object at once; onPlayCompleted stays for the next clip.
    void Hide();

    void OnDestroy() override;

private:
    void StopCurrent();
    void Complete();

    std::shared_ptr<TimeCounter> _tc;
    float _clipLength = -1.0f;
    bool _alwaysShow = false;
};

/*
 * Times a clip with a TimeCounter of the same length instead of waiting for the animation to
 * report its end. Play starts both, the counter leads to Complete, and StopCurrent drops both
 * before anything new begins.
 */
#include "game/ui/AnimeOncePlayer.h"

#include "game/framework/TimeCounter.h"

void AnimeOncePlayer::Play(const std::string& animName, bool alwaysShow) {
    StopCurrent();
    engine::Animation* animation = anim.get();
    std::shared_ptr<engine::AnimationClip> clip = animation ? animation->GetClip(animName) : nullptr;
    if (!clip) return;
    // Shown first: enabling the object must not start the animation's default clip over this one.
    gameObject()->SetActive(true);
    animation->Play(animName);
    _clipLength = clip->length;
    _alwaysShow = alwaysShow;
    // The Ref lets a late callback find the component gone and do nothing.
    engine::Ref<AnimeOncePlayer> self(this);
    _tc = TimeCounter::Create(
        _clipLength * 1000.0f, true,
        [self] {
            if (AnimeOncePlayer* player = self.get()) player->Complete();
        },
        "AnimeOncePlayer");
    _tc->Start();
}

void AnimeOncePlayer::Hide() {
    StopCurrent();
    gameObject()->SetActive(false);
}

void AnimeOncePlayer::StopCurrent() {
    if (_tc) _tc->dispose();
    _tc = nullptr;
    if (engine::Animation* animation = anim.get()) animation->Stop();
}

void AnimeOncePlayer::Complete() {
    StopCurrent();
    if (!_alwaysShow) gameObject()->SetActive(false);
    // Taken out before the call, so a handler set from inside the callback for the next clip is
    // kept.
    std::function<void()> call = std::move(onPlayCompleted);
    onPlayCompleted = nullptr;
    if (call) call();
}

void AnimeOncePlayer::OnDestroy() {
    if (_tc) _tc->dispose();
    _tc = nullptr;
}

/*
 * Keeps clips by name and plays one at a time through a single playback state, so starting a clip
 * replaces the one before. The name of the last clip started is kept beside that state, and a
 * question about a named clip needs both to agree.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"

namespace engine {

// A null clip is ignored, and a name already in use gets the new clip.
void Animation::AddClip(std::shared_ptr<AnimationClip> added, const std::string& clipName) {
    if (added) _clips[clipName] = std::move(added);
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& clipName) const {
    auto it = _clips.find(clipName);
    return it == _clips.end() ? nullptr : it->second;
}

bool Animation::Play() {
    if (!clip) return false;
    _playingName = clip->name;
    // A clip may be registered under a name other than its own; the registered name then wins, so
    // that IsPlaying recognises it.
    for (const auto& [clipName, c] : _clips)
        if (c == clip) _playingName = clipName;
    _state.Start(clip, gameObject());
    return true;
}

bool Animation::Play(const std::string& clipName) {
    std::shared_ptr<AnimationClip> found = GetClip(clipName);
    if (!found) return false;
    _playingName = clipName;
    _state.Start(std::move(found), gameObject());
    return true;
}

void Animation::Stop() {
    _state.Stop();
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return _state.isPlaying() && _playingName == clipName;
}

void Animation::Start() {
    _started = true;
    if (playAutomatically) Play();
}

// The first enabling comes before the object is built; Start covers that one.
void Animation::OnEnable() {
    if (_started && playAutomatically) Play();
}

void Animation::Advance(float deltaTime) {
    std::vector<AnimationEvent> passed;
    _state.Advance(deltaTime, gameObject(), passed);
    // Events are collected first and delivered once the state has finished advancing, so a handler
    // can call Play or Stop without disturbing that step.
    Deliver(passed);
}

}  // namespace engine

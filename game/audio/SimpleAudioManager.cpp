/*
 * Plays overlapping one-shot sounds on pooled sources that share one volume. PlayAudio chooses a
 * source, sets the clip and volume and starts it; Update compares each source with its state in
 * the previous frame and releases the clips of those that ended. _audioStatus is keyed by position
 * in _audioSouces, so the two containers must stay in step.
 */
#include "game/audio/SimpleAudioManager.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace TolkLib {

void SimpleAudioManager::PlayAudio(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioItem* picked = nullptr;
    if (static_cast<int>(_audioSouces.size()) < maxAdditionCount) {
        // Idle sources are not reused while the pool can still grow.
        engine::GameObject* hub = engine::GameObject::Create("audio", gameObject());
        _audioSouces.push_back({engine::Ref<engine::GameObject>(hub),
                                engine::Ref<engine::AudioSource>(hub->AddComponent<engine::AudioSource>())});
        picked = &_audioSouces.back();
    } else {
        for (AudioItem& item : _audioSouces)
            if (item.source && !item.source->isPlaying()) {
                picked = &item;
                break;
            }
        if (!picked && !_audioSouces.empty()) {
            // Everyone is playing: the newest sound cuts the last source.
            picked = &_audioSouces.back();
            StopAudio(*picked);
        }
    }
    if (!picked || !picked->source) return;
    engine::AudioSource* source = picked->source.get();
    source->SetClip(clip);
    source->SetLoop(false);
    // Refreshing before Play leaves the new sound out of the count: a lone sound starts at the
    // full total volume, and one joining two others gets a factor of 0.7.
    RefreshVolume();
    source->Play();
}

void SimpleAudioManager::SetTotalVolumn(float value) {
    _totalVolumn = value;
    RefreshVolume();
}

void SimpleAudioManager::ClearAll() {
    for (AudioItem& item : _audioSouces)
        if (item.hub) engine::Destroy(item.hub.get());
    _audioSouces.clear();
    // The states go with the pool; a leftover true would be read as the previous state of a new
    // source at the same index.
    _audioStatus.clear();
}

void SimpleAudioManager::Update() {
    bool stopped = false;
    for (int i = 0; i < static_cast<int>(_audioSouces.size()); ++i) {
        AudioItem& item = _audioSouces[static_cast<size_t>(i)];
        const bool playing = item.source && item.source->isPlaying();
        // Acts only on the change from playing to idle. A source not seen before reads as false
        // from the map, so it is not mistaken for one that just ended.
        if (!playing && _audioStatus[i]) {
            StopAudio(item);
            stopped = true;
        }
        _audioStatus[i] = playing;
    }
    // Refreshed once after the loop, when the ended sounds no longer count and the remaining ones
    // can grow louder.
    if (stopped) RefreshVolume();
}

void SimpleAudioManager::RefreshVolume() {
    const auto playing = std::count_if(_audioSouces.begin(), _audioSouces.end(), [](const AudioItem& item) {
        return item.source && item.source->isPlaying();
    });
    // With the default settings three playing sounds give 1 - 0.45 = 0.55, and seven would give
    // -0.05, which minVolumn lifts to 0.1. The player's volume is multiplied in afterwards, so a
    // total of 0 still silences everything.
    const float volumn =
        std::max(1.0f + additionFactor * static_cast<float>(playing), minVolumn) * _totalVolumn;
    for (AudioItem& item : _audioSouces)
        if (item.source) item.source->SetVolume(volumn);
}

void SimpleAudioManager::StopAudio(AudioItem& item) {
    engine::AudioSource* source = item.source.get();
    if (!source) return;
    source->Stop();
    const std::shared_ptr<engine::AudioClip> clip = source->clip();
    if (!clip) return;
    // Detached before the search so that this source does not count as a holder. The same clip may
    // be sounding on another source, and its data is unloaded only when none in the pool has it.
    source->SetClip(nullptr);
    const bool held = std::any_of(_audioSouces.begin(), _audioSouces.end(), [&clip](const AudioItem& other) {
        return other.source && other.source->clip() == clip;
    });
    if (!held) clip->UnloadAudioData();
}

}  // namespace TolkLib

/*
 * Plays background music by rotating audio sources through three roles: current, outgoing and
 * spare. Play requests the asset, OnLoaded moves the roles along and starts the clip, and Update
 * lowers the outgoing source until it can become the spare. The volume factors are kept apart, so
 * that changing one does not lose the others.
 */
#include "game/audio/BgmManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/audio/SfxUtils.h"
#include "game/config/GameLoader.h"

void BgmManager::Play(const std::string& bgmName) {
    // The stored volume and the lifted pause must both be in place before OnLoaded computes the
    // starting volume; a pause factor left at 0 would start the track silent.
    SfxUtils::CheckInitBgm();
    Resume();
    _currentBgmName = bgmName;
    // The load may answer after this object is gone, so the callback holds a reference and tests
    // it rather than capturing this.
    const engine::Ref<BgmManager> self(this);
    GameLoader::Instance()->LoadObject(bgmName,
                                       [self](std::shared_ptr<engine::Asset> asset, const std::string& path) {
                                           if (BgmManager* manager = self.get())
                                               manager->OnLoaded(asset, path);
                                       });
}

void BgmManager::OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& path) {
    // A later Play replaced this track before it arrived.
    if (path != _currentBgmName) return;
    const std::shared_ptr<engine::AudioClip> clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    if (_curSource && _curSource->clip() == clip) return;
    // A track still fading is cut here so its source can be reused. With A fading and B current,
    // the arrival of C stops A, makes B the outgoing track and plays C on A's source.
    if (_lastSource) {
        StopSource(_lastSource.get());
        _tmpSource = _lastSource;
        _lastSource.Reset();
    }
    if (_curSource) _lastSource = _curSource;
    if (!_tmpSource) {
        engine::GameObject* hub = engine::GameObject::Create("bgm", gameObject());
        _tmpSource = engine::Ref<engine::AudioSource>(hub->AddComponent<engine::AudioSource>());
    }
    StopSource(_tmpSource.get());
    _curSource = _tmpSource;
    _tmpSource.Reset();
    // The ducking factor reaches a new track only at the next change of a factor.
    engine::AudioSource* source = _curSource.get();
    source->SetClip(clip);
    source->SetVolume(_originVolumn * _totalVolumn);
    source->Play();
    source->SetLoop(true);
}

// Mutes without stopping the source, so the track runs on silently and Resume does not restart it.
// A track that arrives during the pause also starts at volume 0.
void BgmManager::Pause() {
    _isPause = true;
    _originVolumn = 0.0f;
    if (_curSource) _curSource->SetVolume(0.0f);
}

void BgmManager::Resume() {
    if (!_isPause) return;
    _isPause = false;
    _originVolumn = 1.0f;
    ApplyVolume();
}

void BgmManager::SetSpeed(float speed) {
    if (_curSource && _curSource->isPlaying()) _curSource->SetPitch(speed);
}

void BgmManager::Stop() {
    StopSource(_curSource.get());
    StopSource(_lastSource.get());
    StopSource(_tmpSource.get());
}

void BgmManager::SetTotalVolumn(float value) {
    if (value == _totalVolumn) return;
    _totalVolumn = value;
    ApplyVolume();
}

void BgmManager::SetAdditionVolumn(float value) {
    if (value == _addtionVolumn) return;
    _addtionVolumn = value;
    ApplyVolume();
}

void BgmManager::ApplyVolume() {
    // With nothing playing the factors are merely stored; OnLoaded picks up the total and pause
    // factors for the next track.
    if (_curSource && _curSource->isPlaying())
        _curSource->SetVolume(_totalVolumn * _originVolumn * _addtionVolumn);
}

void BgmManager::Update() {
    UpdateForChange();
}

void BgmManager::UpdateForChange() {
    engine::AudioSource* last = _lastSource.get();
    if (!last) return;
    // From volume 1.0 at 0.01 per frame the fade lasts roughly 90 frames; a track already below
    // 0.1 is stopped at the next update.
    if (last->volume() < 0.1f) {
        StopSource(last);
        _tmpSource = _lastSource;
        _lastSource.Reset();
    } else {
        last->SetVolume(last->volume() - FADE_OUT_INITERVAL);
    }
}

// Accepts null, so Stop may pass roles that are not filled yet. The audio data is unloaded while
// the clip is still attached, and the pitch is restored so that a SetSpeed value does not carry
// over to the source's next track.
void BgmManager::StopSource(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    if (!source->clip()) return;
    source->clip()->UnloadAudioData();
    source->SetPitch(1.0f);
    source->SetClip(nullptr);
}

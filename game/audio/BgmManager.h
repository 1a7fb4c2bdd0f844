#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/framework/MonoSingleton.h"

// Plays one looping background track at a time by asset path. The previous track fades out
// while the new one starts; the track is scaled by the player's music volume, a pause factor
// and a ducking factor. At most three sources are in use (current, outgoing, spare), each
// created once and reused.
class BgmManager : public MonoSingleton<BgmManager> {
public:
    static constexpr std::string_view CLASS_NAME = "BgmManager";

    // Volume taken off the outgoing track each frame.
    float FADE_OUT_INITERVAL = 0.01f;

    // Starts the track at bgmName ("bgm/MainMenu") once it has loaded; the same track keeps
    // playing where it is.
    void Play(const std::string& bgmName);
    void Pause();
    void Resume();
    // Pitch of the playing current track.
    void SetSpeed(float speed);
    // Stops all three sources.
    void Stop();

    float totalVolumn() const { return _totalVolumn; }
    void SetTotalVolumn(float value);
    float additionVolumn() const { return _addtionVolumn; }
    void SetAdditionVolumn(float value);
    const std::string& currentBgmName() const { return _currentBgmName; }

    // The sources, for inspection: the current track, the one fading out, the stopped spare.
    engine::AudioSource* curSource() const { return _curSource.get(); }
    engine::AudioSource* lastSource() const { return _lastSource.get(); }
    engine::AudioSource* tmpSource() const { return _tmpSource.get(); }

    void Update() override;

private:
    void OnLoaded(const std::shared_ptr<engine::Asset>& asset, const std::string& path);
    void UpdateForChange();
    // Writes the full product to the current source when it is playing.
    void ApplyVolume();
    static void StopSource(engine::AudioSource* source);

    float _addtionVolumn = 1.0f;
    float _totalVolumn = 1.0f;
    engine::Ref<engine::AudioSource> _lastSource;
    engine::Ref<engine::AudioSource> _curSource;
    engine::Ref<engine::AudioSource> _tmpSource;
    bool _isPause = false;
    std::string _currentBgmName;
    float _originVolumn = 1.0f;
};

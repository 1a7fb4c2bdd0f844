#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/MonoSingleton.h"

namespace TolkLib {

// Plays one-shot sounds on a pool of at most maxAdditionCount sources, lowering all of them as
// more overlap. Nothing is created per sound once the pool is full.
class SimpleAudioManager : public MonoSingleton<SimpleAudioManager> {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.SimpleAudioManager";

    struct AudioItem {
        engine::Ref<engine::GameObject> hub;  // "audio", a child of the manager's object
        engine::Ref<engine::AudioSource> source;
    };

    // Most sources the pool creates.
    int maxAdditionCount = 15;
    // Volume change per sound already playing, and the lowest overlap factor.
    float additionFactor = -0.15f;
    float minVolumn = 0.1f;

    void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip);
    float totalVolumn() const { return _totalVolumn; }
    // The player's sound volume; re-computes every source's volume.
    void SetTotalVolumn(float value);
    // Destroys every pooled source and empties the pool.
    void ClearAll();

    const std::vector<AudioItem>& audioSouces() const { return _audioSouces; }

    // Stops the sources that ran out since the previous frame.
    void Update() override;

private:
    void RefreshVolume();
    void StopAudio(AudioItem& item);

    float _totalVolumn = 1.0f;
    std::vector<AudioItem> _audioSouces;
    std::map<int, bool> _audioStatus;
};

}  // namespace TolkLib

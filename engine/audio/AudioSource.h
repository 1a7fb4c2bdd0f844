#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time through the mixer: volume 0..1, pitch (1 is the clip's own speed,
// higher is faster and higher), looping or once. A one-shot stops by itself at its end.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // From the start; reloads the clip's data if it was released. Nothing without a clip, or
    // while the source is disabled or inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Started, not paused, not stopped and not run out.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    std::shared_ptr<Mixer::Voice> _voice;
};

}  // namespace engine

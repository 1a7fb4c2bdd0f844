#pragma once

#include <string>

#include "engine/core/Component.h"

// The listening check of the game's sounds (pinboard --scene audio): every sound effect in
// turn over the music, moving to the next track after each round.
class AudioGallery : public engine::Component {
public:
    static constexpr const char* SCENE_PATH = "audio";
    static void Register();

    // Seconds between two effects.
    float interval = 1.5f;

    void Start() override;
    void Update() override;

private:
    void PlayTrack();

    float _next = 0.0f;
    int _effect = 0;
    int _track = 0;
};

/*
 * Registers a scene that plays the effect table in order over a background track, one effect per
 * interval. Start begins the first track and sets the first deadline; Update plays an effect at
 * each deadline and changes the track when the table wraps. With seven effects 1.5 seconds apart,
 * a track change is due every 10.5 seconds.
 */
#include "game/audio/AudioGallery.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/framework/EnterFrameBehaviour.h"

namespace {

struct Effect {
    const char* name;
    // Passed to SfxUtils::Play as needMixBgm, so the music drops while this effect sounds.
    bool ducks;
};
constexpr std::array<Effect, 7> EFFECTS = {{{"sfx_openui", false},
                                            {"sfx_click", false},
                                            {"sfx_line", false},
                                            {"sfx_anchor", false},
                                            {"sfx_springs", false},
                                            {"sfx_success", true},
                                            {"sfx_finish", true}}};
constexpr std::array<const char*, 5> TRACKS = {"MainMenu", "Level1", "Level2", "Level3", "Level4"};

}  // namespace

void AudioGallery::Register() {
    engine::SceneManager::RegisterScene(SCENE_PATH, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("AudioGallery");
        // The ducking timers of the effects run on the frame services.
        root->AddComponent<EnterFrameBehaviour>();
        root->AddComponent<AudioGallery>();
    });
}

void AudioGallery::Start() {
    PlayTrack();
    _next = engine::Time::timeSinceLevelLoad + interval;
}

void AudioGallery::Update() {
    if (engine::Time::timeSinceLevelLoad < _next) return;
    // Counting from the old deadline instead of the current time keeps the rhythm even. After a
    // long frame the overdue effects follow one per Update until the deadline has caught up.
    _next += interval;
    const Effect& effect = EFFECTS[static_cast<size_t>(_effect)];
    engine::Log::Write(std::string("AudioGallery : ") + effect.name);
    SfxUtils::Play(effect.name, effect.ducks);
    if (++_effect < static_cast<int>(EFFECTS.size())) return;
    _effect = 0;
    // Reached only after the last effect; index 4 wraps to 0, which keeps the lookup inside
    // TRACKS.
    _track = (_track + 1) % static_cast<int>(TRACKS.size());
    PlayTrack();
}

void AudioGallery::PlayTrack() {
    const std::string path = SfxUtils::GetBgmPath(TRACKS[static_cast<size_t>(_track)]);
    engine::Log::Write("AudioGallery : " + path);
    BgmManager::Instance()->Play(path);
}

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
}  // namespace engine

// The board's own moment when its puzzle is solved, under the opening clear screen: its ropes
// flash to a bright tint and settle back, and every pin a rope holds gives one ring, the ring a
// pin gives when a rope is bent onto it. It changes nothing of the play: the ropes get their
// material back when it ends.
class BoardCelebration : public engine::Component {
public:
    static constexpr float FLASH_SEC = 0.6f;
    // The flash peaks this far in.
    static constexpr float FLASH_PEAK_SEC = 0.12f;
    // Share of white in the ropes' colour at the peak.
    static constexpr float FLASH_WHITE = 0.6f;

    // The pin ring effect (an AnimeOncePlayer with the press clip, its art on a child sprite).
    std::shared_ptr<engine::Prefab> ringTemplate;

    // On the Pinboard of this object.
    void Play();
    bool isPlaying() const { return _time >= 0.0f; }
    // The ropes' colour now: the flash's while it plays.
    const engine::Material* flashMaterial() const { return _flash.get(); }
    int ringCount() const { return static_cast<int>(_rings.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    float _time = -1.0f;
    std::shared_ptr<engine::Material> _rest;
    std::shared_ptr<engine::Material> _flash;
    std::vector<engine::Ref<engine::GameObject>> _rings;
};

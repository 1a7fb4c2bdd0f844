#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// The ring a pin gives ("vfx/pin_ring"): an AnimeOncePlayer holding the three pin clips of the
// play (a held rope's end pins ring open and close, a new corner is pressed), over a white ring
// on the child "ring" that its owner colours and sorts. Hidden until it plays.
class PinEffectTemplates {
public:
    static constexpr std::string_view RING_PATH = "vfx/pin_ring";
    static constexpr std::string_view RING_SPRITE = "ring";

    static void Register();
    static engine::GameObject* BuildRing(engine::GameObject* parent);
};

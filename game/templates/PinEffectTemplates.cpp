/*
 * Builds the pin ring effect and registers it under RING_PATH: a root with the animation and its
 * AnimeOncePlayer, and a child that carries the sprite.
 */
#include "game/templates/PinEffectTemplates.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/ui/AnimeOncePlayer.h"

using namespace engine;

namespace {

const std::string ART = "vfx/";

}  // namespace

void PinEffectTemplates::Register() {
    Resources::RegisterPrefab(std::string(RING_PATH), &PinEffectTemplates::BuildRing);
}

GameObject* PinEffectTemplates::BuildRing(GameObject* parent) {
    GameObject* root = GameObject::Create("pinRing", parent);
    // Switched off before the components are added and still off when returned, so it has to be
    // activated before use.
    root->SetActive(false);
    auto* animation = root->AddComponent<Animation>();
    animation->playAutomatically = false;
    for (std::string_view name : {PinboardProcessor::PIN_RING_OPEN_ANIM, PinboardProcessor::PIN_RING_CLOSE_ANIM,
                                  PinboardProcessor::PIN_BUTTON_ANIM}) {
        const std::string clip(name);
        // Clips are added under the processor's own constants, without the folder prefix; one that
        // fails to load is left out.
        if (auto loaded = Resources::Load<AnimationClip>(ART + clip)) animation->AddClip(loaded, clip);
    }
    root->AddComponent<AnimeOncePlayer>()->anim = animation;
    auto* ring = GameObject::Create(std::string(RING_SPRITE), root)->AddComponent<SpriteRenderer>();
    ring->sprite = Resources::Load<Sprite>(ART + "pin_ring");
    // Invisible until a clip fades it in.
    ring->color.a = 0.0f;
    return root;
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

// Sets the main camera's orthographic size so that the whole reference sprite is visible:
// its height fills a screen wider than the sprite, its width one that is narrower.
class AspectRatioFix : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> rink;
    bool needUpdate = false;

    // The orthographic size for a sprite of this world size on a screen of this pixel size.
    static float OrthographicSize(float spriteWidth, float spriteHeight, int screenWidth, int screenHeight);

    void Start() override;
    void Update() override;

private:
    void Fit();
};

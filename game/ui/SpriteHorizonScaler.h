#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"

// Stretches a sprite vertically to the screen's proportions: its y scale follows the screen's
// width-to-height ratio relative to the sprite's own.
class SpriteHorizonScaler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> rink;
    bool needUpdate = false;
    bool isInited = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _originRatio = 1.0f;
    engine::Vec3 _originScale{1.0f, 1.0f, 1.0f};
};

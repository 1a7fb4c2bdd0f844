#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

// The placeholder first scene: a coloured background and a shape that drifts across the screen
// and follows a held finger. Drawn by StartSceneRenderer.
class StartSceneView : public engine::Component {
public:
    static constexpr const char* SCENE_PATH = "Scene/Start";
    static void Register();

    engine::Color background = engine::Color::FromHex("#F3E9D8");
    engine::Color shapeColor = engine::Color::FromHex("#ADC998");
    float shapeSize = 96.0f;
    engine::Vec2 shapePosition;  // screen pixels, origin bottom-left

    void Update() override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class EditorCamera;
class MobileEditorCenter;

// Fits the editor to the screen every frame: the board fills the width between the UI bands at
// the top and the bottom; while testing the target sits above it, smaller. The board stays at
// the world origin and the camera moves, so board space and world space coincide. The designer's
// zoom and pan (EditorCamera) are applied over the fitted view.
class MobileEditorLayout : public engine::Component {
public:
    // Screen bands kept free of the boards, in canvas units (720x1280 reference).
    static constexpr float TOP_BAND_UI = 266.0f;
    static constexpr float BOTTOM_BAND_UI = 190.0f;

    engine::Ref<MobileEditorCenter> center;
    engine::Ref<engine::Camera> camera;
    engine::Ref<EditorCamera> view;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::SpriteRenderer> boardPanel;
    engine::Ref<engine::SpriteRenderer> targetPanel;

    void LateUpdate() override;
    void Layout(int screenWidth, int screenHeight);
};

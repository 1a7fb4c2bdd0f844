#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

class PinboardSingleGame;

// Lays the play area out for the screen after every frame's updates: the player's board stays at
// the world origin and fills the width between the bands the UI keeps at the top and bottom, the
// target board sits above it, smaller, and the camera, the panels and the background follow.
class BoardLayout : public engine::Component {
public:
    // In pin spacings: the outer pins' heads stand well clear of the panel's frame at every board
    // size (PIN_PAD from the pins' centres to the frame), the panel stands SIDE_MARGIN in from the
    // screen's sides, and boards narrower than MIN_SPAN are shown at the size of one that wide,
    // so their pins do not grow huge.
    static constexpr float PIN_PAD = 0.32f;
    static constexpr float SIDE_MARGIN = 0.16f;
    static constexpr float MIN_SPAN = 2.5f;
    static constexpr float TARGET_SCALE = 0.42f;
    static constexpr float TARGET_GAP = 0.45f;

    // Screen bands kept free of the boards, in canvas units (720x1280 reference).
    float topBandUI = 0.0f;
    float bottomBandUI = 0.0f;

    engine::Ref<PinboardSingleGame> singleGame;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> targetRoot;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::SpriteRenderer> boardPanel;
    engine::Ref<engine::SpriteRenderer> targetPanel;
    // Placed at the target's top right corner.
    engine::Ref<engine::SpriteRenderer> badge;

    void LateUpdate() override;
    // Places the boards and fits the camera to a screen of this size.
    void Layout(int screenWidth, int screenHeight);
};

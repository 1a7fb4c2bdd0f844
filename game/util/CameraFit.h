#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// Fits an orthographic camera to world content that is centred on x = 0, between the bands the
// UI keeps at the top and the bottom of the screen, and stretches sprites over boxes of it.
class CameraFit {
public:
    // Canvas reference size of the UI (its default).
    static constexpr float CANVAS_WIDTH = 720.0f;
    static constexpr float CANVAS_HEIGHT = 1280.0f;
    // The board panel's art is stretched to its board, its wooden frame with it: this much of
    // each side is frame.
    static constexpr float PANEL_FRAME_FRACTION = 0.07f;

    // The side of a board panel whose outer pins, `span` apart, stand `pad` inside its frame.
    static float PanelSide(float span, float pad) { return (span + 2.0f * pad) / (1.0f - 2.0f * PANEL_FRAME_FRACTION); }

    // The content fills the free height or the width, whichever is tighter, centred in the space
    // between the bands; bands are in canvas units.
    static void FitBetweenBands(engine::Camera& camera, int screenWidth, int screenHeight, float contentWidth,
                                float contentBottom, float contentTop, float topBandUI, float bottomBandUI);
    // The size of art of `natural` proportions scaled alike on both axes to cover `area`.
    static engine::Vec2 CoverSize(engine::Vec2 natural, engine::Vec2 area);
    // Scales and places a sprite so that it covers a box.
    static void Cover(engine::SpriteRenderer* renderer, engine::Vec2 centre, engine::Vec2 size);
    // Covers what the camera sees on a screen of this size, keeping the sprite's proportions.
    static void CoverView(engine::SpriteRenderer* renderer, const engine::Camera& camera, int screenWidth,
                          int screenHeight);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
}

// The editor's view over the fitted one the layout computes each frame: two fingers pinch to
// zoom about their midpoint and drag to pan, the mouse wheel zooms about the pointer. The zoom
// runs from the fitted view to MAX_ZOOM times closer, and the view never leaves the fitted one,
// so the board cannot be lost off screen. One finger is left to the board.
class EditorCamera : public engine::Component {
public:
    static constexpr float MAX_ZOOM = 4.0f;
    static constexpr float WHEEL_STEP = 1.2f;  // zoom factor per wheel notch

    engine::Ref<engine::Camera> camera;

    void Start() override;
    void Update() override;
    // Called by the layout after it has fitted the camera: the fitted view is taken as the
    // base, and the zoom and pan are applied on top of it.
    void Apply();

    float zoom() const { return _zoom; }
    engine::Vec2 pan() const { return _pan; }

private:
    // Zooms by `factor` so that the world point under `from` ends up under `to` (screen points).
    void ZoomAbout(engine::Vec2 from, engine::Vec2 to, float factor);
    void ClampPan();
    void Place();

    float _zoom = 1.0f;
    engine::Vec2 _pan;
    engine::Vec2 _fitCentre;
    float _fitSize = 0.0f;
    bool _pinching = false;
    engine::Vec2 _lastMid;
    float _lastDistance = 0.0f;
};

#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/framework/MonoSingleton.h"

namespace engine {
class Camera;
}

// Camera control by touch: one finger drags the main camera over its plane, two fingers pinch
// its orthographic size, and a touch that hardly moved counts as a click. Limits come from a
// DragRange on the main camera. Idle until SetRunning(true); IsTouchUI is available either way.
class DragScreenInput : public MonoSingleton<DragScreenInput> {
public:
    static constexpr std::string_view CLASS_NAME = "DragScreenInput";

    static constexpr float TWEEN_INTERVAL = 0.75f;  // seconds of a drag move
    static constexpr float DEFAULT_LINEAR_FACTOR = 0.4f;
    static constexpr float _CLICK_DISTANCE = 100.0f;          // summed squared drag steps of a click
    static constexpr float _SCALE_DISTANCE_INTERVAL = 10.0f;  // pixels of finger distance per zoom step
    static constexpr float _SCALE_DISTANCE_FACTOR = 0.005f;   // zoom change per zoom step

    enum Status { NONE = 0, DRAGGING = 1, PINCHING = 2 };

    bool dragEnable = true;
    float linearFactor = DEFAULT_LINEAR_FACTOR;
    engine::Vec2 lastClickPos;
    std::function<void(engine::Vec2)> onClick;

    void SetRunning(bool value);
    bool isRunning() const { return _isRunning; }
    void ResetStatus() { _status = NONE; }
    // Tweens the camera to (x, y), clamped to the limits.
    void MoveTo(float x, float y, float interval);
    void KillTween();

    // The drag limits at the current zoom factor.
    float GetMinX() const;
    float GetMaxX() const;
    float GetMinY() const;
    float GetMaxY() const;

    // Whether any current touch is over a UI element that takes touches.
    static bool IsTouchUI();

    int status() const { return _status; }
    float scaleRate() const { return _scaleRate; }

    void Update() override;

private:
    void InitRange();
    float Widening() const;
    engine::Vec3 Clamp(engine::Vec3 position) const;
    void StartDrag();
    void StartPinch();
    void UpdateDrag();
    void UpdatePinch();
    engine::Camera* MainCamera();

    bool _isRunning = false;
    engine::Ref<engine::Camera> _lastCamera;
    int _status = NONE;
    float _scaleRate = 1.0f;
    bool _hasRange = false;
    float _lastCameraMinX = 0.0f;
    float _lastCameraMinY = 0.0f;
    float _lastCameraMaxX = 0.0f;
    float _lastCameraMaxY = 0.0f;
    float _lastCameraMinScale = 0.0f;
    float _lastCameraMaxScale = 0.0f;
    float _originCameraSize = 0.0f;
    float _scalePixelRate = 0.0f;
    int _touchSingleId = 0;
    float _moveDistance = 0.0f;
    engine::Vec2 _lastTouchPosition;
    float _lastDistance = 0.0f;
};

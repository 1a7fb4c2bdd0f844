/*
 * Turns the current touches into camera drags, pinch zooms or clicks through a small state machine
 * that Update advances. From NONE one finger starts a drag and two start a pinch; a second finger
 * turns a drag into a pinch, and a pinch left with one finger goes back to dragging. The gestures
 * share _scaleRate: pinching changes it, and the drag limits widen or narrow with it.
 * SetRunning(true) has to come first, because Update returns at once while idle.
 */
#include "game/util/DragScreenInput.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/util/DragRange.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Setting the value it already has changes nothing, so a gesture in progress goes on. The zoom
// factor is not reset here and carries over to the next run.
void DragScreenInput::SetRunning(bool value) {
    if (value == _isRunning) return;
    _isRunning = value;
    Input::multiTouchEnabled = true;
    linearFactor = DEFAULT_LINEAR_FACTOR;
    // Runs before _lastCamera is replaced, so it stops the tween on the camera that was moved
    // last.
    KillTween();
    _status = NONE;
    if (_isRunning) {
        _lastCamera = engine::Camera::main();
        InitRange();
    }
}

void DragScreenInput::InitRange() {
    const engine::Camera* camera = engine::Camera::main();
    const DragRange* range = camera != nullptr ? camera->GetComponent<DragRange>() : nullptr;
    _hasRange = range != nullptr;
    if (!_hasRange) return;
    _lastCameraMinX = range->minX;
    _lastCameraMaxX = range->maxX;
    _lastCameraMinY = range->minY;
    _lastCameraMaxY = range->maxY;
    _lastCameraMinScale = range->minScale;
    _lastCameraMaxScale = range->maxScale;
    _originCameraSize = range->originSize;
    // World units the limits move per unit of zoom factor. With minX -10, scaleMinX -15 and
    // minScale 0.5 it is 5 / 0.5 = 10; at factor 0.5 Widening() gives 5 and GetMinX() returns -15.
    // A minScale of 1 would divide by zero, so the limits then stay fixed.
    _scalePixelRate =
        range->minScale == 1.0f ? 0.0f : (range->minX - range->scaleMinX) / (1.0f - range->minScale);
}

float DragScreenInput::Widening() const {
    return (1.0f - _scaleRate) * _scalePixelRate;
}

float DragScreenInput::GetMinX() const {
    return _lastCameraMinX - Widening();
}

float DragScreenInput::GetMaxX() const {
    return _lastCameraMaxX + Widening();
}

float DragScreenInput::GetMinY() const {
    return _lastCameraMinY - Widening();
}

float DragScreenInput::GetMaxY() const {
    return _lastCameraMaxY + Widening();
}

Vec3 DragScreenInput::Clamp(Vec3 p) const {
    // Upper bound first: where the limits cross, the lower one wins.
    p.x = std::max(std::min(p.x, GetMaxX()), GetMinX());
    p.y = std::max(std::min(p.y, GetMaxY()), GetMinY());
    return p;
}

engine::Camera* DragScreenInput::MainCamera() {
    _lastCamera = engine::Camera::main();
    return _lastCamera.get();
}

// Uses the remembered camera, not the current main one, since the tween belongs to the camera this
// control last worked on.
void DragScreenInput::KillTween() {
    if (engine::Camera* camera = _lastCamera.get()) engine::Tween::Kill(camera->transform());
}

void DragScreenInput::MoveTo(float x, float y, float interval) {
    engine::Camera* camera = MainCamera();
    if (camera == nullptr) return;
    engine::Transform* t = camera->transform();
    Vec3 target{x, y, t->localPosition.z};
    // _hasRange dates from the last InitRange; while it is false the target is taken unclamped.
    if (_hasRange) target = Clamp(target);
    engine::Tween::Kill(t);
    engine::Tween::LocalMove(t, target, interval);
}

bool DragScreenInput::IsTouchUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (events->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
    }
    return false;
}

void DragScreenInput::StartDrag() {
    if (IsTouchUI()) {
        _status = NONE;
        return;
    }
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        _status = NONE;
        return;
    }
    _touchSingleId = touch.fingerId;
    _status = DRAGGING;
    // Read again for a new drag, so a changed main camera or DragRange takes effect without a
    // restart.
    InitRange();
    KillTween();
}

void DragScreenInput::StartPinch() {
    if (IsTouchUI()) {
        _status = NONE;
        return;
    }
    _status = PINCHING;
    // Zero means that no distance is known yet: the first UpdatePinch takes the current one as its
    // baseline, so the zoom does not jump.
    _lastDistance = 0.0f;
}

void DragScreenInput::Update() {
    if (!_isRunning) return;
    switch (_status) {
        case NONE:
            if (Input::touchCount() == 1) {
                // Reset here and not in StartDrag, so a drag resumed after a pinch keeps the
                // movement summed before it.
                _moveDistance = 0.0f;
                StartDrag();
            } else if (Input::touchCount() == 2) {
                StartPinch();
            }
            break;
        case DRAGGING:
            UpdateDrag();
            break;
        case PINCHING:
            UpdatePinch();
            break;
    }
}

void DragScreenInput::UpdateDrag() {
    const int count = Input::touchCount();
    if (count == 0) {
        // The sum is of squared steps after linearFactor. At 0.4 a 10 pixel step adds 4 * 4 = 16,
        // so six of them (96) still click and a seventh (112) does not.
        if (_moveDistance < _CLICK_DISTANCE && onClick) {
            lastClickPos = Input::mousePosition();
            onClick(_lastTouchPosition);
        }
        _status = NONE;
        return;
    }
    if (count >= 3) {
        _status = NONE;
        return;
    }
    if (count == 2) {
        StartPinch();
        return;
    }
    const Touch touch = Input::GetTouch(0);
    // Another finger in slot 0 must not move the camera, or it would jump to a movement that did
    // not start this drag.
    if (touch.fingerId != _touchSingleId) return;
    const Vec2 d = touch.deltaPosition * linearFactor;
    _moveDistance += d.x * d.x + d.y * d.y;
    engine::Camera* camera = MainCamera();
    if (camera != nullptr) {
        engine::Transform* t = camera->transform();
        // The camera moves against the finger, which makes the scene follow it.
        Vec3 target{t->localPosition.x - d.x, t->localPosition.y - d.y, t->localPosition.z};
        if (_hasRange) target = Clamp(target);
        if (dragEnable) {
            // The newest target replaces the previous one instead of racing it.
            engine::Tween::Kill(t);
            engine::Tween::LocalMove(t, target, TWEEN_INTERVAL);
        }
    }
    _lastTouchPosition = touch.position;
}

void DragScreenInput::UpdatePinch() {
    const int count = Input::touchCount();
    if (count == 1) {
        StartDrag();
        return;
    }
    if (count != 2) {
        _status = NONE;
        return;
    }
    // Without a range there are no zoom limits to keep to: the size stays as the scene set it.
    if (!_hasRange) return;
    const float dist = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    if (_lastDistance == 0.0f) _lastDistance = dist;
    // Spreading the fingers lowers the factor: a smaller orthographic size zooms in.
    float next = _scaleRate + (dist - _lastDistance) / -_SCALE_DISTANCE_INTERVAL * _SCALE_DISTANCE_FACTOR;
    // When the distance grows from 200 to 220 pixels, the step is 20 / -10 * 0.005 = -0.01: factor
    // 1 becomes 0.99, and an origin size of 5 gives 4.95.
    next = std::max(std::min(next, _lastCameraMaxScale), _lastCameraMinScale);
    _scaleRate = next;
    if (engine::Camera* camera = MainCamera()) camera->orthographicSize = _originCameraSize * next;
    _lastDistance = dist;
}

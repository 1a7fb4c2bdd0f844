#include "game/editor/EditorCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/util/DragScreenInput.h"

using engine::Input;
using engine::Vec2;

namespace {

// Fingers closer than this (pixels) give no usable distance ratio.
constexpr float MIN_FINGER_DISTANCE = 1.0f;

}  // namespace

void EditorCamera::Start() {
    // The game's board scene turns the second finger off; the editor's camera needs it.
    Input::multiTouchEnabled = true;
}

void EditorCamera::Update() {
    const engine::Camera* cam = camera.get();
    if (cam == nullptr || _fitSize <= 0.0f) return;
    if (Input::touchCount() >= 2) {
        const Vec2 a = Input::GetTouch(0).position;
        const Vec2 b = Input::GetTouch(1).position;
        const Vec2 mid = (a + b) * 0.5f;
        const float distance = Vec2::Distance(a, b);
        if (!_pinching) {
            // A pinch that starts on a button or a field is the UI's.
            if (DragScreenInput::IsTouchUI()) return;
            _pinching = true;
        } else if (_lastDistance >= MIN_FINGER_DISTANCE && distance >= MIN_FINGER_DISTANCE) {
            ZoomAbout(_lastMid, mid, distance / _lastDistance);
        }
        _lastMid = mid;
        _lastDistance = distance;
        return;
    }
    _pinching = false;
    const float wheel = Input::mouseScrollDelta().y;
    // A wheel turned over a button or a field is the UI's.
    const engine::EventSystem* events = engine::EventSystem::current();
    if (wheel != 0.0f && !(events && events->IsPointerOverGameObject())) {
        const Vec2 pointer = Input::mousePosition();
        ZoomAbout(pointer, pointer, std::pow(WHEEL_STEP, wheel));
    }
}

void EditorCamera::ZoomAbout(Vec2 from, Vec2 to, float factor) {
    engine::Camera* cam = camera.get();
    const Vec2 world = cam->ScreenToWorldPoint({from.x, from.y, 0.0f}).xy();
    _zoom = std::clamp(_zoom * factor, 1.0f, MAX_ZOOM);
    const float size = _fitSize / _zoom;
    const float pixelsPerUnit = static_cast<float>(cam->pixelHeight()) / (2.0f * size);
    const Vec2 screenCentre{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f};
    _pan = world - (to - screenCentre) / pixelsPerUnit - _fitCentre;
    ClampPan();
    Place();
}

void EditorCamera::Apply() {
    const engine::Camera* cam = camera.get();
    if (cam == nullptr) return;
    _fitCentre = cam->transform()->localPosition.xy();
    _fitSize = cam->orthographicSize;
    ClampPan();
    Place();
}

void EditorCamera::ClampPan() {
    // The zoomed view stays inside the fitted one.
    const engine::Camera* cam = camera.get();
    const float spare = 1.0f - 1.0f / _zoom;
    const float halfHeight = _fitSize * spare;
    const float halfWidth = _fitSize * cam->aspect() * spare;
    _pan = {std::clamp(_pan.x, -halfWidth, halfWidth), std::clamp(_pan.y, -halfHeight, halfHeight)};
}

void EditorCamera::Place() {
    engine::Camera* cam = camera.get();
    cam->orthographicSize = _fitSize / _zoom;
    engine::Transform* t = cam->transform();
    const Vec2 centre = _fitCentre + _pan;
    t->localPosition = {centre.x, centre.y, t->localPosition.z};
}

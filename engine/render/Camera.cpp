/*
 * Keeps a list of enabled cameras, from which main picks one, and converts between world units and
 * screen pixels. Both conversions go through worldToScreenMatrix, so they stay inverse to each
 * other.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && (!best || c->creationOrder() < best->creationOrder())) best = c;
    return best;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // Enabling twice must not list the camera twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera::~Camera() {
    // Drops the pointer from the shared list, which would otherwise dangle.
    OnDisable();
}

int Camera::pixelWidth() const {
    // At least one pixel, so aspect does not divide by zero.
    return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height());
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

float Camera::pixelsPerUnit() const {
    // The lower limit avoids dividing by zero. A size of 5 on a screen 1000 pixels high gives 100
    // pixels per unit.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return float(pixelHeight()) / (2.0f * size);
}

Matrix3x3 Camera::worldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    Matrix3x3 view = transform()->worldToLocalMatrix();
    // The camera's own scale does not zoom, as with engines' orthographic cameras.
    Vec3 s = transform()->lossyScale();
    // Multiplying by the scale cancels the division in the world-to-local matrix; a zero scale is
    // replaced by 1.
    Matrix3x3 unscale = Matrix3x3::Scale({s.x != 0.f ? s.x : 1.f, s.y != 0.f ? s.y : 1.f});
    // Applied from right to left: into camera space, undo the scale, convert to pixels, then move
    // the origin to the middle of the screen.
    return Matrix3x3::Translate({float(pixelWidth()) * 0.5f, float(pixelHeight()) * 0.5f}) *
           Matrix3x3::Scale({ppu, ppu}) * unscale * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = worldToScreenMatrix().MultiplyPoint(world.xy());
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = worldToScreenMatrix().Inverse().MultiplyPoint(screen.xy());
    return {p.x, p.y, screen.z};
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix3x3.h"
#include "engine/core/Vec3.h"

namespace engine {

// Orthographic 2D camera looking down -z at its object's position. `orthographicSize` is half
// the visible height in world units. Screen points are pixels with the origin bottom-left; z
// passes through unchanged.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.953f, 0.925f, 0.867f, 1.0f};  // warm paper

    // The first enabled camera on an active object, in creation order; nullptr when none.
    static Camera* main();

    // Screen size in pixels; Screen's size unless the render pass set a viewport.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Matrix3x3 worldToScreenMatrix() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    static std::vector<Camera*>& Enabled();
};

}  // namespace engine

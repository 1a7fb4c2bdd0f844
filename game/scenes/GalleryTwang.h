#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"

// A rope between two fixed ends drawn through a chain of spring joints: every few seconds it
// is plucked onto a curve and springs back to the straight line, stiffening as it settles.
class GalleryTwang : public engine::Component {
public:
    static constexpr int JOINT_COUNT = 15;
    static constexpr float BASE_FREQUENCY = 4.0f;
    static constexpr float SETTLE_TIME = 1.3f;
    static constexpr float PLUCK_INTERVAL = 3.0f;
    static constexpr float FIRST_PLUCK = 0.6f;

    engine::Vec2 from{-3.0f, 0.0f};
    engine::Vec2 to{3.0f, 0.0f};
    engine::Vec2 pluckOffset{0.4f, 1.2f};  // control point of the pluck curve, from the middle
    std::shared_ptr<engine::Material> material;
    float width = 0.22f;

    void Start() override;
    void Update() override;
    // Puts the joints on the curve through the pluck point and lets them go.
    void Pluck();

private:
    std::vector<engine::Ref<engine::SpringJoint2D>> _joints;
    engine::Ref<engine::LineRenderer> _line;
    float _pluckTime = -1.0f;
};

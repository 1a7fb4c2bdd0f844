#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// A dimming graphic with a hole around a target element: it builds its own mesh, a frame between
// its rectangle and the target's bounds widened by the margins, and it catches the touches that
// land outside the target, so only the target can be used. With no target it covers its whole
// rectangle and catches every touch on it.
class GuideHighlightMask : public engine::Graphic {
public:
    // Margins of the hole around the target, in canvas units.
    float offsetLeft = 0.0f;
    float offsetRight = 0.0f;
    float offsetUp = 0.0f;
    float offsetDown = 0.0f;

    void SetTarget(engine::RectTransform* rect);
    engine::RectTransform* target() const { return _target.get(); }
    // The target's bounds in the mask's own space; both zero for no hole.
    engine::Vec3 targetMin() const { return _targetMin; }
    engine::Vec3 targetMax() const { return _targetMax; }

    void Awake() override;
    // After every Update, so a target moved this frame (a scrolled list) is followed at once.
    void LateUpdate() override;

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    // The vertices carry the colour themselves.
    bool bakesColor() const override { return true; }

private:
    void _SetTarget(engine::Vec3 min, engine::Vec3 max);
    void _RefreshView();

    engine::Ref<engine::RectTransform> _target;
    engine::Vec3 _targetMin{};
    engine::Vec3 _targetMax{};
    bool _canRefresh = true;
    engine::Ref<engine::RectTransform> _cacheTrans;
};

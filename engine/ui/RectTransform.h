#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"

namespace engine {

// Transform of a UI element: a rectangle placed by anchors (fractions of the parent's rectangle)
// and a pivot. The anchored position (the pivot's offset from the anchor reference point) is
// what stays put when the parent is resized; writing localPosition directly moves the element
// and its anchored position with it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() : Transform(true) {}
    // `t` as a RectTransform, or nullptr when it is a plain Transform.
    static RectTransform* Cast(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Cast(const Transform* t) {
        return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // A new object with a RectTransform, child of `parent` (a root when nullptr).
    static RectTransform* Create(std::string name, Transform* parent);
    // The object's RectTransform, added in place of its Transform when missing.
    static RectTransform* Of(GameObject* gameObject);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Local rectangle relative to the pivot.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to the parent's rectangle inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Axis-aligned box of the rectangle's world corners.
    Rect worldRect() const;

    // Brings the localPosition of `root` and of every element below it up to date with its
    // anchors, parents first.
    static void SyncSubtree(Transform* root);

    // Box in `root`'s local space around `child` and every active RectTransform below it.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);

protected:
    Rect LayoutLocal(const Rect& parentRect) const override;

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    // Reconciles the anchored position with localPosition (see the class comment).
    void Sync() const { Sync(ParentRect()); }
    void Sync(const Rect& parentRect) const;
    static void SyncSubtree(Transform* t, const Rect& parentRect);

    mutable Vec2 _anchoredPosition{};
    mutable Vec2 _syncedLocal{};
};

}  // namespace engine

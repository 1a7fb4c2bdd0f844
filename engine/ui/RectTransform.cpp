/*
 * Places rectangles from anchors, pivot and size, and keeps two descriptions of position in step:
 * the anchored position and the inherited localPosition. Sync reconciles them on demand, using
 * _syncedLocal to detect direct writes to localPosition. Since anchors are plain fields, changing
 * one moves nothing until the next Sync, which the anchored position accessors, Stretch,
 * LayoutLocal and SyncSubtree perform. Sizes are computed from the parent's rectangle when asked
 * for.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->gameObject() : nullptr);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (auto* rt = Cast(gameObject->transform())) return rt;
    return gameObject->AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = Cast(parent())) return p->rect();
    // Under a plain Transform the anchors work against a default Rect.
    return {};
}

void RectTransform::Sync(const Rect& pr) const {
    // The pivot's point between the anchors in the parent's rectangle.
    Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    // In a parent spanning -100 to 100, anchors at 1 put the reference at 100, so an anchored x of
    // 10 means a local x of 110.
    Vec2 ref{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vec2 local = localPosition.xy();
    // A localPosition that differs from the last synced one was written directly and wins: in the
    // example above, writing 30 makes the anchored x -70. Otherwise the anchored position stays
    // and localPosition follows.
    if (local != _syncedLocal) _anchoredPosition = local - ref;
    Vec2 want = ref + _anchoredPosition;
    if (want != local) {
        // Const readers such as anchoredPosition() may thus move the element; z is left alone.
        auto* self = const_cast<RectTransform*>(this);
        self->localPosition.x = want.x;
        self->localPosition.y = want.y;
    }
    _syncedLocal = want;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Absorbs any direct write to localPosition first. Without this, the second Sync would take
    // that write as newer and discard the position being set.
    Sync();
    _anchoredPosition = position;
    Sync();
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180, and a centred
    // pivot puts the left edge at -90.
    Vec2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (const Rect* checked = checkedRect()) return *checked;
    return RectIn(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal) {
        // Inverts RectIn: a width of 150 with anchors 0 to 1 in a parent of 200 stores -50.
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // Settles pending localPosition writes against the old anchors before they change.
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // With stretched anchors the pivot's offset is the inset difference weighted by the pivot.
    _anchoredPosition = {left * (1.0f - pivot.x) - right * pivot.x,
                         bottom * (1.0f - pivot.y) - top * pivot.y};
    Sync();
}

Rect RectTransform::LayoutLocal(const Rect& parentRect) const {
    Sync(parentRect);
    return RectIn(parentRect);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = rect();
    Matrix3x3 m = localToWorldMatrix();
    Vec2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // The matrix is two-dimensional, so all corners take the element's own depth.
    float z = position().z;
    for (int i = 0; i < 4; ++i) {
        Vec2 w = m.MultiplyPoint(pts[i]);
        corners[i] = {w.x, w.y, z};
    }
}

Rect RectTransform::worldRect() const {
    // The corners as GetWorldCorners places them, without their depth.
    const Rect r = rect();
    const Matrix3x3 m = localToWorldMatrix();
    const Vec2 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin()}), m.MultiplyPoint({r.xMin(), r.yMax()}),
                       m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMax(), r.yMin()})};
    // Starting from a real corner and comparing all four keeps the box right under rotation and
    // mirroring.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::SyncSubtree(Transform* root) {
    const RectTransform* rt = Cast(root);
    SyncSubtree(root, rt ? rt->ParentRect() : Rect{});
}

void RectTransform::SyncSubtree(Transform* t, const Rect& parentRect) {
    Rect own;
    if (const RectTransform* rt = Cast(t)) {
        // The parent's rectangle is handed down, so no level has to work it out again by climbing
        // the tree. Children of a plain Transform get a default Rect, as in ParentRect.
        rt->Sync(parentRect);
        own = rt->RectIn(parentRect);
    }
    for (int i = 0; i < t->childCount(); ++i) SyncSubtree(t->GetChild(i), own);
}

Bounds RectTransform::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return {};
    Matrix3x3 toRoot = root->worldToLocalMatrix();
    bool any = false;
    Bounds b;
    for (RectTransform* rt : child->GetComponentsInChildren<RectTransform>(false)) {
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        for (auto& c : corners) {
            Vec2 p = toRoot.MultiplyPoint(c.xy());
            if (!any) {
                // The first corner starts the box; growing a default Bounds instead would also
                // take in that box's own position.
                b = Bounds({p.x, p.y, 0}, {});
                any = true;
            } else {
                b.Encapsulate({p.x, p.y, 0});
            }
        }
    }
    return b;
}

}  // namespace engine

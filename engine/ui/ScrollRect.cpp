/*
 * Moves a content rectangle within a view in response to drags, the wheel, inertia and a spring.
 * The handlers work from bounds measured in the view's space, and CalculateOffset tells them how
 * far a proposed position is out of range. A drag stores its start in OnBeginDrag, and OnDrag
 * places the content relative to that. LateUpdate measures velocity while dragging and spends it
 * after release, so it has to run each frame. Moves end in SetContentAnchoredPosition, which
 * enforces the locked axes and notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Critically damped spring towards target (the classic game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // With current 0, target 100, no velocity, smoothTime 0.1 and dt 0.02, omega is 20, x 0.4 and
    // exp about 0.67, so the first step reaches about 6.2 and leaves a velocity near 536.
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the step reaches or passes the target from either side; stopping there prevents
    // oscillation. The division needs a nonzero dt, which LateUpdate ensures.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Cast(transform());
}

Vec2 ScrollRect::ScreenToViewport(Vec2 screen) const {
    RectTransform* view = viewRect();
    return view ? view->worldToLocalMatrix().MultiplyPoint(screen) : screen;
}

void ScrollRect::ContentAndViewBounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds = view ? view->rect() : Rect();
    if (!c || !view) {
        // Equal bounds make CalculateOffset return zero, so nothing is pulled when either
        // rectangle is absent.
        contentBounds = viewBounds;
        return;
    }
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Matrix3x3 toView = view->worldToLocalMatrix();
    Vec2 lo = toView.MultiplyPoint(corners[0].xy()), hi = lo;
    for (auto& p : corners) {
        Vec2 q = toView.MultiplyPoint(p.xy());
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // Content smaller than the view sits where its pivot says (a top pivot: at the top).
    Vec2 size = hi - lo;
    // Padding makes the bounds at least as large as the view, so at most one edge per axis can be
    // out of range. Content 60 high in a view of 100 with pivot y 1 gets all 40 added below, which
    // leaves its top edge to be aligned.
    Vec2 pivot = c->pivot;
    if (size.x < viewBounds.width) {
        float diff = viewBounds.width - size.x;
        lo.x -= diff * pivot.x;
        hi.x += diff * (1.0f - pivot.x);
    }
    if (size.y < viewBounds.height) {
        float diff = viewBounds.height - size.y;
        lo.y -= diff * pivot.y;
        hi.y += diff * (1.0f - pivot.y);
    }
    contentBounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    ContentAndViewBounds(cb, vb);
    Vec2 lo = cb.min() + delta, hi = cb.max() + delta;
    if (horizontal) {
        // A gap on the low side gives a negative correction, one on the high side a positive one:
        // a view ending at 0 and content ending at -10 give +10.
        if (lo.x > vb.xMin()) {
            offset.x = vb.xMin() - lo.x;
        } else if (hi.x < vb.xMax()) {
            offset.x = vb.xMax() - hi.x;
        }
    }
    if (vertical) {
        if (hi.y < vb.yMax()) {
            offset.y = vb.yMax() - hi.y;
        } else if (lo.y > vb.yMin()) {
            offset.y = vb.yMin() - lo.y;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // Resistance grows with distance and the result never reaches viewSize: 100 past the edge of a
    // view of 100 gives about 35.5. The sign follows the input.
    float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    // A locked axis keeps its present value, so callers may pass both axes. An unchanged position
    // returns before listeners are called.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops a glide before a drag starts; otherwise the content would keep moving under the
    // pointer.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    _dragging = true;
    // From where the finger went down, so the content stays under it past the drag threshold.
    _pointerStart = ScreenToViewport(data.pressPosition);
    _contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !content) return;
    Vec2 pointer = ScreenToViewport(data.position);
    // Measured from the drag's start rather than the last event, so the rubber-band reduction does
    // not accumulate.
    Vec2 position = _contentStart + (pointer - _pointerStart);
    // The bounds reflect where the content is now, hence the delta from its current position.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = viewRect()->rect();
        // The full offset has just put the content at the edge; this lets part of the overshoot
        // back in. At 100 too far with a view of 100, it ends about 35.5 past the edge.
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    Vec2 position = content->anchoredPosition();
    // Wheel up shows what is above: the content moves down.
    position.y -= data.scrollDelta.y * scrollSensitivity;
    position.x += data.scrollDelta.x * scrollSensitivity;
    // Elastic content may be wheeled past its end; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cb, vb;
    ContentAndViewBounds(cb, vb);
    float range = cb.height - vb.height;
    // Nothing to scroll, so the answer is only whether the content sits above the view's bottom.
    if (range <= 0.f) return cb.yMin() > vb.yMin() ? 1.f : 0.f;
    return (vb.yMin() - cb.yMin()) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    Rect cb, vb;
    ContentAndViewBounds(cb, vb);
    float range = cb.height - vb.height;
    // Inverse of the getter. With a view from -100 to 0 and content 300 high, the range is 200 and
    // value 0.5 puts the content's bottom at -200. Values outside 0 to 1 are not clamped here.
    float wantMin = vb.yMin() - value * range;
    Vec2 position = content->anchoredPosition();
    position.y += wantMin - cb.yMin();
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    // Both the spring and the velocity measurement divide by dt.
    if (dt <= 0.f) return;
    Vec2 offset = CalculateOffset({});
    Vec2 position = c->anchoredPosition();
    if (!_dragging && (offset != Vec2{} || velocity != Vec2{})) {
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity.x, &velocity.y};
        float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over an axis only while it is out of range; the other axis can go
            // on gliding.
            if (movementType == MovementType::Elastic && off[axis] != 0.f) {
                float speed = *vel[axis];
                *pos[axis] = SmoothDamp(*pos[axis], *pos[axis] + off[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                *vel[axis] = speed;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(*vel[axis]) < 1.f) *vel[axis] = 0.f;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia) {
        Vec2 fresh = (c->anchoredPosition() - _prevPosition) / dt;
        // Blending evens out jerky pointer input: a dt of 0.02 takes 20% of the new speed, and 0.1
        // or more takes all of it.
        velocity = Vec2::Lerp(velocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    _prevPosition = c->anchoredPosition();
}

}  // namespace engine

/*
 * Builds the vertices that show a sprite and tests touches against the same geometry. DrawnRect
 * fits the sprite into the layout rectangle and SliceEdges cuts the result into three columns or
 * rows. OnPopulateMesh and IsRaycastLocationValid both work from these two, so a change to the
 * fitting or slicing moves the picture and its touch area together. InputsChanged compares the
 * public fields with the _built copies to tell whether they differ from the last check.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float Image::SpriteScale() const {
    // A sprite with 50 pixels per unit gives 100 / 50 = 2 canvas units per pixel.
    return sprite ? REFERENCE_PIXELS_PER_UNIT / sprite->pixelsPerUnit : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vec2 size = sprite->rect.size() * SpriteScale();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    SetVerticesDirty();
}

Rect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    // The aspect ratios below divide by both heights, so a flat sprite or rectangle returns
    // unfitted.
    if (!preserveAspect || !sprite || sprite->rect.height <= 0.f || r.height <= 0.f) return r;
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so it keeps the width,
        // gets height 50 and moves up by 25 to stay centred.
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

float Image::texelsPerUnit() const {
    if (!sprite) return 1.0f;
    // Sliced corners keep their scale whatever the rectangle's size, so the density depends on the
    // sprite alone.
    if (type == Type::Sliced && !sprite->border.IsZero()) return 1.0f / SpriteScale();
    Rect r = DrawnRect();
    if (r.width <= 0.f || r.height <= 0.f) return 1.0f;
    // The smaller ratio belongs to the axis that is stretched the most.
    return std::min(sprite->rect.width / r.width, sprite->rect.height / r.height);
}

// Compares and records in one step, so a second call without edits in between returns false. The
// sprite is compared by pointer, and the stored shared_ptr keeps the old one alive so that its
// address cannot be reused by a new sprite.
bool Image::InputsChanged() {
    bool changed = sprite != _builtSprite || type != _builtType || preserveAspect != _builtPreserve ||
                   fillCenter != _builtFill;
    _builtSprite = sprite;
    _builtType = type;
    _builtPreserve = preserveAspect;
    _builtFill = fillCenter;
    return changed;
}

// The caller must have checked that there is a sprite.
void Image::SliceEdges(float pos[4], float px[4], bool vertical) const {
    Rect r = DrawnRect();
    float lo = vertical ? r.yMin() : r.xMin();
    float hi = vertical ? r.yMax() : r.xMax();
    float full = vertical ? sprite->rect.height : sprite->rect.width;
    float b0 = vertical ? sprite->border.bottom : sprite->border.left;
    float b1 = vertical ? sprite->border.top : sprite->border.right;
    float s = SpriteScale();
    float l0 = b0 * s, l1 = b1 * s;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (l0 + l1 > hi - lo && l0 + l1 > 0.f) {
        // Borders of 10 and 10 at scale 1 in a width of 15 give k = 0.75, so both become 7.5 and
        // the middle column has no width. The pixel edges stay unscaled, so the whole corner art
        // is squeezed.
        float k = (hi - lo) / (l0 + l1);
        l0 *= k;
        l1 *= k;
    }
    pos[0] = lo;
    pos[1] = lo + l0;
    pos[2] = hi - l1;
    pos[3] = hi;
    px[0] = 0;
    px[1] = b0;
    px[2] = full - b1;
    px[3] = full;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Color white = Color::white();
    if (!sprite) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    if (type == Type::Simple || sprite->border.IsZero()) {
        Vec2 uv0 = sprite->UV({0, 0}), uv1 = sprite->UV(sprite->rect.size());
        vh.AddRect(DrawnRect(), white, Rect::MinMax(uv0.x, uv0.y, uv1.x, uv1.y));
        return;
    }
    float xs[4], xp[4], ys[4], yp[4];
    SliceEdges(xs, xp, false);
    SliceEdges(ys, yp, true);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A zero border or a squeezed middle leaves cells without area, which need no
            // vertices.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vec2 uv0 = sprite->UV({xp[i], yp[j]}), uv1 = sprite->UV({xp[i + 1], yp[j + 1]});
            vh.AddRect(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), white,
                       Rect::MinMax(uv0.x, uv0.y, uv1.x, uv1.y));
        }
    }
}

bool Image::IsRaycastLocationValid(Vec2 screenPoint) const {
    if (alphaHitTestMinimumThreshold <= 0.f || !sprite || !sprite->texture) return true;
    RectTransform* rt = rectTransform();
    Vec2 p = rt->worldToLocalMatrix().MultiplyPoint(screenPoint);
    Vec2 px;  // sprite pixel under the point
    if (type == Type::Simple || sprite->border.IsZero()) {
        Rect r = DrawnRect();
        // With preserveAspect the margins beside the fitted sprite take no touches.
        if (!r.Contains(p)) return false;
        px = {(p.x - r.x) / r.width * sprite->rect.width, (p.y - r.y) / r.height * sprite->rect.height};
    } else {
        float xs[4], xp[4], ys[4], yp[4];
        SliceEdges(xs, xp, false);
        SliceEdges(ys, yp, true);
        // Picks the first segment that ends at or after v and interpolates inside it. With pos {0,
        // 10, 90, 100} and pix {0, 10, 22, 32}, v = 50 is halfway through the middle segment and
        // gives pixel 16. Points beyond the ends are clamped to the sprite's edge.
        auto map = [](float v, const float* pos, const float* pix) {
            for (int i = 0; i < 3; ++i)
                if (v <= pos[i + 1] || i == 2) {
                    float span = pos[i + 1] - pos[i];
                    float k = span > 0.f ? (v - pos[i]) / span : 0.f;
                    return pix[i] + (pix[i + 1] - pix[i]) * std::clamp(k, 0.f, 1.f);
                }
            return pix[3];
        };
        px = {map(p.x, xs, xp), map(p.y, ys, yp)};
    }
    Vec2 uv = sprite->UV(px);
    return sprite->texture->AlphaAt(uv.x, uv.y) >= alphaHitTestMinimumThreshold;
}

}  // namespace engine

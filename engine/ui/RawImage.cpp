/*
 * Draws the uvRect part of a texture as a single rectangle filling the layout rectangle, and
 * derives its native size and texel density from that same part.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // One texel becomes one unit: a texture 512 wide with uvRect.width 0.5 gives 256.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, float(texture->width()) * uvRect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, float(texture->height()) * uvRect.height);
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (RectTransform* rt = rectTransform()) vh.AddRect(rt->rect(), Color::white(), uvRect);
}

float RawImage::texelsPerUnit() const {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return 1.0f;
    Rect r = rt->rect();
    if (r.width <= 0.f || r.height <= 0.f) return 1.0f;
    // The more stretched axis decides, as it has fewer texels per unit.
    return std::min(float(texture->width()) * uvRect.width / r.width,
                    float(texture->height()) * uvRect.height / r.height);
}

bool RawImage::InputsChanged() {
    // Textures are compared by pointer, not by content.
    bool changed = texture != _builtTexture || uvRect != _builtUv;
    _builtTexture = texture;
    _builtUv = uvRect;
    return changed;
}

}  // namespace engine

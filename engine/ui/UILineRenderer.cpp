/*
 * Draws points as thick lines, transforming them to world space and handing them to LineMesher.
 * Draw first offers the result to a replay of the last build and meshes again only if that is
 * refused.
 */
#include "engine/ui/UILineRenderer.h"

#include <cmath>

#include "engine/render/LineMesher.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UILineRenderer::SetPoints(const std::vector<Vec2>& points) {
    if (points == _points) return false;
    _points = points;
    return true;
}

void UILineRenderer::Draw(DrawList& dl) {
    RectTransform* rt = rectTransform();
    if (!rt || _points.size() < 2) return;
    if (dl.hasClip() && !rt->worldRect().Overlaps(dl.currentClip())) return;
    Matrix3x3 m = rt->localToWorldMatrix();
    // The square root of the area scale: scaling by 2 on both axes has determinant 4, so a
    // thickness of 4 becomes 8.
    float scale = std::sqrt(std::fabs(m.Determinant()));
    Color c = currentTint() * color;
    if (material) c = c * material->color;
    LineMesher::Style style;
    style.startColor = style.endColor = c;
    style.startWidth = style.endWidth = lineThickness * scale;
    style.roundCaps = roundCaps;
    dl.Begin(nullptr, 1.0f);
    _screen.clear();
    for (Vec2 p : _points) _screen.push_back(m.MultiplyPoint(p));
    if (lineList == _builtAsList && _built.TryAdd(_screen, style, dl)) return;
    if (lineList) {
        // An unpaired last point is ignored: five points give two segments.
        for (size_t i = 0; i + 1 < _screen.size(); i += 2) {
            _segment = {_screen[i], _screen[i + 1]};
            LineMesher::Build(_segment, style, dl);
        }
    } else {
        LineMesher::Build(_screen, style, dl);
    }
    _built.Keep(_screen, style, dl);
    _builtAsList = lineList;
}

}  // namespace engine

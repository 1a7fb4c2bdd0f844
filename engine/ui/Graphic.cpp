/*
 * Builds a graphic's mesh, places it on the screen and adds it to the draw list, reusing both
 * results while their inputs stay the same. Draw is the main path: it skips clipped graphics,
 * rebuilds local batches when needed, combines tint, material and colour, then lets PlaceOnScreen
 * transform the vertices. A rebuild marks the placement stale, so the order build, place, append
 * matters. Tint fades are computed from the clock on each query, with no per-frame update.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Cast(transform());
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Starts from the tint shown now, so a fade that interrupts another does not jump; must run
    // before _tintTo and the times change.
    _tintFrom = currentTint();
    _tintTo = target;
    _tintStart = Time::unscaledTime;
    _tintDuration = duration;
}

Color Graphic::currentTint() const {
    // Also avoids dividing by zero, since an instant change sets duration 0.
    if (_tintDuration <= 0.f) return _tintTo;
    float t = (Time::unscaledTime - _tintStart) / _tintDuration;
    return t >= 1.f ? _tintTo : Color::Lerp(_tintFrom, _tintTo, t);
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vec2 local = rt->worldToLocalMatrix().MultiplyPoint(screenPoint);
    return rt->rect().Contains(local) && IsRaycastLocationValid(screenPoint);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (RectTransform* rt = rectTransform()) vh.AddRect(rt->rect(), Color::white());
}

void Graphic::BuildBatches(std::vector<Batch>& batches, float pixelScale) {
    (void)pixelScale;
    batches.resize(1);
    Batch& b = batches[0];
    b.texture = mainTexture();
    b.texelsPerUnit = texelsPerUnit();
    // Whole pixels, so the pieces of a nine-slice meet without a seam or an overlap.
    b.snapToPixels = true;
    VertexHelper vh(b.mesh);
    OnPopulateMesh(vh);
}

void Graphic::Draw(DrawList& dl) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Matrix3x3 m = rt->localToWorldMatrix();
    // The determinant is the area scale, so its root is the mean length scale: 2 by 2 gives 4,
    // then 2. fabs covers mirrored matrices.
    float pixelScale = std::sqrt(std::fabs(m.Determinant()));
    Rect r = rt->rect();
    if (dl.hasClip()) {
        Rect clip = dl.currentClip();
        // Returns before InputsChanged, so input changes made while clipped away are still pending
        // when the graphic shows again.
        if (!rt->worldRect().Overlaps(clip)) return;
    }
    bool inputsChanged = InputsChanged();  // always called: it snapshots the inputs
    bool rebuild = inputsChanged || _dirty || r != _builtRect || (bakesColor() && color != _builtColor) ||
                   (dependsOnPixelScale() && std::fabs(pixelScale - _builtPixelScale) > 1e-4f);
    if (rebuild) {
        BuildBatches(_batches, pixelScale);
        _dirty = false;
        _builtRect = r;
        _builtColor = color;
        _builtPixelScale = pixelScale;
        // Forces PlaceOnScreen below even if matrix and tint are unchanged; otherwise _drawn would
        // keep the old mesh.
        _drawnHeight = -1;
    }
    Color mul = currentTint();
    if (material) mul = mul * material->color;
    // A baked colour is already in the vertices and would count twice.
    if (!bakesColor()) mul = mul * color;
    if (mul.a <= 0.f) return;
    if (_drawnHeight != dl.screenHeight() || !(m == _drawnMatrix) || !(mul == _drawnMul)) {
        PlaceOnScreen(m, mul, dl.screenHeight());
        _drawnHeight = dl.screenHeight();
        _drawnMatrix = m;
        _drawnMul = mul;
    }
    for (size_t i = 0; i < _batches.size(); ++i) {
        const Batch& b = _batches[i];
        if (b.mesh.triangles.empty()) continue;
        dl.Begin(b.texture, b.texelsPerUnit > 0.f ? pixelScale / b.texelsPerUnit : 1.0f);
        dl.AddShared(_drawn[i]);
    }
}

void Graphic::PlaceOnScreen(const Matrix3x3& m, Color mul, int screenHeight) {
    _drawn.resize(_batches.size());
    for (size_t i = 0; i < _batches.size(); ++i) {
        const Batch& b = _batches[i];
        std::shared_ptr<DrawList::Geometry>& g = _drawn[i];
        // A list may still hold the last frame's triangles.
        if (!g || g.use_count() > 1) g = std::make_shared<DrawList::Geometry>();
        g->vertices.clear();
        g->indices.clear();
        const auto& verts = b.mesh.vertices;
        for (size_t v = 0; v < verts.size(); ++v) {
            Vec2 p = m.MultiplyPoint(verts[v].xy());
            if (b.snapToPixels) p = {std::round(p.x), std::round(p.y)};
            g->vertices.push_back(
                DrawList::MakeVertex(p, DrawList::VertexColor(b.mesh.colors[v] * mul), b.mesh.uv[v], screenHeight));
        }
        const auto& tris = b.mesh.triangles;
        // Drops a trailing incomplete triangle: 8 indices become 8 / 3 * 3 = 6.
        g->indices.assign(tris.begin(), tris.begin() + std::ptrdiff_t(tris.size() / 3 * 3));
    }
}

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/anim/IColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix3x3.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class RectTransform;

// Base of every visible UI element. Its mesh is built in local space and cached; it is rebuilt
// only when the rectangle, the graphic's own inputs or (for text) the pixel scale change. Its
// screen triangles are kept too, placed again only when the mesh, the world matrix, the tint
// or the screen height change, and drawn by reference. Derived graphics override
// OnPopulateMesh for a custom mesh and IsRaycastLocationValid for a custom hit filter.
class Graphic : public Component, public IColorTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // optional; its colour tints the graphic

    Graphic() { AddTrait(TRAIT_GRAPHIC); }
    // `c` as a Graphic, or nullptr, without a dynamic_cast.
    static Graphic* Cast(Component* c) { return c && c->hasTrait(TRAIT_GRAPHIC) ? static_cast<Graphic*>(c) : nullptr; }

    RectTransform* rectTransform() const;
    // Forces a mesh rebuild before the next draw.
    void SetVerticesDirty() { _dirty = true; }

    // Multiplies the drawn colour without changing `color` (selectable state tints), fading
    // over `duration` seconds of real time.
    void CrossFadeColor(Color target, float duration);
    Color currentTint() const;

    // Inside the rectangle and accepted by IsRaycastLocationValid.
    bool Raycast(Vec2 screenPoint) const;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const {
        (void)screenPoint;
        return true;
    }

    // Appends the graphic to the draw list (the UI system calls it in hierarchy order).
    virtual void Draw(DrawList& drawList);

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

protected:
    struct Batch {
        Texture* texture = nullptr;
        float texelsPerUnit = 1.0f;  // texture pixels per local unit, for the raster scale
        bool snapToPixels = false;   // keep texels on screen pixels, pieces edge to edge
        Mesh mesh;
    };

    // The default mesh is the rectangle in white.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual Texture* mainTexture() const { return nullptr; }
    virtual float texelsPerUnit() const { return 1.0f; }
    // Graphics with several textures (text pages) fill the batches themselves.
    virtual void BuildBatches(std::vector<Batch>& batches, float pixelScale);
    // True when inputs only the derived class knows about changed since the last build.
    virtual bool InputsChanged() { return false; }
    // Text bakes `color` into its vertices (its colour tags replace it); others multiply it in.
    virtual bool bakesColor() const { return false; }
    virtual bool dependsOnPixelScale() const { return false; }

private:
    // The batches' screen triangles for this matrix, tint and screen height.
    void PlaceOnScreen(const Matrix3x3& m, Color mul, int screenHeight);

    std::vector<Batch> _batches;
    std::vector<std::shared_ptr<DrawList::Geometry>> _drawn;  // one per batch
    int _drawnHeight = -1;  // -1: not placed since the last build
    Matrix3x3 _drawnMatrix;
    Color _drawnMul;
    bool _dirty = true;
    Rect _builtRect;
    Color _builtColor;
    float _builtPixelScale = 0.0f;
    Color _tintFrom = Color::white(), _tintTo = Color::white();
    float _tintStart = 0.0f, _tintDuration = 0.0f;
};

}  // namespace engine

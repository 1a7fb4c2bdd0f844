#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Base of everything drawn in the world: a material, and a place in the draw order (sorting
// layer, then sorting order, then creation). Enabled renderers on active objects are drawn by
// the render system each frame through the main camera.
class Renderer : public Component {
public:
    std::string sortingLayerName{"Default"};
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    // World-space box of what it draws.
    virtual Bounds bounds() const = 0;
    // Appends its triangles to the context's draw list.
    virtual void Draw(const RenderContext& context) = 0;

    // The renderers to draw this frame, in creation order.
    static const std::vector<Renderer*>& enabledRenderers() { return Enabled(); }

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

protected:
    // Begins this renderer's command in the draw list.
    void BeginCommand(const RenderContext& context, Texture* texture, float textureScale) const;
    Color materialColor() const { return sharedMaterial ? sharedMaterial->color : Color::white(); }

private:
    static std::vector<Renderer*>& Enabled();
    // sortingLayerName's value, asked for every frame: kept while the name and the layers stay.
    mutable std::string _layerName;
    mutable int _layerValue = 0;
    mutable unsigned _layersVersion = 0;
};

}  // namespace engine

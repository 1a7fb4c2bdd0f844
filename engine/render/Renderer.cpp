/*
 * Keeps the list of enabled renderers that the render system walks, and begins each renderer's
 * draw command with its place in the draw order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayer.h"

namespace engine {

std::vector<Renderer*>& Renderer::Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

void Renderer::OnEnable() {
    auto& list = Enabled();
    // Enabling twice must not list a renderer twice, or it would be drawn twice.
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // Kept in creation order so the draw sort's last key is free.
    auto at = std::upper_bound(list.begin(), list.end(), this, [](const Renderer* a, const Renderer* b) {
        return a->creationOrder() < b->creationOrder();
    });
    list.insert(at, this);
}

void Renderer::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Takes the renderer off the list even if it was never disabled, so no dangling pointer stays
// there.
Renderer::~Renderer() {
    OnDisable();
}

void Renderer::BeginCommand(const RenderContext& context, Texture* texture, float textureScale) const {
    // The kept version starts at 0, which SortingLayer never uses, so the first call always looks
    // the layer up.
    if (_layersVersion != SortingLayer::version() || _layerName != sortingLayerName) {
        _layerValue = SortingLayer::ValueOf(sortingLayerName);
        _layerName = sortingLayerName;
        _layersVersion = SortingLayer::version();
    }
    context.drawList->Begin(texture, textureScale, _layerValue, sortingOrder, creationOrder());
}

}  // namespace engine

#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws the world each frame: every enabled renderer through the main camera, sorted by
// sorting layer, sorting order and creation, after clearing to the camera's background. A
// world hidden under the UI is not drawn.
// Registers the asset loaders of its kinds (".svg", ".png", ".mat.json") and reads the SVG
// palette "display/palette.json" when it is created.
class RenderSystem : public EngineSystem {
public:
    static constexpr const char* PALETTE_PATH = "display/palette.json";

    RenderSystem();

    static void RegisterLoaders();

    // Fills `drawList` with this frame's world triangles (no SDL calls).
    static void BuildWorld(DrawList& drawList, int width, int height);

    void Render(SDL_Renderer* renderer, int width, int height) override;
    void Shutdown() override;

    // This frame's world lies wholly under something opaque drawn after it: Render only clears.
    static void HideWorldThisFrame();

private:
    DrawList _drawList;
};

}  // namespace engine

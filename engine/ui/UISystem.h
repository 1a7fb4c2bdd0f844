#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;

// Runs the UI: fits every canvas to the screen, delivers pointer events before the components'
// Update, and draws the canvases over the world in hierarchy order (RectMask2D clips).
// Register it at ORDER, after the world's render system, so the UI is drawn on top.
class UISystem : public EngineSystem {
public:
    static constexpr int ORDER = ORDER_RENDER + 50;

    void BeforeUpdate() override;
    void LateFrame() override;
    // Builds this frame's UI triangles; a UI that covers the screen hides the world.
    void PrepareDraw(SDL_Renderer* renderer, int width, int height) override;
    void Render(SDL_Renderer* renderer, int width, int height) override;
    void Shutdown() override;

    // Lays out the canvases for a screen of this size.
    static void Layout(int width, int height);
    // Fills `drawList` with every canvas's triangles (no SDL calls).
    static void BuildUI(DrawList& drawList, int width, int height);

private:
    static void DrawObject(GameObject* go, DrawList& drawList);
    DrawList _drawList;
    // The frame and screen size LateFrame laid out for; nothing moves the UI between it and
    // Render, so Render lays out again only for another size or when LateFrame did not run.
    struct Stamp {
        int frame = -1, width = 0, height = 0;
        bool operator==(const Stamp&) const = default;
    } _laidOut, _built;
};

}  // namespace engine

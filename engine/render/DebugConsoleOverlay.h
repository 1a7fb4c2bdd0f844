#pragma once

#include <cstdint>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws the debug console (the last log lines) over everything while it is shown. Register it
// at ORDER_OVERLAY. The lines are laid out again only when the console's content or the screen
// size changes.
class DebugConsoleOverlay : public EngineSystem {
public:
    void Render(SDL_Renderer* renderer, int width, int height) override;
    void Shutdown() override;

    // Fills `drawList` with the console for a screen of this size (no SDL calls).
    void Build(DrawList& drawList, int width, int height);

private:
    DrawList _drawList;
    std::uint64_t _builtRevision = ~std::uint64_t(0);
    int _builtWidth = 0, _builtHeight = 0;
};

}  // namespace engine

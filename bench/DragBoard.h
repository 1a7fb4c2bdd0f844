#pragma once

// What the frame benchmarks share: the 9x9 board of 24 ropes they drag on, and a system that
// builds the draw lists each frame without rasterising them.

#include "engine/core/EngineSystem.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/rules/PinboardConfigData.h"

namespace bench {

constexpr int SIDE = 9;

// Three ropes in each of eight rows, none touching another.
inline PinboardConfigData DragBoard() {
    PinboardConfigData level;
    level.pinboardData.size = {SIDE, SIDE};
    for (int y = 1; y <= 8; ++y) {
        for (int x = 1; x <= 7; x += 3) {
            RopeRecord r;
            r.firstPos = {x, y};
            r.secondPos = {x + 2, y};
            level.ropes.push_back(r);
        }
    }
    return level;
}

// Builds the world and UI draw lists every frame, as the drawing systems do before rasterising.
// Where a UISystem runs, register this after it and without `layOut`: the UI's own LateFrame
// has laid it out, as it has before the drawing systems run.
class DrawListsOnly : public engine::EngineSystem {
public:
    explicit DrawListsOnly(bool layOut = true) : _layOut(layOut) {}
    void LateFrame() override {
        using engine::Screen;
        if (_layOut) engine::UISystem::Layout(Screen::width(), Screen::height());
        engine::RenderSystem::BuildWorld(world, Screen::width(), Screen::height());
        engine::UISystem::BuildUI(ui, Screen::width(), Screen::height());
    }
    engine::DrawList world;
    engine::DrawList ui;

private:
    bool _layOut;
};

}  // namespace bench

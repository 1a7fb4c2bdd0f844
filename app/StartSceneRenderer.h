#pragma once

#include "engine/core/EngineSystem.h"

// Draws the StartSceneView, when one exists, with plain SDL calls.
class StartSceneRenderer : public engine::EngineSystem {
public:
    void Render(SDL_Renderer* renderer, int width, int height) override;
};

#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Rect.h"

namespace engine {
class DrawList;
}

// The clip of every command in `dl` that draws one of `pictures` (screen rectangles, from the
// bottom-left): nullopt for one drawn unclipped. A command draws a picture when its vertices span
// the picture's rectangle.
std::vector<std::optional<SDL_Rect>> DrawnClips(const engine::DrawList& dl, const std::vector<engine::Rect>& pictures);

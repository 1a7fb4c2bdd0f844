#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

// A tap at a point in screen pixels from the bottom-left, as rectangles are, in the next frame;
// the engine runs three frames, so the release has been handled when it returns.
void TapScreenPoint(engine::Engine& engine, engine::HeadlessBackend& backend, engine::Vec2 point);

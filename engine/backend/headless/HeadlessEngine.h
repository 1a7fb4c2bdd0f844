#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/loop/Engine.h"

namespace engine {

namespace detail {
// Base-from-member: the backend is built before the engine and outlives it.
struct OwnHeadlessBackend {
    HeadlessBackend ownBackend;
};
}  // namespace detail

// An engine on a headless backend of its own (a virtual clock of exactly 1/60 s per frame, no
// scripted input, an offscreen 540x960 surface): for tests and tools that need no window.
class HeadlessEngine : private detail::OwnHeadlessBackend, public Engine {
public:
    HeadlessEngine() : Engine(ownBackend) {}
};

}  // namespace engine

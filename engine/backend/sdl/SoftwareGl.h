#pragma once

#include <SDL.h>

namespace engine {

// True when the window is on an X display without direct rendering (a virtual or remote one),
// where OpenGL is a software driver that maps a whole shader compiler into the process (about
// 90 MB resident) to draw these 2D triangles. SDL's own rasteriser draws them into the window's
// shared-memory image with a fraction of that.
bool OnlySoftwareGl(SDL_Window* window);

}  // namespace engine

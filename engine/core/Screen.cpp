/*
 * Stores the drawing size and the sleep setting, which SetNeverSleep passes to SDL only while its
 * video subsystem is up.
 */
#include "engine/core/Screen.h"

#include <SDL.h>

namespace engine {

void Screen::SetNeverSleep(bool neverSleep) {
    _neverSleep = neverSleep;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Screen::SetSize(int width, int height) {
    _width = width;
    _height = height;
}

}  // namespace engine

/*
 * Passes text to and from the SDL clipboard, or a process-wide static string while SDL video is
 * not initialised; the choice is made on each call and nothing is copied between the two.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {

static std::string& LocalText() {
    static std::string text;
    return text;
}

std::string Clipboard::GetText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return LocalText();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // The SDL buffer belongs to the caller, so it is freed once copied.
    SDL_free(text);
    return out;
}

void Clipboard::SetText(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        LocalText() = text;
        return;
    }
    SDL_SetClipboardText(text.c_str());
}

}  // namespace engine

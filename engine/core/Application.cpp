/*
 * Holds the quit request and frame rate defaults, and opens web links for the game. OpenURL passes
 * an address to the system browser only after IsWebUrl accepts it and SDL video is running.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

void Application::Quit() {
    _quitRequested = true;
}

void Application::Reset() {
    _quitRequested = false;
    targetFrameRate = -1;
}

static bool IsWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::size_t prefix = lower.rfind("https://", 0) == 0 ? 8 : (lower.rfind("http://", 0) == 0 ? 7 : 0);
    if (prefix == 0 || url.size() == prefix) return false;
    // No blanks or control characters: they would let a URL smuggle in arguments.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Write("OpenURL refused, only http and https addresses are opened: " + url);
        return false;
    }
    if (_headless || !SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Write("OpenURL : " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write("OpenURL failed: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine

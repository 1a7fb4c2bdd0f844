#pragma once

#include <string>

namespace engine {

// Process-wide application state and services.
class Application {
public:
    // Frames per second the loop paces to; <= 0 means 60.
    static inline int targetFrameRate = -1;
    // The package identifier.
    static inline std::string identifier = "com.pinboard.game";

    // Ends the run after the current frame (components get OnApplicationQuit first).
    static void Quit();
    static bool isQuitRequested() { return _quitRequested; }

    // The private storage folder (ends without a separator); empty when none is set, in which
    // case settings and saves stay in memory.
    static const std::string& persistentDataPath() { return _persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { _persistentDataPath = std::move(path); }

    static bool isHeadless() { return _headless; }
    static void SetHeadless(bool headless) { _headless = headless; }

    // Opens an http/https URL in the system browser. Any other scheme is refused with a log
    // line; headless runs only log the URL.
    static bool OpenURL(const std::string& url);

    static void Reset();

private:
    static inline bool _quitRequested = false;
    static inline bool _headless = true;
    static inline std::string _persistentDataPath;
};

}  // namespace engine

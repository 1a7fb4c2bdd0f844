#pragma once

namespace engine {

// Size of the drawing area in pixels, kept current by the backend.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // Keeps the display from dimming or sleeping (on by default while the game runs).
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep() { return _neverSleep; }

    static void SetSize(int width, int height);

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline bool _neverSleep = true;
};

}  // namespace engine

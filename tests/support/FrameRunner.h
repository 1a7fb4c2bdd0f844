#pragma once

#include <functional>
#include <ostream>

namespace engine {
class Engine;
}

// How a run of frames until a condition ended: the frames it took, or none when time ran out.
struct Ran {
    int frames = -1;

    explicit operator bool() const { return frames >= 0; }
    friend bool operator==(Ran ran, int frames) { return ran.frames == frames; }
    friend bool operator>=(Ran ran, int frames) { return ran.frames >= frames; }
    friend std::ostream& operator<<(std::ostream& out, Ran ran) {
        return ran ? out << ran.frames << " frames" : out << "timed out";
    }
};

// Every wait of the tests: frames are run until a condition holds, and never past a limit, so
// no test can hang on a condition that never comes.
class FrameRunner {
public:
    static constexpr int FRAMES_PER_SECOND = 60;  // the headless clock

    // Runs frames until `done` holds, at most `seconds` of game time.
    static Ran RunUntil(engine::Engine& engine, const std::function<bool()>& done, float seconds);
};

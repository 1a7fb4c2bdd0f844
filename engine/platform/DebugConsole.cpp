/*
 * Keeps recent log lines and the overlay flags in one static state behind a mutex. A log listener
 * appends the lines; readers receive copies, so they can draw without holding the lock. A reader
 * detects a change by comparing the revision with the last one it saw.
 */
#include "engine/platform/DebugConsole.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool initialized = false;
    bool visible = false;
    std::uint64_t revision = 0;
    int listener = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void DebugConsole::Init() {
    std::lock_guard lock(S().mutex);
    S().initialized = true;
}

bool DebugConsole::initialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

bool DebugConsole::visible() {
    std::lock_guard lock(S().mutex);
    return S().visible;
}

void DebugConsole::SetVisible(bool visible) {
    std::lock_guard lock(S().mutex);
    if (S().visible == visible) return;
    S().visible = visible;
    ++S().revision;
}

void DebugConsole::Toggle() {
    // Each call locks and unlocks by itself; holding the lock across them would deadlock, as
    // std::mutex is not recursive.
    if (initialized()) SetVisible(!visible());
}

std::vector<std::string> DebugConsole::lines() {
    std::lock_guard lock(S().mutex);
    return {S().lines.begin(), S().lines.end()};
}

std::uint64_t DebugConsole::revision() {
    std::lock_guard lock(S().mutex);
    return S().revision;
}

void DebugConsole::Install() {
    // A non-zero id means the listener is registered; a second one would store each line twice.
    if (S().listener) return;
    S().listener = Log::AddListener([](const std::string& line) {
        State& s = S();
        std::lock_guard lock(s.mutex);
        s.lines.push_back(line);
        if (s.lines.size() > CAPACITY) s.lines.pop_front();
        ++s.revision;
    });
}

// The listener stays registered, so collecting goes on. The revision moves forward instead of back
// to 0, so readers notice the clearing.
void DebugConsole::Reset() {
    std::lock_guard lock(S().mutex);
    S().lines.clear();
    S().initialized = false;
    S().visible = false;
    ++S().revision;
}

}  // namespace engine
